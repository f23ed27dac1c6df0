/*
 * Moves the shipped boxes of one sales order to another, where each order may sit in the local
 * database or on the one reached through the MASTER link. Leaving an order field finds which
 * database holds it, and leaving an item field opens that side's box list. An arrow then runs
 * TransferirEtiquetas, which moves the boxes, recalculates the order items and logs the moves in
 * one transaction or savepoint. Note cancellation drives the same window from code:
 * SetarPedidoOrigemDestino shows it, FormShow makes the bulk move and FormClose records whether
 * the origin was emptied. The execution flags must therefore be set before FormShow runs.
 */
#include "logistics/freight/exportacao_produtos_expedidos.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <stdexcept>

#include "framework/korva.h"
#include "framework/pesquisa_global2.h"
#include "platform/db/connection.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

// The destructor resets this pointer when it still refers to the form being destroyed.
TF_ExportacaoProdutosExpedidos* F_ExportacaoProdutosExpedidos = nullptr;

namespace {

// The two values a link can hold once an order is found. em() treats anything other than kRemoto
// as local, so a cleared link also gives local table names.
const QString kLocal = "LOCAL", kRemoto = "REMOTO";

// "TABLE" of the local database, or "TABLE@MASTER" for an order found on the master database.
QString em(const QString& tabela, const QString& link) { return link == kRemoto ? tabela + "@MASTER" : tabela; }

// The boxes of an order's items with the given product code (0: all): `Q_Pedido_Normal` reads the local
// tables, `Q_Pedido_DBLink` the master's; the entry batches are always the local ones.
QString caixasDoPedido(const QString& link) {
    // PI is the product ordered on the item and PE the product in the box; they may differ, and
    // the code filter looks at the ordered one. TIPO repeats the link so that a row tells where it
    // was read. The SIF comes from a subquery with MAX, so several entry batches for one box
    // number still give one row. The four placeholders are filled in a single call, and %4 serves
    // both product aliases.
    return QString(
               "SELECT '%1' TIPO, L.ID_ITEM_PEDIDO_LOTE, L.SEQUENCIAL_ITEM_PEDIDO, L.NUMERO_CAIXA, L.SEQUENCIAL_PRODUTO,\n"
               "       L.PESO, L.DATA_PRODUCAO, L.QUANTIDADE,\n"
               "       SUBSTR(LPAD(PE.CODIGO_PRODUTO, 8, '0') || ' - ' || PE.DESCRICAO, 1, 250) PRODUTO,\n"
               "       I.SEQUENCIAL_PRODUTO PRODUTO_PEDIDO, L.SEQUENCIAL_PRODUTO PRODUTO_EXPEDIDO,\n"
               "       (SELECT MAX(NVL(T.SIF, E.CODIGO_SIF)) FROM KORVA_PCP.LOTE_ENTRADA E\n"
               "          LEFT JOIN KORVA_PCP.ITEM_TABELA_PCP T ON T.ID_ITEM_TABELA_PCP = E.ID_ITEM_TABELA_PCP\n"
               "         WHERE E.NUMERO_CAIXA = L.NUMERO_CAIXA) CODIGO_SIF\n"
               "  FROM %2 L, %3 I, %4 PI, %4 PE\n"
               " WHERE I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO\n"
               "   AND I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
               "   AND PI.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
               "   AND (PI.CODIGO_PRODUTO = :CODIGO_PRODUTO OR :CODIGO_PRODUTO = 0)\n"
               "   AND PE.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO\n"
               " ORDER BY L.NUMERO_CAIXA")
        .arg(link, em("KORVA_VEN.ITEM_PEDIDO_LOTE", link), em("KORVA_VEN.ITEM_PEDIDO", link),
             em("KORVA_VEN.PRODUTO", link));
}

// The columns the two box lists show.
void colunasCaixas(ui::DBGrid* g) {
    g->addColumn("NUMERO_CAIXA", "Número Caixa", 90);
    g->addColumn("PRODUTO", "Produto", 260);
    g->addColumn("DATA_PRODUCAO", "Data Produção", 110);
    g->addColumn("PESO", "Peso", 70);
    g->addColumn("QUANTIDADE", "Qtde", 50);
    g->addColumn("CODIGO_SIF", "SIF", 50);
    g->addColumn("ID_ITEM_PEDIDO_LOTE", "Seq Item Lote", 100);
    g->setReadOnly(true);
    // Multiple selection is what the single arrows depend on: TransferirEtiquetas reads the
    // selected rows of the grid.
    g->setMultiSelect(true);
}

// The copy of a box row in the other database: a new id there, the target item, the box's own data, no
// stock or receipt ties, released, made by this user.
QString copiaCaixa(const QString& destino, const QString& sequencia, const QString& origem) {
    // The result is an indented piece of PL/SQL, not a statement of its own; blocoMovimento puts
    // it inside a block. The two lists must keep the same column order, because the values are
    // matched by position: the second selected value is the bind of the target item, and the 1
    // near the end fills LIBERADO.
    return QString(
               "    INSERT INTO %1 (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, ID_LOTE, PESO, NUMERO_CAIXA, DATA_PRODUCAO,\n"
               "      SEQUENCIAL_PRODUTO, SEQUENCIAL_CONTA_CORRENTE, QUANTIDADE, DATA_MOVIMENTACAO, PESO_EMBALAGEM,\n"
               "      DATA_DEVOLUCAO, ID_ITEM_RECEPCAO_PRODUTO, DISTRIBUIDO, ID_ITEM_SAIDA_PRODUTO,\n"
               "      CONTA_CORRENTE_CANCELADA, LIBERADO, ID_LOTE_VALIDADE, USUARIO_CRIACAO, ID_ITEM_PRATELEIRA,\n"
               "      CODIGO_ALMOXARIFADO)\n"
               "    SELECT %2, :seq_item_pedido_destino, ID_LOTE, PESO, NUMERO_CAIXA, DATA_PRODUCAO,\n"
               "      SEQUENCIAL_PRODUTO, NULL, QUANTIDADE, DATA_MOVIMENTACAO, PESO_EMBALAGEM,\n"
               "      NULL, NULL, DISTRIBUIDO, NULL,\n"
               "      NULL, 1, ID_LOTE_VALIDADE, USER, ID_ITEM_PRATELEIRA,\n"
               "      CODIGO_ALMOXARIFADO\n"
               "      FROM %3 WHERE ID_ITEM_PEDIDO_LOTE = :id_item_pedido_lote;\n")
        .arg(destino, sequencia, origem);
}

// The block that moves one box for the pair (origin link, destination link). Every block that switches a
// replication mode on switches it off again before an error leaves it.
QString blocoMovimento(const QString& de, const QString& para) {
    // Each variant uses the same two binds, id_item_pedido_lote and seq_item_pedido_destino, so
    // the caller can bind them without knowing which variant it received.
    const QString rpl = "KORVA.PKG_RPL.";
    // Within the local database the box row keeps its id and is only pointed at another item,
    // after which the package brings the receipt consistency in line.
    if (de == kLocal && para == kLocal)
        return "BEGIN\n"
               "  UPDATE KORVA_VEN.ITEM_PEDIDO_LOTE SET SEQUENCIAL_ITEM_PEDIDO = :seq_item_pedido_destino\n"
               "   WHERE ID_ITEM_PEDIDO_LOTE = :id_item_pedido_lote;\n"
               "  KORVA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_CONSIST_ITEM_RECEPCAO(:id_item_pedido_lote);\n"
               "END;";
    // The same in-place change on the master, with the update and the package call both sent
    // through the link. The inner block exists for its handler: it turns the mode off on failure
    // and raises the error again so that the transfer is rolled back.
    if (de == kRemoto && para == kRemoto)
        return "BEGIN\n"
               "  BEGIN\n"
               "    " + rpl + "ENABLE_REPLICATION_MODE@MASTER;\n"
               "    UPDATE KORVA_VEN.ITEM_PEDIDO_LOTE@MASTER SET SEQUENCIAL_ITEM_PEDIDO = :seq_item_pedido_destino\n"
               "     WHERE ID_ITEM_PEDIDO_LOTE = :id_item_pedido_lote;\n"
               "    KORVA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_CONSIST_ITEM_RECEPCAO@MASTER(:id_item_pedido_lote);\n"
               "    " + rpl + "DISABLE_REPLICATION_MODE@MASTER;\n"
               "  EXCEPTION WHEN OTHERS THEN\n"
               "    " + rpl + "DISABLE_REPLICATION_MODE@MASTER;\n"
               "    RAISE;\n"
               "  END;\n"
               "END;";
    // From here on the two links differ, so the row has to change database: it is inserted on one
    // side and deleted on the other.
    const bool paraMaster = para == kRemoto;
    const QString tabelaDe = em("KORVA_VEN.ITEM_PEDIDO_LOTE", de);
    const QString tabelaPara = em("KORVA_VEN.ITEM_PEDIDO_LOTE", para);
    // The new id must come from the sequence of the database that receives the row, since an id
    // from the other side could already be taken there.
    const QString sequencia = paraMaster ? "KORVA_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL@MASTER" : "KORVA_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL";
    // The switch-off text is used twice, at the normal end and in the error handler, and covers
    // both databases because both modes are switched on before the copy.
    const QString desliga = "    " + rpl + "DISABLE_REPLICATION_MODE;\n    " + rpl + "DISABLE_REPLICATION_MODE@MASTER;\n";
    // The insert comes before the delete because it reads the origin row by its id; in the
    // opposite order there would be nothing left to copy.
    return "BEGIN\n"
           "  BEGIN\n"
           "    " + rpl + "ENABLE_REPLICATION_MODE;\n"
           "    " + rpl + "ENABLE_REPLICATION_MODE@MASTER;\n" +
           copiaCaixa(tabelaPara, sequencia, tabelaDe) +
           "    DELETE FROM " + tabelaDe + " WHERE ID_ITEM_PEDIDO_LOTE = :id_item_pedido_lote;\n" + desliga +
           "  EXCEPTION WHEN OTHERS THEN\n" + desliga +
           "    RAISE;\n"
           "  END;\n"
           "END;";
}

// The items of the destination order that can take a box of the product: the product itself, a
// composition holding it, or a composition of a composition holding it; the chosen item only, unless 0.
QString itensDestino(const QString& link) {
    // Items and compositions are read from the same database, the one holding the destination
    // order, since the box will hang on an item there.
    const QString item = em("KORVA_VEN.ITEM_PEDIDO", link), comp = em("KORVA_VEN.COMPOSICAO", link);
    // The same filter closes each of the three selects, so a new condition put here applies to
    // direct, one-level and two-level matches alike.
    const QString filtro = "   AND I.SEQUENCIAL_PEDIDO = :PEDIDO AND (:ITEM = 0 OR I.SEQUENCIAL_ITEM_PEDIDO = :ITEM)\n";
    // UNION drops an item found by more than one path, and ORDER BY 1 puts the lowest item id
    // first, which is the one the caller takes. For a product held directly by item 305 and
    // through a composition by item 301, the box goes to 301: the id decides, not how direct the
    // match is.
    return "SELECT I.SEQUENCIAL_ITEM_PEDIDO FROM " + item + " I WHERE I.SEQUENCIAL_PRODUTO = :PRODUTO\n" + filtro +
           "UNION\n"
           "SELECT I.SEQUENCIAL_ITEM_PEDIDO FROM " + item + " I, " + comp + " C\n"
           " WHERE C.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND C.SEQUENCIAL_PRODUTO_FILHO = :PRODUTO\n" + filtro +
           "UNION\n"
           "SELECT I.SEQUENCIAL_ITEM_PEDIDO FROM " + item + " I, " + comp + " C1, " + comp + " C2\n"
           " WHERE C1.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND C2.SEQUENCIAL_PRODUTO = C1.SEQUENCIAL_PRODUTO_FILHO\n"
           "   AND C2.SEQUENCIAL_PRODUTO_FILHO = :PRODUTO\n" + filtro +
           "ORDER BY 1";
}

// Ends the current action: the message is shown, the field gets the focus if it is on screen, and
// ui::Abort unwinds the caller. Code after a call to it can rely on the check having passed.
[[noreturn]] void erro(const QString& texto, QWidget* foco = nullptr) {
    ui::showMessage(texto, ui::MessageKind::Error);
    if (foco && foco->isVisible()) foco->setFocus();
    throw ui::Abort();
}

// Statements run on the connection of the default database, the same database on which
// TransferirEtiquetas opens its transaction, so they take part in it.
db::Connection& conexao() { return db::defaultDatabase()->connection(); }

}  // namespace

