/*
 * Shows the details behind one returned title: a header, its collection instructions, the returned
 * items and the commission account of the order. The caller sets sequencialTituloReceber,
 * sequencialPedido and titulo_historico before showing the form. FormShow then runs two queries by
 * title and two by order, and the data sources feed the grids and the bound texts. From here the
 * user can open the title read only or, where allowed, the order.
 */
#include "finance/receivables/aprovacao_titulo_pagar_detalhe.h"

#include <QVBoxLayout>

#include "finance/receivables/portas_vendas.h"
#include "finance/receivables/titulo_receber_novo.h"
#include "framework/global_form.h"
#include "framework/korva.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/layout.h"
#include "platform/ui/menu.h"

TF_AprovacaoTituloPagarDetalhe::TF_AprovacaoTituloPagarDetalhe(QWidget* owner)
    : TF_Consult_Form(owner, "F_AprovacaoTituloPagarDetalhe") {
    setCaption("Detalhes da Devolução");
    // Room for the tool bar's buttons and the lists' columns.
    resize(720, 440);
    // The queries get no owner here, so each one made through this helper must also be deleted in
    // the destructor.
    auto nova = [](const char* nome, const char* sql) {
        auto* q = new db::Query();
        q->objectName = nome;
        q->setSql(sql);
        return q;
    };
    // A title can be related to several orders, and MAX picks the highest number: with orders 120
    // and 135 the header shows 135 and the notes of 135. The join to REPRESENTANTE is an inner
    // one, so a title without a matching representative returns no row and leaves the header
    // empty. TO_CHAR pads the code to eight digits and keeps a leading blank for the sign, so 123
    // becomes ' 00000123'.
    Q_Detalhes = nova("Q_Detalhes", R"SQL(SELECT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO,
 (SELECT MAX(R.SEQUENCIAL_PEDIDO) FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R
   WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER) AS SEQUENCIAL_PEDIDO,
 TO_CHAR(T.CODIGO_REPRESENTANTE, '00000000') || ' - ' || RP.RAZAO_SOCIAL AS REPRESENTANTE,
 SUBSTR(KORVA_VEN.NOTAS_PEDIDO((SELECT MAX(R.SEQUENCIAL_PEDIDO) FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R
   WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)), 1, 100) AS NOTA_SAIDA
FROM KORVA_FIN.TITULO_RECEBER T
 JOIN KORVA_FIN.REPRESENTANTE RP ON RP.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE
WHERE T.SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber)SQL");
    // The left joins keep instructions that have no remittance or return row; their dates are then
    // null. The grid shows OBSERVACAO_MOSTRAR, the first 250 characters, while OBSERVACAO carries
    // the whole text.
    Q_Instrucao = nova("Q_Instrucao", R"SQL(SELECT IT.DATA, IT.CODIGO_INSTRUCAO_COBRANCA, IT.USUARIO, IT.COMPLEMENTO,
 IT.SEQUENCIAL_INSTRUCAO_RECEBER, IT.SEQUENCIAL_TITULO_RECEBER, IT.USUARIO_CRIACAO AS USERNAME, IC.DESCRICAO,
 RE.NUMERO_REMESSA, RE.DATA AS DATA_REMESSA, RT.DATA AS DATA_RETORNO, IT.SEQUENCIAL_RETORNO,
 SUBSTR(IT.OBSERVACAO, 1, 250) AS OBSERVACAO_MOSTRAR, IT.OBSERVACAO
FROM KORVA_FIN.INSTRUCAO_TITULO IT
 JOIN KORVA_FIN.INSTRUCAO_COBRANCA IC ON IC.ID_INSTRUCAO_COBRANCA = IT.CODIGO_INSTRUCAO_COBRANCA
 LEFT JOIN KORVA_FIN.REMESSA RE ON RE.SEQUENCIAL_REMESSA = IT.SEQUENCIAL_REMESSA
 LEFT JOIN KORVA_FIN.RETORNO RT ON RT.SEQUENCIAL_RETORNO = IT.SEQUENCIAL_RETORNO
WHERE IT.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER ORDER BY IT.DATA)SQL");
    // Only items with a discount other than zero are listed, a null discount counting as zero.
    // DESCONTO_TOTAL is computed over all listed rows and repeated on each: discounts of 10 and 15
    // give 25 on both. "Desc. Comissão" is likewise a sum for the whole order, not for the item,
    // so adding it up over the rows would count it several times. The quoted aliases are
    // case-sensitive and are used again as field names below.
    Q_Comissao = nova("Q_Comissao", R"SQL(SELECT I.SEQUENCIAL_PRODUTO "Produto", I.QUANTIDADE_DEVOLVIDA "Qtd Devolvida",
 I.DESCONTO "Desconto", SUM(I.DESCONTO) OVER () AS DESCONTO_TOTAL, I.MOTIVO_DEVOLUCAO "Motivo",
 NVL((SELECT SUM(A.VALOR) FROM KORVA_FIN.CONTA_CORRENTE_AGENTE A WHERE A.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO
       AND A.TIPO_LIBERACAO = 'D'), 0) "Desc. Comissão",
 DECODE(I.TIPO_DEVOLUCAO, 'D', 'Devolução', 'B', 'Bonificação', 'Q', 'Quebra de Peso', 'R', 'Refaturamento') AS "TIPO_DEVOLUÇÃO"
FROM KORVA_VEN.ITEM_PEDIDO I
WHERE I.SEQUENCIAL_PEDIDO = :sequencial_pedido AND NVL(I.DESCONTO, 0) <> 0)SQL");
    // The window sums repeat the order's totals on every row, so the footer can read them from
    // whichever row is current. A null TIPO_LIBERACAO counts as a credit. With VALOR 30 (null), 20
    // ('C') and 5 ('D'), VALOR_COMISSAO is 50 and EXTORNO_COMISSAO is 5; the 5 is not subtracted
    // from the 50.
    Q_ContaCorrente = nova("Q_ContaCorrente", R"SQL(SELECT A.*, CASE WHEN A.TIPO_LIBERACAO = 'D' THEN 'D' ELSE 'C' END AS TIPO,
 SUM(CASE WHEN NVL(A.TIPO_LIBERACAO, 'C') <> 'D' THEN A.VALOR_BASE ELSE 0 END) OVER () AS VALOR_PEDIDO,
 SUM(CASE WHEN NVL(A.TIPO_LIBERACAO, 'C') <> 'D' THEN A.VALOR ELSE 0 END) OVER () AS VALOR_COMISSAO,
 SUM(CASE WHEN A.TIPO_LIBERACAO = 'D' THEN A.VALOR ELSE 0 END) OVER () AS EXTORNO_COMISSAO
FROM KORVA_FIN.CONTA_CORRENTE_AGENTE A WHERE A.SEQUENCIAL_PEDIDO = :sequencial_pedido)SQL");
    DS_Detalhes = new db::DataSource(Q_Detalhes);
    DS_Instrucao = new db::DataSource(Q_Instrucao);
    DS_Comissao = new db::DataSource(Q_Comissao);
    DS_ContaCorrente = new db::DataSource(Q_ContaCorrente);

    auto* cab = ui::addRow(corpo);
    DBT_Pedido = ui::labelled(cab, "Pedido", new ui::DBText(this, "DBT_Pedido"));
    DBT_Pedido->bind(DS_Detalhes, "SEQUENCIAL_PEDIDO");
    DBT_NotaFiscal = ui::labelled(cab, "Nota Fiscal", new ui::DBText(this, "DBT_NotaFiscal"), 1);
    DBT_NotaFiscal->bind(DS_Detalhes, "NOTA_SAIDA");
    DBT_Titulo = ui::labelled(cab, "Título", new ui::DBText(this, "DBT_Titulo"));
    DBT_Titulo->bind(DS_Detalhes, "NUMERO_TITULO");
    DBT_Agente = ui::labelled(cab, "Agente", new ui::DBText(this, "DBT_Agente"), 1);
    DBT_Agente->bind(DS_Detalhes, "REPRESENTANTE");
    PageControl1 = new ui::PageControl(this, "PageControl1");
    TabInstrucoes = PageControl1->addPage("TabInstrucoes", "Instruções");
    TabItens = PageControl1->addPage("TabItens", "Itens Devolvidos");
    TabContaCorrente = PageControl1->addPage("TabContaCorrente", "Conta Corrente");
    corpo->addWidget(PageControl1, 1);
    // Fills a tab page with one read-only grid, whose parent is the page rather than the form.
    auto grade = [this](ui::TabSheet* aba, const char* nome, db::DataSource* ds) {
        auto* l = new QVBoxLayout(aba);
        auto* g = new ui::DBGrid(aba, nome);
        g->setDataSource(ds);
        g->setReadOnly(true);
        l->addWidget(g);
        return g;
    };
    gridInstrucoes = grade(TabInstrucoes, "gridInstrucoes", DS_Instrucao);
    for (const auto& [c, t] : std::initializer_list<std::pair<const char*, const char*>>{
             {"DATA", "Data"}, {"USERNAME", "Usuário"}, {"DESCRICAO", "Descrição"}, {"COMPLEMENTO", "Complemento"},
             {"OBSERVACAO_MOSTRAR", "Observação"}})
        gridInstrucoes->addColumn(c, QString::fromUtf8(t), 100);
    gridItens = grade(TabItens, "gridItens", DS_Comissao);
    // The field names here go through fromUtf8 as well as the headings, because the alias
    // TIPO_DEVOLUÇÃO has accented letters.
    for (const auto& [c, t] : std::initializer_list<std::pair<const char*, const char*>>{
             {"Produto", "Produto"}, {"Qtd Devolvida", "Qtde Devolvida"}, {"Desconto", "Desconto"},
             {"Motivo", "Motivo"}, {"TIPO_DEVOLUÇÃO", "Tipo"}})
        gridItens->addColumn(QString::fromUtf8(c), QString::fromUtf8(t));
    gridConta = grade(TabContaCorrente, "gridConta", DS_ContaCorrente);
    for (const auto& [c, t] : std::initializer_list<std::pair<const char*, const char*>>{
             {"TIPO", "Tipo"}, {"DATA_CRIACAO", "Data Criação"}, {"USUARIO_CRIACAO", "Usuário"},
             {"DATA", "Liberação"}, {"DOCUMENTO", "Documento"}, {"VALOR", "Comissão"},
             {"VALOR_BASE", "Valor Base"}, {"ALIQUOTA_COMISSAO", "Alíquota"}})
        gridConta->addColumn(c, QString::fromUtf8(t));
    auto* rodape = ui::addRow(corpo);
    DBT_ValorPedido = ui::labelled(rodape, "Total Valor Base", new ui::DBText(this, "DBT_ValorPedido"));
    DBT_ValorPedido->bind(DS_ContaCorrente, "VALOR_PEDIDO");
    DBT_Comissao = ui::labelled(rodape, "Comissão", new ui::DBText(this, "DBT_Comissao"));
    DBT_Comissao->bind(DS_ContaCorrente, "VALOR_COMISSAO");
    DBT_Extorno = ui::labelled(rodape, "Extorno Comissão", new ui::DBText(this, "DBT_Extorno"));
    DBT_Extorno->bind(DS_ContaCorrente, "EXTORNO_COMISSAO");
    // The two buttons come from the base form and get new captions and actions here: b_detalhe
    // opens the title and b_imprime opens the order, printing nothing.
    b_detalhe->setCaption("&Título Receber");
    AlargaAoTexto(b_detalhe);  // a longer caption than the bar's own
    b_imprime->setCaption("&Pedido");
    b_detalhe->onClick = [this](QObject*) { b_detalheClick(); };
    b_imprime->onClick = [this](QObject*) { b_imprimeClick(); };
    auto* menu = new ui::PopupMenu(this, "PopupMenu1");
    ui::MenuItem* titulo = menu->addItem("TituloReceber1", "Título Receber", ui::textToShortCut("Ctrl+T"));
    titulo->onClick = [this](QObject*) { b_detalheClick(); };
    setPopupMenu(menu);
    // One hook serves both queries. The list joins the amount fields of the two, and findField
    // yields null for a name the opened query lacks, which is skipped.
    for (db::Query* q : {Q_Comissao, Q_ContaCorrente})
        q->afterOpen = [](db::Query& x) {
            for (const char* c : {"Qtd Devolvida", "Desconto", "Desc. Comissão", "VALOR", "VALOR_BASE", "ALIQUOTA_COMISSAO",
                                  "VALOR_PEDIDO", "VALOR_COMISSAO", "EXTORNO_COMISSAO"})
                if (db::Field* f = x.findField(c)) f->setDisplayFormat("##,###,##0.00");
        };
    onShow = [this](ui::Form&) { FormShow(); };
    finishCreate();
}

