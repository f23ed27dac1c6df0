/*
 * Leads the user through the return of a note as twelve hidden-tab pages, with a path that depends
 * on the kind of return chosen in the main window. FormShow picks the first page, avanca and volta
 * hold the page graph, and the step buttons open other windows or call the database and then
 * unlock the next button. The return is recorded on page 0 by B_GerarPedidoClick, and its id is
 * used by the later steps. The finished steps are separate writes, so cancelling later does not
 * undo them. Button captions are part of the state: several pages decide between finishing and
 * going on by comparing them.
 */
#include "notes/returns/devolucao_mercadoria_assistente.h"

#include <QVBoxLayout>

#include "logistics/freight/exportacao_produtos_expedidos.h"
#include "finance/payables/titulo_pagar.h"
#include "finance/payables/titulo_pagar_detalhe.h"
#include "finance/receivables/instrucao_titulo.h"
#include "finance/receivables/portas_vendas.h"
#include "finance/receivables/recebimento_titulo.h"
#include "finance/receivables/titulo_receber_novo.h"
#include "framework/korva.h"
#include "notes/returns/devolucao_digitacao_pedido.h"
#include "notes/returns/devolucao_exportacao_manual.h"
#include "notes/returns/devolucao_mercadoria.h"
#include "notes/returns/devolucao_pesquisa.h"
#include "notes/returns/motivo_devolucao.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

// Set when the window is shown, not when it is built, and read by the receivables' callback to
// find out whether a return title is being entered.
TF_DevolucaoMercadoriaAssistente* F_DevolucaoMercadoriaAssistente = nullptr;

namespace {

// More than a label: avanca compares button captions with this text to decide whether a click
// finishes the wizard, so a caption that should finish must be set from this constant.
const QString kConcluir = QString::fromUtf8("&Concluir");
const QString kAvancar = QString::fromUtf8("&Avançar >");

db::Connection& conexao() { return db::defaultDatabase()->connection(); }

// The pages' texts.
const char* kTextos[12] = {
    "Atualize os descontos e as quantidades devolvidas do pedido devolvido.",
    "Instrução concedendo abatimento nos títulos do pedido.",
    "Instrução para a devolução integral.",
    "Baixa dos títulos do pedido.",
    "Novo pedido para os produtos devolvidos.",
    "Clique no Botão Instrução para realizar a Instrução desejada.",
    "Informe o motivo da Devolução:",
    "Clique no botão abaixo para lançar o Título a Receber:",
    "Transfira os produtos expedidos do pedido devolvido para o pedido a refaturar.",
    "Instrução concedendo abatimento, ou um Título a Pagar no valor do desconto.",
    "Informe o Pedido de Venda para Abatimento:",
    "Escolha como tratar o valor da devolução:"};

// Orders of the return's client and of the returned order's agent with an open receivable.
const char* kPedidosAbatimento = R"SQL(SELECT /*PRG #5123*/ P.SEQUENCIAL_PEDIDO "Pedido", P.CODIGO_EMPRESA "Empresa",
       P.SEQUENCIAL_ROMANEIO "Romaneio", P.DATA_EMISSAO "Emissão"
  FROM KORVA_VEN.PEDIDO P
 WHERE P.CODIGO_CLIENTE = :CODIGO_CLIENTE
   AND P.CODIGO_REPRESENTANTE = (SELECT O.CODIGO_REPRESENTANTE FROM KORVA_VEN.PEDIDO O WHERE O.SEQUENCIAL_PEDIDO = :PEDIDO_DEVOLVIDO)
   AND EXISTS (SELECT 1 FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R
                 JOIN KORVA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER
                WHERE R.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND T.DATA_BAIXA IS NULL))SQL";

}  // namespace

