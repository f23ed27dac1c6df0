/*
 * Shows the notes of one load in a grid and lets the user print, release, cancel, add, change or
 * delete them. Q_Nota_Fiscal drives everything: opening it or moving its cursor calls RegrasLinha,
 * which sets the buttons from the current row, and its insert, post and delete events hold the
 * record rules. Edits are cached, and Q_Nota_FiscalAfterPost is where they are written. The load
 * comes from the global F_Faturamento through romaneioAtual, so most actions end by reopening the
 * list for that load. While an instance lives it also hooks global callbacks that the receivables
 * code uses, and the destructor puts them back.
 */
#include "notes/invoiced/nota_faturada.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "finance/receivables/portas_vendas.h"
#include "finance/receivables/titulo_receber_novo.h"
#include "framework/entry_grid5.h"
#include "framework/korva.h"
#include "notes/invoiced/faturamento.h"
#include "notes/invoiced/faturamento_nota_saida.h"
#include "notes/invoiced/nota_faturada_dialogos.h"
#include "notes/invoiced/nota_faturada_sql.h"
#include "notes/invoiced/receituarios.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/dbroutines/routines.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/report/text_printer.h"
#include "platform/ui/controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/helpers.h"
#include "platform/ui/menu.h"
#include "platform/ui/prompter.h"

// Set by the constructor. The destructor clears it only if it still points to the object being
// destroyed, so a newer instance is not lost.
TF_Nota_Faturada* F_Nota_Faturada = nullptr;

namespace {

// Shown by B_LiberarClick and B_CTRCClick when no row is selected.
const QString kSelecione = QStringLiteral("ATENÇÃO: É necessário selecionar a(s) nota(s) !");

// Sets the text only: the query is not opened, and parameters are bound by whoever opens it. The
// caller owns the pointer, which for the queries made in the constructor means the delete loop in
// the destructor. A query added there must be added to that loop too.
db::Query* consulta(const QString& sql) {
    auto* q = new db::Query();
    q->setSql(sql);
    return q;
}

// A tool button of the side panel bound to its handler.
ui::SpeedButton* botao(QWidget* painel, QVBoxLayout* coluna, const QString& nome, const QString& texto,
                       std::function<void()> acao, const QString& dica = {}) {
    auto* b = new ui::SpeedButton(painel, nome, texto, dica);
    coluna->addWidget(b);
    // The handler takes the sender and drops it, so the B_...Click methods can also be called
    // directly, as the grid's double click does.
    b->onClick = [acao = std::move(acao)](QObject*) { acao(); };
    return b;
}

// A menu item that acts only while its button is enabled (and, when asked, visible).
ui::MenuItem* itemDoBotao(ui::PopupMenu* menu, const QString& nome, const QString& texto, const QString& atalho,
                          ui::SpeedButton* b, bool exigeVisivel) {
    ui::MenuItem* m = menu->addItem(nome, texto, ui::textToShortCut(atalho));
    // The button is asked when the item fires, not when the menu is built, so a shortcut follows
    // whatever RegrasLinha last decided. With exigeVisivel false, a hidden but enabled button
    // still answers its shortcut.
    m->onClick = [b, exigeVisivel](QObject*) {
        if (b->isEnabled() && (!exigeVisivel || !b->isHidden())) b->click();
    };
    return m;
}

// A hidden button is also narrowed to 1, and showing it again gives the full width back, so
// callers must pass the real width each time.
void mostraLargura(ui::SpeedButton* b, bool visivel, int largura) {
    b->setVisible(visivel);
    b->setFixedWidth(visivel ? largura : 1);
}

}  // namespace

// One function object shared by the whole program, made on first call and empty until someone
// assigns it. It is returned by reference so that it can be assigned; test it before calling.
std::function<void(const report::Document&, const QString&)>& TF_Nota_Faturada::visualizador() {
    static std::function<void(const report::Document&, const QString&)> v;
    return v;
}