// The data sources go before the queries they read, and both only after runDestroy.
TF_AprovacaoTituloPagarDetalhe::~TF_AprovacaoTituloPagarDetalhe() {
    runDestroy();
    for (db::DataSource* d : {DS_Detalhes, DS_Instrucao, DS_Comissao, DS_ContaCorrente}) delete d;
    for (db::Query* q : {Q_Detalhes, Q_Instrucao, Q_Comissao, Q_ContaCorrente}) delete q;
}

// Only the mode of the return order entry (1) has a caller in this system: the title and the order come from
// the caller's rows.
void TF_AprovacaoTituloPagarDetalhe::FormShow() {
    TF_Consult_Form::FormShow();
    for (db::Query* q : {Q_Detalhes, Q_Instrucao}) {
        q->close();
        // Setting the parameter by position works because each of these two statements has exactly
        // one; they spell its name in different case. A parameter added ahead of it would take the
        // title's key instead.
        q->params()[0].setValue(sequencialTituloReceber);
        q->open();
    }
    for (db::Query* q : {Q_Comissao, Q_ContaCorrente}) {
        q->close();
        // The order key is the caller's, not the one found by Q_Detalhes. For a title related to
        // several orders, the tabs can therefore describe another order than the header.
        q->paramByName("sequencial_pedido").setValue(sequencialPedido);
        q->open();
    }
    PageControl1->setActivePage(TabInstrucoes);
    // In mode 1 the order button is disabled, and that button is the only trigger of
    // b_imprimeClick.
    b_imprime->setEnabled(titulo_historico != 1);
}

// Shared by the button and the Ctrl+T menu item. It uses the caller's key, so it does not depend
// on Q_Detalhes having found a row.
void TF_AprovacaoTituloPagarDetalhe::b_detalheClick() {
    TF_Titulo_Receber_Novo::ConsultaTituloSomenteLeitura(this, EmpresaAtual().toDouble(), sequencialTituloReceber);
}

void TF_AprovacaoTituloPagarDetalhe::b_imprimeClick() {
    // The order shown in the header takes precedence; the caller's order is used only when
    // Q_Detalhes returned no row.
    const double pedido = Q_Detalhes->isEmpty() ? sequencialPedido : Q_Detalhes->fieldByName("SEQUENCIAL_PEDIDO").asFloat();
    // The order screen is reached through a replaceable hook. While none is set, the click does
    // nothing.
    if (vendas::consultaPedidoDevolucao) vendas::consultaPedidoDevolucao(this, pedido);
}
