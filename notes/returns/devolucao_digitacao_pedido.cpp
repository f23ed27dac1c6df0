/*
 * Shows and edits the order that goods returned by a customer are invoiced on again, on the order
 * row that the return wizard owns. The header boxes write straight into that row, while the items
 * live in a separate cached query whose posts and deletions go to the database at once through its
 * events. Items enter by SQL, copied from the open return or from a product's composition, and the
 * list is then reopened to show them. Posting an item runs the price checks first and reopens the
 * list afterwards, so unit codes change between their shown and stored forms along the way.
 * Closing settles what remains: an order with no items or an abandoned one is deleted, and a saved
 * one joins a new load list.
 */
#include "notes/returns/devolucao_digitacao_pedido.h"

#include <QVBoxLayout>

#include "framework/form5.h"
#include "framework/korva.h"
#include "framework/pesquisa_global.h"
#include "framework/rotinas.h"
#include "notes/returns/devolucao_mercadoria.h"
#include "notes/returns/devolucao_mercadoria_assistente.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

// Points to the form built last: the constructor sets it, and the destructor clears it if it still
// points to the form being destroyed.
TF_DevolucaoDigitacaoPedido* F_DevolucaoDigitacaoPedido = nullptr;

namespace {

db::Connection& conexao() { return db::defaultDatabase()->connection(); }

const char* kItens = R"SQL(SELECT /*PRG #5122*/ I.SEQUENCIAL_ITEM_PEDIDO, I.SEQUENCIAL_PRODUTO, I.SEQUENCIAL_PEDIDO, I.QUANTIDADE,
       I.VALOR_UNITARIO, I.VALOR_UNITARIO_TABELA, I.DESCONTO, I.MODO_EMBARQUE, I.PRECO_CUSTO, I.EXPEDIDO EXPEDIDO_ITEM,
       I.ACRESCIMO_FINANCEIRO, I.DATA_VALIDADE, I.ROTULO, NVL(I.VALOR_UNITARIO_US, 0) - NVL(I.ACRESCIMO_FINANCEIRO, 0) * I.QUANTIDADE VALOR_TOTAL_US,
       I.QUANTIDADE_FATURAMENTO, I.UNIDADE_MEDIDA_FATURAMENTO, I.VALOR_UNITARIO_FATURAMENTO, I.PESO_MINIMO_NEGOCIADO,
       I.VALOR_UNITARIO_MINIMO, DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', 'UN', 'KG') TIPO_UNIDADE_MEDIDA,
       DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', 'UNIDADE', 'QUILOS') DESC_UNIDADE, P.CODIGO_PRODUTO, P.DESCRICAO NOME,
       P.SEQUENCIAL_LINHA, P.PESO_BRUTO, P.PESO_LIQUIDO,
       ROUND(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN I.QUANTIDADE * NVL(P.PESO_LIQUIDO, 0) * I.VALOR_UNITARIO
                  ELSE I.QUANTIDADE * I.VALOR_UNITARIO END, 2) VALOR_TOTAL,
       ROUND((SELECT SUM(CASE WHEN X.TIPO_UNIDADE_MEDIDA = 'U' THEN X.QUANTIDADE * NVL(Y.PESO_LIQUIDO, 0) * X.VALOR_UNITARIO
                              ELSE X.QUANTIDADE * X.VALOR_UNITARIO END)
                FROM KORVA_VEN.ITEM_PEDIDO X JOIN KORVA_VEN.PRODUTO Y ON Y.SEQUENCIAL_PRODUTO = X.SEQUENCIAL_PRODUTO
               WHERE X.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO), 2) VALOR_TOTAL_GERAL,
       (SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_LOTE L WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO
           AND L.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO) EXPEDIDO
  FROM KORVA_VEN.ITEM_PEDIDO I JOIN KORVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
 WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND I.SEQUENCIAL_ITEM_PEDIDO > 0
 ORDER BY I.SEQUENCIAL_ITEM_PEDIDO)SQL";

// The list joins two tables and computes columns, so its changes are written by this statement. A
// column missing here is never saved from the grid: VALOR_TOTAL, for one, is only shown. The unit
// goes in as it stands in the row, which is why the stored code must be back before the post.
const char* kAlteraItem = R"SQL(UPDATE /*PRG #5122*/ KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE = :QUANTIDADE, VALOR_UNITARIO = :VALOR_UNITARIO,
  VALOR_UNITARIO_TABELA = :VALOR_UNITARIO_TABELA, PRECO_CUSTO = :PRECO_CUSTO, TIPO_UNIDADE_MEDIDA = :TIPO_UNIDADE_MEDIDA,
  VALOR_UNITARIO_FATURAMENTO = :VALOR_UNITARIO_FATURAMENTO, UNIDADE_MEDIDA_FATURAMENTO = :UNIDADE_MEDIDA_FATURAMENTO,
  QUANTIDADE_FATURAMENTO = :QUANTIDADE_FATURAMENTO, PESO_MINIMO_NEGOCIADO = :PESO_MINIMO_NEGOCIADO,
  VALOR_UNITARIO_MINIMO = :VALOR_UNITARIO_MINIMO
 WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO)SQL";

// Two decimals by value × 100 rounded half to even.
double arredonda2(double v) { return Arredonda(2, v); }

// Never returns: the Abort unwinds to the caller and stops the post in progress after the user has
// read the message. Code after a call may therefore rely on the refused condition being false.
[[noreturn]] void recusa(const QString& texto, ui::MessageKind tipo) {
    ui::showMessage(texto, tipo);
    throw ui::Abort();
}

// True while the row has an edit or insert pending; an open query that is only being browsed gives
// false.
bool ativoOuInserindo(const db::Query& q) {
    return q.state() == db::DataSetState::Edit || q.state() == db::DataSetState::Insert;
}

}  // namespace