// Builds both sides with one lambda, then ties queries, grids and events together. The events come
// after the controls because the handlers capture the finished members.
TF_ExportacaoProdutosExpedidos::TF_ExportacaoProdutosExpedidos(QWidget* owner)
    : TF_Single_Form5(owner, "F_ExportacaoProdutosExpedidos") {
    setCaption("Exportação de Produtos Expedidos");
    setWindowState(windowState() | Qt::WindowMaximized);
    auto* lados = new QHBoxLayout;
    corpo->addLayout(lados, 1);

    // Order and item numbers are whole numbers held in a numeric edit, hence no decimals and a
    // plain display format.
    auto numero = [this](QBoxLayout* row, const QString& caption, const QString& name) {
        auto* e = ui::labelled(row, caption, new ui::NumericEdit(this, name));
        e->decimalPlaces = 0;
        e->setDisplayFormat("0");
        return e;
    };
    auto lupa = [this](QBoxLayout* row, const QString& name) {
        auto* b = new ui::SpeedButton(this, name, "...", "Pesquisa assessores");
        row->addWidget(b);
        return b;
    };
    // Creates one side of the window, a panel with the order and item rows above the box grid, and
    // stores the controls in the members of that side. Both sides differ only in names and
    // captions, so a layout change made here reaches the two of them.
    auto lado = [&](bool origem) {
        auto* g = new ui::GroupBox(this, origem ? "gbOrigem" : "gbDestino", origem ? " Origem " : " Destino ");
        lados->addWidget(g, 1);
        auto* col = new QVBoxLayout(g);
        auto* painel = new ui::Panel(g, origem ? "pnlOrigem" : "pnlDestino");
        col->addWidget(painel);
        auto* linhas = new QVBoxLayout(painel);
        auto* r = ui::addRow(linhas);
        ui::NumericEdit* pedido = numero(r, "Pedido", origem ? "nedtPedOrigem" : "nedtPedDestino");
        ui::SpeedButton* psq = lupa(r, origem ? "btnPsqPedOrigem" : "btnPsqPedDestino");
        auto* rotulo = new ui::Label(painel, origem ? "lblPedidoOrigem" : "lblPedidoDestino", "-");
        r->addWidget(rotulo, 1);
        r = ui::addRow(linhas);
        ui::NumericEdit* item = numero(r, "Item", origem ? "Edt_ItemOrigem" : "Edt_ItemDestino");
        ui::SpeedButton* psqItem = lupa(r, origem ? "b_item_origem" : "b_item_destino");
        auto* rotuloItem = new ui::Label(painel, origem ? "lb_ItemOrigem" : "Lb_ItemDestino", "<Todos>");
        r->addWidget(rotuloItem, 1);
        auto* grade = new ui::DBGrid(g, origem ? "cxGridOrigem" : "cxGridDestino");
        colunasCaixas(grade);
        col->addWidget(grade, 1);
        // The control names and the member pointers are chosen by the same flag; a control added
        // to a side needs an assignment in both branches.
        if (origem) {
            gbOrigem = g, pnlOrigem = painel, nedtPedOrigem = pedido, btnPsqPedOrigem = psq, lblPedidoOrigem = rotulo;
            Edt_ItemOrigem = item, b_item_origem = psqItem, lb_ItemOrigem = rotuloItem, cxGridOrigem = grade;
        } else {
            gbDestino = g, pnlDestino = painel, nedtPedDestino = pedido, btnPsqPedDestino = psq;
            lblPedidoDestino = rotulo, Edt_ItemDestino = item, b_item_destino = psqItem, Lb_ItemDestino = rotuloItem;
            cxGridDestino = grade;
        }
    };
    lado(true);
    pnlMeio = new ui::Panel(this, "pnlMeio");
    // Index 1 places the arrows after the origin box, the sole widget so far; the destination
    // added later lands to their right.
    lados->insertWidget(1, pnlMeio);
    auto* meio = new QVBoxLayout(pnlMeio);
    meio->addStretch();
    auto seta = [&](const QString& name, const QString& caption, const QString& hint) {
        auto* b = new ui::SpeedButton(pnlMeio, name, caption, hint);
        meio->addWidget(b);
        return b;
    };
    btnOrigemDestino = seta("btnOrigemDestino", ">", "Insere o registro selecionado");
    btnOrigemDestinoTodos = seta("btnOrigemDestinoTodos", ">>", "Insere todos registros");
    btnDestinoOrigem = seta("btnDestinoOrigem", "<", "Retorna o registro selecionado");
    btnDestinoOrigemTodos = seta("btnDestinoOrigemTodos", "<<", "Retorna todos registros");
    meio->addStretch();
    lado(false);

    // The form owns these two queries and their data sources and deletes them in its destructor.
    Q_Origem = new db::Query;
    Q_Destino = new db::Query;
    DS_Origem = new db::DataSource(Q_Origem);
    DS_Destino = new db::DataSource(Q_Destino);
    cxGridOrigem->setDataSource(DS_Origem);
    cxGridDestino->setDataSource(DS_Destino);
    // Both queries get the same three events, so the arrow states follow an opening, a scroll or a
    // closing on either side.
    for (db::Query* q : {Q_Origem, Q_Destino}) {
        ui::DBGrid* grade = q == Q_Origem ? cxGridOrigem : cxGridDestino;
        q->afterOpen = [this, grade](db::Query& aberta) {
            if (db::Field* f = aberta.findField("PESO")) f->setDisplayFormat("##,###,##0.0");
            // A list read again holds new rows: a selection of the rows it held before names none of them.
            grade->clearSelectedRows();
            HabilitarBotoesTransferencia();
        };
        q->afterScroll = [this](db::Query&) { HabilitarBotoesTransferencia(); };
        q->afterClose = [this](db::Query&) { HabilitarBotoesTransferencia(); };
    }

    // The exit events do the validation and loading. Code that sets a field itself calls the same
    // handlers afterwards, as pesquisa and FormShow do.
    nedtPedOrigem->onExit = [this](QObject*) { nedtPedOrigemExit(); };
    nedtPedDestino->onExit = [this](QObject*) { nedtPedDestinoExit(); };
    Edt_ItemOrigem->onExit = [this](QObject*) { Edt_ItemOrigemExit(); };
    Edt_ItemDestino->onExit = [this](QObject*) { Edt_ItemDestinoExit(); };
    const std::pair<ui::NumericEdit*, ui::SpeedButton*> comF3[] = {{nedtPedOrigem, btnPsqPedOrigem},
                                                                    {nedtPedDestino, btnPsqPedDestino},
                                                                    {Edt_ItemOrigem, b_item_origem},
                                                                    {Edt_ItemDestino, b_item_destino}};
    // F3 in a number field acts as a click on the search button beside it, so both ways share one
    // handler.
    for (auto [edit, botao] : comF3)
        edit->onKeyDown = [botao](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3) botao->click();
        };
    btnPsqPedOrigem->onClick = [this](QObject*) { btnPsqPedOrigemClick(); };
    btnPsqPedDestino->onClick = [this](QObject*) { btnPsqPedDestinoClick(); };
    b_item_origem->onClick = [this](QObject*) { b_item_origemClick(); };
    b_item_destino->onClick = [this](QObject*) { b_item_destinoClick(); };
    btnOrigemDestino->onClick = [this](QObject*) { btnOrigemDestinoClick(); };
    btnOrigemDestinoTodos->onClick = [this](QObject*) { btnOrigemDestinoTodosClick(); };
    btnDestinoOrigem->onClick = [this](QObject*) { btnDestinoOrigemClick(); };
    btnDestinoOrigemTodos->onClick = [this](QObject*) { btnDestinoOrigemTodosClick(); };
    onClose = [this](ui::Form&, ui::CloseAction&) { FormClose(); };
    // No list is open yet, so this first call leaves the four arrows disabled.
    HabilitarBotoesTransferencia();
    finishCreate();
}