TF_Nota_Faturada::TF_Nota_Faturada(QWidget* owner) : TF_EntryGrid2(owner, "F_Nota_Faturada") {
    F_Nota_Faturada = this;
    setCaption("Notas Faturadas");
    // These five come from the base class and are replaced here by the side panel's own buttons.
    for (ui::SpeedButton* b : {B_Novo, B_Altera, B_Exclui, B_Filtro, B_Print}) b->setVisible(false);

    // 1. The note query is the browser's MainTable, written through its own statements.
    Q_Nota_Fiscal = consulta(notas_faturadas_sql::notas());
    Q_Nota_Fiscal->objectName = "Q_Nota_Fiscal";
    // With cached updates a post changes only memory. The row reaches the database when
    // Q_Nota_FiscalAfterPost calls applyUpdates, through the three statements of Upd_Nota_Fiscal.
    Q_Nota_Fiscal->cachedUpdates = true;
    Upd_Nota_Fiscal = new db::UpdateSql();
    Upd_Nota_Fiscal->insertSQL.setText(notas_faturadas_sql::insereNota());
    Upd_Nota_Fiscal->modifySQL.setText(notas_faturadas_sql::alteraNota());
    // The :OLD_ prefix binds the key as it was read, so the statement finds the stored row even if
    // the field was changed in memory.
    Upd_Nota_Fiscal->deleteSQL.setText(
        "DELETE FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :OLD_SEQUENCIAL_NOTA_SAIDA");
    Q_Nota_Fiscal->updateObject = Upd_Nota_Fiscal;
    DS_Nota_Fiscal = new db::DataSource(Q_Nota_Fiscal);
    MainTable = Q_Nota_Fiscal;
    // DBGrid1 is tested because this handler is set before the grid is made, and the destructor
    // sets the pointer back to null.
    Q_Nota_Fiscal->afterOpen = [this](db::Query& q) {
        // A reopened list has new rows: the old selection means nothing any more.
        if (DBGrid1) DBGrid1->clearSelectedRows();
        for (const char* c : {"VALOR_TOTAL", "FRETE", "QUANTIDADE_VOLUMES", "PESO_BRUTO", "PESO_LIQUIDO",
                              "TOTAL_PRODUTOS"})
            if (db::Field* f = q.findField(c)) f->setDisplayFormat(",0.00");
        // The button rules run only while the window is on screen or running modally. Outside
        // that, opening the list leaves the buttons as they are.
        if (isVisible() || inModalRun()) RegrasLinha();
    };
    Q_Nota_Fiscal->afterScroll = [this](db::Query&) {
        if (isVisible() || inModalRun()) RegrasLinha();
    };
    Q_Nota_Fiscal->afterInsert = [this](db::Query&) { Q_Nota_FiscalAfterInsert(); };
    Q_Nota_Fiscal->beforePost = [this](db::Query&) { Q_Nota_FiscalBeforePost(); };
    Q_Nota_Fiscal->afterPost = [this](db::Query&) { Q_Nota_FiscalAfterPost(); };
    Q_Nota_Fiscal->beforeDelete = [this](db::Query&) { Q_Nota_FiscalBeforeDelete(); };
    Q_Nota_Fiscal->afterDelete = [this](db::Query&) { Q_Nota_FiscalAfterDelete(); };
    // A plant note's number taken meanwhile by another note of the series: the next one, a few times.
    Q_Nota_Fiscal->onUpdateError = [this, tentativas = 0](db::Query& q, const std::exception& e,
                                                          db::UpdateKind kind) mutable {
        // A retry needs all of these: an insert, a number that Q_Nota_FiscalAfterInsert generated
        // for a plant, an error text naming a unique constraint, and a record that can be changed.
        // Any other error is passed on as a failure, so a clash on a number typed by the user is
        // never renumbered silently.
        if (kind != db::UpdateKind::Insert || !numeroPlanta_ || !QString::fromUtf8(e.what()).contains("UNIQUE") ||
            ++tentativas > 5 || !q.currentRecordMutable()) {
            tentativas = 0;
            return db::UpdateAction::Fail;
        }
        // The series is read from the failing row itself. If its greatest number is now 812, the
        // retry goes out with 813.
        const QVariant proximo = q.database()->connection().scalar(
            "SELECT NVL(MAX(NOTA_SAIDA), 0) + 1 FROM KORVA_MAT.NOTA_SAIDA WHERE SERIE = :SERIE",
            {{"SERIE", q.fieldByName("SERIE").value()}});
        // The number goes straight into the cached record, by field index, because the row has
        // already been posted and is being written at this point.
        q.currentRecordMutable()->values[q.fieldByName("NOTA_SAIDA").index()] = proximo;
        return db::UpdateAction::Retry;
    };

    // NVL makes a note without SITUACAO count as 'G'. Without it, NULL NOT IN ('C', 'R') is
    // unknown in SQL and the note would drop out of the total. The weight query below uses the
    // same test, so both figures cover notes in the same situations.
    Q_Total = consulta(
        "SELECT /*PRG#4492*/ SUM(VALOR_TOTAL) VALOR_TOTAL FROM KORVA_MAT.NOTA_SAIDA\n"
        " WHERE SEQUENCIAL_ROMANEIO = :romaneio AND SEQUENCIAL_NOTA_SAIDA > 0 AND NVL(SITUACAO, 'G') NOT IN ('C', 'R')");
    // A sum over no rows is NULL, hence the outer NVL: a load without items weighs 0.
    Q_Peso_Romaneio = consulta(
        "SELECT /*PRG#4492*/ NVL(SUM(I.PESO), 0) PESO FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I, KORVA_MAT.NOTA_SAIDA N\n"
        " WHERE N.SEQUENCIAL_ROMANEIO = :sequencial_romaneio AND I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n"
        "   AND NVL(N.SITUACAO, 'G') NOT IN ('C', 'R')");
    DS_Peso_Romaneio = new db::DataSource(Q_Peso_Romaneio);
    Q_Parametros = consulta(
        "SELECT /*PRG#4492*/ IMPRIME_FRETE_NOTA, UTILIZA_SELO_FISCAL, PERCENTUAL_BASE, SERIE, IMPRIME_TIPO_NOTA,\n"
        "       IMPRIME_IPI_NOTA, DESCONTO_FRETE_ITEM, CFOP_FRETE_DE, CFOP_FRETE_FE, FORNECEDOR_FRETE,\n"
        "       TRAVAR_FAT_VALOR_DIVERGENTE\n"
        "  FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :codigo_empresa");
    // Any row returned means the order already has a note in situation C or R. RegrasLinha then
    // keeps B_Exclui_Nota disabled for the order's other notes.
    Q_VerificaBExcluir = consulta(
        "SELECT /*PRG#4492*/ SEQUENCIAL_NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA\n"
        " WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido AND SITUACAO IN ('C', 'R')");
    // Counts the lots of the load that are marked as distributed and tied to a note item. FormShow
    // and RegrasLinha treat 0 as "nothing distributed yet". Q_Nota_FiscalAfterDelete undoes
    // exactly these two marks.
    Q_Distribuido = consulta(
        "SELECT /*PRG#4492*/ COUNT(*) QUANTIDADE FROM KORVA_VEN.ITEM_PEDIDO_LOTE L, KORVA_VEN.ITEM_PEDIDO IP,\n"
        "       KORVA_VEN.PEDIDO P\n"
        " WHERE P.SEQUENCIAL_ROMANEIO = :sequencial_romaneio AND IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
        "   AND L.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO AND L.DISTRIBUIDO = 1\n"
        "   AND L.ID_ITEM_SAIDA_PRODUTO IS NOT NULL");
    // Lists the notes, other than C and R, that have no freight record yet. An empty result means
    // nothing is left to generate; ajustaBotaoFrete turns that into the button's caption.
    Q_VerificaFreteCTRC = consulta(
        "SELECT /*PRG#4492*/ N.SEQUENCIAL_NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA N\n"
        " WHERE N.SEQUENCIAL_ROMANEIO = :sequencial_romaneio AND NVL(N.SITUACAO, 'G') NOT IN ('C', 'R')\n"
        "   AND NOT EXISTS (SELECT 1 FROM KORVA_PEC.FRETE_CTRC F WHERE F.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA)");
    // Returns a row when the load's carrier is itself a registered company of branch TRAN, matched
    // by CGC. That alone is enough for FormShow to show the freight button, whatever
    // EXPORTACAO_FRETE says.
    Q_Romaneio = consulta(
        "SELECT /*PRG#4492*/ E.CODIGO_EMPRESA, R.SEQUENCIAL_ROMANEIO\n"
        "  FROM KORVA_VEN.ROMANEIO R, KORVA_VEN.TRANSPORTADORA T, KORVA_FIS.EMPRESA E\n"
        " WHERE R.SEQUENCIAL_ROMANEIO = :sequencial_romaneio AND T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA\n"
        "   AND KORVA.SO_NUMERO(E.CGC) = KORVA.SO_NUMERO(T.CGC) AND E.RAMO_ATIVIDADE = 'TRAN'");
    Q_VerificaMarchant = consulta(
        "SELECT /*PRG#4492*/ COUNT(*) QUANTIDADE FROM KORVA_VEN.PEDIDO P, KORVA_FIN.REPRESENTANTE R\n"
        " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
        "   AND R.ID_TIPO_COMISSAO = 3");
    Q_VerificaDistribuicao = consulta(
        "SELECT /*PRG#4492*/ COUNT(*) QUANTIDADE FROM KORVA_VEN.ROMANEIO\n"
        " WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND DISTRIBUIR = 'C'");
    Q_ItemPedidoLote = consulta(
        "SELECT /*PRG#4492*/ COUNT(*) QUANTIDADE FROM KORVA_VEN.ITEM_PEDIDO_LOTE L, KORVA_VEN.ITEM_PEDIDO IP,\n"
        "       KORVA_VEN.PEDIDO P\n"
        " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
        "   AND L.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO");
    // Has to come before the print query's text is copied into sql_impressao further down, because
    // nothing else in this constructor sets Q_Imprime_Nota.
    notas_faturadas_sql::criaConsultasImpressao(*this);

    // Controls: the list, the side panel, the bottom panel.
    auto* meio = new QHBoxLayout();
    Corpo->addLayout(meio, 1);
    DBGrid1 = new ui::DBGrid(this, "DBGrid1");
    DBGrid1->setDataSource(DS_Nota_Fiscal);
    DBGrid1->addColumn("NUMERO_PEDIDO", "Pedido", 60);
    DBGrid1->addColumn("DESCRICAO_CATEGORIA", "Categoria", 170);
    DBGrid1->addColumn("NOTA_SAIDA", "Nota Fiscal", 70);
    DBGrid1->addColumn("CODIGO_CLIENTE", "Cliente", 60);
    DBGrid1->addColumn("RAZAO_SOCIAL", "Razão Social", 225);
    // Starts with width 0. FormShow swaps it with RAZAO_SOCIAL, so one of the two names is shown
    // at a time: this one for plants, the other for the rest.
    DBGrid1->addColumn("NOME_FANTAZIA", "Fantasia", 0);
    DBGrid1->addColumn("VALOR_TOTAL", "Valor", 80);
    DBGrid1->addColumn("DESCRICAO_SITUACAO", "Situação", 70);
    DBGrid1->addColumn("BOLETO", "Boleto", 45);
    DBGrid1->addColumn("DUPLICATA", "Duplicata", 64);
    DBGrid1->addColumn("SELO_FISCAL_NUMERO", "Selo Fiscal", 70);
    DBGrid1->addColumn("SELO_FISCAL_DIGITO", "Díg.", 30);
    DBGrid1->addColumn("SELO_FISCAL_SERIE", "Serie", 40);
    DBGrid1->addColumn("DATA_EMISSAO", "Emissão", 84);
    DBGrid1->addColumn("DATA_SAIDA", "Saída", 84);
    // Only the seal number can be typed in the list. RegrasLinha narrows this further by making
    // the whole grid read-only for printed notes or when the company uses no seal.
    for (int c = 0; c < DBGrid1->columnCount(); ++c)
        DBGrid1->setColumnReadOnly(c, c != DBGrid1->columnOfField("SELO_FISCAL_NUMERO"));
    DBGrid1->setMultiSelect(true);
    DBGrid1->onTitleClick = [](ui::DBGrid& g, int c) { OrdenaColunaGrid(g, c); };
    // Same test as the menu items: the double click opens the editor only where the Modifica
    // button would work.
    DBGrid1->onDblClick = [this](QObject*) {
        if (B_Modifica->isEnabled() && !B_Modifica->isHidden()) B_ModificaClick();
    };
    // The situation is taken from the painted row with rowText, not from Q_Nota_Fiscal, whose
    // cursor stands on a single row while many are drawn. White is used for a multi-selected row,
    // or for the selected cell while the grid has the focus.
    DBGrid1->onDrawColumnCell = [this](ui::DBGrid& g, QPainter* p, const QRect&, int linha, int, bool selected, bool&) {
        const bool linhaSelecionada = g.isRowSelected(linha);
        p->setPen(CorSituacao(g.rowText(linha, "DESCRICAO_SITUACAO"), (selected && g.hasFocus()) || linhaSelecionada));
    };
    meio->addWidget(DBGrid1, 1);
    Grid = DBGrid1;

    Panel_Lateral = new ui::Panel(this, "Panel_Lateral");
    auto* lado = new QVBoxLayout(Panel_Lateral);
    meio->addWidget(Panel_Lateral);
    B_Desfazer = botao(Panel_Lateral, lado, "B_Desfazer", "&Desfazer", [this] { B_DesfazerClick(); },
                       "Exclui as Notas Fiscais geradas e volta a situação do Pedido para Aprovado.");
    B_Nota = botao(Panel_Lateral, lado, "B_Nota", "&Nota Fiscal", [this] { B_NotaClick(); });
    B_Boleto = botao(Panel_Lateral, lado, "B_Boleto", "&Boleto", [this] { B_BoletoClick(); });
    B_Duplicata = botao(Panel_Lateral, lado, "B_Duplicata", "&Duplicata", [this] { B_DuplicataClick(); });
    B_SelecionaTodos = botao(Panel_Lateral, lado, "B_SelecionaTodos", "Selecionar &Todos",
                             [this] { B_SelecionaTodosClick(); });
    B_Volumes = botao(Panel_Lateral, lado, "B_Volumes", "&Alterar Volumes", [this] { B_VolumesClick(); },
                      "Alterar volumes da nota");
    B_CTRC = botao(Panel_Lateral, lado, "B_CTRC", "Gerar CTRC", [this] { B_CTRCClick(); });
    B_Obs = botao(Panel_Lateral, lado, "B_Obs", "Alterar Obs", [this] { B_ObsClick(); }, "Alterar Observação");
    B_Liberar = botao(Panel_Lateral, lado, "B_Liberar", "Liberar Notas", [this] { B_LiberarClick(); });
    B_OrdemEntrega = botao(Panel_Lateral, lado, "B_OrdemEntrega", "&Ordem Entrega", [this] { B_OrdemEntregaClick(); });
    B_Cancela = botao(Panel_Lateral, lado, "B_Cancela", "&Cancela", [this] { B_CancelaClick(); });
    B_Adiciona = botao(Panel_Lateral, lado, "B_Adiciona", "&Adiciona", [this] { B_AdicionaClick(); });
    B_Modifica = botao(Panel_Lateral, lado, "B_Modifica", "&Modifica", [this] { B_ModificaClick(); });
    B_Exclui_Nota = botao(Panel_Lateral, lado, "B_Exclui_Nota", "&Exclui", [this] { B_ExcluiNotaClick(); });
    B_Receituario = botao(Panel_Lateral, lado, "B_Receituario", "&Receituário", [this] { B_ReceituarioClick(); });
    lado->addStretch();

    PopupMenu2 = new ui::PopupMenu(this, "PopupMenu2");
    NotaFiscal1 = itemDoBotao(PopupMenu2, "NotaFiscal1", "&Nota Fiscal", "Alt+N", B_Nota, false);
    Boleto1 = itemDoBotao(PopupMenu2, "Boleto1", "&Boleto", "Alt+B", B_Boleto, false);
    Duplicata1 = itemDoBotao(PopupMenu2, "Duplicata1", "&Duplicata", "Alt+D", B_Duplicata, false);
    SelecionarTodos1 = itemDoBotao(PopupMenu2, "SelecionarTodos1", "Selecionar &Todos", "Alt+T", B_SelecionaTodos, false);
    Cancela1 = itemDoBotao(PopupMenu2, "Cancela1", "&Cancela", "Alt+C", B_Cancela, false);
    // These three ask for visibility as well, because FormShow hides their buttons when manual
    // invoicing is off. Otherwise Insert, Enter and Ctrl+Del would still act on a hidden but
    // enabled button.
    Adiciona1 = itemDoBotao(PopupMenu2, "Adiciona1", "&Adiciona", "Insert", B_Adiciona, true);
    Modifica1 = itemDoBotao(PopupMenu2, "Modifica1", "&Modifica", "Enter", B_Modifica, true);
    ExcluiNota1 = itemDoBotao(PopupMenu2, "ExcluiNota1", "&Exclui", "Ctrl+Del", B_Exclui_Nota, true);
    Legenda1 = PopupMenu2->addItem("Legenda1", "&Legenda", ui::textToShortCut("Alt+L"));
    ui::setPopupMenu(DBGrid1, PopupMenu2);

    auto* rodape = new QHBoxLayout();
    Corpo->addLayout(rodape);
    Lb_Quantidade = new ui::Label(this, "Lb_Quantidade", "Quantidade: 0");
    Lb_Peso = new ui::Label(this, "Lb_Peso", "Peso Total: 0,000");
    Label4 = new ui::Label(this, "Label4", "0,00");
    rodape->addWidget(Lb_Quantidade);
    rodape->addWidget(Lb_Peso);
    rodape->addWidget(new ui::Label(this, "Lb_ValorTotal", "Valor Total:"));
    rodape->addWidget(Label4);
    rodape->addStretch();
    // The legend takes its colours from CorSituacao, the function that paints the list, so a
    // colour changed there changes here too. "Impressa" has no colour of its own and comes out
    // black.
    for (auto [nome, texto] : {std::pair{"Lb_Gerada", "Gerada"}, {"Lb_Impressa", "Impressa"},
                               {"Lb_Cancelada", "Cancelada"}, {"Lb_Denegada", "Denegada"}}) {
        auto* l = new ui::Label(this, nome, texto);
        l->setFontStyle(CorSituacao(texto, false), true);
        rodape->addWidget(l);
    }

    RDprint = new report::TextPrinter();
    RDprint1 = new report::TextPrinter();
    RDprint2 = new report::TextPrinter();
    RDprint3 = new report::TextPrinter();
    RDprint4 = new report::TextPrinter();
    RDPrintDup = new report::TextPrinter();
    RDReceituario = new report::TextPrinter();

    // Creation: the print query's text, then the owned windows.
    sql_impressao = Q_Imprime_Nota->sql().text();
    // A receivable saved while the browser exists belongs to its current note and order.
    NotaFaturadaDoTitulo() = [this]() -> std::optional<NotaDoTitulo> {
        // Without a current row there is no note to attach, so the receivable gets no value
        // instead of fields read from a closed or empty query.
        if (!Q_Nota_Fiscal->active() || Q_Nota_Fiscal->isEmpty()) return std::nullopt;
        return NotaDoTitulo{Q_Nota_Fiscal->fieldByName("SEQUENCIAL_PEDIDO").value(),
                            Q_Nota_Fiscal->fieldByName("SEQUENCIAL_NOTA_SAIDA").value()};
    };
    // While the browser exists the receivables see it, with its current note and order.
    notaFaturadaAnterior_ = vendas::notaFaturadaAtual;
    // The earlier callback has just been saved so that the destructor can restore it. Two browsers
    // alive at once must therefore be destroyed in reverse order of creation, or a callback to a
    // destroyed one would come back.
    vendas::notaFaturadaAtual = [this] {
        vendas::NotaFaturada n;
        // True even when the list is empty: the receivables learn that the browser exists, while
        // both sequence fields keep their default value.
        n.existe = true;
        if (Q_Nota_Fiscal->active() && !Q_Nota_Fiscal->isEmpty()) {
            n.sequencialNotaSaida = Q_Nota_Fiscal->fieldByName("SEQUENCIAL_NOTA_SAIDA").value();
            n.sequencialPedido = Q_Nota_Fiscal->fieldByName("SEQUENCIAL_PEDIDO").value();
        }
        return n;
    };
    // While the browser exists its note editor counts as open (made on demand by detalhe()): a receivable of
    // origin "F" may be added and its value is the note's.
    faturamentoAnterior_ = vendas::faturamentoNotaSaidaExiste;
    vendas::faturamentoNotaSaidaExiste = [] { return true; };
    // Wide enough for every column of the notes beside the side buttons, within the plant's screens.
    int largura = 0;
    // Hidden columns do not count. The widths given above add up to 1152, so with a side panel of
    // 100 the window asks for 1152 + 100 + 60 = 1312; a panel of 150 would give 1362, which is cut
    // to 1340. The height is at least 560.
    for (int c = 0; c < DBGrid1->columnCount(); ++c)
        if (!DBGrid1->isColumnHidden(c)) largura += DBGrid1->columnWidth(c);
    resize(qMin(1340, largura + Panel_Lateral->sizeHint().width() + 60), qMax(height(), 560));
    finishCreate();
}