// Builds the controls in code and binds them to the wizard's order source, so nothing typed in the
// header is copied by hand. The wizard must outlive this form: its query is used throughout, and
// the destructor still reads it.
TF_DevolucaoDigitacaoPedido::TF_DevolucaoDigitacaoPedido(TF_DevolucaoMercadoriaAssistente* assistente)
    : TF_DetailGrid2(assistente, "F_DevolucaoDigitacaoPedido"), assistente_(assistente) {
    setCaption(QString::fromUtf8("Digitação Pedido"));
    F_DevolucaoDigitacaoPedido = this;
    assistente_->digitacao = this;
    db::DataSource* ds = assistente_->DS_Pedido;
    // Makes a captioned edit already bound to a column of the order row. What is typed goes into
    // the wizard's record and reaches the database when that record is posted and applied.
    auto campo = [&](QBoxLayout* row, const QString& nome, const QString& caption, const char* field) {
        auto* e = ui::labelled(row, caption, new ui::DBEdit(this, nome));
        e->bind(ds, field);
        return e;
    };
    auto botaoPesquisa = [this](QBoxLayout* row, const QString& nome) {
        auto* b = new ui::SpeedButton(this, nome, "...");
        row->addWidget(b);
        return b;
    };
    // What a code resolves to is shown beside its box.
    auto nome = [&](QBoxLayout* row, const QString& objeto, const char* field) {
        auto* t = new ui::DBText(this, objeto);
        t->bind(ds, field);
        row->addWidget(t, 1);
        return t;
    };
    QHBoxLayout* l = ui::addRow(Corpo);
    l->addWidget(new QLabel("Pedido"));
    auto* numeroPedido = nome(l, "txtNumeroPedido", "NUMERO_PEDIDO");
    QFont grande = numeroPedido->font();
    grande.setPointSizeF(grande.pointSizeF() * 1.6);
    grande.setBold(true);
    numeroPedido->setFont(grande);
    l->addWidget(new QLabel("Data"));
    nome(l, "txtDataEmissao", "DATA_EMISSAO");
    l = ui::addRow(Corpo);
    dbEmpresa = campo(l, "dbEmpresa", "Empresa", "CODIGO_EMPRESA");
    SpeedButton1 = botaoPesquisa(l, "SpeedButton1");
    nome(l, "txtEmpresa", "RAZAO_SOCIAL");
    pnlRegiaoVenda = new ui::Panel(this, "pnlRegiaoVenda");
    auto* lr = new QHBoxLayout(pnlRegiaoVenda);
    dbRegiaoVenda = campo(lr, "dbRegiaoVenda", QString::fromUtf8("Região de Venda"), "SEQUENCIAL_REGIAO_VENDA");
    SpeedButton2 = botaoPesquisa(lr, "SpeedButton2");
    nome(lr, "txtRegiaoVenda", "REGIAO_VENDA");
    l->addWidget(pnlRegiaoVenda);
    pnlEquipeVenda = new ui::Panel(this, "pnlEquipeVenda");
    auto* le = new QHBoxLayout(pnlEquipeVenda);
    dbEquipeVenda = campo(le, "dbEquipeVenda", "Equipe de Venda", "CODIGO_EQUIPE_VENDA");
    b_EquipeVenda = botaoPesquisa(le, "b_EquipeVenda");
    nome(le, "txtEquipeVenda", "DESCRICAO_EQUIPE_VENDA");
    l->addWidget(pnlEquipeVenda);
    l = ui::addRow(Corpo);
    dbRepresentante = campo(l, "dbRepresentante", "Agente", "CODIGO_ENTIDADE_REPRESENTANTE");
    b_representante = new ui::SpeedButton(this, "b_representante", "...");
    l->addWidget(b_representante);
    nome(l, "txtRepresentante", "NOME_FANTASIA_REPRESENTANTE");
    dbCliente = campo(l, "dbCliente", "Cliente", "CODIGO_ENTIDADE_CLIENTE");
    b_Cliente = botaoPesquisa(l, "b_Cliente");
    nome(l, "txtCliente", "NOME_FANTASIA_CLIENTE");
    pnlSecao = new ui::Panel(this, "pnlSecao");
    auto* ls = new QHBoxLayout(pnlSecao);
    dbSecao = campo(ls, "dbSecao", QString::fromUtf8("Seção"), "ID_SECAO_COMERCIAL");
    b_secao = botaoPesquisa(ls, "b_secao");
    nome(ls, "txtSecao", "DESCRICAO_SECAO_COMERCIAL");
    l->addWidget(pnlSecao);
    l = ui::addRow(Corpo);
    dbCategoria = campo(l, "dbCategoria", "Categoria", "SEQUENCIAL_CATEGORIA_PEDIDO");
    B_Categoria = botaoPesquisa(l, "B_Categoria");
    nome(l, "txtCategoria", "DESCRICAO_CATEGORIA");
    dbTabelaPreco = campo(l, "dbTabelaPreco", QString::fromUtf8("Tabela Preço"), "NUMERO_TABELA");
    B_TabelaPreco = new ui::SpeedButton(this, "B_TabelaPreco", "...");
    l->addWidget(B_TabelaPreco);
    nome(l, "txtTabelaPreco", "DESCRICAO_TABELA_PRECO");
    dbCondicaoPagamento = campo(l, "dbCondicaoPagamento", QString::fromUtf8("Condição Pagamento"), "CODIGO_CONDICAO_PAGAMENTO");
    B_CondicaoPagamento = new ui::SpeedButton(this, "B_CondicaoPagamento", "...");
    l->addWidget(B_CondicaoPagamento);
    nome(l, "txtCondicaoPagamento", "DESCRICAO_CONDICAO_PAGAMENTO");
    dbEspecie = campo(l, "dbEspecie", QString::fromUtf8("Espécie Pagamento"), "ID_ESPECIE_COBRANCA");
    B_EspeciePagamento = botaoPesquisa(l, "B_EspeciePagamento");
    nome(l, "txtEspecie", "DESCRICAO_ESPECIE_COBRANCA");
    l = ui::addRow(Corpo);
    cbDataEntrega = new ui::CheckBox(this, "cbDataEntrega", "Data Entrega");
    l->addWidget(cbDataEntrega);
    dbDataEntrega = new ui::DBDateEdit(this, "dbDataEntrega");
    dbDataEntrega->bind(ds, "DATA_ENTREGA");
    l->addWidget(dbDataEntrega);
    l->addStretch(1);
    // The order's products, discounts and remarks, one page each.
    PageControl1 = new ui::PageControl(this, "PageControl1");
    tsProdutos = PageControl1->addPage("tsProdutos", "&Produtos");
    tsDescontos = PageControl1->addPage("tsDescontos", "Descontos");
    tsObservacoes = PageControl1->addPage("tsObservacoes", QString::fromUtf8("&Observações"));
    Corpo->addWidget(PageControl1, 1);
    auto* paginaProdutos = new QVBoxLayout(tsProdutos);
    auto* paginaDescontos = new QVBoxLayout(tsDescontos);
    auto* paginaObservacoes = new QVBoxLayout(tsObservacoes);
    pnlDescontos = new ui::Panel(tsDescontos, "pnlDescontos", "Descontos");
    auto* ld = new QHBoxLayout(pnlDescontos);
    // Returns the panel rather than the edit, so that a discount can be shown or hidden as a
    // whole, with its caption and percent sign.
    auto desconto = [&](const QString& painel, const QString& nome, const QString& caption, const char* field) {
        auto* p = new ui::Panel(pnlDescontos, painel);
        auto* l = new QHBoxLayout(p);
        auto* e = ui::labelled(l, caption, new ui::DBEdit(p, nome));
        e->bind(ds, field);
        l->addWidget(new QLabel("%"));
        ld->addWidget(p);
        return p;
    };
    pnlDescontoPromocional = desconto("pnlDescontoPromocional", "dbDescontoPromocional", "Desconto Promocional", "DESCONTO_PROMOCIONAL");
    pnlDescontoFinanceiro = desconto("pnlDescontoFinanceiro", "dbDescontoFinanceiro", "Desconto Financeiro", "DESCONTO_DUPLICATA");
    pnlDescontoEspecial = desconto("pnlDescontoEspecial", "dbDescontoEspecial", "Desconto Especial", "DESCONTO_ESPECIAL");
    paginaDescontos->addWidget(pnlDescontos);
    paginaDescontos->addStretch(1);
    auto* observacoes = new ui::Panel(tsObservacoes, "pnlObservacoes", QString::fromUtf8("&Observações"));
    auto* lo = new QHBoxLayout(observacoes);
    const char* memos[][3] = {{"dbObsFaturamento", " Obs. Faturamento ", "OBSERVACAO_NOTA"},
                              {"dbObsExpedicao", " Obs. Expedição ", "OBSERVACAO"}};
    for (const auto& m : memos) {
        auto* coluna = new QVBoxLayout;
        lo->addLayout(coluna);
        coluna->addWidget(new QLabel(QString::fromUtf8(m[1])));
        auto* memo = new ui::DBMemo(observacoes, m[0]);
        memo->bind(ds, m[2]);
        coluna->addWidget(memo);
    }
    paginaObservacoes->addWidget(observacoes, 1);
    // Not bound to the order, unlike the two memos above: its text is read in FormClose and goes
    // into the load list's remarks.
    MemoRomaneio = new ui::Memo(tsObservacoes, "MemoRomaneio");
    paginaObservacoes->addWidget(new QLabel(QString::fromUtf8(" Obs. Romaneio ")));
    paginaObservacoes->addWidget(MemoRomaneio);
    b_devolucao = new ui::SpeedButton(this, "b_devolucao", QString::fromUtf8("&Devolução"));
    // Stays hidden until FormShow decides by Historico_Pedido.
    b_devolucao->setVisible(false);
    Corpo->addWidget(b_devolucao);

    Q_VerificaPermissao = new db::Query();
    // By equality on the trimmed, upper-cased user: a pattern would let "A%" match every user.
    Q_VerificaPermissao->setSql("SELECT /*PRG #5122*/ VISUALIZAR_PEDIDOS, ALTERAR_PEDIDOS FROM KORVA_RH.FUNCIONARIO\n"
                                " WHERE USERNAME = :USUARIO");
    Q_Cliente = new db::Query();
    // The left join keeps the entity's row even when it has no client record; the client columns
    // are then null and TEM_SECAO is 0.
    Q_Cliente->setSql("SELECT /*PRG #5122*/ E.ID_ENTIDADE, C.CGC CGC_MATRIZ,\n"
                      "  (SELECT COUNT(*) FROM KORVA_VEN.SECAO_COMERCIAL_CLIENTE S WHERE S.CODIGO_CLIENTE = C.CODIGO_CLIENTE) TEM_SECAO\n"
                      "  FROM KORVA_VEN.ENTIDADE E LEFT JOIN KORVA_FIN.CLIENTE C ON C.ID_ENTIDADE = E.ID_ENTIDADE\n"
                      " WHERE E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE");

    Q_Credito_Cliente = new db::Query();
    // The inner query names the sums so that the outer one can subtract them. Debt is open
    // receivables plus open post-dated cheques: with a limit of 10,000, a debt of 2,500 and
    // pending orders of 1,500, the balance is 6,000. Nulls in limits and sums count as 0.
    // LIMITE_PEDIDO is shown beside the balance but takes no part in it.
    Q_Credito_Cliente->setSql(
        "SELECT /*PRG #5122*/ X.*, X.LIMITE_CREDITO - X.LIMITE_DEBITO - X.PEDIDOS_PENDENTES SALDO FROM (\n"
        "SELECT NVL(C.LIMITE_CREDITO, 0) LIMITE_CREDITO,\n"
        "  NVL((SELECT SUM(KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER)) FROM KORVA_FIN.TITULO_RECEBER T\n"
        "        WHERE T.CODIGO_CLIENTE = C.CODIGO_CLIENTE), 0)\n"
        "  + NVL((SELECT SUM(KORVA_FIN.PKG_CHEQUE_PRE.VALOR_ABERTO(H.SEQUENCIAL_CHEQUE_PRE, TRUNC(SYSDATE))) FROM KORVA_FIN.CHEQUE_PRE H\n"
        "        WHERE H.CODIGO_CLIENTE = C.CODIGO_CLIENTE), 0) LIMITE_DEBITO,\n"
        "  NVL(C.LIMITE_PEDIDO, 0) LIMITE_PEDIDO, S.DESCRICAO,\n"
        "  KORVA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(C.CODIGO_CLIENTE, :CODIGO_EMPRESA, :SEQUENCIAL_PEDIDO) PEDIDOS_PENDENTES\n"
        "  FROM KORVA_FIN.CLIENTE C LEFT JOIN KORVA_FIN.SITUACAO_CLIENTE S ON S.CODIGO_SITUACAO = C.CODIGO_SITUACAO\n"
        " WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE) X");
    auto* credito = new ui::Panel(this, "pnlCredito", QString::fromUtf8("Situação do Cliente "));
    auto* lc = new QHBoxLayout(credito);
    // Pairs the address of each label member with its object name, so one loop creates the label
    // and stores it in its member. abreCredito fills in the captions.
    for (auto [alvo, nome] : {std::pair{&Lb_LimiteCredito, "Lb_LimiteCredito"}, std::pair{&Lb_Debito, "Lb_Debito"},
                              std::pair{&Lb_Saldo, "Lb_Saldo"}, std::pair{&Lb_LimitePedido, "Lb_LimitePedido"},
                              std::pair{&Lb_Situacao, "Lb_Situacao"}}) {
        *alvo = new ui::Label(credito, nome);
        lc->addWidget(*alvo);
    }
    Lb_Debito->setFontStyle(Qt::red);
    Corpo->addWidget(credito);

    Q_Item_Pedido = new db::Query();
    Q_Item_Pedido->objectName = "Q_Item_Pedido";
    Q_Item_Pedido->setSql(kItens);
    UpdQ_Item_Pedido = new db::UpdateSql();
    // There is an update and a delete statement but no insert: new items are written by
    // b_adicionaClick and b_composicaoClick with their own SQL and appear when the list is
    // reopened.
    UpdQ_Item_Pedido->modifySQL.setText(kAlteraItem);
    UpdQ_Item_Pedido->deleteSQL.setText(
        "DELETE /*PRG #5122*/ FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO");
    // With cached updates a post stays in memory until applyUpdates. The afterPost and afterDelete
    // events apply and commit at once, so a change does not wait for the order to be saved.
    Q_Item_Pedido->cachedUpdates = true;
    Q_Item_Pedido->updateObject = UpdQ_Item_Pedido;
    // Stops the grid from opening a blank row, for example on moving past the last one. Such a row
    // would have no product or key.
    Q_Item_Pedido->beforeInsert = [](db::Query&) { throw ui::Abort(); };
    Q_Item_Pedido->afterOpen = [](db::Query& q) {
        for (const char* f : {"VALOR_TOTAL", "DESCONTO"}) q.fieldByName(f).setDisplayFormat("#,###,###,##0.00");
        for (const char* f : {"VALOR_UNITARIO", "VALOR_TOTAL_GERAL", "PRECO_CUSTO", "QUANTIDADE", "VALOR_UNITARIO_FATURAMENTO",
                              "QUANTIDADE_FATURAMENTO"})
            q.fieldByName(f).setDisplayFormat("###,##0.00");
    };
    Q_Item_Pedido->beforePost = [this](db::Query&) { Q_Item_PedidoBeforePost(); };
    Q_Item_Pedido->afterPost = [this](db::Query&) { Q_Item_PedidoAfterPost(); };
    // The deletion is written immediately. The add button comes back on because the order may now
    // lack a returned product, which b_adicionaClick would then bring in again.
    Q_Item_Pedido->afterDelete = [this](db::Query& q) {
        q.applyUpdates();
        q.commitUpdates();
        b_adiciona->setEnabled(true);
    };
    DSQ_Item_Pedido = new db::DataSource(Q_Item_Pedido);
    Q_Peso = new db::Query();
    // An item by weight adds its quantity and any other adds quantity times the product's net
    // weight: 50 kg plus 10 units of 12 kg give 170. The figure is built on net weight, whatever
    // its alias says.
    Q_Peso->setSql("SELECT /*PRG #5122*/ NVL(SUM(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'P' THEN I.QUANTIDADE\n"
                   "  ELSE NVL(P.PESO_LIQUIDO, 0) * I.QUANTIDADE END), 0) PESO_BRUTO\n"
                   "  FROM KORVA_VEN.ITEM_PEDIDO I JOIN KORVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                   " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO");
    // Q_Item_PedidoBeforePost fills the parameters and opens this once per posted item. It yields
    // the minimum, base, promotional and released prices that the typed price is held against.
    Q_PPL_TABELA_PRECO = new db::Query();
    Q_PPL_TABELA_PRECO->setSql(
        "SELECT /*PRG #5122*/ * FROM TABLE(KORVA_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO(:SEQ_TABELA_PRECO, :SEQ_PRODUTO,\n"
        "  :CODIGO_EMPRESA, :CODIGO_CLIENTE, :SEQ_CONDICAO_PAGAMENTO, :DATA, :SEQUENCIAL_LINHA, :SEQUENCIAL_REGIAO_VENDA,\n"
        "  :CODIGO_REPRESENTANTE, :SEQ_ESPECIE_COBRANCA, :ID_SECAO_COMERCIAL, :PESO))");
    DBGrid1 = new ui::DBGrid(this, "DBGrid1");
    DBGrid1->setDataSource(DSQ_Item_Pedido);
    // Column positions are used as plain numbers elsewhere: 3 is the quantity, 4 the unit, 5 the
    // unit price, 6 the total and 7 to 9 the invoicing columns. Adding or moving a column means
    // changing the read-only list, the key and column-exit handlers, FormShow and the
    // setSelectedIndex calls with it.
    DBGrid1->addColumn("CODIGO_PRODUTO", "Produto", 60);
    DBGrid1->addColumn("NOME", QString::fromUtf8("Descrição"), 200);
    DBGrid1->addColumn("DATA_VALIDADE", "Validade", 70);
    DBGrid1->addColumn("QUANTIDADE", "Quantidade", 80);
    DBGrid1->addColumn("TIPO_UNIDADE_MEDIDA", "Und", 40);
    DBGrid1->addColumn("VALOR_UNITARIO", QString::fromUtf8("Unitário"), 80);
    DBGrid1->addColumn("VALOR_TOTAL", "Total", 80);
    DBGrid1->addColumn("UNIDADE_MEDIDA_FATURAMENTO", "Unidade Faturamento", 80);
    DBGrid1->addColumn("QUANTIDADE_FATURAMENTO", "Quantidade Faturamento", 90);
    DBGrid1->addColumn("VALOR_UNITARIO_FATURAMENTO", QString::fromUtf8("Vr. Unitário Faturamento"), 90);
    // Code, description, validity, unit and total cannot be typed into. The unit still changes
    // through a single key, and the total through recalculaTotal.
    for (int c : {0, 1, 2, 4, 6}) DBGrid1->setColumnReadOnly(c, true);
    DBGrid1->onTitleClick = [](ui::DBGrid& g, int coluna) { OrdenaPesquisaPorColuna(g, coluna); };
    paginaProdutos->addWidget(DBGrid1, 1);
    l = ui::addRow(paginaProdutos);
    b_adiciona = new ui::SpeedButton(this, "b_adiciona", "&Adiciona Itens");
    b_composicao = new ui::SpeedButton(this, "b_composicao", QString::fromUtf8("&Composição"), QString::fromUtf8("Inclui Produto Composição"));
    b_composicao->setEnabled(false);
    SpeedButton4 = new ui::SpeedButton(this, "SpeedButton4", "X", "Exclui o item");
    Lb_ValorTotal = new ui::Label(this, "Lb_ValorTotal");
    Lb_PesoTotal = new ui::Label(this, "Lb_PesoTotal");
    for (QWidget* w : std::initializer_list<QWidget*>{b_adiciona, b_composicao, SpeedButton4, Lb_ValorTotal, Lb_PesoTotal})
        l->addWidget(w);
    b_adiciona->onClick = [this](QObject*) { b_adicionaClick(); };
    b_composicao->onClick = [this](QObject*) { b_composicaoClick(); };
    SpeedButton4->onClick = [this](QObject*) { SpeedButton4Click(); };
    cbDataEntrega->onClick = [this](QObject*) { cbDataEntregaClick(); };
    // In the unit column a letter picks the unit instead of being typed. The key is swallowed
    // there whether or not it meant something; in the other columns it goes through untouched.
    DBGrid1->onKeyPress = [this](QObject*, QChar& k) {
        if (DBGrid1->selectedIndex() != 4) return;
        teclaUnidade(k);
        k = QChar();
    };
    DBGrid1->onColExit = [this](ui::DBGrid&, int coluna) {
        // Moving to another column puts the row into edit.
        if (Q_Item_Pedido->active() && !Q_Item_Pedido->isEmpty() && Q_Item_Pedido->state() == db::DataSetState::Browse)
            Q_Item_Pedido->edit();
        // Quantity and unit price are the two typed columns the total is made of, so leaving
        // either one refreshes it.
        if (coluna == 3 || coluna == 5) recalculaTotal();
    };
    dbEmpresa->onExit = [this](QObject*) { dbEmpresaExit(); };
    dbRegiaoVenda->onExit = [this](QObject*) { dbRegiaoVendaExit(); };
    dbEquipeVenda->onExit = [this](QObject*) { dbEquipeVendaExit(); };
    dbRepresentante->onExit = [this](QObject*) { dbRepresentanteExit(); };
    dbCliente->onExit = [this](QObject*) { dbClienteExit(); };
    dbSecao->onExit = [this](QObject*) { dbSecaoExit(); };
    dbCategoria->onExit = [this](QObject*) { dbCategoriaExit(); };
    dbTabelaPreco->onExit = [this](QObject*) { dbTabelaPrecoExit(); };
    dbCondicaoPagamento->onExit = [this](QObject*) { dbCondicaoPagamentoExit(); };
    dbEspecie->onExit = [this](QObject*) { dbEspecieExit(); };
    // Enter in the last header box goes on to the items by pressing the add button, as if it had
    // been clicked.
    dbEspecie->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) b_adiciona->click();
    };
    ligaPesquisas();
    // FormClose deletes abandoned orders and makes the load list, so it runs only once
    // FormCloseQuery has agreed to the closing. It gets the same flag and can still keep the form
    // open.
    onCloseQuery = [this](ui::Form&, bool& canClose) {
        FormCloseQuery(canClose);
        if (canClose) FormClose(canClose);
    };
    finishCreate();
}

