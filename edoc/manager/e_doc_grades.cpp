// The console's per-tab grids: the purchase order's notes and the loads' notes, the selection buttons, the
// collection of the checked rows into the selection, and the purchase-order and load entries.
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLayout>
#include <algorithm>

#include "edoc/manager/e_doc.h"
#include "framework/korva.h"
#include "platform/db/database.h"
#include "platform/db/update_sql.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

namespace {

// Shared opening of both select lists below, written for a NOTA_FISCAL aliased N. SEL is computed,
// so notes in status P or D come back already checked whenever a query opens, and the others
// unchecked. The text ends without a comma: the purchase-order query goes straight on to FROM,
// while the load query starts its own extra columns with one.
const char* const kColunasNota =
    "       CASE WHEN N.SITUACAO IN ('P', 'D') THEN 1 ELSE 0 END SEL,\n"
    "       N.ID_NOTA_FISCAL, N.CODIGO_EMPRESA, N.NUMERO_DOCUMENTO, N.SERIE, N.DATA_EMISSAO, N.VALOR_TOTAL,\n"
    "       N.SITUACAO, N.CHAVE_ACESSO, N.TIPO_DOCUMENTO, N.FORMA_EMISSAO, N.DATA_SAIDA_ENTRADA,\n"
    "       SUBSTR(KORVA_NFE.DESCRICAO_SITUACAO(N.SITUACAO), 1, 100) DESCRICAO_SITUACAO\n";

}  // namespace

// Check marks live in the data set: an update object that writes nothing.
void TF_eDoc::marcasSemEscrita(db::Query* q) {
    // Qt emits destroyed from the QObject base destructor, after the body of the form's own
    // destructor, so the update object outlives whatever that body deletes.
    auto* u = new db::UpdateSql;
    QObject::connect(this, &QObject::destroyed, [u] { delete u; });
    q->cachedUpdates = true;
    q->updateObject = u;
}

// A grid of check cells over the tab's documents: (field, caption) pairs after the SEL column.
ui::GridView* TF_eDoc::criarGrade(ui::TabSheet* aba, const QString& nome, db::DataSource* ds,
                                  const QList<QPair<QString, QString>>& colunas) {
    // The index returned by addColumn is what makes SEL the check column, so it has to be added
    // before setCheckColumn can name it.
    auto* grade = new ui::GridView(aba, nome);
    grade->setDataSource(ds);
    grade->setCheckColumn(grade->addColumn("SEL", "Sel", 30));
    // Each column as wide as its title; the access key's 44 digits read whole.
    const QFontMetrics titulo = grade->horizontalHeader()->fontMetrics();
    const QFontMetrics valor = grade->fontMetrics();
    for (const auto& coluna : colunas) {
        // Widths are in pixels, with 80 as the floor: a title 50 wide gives 70 and is raised to
        // 80, one 100 wide gives 120. Titles are measured in the header's font, the access key
        // below in the cells' font.
        int largura = std::max(80, titulo.horizontalAdvance(coluna.second) + 20);
        if (coluna.first == "CHAVE_ACESSO") largura = std::max(largura, valor.horizontalAdvance(QString(44, '0')) + 16);
        grade->addColumn(coluna.first, coluna.second, largura);
    }
    grade->setEditing(true);
    // A QVBoxLayout built on a widget installs itself as that widget's layout. After this line the
    // tab has one, which criarGrades relies on when it adds the observation buttons without
    // checking.
    if (!aba->layout()) new QVBoxLayout(aba);
    aba->layout()->addWidget(grade);
    return grade;
}