// Builds the pages, the step buttons and the navigation rows, then wires the queries and the
// callbacks the receivables use. Buttons stay reachable by page number through B_Voltar, B_Avancar
// and B_Cancelar.
TF_DevolucaoMercadoriaAssistente::TF_DevolucaoMercadoriaAssistente(QWidget* owner)
    : ui::Form(owner, "F_DevolucaoMercadoriaAssistente") {
    setCaption(QString::fromUtf8("Assistente - Devolução Mercadoria"));
    auto* col = new QVBoxLayout(this);
    Notebook1 = new ui::PageControl(this, "Notebook1");
    Notebook1->setTabsShown(false);
    col->addWidget(Notebook1);
    // The index ties together the page, its text in kTextos and its buttons; the same numbers are
    // used in avanca and volta.
    for (int i = 0; i < 12; ++i) {
        Pagina[i] = Notebook1->addPage(QString("Pagina%1").arg(i), QString("Pagina%1").arg(i));
        auto* p = new QVBoxLayout(Pagina[i]);
        p->addWidget(new ui::Label(Pagina[i], QString("Label_Pagina%1").arg(i), QString::fromUtf8(kTextos[i])));
    }
    // Adds a button to a page's column. The cast holds because the loop above gave each page a
    // QVBoxLayout.
    auto botao = [this](int pagina, const QString& nome, const QString& caption) {
        auto* b = new ui::SpeedButton(Pagina[pagina], nome, caption);
        static_cast<QVBoxLayout*>(Pagina[pagina]->layout())->addWidget(b);
        return b;
    };
    auto* l6 = ui::addRow(static_cast<QVBoxLayout*>(Pagina[6]->layout()));
    CurrencyEdit1 = ui::labelled(l6, "Motivo", new ui::NumericEdit(Pagina[6], "CurrencyEdit1"));
    CurrencyEdit1->setDisplayFormat("0");
    CurrencyEdit1->decimalPlaces = 0;
    Label16 = new ui::Label(Pagina[6], "Label16");
    l6->addWidget(Label16, 1);
    auto* l10 = ui::addRow(static_cast<QVBoxLayout*>(Pagina[10]->layout()));
    CurrencyEdit2 = ui::labelled(l10, "Pedido", new ui::NumericEdit(Pagina[10], "CurrencyEdit2"));
    CurrencyEdit2->setDisplayFormat("0");
    CurrencyEdit2->decimalPlaces = 0;
    // Filled through the lookup, which offers only orders that can take the abatement.
    CurrencyEdit2->setReadOnly(true);
    B_GerarPedido = botao(0, "B_GerarPedido", "&Atualiza Pedido Devolvido");
    B_Instrucao = botao(1, "B_Instrucao", QString::fromUtf8("&Instrução"));
    SpeedButton6 = botao(2, "SpeedButton6", QString::fromUtf8("&Instrução"));
    B_BaixaTitulo = botao(3, "B_BaixaTitulo", QString::fromUtf8("&Baixa Título"));
    b_Pedido = botao(4, "b_Pedido", "&Gerar Pedido");
    SpeedButton4 = botao(5, "SpeedButton4", QString::fromUtf8("&Instrução"));
    SpeedButton17 = botao(6, "SpeedButton17", "...");
    SpeedButton21 = botao(6, "SpeedButton21", QString::fromUtf8("Motivos"));
    SpeedButton20 = botao(7, "SpeedButton20", QString::fromUtf8("&Título a Receber"));
    SpeedButton22 = botao(8, "SpeedButton22", QString::fromUtf8("Exportação dos Produtos Expedidos"));
    b_ExpManual = botao(8, "b_ExpManual", QString::fromUtf8("Exportação dos Produtos - Manual"));
    SpeedButton33 = botao(9, "SpeedButton33", QString::fromUtf8("&Instrução"));
    SpeedButton37 = botao(9, "SpeedButton37", QString::fromUtf8("&Título Pagar"));
    SpeedButton38 = botao(10, "SpeedButton38", "...");
    cxRadioGroup1 = new ui::RadioGroup(Pagina[11], "cxRadioGroup1");
    cxRadioGroup1->setItems({QString::fromUtf8("Instrução"), QString::fromUtf8("Título a Pagar")});
    cxRadioGroup1->setItemIndex(0);
    static_cast<QVBoxLayout*>(Pagina[11]->layout())->addWidget(cxRadioGroup1);
    // Added last so that the navigation row sits below each page's own controls.
    for (int i = 0; i < 12; ++i) {
        auto* nav = ui::addRow(static_cast<QVBoxLayout*>(Pagina[i]->layout()));
        // Page 6 is where most returns start, so it gets no back button, and B_Voltar[6] must not
        // be used.
        if (i != 6) {
            B_Voltar[i] = new ui::SpeedButton(Pagina[i], QString("B_Voltar%1").arg(i), "< &Voltar");
            nav->addWidget(B_Voltar[i]);
            B_Voltar[i]->onClick = [this, i](QObject*) { volta(i); };
        }
        // Pages 3, 5, 7 and 9 end the wizard whatever the kind of return, so their caption is
        // fixed here.
        const bool concluir = i == 3 || i == 5 || i == 7 || i == 9;
        B_Avancar[i] = new ui::SpeedButton(Pagina[i], QString("B_Avancar%1").arg(i),
                                           concluir ? kConcluir : (i == 6 ? QString::fromUtf8("&Avançar>") : kAvancar));
        nav->addWidget(B_Avancar[i]);
        B_Avancar[i]->onClick = [this, i](QObject*) { avanca(i); };
        // Nothing has been recorded on page 6, so its cancel button acts at once; the other pages
        // ask first, because earlier steps may already be stored.
        if (i == 6) {
            SpeedButton13 = new ui::SpeedButton(Pagina[i], "SpeedButton13", "&Cancelar");
            nav->addWidget(SpeedButton13);
            SpeedButton13->onClick = [this](QObject*) { SpeedButton13Click(); };
        } else {
            B_Cancelar[i] = new ui::SpeedButton(Pagina[i], QString("B_Cancelar%1").arg(i), "&Cancelar");
            nav->addWidget(B_Cancelar[i]);
            B_Cancelar[i]->onClick = [this](QObject*) { SpeedButton25Click(); };
        }
    }
    // Page 1 is the last page for most kinds but leads to page 7 for kind 4; avanca sets the
    // caption again on the way in.
    B_Avancar[1]->setCaption(kConcluir);

    CurrencyEdit1->onExit = [this](QObject*) { CurrencyEdit1Exit(); };
    // F3 opens the lookup, and Enter does the same as leaving the box.
    CurrencyEdit1->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) SpeedButton17Click();
        else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter confirms what is typed: the reason is read from the text, not from the value last left.
            CurrencyEdit1->updateRecord();
            CurrencyEdit1Exit();
        }
    };
    CurrencyEdit2->onExit = [this](QObject*) { CurrencyEdit2Exit(); };
    CurrencyEdit2->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) SpeedButton38Click();
    };
    SpeedButton17->onClick = [this](QObject*) { SpeedButton17Click(); };
    SpeedButton21->onClick = [this](QObject*) { SpeedButton21Click(); };
    SpeedButton38->onClick = [this](QObject*) { SpeedButton38Click(); };
    B_GerarPedido->onClick = [this](QObject*) { B_GerarPedidoClick(); };
    // The instruction buttons of pages 1, 5 and 9 share one handler, which updates the navigation
    // of the three pages together.
    for (ui::SpeedButton* b : {B_Instrucao, SpeedButton4, SpeedButton33}) b->onClick = [this](QObject*) { B_InstrucaoClick(); };
    SpeedButton6->onClick = [this](QObject*) { SpeedButton6Click(); };
    B_BaixaTitulo->onClick = [this](QObject*) { B_BaixaTituloClick(); };
    b_Pedido->onClick = [this](QObject*) { b_PedidoClick(); };
    SpeedButton20->onClick = [this](QObject*) { SpeedButton20Click(); };
    SpeedButton22->onClick = [this](QObject*) { SpeedButton22Click(); };
    b_ExpManual->onClick = [this](QObject*) { b_ExpManualClick(); };
    SpeedButton37->onClick = [this](QObject*) { SpeedButton37Click(); };

    Q_ValidaPedido = new db::Query();
    // Adds one condition to the lookup's own statement, so a number is accepted exactly when the
    // lookup would list it.
    Q_ValidaPedido->setSql(QString(kPedidosAbatimento) + "\n   AND P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO");
    // Goes from an order inside a distribution to the distribution's main order and that order's
    // note, provided the main order has receivables attached.
    Q_PedidoAgrupado = new db::Query();
    Q_PedidoAgrupado->setSql(
        "SELECT /*PRG #5123*/ D.SEQUENCIAL_PEDIDO, N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, N.VALOR_TOTAL\n"
        "  FROM KORVA_VEN.DISTRIBUICAO_PEDIDO D\n"
        "  JOIN KORVA_VEN.ITEM_DISTRIBUICAO_PEDIDO IP ON IP.ID_DISTRIBUICAO_PEDIDO = D.ID_DISTRIBUICAO_PEDIDO\n"
        "  JOIN KORVA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_PEDIDO = D.SEQUENCIAL_PEDIDO\n"
        " WHERE IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
        "   AND EXISTS (SELECT 1 FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R WHERE R.SEQUENCIAL_PEDIDO = D.SEQUENCIAL_PEDIDO)");
    Q_Verifica_Categoria = new db::Query();
    Q_Verifica_Categoria->setSql(
        "SELECT /*PRG #5123*/ C.OPERACAO OPERACAO_CATEGORIA FROM KORVA_VEN.PEDIDO P\n"
        "  JOIN KORVA_VEN.CATEGORIA_PEDIDO C ON C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO");
    criaRegistroPedido();
    // The item blocks of B_GerarPedidoClick run through this replaceable function; by default it
    // just executes them.
    executaBloco = [](db::Query& bloco) { bloco.execSQL(); };

    // The receivables read the running wizard's return-mode flag and the return being entered.
    vendas::tituloDevolucao = [] { return F_DevolucaoMercadoriaAssistente && F_DevolucaoMercadoriaAssistente->titulo_devolucao; };
    // Captures nothing and reads the global window when called, so it stays usable after this
    // wizard is destroyed. With no return window open it answers with default values.
    vendas::devolucaoEmCurso = [] {
        vendas::DevolucaoEmCurso d;
        if (!F_DevolucaoMercadoria) return d;
        TF_DevolucaoMercadoria& r = *F_DevolucaoMercadoria;
        d.tipo = r.tipoDevolucao();
        d.parcialIntegral = r.parcialIntegral();
        d.quebraPeso = r.quebraPeso();
        d.pedidoAgrupado = r.pedidoAgrupado();
        d.sequencialPedido = r.pedido();
        d.idDevolucaoPedido = r.id_devolucao_pedido;
        d.totalGeral = r.valorDevolucao();
        // The parameters are open only after a note is loaded; until then the code keeps its
        // default.
        if (r.Q_Parametros->active()) d.codigoInstrucaoIntegral = r.Q_Parametros->fieldByName("CODIGO_INSTRUCAO_INTEGRAL").value();
        return d;
    };
    onShow = [this](ui::Form&) { FormShow(); };
    finishCreate();
}