TF_ExportacaoProdutosExpedidos::~TF_ExportacaoProdutosExpedidos() {
    // The teardown runs from user to used: the grids let go of the data sources, then the sources
    // are deleted, and the queries they point to go last.
    runDestroy();
    cxGridOrigem->setDataSource(nullptr);
    cxGridDestino->setDataSource(nullptr);
    delete DS_Origem;
    delete DS_Destino;
    delete Q_Origem;
    delete Q_Destino;
    // The comparison keeps the pointer intact when it refers to another instance.
    if (F_ExportacaoProdutosExpedidos == this) F_ExportacaoProdutosExpedidos = nullptr;
}

// Counts the boxes still tied to an order in the local tables. The undo uses it to tell whether
// the destination has been emptied.
int TF_ExportacaoProdutosExpedidos::lotesDoPedido(double pedido) {
    return conexao()
        .scalar("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_LOTE L JOIN KORVA_VEN.ITEM_PEDIDO I\n"
                "    ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO WHERE I.SEQUENCIAL_PEDIDO = :P",
                {{"P", pedido}})
        .toInt();
}

void TF_ExportacaoProdutosExpedidos::HabilitarBotoesTransferencia() {
    // The queries' events and the constructor both end up here, so the method tolerates being
    // called before the arrows exist.
    if (!btnOrigemDestino) return;
    const bool origem = Q_Origem && Q_Origem->active(), destino = Q_Destino && Q_Destino->active();
    // A move needs a box to take and an open list to receive it; the receiving list may be empty.
    // With 12 boxes in the origin and an open, empty destination, the two arrows to the right are
    // enabled and the two to the left are not.
    const bool ida = origem && !Q_Origem->isEmpty() && destino;
    const bool volta = destino && !Q_Destino->isEmpty() && origem;
    btnOrigemDestino->setEnabled(ida);
    btnOrigemDestinoTodos->setEnabled(ida);
    btnDestinoOrigem->setEnabled(volta);
    btnDestinoOrigemTodos->setEnabled(volta);
}