// Made on first use and kept until the destructor deletes it, so the same editor serves every
// note. Q_Nota_FiscalBeforePost also comes here to read a field, so a post from the grid can be
// what creates it.
TF_Faturamento_Nota_Saida* TF_Nota_Faturada::detalhe() {
    if (!detalhe_) detalhe_ = new TF_Faturamento_Nota_Saida(this);
    return detalhe_;
}

// Made on first use like the editor, kept for later calls and deleted by the destructor.
TF_Nota_Faturada_Volumes* TF_Nota_Faturada::volumes() {
    if (!volumes_) volumes_ = new TF_Nota_Faturada_Volumes(this);
    return volumes_;
}

TF_Receituarios* TF_Nota_Faturada::receituarios() {
    if (!receituarios_) receituarios_ = new TF_Receituarios(this);
    return receituarios_;
}

// Goes from users to used: the owned windows first, then the global callbacks, the printers, the
// grid, the data sources, the queries, and last the update object that Q_Nota_Fiscal points to.
// Deleting a query before its data source or grid would leave them holding a dead pointer.
TF_Nota_Faturada::~TF_Nota_Faturada() {
    runDestroy();
    delete receituarios_;
    delete volumes_;
    delete detalhe_;
    // The test keeps a newer browser registered when an older one is destroyed after it was
    // created.
    if (F_Nota_Faturada == this) {
        F_Nota_Faturada = nullptr;
        NotaFaturadaDoTitulo() = {};
    }
    vendas::notaFaturadaAtual = notaFaturadaAnterior_;
    vendas::faturamentoNotaSaidaExiste = faturamentoAnterior_;
    for (report::TextPrinter* t : {RDprint, RDprint1, RDprint2, RDprint3, RDprint4, RDPrintDup, RDReceituario}) delete t;
    delete DBGrid1;
    // The list's afterOpen handler tests this pointer before it clears the selection, so it must
    // not be left dangling.
    DBGrid1 = nullptr;
    delete DS_Nota_Fiscal;
    delete DS_Peso_Romaneio;
    for (db::Query* q : {Q_Nota_Fiscal, Q_Total, Q_Peso_Romaneio, Q_Parametros, Q_VerificaBExcluir, Q_Distribuido,
                         Q_VerificaFreteCTRC, Q_Romaneio, Q_VerificaMarchant, Q_VerificaDistribuicao, Q_ItemPedidoLote,
                         Q_Imprime_Nota, Q_Impressao_Duplicata, Q_Impressao_Duplicata_MetodoC, Q_DuplicataSemTitulo,
                         Q_Duplicata_Marchant, Q_ConferePedido, Q_ConfereTitulo, Q_Doc, Q_Tit, Q_Item,
                         Q_Ordem_Carregamento, Q_Atualiza_Nota, Q_Atualiza_NotaC, Q_Atualiza_Titulo, Q_Receituario,
                         Q_Exportacao, Q_SomaPesoNotas})
        delete q;
    delete Upd_Nota_Fiscal;
}