TF_DevolucaoMercadoriaAssistente::~TF_DevolucaoMercadoriaAssistente() {
    runDestroy();
    if (F_DevolucaoMercadoriaAssistente == this) F_DevolucaoMercadoriaAssistente = nullptr;
    delete DS_Pedido;
    delete Q_Pedido;
    delete UPD_Pedido;
    delete Q_ValidaPedido;
    delete Q_PedidoAgrupado;
    delete Q_Verifica_Categoria;
}

// The common way to the main window's state. It throws when no return window exists, so callers
// can use the reference without testing it.
TF_DevolucaoMercadoria& TF_DevolucaoMercadoriaAssistente::devolucao() const {
    if (!F_DevolucaoMercadoria) throw std::runtime_error(QString::fromUtf8("Nenhuma devolução em andamento.").toStdString());
    return *F_DevolucaoMercadoria;
}

int TF_DevolucaoMercadoriaAssistente::tipo() const { return devolucao().tipoDevolucao(); }
bool TF_DevolucaoMercadoriaAssistente::integral() const { return devolucao().parcialIntegral() == 1; }
int TF_DevolucaoMercadoriaAssistente::paginaAtual() const { return Notebook1->currentIndex(); }
void TF_DevolucaoMercadoriaAssistente::vaiPara(int pagina) { Notebook1->setActivePage(Pagina[pagina]); }

// Resets what an earlier showing left behind and picks the entry page.
void TF_DevolucaoMercadoriaAssistente::FormShow() {
    F_DevolucaoMercadoriaAssistente = this;
    sequencial_pedido_abatimento = 0;
    atualiza_item = false;
    // Kind 2 consists of an instruction alone: it starts and ends on page 5, and the finish button
    // opens once the instruction window has been closed.
    if (tipo() == 2) {
        vaiPara(5);
        B_Voltar[5]->setEnabled(false);
        B_Avancar[5]->setEnabled(false);
    } else {
        // The other kinds start with the reason; the forward button waits for CurrencyEdit1Exit to
        // accept one.
        vaiPara(6);
        B_Avancar[6]->setEnabled(false);
    }
    B_Voltar[0]->setEnabled(false);
    devolucao().assistente_executando = 1;
}

// --- Reason and abatement order --------------------------------------------------------------------------

void TF_DevolucaoMercadoriaAssistente::CurrencyEdit1Exit() {
    // Zero counts as no reason: the user is told, the focus goes back and Abort ends the handler
    // before the forward button is enabled.
    const double codigo = CurrencyEdit1->value();
    if (codigo == 0) {
        ui::showMessage(QString::fromUtf8("É necessário informar o motivo da Devolução! "), ui::MessageKind::Information);
        CurrencyEdit1->setFocus();
        throw ui::Abort();
    }
    Label16->setCaption(conexao()
                            .scalar("SELECT DESCRICAO FROM KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA\n"
                                    " WHERE CODIGO_MOTIVO_DEVOLUCAO_VENDA = :C",
                                    {{"C", codigo}})
                            .toString());
    // The only place that opens the way out of page 6, so a return cannot reach the update page
    // without a reason code.
    B_Avancar[6]->setEnabled(true);
}

void TF_DevolucaoMercadoriaAssistente::SpeedButton17Click() {
    CurrencyEdit1->setFocus();
    const QVariant v = devolucao::pesquisa(
        QString::fromUtf8("SELECT CODIGO_MOTIVO_DEVOLUCAO_VENDA \"Código\", DESCRICAO \"Descrição\"\n"
                          "  FROM KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA"),
        1, 2, 1);
    // A null answer means nothing was chosen, and the reason already typed stays.
    if (v.isNull()) return;
    CurrencyEdit1->setValue(v.toDouble());
    CurrencyEdit1Exit();
}

void TF_DevolucaoMercadoriaAssistente::SpeedButton21Click() {
    TF_MotivoDevolucao motivos(this);
    motivos.showModal();
}