// ---- Orders and items ----------------------------------------------------------------------------

void TF_ExportacaoProdutosExpedidos::pedidoExit(bool origem) {
    // Both order fields share this method; the flag selects the field, label, remembered number
    // and link. The last two are references, so assigning them changes the members.
    ui::NumericEdit* edit = origem ? nedtPedOrigem : nedtPedDestino;
    ui::Label* rotulo = origem ? lblPedidoOrigem : lblPedidoDestino;
    double& antigo = origem ? pedidoOrigemAntigo : pedidoDestinoAntigo;
    QString& link = origem ? link_PedidoOrigem : link_PedidoDestino;
    const double pedido = edit->value();
    // The destination may not be the origin, also with both numbers 0; the remembered number waits for
    // that check, so a refused number is looked up again on the next exit.
    const auto comparaOrigem = [&] {
        if (!origem && nedtPedDestino->value() == nedtPedOrigem->value())
            erro("Pedido de Origem e Destino iguais, verifique!", nedtPedDestino);
    };
    if (pedido == 0) {
        // Zero means no order chosen. The remembered number is reset too, so typing the former
        // order again makes a fresh lookup.
        rotulo->setCaption("-");
        antigo = 0;
        comparaOrigem();
        return;
    }
    // Leaving the field with the number unchanged skips the lookup and keeps the open list. A new
    // number closes that list at once, so boxes of the previous order are not left on screen.
    if (pedido != antigo) {
        (origem ? Q_Origem : Q_Destino)->close();
        link.clear();
        // A returned order and a cancelled note's order were invoiced: they give their boxes all the same.
        const QString condicao = origem ? (executandoCancelamentoNFe || executandoDevolucao ? QString()
                                                                                          : QString(" AND P.SITUACAO <> 'F'"))
                                        : QString(" AND P.SITUACAO NOT IN ('F', 'C')");
        // The local database is asked first and the master only when it has no match, so an order
        // number present in both resolves to the local one. The status condition is part of the
        // query: a local order that fails it counts as not found and the search goes on.
        for (const QString& onde : {kLocal, kRemoto}) {
            const db::ResultSet rs = conexao().select(
                QString("SELECT C.RAZAO_SOCIAL, P.CODIGO_EMPRESA FROM %1 P, %2 C\n"
                        " WHERE C.CODIGO_CLIENTE = P.CODIGO_CLIENTE AND P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO%3")
                    .arg(em("KORVA_VEN.PEDIDO", onde), em("KORVA_FIN.CLIENTE", onde), condicao),
                {{"SEQUENCIAL_PEDIDO", pedido}});
            if (rs.rows.isEmpty()) continue;
            rotulo->setCaption(rs.rows[0].value(0).toString());
            link = onde;
            break;
        }
        // An empty link after the loop means neither database had an acceptable order. The label
        // is cleared before the error aborts the exit.
        if (link.isEmpty()) {
            rotulo->setCaption(QString());
            erro(origem ? "Pedido Inexistente ou já Faturado!" : "Pedido Inexistente, Cancelado ou já Faturado!", edit);
        }
    }
    comparaOrigem();
    // Reached only when the lookup and the comparison have passed, because erro leaves by
    // exception.
    antigo = pedido;
}

void TF_ExportacaoProdutosExpedidos::nedtPedOrigemExit() { pedidoExit(true); }

void TF_ExportacaoProdutosExpedidos::nedtPedDestinoExit() { pedidoExit(false); }

// Returns the reason why the order can't be moved as a whole, or an empty string when it can.
// itemExit shows the text, while SetarPedidoOrigemDestino only asks whether there is one. The
// composite test comes first, so an order with both kinds of product gets that message.
QString TF_ExportacaoProdutosExpedidos::itensCompostosOuSimilares(double pedido, const QString& link) {
    const QString item = em("KORVA_VEN.ITEM_PEDIDO", link), produto = em("KORVA_VEN.PRODUTO", link);
    if (conexao()
            .scalar(QString("SELECT COUNT(*) FROM %1 I, %2 P WHERE P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                            "   AND I.SEQUENCIAL_PEDIDO = :P\n"
                            "   AND (NVL(P.ROMANEIO_COMPOSICAO, 0) = 1 OR KORVA_MAT.COMPOSICAO_VIRTUAL(P.CODIGO_MATERIAL) = 1)")
                        .arg(item, produto),
                    {{"P", pedido}})
            .toInt() > 0)
        return "O Pedido Origem possui itens com produto composto! É necessário transferir item a item!";
    // The product counts as similar on either side of the relation: as a member of a group row or
    // as the product that row replaces.
    if (conexao()
            .scalar(QString("SELECT COUNT(*) FROM %1 I WHERE I.SEQUENCIAL_PEDIDO = :P AND EXISTS (SELECT 1 FROM %2 G\n"
                            "   WHERE G.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO OR G.PRODUTO_SUBSTITUIDO = I.SEQUENCIAL_PRODUTO)")
                        .arg(item, em("KORVA_VEN.GRUPO_PRODUTO", link)),
                    {{"P", pedido}})
            .toInt() > 0)
        return "O Pedido Origem possui itens com produto similar! É necessário transferir item a item!";
    return {};
}

// Loads one side's list. The SQL is set again on each call because the link can change the table
// names, and product code 0 asks for the boxes of the whole order. Opening fires afterOpen, which
// drops the old selection and refreshes the arrows.
void TF_ExportacaoProdutosExpedidos::abreLista(bool origem, const QString& link, double pedido, qint64 produto) {
    db::Query* q = origem ? Q_Origem : Q_Destino;
    q->close();
    q->setSql(caixasDoPedido(link));
    q->paramByName("SEQUENCIAL_PEDIDO").setValue(pedido);
    q->paramByName("CODIGO_PRODUTO").setValue(produto);
    q->open();
}