// Selection wins over the situation, so selected text is white whatever the note's state.
// "Impressa" and any text not listed fall through to black.
QColor TF_Nota_Faturada::CorSituacao(const QString& texto, bool selecionada) {
    if (selecionada) return Qt::white;
    if (texto == "Cancelada") return Qt::gray;
    if (texto == "Denegada") return ui::intToColor(10853917);
    if (texto == "Gerada") return Qt::darkGreen;
    return Qt::black;
}

// An empty string stands for "no current note". Callers compare it with fixed texts, so an empty
// list matches none of them and needs no test of its own.
QString TF_Nota_Faturada::situacaoTexto() const {
    return Q_Nota_Fiscal->active() && !Q_Nota_Fiscal->isEmpty()
               ? Q_Nota_Fiscal->fieldByName("DESCRICAO_SITUACAO").asString()
               : QString();
}

QString TF_Nota_Faturada::situacaoLetra() const {
    return Q_Nota_Fiscal->active() && !Q_Nota_Fiscal->isEmpty() ? Q_Nota_Fiscal->fieldByName("SITUACAO").asString()
                                                               : QString();
}

// Decided by the company of the current note, not by the load, so with a closed or empty list the
// answer is false. Code that must know this after the row is gone has to ask beforehand, as
// B_ExcluiNotaClick does.
bool TF_Nota_Faturada::empresaFrigorifico() const {
    if (!Q_Nota_Fiscal->active() || Q_Nota_Fiscal->isEmpty()) return false;
    const QString ramo = RamoAtividadeEmpresa(Q_Nota_Fiscal->fieldByName("CODIGO_EMPRESA").asFloat());
    return ramo == "FRIG" || ramo == "SOAP";
}

// True when the load has a MARCHANT value above 0 or DISTRIBUIR equal to 'C'; either is enough.
// Without an open load it is false, which switches off the lot rules in FormShow, RegrasLinha and
// Q_Nota_FiscalAfterDelete.
bool TF_Nota_Faturada::cargaDistribuicao() const {
    if (!F_Faturamento || !F_Faturamento->Q_Romaneio->active() || F_Faturamento->Q_Romaneio->isEmpty()) return false;
    return F_Faturamento->Q_Romaneio->fieldByName("MARCHANT").asFloat() > 0 ||
           F_Faturamento->Q_Romaneio->fieldByName("DISTRIBUIR").asString() == "C";
}

namespace {
// Read anew on each call, so the browser follows the load shown in F_Faturamento. It gives 0 when
// that window does not exist or its query is closed, and callers bind that 0 as the load number.
double romaneioAtual() {
    return F_Faturamento && F_Faturamento->Q_Romaneio->active()
               ? F_Faturamento->Q_Romaneio->fieldByName("SEQUENCIAL_ROMANEIO").asFloat()
               : 0;
}
// The company chosen in the invoicing window. FormShow uses it for Q_Parametros, whereas the
// branch rules look at the company of the note itself.
double empresaAtualCarga() {
    return F_Faturamento && F_Faturamento->Q_Empresa->active()
               ? F_Faturamento->Q_Empresa->fieldByName("CODIGO_EMPRESA").asFloat()
               : 0;
}
// When this holds, plants may not add notes: FormShow, RegrasLinha, B_ModificaClick and
// B_ExcluiNotaClick each disable B_Adiciona on it.
bool travaAdicao() { return F_Faturamento && F_Faturamento->TravaAdicionaNota == 1; }
}  // namespace

// Reads number and value from the current row, so for a deletion it must run before the row goes.
// With inicio "(Exclusão) - Nota Saída: ", note 1523 and user ANA, the text is "(Exclusão) - Nota
// Saída: 1523 - Usuário: ANA - Data: " and the server's date. The button handlers call it before
// their dialog opens, so those entries record the action being started.
void TF_Nota_Faturada::Auditoria(const QString& inicio, const QString& acao, bool comValor) {
    const bool linha = Q_Nota_Fiscal->active() && !Q_Nota_Fiscal->isEmpty();
    const QString nota = linha ? Q_Nota_Fiscal->fieldByName("NOTA_SAIDA").asString() : QString();
    const QString valor = linha ? Q_Nota_Fiscal->fieldByName("VALOR_TOTAL").asString() : QString();
    // The addition's text names no note: it starts with the user.
    const QString data = " - Data: " + DataHoraServidor().date().toString("dd/MM/yyyy");
    // The choice rests on this literal prefix. Changing the text that B_AdicionaClick passes would
    // send additions down the other branch and log the current row's number for a note that does
    // not exist yet.
    if (inicio.startsWith("(Inclusão)")) {
        Log_Korva = inicio + UsuarioBanco() + data;
    } else {
        Log_Korva = inicio + nota;
        if (comValor) Log_Korva += " - Valor Total: " + valor;
        Log_Korva += " - Usuário: " + UsuarioBanco() + data;
    }
    GravaLogAuditoria(Log_Korva, acao, "F_Nota_Faturada");
}