void TF_DevolucaoMercadoriaAssistente::CurrencyEdit2Exit() {
    // An empty box is ignored here, since the forward button of page 10 is disabled when the page
    // opens.
    if (CurrencyEdit2->value() <= 0) return;
    Q_ValidaPedido->close();
    // The client and the returned order fix which orders qualify; the typed number then either is
    // among them or gives an empty result.
    Q_ValidaPedido->paramByName("CODIGO_CLIENTE").setValue(devolucao().cliente());
    Q_ValidaPedido->paramByName("PEDIDO_DEVOLVIDO").setValue(devolucao().pedido());
    Q_ValidaPedido->paramByName("SEQUENCIAL_PEDIDO").setValue(CurrencyEdit2->value());
    Q_ValidaPedido->open();
    if (!Q_ValidaPedido->isEmpty()) {
        // B_GerarPedidoClick passes this order to the procedures, and B_InstrucaoClick later lists
        // its receivables.
        sequencial_pedido_abatimento = CurrencyEdit2->value();
        B_Avancar[10]->setEnabled(true);
    } else {
        B_Avancar[10]->setEnabled(false);
    }
}

void TF_DevolucaoMercadoriaAssistente::SpeedButton38Click() {
    CurrencyEdit2->setFocus();
    // The lookup shows the statement with its values in place: both are numbers of this return.
    QString sql = kPedidosAbatimento;
    // The cast to a whole number matters: QString::number on a double of 1234567 gives
    // "1.23457e+06", while on the integer it gives the plain digits the statement needs.
    sql.replace(":CODIGO_CLIENTE", QString::number(qint64(devolucao().cliente())));
    sql.replace(":PEDIDO_DEVOLVIDO", QString::number(qint64(devolucao().pedido())));
    const QVariant v = devolucao::pesquisa(sql, 1, 1, 1);
    if (v.isNull()) return;
    CurrencyEdit2->setValue(v.toDouble());
    CurrencyEdit2Exit();
}

// --- Returned-order update -------------------------------------------------------------------------------

QVariant TF_DevolucaoMercadoriaAssistente::pedidoAgrupadoPrincipal(const char* coluna) const {
    // An invalid QVariant means that no main order applies, and callers then keep the return's own
    // order or note. Only a ticked "Pedido Agrupado" leads to the query.
    if (devolucao().pedidoAgrupado() != 1) return {};
    Q_PedidoAgrupado->close();
    Q_PedidoAgrupado->paramByName("SEQUENCIAL_PEDIDO").setValue(devolucao().pedido());
    Q_PedidoAgrupado->open();
    if (Q_PedidoAgrupado->isEmpty()) return {};
    // If several rows match, the first one the database delivers is used; the statement sets no
    // order.
    Q_PedidoAgrupado->first();
    return Q_PedidoAgrupado->fieldByName(coluna).value();
}

void TF_DevolucaoMercadoriaAssistente::B_GerarPedidoClick() {
    // Records the return: one procedure call creates it and gives its id, then one block per
    // remaining item applies discount and returned quantity. On success the page can only be left
    // forwards; on failure it is open for another try.
    TF_DevolucaoMercadoria& r = devolucao();
    if (ui::ask("Confirma atualização do pedido? ", ui::Buttons::YesNo, ui::mrNone, {}, ui::MessageKind::Confirmation) ==
        ui::mrYes) {
        // The procedure and every item block form one transaction: a failure part-way leaves no return and no
        // changed item, so another attempt makes exactly one return.
        db::Database* base = db::defaultDatabase();
        // If a transaction is already open, this work joins it and leaves commit and rollback to
        // whoever started it.
        const bool propria = !base->inTransaction();
        try {
            if (propria) base->startTransaction();
            // The tests run in order, so a weight break wins over the kind: kind 8 with "Quebra de
            // Peso" ticked gives "Q", not "O". Kinds 3 and 4 both give "B", and kinds without a
            // test of their own, such as 0, 6 and 7, give "D". B_InstrucaoClick later uses this
            // code to choose the order whose receivables are listed.
            tipo_devolucao = r.quebraPeso()                   ? "Q"
                             : (tipo() == 3 || tipo() == 4) ? "B"
                             : tipo() == 1                  ? "R"
                             : tipo() == 8                  ? "O"
                                                            : "D";
            QVariant nota = r.nota();
            const QVariant principal = pedidoAgrupadoPrincipal("SEQUENCIAL_NOTA_SAIDA");
            // For a grouped order the note passed is the main order's, while the order passed
            // stays the returned one.
            if (principal.isValid()) nota = principal;
            // Without an abatement order the parameter must be null and not 0; the null still
            // carries the number type.
            const QVariant abatimento = sequencial_pedido_abatimento != 0 ? QVariant(sequencial_pedido_abatimento)
                                                                          : QVariant(QMetaType(QMetaType::Double));
            db::Query proc;
            proc.setSql("BEGIN /* PRG #5123 */\n  KORVA_VEN.PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO(:P_SEQUENCIAL_PEDIDO,\n"
                        "    :P_SEQUENCIAL_NOTA_SAIDA, :P_CODIGO_MOTIVO_DEVOLUCAO, :P_TIPO_DEVOLUCAO,\n"
                        "    :P_SEQUENCIAL_PEDIDO_ABATIMENTO, :P_ID_DEVOLUCAO_PEDIDO);\nEND;");
            proc.paramByName("P_SEQUENCIAL_PEDIDO").setValue(r.pedido());
            proc.paramByName("P_SEQUENCIAL_NOTA_SAIDA").setValue(nota);
            proc.paramByName("P_CODIGO_MOTIVO_DEVOLUCAO").setValue(CurrencyEdit1->value());
            proc.paramByName("P_TIPO_DEVOLUCAO").setValue(tipo_devolucao);
            proc.paramByName("P_SEQUENCIAL_PEDIDO_ABATIMENTO").setValue(abatimento);
            // The procedure fills in the new return's id, which can be read only after execSQL.
            proc.paramByName("P_ID_DEVOLUCAO_PEDIDO").setDirection(db::ParamDirection::Output);
            proc.execSQL();
            const double id = proc.paramByName("P_ID_DEVOLUCAO_PEDIDO").value().toDouble();
            db::Query& itens = *r.Q_Itens;
            // Removed items are no longer in the list and so get no block. The loop moves the
            // grid's own cursor and leaves it at the end.
            for (itens.first(); !itens.eof(); itens.next()) {
                db::Query bloco;
                bloco.setSql("begin /* PRG #5123 */\n  korva_ven.pkg_devolucao_pedido.atualiza_pedido(:id_devolucao_pedido,\n"
                             "    :sequencial_pedido, :codigo_motivo_devolucao, :sequencial_produto, :tipo_devolucao,\n"
                             "    :desconto, :quantidade_devolvida, :sequencial_pedido_abatimento);\nend;");
                bloco.paramByName("id_devolucao_pedido").setValue(id);
                bloco.paramByName("sequencial_pedido").setValue(r.pedido());
                bloco.paramByName("codigo_motivo_devolucao").setValue(CurrencyEdit1->value());
                bloco.paramByName("sequencial_produto").setValue(itens.fieldByName("SEQUENCIAL_PRODUTO").value());
                bloco.paramByName("tipo_devolucao").setValue(tipo_devolucao);
                bloco.paramByName("desconto").setValue(itens.fieldByName("DESCONTO").value());
                // In the item query QUANTIDADE is the note item's PESO, so this is the weight; the
                // number of boxes is not sent.
                bloco.paramByName("quantidade_devolvida").setValue(itens.fieldByName("QUANTIDADE").value());
                bloco.paramByName("sequencial_pedido_abatimento").setValue(abatimento);
                executaBloco(bloco);
            }
            if (propria) base->commit();
            // Published only after the commit, so the main window never holds the id of a return
            // that was rolled back.
            r.id_devolucao_pedido = id;
            ui::showMessage(QString::fromUtf8("Processamento Concluído!"), ui::MessageKind::Information);
            // Marks the return as recorded: the button is disabled at the end of the method, since
            // a second run would create a second return.
            atualiza_item = true;
            B_Voltar[0]->setEnabled(false);
            B_Avancar[0]->setEnabled(true);
        } catch (const std::exception& e) {
            // Rolls back only a transaction started here, and only if it is still open; an error
            // can also come before startTransaction succeeded.
            if (propria && base->inTransaction()) base->rollback();
            atualiza_item = false;
            B_Avancar[0]->setEnabled(false);
            B_Voltar[0]->setEnabled(true);
            B_GerarPedido->setEnabled(true);
            // Shown, so that the user knows nothing was recorded and may try again.
            ui::showMessage(QString::fromUtf8("A devolução não foi gravada: %1").arg(ui::exceptionText(e)),
                            ui::MessageKind::Error);
            return;
        }
    }
    // After the answer "no" the flag is unchanged, so a return not yet recorded can still be
    // confirmed.
    B_GerarPedido->setEnabled(!atualiza_item);
}