void TF_ExportacaoProdutosExpedidos::itemExit(bool origem) {
    const double pedido = (origem ? nedtPedOrigem : nedtPedDestino)->value();
    // Without an order there is nothing to look the item up in, so tabbing through an empty side
    // raises no error.
    if (pedido == 0) return;
    ui::NumericEdit* edit = origem ? Edt_ItemOrigem : Edt_ItemDestino;
    ui::Label* rotulo = origem ? lb_ItemOrigem : Lb_ItemDestino;
    double& escolhido = origem ? nSeqItemPedidoOrigem : nSeqItemPedidoDestino;
    // The field holds a product code, not the id of an order item; the id is found by the query
    // below and kept in escolhido.
    const qint64 produto = qint64(edit->value());
    db::Params filtro;
    filtro.add("SEQUENCIAL_PEDIDO", pedido);
    filtro.add("CODIGO_PRODUTO", produto);
    // On the destination side a local order without the item still counts as found locally.
    db::ResultSet rs = conexao().select(
        origem ? QString("SELECT PR.DESCRICAO, I.SEQUENCIAL_ITEM_PEDIDO FROM KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.PRODUTO PR\n"
                         " WHERE PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
                         "   AND (PR.CODIGO_PRODUTO = :CODIGO_PRODUTO OR :CODIGO_PRODUTO = 0)\n"
                         " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO")
               : QString("SELECT PR.DESCRICAO, I.SEQUENCIAL_ITEM_PEDIDO FROM KORVA_VEN.PEDIDO P CROSS JOIN KORVA_VEN.PRODUTO PR\n"
                         "  LEFT JOIN KORVA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
                         "       AND I.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO\n"
                         " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
                         "   AND (PR.CODIGO_PRODUTO = :CODIGO_PRODUTO OR :CODIGO_PRODUTO = 0)\n"
                         " ORDER BY CASE WHEN I.SEQUENCIAL_ITEM_PEDIDO IS NULL THEN 1 ELSE 0 END, I.SEQUENCIAL_ITEM_PEDIDO"),
        &filtro);
    // The local result is assumed until it proves empty; then the same product is sought on the
    // master and the list is opened from there.
    QString link = kLocal;
    if (rs.rows.isEmpty()) {
        rs = conexao().select(
            "SELECT PR.DESCRICAO, I.SEQUENCIAL_ITEM_PEDIDO FROM KORVA_VEN.ITEM_PEDIDO@MASTER I, KORVA_VEN.PRODUTO@MASTER PR\n"
            " WHERE PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
            "   AND (PR.CODIGO_PRODUTO = :CODIGO_PRODUTO OR :CODIGO_PRODUTO = 0)\n"
            " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO",
            &filtro);
        if (rs.rows.isEmpty()) {
            rotulo->setCaption(QString());
            erro("Item Pedido inexistente!", edit);
        }
        link = kRemoto;
    }
    // With a code typed, the first row wins. If product 1234 stands on items 301 and 307, item 301
    // is remembered as the target for boxes coming to this side, while the list still shows the
    // boxes of both, as it filters by product.
    if (produto != 0) {
        rotulo->setCaption(rs.rows[0].value(0).toString());
        // On the destination side the item id may be null when the order lacks the product. It
        // then becomes 0, which itensDestino reads as no restriction, leaving the choice to the
        // product match of each box.
        escolhido = rs.rows[0].value(1).toDouble();
    } else {
        // Only the origin refuses the whole-order choice; the destination may stay on 0 and have
        // its target item found box by box.
        if (origem)
            if (const QString recusa = itensCompostosOuSimilares(pedido, link); !recusa.isEmpty()) {
                rotulo->setCaption(QString());
                erro(recusa, edit);
            }
        rotulo->setCaption("<Todos>");
        escolhido = 0;
    }
    // Runs after the checks, so a refused item leaves the list that was open before as it is.
    abreLista(origem, link, pedido, produto);
    // After the origin item the user goes on with the destination order. The visibility test
    // matters because this handler is also called from code while the form may be hidden.
    if (origem && isVisible() && nedtPedDestino->isEnabled()) nedtPedDestino->setFocus();
}

void TF_ExportacaoProdutosExpedidos::Edt_ItemOrigemExit() { itemExit(true); }
void TF_ExportacaoProdutosExpedidos::Edt_ItemDestinoExit() { itemExit(false); }

void TF_ExportacaoProdutosExpedidos::pesquisa(ui::NumericEdit* edit, const QString& sql,
                                              const std::function<void()>& exit) {
    if (isVisible() && edit->isEnabled()) edit->setFocus();
    // The search window is created on first use and shared through its global pointer; later
    // searches use the same instance.
    if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = new TF_PesquisaGlobal2(nullptr);
    const QVariant v = F_PesquisaGlobal2->Open(sql, 1, 1, 4, pgWordSearch);
    // A null result means nothing was picked: the field keeps its number and the exit handler is
    // not run.
    if (v.isNull()) return;
    edit->setValue(v.toDouble());
    // A picked number passes through the same checks as a typed one, because setting the value
    // here is followed by the field's own exit handler.
    exit();
}

void TF_ExportacaoProdutosExpedidos::btnPsqPedOrigemClick() {
    // The list offers local orders; one that exists only on the master can still be typed, as the
    // exit handler looks there too. During a note cancellation invoiced orders are offered as
    // well, since theirs are the boxes to move.
    pesquisa(nedtPedOrigem,
             QString("SELECT P.SEQUENCIAL_PEDIDO \"Pedido\", P.NUMERO_PEDIDO \"Nr. Pedido\", P.DATA_EMISSAO \"Data Emissão\",\n"
                     "       C.RAZAO_SOCIAL \"Cliente\"\n"
                     "  FROM KORVA_VEN.PEDIDO P, KORVA_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = P.CODIGO_CLIENTE%1")
                 .arg(executandoCancelamentoNFe ? QString() : QString(" AND P.SITUACAO <> 'F'")),
             [this] { nedtPedOrigemExit(); });
}

void TF_ExportacaoProdutosExpedidos::btnPsqPedDestinoClick() {
    pesquisa(nedtPedDestino,
             "SELECT P.SEQUENCIAL_PEDIDO \"Pedido\", P.DATA_EMISSAO \"Data Emissão\", C.RAZAO_SOCIAL \"Cliente\"\n"
             "  FROM KORVA_VEN.PEDIDO P, KORVA_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = P.CODIGO_CLIENTE AND P.SITUACAO <> 'F'",
             [this] { nedtPedDestinoExit(); });
}

namespace {
QString itensDoPedido(double pedido) {
    // The number goes into the text because pesquisa takes plain SQL without parameters.
    // Converting to an integer first keeps all the digits: a large double passed to arg could come
    // out in exponent form.
    return QString("SELECT PR.CODIGO_PRODUTO \"Produto\", PR.DESCRICAO \"Descrição\"\n"
                   "  FROM KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.PRODUTO PR\n"
                   " WHERE PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND I.SEQUENCIAL_PEDIDO = %1")
        .arg(qint64(pedido));
}
}  // namespace

void TF_ExportacaoProdutosExpedidos::b_item_origemClick() {
    pesquisa(Edt_ItemOrigem, itensDoPedido(nedtPedOrigem->value()), [this] { Edt_ItemOrigemExit(); });
}

void TF_ExportacaoProdutosExpedidos::b_item_destinoClick() {
    pesquisa(Edt_ItemDestino, itensDoPedido(nedtPedDestino->value()), [this] { Edt_ItemDestinoExit(); });
}

// ---- Arrows ---------------------------------------------------------------------------------------

void TF_ExportacaoProdutosExpedidos::btnOrigemDestinoClick() {
    // nTodos notes which arrow was used: 0 for selected boxes, 1 for everything to the
    // destination, 2 for everything back. It is set before the question, so it changes even when
    // the user declines.
    nTodos = 0;
    if (ui::ask("Deseja transferir as caixas selecionadas e atualizar as quantidades dos itens de pedido origem/destino ?",
                ui::Buttons::YesNo, ui::mrNone, ".:: Confirmação ::.") != ui::mrYes)
        return;
    // The target item and the second link belong to the side that receives the boxes. The two left
    // arrows pass the same arguments with the sides exchanged.
    TransferirEtiquetas(cxGridOrigem, cxGridDestino, nedtPedOrigem->value(), nedtPedDestino->value(),
                        nSeqItemPedidoDestino, link_PedidoOrigem, link_PedidoDestino, false);
}