// The data source goes before the query it points to, and the items query before its update
// object. The wizard's query is not deleted here because the wizard owns it.
TF_DevolucaoDigitacaoPedido::~TF_DevolucaoDigitacaoPedido() {
    runDestroy();
    // Both pointers are cleared only while they still name this form, so a form built later keeps
    // its registration.
    if (F_DevolucaoDigitacaoPedido == this) F_DevolucaoDigitacaoPedido = nullptr;
    if (assistente_->digitacao == this) assistente_->digitacao = nullptr;
    delete DSQ_Item_Pedido;
    delete Q_Item_Pedido;
    delete UpdQ_Item_Pedido;
    delete Q_Peso;
    delete Q_PPL_TABELA_PRECO;
    delete Q_VerificaPermissao;
    delete Q_Cliente;
    delete Q_Credito_Cliente;
}

// Reopens the credit query for the client, company and number now in the order row and rewrites
// the labels. They do not follow the row by themselves, so call this again after the client
// changes.
void TF_DevolucaoDigitacaoPedido::abreCredito() {
    db::Query& c = *Q_Credito_Cliente;
    c.close();
    c.paramByName("CODIGO_CLIENTE").setValue(pedido().fieldByName("CODIGO_CLIENTE").value());
    c.paramByName("SEQUENCIAL_PEDIDO").setValue(pedido().fieldByName("SEQUENCIAL_PEDIDO").value());
    c.paramByName("CODIGO_EMPRESA").setValue(pedido().fieldByName("CODIGO_EMPRESA").value());
    c.open();
    const QString formato = "#,###,###,##0.00";
    // The format must be set before the text is read, since displayText applies it.
    auto valor = [&](const char* campo) {
        c.fieldByName(campo).setDisplayFormat(formato);
        return c.fieldByName(campo).displayText();
    };
    Lb_LimiteCredito->setCaption(QString::fromUtf8("Limite Crédito: ") + valor("LIMITE_CREDITO"));
    Lb_Debito->setCaption(QString::fromUtf8("Débito: ") + valor("LIMITE_DEBITO"));
    Lb_Saldo->setCaption(QString::fromUtf8("Saldo: ") + valor("SALDO"));
    Lb_LimitePedido->setCaption(QString::fromUtf8("Limite p/ Pedido: ") + valor("LIMITE_PEDIDO"));
    Lb_Situacao->setCaption(c.fieldByName("DESCRICAO").asString());
}