// --- Navigation ------------------------------------------------------------------------------------------

void TF_DevolucaoMercadoriaAssistente::finaliza(bool baixaExecutando) {
    // Marks the return as finished for the main window before closing. The wizard is a local
    // variable of B_DevolucaoClick, so it still exists after closeForm.
    devolucao().concluido = 1;
    closeForm();
    if (baixaExecutando) devolucao().assistente_executando = 0;
}

void TF_DevolucaoMercadoriaAssistente::avanca(int pagina) {
    // Paths by kind: 0 and 3 go 6, 0, 1; 1 goes 6, 0, 4, 8, 11 and then to page 1 or a payable; 4
    // goes 6, 0, 1, 7 unless its category ends it on page 0; 6 goes 6, 0, 9; 7 goes 6, 0 and a
    // payable; 8 goes 6, 10, 0, 5; 2 has page 5 alone. Most pages are entered with the forward
    // button disabled, and the page's own step enables it.
    const int k = tipo();
    switch (pagina) {
    case 6:
        if (k == 0 || k == 1 || k == 3 || k == 4 || k == 6 || k == 7) {
            vaiPara(0);
            B_Voltar[0]->setEnabled(true);
            // Stays closed until B_GerarPedidoClick has committed the return, because the later
            // pages depend on it.
            B_Avancar[0]->setEnabled(false);
        } else if (k == 8) {
            vaiPara(10);
            // Opened by CurrencyEdit2Exit when the chosen order qualifies.
            B_Avancar[10]->setEnabled(false);
            B_Voltar[10]->setEnabled(true);
            B_Cancelar[10]->setEnabled(true);
        }
        return;
    case 10:
        vaiPara(0);
        B_Voltar[0]->setEnabled(true);
        B_Avancar[0]->setEnabled(false);
        return;
    case 0:
        if (k == 0 || k == 3) {
            vaiPara(1);
            B_Voltar[1]->setEnabled(true);
            B_Avancar[1]->setCaption(kConcluir);
            B_Avancar[1]->setEnabled(false);
        } else if (k == 1) {
            vaiPara(4);
            B_Voltar[4]->setEnabled(true);
            B_Avancar[4]->setCaption(kAvancar);
            B_Avancar[4]->setEnabled(false);
        } else if (k == 6) {
            vaiPara(9);
            // Page 9 offers either an instruction or a payable; using the instruction button
            // disables the other one.
            SpeedButton33->setEnabled(true);
            SpeedButton37->setEnabled(true);
        } else if (k == 4) {
            // For kind 4 the order's category decides: operation "B" ends the return here with no
            // instruction and no receivable; otherwise an instruction on page 1 and a receivable
            // on page 7 follow.
            Q_Verifica_Categoria->close();
            Q_Verifica_Categoria->paramByName("SEQUENCIAL_PEDIDO").setValue(devolucao().pedido());
            Q_Verifica_Categoria->open();
            if (Q_Verifica_Categoria->fieldByName("OPERACAO_CATEGORIA").asString() == "B") {
                finaliza();
                return;
            }
            vaiPara(1);
            B_Voltar[1]->setEnabled(true);
            // Overrides the finishing caption, so that the next click on page 1 goes on to page 7.
            B_Avancar[1]->setCaption(kAvancar);
            B_Avancar[1]->setEnabled(false);
        } else if (k == 7) {
            // Kind 7 uses the button twice. The first click enters the payable; if it was stored,
            // passoTituloPagar changes the caption to the finishing one and the next click ends
            // the wizard. If not, a further click opens the payable again.
            if (B_Avancar[0]->caption() == kConcluir) {
                finaliza();
                return;
            }
            passoTituloPagar(0);
        } else if (k == 8) {
            vaiPara(5);
            B_Voltar[5]->setEnabled(true);
            B_Avancar[5]->setEnabled(false);
        }
        return;
    case 1:
        // The caption was set on the way in: finishing for most kinds, going on for kind 4.
        if (B_Avancar[1]->caption() == kConcluir) {
            finaliza();
            return;
        }
        vaiPara(7);
        B_Avancar[7]->setEnabled(false);
        return;
    case 2:
        vaiPara(3);
        B_Voltar[3]->setEnabled(true);
        B_Avancar[3]->setEnabled(false);
        return;
    case 4:
        vaiPara(8);
        // The manual entry is offered only when the billing calculation setting is METODO_E.
        b_ExpManual->setVisible(ValorConfiguracao("CALCULO_FATURAMENTO").toString() == "METODO_E");
        return;
    case 8:
        if (k == 1) {
            vaiPara(11);
            for (ui::SpeedButton* b : {B_Voltar[11], B_Avancar[11], B_Cancelar[11]}) b->setEnabled(true);
        } else if (k == 7) {
            vaiPara(1);
            B_Avancar[1]->setCaption(kConcluir);
            B_Avancar[1]->setEnabled(false);
        } else if (k == 0 && integral()) {
            vaiPara(2);
            B_Voltar[2]->setEnabled(true);
            B_Avancar[2]->setEnabled(false);
        }
        return;
    case 11:
        // As on page 0, the caption changes once a payable has been stored. Until then the radio
        // group is read again on each click, so the user may still change the choice.
        if (B_Avancar[11]->caption() == kConcluir) {
            finaliza(true);
            return;
        }
        // The first option goes to the instruction on page 1, which then ends the wizard; the
        // second enters a payable without leaving page 11.
        if (k == 1 && cxRadioGroup1->itemIndex() == 0) {
            vaiPara(1);
            B_Voltar[1]->setEnabled(true);
            B_Avancar[1]->setCaption(kConcluir);
            B_Avancar[1]->setEnabled(false);
        } else if (k == 1) {
            passoTituloPagar(11);
        }
        return;
    case 3:
    case 5:
    case 7:
    case 9:
        finaliza();
        return;
    default:
        return;
    }
}