void TF_ExportacaoProdutosExpedidos::btnOrigemDestinoTodosClick() {
    nTodos = 1;
    // During a cancellation the question is skipped, because FormShow clicks this button itself
    // and the move is part of an operation already under way.
    if (!executandoCancelamentoNFe &&
        ui::ask("Deseja transferir todas caixas e atualizar as quantidades dos itens de pedido origem/destino ?",
                ui::Buttons::YesNo, ui::mrNone, ".:: Confirmação ::.") != ui::mrYes)
        return;
    TransferirEtiquetas(cxGridOrigem, cxGridDestino, nedtPedOrigem->value(), nedtPedDestino->value(),
                        nSeqItemPedidoDestino, link_PedidoOrigem, link_PedidoDestino, true);
}

void TF_ExportacaoProdutosExpedidos::btnDestinoOrigemClick() {
    nTodos = 0;
    if (ui::ask("Deseja transferir as caixas selecionadas e atualizar as quantidades dos itens de pedido origem/destino ?",
                ui::Buttons::YesNo, ui::mrNone, ".:: Confirmação ::.") != ui::mrYes)
        return;
    TransferirEtiquetas(cxGridDestino, cxGridOrigem, nedtPedDestino->value(), nedtPedOrigem->value(),
                        nSeqItemPedidoOrigem, link_PedidoDestino, link_PedidoOrigem, false);
}

void TF_ExportacaoProdutosExpedidos::btnDestinoOrigemTodosClick() {
    nTodos = 2;
    // No question during a cancellation here either: DesfazerTransferenciaPedidoOrigemDestino
    // clicks this button to bring the boxes back.
    if (!executandoCancelamentoNFe &&
        ui::ask("Deseja transferir todas caixas e atualizar as quantidades dos itens de pedido origem/destino ?",
                ui::Buttons::YesNo, ui::mrNone, ".:: Confirmação ::.") != ui::mrYes)
        return;
    TransferirEtiquetas(cxGridDestino, cxGridOrigem, nedtPedDestino->value(), nedtPedOrigem->value(),
                        nSeqItemPedidoOrigem, link_PedidoDestino, link_PedidoOrigem, true);
}

// ---- Transfer -------------------------------------------------------------------------------------

bool TF_ExportacaoProdutosExpedidos::ExcluirControleEtiqueta(const QString& caixa, double pedidoA, double pedidoB) {
    // The row that links the pair is looked for among all the box's rows: a box moved A→B→C→B keeps the
    // A→B row while the C→B move finds and deletes the B→C one.
    const QVariant id = conexao().scalar(
        "SELECT MAX(ID_CONTROLE_ETIQUETA) FROM KORVA_VEN.CONTROLE_ETIQUETA WHERE NUMERO_CAIXA = :CAIXA\n"
        "   AND ID_CONTROLE_ETIQUETA > 0\n"
        "   AND ((SEQUENCIAL_PEDIDO_ORIGEM = :A AND SEQUENCIAL_PEDIDO_DESTINO = :B)\n"
        "     OR (SEQUENCIAL_PEDIDO_ORIGEM = :B AND SEQUENCIAL_PEDIDO_DESTINO = :A))",
        {{"CAIXA", caixa}, {"A", pedidoA}, {"B", pedidoB}});
    // MAX without matching rows gives null, which means the box has no recorded move between these
    // two orders and the caller must write one.
    if (id.isNull()) return false;
    // Going back cancels the record instead of adding another. Box 77 moved from order 100 to 200
    // gets a row; moved from 200 to 100 it matches that row in reverse, and the row is deleted.
    conexao().execute("DELETE FROM KORVA_VEN.CONTROLE_ETIQUETA WHERE ID_CONTROLE_ETIQUETA = :ID", {{"ID", id}});
    return true;
}