// The row belongs to the wizard: an edit, post or cancel here changes the same record the wizard
// sees.
db::Query& TF_DevolucaoDigitacaoPedido::pedido() const { return *assistente_->Q_Pedido; }

// Runs at opening and again from B_NovoClick after an insert, so a setting made here has to be
// right for a changed order and for a new one. It reads the row's state to tell them apart, which
// means the row must already be in edit or insert when it is called.
void TF_DevolucaoDigitacaoPedido::FormShow() {
    TF_DetailGrid2::FormShow();
    // The two filters follow the company of the open return; without a return they follow the
    // order's own company.
    const double empresaDevolucao = F_DevolucaoMercadoria ? F_DevolucaoMercadoria->empresa() : pedido().fieldByName("CODIGO_EMPRESA").asFloat();
    vFiltroCategoriaVenda = BuscaValor("KORVA_VEN.PARAMETROS", "FILTRO_CATEGORIA_PEDIDO", "CODIGO_EMPRESA", {}, empresaDevolucao).toInt();
    vFiltro_digitacao_pedido = BuscaValor("KORVA_VEN.PARAMETROS", "FILTRO_DIGITACAO_PEDIDO", "CODIGO_EMPRESA", {}, empresaDevolucao).toString();
    // One of the two panels is always shown and the other hidden: the sales team for the filter E,
    // the sales region for any other value, an empty one included.
    pnlEquipeVenda->setVisible(vFiltro_digitacao_pedido == "E");
    pnlRegiaoVenda->setVisible(vFiltro_digitacao_pedido != "E");
    // This parameter goes by the company of the order, even when the return belongs to another
    // one.
    tabela_preco_descentralizada =
        BuscaValor("KORVA_VEN.PARAMETROS", "TABELA_PRECO_DESCENTRALIZADA", "CODIGO_EMPRESA", {}, pedido().fieldByName("CODIGO_EMPRESA").value()).toInt();
    LimiteItensPedido = ValorConfiguracao("LIMITE_ITENS_PEDIDO").toInt();
    MainTable = &pedido();
    if (pedido().state() == db::DataSetState::Edit) {
        // The box is not bound to a column, so it is set from the date here. This must come before
        // mostraDataEntrega, which erases the date of an unchecked box.
        cbDataEntrega->setChecked(!pedido().fieldByName("DATA_ENTREGA").isNull());
        ConfiguraDescontos();
    } else {
        tsDescontos->setTabVisible(false);
    }
    mostraDataEntrega();
    pnlSecao->setVisible(false);
    Q_Cliente->close();
    Q_Cliente->paramByName("CODIGO_ENTIDADE").setValue(pedido().fieldByName("CODIGO_ENTIDADE_CLIENTE").value());
    Q_Cliente->open();
    aplicaCliente();
    abreCredito();
    abreItens();
    Q_VerificaPermissao->close();
    // The query compares for equality, so the name is trimmed and upper-cased here to match the
    // stored user name.
    Q_VerificaPermissao->paramByName("USUARIO").setValue(UsuarioBanco().trimmed().toUpper());
    Q_VerificaPermissao->open();
    // When TABELA_CLIENTE is filled in the order row, the price table is fixed and neither its box
    // nor its lookup can change it.
    const bool tabelaPropria = !pedido().fieldByName("TABELA_CLIENTE").isNull();
    dbTabelaPreco->setEnabled(!tabelaPropria);
    B_TabelaPreco->setEnabled(!tabelaPropria);
    // A new order may choose its payment condition freely; for an existing one the user needs
    // VISUALIZAR_PEDIDOS equal to 1.
    const bool condicao = pedido().state() == db::DataSetState::Insert ||
                          Q_VerificaPermissao->fieldByName("VISUALIZAR_PEDIDOS").asInteger() == 1;
    dbCondicaoPagamento->setEnabled(condicao);
    B_CondicaoPagamento->setEnabled(condicao);
    PageControl1->setActivePage(tsProdutos);
    b_devolucao->setVisible(Historico_Pedido);
    const bool faturamento = BuscaValor("KORVA_VEN.PARAMETROS", "HABILITA_CRITERIO_FATURAMENTO", "CODIGO_EMPRESA", {},
                                        pedido().fieldByName("CODIGO_EMPRESA").value())
                                 .toInt() == 1;
    // The three invoicing columns have a use only where the company's invoicing criterion is
    // switched on. Hiding them keeps the positions of the others.
    for (int c : {7, 8, 9}) DBGrid1->setColumnVisible(c, faturamento);
    const db::ResultSet agente = conexao().select(
        "SELECT E.CODIGO_ENTIDADE, R.CODIGO_REPRESENTANTE, R.TIPO_AGENTE, E.FANTASIA FROM KORVA_RH.FUNCIONARIO F\n"
        "  JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE JOIN KORVA_FIN.REPRESENTANTE R ON R.ID_ENTIDADE = E.ID_ENTIDADE\n"
        " WHERE F.USERNAME = :U",
        {{"U", UsuarioBanco().trimmed().toUpper()}});
    // The user counts as an agent when the employee record leads, through its entity, to a
    // representative. No row at any step of the joins means an ordinary user.
    vRepresentanteDigitando = !agente.rows.isEmpty();
    const bool inserindo = pedido().state() == db::DataSetState::Insert;
    if (vRepresentanteDigitando) {
        vTipoRepresentante = agente.rows[0].value(2).toString();
        // The agent is bound to the user only under the filter E. A new order then starts with the
        // user's own agent, and types S and G may still pick another. An existing order keeps the
        // agent it has.
        if (vFiltro_digitacao_pedido == "E") {
            if (inserindo) {
                pedido().fieldByName("CODIGO_ENTIDADE_REPRESENTANTE").setValue(agente.rows[0].value(0));
                pedido().fieldByName("CODIGO_REPRESENTANTE").setValue(agente.rows[0].value(1));
                pedido().fieldByName("NOME_FANTASIA_REPRESENTANTE").setValue(agente.rows[0].value(3));
            }
            const bool livre = vTipoRepresentante == "S" || vTipoRepresentante == "G";
            dbRepresentante->setReadOnly(!livre);
            b_representante->setEnabled(livre);
        }
    } else {
        if (inserindo) {
            // A user who is not an agent starts a new order with no agent, so that none is carried
            // over unnoticed.
            for (const char* f : {"CODIGO_ENTIDADE_REPRESENTANTE", "NOME_FANTASIA_REPRESENTANTE", "CODIGO_REPRESENTANTE"})
                pedido().fieldByName(f).clear();
        }
        dbRepresentante->setReadOnly(false);
        b_representante->setEnabled(true);
    }
}