void TF_DevolucaoMercadoriaAssistente::volta(int pagina) {
    // Mirrors avanca, but changes few buttons: most steps have already disabled the way back where
    // their work is stored.
    const int k = tipo();
    switch (pagina) {
    case 0:
        vaiPara(6);
        return;
    case 1:
    case 5:
    case 9:
        // Kind 1 reaches page 1 from the choice on page 11; the other kinds come to these pages
        // from the update on page 0.
        vaiPara(k == 1 ? 11 : 0);
        return;
    case 2:
        if (integral() && k == 1) vaiPara(4);
        else if (integral() && k == 0) vaiPara(0);
        return;
    case 3:
        vaiPara(2);
        return;
    case 4:
        if (k == 1) vaiPara(0);
        return;
    case 7:
        vaiPara(1);
        B_Voltar[1]->setEnabled(true);
        // The instruction was already handled before page 7 was reached, so it is not offered a
        // second time.
        B_Instrucao->setEnabled(false);
        return;
    case 8:
        vaiPara(4);
        // The new order's step is done when page 8 is reached, so page 4 can only be left forwards
        // again.
        B_Voltar[4]->setEnabled(false);
        B_Avancar[4]->setEnabled(true);
        return;
    case 10:
        vaiPara(6);
        return;
    case 11:
        vaiPara(8);
        return;
    default:
        return;
    }
}

void TF_DevolucaoMercadoriaAssistente::SpeedButton25Click() {
    // Warns because each finished step has been stored on its own and closing the wizard reverses
    // none of them.
    if (ui::ask(QString::fromUtf8("Os passos já gravados (devolução, pedido, instruções, baixas, títulos) não serão "
                                  "desfeitos! Deseja Continuar o Cancelamento? "),
                ui::Buttons::YesNo, ui::mrNone, {}, ui::MessageKind::Warning) != ui::mrYes)
        return;
    SpeedButton13Click();
}

void TF_DevolucaoMercadoriaAssistente::SpeedButton13Click() {
    TF_DevolucaoMercadoria& r = devolucao();
    // Empties the main window's item list by clicking its own remove button, which also refreshes
    // the value. The counter ends the loop after 100000 turns in case a click removes nothing, for
    // instance because the button is disabled.
    int guarda = 100000;
    while (r.Q_Itens->active() && !r.Q_Itens->isEmpty() && guarda-- > 0) {
        r.B_RemoveItem->click();
        r.Q_Itens->next();
    }
    // Tells the main window that the return was not completed.
    r.concluido = 0;
    closeForm();
}

// --- Steps -----------------------------------------------------------------------------------------------

void TF_DevolucaoMercadoriaAssistente::abreInstrucao(const QVariant& pedidoTitulos, std::initializer_list<const char*> desabilita,
                                                     const char* coluna) {
    // Opens the instruction window on the receivables of one order. The caller names the controls
    // to lock and the parameter column holding the suggested instruction; a null column leaves the
    // instruction for the user to choose.
    TF_DevolucaoMercadoria& r = devolucao();
    TF_Instrucao_Titulo w(this);
    w.devolucao = true;
    // Clears the return flag on every way out, including an exception. Being declared after the
    // window, it is destroyed first, while the window still exists.
    struct Baixa {
        TF_Instrucao_Titulo& w;
        ~Baixa() { w.devolucao = false; }
    } baixa{w};
    // Replaces the window's own query with the open receivables of the given order.
    w.Q_Titulo->close();
    w.Q_Titulo->setSql(r.sqlTitulos);
    w.Q_Titulo->paramByName("SEQUENCIAL_PEDIDO").setValue(pedidoTitulos);
    w.Q_Titulo->open();
    // Locks the controls that could change which receivables are listed; a name not found in the
    // window is skipped.
    for (const char* nome : desabilita)
        if (auto* c = w.findChild<QWidget*>(nome)) c->setEnabled(false);
    if (coluna && r.Q_Parametros->active()) {
        const QVariant codigo = r.Q_Parametros->fieldByName(coluna).value();
        // An unset code must leave the box blank, as converting null to a number would show 0.
        w.Edit_Instrucao->setText(codigo.isNull() ? QString() : QString::number(codigo.toLongLong()));
        w.Lb_Instrucao->setCaption(conexao()
                                       .scalar("SELECT DESCRICAO FROM KORVA_FIN.INSTRUCAO_COBRANCA\n"
                                               " WHERE CODIGO_INSTRUCAO_COBRANCA = :C",
                                               {{"C", codigo}})
                                       .toString());
    }
    w.showModal();
}