// Builds each tab's chain of query, data source and grid, then the buttons. Nothing is opened
// here: the queries wait for gerenciarOrdemCompra and gerenciarRomaneio. They are created without
// a parent, so liberarGrades has to delete them.
void TF_eDoc::criarGrades() {
    Q_OrdemCompra = new db::Query;
    // The order's own notes: the settlement notes, their returns and complements are incoming notes of
    // the order.
    Q_OrdemCompra->setSql(QString("SELECT ") + kColunasNota +
                          "  FROM KORVA_NFE.NOTA_FISCAL N, KORVA_MAT.NOTA_ENTRADA NE\n"
                          " WHERE N.ORIGEM = 'FE'\n"
                          "   AND N.SEQUENCIAL_NOTA = NE.SEQUENCIAL_NOTA_ENTRADA\n"
                          "   AND NE.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
                          " ORDER BY N.NUMERO_DOCUMENTO, N.ID_NOTA_FISCAL");
    marcasSemEscrita(Q_OrdemCompra);
    registerDataSet(Q_OrdemCompra);
    DS_OrdemCompra = new db::DataSource(Q_OrdemCompra);

    Q_Romaneio = new db::Query;
    // The loads to list come from the rows under key 14 of CLAUSULA_IN, which must be filled
    // before every open. REENTREGA answers for the row's own order, a missing order or a null flag
    // reading as 'Não'. QTDE_REENTREGA answers for the whole load: with three notes, two of them
    // redeliveries, all three rows show 2.
    Q_Romaneio->setSql(
        QString("SELECT ") + kColunasNota +
        "       , NS.SEQUENCIAL_ROMANEIO, NS.PESO_BRUTO, NS.SEQUENCIAL_PEDIDO, NS.SEQUENCIAL_NOTA_SAIDA,\n"
        "       CASE WHEN (SELECT NVL(MAX(P.REENTREGA), 0) FROM KORVA_VEN.PEDIDO P\n"
        "                   WHERE P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO) = 1 THEN 'Sim' ELSE 'Não' END REENTREGA,\n"
        "       (SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA R JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO\n"
        "         WHERE R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO AND NVL(P.REENTREGA, 0) = 1) QTDE_REENTREGA\n"
        "  FROM KORVA_NFE.NOTA_FISCAL N, KORVA_MAT.NOTA_SAIDA NS\n"
        " WHERE NS.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
        "   AND NS.SEQUENCIAL_ROMANEIO IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 14)\n"
        " ORDER BY NS.SEQUENCIAL_ROMANEIO, N.NUMERO_DOCUMENTO, N.ID_NOTA_FISCAL");
    marcasSemEscrita(Q_Romaneio);
    registerDataSet(Q_Romaneio);
    DS_Romaneio = new db::DataSource(Q_Romaneio);

    const QList<QPair<QString, QString>> colunas = {{"ID_NOTA_FISCAL", "ID"},
                                                    {"NUMERO_DOCUMENTO", "Documento"},
                                                    {"SERIE", "Série"},
                                                    {"DATA_EMISSAO", "Data Emissão"},
                                                    {"VALOR_TOTAL", "Valor"},
                                                    {"DESCRICAO_SITUACAO", "Situação"},
                                                    {"CHAVE_ACESSO", "Chave de Acesso"}};
    DBTVOrdemCompra = criarGrade(TabSheetOrdemCompra, "DBTVOrdemCompra", DS_OrdemCompra, colunas);
    // The load grid wraps the common columns between the load number and the redelivery flag, two
    // fields that only the load query returns.
    DBTVRomaneio = criarGrade(TabSheetRomaneio, "DBTVRomaneio", DS_Romaneio,
                              QList<QPair<QString, QString>>{{"SEQUENCIAL_ROMANEIO", "Romaneio"}} + colunas +
                                  QList<QPair<QString, QString>>{{"REENTREGA", "Reentrega"}});
    criarGradesCTe();
    btnObservacoesCompraGado = new ui::SpeedButton(TabSheetOrdemCompra, "btnObservacoesCompraGado", "Observações");
    btnObservacoesCompraGado->onClick = [this](QObject*) { btnObservacoesClick(); };
    TabSheetOrdemCompra->layout()->addWidget(btnObservacoesCompraGado);
    btnObservacoesRomaneio = new ui::SpeedButton(TabSheetRomaneio, "btnObservacoesRomaneio", "Observações");
    btnObservacoesRomaneio->onClick = [this](QObject*) { btnObservacoesClick(); };
    TabSheetRomaneio->layout()->addWidget(btnObservacoesRomaneio);

    // One button panel serves all the tabs; its selection handlers find out which grid to act on
    // when clicked, from the tabs visible at that moment. It stays hidden until one of the entries
    // below shows it.
    Panel4 = new ui::Panel(this, "Panel4");
    auto* linha = new QHBoxLayout(Panel4);
    b_SelecionarTodos = new ui::SpeedButton(Panel4, "b_SelecionarTodos", "Selecionar Todos");
    b_SelecionarTodos->onClick = [this](QObject*) { b_SelecionarTodosClick(); };
    b_DesmarcarTodos = new ui::SpeedButton(Panel4, "b_DesmarcarTodos", "Desmarcar Todos");
    b_DesmarcarTodos->onClick = [this](QObject*) { b_DesmarcarTodosClick(); };
    b_InverterSelecao = new ui::SpeedButton(Panel4, "b_InverterSelecao", "Inverter Seleção");
    b_InverterSelecao->onClick = [this](QObject*) { b_InverterSelecaoClick(); };
    btnExportaRomaneioExcel = new ui::SpeedButton(Panel4, "btnExportaRomaneioExcel", "Exportar para Excel");
    for (QWidget* w :
         {static_cast<QWidget*>(b_SelecionarTodos), static_cast<QWidget*>(b_DesmarcarTodos),
          static_cast<QWidget*>(b_InverterSelecao), static_cast<QWidget*>(btnExportaRomaneioExcel)})
        linha->addWidget(w);
    if (layout()) layout()->addWidget(Panel4);
    Panel4->setVisible(false);
}