void TF_ExportacaoProdutosExpedidos::TransferirEtiquetas(ui::DBGrid* de, ui::DBGrid* /*para*/, double pedidoOrigem,
                                                         double pedidoDestino, double itemDestino,
                                                         const QString& linkOrigem, const QString& linkDestino,
                                                         bool todos) {
    // Key 1 gathers the items the boxes leave and key 2 the items they reach. Both are emptied
    // first, otherwise items of an earlier move would be recalculated with this one.
    LimpaClausulaIn(1);
    LimpaClausulaIn(2);
    // The grid passed as origin decides the direction; the rows are read through the query behind
    // it.
    db::Query* lista = de == cxGridOrigem ? Q_Origem : Q_Destino;
    if (!lista->active() || lista->isEmpty()) {
        // An undo may find nothing to bring back, which is no error there. For a user's click it
        // is.
        if (vDesfazerTransferenciaPedido) return;
        erro("Nenhum Registro encontrado para transferir !");
    }
    // The target item of this move: a product chosen on the side the boxes leave needs one on the side
    // they go to.
    const bool ida = de == cxGridOrigem;
    if ((ida ? Edt_ItemOrigem : Edt_ItemDestino)->value() != 0 && (ida ? Edt_ItemDestino : Edt_ItemOrigem)->value() == 0)
        erro("Selecione o item de destino!");
    // The bulk arrows select the whole grid and then follow the same path as a manual selection.
    if (todos) de->selectAll();
    const QList<db::Bookmark> selecionadas = de->selectedRows();
    // The checks up to the start of the transaction leave through erro, so a refusal there has
    // nothing to roll back.
    if (selecionadas.isEmpty())
        erro("Selecione a(s) etiqueta(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !");
    if (pedidoOrigem == 0) erro("É necessário selecionar o pedido onde se encontram as etiquetas !");
    if (pedidoDestino == 0) erro("É necessário selecionar o pedido para onde serão movidas as etiquetas !");
    // The status is read again at the moment of the move, as the order may have been invoiced
    // since its number was typed. Returns and cancellations skip this, because they work on
    // invoiced orders.
    if (!executandoDevolucao && !executandoCancelamentoNFe &&
        conexao().scalar("SELECT SITUACAO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P", {{"P", pedidoOrigem}})
                .toString() == "F")
        erro("Não é permitido exportar caixas de Pedidos já Faturados!");

    db::Database& base = *db::defaultDatabase();
    // Inside a caller's transaction the transfer commits or rolls back only its own work.
    const bool propria = !base.inTransaction();
    // The savepoint name must be the same in the statements that set it, roll back to it and
    // release it.
    const QString ponto = "korva_transferencia_caixas";
    // The loop walks the query from row to row; the controls are detached so the grid does not
    // follow. Both the normal and the error path switch them on again.
    lista->disableControls();
    try {
        if (propria)
            base.startTransaction();
        else
            conexao().executeNative("SAVEPOINT " + ponto);
        // Whether receipt consistency rows must go depends on the category of the order being
        // left, so one read before the loop serves the whole move.
        const bool geraConsistencia =
            conexao()
                .scalar("SELECT NVL(C.GERA_CONSISTENCIA_ENTRADA, 0) FROM KORVA_VEN.PEDIDO P, KORVA_VEN.CATEGORIA_PEDIDO C\n"
                        " WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO AND P.SEQUENCIAL_PEDIDO = :P",
                        {{"P", pedidoOrigem}})
                .toInt() == 1;
        // The links stay the same during the run, so both statements are built once and only their
        // parameters change per box.
        const QString bloco = blocoMovimento(linkOrigem, linkDestino);
        const QString alvo = itensDestino(linkDestino);
        QString naoTransferidos, ultimoSemDestino;
        QStringList movidas;
        for (db::Bookmark b : selecionadas) {
            // Field values come from the current row, so the query must stand on the selected box
            // before anything is read.
            lista->gotoBookmark(b);
            const QVariant id = lista->fieldByName("ID_ITEM_PEDIDO_LOTE").value();
            const QString caixa = lista->fieldByName("NUMERO_CAIXA").asString();
            // The target is sought by the product in the box, not the product ordered, because a
            // substituted box has to fit what the destination order really lists.
            const db::ResultSet itens = conexao().select(
                alvo, {{"PEDIDO", pedidoDestino}, {"PRODUTO", lista->fieldByName("PRODUTO_EXPEDIDO").value()},
                       {"ITEM", itemDestino}});
            // A box without a target item stays where it is and the rest go on; the products
            // concerned are reported at the end.
            if (itens.rows.isEmpty()) {
                const QString produto = lista->fieldByName("PRODUTO").asString();
                // Only a repeat of the product just named is skipped. Unplaced boxes of products
                // A, A, B, A produce the list A, B, A, one product per line after the heading.
                if (produto != ultimoSemDestino) {
                    naoTransferidos += naoTransferidos.isEmpty()
                                           ? "Os seguintes produtos não estão cadastrados no pedido destino e não "
                                             "puderam ser transferidos." + QString(QChar(13)) + produto
                                           : QString(QChar(13)) + produto;
                    ultimoSemDestino = produto;
                }
                continue;
            }
            // The query sorts by item id, so the first row is the lowest matching item.
            const QVariant item = itens.rows[0].value(0);
            db::Params p;
            p.add("id_item_pedido_lote", id);
            p.add("seq_item_pedido_destino", item);
            conexao().execute(bloco, &p);
            // Recorded after the box has moved, so items of boxes that were skipped are not
            // recalculated on their account.
            InsereClausulaIn(1, lista->fieldByName("SEQUENCIAL_ITEM_PEDIDO").asFloat());
            InsereClausulaIn(2, item.toDouble());
            movidas << caixa;
            // The moved box's receipt consistency on the order it left.
            if (geraConsistencia)
                conexao().execute(
                    "DELETE FROM KORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO WHERE NUMERO_CAIXA = :C AND SEQUENCIAL_PEDIDO = :P",
                    {{"C", caixa}, {"P", pedidoOrigem}});
        }
        // With nothing moved the block below would have no statement between BEGIN and END, which
        // PL/SQL rejects.
        if (!movidas.isEmpty()) {
            // Reads back the item ids collected under a key. DISTINCT makes ten boxes that left
            // one item cause a single recalculation of it.
            const auto chave = [](int k) {
                QList<qint64> out;
                for (const auto& row :
                     conexao().select(QString("SELECT DISTINCT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = %1 ORDER BY 1").arg(k)).rows)
                    out << row.value(0).toLongLong();
                return out;
            };
            QString atualiza;
            atualiza = "BEGIN\n";
            // The items left behind are recalculated only for a local order outside a return or
            // cancellation; in the other cases their quantities stay as they were.
            if (linkOrigem == kLocal && !executandoDevolucao && !executandoCancelamentoNFe)
                for (qint64 i : chave(1))
                    atualiza += QString("  KORVA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO(%1);\n").arg(i);
            const QString noDestino = linkDestino == kRemoto ? "@MASTER" : "";
            // EXPEDIDO is set before the package recalculates the item. Both statements carry the
            // same suffix, so they act in the database that holds the destination order.
            for (qint64 i : chave(2))
                atualiza += QString("  UPDATE KORVA_VEN.ITEM_PEDIDO%2 SET EXPEDIDO = 1 WHERE SEQUENCIAL_ITEM_PEDIDO = %1;\n"
                                    "  KORVA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO%2(%1);\n")
                                .arg(i)
                                .arg(noDestino);
            conexao().execute(atualiza + "END;");
        }
        // One control row per moved box, also when some product had no target item.
        const QDateTime agora = db::serverNow();
        // The rows written in one run share a single server time. Only boxes that really moved are
        // in this list, and a box returning to its earlier order removes its row instead of
        // gaining one.
        for (const QString& caixa : movidas)
            if (!ExcluirControleEtiqueta(caixa, pedidoOrigem, pedidoDestino))
                conexao().execute(
                    "INSERT INTO KORVA_VEN.CONTROLE_ETIQUETA (ID_CONTROLE_ETIQUETA, NUMERO_CAIXA, SEQUENCIAL_PEDIDO_ORIGEM,\n"
                    "  SEQUENCIAL_PEDIDO_DESTINO, DATA_TRANSFERENCIA, USUARIO_TRANSFERENCIA)\n"
                    "VALUES (KORVA_VEN.SQ_CONTROLE_ETIQUETA.NEXTVAL, :CAIXA, :ORIGEM, :DESTINO, :DATA, USER)",
                    {{"CAIXA", caixa}, {"ORIGEM", pedidoOrigem}, {"DESTINO", pedidoDestino}, {"DATA", agora}});
        // The method commits only a transaction it started. Inside a caller's transaction the
        // savepoint is released and the final decision stays with the caller.
        if (propria) {
            if (base.inTransaction()) base.commit();
        } else {
            conexao().executeNative("RELEASE " + ponto);
        }
        lista->enableControls();
        // The lists are read again after the commit or release, so the boxes appear on their new
        // side.
        reabreListas();
        // Products that could not be placed do not undo the rest: the message comes when the other
        // moves are already settled.
        if (!naoTransferidos.isEmpty()) ui::showMessage(naoTransferidos, ui::MessageKind::Information);
    } catch (const std::exception& e) {
        // The text is copied out first, and a new error carrying only that text is raised once the
        // cleanup is done.
        const QString texto = QString::fromUtf8(e.what());
        if (propria) {
            if (base.inTransaction()) base.rollback();
        } else {
            // Rolling back to the savepoint undoes the boxes moved so far and leaves the caller's
            // earlier work in place.
            conexao().executeNative("ROLLBACK TO " + ponto);
            conexao().executeNative("RELEASE " + ponto);
        }
        lista->enableControls();
        reabreListas();
        // The caller has to learn of the failure, so the error goes up after the lists show the
        // restored state. Its original type is not kept, only the message.
        throw std::runtime_error(texto.toStdString());
    }
}

void TF_ExportacaoProdutosExpedidos::reabreListas() {
    // Only a list that was ever opened has a statement to read again.
    for (db::Query* q : {Q_Origem, Q_Destino})
        if (!q->sql().text().isEmpty()) {
            // Closing and opening repeats the same SQL with the parameters already bound, so the
            // order and product filters remain.
            q->close();
            q->open();
        }
}

// ---- Cancellation, undo ---------------------------------------------------------------------------

