/*
 * Holds what the e-document consoles share: a window with one tab per document kind, a log, and
 * the queries behind the current selection. Callers enter through the gerenciar methods, which
 * leave one tab visible and run the window modally; the button handlers then work on the selected
 * documents. A selection lives in two places, a list in memory and rows of KORVA.CLAUSULA_IN under
 * a fixed key, which the selection queries read, so it has to be changed through selecionarNotas
 * and selecionarCTes. The company in empresa_ follows the notes opened and steers the settings
 * read later.
 */
#include "edoc/control/console_edoc.h"

#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "edoc/control/abastecimento_viagem.h"
#include "edoc/control/edoc_contingencia_epec.h"
#include "edoc/control/edoc_impressao_comprovantes.h"
#include "edoc/control/edoc_impressao_documentos.h"
#include "platform/report/render.h"
#include "edoc/control/edoc_observacao.h"
#include "edoc/control/edoc_seta_chave_nfse.h"
#include "edoc/control/edoc_valida_numero_nota.h"
#include "edoc/control/inutilizacao_cte.h"
#include "edoc/control/inutilizacao_edoc.h"
#include "framework/korva.h"
#include "logistics/freight/carta_frete.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/menu.h"
#include "platform/ui/prompter.h"
#include "platform/db/database.h"
#include "platform/db/update_sql.h"

namespace {
// An update object that writes nothing: the dialogs keep scratch values in the selection.
db::UpdateSql* semEscrita(QObject* dono) {
    // Freed by the owner's destroyed signal, which comes after the console's destructor body has
    // deleted the queries, so no query is left pointing at a deleted update object.
    auto* u = new db::UpdateSql;
    QObject::connect(dono, &QObject::destroyed, [u] { delete u; });
    return u;
}
}  // namespace