// Reloads the items and both totals from the database. Call it after any change made by SQL,
// because the grid and the labels show nothing new until then. It drops the cursor position and
// any edit in progress, so callers that care restore the row themselves.
void TF_DevolucaoDigitacaoPedido::abreItens() {
    Q_Item_Pedido->close();
    Q_Item_Pedido->paramByName("SEQUENCIAL_PEDIDO").setValue(pedido().fieldByName("SEQUENCIAL_PEDIDO").value());
    Q_Item_Pedido->open();
    Q_Peso->close();
    Q_Peso->paramByName("SEQUENCIAL_PEDIDO").setValue(pedido().fieldByName("SEQUENCIAL_PEDIDO").value());
    Q_Peso->open();
    // Any row would do for the total, since each one carries the sum of the whole order.
    Lb_ValorTotal->setCaption(QString::fromUtf8("Valor Total Pedido: %1").arg(Q_Item_Pedido->fieldByName("VALOR_TOTAL_GERAL").displayText()));
    Lb_PesoTotal->setCaption(QString::fromUtf8("Peso Total Pedido: %1").arg(Q_Peso->fieldByName("PESO_BRUTO").displayText()));
}

// Writes the header through to the database. A row that is only being browsed is put into edit
// first, because a post needs a pending edit or insert.
void TF_DevolucaoDigitacaoPedido::postaPedido() {
    db::Query& p = pedido();
    if (!ativoOuInserindo(p)) p.edit();
    p.post();
    p.applyUpdates();
    p.commitUpdates();
}

void TF_DevolucaoDigitacaoPedido::B_NovoClick() {
    // The rights read at opening are checked again here: a disabled button is not the only guard.
    lePermissoes();
    if (NO_Insert) throw std::runtime_error(QString::fromUtf8("Usuário sem permissão para incluir registros.").toStdString());
    // The order on screen is saved before the insert moves off its row; if the save fails, the
    // exception leaves that order on screen and no new one is begun.
    postaPedido();
    pedido().insert();
    // Loads the items, credit and rights for the new row and applies the defaults of an insert.
    FormShow();
    // The previous order may have left the button off, as adding its items disables it.
    b_adiciona->setEnabled(true);
}

void TF_DevolucaoDigitacaoPedido::B_GravaClick() {
    lePermissoes();
    // The order this run made is an insert, even once its items put it back into edit; any other order
    // is a change.
    const double numero = pedido().fieldByName("SEQUENCIAL_PEDIDO").asFloat();
    // If this run made order 812 and adding items put it back into edit, the wizard's number is
    // also 812 and the insert right is the one asked for. Order 500 opened for change matches
    // nothing and needs the update right. The test for 0 keeps a row without a number from
    // matching a wizard that has made no order.
    const bool novo = pedido().state() == db::DataSetState::Insert || (numero != 0 && numero == assistente_->pedido);
    if (novo && NO_Insert)
        throw std::runtime_error(QString::fromUtf8("Usuário sem permissão para incluir registros.").toStdString());
    if (!novo && NO_Update)
        throw std::runtime_error(QString::fromUtf8("Usuário sem permissão para alterar registros.").toStdString());
    // FormClose makes the load list only when this flag is set, so it must be set before the form
    // closes.
    efetivado = true;
    postaPedido();
    closeForm();
}

// --- Items -----------------------------------------------------------------------------------------------

void TF_DevolucaoDigitacaoPedido::b_adicionaClick() {
    // The click can also come from Enter in the payment type box, so the button's state is tested
    // here as well. Otherwise Enter could add items while the button is off.
    if (!b_adiciona->isEnabled() || !b_adiciona->isVisible()) return;
    db::Connection& c = conexao();
    db::Query& p = pedido();
    // Without an open return the id is 0 and no link is written; the type -1 matches none of the
    // tests below.
    const double idDevolucao = F_DevolucaoMercadoria ? F_DevolucaoMercadoria->id_devolucao_pedido : 0;
    const int tipo = F_DevolucaoMercadoria ? F_DevolucaoMercadoria->tipoDevolucao() : -1;
    if (ativoOuInserindo(p)) {
        // The order must exist in the database before the link and the items can refer to it.
        p.post();
        p.applyUpdates();
        p.commitUpdates();
        // One link per return and order, however often the items are added again.
        if (idDevolucao != 0 &&
            c.scalar("SELECT COUNT(*) FROM KORVA_VEN.DEVOLUCAO_PEDIDO_REFATURADO WHERE ID_DEVOLUCAO_PEDIDO = :D AND SEQUENCIAL_PEDIDO = :P",
                     {{"D", idDevolucao}, {"P", p.fieldByName("SEQUENCIAL_PEDIDO").value()}})
                    .toInt() == 0)
            c.execute("INSERT INTO /*PRG #5122*/ korva_ven.devolucao_pedido_refaturado (id_devolucao_pedido_refaturado,\n"
                      "  id_devolucao_pedido, sequencial_pedido)\n"
                      " VALUES (korva_ven.sq_devolucao_pedido_refaturado.NEXTVAL, :D, :P)",
                      {{"D", idDevolucao}, {"P", p.fieldByName("SEQUENCIAL_PEDIDO").value()}});
        // Back into edit so that the header boxes can go on being typed in after the items are
        // added.
        p.edit();
    }
    if (F_DevolucaoMercadoria) {
        // One save: the returned products enter the order together or, on a refusal at any of them, none does.
        db::WholeSave save(*db::defaultDatabase());
        db::Query& w = *F_DevolucaoMercadoria->Q_Itens;
        for (w.first(); !w.eof(); w.next()) {
            const QVariant produto = w.fieldByName("SEQUENCIAL_PRODUTO").value();
            const QVariant carregar =
                c.scalar("SELECT permite_carregar_producao_dia FROM korva_ven.produto WHERE SEQUENCIAL_PRODUTO = :P", {{"P", produto}});
            QVariant existente;
            try {
                db::Params extra;
                extra.add("PEDIDO", p.fieldByName("SEQUENCIAL_PEDIDO").value());
                existente = BuscaValor("KORVA_VEN.ITEM_PEDIDO", "SEQUENCIAL_ITEM_PEDIDO", "SEQUENCIAL_PRODUTO",
                                       "SEQUENCIAL_PEDIDO = :PEDIDO", produto, extra);
            } catch (const std::exception&) {
                existente = QVariant();
            }
            // Items are matched by product alone. One that is already in the order is left as it
            // is, with the quantity and price typed for it, so the button can be used again to
            // fill in what is missing.
            if (!existente.isNull()) continue;
            const bool porUnidade = w.fieldByName("TIPO_UNIDADE_MEDIDA").asString() == "U";
            const bool semFaturamento = w.fieldByName("UNIDADE_MEDIDA_FATURAMENTO").asString().isEmpty();
            db::Params v;
            v.add("I", ProximoSequencial("KORVA_VEN.SQ_ITEM_PEDIDO"));
            v.add("P", p.fieldByName("SEQUENCIAL_PEDIDO").value());
            v.add("PR", produto);
            // An item in units takes the number of boxes, any other its quantity: a return of 10
            // boxes weighing 120 kg enters as 10 under U and as 120 under P. The item list then
            // multiplies the 10 by the net weight, so sending 120 there would count the weight
            // twice.
            v.add("Q", porUnidade ? w.fieldByName("QUANTIDADE_CAIXAS").value() : w.fieldByName("QUANTIDADE").value());
            // Without an invoicing unit the price starts at 0 and has to be typed; FormClose asks
            // about items still at 0.
            v.add("V", semFaturamento ? QVariant(0) : w.fieldByName("VALOR_UNITARIO").value());
            v.add("T", w.fieldByName("TIPO_UNIDADE_MEDIDA").value());
            v.add("C", carregar);
            v.add("UF", w.fieldByName("UNIDADE_MEDIDA_FATURAMENTO").value());
            v.add("VF", w.fieldByName("VALOR_UNITARIO_FATURAMENTO").value());
            v.add("QF", w.fieldByName("QUANTIDADE_FATURAMENTO").value());
            QString colunas = "SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO,\n"
                              "  TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, permite_carregar_producao_dia, expedido,\n"
                              "  UNIDADE_MEDIDA_FATURAMENTO, VALOR_UNITARIO_FATURAMENTO, QUANTIDADE_FATURAMENTO";
            QString valores = ":I, :P, :PR, :Q, :V, :T, 'B', :C, 1, :UF, :VF, :QF";
            // A return of type 1 brings the table value of the returned item along, and
            // Q_Item_PedidoBeforePost later keeps it.
            if (tipo == 1) {
                colunas += ", VALOR_UNITARIO_TABELA";
                valores += ", :VT";
                v.add("VT", w.fieldByName("VALOR_UNITARIO_TABELA").value());
            }
            // The joined text consists of the constants above; values travel as parameters. A new
            // column needs its name, its placeholder and its parameter added together.
            c.execute("INSERT INTO korva_ven.item_pedido (" + colunas + ")\n VALUES (" + valores + ")", &v);
        }
        save.commit();
    }
    abreItens();
    // The first item opens in edit at the quantity column, ready for typing.
    if (!Q_Item_Pedido->isEmpty()) Q_Item_Pedido->edit();
    DBGrid1->setSelectedIndex(3);
    // Off until an item is deleted or a new order is begun, since the returned products are now in
    // the order.
    b_adiciona->setEnabled(false);
    b_composicao->setEnabled(true);
}