// Goes from the dependent to what it depends on: grids, then the data sources they show, then the
// queries behind those. The pointers are not reset, so this runs once, while the tabs that parent
// the grids still exist.
void TF_eDoc::liberarGrades() {
    liberarGradesCTe();
    delete DBTVOrdemCompra;
    delete DBTVRomaneio;
    delete DS_OrdemCompra;
    delete DS_Romaneio;
    delete Q_OrdemCompra;
    delete Q_Romaneio;
}

// Each row is found in the data set by its note id, so two notes sharing a document number are each
// marked once.
void TF_eDoc::marcarLinhas(ui::GridView* grade, db::Query* q, int linhas,
                           const std::function<int(int)>& valor, const QString& campoId) {
    // Works in two passes. The ids of the first linhas displayed rows are copied before anything
    // is edited, because locate and post then move through the data set. The limit therefore
    // follows the order on screen, and valor receives each row's current SEL and returns the new
    // one.
    const int colunaId = grade->columnOfField(campoId);
    QList<QVariant> ids;
    for (int i = 0; i < grade->displayedRowCount() && i < linhas; ++i)
        ids << grade->displayedValue(i, colunaId);
    // Keeps the bound controls from following every locate and post. Both ways out of the loop
    // must enable them again, hence the catch that rethrows.
    q->disableControls();
    try {
        for (const QVariant& id : ids) {
            // An id no longer present in the data set is skipped and the remaining rows are still
            // marked.
            if (!q->locate(campoId, id)) continue;
            const int atual = int(q->fieldByName("SEL").asInteger());
            q->edit();
            q->fieldByName("SEL").setValue(valor(atual));
            q->post();
        }
    } catch (...) {
        q->enableControls();
        throw;
    }
    q->enableControls();
    q->first();
    grade->refreshView();
}

// Reopening reads the notes again and brings back the SEL computed by the query, dropping the
// user's marks; every displayed row then gets the same value. The order id stays bound from
// gerenciarOrdemCompra.
void TF_eDoc::marcarSelecaoOrdemCompra(int valor) {
    Q_OrdemCompra->close();
    Q_OrdemCompra->open();
    Q_OrdemCompra->first();
    DBTVOrdemCompra->expandAll();
    marcarLinhas(DBTVOrdemCompra, Q_OrdemCompra, INT_MAX, [valor](int) { return valor; });
}

void TF_eDoc::marcarSelecaoRomaneio(int valor) {
    Q_Romaneio->close();
    Q_Romaneio->open();
    Q_Romaneio->first();
    DBTVRomaneio->expandAll();
    int linhas = INT_MAX;
    // Asked only when checking, and only above 50 rows; exactly 50 are marked without a question.
    if (valor == 1 && DBTVRomaneio->displayedRowCount() > 50 &&
        ui::ask("Deseja selecionar apenas as 50 primeiras NFe´s ?", ui::Buttons::YesNo, ui::mrNone,
                "Atenção") == ui::mrYes) {
        // The reopened query already checks notes in status P or D, so everything is cleared
        // before the first 50 are marked. With 120 rows, 120 are set to 0 and then 50 to 1;
        // without this pass, a P note in row 80 would stay selected.
        marcarLinhas(DBTVRomaneio, Q_Romaneio, INT_MAX, [](int) { return 0; });
        linhas = 50;
    }
    marcarLinhas(DBTVRomaneio, Q_Romaneio, linhas, [valor](int) { return valor; });
}

// Unlike marcarSelecaoOrdemCompra this does not reopen the query, since the marks being inverted
// exist only in the loaded rows. A SEL of 1 becomes 0 and anything else becomes 1.
void TF_eDoc::inverterSelecaoOrdemCompra() {
    Q_OrdemCompra->first();
    DBTVOrdemCompra->expandAll();
    marcarLinhas(DBTVOrdemCompra, Q_OrdemCompra, INT_MAX, [](int atual) { return atual == 1 ? 0 : 1; });
}

void TF_eDoc::inverterSelecaoRomaneio() {
    Q_Romaneio->first();
    DBTVRomaneio->expandAll();
    marcarLinhas(DBTVRomaneio, Q_Romaneio, INT_MAX, [](int atual) { return atual == 1 ? 0 : 1; });
}