// The order matters: company parameters first, because the seal column depends on them; then the
// list, because the branch of activity comes from its current note; then the buttons that depend
// on both. Each query is closed and reopened, so showing the window again picks up another load.
void TF_Nota_Faturada::FormShow() {
    TF_EntryGrid2::FormShow();
    // 2. Settings of the session's company and of the configuration.
    {
        // These belong to the session's company, while Q_Parametros further down is opened for the
        // company of the load. The two can differ. Without a row, all three settings are 0.
        auto p = AbreQuery("SELECT UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE, TIPO_EMISSOR FROM KORVA_VEN.PARAMETROS "
                           "WHERE CODIGO_EMPRESA = KORVA.PKG_KORVA.GET_EMPRESA");
        utiliza_nfe = p->isEmpty() ? 0 : int(p->field(0).asInteger());
        tipo_ambiente = p->isEmpty() ? 0 : int(p->field(1).asInteger());
        tipo_emissor = p->isEmpty() ? 0 : int(p->field(2).asInteger());
    }
    // At 0, Q_Nota_FiscalAfterInsert aborts any insert. Only B_AdicionaClick raises it to 1.
    novo_registro = 0;
    controla_formulario = ValorConfiguracao("controla_formulario").toDouble();
    forma_faturamento = ValorConfiguracao("forma_faturamento").toString();
    const double romaneio = romaneioAtual();
    // 3-4.
    setCaption("Notas Faturadas  -  Romaneio: " + QString::number(qint64(romaneio)));
    Q_Parametros->close();
    Q_Parametros->paramByName("codigo_empresa").setValue(empresaAtualCarga());
    Q_Parametros->open();
    const bool selo = Q_Parametros->fieldByName("UTILIZA_SELO_FISCAL").asInteger() == 1;
    const int colSelo = DBGrid1->columnOfField("SELO_FISCAL_NUMERO");
    // Width 0 takes the seal column out of view for a company that does not use it. The widths and
    // the mask are column settings, passed on to the grid by applyColumns below.
    DBGrid1->setColumnWidth(colSelo, selo ? 70 : 0);
    DBGrid1->column(colSelo).editMask = selo ? QString("0000000 0") : QString();
    DBGrid1->applyColumns();
    // 5.
    B_Desfazer->setVisible(forma_faturamento == "P");
    const bool manual = ValorConfiguracao("faturamento_manual").toInt() == 1;
    for (ui::SpeedButton* b : {B_Adiciona, B_Modifica, B_Exclui_Nota}) b->setVisible(manual);
    // The menu items are hidden with their buttons, so the menu offers no manual editing where the
    // configuration forbids it.
    for (ui::MenuItem* m : {Adiciona1, Modifica1, ExcluiNota1}) m->setVisible(manual);
    // 6.
    Ativa_Query(romaneio);
    Q_ItemPedidoLote->close();
    Q_ItemPedidoLote->paramByName("SEQUENCIAL_ROMANEIO").setValue(romaneio);
    Q_ItemPedidoLote->open();
    // Needs Q_Total, which Ativa_Query has just opened.
    atualizaRodape();
    // 7.
    const QString ramo =
        Q_Nota_Fiscal->isEmpty() ? QString() : RamoAtividadeEmpresa(Q_Nota_Fiscal->fieldByName("CODIGO_EMPRESA").asFloat());
    // With an empty list the branch is empty as well, so the button stays hidden.
    mostraLargura(B_Volumes, ramo == "OUTR", 102);
    // 8.
    SQL_Exportacao = Q_Exportacao->sql().text();
    SQL_Somas = Q_SomaPesoNotas->sql().text();
    // 9.
    Q_Romaneio->close();
    Q_Romaneio->paramByName("sequencial_romaneio").setValue(romaneio);
    Q_Romaneio->open();
    // Either the configuration asks for freight export or the carrier is one of the registered
    // companies. The caption is worked out only when the button is shown, which spares a query.
    const bool frete = ValorConfiguracao("EXPORTACAO_FRETE").toInt() == 1 || !Q_Romaneio->isEmpty();
    mostraLargura(B_CTRC, frete, 75);
    if (frete) ajustaBotaoFrete();
    // 10.
    for (db::Query* q : {Q_VerificaMarchant, Q_VerificaDistribuicao}) {
        q->close();
        q->paramByName("SEQUENCIAL_ROMANEIO").setValue(romaneio);
        q->open();
    }
    const int colRazao = DBGrid1->columnOfField("RAZAO_SOCIAL");
    const int colFantasia = DBGrid1->columnOfField("NOME_FANTAZIA");
    if (!empresaFrigorifico()) {
        // 11.
        DBGrid1->setColumnWidth(colRazao, 225);
        DBGrid1->setColumnWidth(colFantasia, 0);
        B_Liberar->setVisible(false);
    } else {
        // 12.
        if (travaAdicao()) B_Adiciona->setEnabled(false);
        DBGrid1->setColumnWidth(colRazao, 0);
        // A little narrower when the seal column is shown, as that one takes 70 of its own: 192
        // instead of 225.
        DBGrid1->setColumnWidth(colFantasia, selo ? 192 : 225);
        // Shown only when controla_formulario is 1 and the three electronic-note settings are not
        // all 1. With 1 and (1, 2, 1) the button appears; with 1 and (1, 1, 1) it is hidden, the
        // same combination in which B_CancelaClick refuses to work; with controla_formulario 0 it
        // is always hidden.
        B_Liberar->setVisible(!(controla_formulario != 1 || (utiliza_nfe == 1 && tipo_ambiente == 1 && tipo_emissor == 1)));
        if (cargaDistribuicao()) {
            Q_Distribuido->close();
            Q_Distribuido->paramByName("sequencial_romaneio").setValue(romaneio);
            Q_Distribuido->open();
            const bool alterar = !Q_Nota_Fiscal->isEmpty() &&
                                 Q_Nota_Fiscal->fieldByName("ALTERAR_NOTA_SAIDA").asInteger() == 1;
            // While no lot is distributed, adding and deleting follow the current note's
            // ALTERAR_NOTA_SAIDA. Once some are, deletion is opened only by
            // ExcluiNotaAposDistribuicao; if that is off, the button keeps the state it had.
            if (Q_Distribuido->fieldByName("QUANTIDADE").asInteger() == 0) {
                B_Adiciona->setEnabled(alterar);
                B_Exclui_Nota->setEnabled(alterar);
            } else if (ExcluiNotaAposDistribuicao) {
                B_Exclui_Nota->setEnabled(true);
            }
        }
    }
    EscolheDuplicata();
    // 13.
    CalculaPeso();
    // Anything other than 1, including a value that does not convert to a number, counts as no
    // right to cancel.
    Permite_Cancelar =
        BuscaValor("korva_rh.funcionario", "CANCELAR_PEDIDO", "USERNAME", "", UsuarioBanco().trimmed()).toInt() == 1;
    // Set here as well as in RegrasLinha because the right is read only after the list was opened,
    // so the rules applied on opening could not know it yet.
    B_Cancela->setEnabled(situacaoLetra() == "I" && Permite_Cancelar);
    // 14.
    if (ramo == "AGRI") {
        B_OrdemEntrega->setVisible(true);
        // The letter is tested first: it is empty without a current note, so OPERACAO_PEDIDO is
        // never read from an empty list.
        const bool receita = situacaoLetra() == "I" && Q_Nota_Fiscal->fieldByName("OPERACAO_PEDIDO").asString() != "R";
        B_Receituario->setVisible(receita);
    } else {
        B_OrdemEntrega->setVisible(false);
        B_Receituario->setVisible(false);
    }
}

// The caption is more than text: B_CTRCClick compares it with "Gerar CTRC" to choose what to open.
// If one of three live notes has no freight record the caption is "Gerar CTRC"; once all three
// have one it becomes "CTRC". Changing a wording here means changing the comparison there.
void TF_Nota_Faturada::ajustaBotaoFrete() {
    Q_VerificaFreteCTRC->close();
    Q_VerificaFreteCTRC->paramByName("sequencial_romaneio").setValue(romaneioAtual());
    Q_VerificaFreteCTRC->open();
    B_CTRC->setCaption(Q_VerificaFreteCTRC->isEmpty() ? "CTRC" : "Gerar CTRC");
}

// Both Q_Nota_Fiscal and Q_Total have to be open; FormShow and B_DesfazerClick call Ativa_Query
// first. An empty list shows 0 without touching the row.
void TF_Nota_Faturada::atualizaRodape() {
    Lb_Quantidade->setCaption(
        "Quantidade: " + QString::number(Q_Nota_Fiscal->isEmpty() ? 0 : Q_Nota_Fiscal->fieldByName("LINHA").asInteger()));
    Label4->setCaption(db::formatFloat("###,###,##0.00", Q_Total->fieldByName("VALOR_TOTAL").asFloat()));
}

// Reopens the list and its total for the load and returns to the note that was current, found by
// key because its position may have changed. If that note is gone, the cursor stays where the
// opening left it. The multi-selection does not survive, since afterOpen clears it.
void TF_Nota_Faturada::Ativa_Query(double romaneio) {
    // Taken before the close, because a closed query has no current row to read.
    const QVariant atual = Q_Nota_Fiscal->active() && !Q_Nota_Fiscal->isEmpty()
                               ? Q_Nota_Fiscal->fieldByName("SEQUENCIAL_NOTA_SAIDA").value()
                               : QVariant();
    Q_Nota_Fiscal->close();
    Q_Nota_Fiscal->paramByName("romaneio").setAsFloat(romaneio);
    Q_Nota_Fiscal->open();
    if (atual.isValid()) Q_Nota_Fiscal->locate("SEQUENCIAL_NOTA_SAIDA", atual);
    Q_Total->close();
    Q_Total->paramByName("romaneio").setAsFloat(romaneio);
    Q_Total->open();
}

// Kept apart from Ativa_Query because the weight comes from the note items. The handlers that add,
// change, cancel or delete notes call it themselves at the end.
void TF_Nota_Faturada::CalculaPeso() {
    Q_Peso_Romaneio->close();
    Q_Peso_Romaneio->paramByName("sequencial_romaneio").setValue(romaneioAtual());
    Q_Peso_Romaneio->open();
    Lb_Peso->setCaption("Peso Total: " + db::formatFloat(",0.000", Q_Peso_Romaneio->fieldByName("PESO").asFloat()));
}