TConsoleEdoc::TConsoleEdoc(QWidget* owner, const QString& name) : ui::Form(owner, name) {
    auto* corpo = new QVBoxLayout(this);
    PageControl1 = new ui::PageControl(this, "PageControl1");
    TabSheetNFe = PageControl1->addPage("TabSheetNFe", "NF-e");
    TabSheetCTe = PageControl1->addPage("TabSheetCTe", "CT-e");
    TabSheetMDFe = PageControl1->addPage("TabSheetMDFe", "MDF-e");
    TabSheetNFSe = PageControl1->addPage("TabSheetNFSe", "NFS-e");
    TabSheetOrdemCompra = PageControl1->addPage("TabSheetOrdemCompra", "Ordem de Compra");
    TabSheetRomaneio = PageControl1->addPage("TabSheetRomaneio", "Romaneio");
    TabSheetViagem = PageControl1->addPage("TabSheetViagem", "Viagem");
    corpo->addWidget(PageControl1, 1);
    RichEditLog = new ui::LogView(this, "RichEditLog");
    corpo->addWidget(RichEditLog);

    Q_NFe = new db::Query;
    // One note by its id, opened by gerenciarNFe before and after the dialog. Receiver id and name
    // each fall back on the client's when the note has none.
    Q_NFe->setSql(
        "SELECT N.ID_NOTA_FISCAL, N.CODIGO_EMPRESA, N.SEQUENCIAL_NOTA, N.TIPO_DOCUMENTO, N.SERIE,\n"
        "       N.NUMERO_DOCUMENTO, N.CHAVE_ACESSO, N.SITUACAO, N.FORMA_EMISSAO, N.ORIGEM,\n"
        "       N.DATA_EMISSAO, N.VALOR_TOTAL, NVL(N.ID_ENTIDADE_DEST, C.ID_ENTIDADE) ID_ENTIDADE_DEST,\n"
        "       NVL(N.NOME_DEST, C.NOME) NOME_DEST, N.NUMERO_PROTOCOLO,\n"
        "       N.USUARIO_TRANSMISSAO, N.PROTOCOLO_CANCELAMENTO, N.USUARIO_CANCELAMENTO,\n"
        "       SUBSTR(KORVA_NFE.DESCRICAO_SITUACAO(N.SITUACAO), 1, 100) DESCRICAO_SITUACAO,\n"
        "       SUBSTR(KORVA_NFE.DESCRICAO_FORMA_EMISSAO(N.FORMA_EMISSAO), 1, 100) DESCRICAO_FORMA_EMISSAO\n"
        "  FROM KORVA_NFE.NOTA_FISCAL N\n"
        // A note made outside a load (the stand-alone note) names its receiver by the client only.
        "  LEFT JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
        " WHERE N.ID_NOTA_FISCAL = :ID_NOTA_FISCAL");
    registerDataSet(Q_NFe);

    Q_NFeSelecionada = new db::Query;
    // The selected notes, read from the ids that selecionarNotas stores under key 1. The left
    // joins keep a note that has no NOTA_SAIDA row; its sequence and order are then null.
    // QTD_ITENS_LEITOR is a flag, not a count: 1 as soon as one item of the order has
    // MODO_EMBARQUE 'L', so an order with five such items still gives 1.
    Q_NFeSelecionada->setSql(
        "SELECT N.ID_NOTA_FISCAL, N.NUMERO_DOCUMENTO, NS.SEQUENCIAL_NOTA_SAIDA SEQUENCIAL_NOTA, N.CODIGO_EMPRESA,\n"
        "       N.TIPO_DOCUMENTO, N.SITUACAO, N.FORMA_EMISSAO, N.CHAVE_ACESSO, N.DATA_EMISSAO,\n"
        "       N.JUSTIFICATIVA_CANCELAMENTO, N.NUMERO_PROTOCOLO, NS.SEQUENCIAL_PEDIDO,\n"
        "       CASE WHEN EXISTS (SELECT 1 FROM KORVA_VEN.ITEM_PEDIDO IP\n"
        "                          WHERE IP.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
        "                            AND IP.MODO_EMBARQUE = 'L') THEN 1 ELSE 0 END QTD_ITENS_LEITOR,\n"
        "       0 ID_RECEPCAO_PRODUTO, 0 SEQUENCIAL_PEDIDO_DESTINO, 0 FINALIZADA_TRANFERENCIA_PEDIDO,\n"
        "       0 BOTAO_TRANFERENCIA_PEDIDO, EMP.CIDADE, EMP.RAZAO_SOCIAL NOME_EMPRESA, N.ORIGEM\n"
        "  FROM KORVA_NFE.NOTA_FISCAL N\n"
        "  LEFT JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
        "  LEFT JOIN KORVA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
        " WHERE N.ID_NOTA_FISCAL IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)\n"
        " ORDER BY N.NUMERO_DOCUMENTO");
    // Edits stay in memory and the update object writes nothing, so the constant zero columns can
    // take values without touching a table.
    Q_NFeSelecionada->cachedUpdates = true;
    Q_NFeSelecionada->updateObject = semEscrita(this);
    registerDataSet(Q_NFeSelecionada);

    Q_CTeSelecionado = new db::Query;
    // The selected CT-e, read from the ids that selecionarCTes stores under key 3.
    Q_CTeSelecionado->setSql(
        "SELECT C.ID_CTE, C.NUMERO_DOCUMENTO, C.SITUACAO, C.FORMA_EMISSAO, C.CODIGO_EMPRESA\n"
        "  FROM KORVA_FIS.CTE C\n"
        " WHERE C.ID_CTE IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 3)\n"
        " ORDER BY C.NUMERO_DOCUMENTO");
    registerDataSet(Q_CTeSelecionado);

    Q_ParametrosVendas = new db::Query;
    Q_ParametrosVendas->setSql(
        "SELECT P.CODIGO_EMPRESA, P.UTILIZA_NFE, P.EXIGE_RECEPCAO_CANCELAMENTO, P.REALIZA_RECEPCAO_AUTO,\n"
        "       P.SERIE_NFSE, E.RAZAO_SOCIAL\n"
        "  FROM KORVA_VEN.PARAMETROS P, KORVA_FIS.EMPRESA E\n"
        " WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
        "   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA");
    registerDataSet(Q_ParametrosVendas);

    Q_Observacoes = new db::Query;
    // No statement yet: abreObservacoes sets one for the kind of document at each opening.
    Q_Observacoes->cachedUpdates = true;
    Q_Observacoes->updateObject = semEscrita(this);
    registerDataSet(Q_Observacoes);
    DS_Observacoes = new db::DataSource(Q_Observacoes);

    // Only a starting value: opening a note or a non-empty selection replaces it with the
    // document's company, and parametroControleDataFaturamento with the caller's.
    empresa_ = EmpresaAtual().toInt();
    mostraAba(TabSheetNFe);
}