// Brings the date box in line with the check box. Unchecking is more than a display matter: it
// erases the date in the order row. Used at show time as well as on a click.
void TF_DevolucaoDigitacaoPedido::mostraDataEntrega() {
    if (cbDataEntrega->isChecked()) {
        dbDataEntrega->setEnabled(true);
        // FormShow also calls this, and the focus is moved only once the form is visible.
        if (isVisible()) dbDataEntrega->setFocus();
    } else {
        db::Query& p = pedido();
        if (!p.fieldByName("DATA_ENTREGA").isNull()) {
            // A field can be cleared only in edit or insert, so a browsed row is switched first.
            if (p.state() == db::DataSetState::Browse) p.edit();
            p.fieldByName("DATA_ENTREGA").clear();
        }
        dbDataEntrega->setEnabled(false);
    }
}

void TF_DevolucaoDigitacaoPedido::cbDataEntregaClick() {
    mostraDataEntrega();
    // With the box checked, the focus is already in the date. Unchecked, it moves on to the agent
    // in a new order and to the category in an existing one. This stays out of mostraDataEntrega
    // so that showing the form does not move it.
    if (cbDataEntrega->isChecked()) return;
    if (pedido().state() == db::DataSetState::Insert) dbRepresentante->setFocus();
    else dbCategoria->setFocus();
}

// Refreshes the total of the current row in memory while the user types: 10 UN at 5.00 with 12 kg
// net give 600.00, and 50 KG at 5.00 give 250.00. It tests the shown code UN, not the stored U, so
// it belongs before the post. The order total in the label changes when the list is reopened. The
// rule must stay equal to the one in kItens.
void TF_DevolucaoDigitacaoPedido::recalculaTotal() {
    db::Query& i = *Q_Item_Pedido;
    if (!i.active() || i.isEmpty()) return;
    if (i.state() == db::DataSetState::Browse) i.edit();
    // The list's own rule: boxes count by the product's net weight.
    const double base = i.fieldByName("QUANTIDADE").asFloat() * i.fieldByName("VALOR_UNITARIO").asFloat();
    const double total = i.fieldByName("TIPO_UNIDADE_MEDIDA").asString() == "UN" ? base * i.fieldByName("PESO_LIQUIDO").asFloat() : base;
    i.fieldByName("VALOR_TOTAL").setValue(arredonda2(total));
}

// G, K and P choose weight, N and U choose units, in either case; other keys change nothing. It
// writes the shown codes, which the post turns into P and U, and does nothing unless the row is in
// edit.
void TF_DevolucaoDigitacaoPedido::teclaUnidade(QChar tecla) {
    if (Q_Item_Pedido->state() != db::DataSetState::Edit) return;
    const QChar t = tecla.toUpper();
    if (t == 'G' || t == 'K' || t == 'P') Q_Item_Pedido->fieldByName("TIPO_UNIDADE_MEDIDA").setValue("KG");
    else if (t == 'N' || t == 'U') Q_Item_Pedido->fieldByName("TIPO_UNIDADE_MEDIDA").setValue("UN");
}