// Runs on every opening of the list and every move of the cursor, so a query added here is paid
// for on each row the user passes. The steps are cumulative: a later one may override what an
// earlier one set on the same button, so their order is part of the rule.
void TF_Nota_Faturada::RegrasLinha() {
    const QString letra = situacaoLetra();
    const QString texto = situacaoTexto();
    const bool vazio = Q_Nota_Fiscal->isEmpty();
    const int alterar = vazio ? 0 : int(Q_Nota_Fiscal->fieldByName("ALTERAR_NOTA_SAIDA").asInteger());
    // 1-3.
    B_Obs->setEnabled(letra == "G");
    const bool selo = Q_Parametros->active() && Q_Parametros->fieldByName("UTILIZA_SELO_FISCAL").asInteger() == 1;
    // A printed note's seal can no longer be edited, and without seal control there is nothing to
    // edit.
    DBGrid1->setReadOnly(!selo || letra == "I");
    // Only the row whose number equals MAIOR_NOTA can start the undo, and only if it is not
    // printed. With MAIOR_NOTA 105, note 105 enables the button and note 104 does not.
    B_Desfazer->setEnabled(!vazio && letra != "I" &&
                           Q_Nota_Fiscal->fieldByName("NOTA_SAIDA").asFloat() ==
                               Q_Nota_Fiscal->fieldByName("MAIOR_NOTA").asFloat());
    // 4.
    if (!B_CTRC->isHidden()) {
        // Asked only while the button is shown, so companies without freight do not pay for this
        // query on every row.
        ajustaBotaoFrete();
        B_CTRC->setEnabled(letra != "C" && letra != "R");
    }
    // 5-6.
    B_Adiciona->setEnabled(alterar == 1);
    const bool planta = empresaFrigorifico();
    if (planta) {
        B_Liberar->setEnabled(letra == "I");
        if (travaAdicao()) B_Adiciona->setEnabled(false);
    }
    // 7.
    if (texto == "Cancelada" || texto == "Denegada") {
        // A cancelled or denied note is final here: it can be neither printed, cancelled again,
        // changed nor deleted.
        for (ui::SpeedButton* b : {B_Nota, B_Cancela, B_Modifica, B_Exclui_Nota}) b->setEnabled(false);
        NotaFiscal1->setEnabled(false);
    } else if (texto == "Impressa") {
        // A printed note can be printed again only when forms are not controlled. Where they are,
        // B_LiberarClick is the way back: it returns the note to 'G' under a new number.
        B_Nota->setEnabled(controla_formulario == 0);
        NotaFiscal1->setEnabled(true);
        B_Cancela->setEnabled(Permite_Cancelar);
        B_Modifica->setEnabled(false);
        B_Exclui_Nota->setEnabled(false);
    } else if (texto == "Gerada") {
        B_Nota->setEnabled(true);
        B_Cancela->setEnabled(false);
        B_Modifica->setEnabled(alterar == 1);
        if (alterar == 1) {
            // Asked only when the note may be altered at all, as otherwise the answer would not
            // change the button. An empty result means that the order has no note in C or R.
            Q_VerificaBExcluir->close();
            Q_VerificaBExcluir->paramByName("sequencial_pedido").setValue(
                Q_Nota_Fiscal->fieldByName("SEQUENCIAL_PEDIDO").value());
            Q_VerificaBExcluir->open();
            B_Exclui_Nota->setEnabled(Q_VerificaBExcluir->isEmpty());
        } else {
            B_Exclui_Nota->setEnabled(false);
        }
        // Q_Distribuido is opened by FormShow, and only for a plant's distribution load, so it
        // must be checked for being open before its count is read.
        if (cargaDistribuicao() && Q_Distribuido->active() && Q_Distribuido->fieldByName("QUANTIDADE").asInteger() == 0 &&
            alterar == 1)
            B_Adiciona->setEnabled(true);
    }
    // 8-9.
    if (!planta) B_Duplicata->setEnabled(!vazio && Q_Nota_Fiscal->fieldByName("DUPLICATA").asString() == "Sim");
    // Comes after the situation branches because an empty list matches none of them and would keep
    // the state of the last row.
    if (vazio) B_Nota->setEnabled(false);
    // 10.
    const QString ramo = vazio ? QString() : RamoAtividadeEmpresa(Q_Nota_Fiscal->fieldByName("CODIGO_EMPRESA").asFloat());
    if (ramo == "AGRI") {
        B_Receituario->setVisible(letra != "C" && letra != "R" &&
                                  Q_Nota_Fiscal->fieldByName("OPERACAO_PEDIDO").asString() != "R");
        B_Receituario->move(B_Receituario->x(), B_Adiciona->isHidden() ? 31 : 120);
    } else {
        B_Receituario->setVisible(false);
    }
}

// At least one row must be selected and the current one must be among them. recNo counts from 1
// and grid rows from 0, so record 5 is looked up as row 4. Abort ends the calling handler, so code
// after this call can rely on the selection.
void TF_Nota_Faturada::exigeSelecao(const QString& mensagem) {
    if (DBGrid1->selectedRows().isEmpty() || !DBGrid1->isRowSelected(Q_Nota_Fiscal->recNo() - 1)) {
        ui::showMessage(mensagem, ui::MessageKind::Information);
        DBGrid1->setFocus();
        throw ui::Abort();
    }
}

void TF_Nota_Faturada::B_SelecionaTodosClick() {
    DBGrid1->selectAll();
    // The first row is selected like all the others, so the current row is part of the selection,
    // as exigeSelecao demands.
    Q_Nota_Fiscal->first();
}

void TF_Nota_Faturada::B_DesfazerClick() {
    if (ui::ask("Deseja desfazer faturamento?", ui::Buttons::YesNo, ui::mrNone, {}, ui::MessageKind::Confirmation) !=
        ui::mrYes)
        return;
    // Uses the connection the load was read with, so the undo and the load share one transaction.
    // The default database is taken only when the invoicing window does not exist.
    db::Database* base = F_Faturamento ? F_Faturamento->Q_Romaneio->database() : db::defaultDatabase();
    // A transaction already open is joined rather than nested, and it is then committed or rolled
    // back below together with the undo.
    if (!base->inTransaction()) base->startTransaction();
    try {
        db::Query bloco(base);
        bloco.setSql("BEGIN\n  KORVA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(seq_romaneio => :seq_romaneio,\n"
                     "    sequencial_pedido => :sequencial_pedido);\nEND;");
        bloco.paramByName("seq_romaneio").setValue(romaneioAtual());
        bloco.paramByName("sequencial_pedido").setValue(Q_Nota_Fiscal->fieldByName("SEQUENCIAL_PEDIDO").value());
        bloco.execSQL();
        if (base->inTransaction()) base->commit();
    } catch (...) {
        // Rolls back before passing the error on, so a procedure that fails half-way leaves
        // neither changed rows nor an open transaction.
        if (base->inTransaction()) base->rollback();
        throw;
    }
    ui::showMessage("Processamento Concluído!", ui::MessageKind::Information);
    Ativa_Query(romaneioAtual());
    Q_Nota_Fiscal->last();
    atualizaRodape();
}

void TF_Nota_Faturada::B_LiberarClick() {
    exigeSelecao(kSelecione);
    // The loop below moves the cursor over every selected note; this mark brings the user back to
    // the row they were on.
    const db::Bookmark volta = Q_Nota_Fiscal->bookmark();
    // Key 0 of KORVA.CLAUSULA_IN holds the selected notes, and both statements below read them
    // from there. It is emptied first, as numbers left from an earlier selection would otherwise
    // be released too.
    LimpaClausulaIn(0);
    for (db::Bookmark b : DBGrid1->selectedRows()) {
        Q_Nota_Fiscal->gotoBookmark(b);
        InsereClausulaIn(0, Q_Nota_Fiscal->fieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat());
    }
    Q_Nota_Fiscal->gotoBookmark(volta);
    if (ui::ask("Deseja liberar as Notas Selecionadas para uma nova impressão? ", ui::Buttons::YesNo, ui::mrNone, {},
                ui::MessageKind::Confirmation) != ui::mrYes)
        return;
    // A note whose number + 1000 is taken in its company, species and series would break the unique
    // number: it keeps its number and situation, and the user is told which.
    db::Connection& c = db::defaultDatabase()->connection();
    // Must run before the update, which changes the numbers it compares. Its EXISTS mirrors the
    // update's NOT EXISTS, so the notes reported are the ones left alone; change both together. If
    // 1500 exists, note 500 is listed and keeps its number, while 501 becomes 1501 with situation
    // 'G'. NVL lets two notes without species or series count as equal.
    const db::ResultSet presas = c.select(
        "SELECT N.NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM "
        "KORVA.CLAUSULA_IN WHERE CHAVE = 0) AND EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_SAIDA O WHERE "
        "O.CODIGO_EMPRESA = N.CODIGO_EMPRESA AND NVL(O.ESPECIE, ' ') = NVL(N.ESPECIE, ' ') AND NVL(O.SERIE, ' ') = "
        "NVL(N.SERIE, ' ') AND O.NOTA_SAIDA = N.NOTA_SAIDA + 1000) ORDER BY N.NOTA_SAIDA",
        {});
    c.execute("UPDATE KORVA_MAT.NOTA_SAIDA N SET NOTA_SAIDA = NOTA_SAIDA + 1000, SITUACAO = 'G'\n"
              " WHERE SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)\n"
              "   AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_SAIDA O WHERE O.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
              "       AND NVL(O.ESPECIE, ' ') = NVL(N.ESPECIE, ' ') AND NVL(O.SERIE, ' ') = NVL(N.SERIE, ' ')\n"
              "       AND O.NOTA_SAIDA = N.NOTA_SAIDA + 1000)",
              {});
    // The conflict warning comes before the general message, so the user sees which notes stayed
    // behind.
    if (!presas.rows.isEmpty()) {
        QStringList numeros;
        for (const auto& r : presas.rows) numeros << r[0].toString();
        ui::showMessage("As notas " + numeros.join(", ") +
                            " não foram liberadas: já existe nota com o número acrescido de 1000.",
                        ui::MessageKind::Warning);
    }
    ui::showMessage("Processo concluído com sucesso!", ui::MessageKind::Information);
    Ativa_Query(romaneioAtual());
}