void TF_ExportacaoProdutosExpedidos::SetarPedidoOrigemDestino(double AOrigem, double ADestino) {
    // Without both numbers there is no pair to work on, and the cancellation flag is left
    // untouched.
    if (AOrigem == 0 || ADestino == 0) return;
    executandoCancelamentoNFe = true;
    vSimilarComposicao = false;
    nedtPedOrigem->setValue(AOrigem);
    Edt_ItemOrigem->setValue(0);
    nedtPedDestino->setValue(ADestino);
    Edt_ItemDestino->setValue(0);
    // Must be known before the window is shown, because FormShow uses it to choose between moving
    // the whole order and letting the user go item by item.
    vSimilarComposicao = !itensCompostosOuSimilares(AOrigem, kLocal).isEmpty();
    // showModal leads to FormShow, where the work is done. The undo stays without a window and
    // calls FormShow itself.
    if (!vDesfazerTransferenciaPedido) showModal();
}

void TF_ExportacaoProdutosExpedidos::FormShow() {
    TF_Single_Form5::FormShow();
    for (ui::SpeedButton* b : {btnOrigemDestino, btnOrigemDestinoTodos, btnDestinoOrigem, btnDestinoOrigemTodos})
        b->setEnabled(false);
    // A number set from code has not passed through an exit event, so the handler is run here to
    // find the order's database and customer. The field is then locked.
    if (nedtPedOrigem->value() != 0) {
        nedtPedOrigemExit();
        nedtPedOrigem->setEnabled(false);
    }
    if (nedtPedDestino->value() != 0) {
        nedtPedDestinoExit();
        nedtPedDestino->setEnabled(false);
    }
    // An ordinary opening ends here, and so does an undo, which needs both orders looked up but
    // must not start the forward move.
    if (!executandoCancelamentoNFe || vDesfazerTransferenciaPedido) return;
    if (!vSimilarComposicao) {
        // Nothing composite or similar: the whole order moves while the window opens.
        Edt_ItemOrigem->setEnabled(true);
        // With item 0 this opens the boxes of the whole order, which the move below takes its rows
        // from.
        Edt_ItemOrigemExit();
        // The arrow rule wants both lists open and the destination's is opened further down, so
        // the button is enabled by hand before it is clicked.
        btnOrigemDestinoTodos->setEnabled(true);
        // An empty origin would make the transfer stop with an error message, so there is no click
        // when there is nothing to move.
        if (Q_Origem->active() && !Q_Origem->isEmpty()) btnOrigemDestinoTodos->click();
        Edt_ItemDestino->setEnabled(true);
        // Opened after the move, so the destination list already contains the boxes that arrived.
        Edt_ItemDestinoExit();
    }
    // When the whole order was moved the window is for viewing and its controls are locked. With
    // composite or similar products they stay usable, because the user must pair the items.
    for (QWidget* w : std::initializer_list<QWidget*>{nedtPedOrigem, nedtPedDestino, Edt_ItemOrigem, Edt_ItemDestino,
                                                      pnlOrigem, pnlDestino, pnlMeio, btnDestinoOrigemTodos,
                                                      btnDestinoOrigem, btnOrigemDestinoTodos, b_item_origem,
                                                      b_item_destino})
        w->setEnabled(vSimilarComposicao);
    // The order searches stay off in both cases, as the pair of orders was given by the caller.
    btnPsqPedOrigem->setEnabled(false);
    btnPsqPedDestino->setEnabled(false);
}

void TF_ExportacaoProdutosExpedidos::FormClose() {
    // Starts as false, so closing outside a cancellation, or without an origin order, reports no
    // finished transfer.
    vFinalizadaTransferencia = false;
    const double pedido = nedtPedOrigem->value();
    if (!executandoCancelamentoNFe || pedido <= 0) return;
    // The whole-order list is refused for such products, so the check goes through the order
    // product by product.
    if (vSimilarComposicao) {
        const db::ResultSet codigos = conexao().select(
            "SELECT PR.CODIGO_PRODUTO FROM KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.PRODUTO PR\n"
            " WHERE PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND I.SEQUENCIAL_PEDIDO = :P ORDER BY I.SEQUENCIAL_ITEM_PEDIDO",
            {{"P", pedido}});
        // Begins as true when the order has items, and one product with boxes left is enough to
        // make it false. For codes 10, 20 and 30 with a box remaining under 20, the result is
        // false even though 30 is empty.
        vFinalizadaTransferencia = !codigos.rows.isEmpty();
        Edt_ItemOrigem->setEnabled(true);
        for (const auto& row : codigos.rows) {
            Edt_ItemOrigem->setValue(row.value(0).toDouble());
            Edt_ItemOrigemExit();
            if (!Q_Origem->isEmpty()) vFinalizadaTransferencia = false;
        }
        return;
    }
    // Reads the origin list again for the whole order; a cleared link falls back to the local
    // tables.
    abreLista(true, link_PedidoOrigem.isEmpty() ? kLocal : link_PedidoOrigem, pedido, 0);
    // The transfer is complete when no box remains in the origin.
    vFinalizadaTransferencia = Q_Origem->isEmpty();
}

bool TF_ExportacaoProdutosExpedidos::DesfazerTransferenciaPedidoOrigemDestino(double AOrigem, double ADestino) {
    // Returns true when the cancellation may go on. Without a pair of orders there is nothing to
    // bring back.
    if (AOrigem == 0 || ADestino == 0) return true;
    // Set before SetarPedidoOrigemDestino is called, because it is what keeps that method from
    // opening the window.
    vDesfazerTransferenciaPedido = true;
    executandoCancelamentoNFe = true;
    vSimilarComposicao = false;
    // Besides filling the fields, this call works out vSimilarComposicao again, which the branch
    // below depends on.
    SetarPedidoOrigemDestino(AOrigem, ADestino);
    // An earlier FormShow may have locked these fields, and the undo reuses the form.
    for (ui::NumericEdit* e : {nedtPedOrigem, Edt_ItemOrigem, nedtPedDestino, Edt_ItemDestino}) e->setEnabled(true);
    nedtPedOrigem->setValue(AOrigem);
    Edt_ItemOrigem->setValue(0);
    nedtPedDestino->setValue(ADestino);
    Edt_ItemDestino->setValue(0);
    // Called directly since no window is shown. It looks up both orders and returns before the
    // forward move.
    FormShow();
    // Composite or similar products were paired by hand, so they are not returned in bulk. The
    // user must have emptied the destination beforehand: with 3 boxes left there the answer is
    // false, with none it is true.
    if (vSimilarComposicao) {
        if (lotesDoPedido(ADestino) > 0) {
            ui::showMessage("Não é possível prosseguir com o Cancelamento porque restaram itens da expedição pra serem "
                            "transferidos para o Pedido de Destino! Por favor, clique novamente em \"Transferência "
                            "Expedição\" de todos os Pedidos de Destino",
                            ui::MessageKind::Error);
            return false;
        }
        return true;
    }
    // Both lists must be open before the move: the destination one supplies the rows, and each
    // exit handler resets its side's chosen item to 0.
    Edt_ItemOrigemExit();
    Edt_ItemDestinoExit();
    // Enabled by hand so that the click goes through even if the arrow rule left the button off.
    // If the destination is empty, the transfer returns silently because of the undo flag.
    btnDestinoOrigemTodos->setEnabled(true);
    btnDestinoOrigemTodos->click();
    return true;
}