void TF_DevolucaoMercadoriaAssistente::B_InstrucaoClick() {
    TF_DevolucaoMercadoria& r = devolucao();
    // The instruction takes the place of the payable on page 9, so choosing one closes the other.
    SpeedButton37->setEnabled(false);
    // Runs on every exit, after the instruction window has closed. The handler serves pages 1, 5
    // and 9 without knowing which one is showing, so it sets the buttons of all three.
    struct Depois {
        TF_DevolucaoMercadoriaAssistente* a;
        ~Depois() {
            a->B_Voltar[9]->setEnabled(false);
            a->B_Avancar[9]->setEnabled(true);
            a->B_Voltar[1]->setEnabled(false);
            a->B_Avancar[1]->setEnabled(true);
            a->B_Avancar[5]->setEnabled(true);
        }
    } depois{this};
    QVariant pedidoTitulos = r.pedido();
    // For type "O" the value is deducted from another sale, so the receivables are those of the
    // abatement order. Otherwise they belong to the returned order or, if it is grouped, to the
    // main order that carries them.
    if (tipo_devolucao != "O") {
        const QVariant principal = pedidoAgrupadoPrincipal("SEQUENCIAL_PEDIDO");
        if (principal.isValid()) pedidoTitulos = principal;
    } else {
        pedidoTitulos = sequencial_pedido_abatimento;
    }
    const int k = tipo();
    const char* coluna = nullptr;
    // The order of the tests matters: kind 0 with a weight break takes CLASSIFICACAO_SEM_ENVIO
    // whether partial or integral. Without it, a partial return of kind 0 or 1 takes
    // CODIGO_INSTRUCAO_PARCIAL and an integral one CODIGO_INSTRUCAO_INTEGRAL. Kind 2 matches
    // nothing, so no instruction is suggested.
    if (k == 6 || (k == 0 && r.quebraPeso())) coluna = "CLASSIFICACAO_SEM_ENVIO";
    else if ((k == 0 || k == 1) && !integral()) coluna = "CODIGO_INSTRUCAO_PARCIAL";
    else if (k == 0 || k == 1) coluna = "CODIGO_INSTRUCAO_INTEGRAL";
    else if (k == 3 || k == 4) coluna = "CODIGO_BONIFICACAO";
    else if (k == 8) coluna = "DEVOLUCAO_OUTRA_VENDA_S_ENVIO";
    abreInstrucao(pedidoTitulos, {"ComboBox1", "ComboBox2", "CheckBox1", "DBLookupComboBox1", "B_Pesquisa", "b_seleciona"},
                  coluna);
}

void TF_DevolucaoMercadoriaAssistente::SpeedButton6Click() {
    struct Depois {
        TF_DevolucaoMercadoriaAssistente* a;
        ~Depois() {
            a->B_Voltar[2]->setEnabled(false);
            a->B_Avancar[2]->setEnabled(true);
        }
    } depois{this};
    const int k = tipo();
    // Lists the returned order's own receivables, without the main-order lookup that
    // B_InstrucaoClick does, and locks fewer controls.
    abreInstrucao(devolucao().pedido(), {"ComboBox1", "ComboBox2", "B_Pesquisa"},
                  k == 0 || k == 1 ? (integral() ? "CODIGO_INSTRUCAO_INTEGRAL" : "CODIGO_INSTRUCAO_PARCIAL") : nullptr);
}

void TF_DevolucaoMercadoriaAssistente::B_BaixaTituloClick() {
    TF_DevolucaoMercadoria& r = devolucao();
    // Opens the finish button of page 3 and closes the way back, even if the settlement window
    // ends in an exception.
    struct Depois {
        TF_DevolucaoMercadoriaAssistente* a;
        ~Depois() {
            a->B_Voltar[3]->setEnabled(false);
            a->B_Avancar[3]->setEnabled(true);
        }
    } depois{this};
    TF_Recebimento_Titulo w(this);
    w.devolucao = true;
    // The integral mode applies to kinds 0 and 1 only; the other kinds settle as ordinary returns
    // even when "Integral" is selected.
    w.devolucao_integral = (tipo() == 0 || tipo() == 1) && integral();
    w.Q_Local->setSql(w.Q_Empresa->sql().text());
    w.Q_Local->open();
    w.DBLookupComboBox1->setKeyValue(0);
    w.DBLookupComboBox3->setKeyValue(0);
    w.DataBase->setDate(db::serverToday());
    // The change handler is called explicitly after the index is set, and only then is the client
    // filled in as the search value.
    w.ComboBox1->setItemIndex(2);
    w.ComboBox1Change();
    w.Edit2->setText(QString::number(qint64(r.cliente())));
    w.Label2->setCaption(
        conexao().scalar("SELECT RAZAO_SOCIAL FROM KORVA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C", {{"C", r.cliente()}}).toString());
    // The preset filter is fixed to this client, so titles of other clients cannot be searched
    // from here.
    for (QWidget* c : std::initializer_list<QWidget*>{w.DBLookupComboBox1, w.DBLookupComboBox3, w.DataBase, w.ComboBox1,
                                                       w.Edit2, w.Edit_Mes, w.b_cliente})
        c->setEnabled(false);
    w.showModal();
    w.devolucao = false;
}

void TF_DevolucaoMercadoriaAssistente::SpeedButton20Click() {
    TF_Titulo_Receber_Novo w(this);
    w.Q_Empresa->close();
    w.Q_Empresa->open();
    db::Query& t = *w.Q_Titulo_Receber;
    t.close();
    t.paramByName("EMPRESA").setValue(w.Q_Empresa->fieldByName("CODIGO_EMPRESA").value());
    // The list is opened with key 0 and the three status filters on; it serves as the base for the
    // new title entered below.
    t.paramByName("CHAVE").setValue(0);
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) t.paramByName(p).setValue("S");
    t.open();
    titulo_devolucao = true;
    // The receivables ask for this flag through vendas::tituloDevolucao while the title is
    // entered. It must be cleared even after an exception, or later titles would be taken for
    // return titles.
    struct Baixa {
        bool& f;
        ~Baixa() { f = false; }
    } baixa{titulo_devolucao};
    w.B_NovoClick();
    // Reached only if the entry returned normally; after an exception page 7 stays closed.
    B_Avancar[7]->setEnabled(true);
}