// Checks the item and settles its table value before it is posted. The steps depend on their
// order: the unit code comes first because the price step tests it, and the old table value is
// read before the price step overwrites it. A refusal or a database error puts the shown unit back
// and stops the post. After a success the row holds the stored code until Q_Item_PedidoAfterPost
// reopens the list.
void TF_DevolucaoDigitacaoPedido::Q_Item_PedidoBeforePost() {
    db::Query& i = *Q_Item_Pedido;
    db::Query& p = pedido();
    db::Connection& c = conexao();
    // 1. Unit back to its stored code.
    const QString und = i.fieldByName("TIPO_UNIDADE_MEDIDA").asString();
    // A value that is neither KG nor UN is already a stored code and stays.
    if (und == "KG") i.fieldByName("TIPO_UNIDADE_MEDIDA").setValue("P");
    else if (und == "UN") i.fieldByName("TIPO_UNIDADE_MEDIDA").setValue("U");
    // Gives the row its shown code again, so a user who corrects a refused price finds KG or UN
    // and the next post starts from the same state.
    auto volta = [&] {
        i.fieldByName("TIPO_UNIDADE_MEDIDA").setValue(und == "KG" || und == "P" ? "KG" : "UN");
    };
    try {
        // 2. Item count above the limit.
        const int itens = c.scalar("select /*PRG#4189*/ count(*) QTD_ITENS from KORVA_VEN.ITEM_PEDIDO where SEQUENCIAL_PEDIDO = :P",
                                   {{"P", p.fieldByName("SEQUENCIAL_PEDIDO").value()}})
                              .toInt();
        // The count is taken from the saved rows, where the item being posted already is. With a
        // limit of 20, an order of 20 items passes and one of 21 is refused. A limit of 0 or below
        // means no limit.
        if (LimiteItensPedido > 0 && itens > LimiteItensPedido)
            recusa("Quantidade de itens maior que a quantidade permitida.", ui::MessageKind::Warning);
        // 3. The product belongs to the order's price table.
        if (c.scalar("SELECT COUNT(*) FROM korva_ven.item_preco WHERE SEQUENCIAL_TABELA_PRECO = :T AND SEQUENCIAL_PRODUTO = :P",
                     {{"T", p.fieldByName("SEQUENCIAL_TABELA_PRECO").value()}, {"P", i.fieldByName("SEQUENCIAL_PRODUTO").value()}})
                .toInt() == 0)
            recusa(QString::fromUtf8("Este produto não pertence à esta tabela! "), ui::MessageKind::Error);
        // 4. The table value as it was.
        const QVariant tabelaAntes = i.fieldByName("VALOR_UNITARIO_TABELA").value();
        // These two carry the result of the price step to step 7: the minimum price as returned,
        // unrounded, and whether it was looked up at all. A minimum of 0 can thus be told from
        // none.
        double precoMinimo = 0;
        bool calculou = false;
        // 5. Floor, base, promotional and released prices.
        if (ValorConfiguracao("UTILIZA_TABELA_PRECO").toString().trimmed() == "1") {
            const QString tipoPreco = c.scalar("SELECT TIPO_PRECO FROM KORVA_VEN.TABELA_PRECO WHERE SEQUENCIAL_TABELA_PRECO = :T",
                                               {{"T", p.fieldByName("SEQUENCIAL_TABELA_PRECO").value()}})
                                          .toString();
            const QVariant vista = ValorConfiguracao("condicao_pagamento_vista");
            // Price tables of type CA or CO are priced at the configured cash condition, when
            // there is one; otherwise the order's own payment condition counts.
            const QVariant condicao = (tipoPreco == "CA" || tipoPreco == "CO") && !vista.isNull() && !vista.toString().isEmpty()
                                          ? vista
                                          : p.fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").value();
            // Relies on step 1 having put the stored code back: with KG still in the row, an item
            // by weight would be taken for units.
            const bool porPeso = i.fieldByName("TIPO_UNIDADE_MEDIDA").asString() == "P";
            const double quantidade = i.fieldByName("QUANTIDADE").asFloat();
            db::Query& t = *Q_PPL_TABELA_PRECO;
            t.close();
            t.paramByName("SEQ_TABELA_PRECO").setValue(p.fieldByName("SEQUENCIAL_TABELA_PRECO").value());
            t.paramByName("SEQ_PRODUTO").setValue(i.fieldByName("SEQUENCIAL_PRODUTO").value());
            t.paramByName("CODIGO_EMPRESA").setValue(p.fieldByName("CODIGO_EMPRESA").value());
            t.paramByName("CODIGO_CLIENTE").setValue(p.fieldByName("CODIGO_CLIENTE").value());
            t.paramByName("SEQ_CONDICAO_PAGAMENTO").setValue(condicao);
            t.paramByName("DATA").setValue(p.fieldByName("DATA_EMISSAO").value());
            // Each product's own line: the list carries it.
            t.paramByName("SEQUENCIAL_LINHA").setValue(i.fieldByName("SEQUENCIAL_LINHA").value());
            t.paramByName("SEQUENCIAL_REGIAO_VENDA").setValue(p.fieldByName("SEQUENCIAL_REGIAO_VENDA").value());
            t.paramByName("CODIGO_REPRESENTANTE").setValue(p.fieldByName("CODIGO_REPRESENTANTE").value());
            t.paramByName("SEQ_ESPECIE_COBRANCA").setValue(p.fieldByName("ID_ESPECIE_COBRANCA").value());
            t.paramByName("ID_SECAO_COMERCIAL").setValue(p.fieldByName("ID_SECAO_COMERCIAL").value());
            // The price lookup wants a weight. Units are converted by gross weight here, not by
            // the net weight used for the totals: 10 units of 12.5 kg ask for the price at 125 kg.
            t.paramByName("PESO").setValue(porPeso ? quantidade : quantidade * i.fieldByName("PESO_BRUTO").asFloat());
            t.open();
            // The typed price and the table's prices are both rounded to two decimals before
            // comparing. A typed 14.996 counts as 15.00 and passes against 15.00, so fractions of
            // a cent refuse nothing.
            const double unitario = arredonda2(i.fieldByName("VALOR_UNITARIO").asFloat());
            auto preco = [&](const char* f) { return arredonda2(t.fieldByName(f).asFloat()); };
            // The price named is the one compared, as the user reads money: "15,00".
            const auto recusaPreco = [&](const char* f) {
                recusa(QString::fromUtf8("Valor unitário não pode ser menor que %1 !").arg(db::formatFloat("0.00", preco(f))),
                       ui::MessageKind::Warning);
            };
            // With a base table, a price at or above the base passes at once. Below it, a released
            // price decides if there is one, else the promotional price. Take a base of 15.00 and
            // a typed 14.00: without promotion it is refused, with a promotion at 13.50 it passes,
            // and with a released price of 14.50 it is refused whatever the promotion is.
            if (t.fieldByName("TABELA_PRECO_BASE").asFloat() != 0) {
                if (t.fieldByName("SEQUENCIAL_PRODUTO_BASE").isNull())
                    recusa(QString::fromUtf8("O Produto %1 não está informado na Tabela Base %2 .Verifique!")
                               .arg(i.fieldByName("CODIGO_PRODUTO").asString(), t.fieldByName("NUMERO_TABELA_BASE").asString()),
                           ui::MessageKind::Warning);
                if (preco("PRECO_BASE") > unitario) {
                    if (t.fieldByName("PRECO_LIBERADO").asFloat() <= 0) {
                        if (preco("PRECO_PROMOCAO") <= 0)
                            recusaPreco("PRECO_BASE");
                        // Reached only with a promotional price above 0, because the refusal above
                        // does not return.
                        if (unitario < preco("PRECO_PROMOCAO"))
                            recusaPreco("PRECO_PROMOCAO");
                    } else if (preco("PRECO_LIBERADO") > unitario) {
                        recusaPreco("PRECO_LIBERADO");
                    }
                }
            } else if (preco("PRECO_MINIMO") > unitario) {
                recusaPreco("PRECO_MINIMO");
            }
            precoMinimo = t.fieldByName("PRECO_MINIMO").asFloat();
            calculou = true;
            // Written after the checks, so a refused price leaves the row's table value and
            // minimums as they were.
            i.fieldByName("VALOR_UNITARIO_TABELA").setValue(t.fieldByName("PRECO_MINIMO").value());
            i.fieldByName("PESO_MINIMO_NEGOCIADO").setValue(t.fieldByName("PESO_MINIMO_NEGOCIADO").value());
            i.fieldByName("VALOR_UNITARIO_MINIMO").setValue(t.fieldByName("PRECO_MINIMO").value());
        }
        // 6. A re-invoicing keeps the table value the returned item had.
        if (F_DevolucaoMercadoria && F_DevolucaoMercadoria->tipoDevolucao() == 1) {
            // Only the table value goes back; the minimum price and minimum weight found in step 5
            // stay. The return also skips step 7, which would replace the value again.
            i.fieldByName("VALOR_UNITARIO_TABELA").setValue(tabelaAntes);
            return;
        }
        // 7. Agents paid on the table value.
        const QString composicao =
            c.scalar("SELECT T.COMPOSICAO FROM korva_fin.tipo_comissao T JOIN korva_fin.representante R ON R.ID_TIPO_COMISSAO = T.ID_TIPO_COMISSAO\n"
                     " WHERE R.CODIGO_REPRESENTANTE = :R",
                     {{"R", p.fieldByName("CODIGO_REPRESENTANTE").value()}})
                .toString();
        // Applies to agents whose commission type has the composition O. An agent without a
        // commission type gives an empty text, and the table value stays as step 5 left it.
        if (composicao == "O") {
            if (ValorConfiguracao("valor_unitario_tabela_preco").toString() == "T")
                i.fieldByName("VALOR_UNITARIO_TABELA")
                    .setValue(c.scalar("SELECT KORVA_VEN.PKG_TABELA_PRECO.valor_unitario_tabela(:T, :P, :L, :C, :CL, :R) valor_tabela FROM DUAL",
                                       {{"T", p.fieldByName("SEQUENCIAL_TABELA_PRECO").value()},
                                        {"P", i.fieldByName("SEQUENCIAL_PRODUTO").value()},
                                        {"L", i.fieldByName("SEQUENCIAL_LINHA").value()},
                                        {"C", p.fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").value()},
                                        {"CL", p.fieldByName("CODIGO_CLIENTE").value()},
                                        {"R", p.fieldByName("SEQUENCIAL_REGIAO_VENDA").value()}}));
            else
                i.fieldByName("VALOR_UNITARIO_TABELA").setValue(calculou ? precoMinimo : 0.0);
        }
    } catch (...) {
        volta();
        throw;
    }
}

void TF_DevolucaoDigitacaoPedido::Q_Item_PedidoAfterPost() {
    db::Query& i = *Q_Item_Pedido;
    // The key is read now and copied into the queued call, because reopening the list loses the
    // position.
    const QVariant item = i.fieldByName("SEQUENCIAL_ITEM_PEDIDO").value();
    i.applyUpdates();
    i.commitUpdates();
    // Reopened after the event has run its course.
    QMetaObject::invokeMethod(this, [this, item] {
        abreItens();
        Q_Item_Pedido->locate("SEQUENCIAL_ITEM_PEDIDO", item);
        // Back in edit on its row, so that what is typed next is saved when the row is left.
        if (!Q_Item_Pedido->isEmpty()) Q_Item_Pedido->edit();
        DBGrid1->setSelectedIndex(3);
    }, Qt::QueuedConnection);
}

void TF_DevolucaoDigitacaoPedido::SpeedButton4Click() {
    if (!Q_Item_Pedido->active() || Q_Item_Pedido->isEmpty()) return;
    // A pending edit is cancelled rather than posted, so the price checks cannot stand in the way
    // of deleting the item. The deletion itself is written by the afterDelete event.
    if (Q_Item_Pedido->state() != db::DataSetState::Browse) Q_Item_Pedido->cancel();
    Q_Item_Pedido->deleteRecord();
}

// Replaces the current item by the components of its product. The header is saved first, as the
// new items refer to the order, and what was typed but not posted in the item is dropped.
void TF_DevolucaoDigitacaoPedido::b_composicaoClick() {
    if (!Q_Item_Pedido->active() || Q_Item_Pedido->isEmpty() || Q_Item_Pedido->state() == db::DataSetState::Insert) return;
    db::Query& p = pedido();
    if (ativoOuInserindo(p)) {
        p.post();
        p.applyUpdates();
        p.commitUpdates();
        p.edit();
    }
    if (Q_Item_Pedido->state() != db::DataSetState::Browse) Q_Item_Pedido->cancel();
    db::Connection& c = conexao();
    const db::ResultSet filhos = c.select(
        "SELECT SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE FROM KORVA_VEN.COMPOSICAO WHERE SEQUENCIAL_PRODUTO = :P",
        {{"P", Q_Item_Pedido->fieldByName("SEQUENCIAL_PRODUTO").value()}});
    if (filhos.rows.isEmpty()) {
        ui::showMessage(QString::fromUtf8("Este produto não possui composição!"), ui::MessageKind::Information);
        return;
    }
    // Components take the unit of the row the return's item list stands on, and weight when no
    // return is open.
    const QVariant unidade = F_DevolucaoMercadoria ? F_DevolucaoMercadoria->Q_Itens->fieldByName("TIPO_UNIDADE_MEDIDA").value()
                                                   : QVariant("P");
    // One save: the item gives way to all its components or, on a refusal at any of them, stays as it was.
    try {
        db::WholeSave save(*db::defaultDatabase());
        // Goes through the afterDelete event, which applies the deletion inside this save, so it
        // is undone together with the inserts if one of them fails.
        Q_Item_Pedido->deleteRecord();
        for (const auto& f : filhos.rows) {
            const QVariant carregar = c.scalar(
                "SELECT PERMITE_CARREGAR_PRODUCAO_DIA FROM KORVA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = :P", {{"P", f.value(0)}});
            // Components enter with quantity and price 0, both to be typed in the grid. The
            // quantity of the composition is not carried over, and FormClose asks about prices
            // left at 0.
            c.execute("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,\n"
                      "  VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, PERMITE_CARREGAR_PRODUCAO_DIA)\n"
                      " VALUES (KORVA_VEN.SQ_ITEM_PEDIDO.NEXTVAL, :P, :F, 0, 0, :T, 'B', :C)",
                      {{"P", p.fieldByName("SEQUENCIAL_PEDIDO").value()}, {"F", f.value(0)}, {"T", unidade}, {"C", carregar}});
        }
        save.commit();
    } catch (...) {
        // The item the refusal kept shows in the grid again.
        abreItens();
        throw;
    }
    abreItens();
    if (!Q_Item_Pedido->isEmpty()) Q_Item_Pedido->edit();
    DBGrid1->setSelectedIndex(3);
}

// --- Closing ---------------------------------------------------------------------------------------------

void TF_DevolucaoDigitacaoPedido::FormClose(bool& canClose) {
    db::Connection& c = conexao();
    const double idDevolucao = F_DevolucaoMercadoria ? F_DevolucaoMercadoria->id_devolucao_pedido : 0;
    // Kept before anything is deleted, for the statements further down.
    const QVariant numero = pedido().fieldByName("SEQUENCIAL_PEDIDO").value();
    // Unposted typing is dropped and the list reread, so the tests below judge what the database
    // holds. A price typed but never posted still counts as 0.
    if (Q_Item_Pedido->state() != db::DataSetState::Browse) Q_Item_Pedido->cancel();
    abreItens();
    bool abandonado = false;
    if (Q_Item_Pedido->isEmpty()) {
        // The key here is the order this run made, not the row on screen. The link goes before the
        // order it refers to, and the single block sends both deletions in one call.
        c.execute("BEGIN\n  DELETE FROM KORVA_VEN.DEVOLUCAO_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = :P AND ID_DEVOLUCAO_PEDIDO = :D;\n"
                  "  DELETE FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P;\nEND;",
                  {{"P", assistente_->pedido}, {"D", idDevolucao}});
        abandonado = true;
    } else {
        for (Q_Item_Pedido->first(); !Q_Item_Pedido->eof(); Q_Item_Pedido->next()) {
            // Only a price above 0 passes, so a negative one raises the question just as a zero
            // does.
            if (Q_Item_Pedido->fieldByName("VALOR_UNITARIO").asFloat() > 0) continue;
            if (ui::ask(QString::fromUtf8("Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido será excluído. "
                                          "Deseja continuar?"),
                        ui::Buttons::YesNo, ui::mrNone, {}, ui::MessageKind::Confirmation) != ui::mrYes) {
                canClose = false;
                return;
            }
            // The first Yes abandons the whole order: there is nothing left to ask about.
            c.execute("DELETE FROM KORVA_VEN.DEVOLUCAO_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = :P AND ID_DEVOLUCAO_PEDIDO = :D",
                      {{"P", numero}, {"D", idDevolucao}});
            c.execute("DELETE FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P", {{"P", numero}});
            c.execute("DELETE FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P", {{"P", numero}});
            abandonado = true;
            break;
        }
    }
    if (abandonado) {
        // A deleted order joins no load list.
        c.execute("DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0 AND NUMERO = :P", {{"P", numero}});
    }
    // Leaving without B_GravaClick ends here: the order may have been cleaned up above, but no
    // load list is made.
    if (!efetivado) return;
    // The orders to load are those listed under key 0. If none of them exists in the order table,
    // an empty load list would be made, so the work stops before a number is drawn.
    if (c.scalar("SELECT COUNT(*) FROM korva_ven.pedido WHERE sequencial_pedido IN (SELECT NUMERO FROM korva.clausula_in WHERE CHAVE = 0)")
            .toInt() == 0)
        return;
    const double romaneio = ProximoSequencial("Korva_Ven.SQ_Romaneio");
    TF_DevolucaoMercadoria* r = F_DevolucaoMercadoria;
    // Remarks come from the memo, and plate, seal and carrier from the open return. Without a
    // return these three are stored as null, as is a carrier number of 0.
    c.execute("INSERT INTO Korva_Ven.Romaneio (Sequencial_Romaneio, Codigo_Empresa, Data, Data_Saida, Sequencial_Regiao_Venda,\n"
              "  Usuario_visto, Observacoes, placa_veiculo, numero_lacre, sequencial_transportadora, liberado)\n"
              " VALUES (:R, :E, SYSDATE, :S, :G, USER, :O, :PL, :L, :T, 1)",
              {{"R", romaneio}, {"E", pedido().fieldByName("CODIGO_EMPRESA").value()},
               {"S", pedido().fieldByName("DATA_EMISSAO").value()}, {"G", pedido().fieldByName("SEQUENCIAL_REGIAO_VENDA").value()},
               {"O", MemoRomaneio->toPlainText()}, {"PL", r ? QVariant(r->placaVeiculo) : QVariant()},
               {"L", r ? QVariant(r->numeroLacre) : QVariant()},
               {"T", r && r->sequencialTransportadora != 0 ? QVariant(r->sequencialTransportadora) : QVariant()}});
    // Every listed order gets the new load list, not just the one on screen, and its loading
    // position goes back to 0.
    c.execute("UPDATE korva_ven.pedido SET ordem_carregamento = 0, sequencial_romaneio = :R\n"
              " WHERE sequencial_pedido IN (SELECT NUMERO FROM korva.clausula_in WHERE CHAVE = 0)",
              {{"R", romaneio}});
}

// Shows one order on a locked copy of the form; an unknown number returns without opening
// anything. The form is declared after its wizard and so destroyed before it, which the form's
// destructor needs because it reads the wizard.
void ConsultaPedidoDevolucao(QWidget* dono, double sequencialPedido) {
    // A wizard of its own holds the order record; created unshown, it never stands for a wizard that runs.
    TF_DevolucaoMercadoriaAssistente assistente(dono);
    db::Query& p = *assistente.Q_Pedido;
    p.close();
    p.paramByName("SEQUENCIAL_PEDIDO").setValue(sequencialPedido);
    p.open();
    if (p.isEmpty()) return;
    TF_DevolucaoDigitacaoPedido entrada(&assistente);
    HabilitaControles(&entrada, false);
    // Has to follow the general lock, which would otherwise switch the exit button off again.
    entrada.B_Sair->setEnabled(true);
    entrada.AlteraRegistro(p);
}