void TF_Nota_Faturada::B_CancelaClick() {
    // With all three settings at 1, cancelling is left to the separate issuer and nothing is
    // changed here. Any other combination goes on to the dialog.
    if (utiliza_nfe == 1 && tipo_ambiente == 1 && tipo_emissor == 1) {
        ui::showMessage("Para cancelar a(s) nota(s) selecionada(s) utilize o Emissor Korva.",
                        ui::MessageKind::Information);
        return;
    }
    // The right is read again: the button may have been enabled before it was taken away.
    Permite_Cancelar =
        BuscaValor("korva_rh.funcionario", "CANCELAR_PEDIDO", "USERNAME", "", UsuarioBanco().trimmed()).toInt() == 1;
    if (!Permite_Cancelar) {
        ui::showMessage("Usuário sem permissão para cancelar notas!", ui::MessageKind::Warning);
        return;
    }
    Auditoria("(Cancelamento) - Nota Saída: ", "update", false);
    {
        // The inner block destroys the dialog before the list is reloaded.
        TF_Nota_Fiscal_Cancela dialogo(nullptr);
        dialogo.showModal();
    }
    Ativa_Query(romaneioAtual());
    CalculaPeso();
}

void TF_Nota_Faturada::B_ObsClick() {
    TF_AtualizaObservacaoNota dialogo(nullptr);
    dialogo.showModal();
}

// The dialog edits the list's own query, so its post passes through the same record rules as the
// editor's.
void TF_Nota_Faturada::B_VolumesClick() { volumes()->AlteraRegistro(*Q_Nota_Fiscal); }

void TF_Nota_Faturada::B_CTRCClick() {
    if (!B_CTRC->isEnabled()) return;
    if (DBGrid1->selectedRows().isEmpty()) {
        ui::showMessage(kSelecione, ui::MessageKind::Information);
        return;
    }
    // The caption set by ajustaBotaoFrete decides: notes still without freight lead to the
    // generator, otherwise the options open. Both are callbacks that may be unset, in which case
    // nothing opens.
    if (B_CTRC->caption() == "Gerar CTRC") {
        if (AbreGerarFrete) AbreGerarFrete();
    } else if (!B_CTRC->isHidden()) {
        if (AbreOpcoesCTRC) AbreOpcoesCTRC(this);
    }
    // Freight may have been generated or removed meanwhile, so the caption is worked out again.
    if (!B_CTRC->isHidden()) ajustaBotaoFrete();
}

void TF_Nota_Faturada::B_AdicionaClick() {
    // The rights are read again: they may have changed since the window was shown.
    LePermissoes(NO_Insert, NO_Update, NO_Delete);
    if (NO_Insert) {
        ui::showMessage("Usuário sem permissão para incluir notas!", ui::MessageKind::Warning);
        return;
    }
    Auditoria("(Inclusão) - Usuário: ", "insert", false);
    // Opens the gate in Q_Nota_FiscalAfterInsert for the duration of the editor. Inserts started
    // in any other way find 0 and are aborted.
    novo_registro = 1;
    detalhe()->NovoRegistro(*Q_Nota_Fiscal);
    novo_registro = 0;
    Ativa_Query(romaneioAtual());
    CalculaPeso();
}

void TF_Nota_Faturada::B_ModificaClick() {
    if (Q_Nota_Fiscal->isEmpty()) return;
    // Logged before the editor opens, so the entry holds the value before the change. When the
    // note is posted, Q_Nota_FiscalAfterPost logs it again with the new one.
    Auditoria("(Alteração) - Nota Saída: ", "update", true);
    detalhe()->AlteraRegistro(*Q_Nota_Fiscal);
    Ativa_Query(romaneioAtual());
    if (empresaFrigorifico() && travaAdicao()) B_Adiciona->setEnabled(false);
    CalculaPeso();
}

void TF_Nota_Faturada::B_ExcluiNotaClick() {
    if (Q_Nota_Fiscal->isEmpty()) return;
    LePermissoes(NO_Insert, NO_Update, NO_Delete);
    if (NO_Delete) {
        ui::showMessage("Usuário sem permissão para excluir notas!", ui::MessageKind::Warning);
        return;
    }
    Auditoria("(Exclusão) - Nota Saída: ", "delete", false);
    // Kept before the deletion because Q_Nota_FiscalAfterDelete needs the key when the row is no
    // longer current.
    numero_nota = Q_Nota_Fiscal->fieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat();
    const bool planta = empresaFrigorifico();
    // Also settled beforehand: after the deletion empresaFrigorifico would look at a neighbouring
    // note or an empty list. The flag is lowered right afterwards, so a row removed in some other
    // way does not release lots.
    plantaExcluida_ = planta;
    detalhe()->ExcluiRegistro(*Q_Nota_Fiscal);
    plantaExcluida_ = false;
    if (planta && travaAdicao()) B_Adiciona->setEnabled(false);
    CalculaPeso();
}

// --- Record rules ----------------------------------------------------------------------------------

void TF_Nota_Faturada::Q_Nota_FiscalAfterInsert() {
    // An insert is accepted only from B_AdicionaClick. Abort stops it without an error message,
    // which keeps the grid from creating a note by itself.
    if (novo_registro != 1) throw ui::Abort();
    db::Query& q = *Q_Nota_Fiscal;
    q.fieldByName("SEQUENCIAL_NOTA_SAIDA").setValue(ProximoSequencial("korva_mat.sq_nota_saida"));
    q.fieldByName("SEQUENCIAL_ROMANEIO").setValue(romaneioAtual());
    const QVariant empresa = F_Faturamento ? F_Faturamento->Q_Romaneio->fieldByName("CODIGO_EMPRESA").value() : QVariant();
    q.fieldByName("CODIGO_EMPRESA").setValue(empresa);
    q.fieldByName("TIPO_FRETE").setValue("C");
    q.fieldByName("ESPECIE").setValue("NF");
    q.fieldByName("SERIE").setValue(Q_Parametros->fieldByName("SERIE").value());
    q.fieldByName("FRETE").setValue(0);
    q.fieldByName("SITUACAO").setValue("G");
    q.fieldByName("DESCRICAO_SITUACAO").setValue("Gerada");
    q.fieldByName("BOLETO").setValue("Não");
    q.fieldByName("DUPLICATA").setValue("Não");
    // A valid date with a null QTime becomes midnight in Qt, so both dates are stored without a
    // time of day. They come from the server, not from the workstation's clock.
    q.fieldByName("DATA_EMISSAO").setValue(QDateTime(db::serverToday(), QTime()));
    q.fieldByName("DATA_SAIDA").setValue(QDateTime(db::serverToday(), QTime()));
    q.fieldByName("ALIQUOTA_FRETE").setValue(0);
    const QString ramo = RamoAtividadeEmpresa(empresa.toDouble());
    // Worked out anew for each insert and kept afterwards, because onUpdateError needs it when the
    // row is written to know whether the number may be replaced.
    numeroPlanta_ = ramo == "FRIG" || ramo == "SOAP";
    // For other companies NOTA_SAIDA is left empty here and comes from the editor. A plant's
    // series with no notes yet starts at 1, since NVL turns the missing maximum into 0.
    if (numeroPlanta_) {
        // The number is the series' greatest + 1 at this moment; the post takes it again under the unique
        // index when another workstation took it meanwhile.
        q.fieldByName("NOTA_SAIDA").setValue(
            db::defaultDatabase()
                ->connection()
                .scalar("SELECT NVL(MAX(NOTA_SAIDA), 0) + 1 FROM KORVA_MAT.NOTA_SAIDA WHERE SERIE = :SERIE",
                        {{"SERIE", Q_Parametros->fieldByName("SERIE").value()}}));
        q.fieldByName("SEQUENCIAL_TRANSPORTADORA")
            .setValue(BuscaValor("korva_ven.parametros", "sequencial_transportadora", "codigo_empresa", "", empresa));
        q.fieldByName("ESPECIE_VOLUMES").setValue("CARNE BOVINA");
    }
    const int colSelo = DBGrid1->columnOfField("SELO_FISCAL_NUMERO");
    if (Q_Parametros->fieldByName("UTILIZA_SELO_FISCAL").asInteger() != 1) DBGrid1->setColumnWidth(colSelo, 0);
    else DBGrid1->column(colSelo).editMask = "0000000 0";
}