void TF_DevolucaoMercadoriaAssistente::passoTituloPagar(int pagina) {
    // Enters a payable for the value of the return, links it to the return if it was really saved,
    // and then sets the buttons of the page it was called for (0, 9 or 11).
    TF_DevolucaoMercadoria& r = devolucao();
    // Cleared first so that a repeated attempt does not link the title of an earlier one.
    gerou_titulo = 0;
    {
        TF_Titulo_Pagar lista(this);
        lista.Q_Empresa->open();
        db::Query& t = *lista.Q_TituloPagar;
        t.close();
        t.paramByName("EMPRESA").setValue(lista.Q_Empresa->fieldByName("CODIGO_EMPRESA").value());
        t.paramByName("CHAVE").setValue(0);
        t.paramByName("USUARIO").setValue(UsuarioBanco());
        t.open();
        // The company, the supplier and the value of the return are handed over before the insert
        // below starts the new row.
        lista.utiliza_devolucao = 1;
        lista.v_EmpresaDevolucao = r.empresa();
        lista.v_ClienteDevolucao = r.clientePagar();
        lista.v_ValorDevolucao = r.valorDevolucao();
        TF_Titulo_Pagar_Detalhe* det = lista.detalhe();
        det->AtivaOuDesativa = true;
        det->b_parcela->setEnabled(false);
        lista.MainTable->insert();
        const QVariant novo = t.fieldByName("SEQUENCIAL_TITULO_PAGAR").value();
        // If the detail window closes or throws with the row still being inserted or edited, the
        // row is discarded. It is declared after the list window, so the query still exists when
        // this runs.
        struct Desfaz {
            db::Query& t;
            ~Desfaz() {
                if (t.state() != db::DataSetState::Browse) t.cancel();
            }
        } desfaz{t};
        det->showModal();
        // The title the detail stored, if it did: the key the new row took is a payable only once saved.
        if (!novo.isNull() && conexao()
                                      .scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T",
                                              {{"T", novo}})
                                      .toInt() > 0)
            gerou_titulo = novo.toDouble();
    }
    // Ties the saved payable to the return recorded by B_GerarPedidoClick. Without a saved title
    // there is nothing to link, and gerou_titulo is still 0.
    if (gerou_titulo != 0)
        conexao().execute("INSERT /*PRG #5123*/ INTO KORVA_VEN.DEVOLUCAO_PEDIDO_PAGAR (ID_DEVOLUCAO_PEDIDO_PAGAR,\n"
                          "  ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_TITULO_PAGAR)\n"
                          " VALUES (KORVA_VEN.SQ_DEVOLUCAO_PEDIDO_PAGAR.NEXTVAL, :D, :T)",
                          {{"D", r.id_devolucao_pedido}, {"T", gerou_titulo}});
    const bool gerou = gerou_titulo != 0;
    if (pagina == 0) {
        // With a stored title the next click finishes; any other caption makes avanca open the
        // payable again. Back, cancel and update are closed once the title exists, so that it is
        // not left behind by an abandoned return.
        B_Avancar[0]->setCaption(gerou ? kConcluir : QString::fromUtf8("&Avançar"));
        B_Avancar[0]->setEnabled(true);
        B_Voltar[0]->setEnabled(!gerou);
        B_Cancelar[0]->setEnabled(!gerou);
        B_GerarPedido->setEnabled(!gerou);
    } else if (pagina == 9) {
        B_Voltar[9]->setEnabled(!gerou);
        B_Avancar[9]->setEnabled(true);
        B_Cancelar[0]->setEnabled(!gerou);
        B_GerarPedido->setEnabled(!gerou);
    } else if (pagina == 11) {
        // The caption changes only when a title was stored, so without one the user can go back or
        // choose the instruction instead.
        if (gerou) B_Avancar[11]->setCaption(kConcluir);
        B_Avancar[11]->setEnabled(true);
        B_Voltar[11]->setEnabled(!gerou);
        B_Cancelar[11]->setEnabled(true);
    }
}

void TF_DevolucaoMercadoriaAssistente::SpeedButton37Click() { passoTituloPagar(9); }

void TF_DevolucaoMercadoriaAssistente::b_PedidoClick() {
    // Runs after the entry has ended, also on an exception: the way back closes and the forward
    // button opens.
    struct Depois {
        TF_DevolucaoMercadoriaAssistente* a;
        ~Depois() {
            a->B_Voltar[4]->setEnabled(false);
            a->B_Avancar[4]->setEnabled(true);
        }
    } depois{this};
    Q_Pedido->close();
    // The returned order serves as the template that NovoRegistro receives for the new one.
    Q_Pedido->paramByName("SEQUENCIAL_PEDIDO").setValue(devolucao().pedido());
    Q_Pedido->open();
    // Key 0 is the list from which the manual export window takes its orders, so it is cleared
    // before the new order is entered.
    LimpaClausulaIn(0);
    TF_DevolucaoDigitacaoPedido entrada(this);
    entrada.NovoRegistro(*Q_Pedido);
}

void TF_DevolucaoMercadoriaAssistente::SpeedButton22Click() {
    TF_DevolucaoMercadoria& r = devolucao();
    // Re-invoicing a whole order needs no selection of boxes, so it is done in one go after a
    // confirmation that names both orders.
    if (tipo() == 1 && integral()) {
        if (ui::ask(QString("Deseja exportar todas as caixas do pedido origem (%1) para o pedido destino (%2) gerado?")
                        .arg(qint64(r.pedido()))
                        .arg(qint64(pedido)),
                    ui::Buttons::YesNo, ui::mrNone, {}, ui::MessageKind::Confirmation) != ui::mrYes)
            return;
        // Every box moves at once: the window is not shown.
        TF_ExportacaoProdutosExpedidos w(this);
        // Both flags are set before the orders, since the exit handlers called below already run
        // in this mode.
        w.executandoDevolucao = true;
        w.executandoCancelamentoNFe = true;
        w.nedtPedOrigem->setValue(r.pedido());
        // The window is never shown, so its exit handlers are called by hand in the order a user
        // would pass through the boxes: origin order, destination order, then the items. The click
        // at the end moves the boxes.
        w.nedtPedOrigemExit();
        // The destination is the wizard's own pedido member, the generated order; r.pedido() is
        // the returned one.
        w.nedtPedDestino->setValue(pedido);
        w.nedtPedDestinoExit();
        w.Edt_ItemOrigemExit();
        w.Edt_ItemDestinoExit();
        w.btnOrigemDestinoTodos->click();
        return;
    }
    // In the other cases the same two orders are filled in and the user chooses what to move.
    TF_ExportacaoProdutosExpedidos w(this);
    w.executandoDevolucao = true;
    w.nedtPedOrigem->setValue(r.pedido());
    w.nedtPedDestino->setValue(pedido);
    w.showModal();
}

void TF_DevolucaoMercadoriaAssistente::b_ExpManualClick() {
    // Takes no order from here: the window looks up its starting order itself from the list under
    // key 0.
    TF_DevolucaoExportacaoProdutosManual w(this);
    w.showModal();
}