// The first visible tab with a grid, in the order purchase order, load list; the trip, CT-e and MDF-e
// grids answer in their own files.
void TF_eDoc::marcarSelecao(int valor) {
    // Visibility is tested, not which tab is in front. When a load is open with its trip and
    // manifest tabs beside it, the load grid is the one marked. With none of these tabs visible
    // nothing happens.
    if (TabSheetOrdemCompra->tabVisible())
        marcarSelecaoOrdemCompra(valor);
    else if (TabSheetRomaneio->tabVisible())
        marcarSelecaoRomaneio(valor);
    else if (TabSheetViagem->tabVisible())
        marcarSelecaoViagem(valor);
    else if (TabSheetCTe->tabVisible())
        marcarSelecaoCTe(valor);
    else if (TabSheetMDFe->tabVisible())
        marcarSelecaoMDFe(valor);
}

// Keeps the same tab order as marcarSelecao, so that selecting and inverting act on the same grid.
void TF_eDoc::b_InverterSelecaoClick() {
    if (TabSheetOrdemCompra->tabVisible())
        inverterSelecaoOrdemCompra();
    else if (TabSheetRomaneio->tabVisible())
        inverterSelecaoRomaneio();
    else if (TabSheetViagem->tabVisible())
        inverterSelecaoViagem();
    else if (TabSheetCTe->tabVisible())
        inverterSelecaoCTe();
    else if (TabSheetMDFe->tabVisible())
        inverterSelecaoMDFe();
}

// Reads the grid's displayed rows rather than the data set, so the ids come in screen order and a
// row not displayed is not collected. With nothing checked the list is empty.
QList<double> TF_eDoc::coletarSelecao(ui::GridView* grade, const QString& campoId) {
    const int colunaSel = grade->columnOfField("SEL");
    const int colunaId = grade->columnOfField(campoId);
    QList<double> ids;
    for (int i = 0; i < grade->displayedRowCount(); ++i)
        if (grade->displayedValue(i, colunaSel).toInt() == 1)
            ids << grade->displayedValue(i, colunaId).toDouble();
    return ids;
}

void TF_eDoc::coletarSelecaoOrdemCompra() { selecionarNotas(coletarSelecao(DBTVOrdemCompra)); }
void TF_eDoc::coletarSelecaoRomaneio() {
    const QList<double> ids = coletarSelecao(DBTVRomaneio);
    // Has to come before the count, which takes its note ids from key 1 of CLAUSULA_IN and not
    // from the local list.
    selecionarNotas(ids);
    // The redelivery rows among them, as the list's "Reentrega" cell reads them.
    V_QtdeReentradaSelecionado =
        db::defaultDatabase()
            ->connection()
            .scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA NS\n"
                    "  JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
                    " WHERE NS.ID_NOTA_FISCAL IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)\n"
                    "   AND NVL(P.REENTREGA, 0) = 1")
            .toInt();
}

// The grid of the first visible tab decides once its entry opened it; a selection given directly
// (selecionarNotas) stands otherwise.
db::Query* TF_eDoc::selecionarNFe() {
    // Collects again on every call, so marks changed since the last one count. A visible
    // purchase-order or load tab whose query is closed collects nothing and does not pass on to
    // the next tab; the earlier selection is then what the base class returns.
    if (TabSheetOrdemCompra->tabVisible()) {
        if (Q_OrdemCompra->active()) coletarSelecaoOrdemCompra();
    } else if (TabSheetRomaneio->tabVisible()) {
        if (Q_Romaneio->active()) coletarSelecaoRomaneio();
    } else if (TabSheetNFSe->tabVisible() && Q_NFSe->active())
        selecionarNotas(coletarSelecao(cxGridDBTNFSe));
    return TConsoleEdoc::selecionarNFe();
}

// The observations of the first selected note: only notes in typing may change them; a selection holding a
// cancelled note opens them to be read.
void TF_eDoc::btnObservacoesClick() {
    db::Query* q = selecionarNFe();
    verificaSelecaoObservacoes(*q);
    // The check walks the selection to its end, so the cursor must return to the first note before
    // observacoes runs. A refused selection never gets here, because the check throws ui::Abort.
    q->first();
    observacoes();
}