// Runs for each post, from the editor as well as from the seal column of the grid. Abort refuses
// the post, so nothing reaches Q_Nota_FiscalAfterPost or the database. The checks use the list's
// own connection.
void TF_Nota_Faturada::Q_Nota_FiscalBeforePost() {
    db::Query& q = *Q_Nota_Fiscal;
    db::Connection& c = q.database()->connection();
    // 1.
    const QString tipo = c.scalar("SELECT EC.TIPO FROM KORVA_VEN.PEDIDO P, KORVA_FIN.ESPECIE_COBRANCA EC "
                                  "WHERE P.SEQUENCIAL_PEDIDO = :P AND EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA",
                                  {{"P", q.fieldByName("SEQUENCIAL_PEDIDO").value()}})
                             .toString();
    // Both flags are derived from the order's collection type, so a value set by hand does not
    // last. CO gives boleto "Sim" and duplicata "Não", CA the reverse; any other type, or a note
    // without order, gives "Não" for both.
    q.fieldByName("BOLETO").setValue(tipo == "CO" ? "Sim" : "Não");
    q.fieldByName("DUPLICATA").setValue(tipo == "CA" ? "Sim" : "Não");
    // 2.
    if (Q_Parametros->fieldByName("UTILIZA_SELO_FISCAL").asInteger() == 1 && q.state() == db::DataSetState::Edit &&
        !q.fieldByName("SELO_FISCAL").asString().isEmpty()) {
        // Compares only with printed notes and leaves out the note itself, or saving it again
        // would clash with its own seal. A result that is not valid means no such note was found.
        const QVariant impresso = c.scalar(
            "SELECT 1 FROM KORVA_MAT.NOTA_SAIDA WHERE SELO_FISCAL = :SELO AND SITUACAO = 'I' "
            "AND SEQUENCIAL_NOTA_SAIDA <> :NOTA",
            {{"SELO", q.fieldByName("SELO_FISCAL").value()}, {"NOTA", q.fieldByName("SEQUENCIAL_NOTA_SAIDA").value()}});
        if (impresso.isValid()) {
            ui::showMessage("Este número de Selo Fiscal já foi impresso em outra nota! Informe o número correto! ",
                            ui::MessageKind::Information);
            throw ui::Abort();
        }
    }
    // 3.
    const QVariant pedido = q.fieldByName("SEQUENCIAL_PEDIDO").value();
    // Only a note with an order and no payment condition yet is filled in; a condition already
    // chosen is kept.
    if (!pedido.isNull() && q.fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").asFloat() == 0) {
        // This is the code typed in the editor's field, not yet a key; BuscaValor below turns it
        // into the key that is stored.
        const QString condicao = detalhe()->Edit3->text();
        const QVariant composicao = c.scalar(
            "SELECT 1 FROM KORVA_VEN.PEDIDO P, KORVA_FIN.REPRESENTANTE R, KORVA_FIN.CLIENTE C, KORVA_FIN.TIPO_COMISSAO T "
            "WHERE P.SEQUENCIAL_PEDIDO = :P AND R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE AND "
            "C.CODIGO_CLIENTE = P.CODIGO_CLIENTE AND R.ID_ENTIDADE = C.ID_ENTIDADE AND "
            "T.ID_TIPO_COMISSAO = R.ID_TIPO_COMISSAO AND T.COMPOSICAO = 'R'",
            {{"P", pedido}});
        // Applies only when the order's representative and customer are the same entity and the
        // commission type has COMPOSICAO 'R'. A typed code of "0" counts as no condition and
        // leaves the field as it is.
        if (composicao.isValid() && condicao != "0")
            q.fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")
                .setValue(BuscaValor("KORVA_VEN.Condicao_Pagamento", "Sequencial_Condicao_Pagamento",
                                     "codigo_Condicao_Pagamento", "", condicao));
    }
    // 4.
    if (!pedido.isNull()) {
        const QVariant doRomaneio =
            c.scalar("SELECT 1 FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P AND SEQUENCIAL_ROMANEIO = :R",
                     {{"P", pedido}, {"R", romaneioAtual()}});
        // A note may only bill an order of the load being invoiced. A note without order skips
        // this check.
        if (!doRomaneio.isValid()) {
            ui::showMessage("O Pedido digitado não consta no Romaneio a ser Faturado !", ui::MessageKind::Information);
            throw ui::Abort();
        }
    }
}

void TF_Nota_Faturada::Q_Nota_FiscalAfterPost() {
    Auditoria("(Gravação) -  Nota Saída: ", "update", true);
    // A note without a number must not reach the database, so this branch returns before
    // applyUpdates.
    if (Q_Nota_Fiscal->fieldByName("NOTA_SAIDA").isNull()) {
        // The row only leaves the list: its deletion is dropped from the cache, never written.
        Q_Nota_Fiscal->deleteRecord();
        Q_Nota_Fiscal->commitUpdates();
        return;
    }
    // The row is written before the cache is cleared: clearing an unwritten cache would lose the edit.
    Q_Nota_Fiscal->applyUpdates();
    Q_Nota_Fiscal->commitUpdates();
}

void TF_Nota_Faturada::Q_Nota_FiscalBeforeDelete() {
    // The cleanup below is for plants only; for other companies the note is deleted without it.
    if (!empresaFrigorifico()) return;
    db::Connection& c = Q_Nota_Fiscal->database()->connection();
    const QVariant nota = Q_Nota_Fiscal->fieldByName("SEQUENCIAL_NOTA_SAIDA").value();
    // A settled receivable stays with its note: the deletion is refused before anything is touched.
    const QVariant baixado = c.scalar(
        "SELECT MIN(T.NUMERO_TITULO) FROM KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R "
        "WHERE R.SEQUENCIAL_NOTA_SAIDA = :N AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER "
        "AND T.DATA_BAIXA IS NOT NULL",
        {{"N", nota}});
    // MIN yields one row in any case, so the test is for NULL: no settled title. If there are
    // several, the lowest number is shown.
    if (!baixado.isNull()) {
        ui::showMessage("A nota possui o título " + baixado.toString() + " baixado e não pode ser excluída!",
                        ui::MessageKind::Warning);
        throw ui::Abort();
    }
    // Load items, titles and links go with the note, inside the deletion's transaction.
    c.execute("DELETE FROM KORVA_VEN.ITEM_ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :R AND SEQUENCIAL_NOTA_SAIDA = :N",
              {{"R", romaneioAtual()}, {"N", nota}});
    // The titles are found through the link table, so they must go before the links. With the
    // links deleted first, the subselect would be empty and the titles would stay behind.
    c.execute("DELETE FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER "
              "FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R WHERE R.SEQUENCIAL_NOTA_SAIDA = :N)",
              {{"N", nota}});
    c.execute("DELETE FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = :N", {{"N", nota}});
}

void TF_Nota_Faturada::Q_Nota_FiscalAfterDelete() {
    // Acts only when B_ExcluiNotaClick marked the deletion as a plant's and the load is for
    // distribution.
    if (!plantaExcluida_ || !cargaDistribuicao()) return;
    // Puts the note's lots back to undistributed, so they leave the count of Q_Distribuido. They
    // are found through the note's rows in ITEM_SAIDA_PRODUTO, which must still exist at this
    // point.
    Q_Nota_Fiscal->database()->connection().execute(
        "UPDATE KORVA_VEN.ITEM_PEDIDO_LOTE SET DISTRIBUIDO = 0, ID_ITEM_SAIDA_PRODUTO = NULL WHERE DISTRIBUIDO = 1 "
        "AND ID_ITEM_SAIDA_PRODUTO IN (SELECT I.ID_ITEM_SAIDA_PRODUTO FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I "
        "WHERE I.SEQUENCIAL_NOTA_SAIDA = :N)",
        {{"N", numero_nota}});
}

// --- Helpers for the print routines ----------------------------------------------------------------

QString TExtenso::Texto() const {
    // The words in reais, each currency word replaced once by the one this component holds.
    static const QRegularExpression palavra("\\b(reais|real|centavos|centavo)\\b");
    const QString origem = dbroutines::valorPorExtenso(Valor);
    QString t;
    qsizetype desde = 0;
    // One pass from left to right: the text between two matches is copied as it is, and a word
    // just put in is never searched again, even if the new currency's name contains "real". For
    // "dois reais", the match starts at 5, so "dois " is copied, MoedaPlural is added and desde
    // becomes 10.
    for (auto it = palavra.globalMatch(origem); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString w = m.captured(1);
        t += origem.mid(desde, m.capturedStart() - desde) +
             (w == "reais" ? MoedaPlural : w == "real" ? MoedaSingular : w == "centavos" ? CentavoPlural : CentavoSingular);
        desde = m.capturedEnd();
    }
    // Adds what follows the last currency word, or the whole text when there was none.
    return t + origem.mid(desde);
}

// Pads on the left and never cuts: "42" with width 5 gives "00042", while "123456" with width 5
// stays whole and pushes the following columns to the right.
QString TF_Nota_Faturada::RetZero(const QString& texto, int largura) { return texto.rightJustified(largura, '0'); }
// As RetZero but with spaces, for figures aligned on the right; text that is too long is not cut
// here either.
QString TF_Nota_Faturada::RetRec(const QString& texto, int largura) { return texto.rightJustified(largura, ' '); }
// Pads on the right and, unlike the other two, cuts: with width 4, "AB" gives "AB" plus two spaces
// and "ABCDEF" gives "ABCD". The result always has exactly the given width, so the columns after
// it stay in place.
QString TF_Nota_Faturada::RetSpace(const QString& texto, int largura) {
    return texto.leftJustified(largura, ' ', true);
}
// Takes the count from the member num, which the caller sets beforehand, and writes to F, which
// must be open. With num at 0 or below nothing is written.
void TF_Nota_Faturada::pula_linha() {
    for (int i = 0; i < num; ++i) F.write("\r\n");
}