void TConsoleEdoc::showEvent(QShowEvent* e) {
    ui::Form::showEvent(e);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. The sizing is left out for them, so a size the user chose is kept.
    if (e->spontaneous()) return;
    // A document's number, date, situation or key cut at its cell's edge cannot be read: each grid's columns
    // take the width of their values, also when the grid is filled again.
    for (ui::GridView* g : findChildren<ui::GridView*>()) {
        // The property marks a grid already connected. The console can be shown many times, and
        // without the mark each showing would add another handler to the same reset signal.
        if (!g->property("korvaLargurasValores").toBool()) {
            g->setProperty("korvaLargurasValores", true);
            connect(g->queryModel(), &QAbstractItemModel::modelReset, g, [g] { ui::widenColumnsToValues(*g); });
        }
        ui::widenColumnsToValues(*g);
    }
    // The window grows, as far as the screen lets it, until the current page's grid shows its columns and up
    // to a dozen rows without scrolling.
    ui::TabSheet* pagina = PageControl1 ? PageControl1->activePage() : nullptr;
    // The first visible grid found on the active page sets the size; other grids on it aren't
    // measured.
    ui::GridView* grade = nullptr;
    if (pagina)
        for (ui::GridView* g : pagina->findChildren<ui::GridView*>())
            if (g->isVisibleTo(this)) {
                grade = g;
                break;
            }
    if (!grade || !screen()) return;
    // Width needed: the row header, if shown, plus the columns that aren't hidden.
    int colunas = grade->verticalHeader()->isVisible() ? grade->verticalHeader()->width() : 0;
    for (int c = 0; c < grade->horizontalHeader()->count(); ++c)
        if (!grade->isColumnHidden(c)) colunas += grade->columnWidth(c);
    // At least one row and at most twelve are counted. With a 30 pixel header and rows of 24, an
    // empty grid asks for 54 pixels, and one of 40 rows for 30 + 12 * 24 = 318.
    const int linhas = grade->horizontalHeader()->height() +
                       std::min(12, std::max(grade->model() ? grade->model()->rowCount() : 0, 1)) *
                           grade->verticalHeader()->defaultSectionSize();
    // What the viewport lacks in each direction, with room for a horizontal scroll bar. A negative
    // difference counts as zero, so spare width doesn't offset missing height.
    const QSize falta(std::max(0, colunas + 2 * grade->frameWidth() - grade->viewport()->width()),
                      std::max(0, linhas + grade->horizontalScrollBar()->sizeHint().height() - grade->viewport()->height()));
    if (falta.isNull()) return;
    // A margin of the screen stays free around it: a window as wide as the screen reads as cut to it.
    const QSize livre = screen()->availableGeometry().size() - (frameGeometry().size() - size()) - QSize(32, 32);
    // The limit comes first and the present size last, so the window can only grow. At 800 wide,
    // lacking 700, with 1200 free, it becomes 1200; already 1300 wide, it stays at 1300.
    const QSize tamanho = (size() + falta).boundedTo(livre).expandedTo(size());
    if (tamanho == size()) return;
    resize(tamanho);
    // Grown, it stays centred on the screen.
    const QRect area = screen()->availableGeometry();
    move(area.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
}

TConsoleEdoc::~TConsoleEdoc() {
    // The data source goes before Q_Observacoes, which it was built on. The queries were created
    // without an owner, so they are deleted here.
    delete DS_Observacoes;
    for (db::Query* q : {Q_NFe, Q_NFeSelecionada, Q_CTeSelecionado, Q_ParametrosVendas, Q_Observacoes}) delete q;
}

void TConsoleEdoc::parametroControleDataFaturamento(int pParametroDataFaturamento, const QString& pDataFaturamento,
                                                     int pCodigoEmpresa) {
    parametroDataFaturamento_ = pParametroDataFaturamento;
    dataFaturamento_ = pDataFaturamento;
    empresa_ = pCodigoEmpresa;
}

void TConsoleEdoc::mostraAba(ui::TabSheet* aba) {
    // Leaves a single tab visible, so the active page also says which kind of document the console
    // was opened for; inutilizarFacade relies on that.
    for (int i = 0; i < PageControl1->pageCount(); ++i) PageControl1->page(i)->setTabVisible(PageControl1->page(i) == aba);
    PageControl1->setActivePage(aba);
}

void TConsoleEdoc::gerenciarRomaneio() {
    mostraAba(TabSheetRomaneio);
    showModal();
}

void TConsoleEdoc::gerenciarCTe() {
    // The modal call returns only when the window closes, so the CT-e have to be selected before
    // this method is called.
    mostraAba(TabSheetCTe);
    showModal();
}

void TConsoleEdoc::gerenciarMDFe() {
    mostraAba(TabSheetMDFe);
    showModal();
}

void TConsoleEdoc::gerenciarViagem() {
    mostraAba(TabSheetViagem);
    showModal();
}

// Despite its name the argument is a key of KORVA.CLAUSULA_IN, not a note's id: 7 takes the
// numbers stored with CHAVE = 7.
void TConsoleEdoc::gerenciarNFSe(int id_nota_fiscal) {
    // The service notes the caller listed under that key become the selection.
    db::Query q;
    q.setSql("SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = :CHAVE ORDER BY NUMERO");
    q.paramByName("CHAVE").setAsInteger(id_nota_fiscal);
    q.open();
    // The ids are collected in full before selecionarNotas runs, because that method clears key 1,
    // which may be the very list being read.
    QList<double> ids;
    for (q.first(); !q.eof(); q.next()) ids << q.fieldByName("NUMERO").asFloat();
    selecionarNotas(ids);
    mostraAba(TabSheetNFSe);
    showModal();
}

void TConsoleEdoc::gerenciarOrdemCompra(int id_ordem_compra) {
    ordemCompra_ = id_ordem_compra;
    mostraAba(TabSheetOrdemCompra);
    showModal();
}

// Shows the console for one note and returns the note's state after the window has closed. The
// note also becomes the whole selection, so the button handlers work on it. For an id that isn't
// found the window still opens, and the result carries only the id.
TNFe TConsoleEdoc::gerenciarNFe(int id_nota_fiscal) {
    Q_NFe->close();
    Q_NFe->paramByName("ID_NOTA_FISCAL").setAsInteger(id_nota_fiscal);
    Q_NFe->open();
    if (!Q_NFe->isEmpty()) empresa_ = int(Q_NFe->fieldByName("CODIGO_EMPRESA").asInteger());
    selecionarNotas({double(id_nota_fiscal)});
    mostraAba(TabSheetNFe);
    showModal();
    // Reopened so that the result holds what was done while the window was open, such as a new
    // situation or access key; the rows read before the dialog are out of date by then.
    Q_NFe->close();
    Q_NFe->open();
    TNFe r;
    r.id_nota = id_nota_fiscal;
    if (!Q_NFe->isEmpty()) {
        r.chave_acesso = Q_NFe->fieldByName("CHAVE_ACESSO").asString();
        r.descricaoFormaEmissao = Q_NFe->fieldByName("DESCRICAO_FORMA_EMISSAO").asString();
        r.situacao = Q_NFe->fieldByName("SITUACAO").asString();
        r.descricao_situacao = Q_NFe->fieldByName("DESCRICAO_SITUACAO").asString();
    }
    return r;
}

// Replaces the selection instead of adding to it: the old rows of key 1 are cleared before the new
// ids go in, and the query is reopened last so that it sees them. An empty list leaves an empty
// selection and keeps the company as it was.
void TConsoleEdoc::selecionarNotas(const QList<double>& ids) {
    notas_ = ids;
    LimpaClausulaIn(1);
    for (double id : ids) InsereClausulaIn(1, id);
    reabreSelecao();
}

void TConsoleEdoc::selecionarCTes(const QList<double>& ids) {
    // Kept besides the rows of key 3 because btnDocumentosClick builds its print list from this
    // member, not from the query. Unlike a selection of notes, this one doesn't change empresa_.
    ctes_ = ids;
    LimpaClausulaIn(3);
    for (double id : ids) InsereClausulaIn(3, id);
    Q_CTeSelecionado->close();
    Q_CTeSelecionado->open();
}

void TConsoleEdoc::reabreSelecao() {
    Q_NFeSelecionada->close();
    Q_NFeSelecionada->open();
    // The first row, by document number, decides the company when the selected notes belong to
    // several.
    if (!Q_NFeSelecionada->isEmpty()) empresa_ = int(Q_NFeSelecionada->fieldByName("CODIGO_EMPRESA").asInteger());
}

// Hands out the console's own query, set on its first row. The caller must not delete it, and
// moving through it moves the one cursor that the other handlers share; each of them therefore
// starts by calling this again.
db::Query* TConsoleEdoc::selecionarNFe() {
    if (!Q_NFeSelecionada->active()) Q_NFeSelecionada->open();
    Q_NFeSelecionada->first();
    return Q_NFeSelecionada;
}

// The CT-e counterpart, with the same shared cursor.
db::Query* TConsoleEdoc::selecionarCTe() {
    if (!Q_CTeSelecionado->active()) Q_CTeSelecionado->open();
    Q_CTeSelecionado->first();
    return Q_CTeSelecionado;
}

void TConsoleEdoc::exibirLog(const QString& texto, const QColor& cor) {
    // Bright green reads as the confirmation colour; every other colour is kept, bold unless black.
    RichEditLog->addLine(texto, cor == QColor(Qt::green) ? QColor(Qt::darkGreen) : cor);
    // An empty text goes to the log only. Under this country setting a line with text also opens a
    // message box, which holds the caller up until it is closed.
    if (!texto.isEmpty() && ValorConfiguracao("CODIGO_PAIS_EMPRESA").toInt() == 5860)
        ui::showMessage("Ocorreu um erro ao tentar executar o processo solicitado. Segue abaixo o erro retornado.\r" +
                            texto,
                        ui::MessageKind::Warning, caption());
}

// The constructor doesn't call this, so ppChaveAcesso and its item exist only after a call to it.
void TConsoleEdoc::criarMenuChaveAcesso() {
    ppChaveAcesso = new ui::PopupMenu(this, "ppChaveAcesso");
    CopiarChaveAcesso1 = ppChaveAcesso->addItem("CopiarChaveAcesso1", "Copiar Chave Acesso");
    CopiarChaveAcesso1->onClick = [this](QObject*) { CopiarChaveAcesso1Click(); };
    ui::setPopupMenu(TabSheetNFe, ppChaveAcesso);
}

void TConsoleEdoc::CopiarChaveAcesso1Click() {
    // Reads the note that gerenciarNFe opened, not the selection: after selecionarNotas alone
    // there is nothing to copy and the click does nothing.
    if (!Q_NFe->active() || Q_NFe->isEmpty()) return;
    ui::setClipboardText(Q_NFe->fieldByName("CHAVE_ACESSO").asString());
}

// Emission form set for the company in empresa_, so the answer can change once another company's
// note is opened. Both a missing settings row and a null value give 1.
int TConsoleEdoc::formaEmissao() const {
    db::Query q;
    q.setSql("SELECT NVL(FORMA_EMISSAO, 1) FORMA FROM KORVA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA");
    q.paramByName("EMPRESA").setAsInteger(empresa_);
    q.open();
    return q.isEmpty() ? 1 : int(q.fieldByName("FORMA").asInteger());
}

// True only if the company's settings ask for the guide and the purchase order has at least one.
// When the settings don't ask for it, the answer is false without a look at the order, even if
// guides are recorded.
bool TConsoleEdoc::verificarGuiaRecolhimentoICMS(double idOrdemCompraGado, int codigoEmpresa) {
    db::Connection& c = db::defaultDatabase()->connection();
    if (c.scalar("SELECT NVL(INFORMAR_GUIA_RECOLHIMENTO, 0) FROM KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO "
                 "WHERE CODIGO_EMPRESA = :EMPRESA",
                 {{"EMPRESA", codigoEmpresa}})
            .toInt() != 1)
        return false;
    // COUNT over the column skips nulls, so a guide row without a number doesn't count.
    return c.scalar("SELECT COUNT(NUMERO_GUIA) FROM KORVA_PEC.ORDEM_COMPRA_GUIA_REC_ICMS "
                    "WHERE ID_ORDEM_COMPRA_GADO = :ORDEM",
                    {{"ORDEM", idOrdemCompraGado}})
               .toInt() > 0;
}

// True as soon as one slaughter lot settled for this purchase order belongs to a closed
// calculation of the lot's own day. Closed means that FECHAMENTO_DATA is filled and the situation
// isn't 'A'; a null situation passes too, since NVL turns it into a blank. Both dates are
// truncated, so a lot at 14:30 matches a calculation stored at midnight.
bool TConsoleEdoc::apuracaoAbateFechada(double idOrdemCompraGado) {
    return db::defaultDatabase()
               ->connection()
               .scalar("SELECT COUNT(*) FROM KORVA_PEC.ACERTO A, KORVA_PEC.ACERTO_LOTE AL, KORVA_PEC.LOTE_ABATE L,\n"
                       "       KORVA_PCP.SIGSIF_APURACAO_ABATE S, KORVA_PCP.SIGSIF_APURACAO_ABATE_LOTE SL\n"
                       " WHERE A.ID_ORDEM_COMPRA_GADO = :O AND AL.ID_ACERTO = A.ID_ACERTO AND L.ID_LOTE_ABATE = AL.ID_LOTE_ABATE\n"
                       "   AND TRUNC(S.DATA_ABATE) = TRUNC(L.DATA) AND S.FECHAMENTO_DATA IS NOT NULL\n"
                       "   AND NVL(S.SITUACAO, ' ') <> 'A' AND SL.ID_SIGSIF_APURACAO_ABATE = S.ID_SIGSIF_APURACAO_ABATE\n"
                       "   AND SL.ID_LOTE_ABATE = L.ID_LOTE_ABATE",
                       {{"O", idOrdemCompraGado}})
               .toInt() > 0;
}

bool TConsoleEdoc::confirmaCancelamento(const QString& pergunta) {
    // Checked before asking, so that the user isn't made to confirm a cancellation with nothing
    // selected. False therefore means either no selection or any answer but yes.
    if (!Q_NFeSelecionada->active() || Q_NFeSelecionada->isEmpty()) {
        ui::showMessage("Nenhum Documento Selecionado!", ui::MessageKind::Warning);
        return false;
    }
    return ui::ask(pergunta) == ui::mrYes;
}

// Common path of the observation buttons. The statement must take :ID and return the columns TIPO
// and OBSERVACOES; TIPO tells the window which table the text came from.
void TConsoleEdoc::abreObservacoes(const QString& sql, const QVariant& id, const QString& situacao) {
    Q_Observacoes->close();
    Q_Observacoes->setSql(sql);
    Q_Observacoes->paramByName("ID").setValue(id);
    Q_Observacoes->open();
    auto* janela = new TF_eDocObservacao(this);
    F_eDocObservacao = janela;
    // Deletes the window on leaving the method, also when one of the calls below or the dialog
    // itself throws.
    struct Libera {
        TF_eDocObservacao* j;
        ~Libera() { delete j; }
    } libera{janela};
    janela->prc_set_situacaoDocumento(situacao);
    // Without a row the type is passed as an empty text and the window still opens.
    janela->prc_set_tipoObservacao(Q_Observacoes->isEmpty() ? QString() : Q_Observacoes->fieldByName("TIPO").asString());
    janela->prc_set_database(Q_Observacoes->database());
    janela->prc_set_dsObservacoes(DS_Observacoes);
    janela->prc_set_telaEdoc(this);
    janela->showModal();
}

void TConsoleEdoc::observacoes() {
    db::Query* q = selecionarNFe();
    if (q->isEmpty()) return;
    // Both tables are searched by the note's id, and the type shows which one answered: 'ns' for
    // an outgoing note, 'ne' for an incoming one. Only the first selected note is opened, as
    // selecionarNFe leaves the cursor there.
    abreObservacoes("SELECT 'ns' TIPO, NS.OBSERVACOES_CORPO OBSERVACOES FROM KORVA_MAT.NOTA_SAIDA NS WHERE NS.ID_NOTA_FISCAL = :ID\n"
                    "UNION ALL\n"
                    "SELECT 'ne' TIPO, NE.OBSERVACOES_ADICIONAIS OBSERVACOES FROM KORVA_MAT.NOTA_ENTRADA NE WHERE NE.ID_NOTA_FISCAL = :ID",
                    q->fieldByName("ID_NOTA_FISCAL").value(), q->fieldByName("SITUACAO").asString());
}

void TConsoleEdoc::btnObservacoesViagemClick() {
    db::Query* q = selecionarCTe();
    if (q->isEmpty()) return;
    // Works on the first selected CT-e, as the trip tab lists CT-e too.
    abreObservacoes("SELECT 'ct' TIPO, C.OBSERVACOES_GERAIS OBSERVACOES FROM KORVA_FIS.CTE C WHERE C.ID_CTE = :ID",
                    q->fieldByName("ID_CTE").value(), q->fieldByName("SITUACAO").asString());
}

void TConsoleEdoc::btnObservacaoMDFeClick() {
    db::Query q;
    // The manifests come from key 4, which has to be filled before the click; this console keeps
    // no list of them in memory.
    q.setSql("SELECT M.ID_MDFE, M.SITUACAO FROM KORVA_FIS.MDFE M\n"
             " WHERE M.ID_MDFE IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 4)");
    q.open();
    if (q.isEmpty()) {
        ui::showMessage("Selecione um mdfe para prosseguir!", ui::MessageKind::Warning);
        return;
    }
    // One manifest in a situation other than 'D' refuses the whole click: 'D', 'D', 'A' ends at
    // the third with the warning.
    for (q.first(); !q.eof(); q.next()) {
        if (q.fieldByName("SITUACAO").asString() == "D") continue;
        ui::showMessage("Somente é permitido alterar observações de MDFe em digitaçao!", ui::MessageKind::Warning);
        return;
    }
    // The check ran the cursor past the last row, so it has to go back before the id and situation
    // are read. The window opens for this first manifest.
    q.first();
    abreObservacoes("SELECT 'mdf' TIPO, M.INFORMACAO_COMPLEMENTAR OBSERVACOES FROM KORVA_FIS.MDFE M WHERE M.ID_MDFE = :ID",
                    q.fieldByName("ID_MDFE").value(), q.fieldByName("SITUACAO").asString());
}

void TConsoleEdoc::btnContingenciaClick() {
    if (!modoNormal()) {
        ui::showMessage("A forma de emissão deve estar no Modo Normal para realizar as transmissões. Por Favor Verifique",
                        ui::MessageKind::Warning);
        return;
    }
    TF_eDocContingenciaEPEC janela(this);
    janela.showModal();
}

void TConsoleEdoc::inutilizarFacade() {
    // The visible tab decides which voiding window opens, so the console must have been opened
    // through the method for the right kind of document.
    ui::TabSheet* aba = PageControl1->activePage();
    if (aba == TabSheetMDFe) {
        ui::showMessage("Falta Desenvolver!", ui::MessageKind::Warning);
        return;
    }
    // The trip tab holds CT-e as well.
    if (aba == TabSheetCTe || aba == TabSheetViagem) {
        TF_Inutilizacao_CTe janela(this);
        janela.showModal();
        return;
    }
    // A static setting, made before the window is constructed so that the window finds its type
    // already chosen. Only the NFS-e tab gives 1; the remaining tabs that get here give 0.
    TF_Inutilizacao_eDoc::setarTipoInutilizacao(aba == TabSheetNFSe ? 1 : 0);
    TF_Inutilizacao_eDoc janela(this);
    janela.showModal();
}

// Makes the user confirm the first selected note by its number. The window gets 0 when nothing is
// selected, and anything but OK counts as a refusal.
bool TConsoleEdoc::confirmaNumeroNota() {
    db::Query* q = selecionarNFe();
    TF_eDocValidaNumeroNota janela(this);
    janela.v_numero_nota = q->isEmpty() ? 0 : q->fieldByName("NUMERO_DOCUMENTO").asFloat();
    return janela.showModal() == ui::mrOk;
}

void TConsoleEdoc::informaChaveNFSe(const QString& numeroDocumento) {
    TF_eDocSetaChaveNFSe janela(this);
    janela.edNFSe->setText(numeroDocumento);
    janela.showModal();
}

// Typed notes in the normal form are refused unless their category issues documents without fiscal
// validity; the others are printed and the warning names the refused ones.
void TConsoleEdoc::btnComprovanteClick() {
    // An Abort ends the click silently, while other exceptions derived from std::exception reach
    // the log in red.
    try {
        db::Query* q = selecionarNFe();
        if (q->isEmpty()) {
            ui::showMessage("Nenhum Documento Selecionado para Impressão do Comprovante!", ui::MessageKind::Warning);
            return;
        }
        // A note is refused only if all conditions hold. In situation 'D' with form 1 and an
        // unflagged category it lands in the warning; the same note with another form, or with a
        // flagged category, is printed. The category query comes last, so it runs only for notes
        // that the other tests would refuse.
        QStringList fora;
        QList<double> aceitas;
        for (q->first(); !q->eof(); q->next()) {
            const QString s = q->fieldByName("SITUACAO").asString();
            const double id = q->fieldByName("ID_NOTA_FISCAL").asFloat();
            // Authorised, cancelled and denied notes all have their receipt.
            if (s != "A" && s != "C" && s != "G" && q->fieldByName("FORMA_EMISSAO").asInteger() == 1 &&
                documentoSemValidadeFiscal(id) == 0)
                fora << q->fieldByName("NUMERO_DOCUMENTO").asString();
            else
                aceitas << id;
        }
        if (!fora.isEmpty()) {
            ui::showMessage("Os Documentos " + fora.join(", ") +
                                " não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!\rOS "
                                "outros Documentos Selecionados foram impressos!",
                            ui::MessageKind::Warning);
            // With every note refused, the click ends before the selection is touched.
            if (aceitas.isEmpty()) return;
            // Narrows the console's selection itself, not just this print run: the refused notes
            // stay out of it for later clicks too. The query has to be fetched again because the
            // selection was reopened.
            selecionarNotas(aceitas);
            q = selecionarNFe();
        }
        // Key 13 is cleared and filled from the accepted notes before the window is created, so a
        // list left by an earlier click can't mix in.
        LimpaClausulaIn(13);
        for (q->first(); !q->eof(); q->next()) InsereClausulaIn(13, q->fieldByName("ID_NOTA_FISCAL").asFloat());
        TF_eDoc_Impressao_Comprovantes janela(this);
        if (janela.showModal() != ui::mrOk) return;
        // The choices are copied out of the window into a member, so they outlast it and stay
        // available after the click.
        ultimoPedidoComprovantes = {janela.cbxComprovanteEntrega->isChecked(), janela.cbxRelacaoCanhotos->isChecked(),
                                    janela.cbxControleCanhoto->isChecked(), janela.cbxRomaneioExpedicao->isChecked(),
                                    janela.vVisualiza};
        imprimirComprovantes(ultimoPedidoComprovantes);
    } catch (const ui::Abort&) {
    } catch (const std::exception& e) {
        // The click never raises: a report's failure ends it with its message in the log.
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
}

int TConsoleEdoc::documentoSemValidadeFiscal(double id_nota_fiscal) {
    db::Query q;
    // The note's own category wins over that of its order. MAX makes the query return one row even
    // when nothing matches, which NVL turns into 0; among several rows the highest value counts.
    q.setSql(
        "SELECT NVL(MAX(CP.GERA_DOC_SEM_VALIDADE_FISCAL), 0) FROM KORVA_MAT.NOTA_SAIDA NS\n"
        "  LEFT JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
        "  JOIN KORVA_VEN.CATEGORIA_PEDIDO CP\n"
        "    ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NVL(NS.SEQUENCIAL_CATEGORIA, P.SEQUENCIAL_CATEGORIA_PEDIDO)\n"
        " WHERE NS.ID_NOTA_FISCAL = :ID");
    q.paramByName("ID").setValue(id_nota_fiscal);
    q.open();
    return q.isEmpty() ? 0 : int(q.field(0).asInteger());
}

// Each console calls it from its CT-e tabs (and the manifest tab, whose documents are those of its CT-e).
void TConsoleEdoc::btnDocumentosClick() {
    // The list comes from ctes_, so CT-e chosen other than through selecionarCTes aren't included.
    LimpaClausulaIn(16);
    for (double id : ctes_) InsereClausulaIn(16, id);
    TF_eDocImpressaoDocumentos janela(this);
    // The freight letters gather in cartaFrete_ while the window is open. The step below moves
    // them out of the member before generating the notes, so the next click starts with none, even
    // if that step throws.
    janela.showModal();
    // The incoming notes of the freight letters the window printed.
    if (std::unique_ptr<TCartaFrete> cartas = std::move(cartaFrete_)) cartas->geraNotaEntradaCartaFrete();
}

void TConsoleEdoc::imprimeCartaFrete(bool p_imprimir) {
    // Created at the first letter and kept for the following ones, so that btnDocumentosClick
    // finds them all in one object.
    if (!cartaFrete_) cartaFrete_ = std::make_unique<TCartaFrete>();
    cartaFrete_->imprimeCartaFrete(*selecionarCTe(), p_imprimir);
}

void TConsoleEdoc::previewAbastecimentoViagem(bool p_imprimir) {
    // Clears the trip's list first: even if the selection can't be read below, ids of an earlier
    // print don't remain under key 5.
    LimpaClausulaIn(5);
    try {
        db::Query* q = selecionarCTe();
        for (q->first(); !q->eof(); q->next()) InsereClausulaIn(5, q->fieldByName("ID_CTE").asFloat());
    } catch (const std::exception&) {
        // The orders of the CT-e listed before the failure still print.
    }
    TAbastecimentoViagem abastecimento;
    // A false answer is taken as nothing to print, and the report is generated only after a
    // successful opening.
    if (!abastecimento.abrir()) {
        ui::showMessage("Não foi Encontrado Dados para a Impressão!", ui::MessageKind::Warning);
        return;
    }
    report::printOrPreview(abastecimento.gerar(), p_imprimir);
}