// Refuses by throwing after the warning, and leaves the cursor at the end of the data set.
void TF_eDoc::verificaSelecaoObservacoes(db::Query& Q_Notas) {
    int notas = 0, naoDigitacao = 0, canceladas = 0;
    for (Q_Notas.first(); !Q_Notas.eof(); Q_Notas.next()) {
        ++notas;
        const QString situacao = Q_Notas.fieldByName("SITUACAO").asString();
        if (situacao != "D") ++naoDigitacao;
        if (situacao == "C") ++canceladas;
    }
    if (notas == 0) {
        ui::showMessage("Selecione uma nota para prosseguir!", ui::MessageKind::Warning, caption());
        throw ui::Abort();
    }
    // A cancelled note counts in both totals, and a single one lifts the restriction for the whole
    // selection. Two D notes pass with 0 and 0; a D with an issued one gives 1 and 0 and is
    // refused; an issued one with a C gives 2 and 1 and passes.
    if (naoDigitacao > 0 && canceladas == 0) {
        ui::showMessage("Somente é permitido alterar observações de notas fiscais em digitaçao!",
                        ui::MessageKind::Warning, caption());
        throw ui::Abort();
    }
}

bool TF_eDoc::existeGuiaRecolhimento(double id_ordem_compra_gado, double codigo_empresa) {
    return verificarGuiaRecolhimentoICMS(id_ordem_compra_gado, int(codigo_empresa));
}

// Opens the console on one purchase order and returns when the modal window closes. An order
// without notes gets a warning and no window.
void TF_eDoc::gerenciarOrdemCompra(int id_ordem_compra) {
    ordemCompra_ = id_ordem_compra;
    restaurarConsultasViagem();
    mostraAba(TabSheetOrdemCompra);
    btnExportaRomaneioExcel->setVisible(false);
    // The column is hidden rather than left out because marking and collecting identify each row
    // by its note id.
    DBTVOrdemCompra->setColumnVisible(DBTVOrdemCompra->columnOfField("ID_NOTA_FISCAL"), false);
    Q_OrdemCompra->close();
    Q_OrdemCompra->paramByName("ID_ORDEM_COMPRA_GADO").setAsInteger(id_ordem_compra);
    Q_OrdemCompra->open();
    V_ValidaSigSifApuracaoFechamentoAbate = false;
    V_ExistGuiaRecolhimento = false;
    Panel4->setVisible(true);
    // Resets both flags on every way out, including the early return for an empty order and an
    // exception, so they hold only while this order's window is open.
    struct Limpa {
        TF_eDoc* c;
        ~Limpa() { c->V_ValidaSigSifApuracaoFechamentoAbate = c->V_ExistGuiaRecolhimento = false; }
    } limpa{this};
    if (Q_OrdemCompra->isEmpty()) {
        ui::showMessage(kSemDocumentoProprio, ui::MessageKind::Warning);
        return;
    }
    // Taken from the first note, and needed before the collection-guide check below, which is made
    // for this company.
    empresa_ = int(Q_OrdemCompra->fieldByName("CODIGO_EMPRESA").asInteger());
    prepararConsole();
    V_ValidaSigSifApuracaoFechamentoAbate = apuracaoAbateFechada(id_ordem_compra);
    V_ExistGuiaRecolhimento = existeGuiaRecolhimento(id_ordem_compra, empresa_);
    ajustarBotoesExtras();
    showModal();
    gravarPreferenciaImpressora();
}

// Opens the console on the loads whose numbers the caller has already put under key 14 of
// CLAUSULA_IN.
void TF_eDoc::gerenciarRomaneio() {
    struct Limpa {
        TF_eDoc* c;
        ~Limpa() {
            // Cleared on leaving and not right after the open, because marcarSelecaoRomaneio
            // reopens the query while the window is up and would find no loads without these rows.
            LimpaClausulaIn(14);
            c->Q_Romaneio->close();
        }
    } limpa{this};
    restaurarConsultasViagem();
    mostraAba(TabSheetRomaneio);
    btnExportaRomaneioExcel->setVisible(true);
    Q_Romaneio->close();
    Q_Romaneio->open();
    Panel4->setVisible(true);
    // Returns without a message or a window; the cleanup above still runs.
    if (Q_Romaneio->isEmpty()) return;
    empresa_ = int(Q_Romaneio->fieldByName("CODIGO_EMPRESA").asInteger());
    if (mostrarPainelOperacoes())
        prepararConsole();
    else
        carregarPreferenciaImpressora();
    // The current load's trip CT-e and manifests join as their own tabs.
    carregarViagemRomaneio(v_sequencial_romaneio_selecionado);
    verificarMDFeViagem(v_sequencial_romaneio_selecionado, v_id_viagem_romaneio);
    ajustarBotoesExtras();
    showModal();
    // Reached only after the modal window has closed, so it stores the printer preference as the
    // user left it.
    gravarPreferenciaImpressora();
}
