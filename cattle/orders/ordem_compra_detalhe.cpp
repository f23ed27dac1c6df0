/*
 * Runs the purchase order's detail window: one form over the order row of the main order window,
 * with child datasets for items, payment forms, advances, payee accounts and lots. FormShow syncs
 * the situation, opens the children and sets the buttons; handlers validate when a field is left
 * or a line is posted; FormClose stores what is pending. Children cache their updates and are
 * applied separately, while state changes run in a database package and are read back. The header
 * must be stored before child rows that refer to it.
 */
#include "cattle/orders/ordem_compra_detalhe.h"

#include <tuple>

#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "cattle/orders/colunas_grade.h"
#include "cattle/orders/disponibilidade_caixa_detalhe.h"
#include "cattle/orders/ordem_compra_botao_acerto.h"
#include "cattle/orders/justificativa_ordem_compra_gado.h"
#include "cattle/orders/login_ordem_compra.h"
#include "cattle/orders/ordem_compra.h"
#include "cattle/orders/ordem_compra_adiantamento.h"
#include "cattle/orders/ordem_compra_animais.h"
#include "cattle/orders/ordem_compra_itens.h"
#include "cattle/orders/portas_faturamento.h"
#include "finance/payables/titulo_pagar.h"
#include "finance/payables/titulo_pagar_detalhe.h"
#include "framework/form5.h"
#include "framework/korva.h"
#include "framework/korva_forms.h"
#include "framework/pesquisa_global5.h"
#include "framework/rotinas.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/menu.h"
#include "platform/ui/guard.h"
#include "platform/ui/helpers.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

TF_OrdemCompraDetalhe* F_OrdemCompraDetalhe = nullptr;
// The percentage the current payment line had before it was edited. Scrolling to a line records
// it, adding a line sets it to 0, and Q_Forma_PagamentoBeforePost takes it off the stored sum.
// With stored lines of 60 and 40, changing the 40 to 30 is tested as 100 - 40 + 30 = 90. Being
// static, it is shared by the instances of the window.
double TF_OrdemCompraDetalhe::percentualAnterior = 0;

// Fills a new payable from the advance and lets the user finish it in the payables window, shown
// modally. The key returned does not prove that the title was stored: SpeedButton7Click looks it
// up in the table before linking it to the advance.
double TF_OrdemCompraDetalhe::GeraTituloPagar(const TituloAdiantamento& a) {
    TF_Titulo_Pagar titulos(this);
    titulos.Q_Empresa->open();
    db::Query& t = *titulos.Q_TituloPagar;
    t.close();
    t.paramByName("CHAVE").setValue(1);
    t.paramByName("EMPRESA").setValue(0);
    t.paramByName("USUARIO").setValue(UsuarioBanco());
    t.open();
    titulos.titulo = true;
    t.insert();
    db::Connection& c = db::defaultDatabase()->connection();
    t.fieldByName("CODIGO_EMPRESA").setValue(a.empresa);
    t.fieldByName("CODIGO_EMPRESA_LOCAL").setValue(a.empresaLocal);
    // Supplier 0 stands for an owner without a supplier registration; code and name are then left
    // empty for the user to fill in.
    if (a.fornecedor != 0) {
        t.fieldByName("CODIGO_FORNECEDOR").setValue(a.fornecedor);
        t.fieldByName("RAZAO_SOCIAL_FORNECEDOR")
            .setValue(c.scalar("SELECT RAZAO_SOCIAL FROM KORVA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :F",
                               {{"F", a.fornecedor}}));
    }
    t.fieldByName("DATA_EMISSAO").setValue(DataHoraServidor());
    t.fieldByName("DATA_VENCIMENTO_ORIGINAL").setValue(a.vencimento);
    t.fieldByName("DATA_VENCIMENTO").setValue(a.vencimento);
    t.fieldByName("CODIGO_INDICE").setValue(1);
    t.fieldByName("ORIGEM").setValue("A");
    t.fieldByName("VALOR").setValue(a.valor);
    t.fieldByName("NUMERO_TITULO").setValue(a.numeroTitulo);
    t.fieldByName("NUMERO_TITULO_BANCO").setValue(".");
    // A commitment of 0 means that the advance has none, and it is stored as null rather than as
    // an account numbered 0.
    t.fieldByName("CODIGO_EMPENHO").setValue(a.empenho != 0 ? QVariant(a.empenho) : QVariant());
    t.fieldByName("SEQUENCIAL_ESPECIE_TITULO").setValue(a.especie);
    // Code and description of the title species are set next to its key because the record is
    // filled by code here. An unknown species leaves both empty.
    const db::ResultSet especie = c.select(
        "SELECT CODIGO_ESPECIE, DESCRICAO FROM KORVA_FIN.ESPECIE_TITULO WHERE SEQUENCIAL_ESPECIE_TITULO = :E", {{"E", a.especie}});
    if (!especie.rows.isEmpty()) {
        t.fieldByName("CODIGO_ESPECIE").setValue(especie.rows[0].value(0));
        t.fieldByName("DESCRICAO_ESPECIE_TITULO").setValue(especie.rows[0].value(1));
    }
    t.fieldByName("COMPRA_GADO_APROVADA").setValue(a.compraGadoAprovada);
    TF_Titulo_Pagar_Detalhe* det = titulos.detalhe();
    det->AtivaOuDesativa = true;
    det->RG_Origem->setEnabled(false);
    if (det->B_Novo) det->B_Novo->setEnabled(false);
    if (det->Novo1) det->Novo1->setEnabled(false);
    // Leaving the window with the title still being inserted or edited must not leave a
    // half-filled record behind. The destructor cancels it on a normal return and on an exception
    // alike. The return value is worked out before the guard runs, so the key is read ahead of the
    // cancel, and the guard runs before titulos, declared earlier, is destroyed.
    struct Desfaz {
        db::Query& t;
        ~Desfaz() {
            if (t.state() != db::DataSetState::Browse) t.cancel();
        }
    } desfaz{t};
    det->showModal();
    // The key the window holds now: the stored title's, or one never stored when the user left.
    return t.fieldByName("SEQUENCIAL_TITULO_PAGAR").asFloat();
}

namespace {

// Statements sent through here share the default database's session. That matters for the package
// variable FormShow sets to 1 and FormClose sets back to 0, since Oracle keeps package variables
// per session.
db::Connection& conexao() { return db::defaultDatabase()->connection(); }

// Percentages compared as decimals: -1 below 100, 0 exactly 100, 1 above.
int comparaCem(double soma) {
    // The sum is turned into whole millionths before it is compared, so the residue of binary
    // fractions does not decide. 33.33 + 33.33 + 33.34 becomes 100000000 and gives 0; 99.99
    // becomes 99990000 and gives -1; 100.01 gives 1.
    const qint64 s = qRound64(Arredonda(6, soma) * 1000000);
    return s < 100000000 ? -1 : (s > 100000000 ? 1 : 0);
}

// The query is registered with the form but still belongs to the window: the destructor deletes
// each one by name, so a query added through here needs an entry there too.
db::Query* novaQuery(ui::Form* f, const char* nome, const QString& sql) {
    auto* q = new db::Query(db::defaultDatabase());
    q->objectName = nome;
    q->setSql(sql);
    f->registerDataSet(q);
    return q;
}

// Today by the server's clock, so a workstation with a wrong date does not stamp closings or
// advances with it.
QVariant hoje() { return DataHoraServidor().date(); }

// Reads a flag from a parameter or employee row and gives 0 when the query is closed, has no row
// or lacks the column. For callers that compare with 1 a missing row therefore means switched off;
// Q_AdiantamentoAfterPost compares with 0, and for it a missing row lets the step run.
int parametroDetalhe(db::Query* q, const char* campo) {
    return q->active() && !q->isEmpty() && q->findField(campo) ? int(q->fieldByName(campo).asInteger()) : 0;
}

}  // namespace

// Builds the whole window in an order that matters: controls first, then queries with their update
// statements, then bindings, then handlers that capture both, and last the pages added by other
// methods. No query is opened here; FormShow does that once the order is known. Without a main
// order window the header controls are bound to no data source.
TF_OrdemCompraDetalhe::TF_OrdemCompraDetalhe(QWidget* owner) : TF_DetailGrid5(owner, "F_OrdemCompraDetalhe") {
    setCaption("Detalhe das Ordens de Compra de Matéria Prima");
    resize(1000, 680);
    db::DataSource* ds = F_OrdemCompra ? F_OrdemCompra->DS_MainTable : nullptr;

    auto* linha1 = ui::addRow(Corpo);
    DBEdit7 = ui::labelled(linha1, "Comprador", new ui::DBEdit(this, "DBEdit7"));
    // The buyer's name and the adviser's caption stand apart.
    linha1->addSpacing(12);
    DBEdit1 = ui::labelled(linha1, "Assessor", new ui::DBEdit(this, "DBEdit1"));
    SpeedButton12 = new ui::SpeedButton(this, "SpeedButton12", "...", "Pesquisa Acessores");
    linha1->addWidget(SpeedButton12);
    LabelAssessor = new ui::Label(this, "LabelAssessor");
    linha1->addWidget(LabelAssessor, 1);
    auto* linha2 = ui::addRow(Corpo);
    DBEdit2 = ui::labelled(linha2, "Pecuarista", new ui::DBEdit(this, "DBEdit2"));
    SpeedButton9 = new ui::SpeedButton(this, "SpeedButton9", "...", "Pesquisa Proprietários");
    linha2->addWidget(SpeedButton9);
    LabelPecuarista = new ui::Label(this, "LabelPecuarista");
    linha2->addWidget(LabelPecuarista, 1);
    DBEdit3 = ui::labelled(linha2, "Propriedade", new ui::DBEdit(this, "DBEdit3"));
    SpeedButton10 = new ui::SpeedButton(this, "SpeedButton10", "...", "Pesquisa Propriedades Rurais");
    linha2->addWidget(SpeedButton10);
    LabelPropriedade = new ui::Label(this, "LabelPropriedade");
    linha2->addWidget(LabelPropriedade, 1);
    auto* linha3 = ui::addRow(Corpo);
    MovrenDBDateTimeEdit1 =
        ui::labelled(linha3, "Data Embarque", new ui::DBDateEdit(this, "MovrenDBDateTimeEdit1"));
    MovrenDBDateTimeEdit2 =
        ui::labelled(linha3, "Data Abate", new ui::DBDateEdit(this, "MovrenDBDateTimeEdit2"));
    DBEdt_Procedencia = ui::labelled(linha3, "Procedência", new ui::DBEdit(this, "DBEdt_Procedencia"));
    DBEdtNumeroTAC = ui::labelled(linha3, "Nº. Monitoramento TAC", new ui::DBEdit(this, "DBEdtNumeroTAC"));
    auto* linha4 = ui::addRow(Corpo);
    DBEdit4 = ui::labelled(linha4, "Moeda", new ui::DBEdit(this, "DBEdit4"));
    DBEdit5 = ui::labelled(linha4, "Prazo Pagamento", new ui::DBEdit(this, "DBEdit5"));
    DBEdit6 = ui::labelled(linha4, "Transportadora", new ui::DBEdit(this, "DBEdit6"));
    b_transportadora = new ui::SpeedButton(this, "b_transportadora", "...", "Pesquisa Transportadoras");
    linha4->addWidget(b_transportadora);
    MovrenDBRadioGroup1 = new ui::DBRadioGroup(this, "MovrenDBRadioGroup1", "Tipo Frete");
    MovrenDBRadioGroup1->setItems({"Comprador", "Produtor"});
    MovrenDBRadioGroup1->setValues({"C", "P"});
    linha4->addWidget(MovrenDBRadioGroup1);
    cxDBRadioGroup1 = new ui::DBRadioGroup(this, "cxDBRadioGroup1", "Tipo Abate");
    cxDBRadioGroup1->setItems({"Próprio", "Terceiros"});
    cxDBRadioGroup1->setValues({"P", "T"});
    linha4->addWidget(cxDBRadioGroup1);
    pnlOrdemRecebimento = new ui::Panel(this, "pnlOrdemRecebimento");
    auto* linhaReceb = semMargens(new QHBoxLayout(pnlOrdemRecebimento));
    DBEditOrdemRecebimento =
        ui::labelled(linhaReceb, "Ordem Recebimento", new ui::DBEdit(this, "DBEditOrdemRecebimento"));
    b_vincularOrdemRecebimento =
        new ui::SpeedButton(this, "b_vincularOrdemRecebimento", "Vincular Recebimento");
    linhaReceb->addWidget(b_vincularOrdemRecebimento);
    edtPecuaristaReceb =
        ui::labelled(linhaReceb, "Pecuarista Recebimento", new ui::DBEdit(this, "edtPecuaristaReceb"));
    edtPropriedadeReceb =
        ui::labelled(linhaReceb, "Propriedade Recebimento", new ui::DBEdit(this, "edtPropriedadeReceb"));
    Corpo->addWidget(pnlOrdemRecebimento);
    // The slaughter responsible and the signature card beside the currency and carrier.
    PNL_ResponsavelAbate = new ui::Panel(this, "PNL_ResponsavelAbate");
    auto* linhaResp = semMargens(new QHBoxLayout(PNL_ResponsavelAbate));
    DBEDT_ResponsavelAbate =
        ui::labelled(linhaResp, "Responsável Abate", new ui::DBEdit(this, "DBEDT_ResponsavelAbate"));
    linha4->addWidget(PNL_ResponsavelAbate);
    pnlCartaoAssinatura = new ui::Panel(this, "pnlCartaoAssinatura");
    auto* linhaCartao = semMargens(new QHBoxLayout(pnlCartaoAssinatura));
    lblCartaoAssinatura = new ui::Label(this, "lblCartaoAssinatura");
    linhaCartao->addWidget(lblCartaoAssinatura);
    bVisualizarCartaoAssinatura =
        new ui::SpeedButton(this, "bVisualizarCartaoAssinatura", "&Cartão Assinatura");
    linhaCartao->addWidget(bVisualizarCartaoAssinatura);
    linha4->addWidget(pnlCartaoAssinatura);
    // The order's situation and its state buttons on the tool bar, right of the editor's own buttons; the
    // bar keeps narrow margins.
    Panel_ToolBar->layout()->setContentsMargins(0, 0, 0, 0);
    ToolBar1->layout()->setContentsMargins(4, 2, 4, 2);
    auto* estados = qobject_cast<QHBoxLayout*>(ToolBar1->layout());
    LabelSituacao = new ui::Label(ToolBar1, "LabelSituacao");
    estados->addWidget(LabelSituacao);
    SpeedButton25 = new ui::SpeedButton(ToolBar1, "SpeedButton25", "&Fechar", "Fecha Ordem Compra");
    SpeedButton28 = new ui::SpeedButton(ToolBar1, "SpeedButton28", "&Cancelar", "Cancela Aprovação");
    SpeedButton38 = new ui::SpeedButton(ToolBar1, "SpeedButton38", "A&provar", "Aprova Ordem Compra");
    btnModificar = new ui::SpeedButton(ToolBar1, "btnModificar", "&Modificar");
    // The state buttons start disabled, so none can be pressed before AtivaBotoes has judged the
    // situation of the order.
    for (ui::SpeedButton* b : {SpeedButton25, SpeedButton28, SpeedButton38, btnModificar}) {
        b->setEnabled(false);
        estados->addWidget(b);
    }

    PageControl2 = new ui::PageControl(this, "PageControl2");
    Corpo->addWidget(PageControl2, 1);
    TabSheet2 = PageControl2->addPage("TabSheet2", "Negociação");
    auto* neg = new QVBoxLayout(TabSheet2);
    auto* barraItens = ui::addRow(neg);
    SpeedButton6 = new ui::SpeedButton(TabSheet2, "SpeedButton6", "&Adiciona", "Adiciona item");
    SpeedButton11 = new ui::SpeedButton(TabSheet2, "SpeedButton11", "M&odifica", "Modifica item");
    SpeedButton13 = new ui::SpeedButton(TabSheet2, "SpeedButton13", "&Exclui", "Exclui item");
    for (ui::SpeedButton* b : {SpeedButton6, SpeedButton11, SpeedButton13}) barraItens->addWidget(b);
    barraItens->addStretch();
    DBGridItens = new ui::DBGrid(TabSheet2, "DBGridItens");
    neg->addWidget(DBGridItens, 1);
    auto* barraForma = ui::addRow(neg);
    SpeedButton15 = new ui::SpeedButton(TabSheet2, "SpeedButton15", "&Inclui", "Inclui Forma de Pagamento");
    SpeedButton16 = new ui::SpeedButton(TabSheet2, "SpeedButton16", "Excl&ui", "Exclui Forma de Pagamento");
    barraForma->addWidget(SpeedButton15);
    barraForma->addWidget(SpeedButton16);
    btnDisponibilidadeCaixa =
        new ui::SpeedButton(TabSheet2, "btnDisponibilidadeCaixa", "Cai&xa", "Disponibilidade de Caixa");
    barraForma->addWidget(btnDisponibilidadeCaixa);
    barraForma->addStretch();
    view_FormaPagamento = new ui::DBGrid(TabSheet2, "view_FormaPagamento");
    neg->addWidget(view_FormaPagamento, 1);

    TabSheet5 = PageControl2->addPage("TabSheet5", "A&diantamentos");
    auto* adi = new QVBoxLayout(TabSheet5);
    auto* barraAdi = ui::addRow(adi);
    SpeedButton18 =
        new ui::SpeedButton(TabSheet5, "SpeedButton18", "Inclui", "Inclui Adiantamento na Ordem de Compra");
    SpeedButton19 =
        new ui::SpeedButton(TabSheet5, "SpeedButton19", "Altera", "Altera Adiantamento da Ordem de Compra");
    SpeedButton20 =
        new ui::SpeedButton(TabSheet5, "SpeedButton20", "Exclui", "Exclui Adiantamento da Ordem de Compra");
    SpeedButton7 = new ui::SpeedButton(TabSheet5, "SpeedButton7", "Título", "Gerar Título");
    SpeedButton8 = new ui::SpeedButton(TabSheet5, "SpeedButton8", "Recibo", "Imprimir Recibo");
    for (ui::SpeedButton* b : {SpeedButton18, SpeedButton19, SpeedButton20, SpeedButton7, SpeedButton8})
        barraAdi->addWidget(b);
    barraAdi->addStretch();
    DBGrid15 = new ui::DBGrid(TabSheet5, "DBGrid15");
    adi->addWidget(DBGrid15, 1);
    auto* totais = ui::addRow(adi);
    LabelTotalAdiantamento =
        ui::labelled(totais, "Valor Total", new ui::Label(TabSheet5, "LabelTotalAdiantamento"));
    LabelTotalSim = ui::labelled(totais, "Total a Deduzir", new ui::Label(TabSheet5, "LabelTotalSim"));

    tabContaBancaria = PageControl2->addPage("tabContaBancaria", "Contas &Bancárias");
    auto* contas = new QVBoxLayout(tabContaBancaria);
    auto* barraContas = ui::addRow(contas);
    btn_NovoContaBancaria = new ui::SpeedButton(tabContaBancaria, "btn_NovoContaBancaria", "Inclui",
                                                "Inclui Conta Bancária na Ordem de Compra");
    btn_ExcluiContaBancaria = new ui::SpeedButton(tabContaBancaria, "btn_ExcluiContaBancaria", "Exclui",
                                                  "Exclui Conta Bancária da Ordem de Compra");
    barraContas->addWidget(btn_NovoContaBancaria);
    barraContas->addWidget(btn_ExcluiContaBancaria);
    barraContas->addStretch();
    DBGridContas = new ui::DBGrid(tabContaBancaria, "DBGridContas");
    contas->addWidget(DBGridContas, 1);

    // Queries.
    Q_Parametros = novaQuery(
        this, "Q_Parametros",
        "SELECT P.*, NVL(P.ATIVA_ALCADA_COMPRA, 0) ALCADA, NVL(P.ATIVA_VALIDACAO_PAGAMENTO_OC, 0) VALIDACAO "
        "FROM KORVA_PEC.PARAMETROS P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA");
    // Employee rights of the session's user, matched by equality.
    Q_Funcionario =
        novaQuery(this, "Q_Funcionario",
                  "SELECT PERMITE_ALTERAR_PRECOS_LOTE, CANCELAR_ORDEM_COMPRA_GADO, ALTERA_TAB_DESCONTO_GADO, "
                  "ALTERAR_VALOR_NEGOCIADO, PERMISSAO_ORDEM_COMPRA_GADO, CODIGO_FUNCIONARIO, NOME "
                  "FROM KORVA_RH.FUNCIONARIO WHERE UPPER(TRIM(USERNAME)) = :USERNAME");
    // The quoted aliases are the field names used everywhere else: by the grid columns, by
    // fieldByName and by the parameters of UpdItem such as :"Valor Arroba". Renaming one means
    // changing all of those. A null situation reads as 'O', and a code outside the DECODE list
    // gets a blank description.
    Q_Item_Ordem_Compra_Gado = novaQuery(
        this, "Q_Item_Ordem_Compra_Gado",
        "SELECT /*PRG# 3362*/ I.ID_ESPECIE_GADO \"Código\", E.DESCRICAO \"Espécie do Gado\", I.QUANTIDADE "
        "\"Quantidade\",\n"
        " I.PESO_MEDIO \"Média de Peso\", I.VALOR_PAUTA \"Valor Pauta\", I.VALOR_ARROBA \"Valor Arroba\",\n"
        " I.ID_ITEM_ORDEM_COMPRA_GADO, I.ID_ORDEM_COMPRA_GADO, I.OBSERVACAO, I.FORMA_PAGAMENTO, I.ID_RACA, "
        "R.CODIGO_RACA,\n"
        " R.DESCRICAO DESCRICAO_RACA, I.JUSTIFICATIVA, I.USUARIO_CRIACAO, I.DATA_CRIACAO, NVL(I.SITUACAO, "
        "'O') SITUACAO,\n"
        " DECODE(NVL(I.SITUACAO, 'O'), 'O', 'Ok', 'L', 'Liberado', 'A', 'Ag. Liberação', 'PO', 'Preço Ok',\n"
        "        'DM', 'Preço Dentro da Margem', 'AM', 'Preço Acima da Margem') DESCRICAO_SITUACAO,\n"
        " I.ALIQUOTA_COMISSAO\n"
        "FROM KORVA_PEC.ITEM_ORDEM_COMPRA_GADO I LEFT JOIN KORVA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = "
        "I.ID_ESPECIE_GADO\n"
        " LEFT JOIN KORVA_PEC.RACA R ON R.ID_RACA = I.ID_RACA\n"
        "WHERE I.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO ORDER BY I.ID_ITEM_ORDEM_COMPRA_GADO");
    UpdItem = new db::UpdateSql(db::defaultDatabase());
    // The justification, creator and creation date are stored with the item.
    UpdItem->insertSQL.setText(
        "INSERT INTO KORVA_PEC.ITEM_ORDEM_COMPRA_GADO (ID_ESPECIE_GADO, QUANTIDADE, PESO_MEDIO, "
        "VALOR_ARROBA, "
        "ID_ITEM_ORDEM_COMPRA_GADO, ID_ORDEM_COMPRA_GADO, OBSERVACAO, FORMA_PAGAMENTO, VALOR_PAUTA, ID_RACA, "
        "SITUACAO, "
        "ALIQUOTA_COMISSAO, JUSTIFICATIVA, USUARIO_CRIACAO, DATA_CRIACAO) VALUES (:\"Código\", "
        ":\"Quantidade\", "
        ":\"Média de Peso\", :\"Valor Arroba\", :ID_ITEM_ORDEM_COMPRA_GADO, :ID_ORDEM_COMPRA_GADO, "
        ":OBSERVACAO, "
        ":FORMA_PAGAMENTO, :\"Valor Pauta\", :ID_RACA, :SITUACAO, :ALIQUOTA_COMISSAO, :JUSTIFICATIVA, "
        ":USUARIO_CRIACAO, "
        ":DATA_CRIACAO)");
    // Creator, creation date and owning order are absent from the update, so an item keeps what it
    // was inserted with. The OLD_ parameter takes the key as it was read, which finds the row
    // whatever the current value of the field is.
    UpdItem->modifySQL.setText(
        "UPDATE KORVA_PEC.ITEM_ORDEM_COMPRA_GADO SET ID_ESPECIE_GADO = :\"Código\", QUANTIDADE = "
        ":\"Quantidade\", "
        "PESO_MEDIO = :\"Média de Peso\", VALOR_ARROBA = :\"Valor Arroba\", OBSERVACAO = :OBSERVACAO, "
        "FORMA_PAGAMENTO = :FORMA_PAGAMENTO, VALOR_PAUTA = :\"Valor Pauta\", ID_RACA = :ID_RACA, SITUACAO = "
        ":SITUACAO, "
        "ALIQUOTA_COMISSAO = :ALIQUOTA_COMISSAO, JUSTIFICATIVA = :JUSTIFICATIVA "
        "WHERE ID_ITEM_ORDEM_COMPRA_GADO = :OLD_ID_ITEM_ORDEM_COMPRA_GADO");
    UpdItem->deleteSQL.setText(
        "DELETE FROM KORVA_PEC.ITEM_ORDEM_COMPRA_GADO WHERE ID_ITEM_ORDEM_COMPRA_GADO = "
        ":OLD_ID_ITEM_ORDEM_COMPRA_GADO");
    // A post on this query stays in the cache; applyUpdates sends it through the statements above
    // and commitUpdates then clears the cache. The same pattern serves payment forms, advances and
    // payee accounts.
    Q_Item_Ordem_Compra_Gado->cachedUpdates = true;
    Q_Item_Ordem_Compra_Gado->updateObject = UpdItem;
    DS_Item_Ordem_Compra_Gado = new db::DataSource(Q_Item_Ordem_Compra_Gado);

    // CAIXA_DISPONIVEL shows the cash of the payment day from the daily limit table, while
    // STATUS_CX compares the installment with the cash stored on the line. An installment of 1200
    // against 1000 gives SIGN(200) = 1 and 'Excedido'; equal amounts give 0 and 'OK'. A day
    // without a limit row counts as 0 cash.
    Q_Forma_Pagamento = novaQuery(
        this, "Q_Forma_Pagamento",
        "SELECT /*PRG# 3362*/ F.CODIGO_FORMA_PAGAMENTO \"Código\", FP.DESCRICAO \"Descrição\", F.DATA "
        "\"Data\",\n"
        " F.PORCENTAGEM \"Percentual\", F.ID_FORMA_PAGAMEN_ORDEM_COMPRA, F.ID_ORDEM_COMPRA_GADO, "
        "F.SEQUENCIAL_ESPECIE_TITULO,\n"
        " ET.CODIGO_ESPECIE ESPECIE_TITULO, F.FORMA_PAGAMENTO, FP.DIAS,\n"
        " DECODE(F.FORMA_PAGAMENTO, 'VI', 'A Vista', 'PR', 'A Prazo') DESCRICAO_FORMA_PAGAMENTO,\n"
        " NVL(F.VALOR_PARCELA, 0) VALOR_PARCELA,\n"
        " NVL((SELECT A.CAIXA_DISPONIVEL FROM KORVA_PEC.ALCADA_COMPRA_DIARIA A WHERE A.CODIGO_EMPRESA = "
        ":CODIGO_EMPRESA\n"
        "      AND A.DATA = F.DATA), 0) CAIXA_DISPONIVEL,\n"
        " DECODE(SIGN(NVL(F.VALOR_PARCELA, 0) - NVL(F.CAIXA_DISPONIVEL, 0)), 1, 'Excedido', 'OK') STATUS_CX\n"
        "FROM KORVA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA F LEFT JOIN KORVA_MAT.FORMA_PAGAMENTO FP\n"
        " ON FP.CODIGO_FORMA_PAGAMENTO = F.CODIGO_FORMA_PAGAMENTO\n"
        " LEFT JOIN KORVA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = "
        "F.SEQUENCIAL_ESPECIE_TITULO\n"
        "WHERE F.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO ORDER BY F.DATA, "
        "F.ID_FORMA_PAGAMEN_ORDEM_COMPRA");
    UpdForma_Pagamento = new db::UpdateSql(db::defaultDatabase());
    UpdForma_Pagamento->insertSQL.setText(
        "INSERT INTO KORVA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA (CODIGO_FORMA_PAGAMENTO, PORCENTAGEM, "
        "ID_FORMA_PAGAMEN_ORDEM_COMPRA, "
        "ID_ORDEM_COMPRA_GADO, SEQUENCIAL_ESPECIE_TITULO, FORMA_PAGAMENTO, DATA, VALOR_PARCELA, "
        "CAIXA_DISPONIVEL) VALUES "
        "(:\"Código\", :\"Percentual\", :ID_FORMA_PAGAMEN_ORDEM_COMPRA, :ID_ORDEM_COMPRA_GADO, "
        ":SEQUENCIAL_ESPECIE_TITULO, "
        ":FORMA_PAGAMENTO, :\"Data\", :VALOR_PARCELA, :CAIXA_DISPONIVEL)");
    UpdForma_Pagamento->modifySQL.setText(
        "UPDATE KORVA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA SET CODIGO_FORMA_PAGAMENTO = :\"Código\", PORCENTAGEM "
        "= :\"Percentual\", "
        "SEQUENCIAL_ESPECIE_TITULO = :SEQUENCIAL_ESPECIE_TITULO, FORMA_PAGAMENTO = :FORMA_PAGAMENTO, DATA = "
        ":\"Data\", "
        "VALOR_PARCELA = :VALOR_PARCELA, CAIXA_DISPONIVEL = :CAIXA_DISPONIVEL "
        "WHERE ID_FORMA_PAGAMEN_ORDEM_COMPRA = :OLD_ID_FORMA_PAGAMEN_ORDEM_COMPRA");
    UpdForma_Pagamento->deleteSQL.setText(
        "DELETE FROM KORVA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA "
        "WHERE ID_FORMA_PAGAMEN_ORDEM_COMPRA = :OLD_ID_FORMA_PAGAMEN_ORDEM_COMPRA");
    Q_Forma_Pagamento->cachedUpdates = true;
    Q_Forma_Pagamento->updateObject = UpdForma_Pagamento;
    DS_Forma_Pagamento = new db::DataSource(Q_Forma_Pagamento);

    // Bank, local company and commitment are left joined because an advance may have none of them,
    // for instance one paid by a Pix key. Their names are for display and take no part in the
    // update statements.
    Q_Adiantamento =
        novaQuery(this, "Q_Adiantamento",
                  "SELECT A.ID_ADIANTAMENTO_COMPRA_GADO, A.ID_ORDEM_COMPRA_GADO, A.DATA_PAGAMENTO \"Data "
                  "Pagamento\", A.VALOR \"Valor\",\n"
                  " A.TIPO \"Tipo\", A.FAVORECIDO \"Favorecido\", A.CNPJ_CPF_FAVORECIDO, "
                  "A.TIPO_PESSOA_FAVORECIDO, A.CODIGO_BANCO \"Banco\",\n"
                  " B.NOME \"Nome Banco\", A.AGENCIA \"Agência\", A.DIGITO_AGENCIA, A.CONTA_CORRENTE \"Conta "
                  "Corrente\",\n"
                  " A.DIGITO_CONTA_CORRENTE, A.TIPO_CONTA, A.TIPO_CHAVE, A.CHAVE_PIX, A.DEDUZ_ACERTO_FINAL,\n"
                  " DECODE(A.DEDUZ_ACERTO_FINAL, 0, 'Não', 'Sim') \"Deduzir\", A.SEQUENCIAL_ESPECIE_TITULO, "
                  "A.CODIGO_EMPENHO,\n"
                  " A.CODIGO_EMPRESA_LOCAL, EM.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, A.SEQUENCIAL_TITULO_PAGAR,\n"
                  " EP.DESCRICAO DESCRICAO_EMPENHO\n"
                  "FROM KORVA_PEC.ADIANTAMENTO_COMPRA_GADO A LEFT JOIN KORVA_FIN.BANCO B ON B.CODIGO_BANCO = "
                  "A.CODIGO_BANCO\n"
                  " LEFT JOIN KORVA_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = A.CODIGO_EMPRESA_LOCAL\n"
                  " LEFT JOIN KORVA_GER.EMPENHO EP ON EP.CODIGO_EMPENHO = A.CODIGO_EMPENHO\n"
                  "WHERE A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO ORDER BY A.DATA_PAGAMENTO, "
                  "A.ID_ADIANTAMENTO_COMPRA_GADO");
    UpdAdiantamento = new db::UpdateSql(db::defaultDatabase());
    // The columns an alteration may change. The owning order is not among them, so an advance
    // stays with the order it was created for. The key of the payable is included because
    // SpeedButton7Click links the title through an ordinary edit of the row.
    const QString colunasAdi =
        "DATA_PAGAMENTO = :\"Data Pagamento\", VALOR = :\"Valor\", TIPO = :\"Tipo\", FAVORECIDO = "
        ":\"Favorecido\", "
        "CNPJ_CPF_FAVORECIDO = :CNPJ_CPF_FAVORECIDO, TIPO_PESSOA_FAVORECIDO = :TIPO_PESSOA_FAVORECIDO, "
        "CODIGO_BANCO = :\"Banco\", "
        "AGENCIA = :\"Agência\", DIGITO_AGENCIA = :DIGITO_AGENCIA, CONTA_CORRENTE = :\"Conta Corrente\", "
        "DIGITO_CONTA_CORRENTE = :DIGITO_CONTA_CORRENTE, TIPO_CONTA = :TIPO_CONTA, TIPO_CHAVE = :TIPO_CHAVE, "
        "CHAVE_PIX = :CHAVE_PIX, DEDUZ_ACERTO_FINAL = :DEDUZ_ACERTO_FINAL, SEQUENCIAL_ESPECIE_TITULO = "
        ":SEQUENCIAL_ESPECIE_TITULO, "
        "CODIGO_EMPENHO = :CODIGO_EMPENHO, CODIGO_EMPRESA_LOCAL = :CODIGO_EMPRESA_LOCAL, "
        "SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR";
    UpdAdiantamento->modifySQL.setText(
        "UPDATE KORVA_PEC.ADIANTAMENTO_COMPRA_GADO SET " + colunasAdi +
        " WHERE ID_ADIANTAMENTO_COMPRA_GADO = :OLD_ID_ADIANTAMENTO_COMPRA_GADO");
    UpdAdiantamento->insertSQL.setText(
        "INSERT INTO KORVA_PEC.ADIANTAMENTO_COMPRA_GADO (ID_ADIANTAMENTO_COMPRA_GADO, ID_ORDEM_COMPRA_GADO, "
        "DATA_PAGAMENTO, "
        "VALOR, TIPO, FAVORECIDO, CNPJ_CPF_FAVORECIDO, TIPO_PESSOA_FAVORECIDO, CODIGO_BANCO, AGENCIA, "
        "DIGITO_AGENCIA, "
        "CONTA_CORRENTE, DIGITO_CONTA_CORRENTE, TIPO_CONTA, TIPO_CHAVE, CHAVE_PIX, DEDUZ_ACERTO_FINAL, "
        "SEQUENCIAL_ESPECIE_TITULO, "
        "CODIGO_EMPENHO, CODIGO_EMPRESA_LOCAL, SEQUENCIAL_TITULO_PAGAR) VALUES "
        "(:ID_ADIANTAMENTO_COMPRA_GADO, "
        ":ID_ORDEM_COMPRA_GADO, :\"Data Pagamento\", :\"Valor\", :\"Tipo\", :\"Favorecido\", "
        ":CNPJ_CPF_FAVORECIDO, "
        ":TIPO_PESSOA_FAVORECIDO, :\"Banco\", :\"Agência\", :DIGITO_AGENCIA, :\"Conta Corrente\", "
        ":DIGITO_CONTA_CORRENTE, "
        ":TIPO_CONTA, :TIPO_CHAVE, :CHAVE_PIX, :DEDUZ_ACERTO_FINAL, :SEQUENCIAL_ESPECIE_TITULO, "
        ":CODIGO_EMPENHO, "
        ":CODIGO_EMPRESA_LOCAL, :SEQUENCIAL_TITULO_PAGAR)");
    UpdAdiantamento->deleteSQL.setText(
        "DELETE FROM KORVA_PEC.ADIANTAMENTO_COMPRA_GADO WHERE ID_ADIANTAMENTO_COMPRA_GADO = "
        ":OLD_ID_ADIANTAMENTO_COMPRA_GADO");
    Q_Adiantamento->cachedUpdates = true;
    Q_Adiantamento->updateObject = UpdAdiantamento;
    DS_Adiantamento = new db::DataSource(Q_Adiantamento);
    // Both totals come from one pass: with an advance of 500 marked for deduction and one of 300
    // not marked, "Valor Total" is 800 and "TOTAL SIM" is 500. NVL makes an order without advances
    // show zeros.
    Q_Total_Adiantamento = novaQuery(
        this, "Q_Total_Adiantamento",
        "SELECT NVL(SUM(VALOR), 0) \"Valor Total\", NVL(SUM(DECODE(DEDUZ_ACERTO_FINAL, 1, VALOR, 0)), 0) "
        "\"TOTAL SIM\" FROM KORVA_PEC.ADIANTAMENTO_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :ID");

    // The link row holds just its key, the order and the account id. Bank, agency, number and
    // payee shown beside them come from the account registration through the join.
    Q_AcertoContasBancarias = novaQuery(
        this, "Q_AcertoContasBancarias",
        "SELECT A.ID_ACERTO_CONTA_BANCARIA, A.ID_ORDEM_COMPRA_GADO, A.ID_CONTA_CORRENTE_ENTIDADE, "
        "C.CODIGO_BANCO,\n"
        " B.NOME DESCRICAO, C.AGENCIA, C.DIGITO_AGENCIA, C.CONTA, C.DIGITO_CONTA, DECODE(C.TIPO_CONTA, 1, "
        "'Corrente', "
        "'Poupança') DESCRICAO_TIPO_CONTA,\n"
        " C.TIPO_CONTA, C.TIPO, C.TIPO_PESSOA_FAVORECIDO, C.CNPJ_CPF_FAVORECIDO, C.NOME \"Favorecido\"\n"
        "FROM KORVA_PEC.ACERTO_CONTA_BANCARIA A LEFT JOIN KORVA_FIN.CONTA_CORRENTE_ENTIDADE C\n"
        " ON C.ID_CONTA_CORRENTE_ENTIDADE = A.ID_CONTA_CORRENTE_ENTIDADE LEFT JOIN KORVA_FIN.BANCO B ON "
        "B.CODIGO_BANCO = C.CODIGO_BANCO\n"
        "WHERE A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO ORDER BY A.ID_ACERTO_CONTA_BANCARIA");
    UpdContas = new db::UpdateSql(db::defaultDatabase());
    // Only the link is written, although the user types bank, agency and account into the row.
    // Q_AcertoContasBancariasBeforePost turns those typed values into ID_CONTA_CORRENTE_ENTIDADE
    // before this statement runs.
    UpdContas->insertSQL.setText(
        "INSERT INTO KORVA_PEC.ACERTO_CONTA_BANCARIA (ID_ACERTO_CONTA_BANCARIA, ID_ORDEM_COMPRA_GADO, "
        "ID_CONTA_CORRENTE_ENTIDADE) VALUES (:ID_ACERTO_CONTA_BANCARIA, :ID_ORDEM_COMPRA_GADO, "
        ":ID_CONTA_CORRENTE_ENTIDADE)");
    UpdContas->modifySQL.setText(
        "UPDATE KORVA_PEC.ACERTO_CONTA_BANCARIA SET ID_CONTA_CORRENTE_ENTIDADE = "
        ":ID_CONTA_CORRENTE_ENTIDADE WHERE ID_ACERTO_CONTA_BANCARIA = :OLD_ID_ACERTO_CONTA_BANCARIA");
    UpdContas->deleteSQL.setText(
        "DELETE FROM KORVA_PEC.ACERTO_CONTA_BANCARIA WHERE ID_ACERTO_CONTA_BANCARIA = "
        ":OLD_ID_ACERTO_CONTA_BANCARIA");
    Q_AcertoContasBancarias->cachedUpdates = true;
    Q_AcertoContasBancarias->updateObject = UpdContas;
    DS_AcertoContasBancarias = new db::DataSource(Q_AcertoContasBancarias);
    // ACERTO_ENCERRADO counts, per lot, the settlements that are closed and not cancelled; the
    // payment-form check uses it to recognise a billed order. The parameter is called
    // ID_ORDEM_COMPRA here, without the ending that the sibling queries use.
    Q_LoteAbate = novaQuery(
        this, "Q_LoteAbate",
        "SELECT L.*, (SELECT COUNT(*) FROM KORVA_PEC.ACERTO_LOTE AL, KORVA_PEC.ACERTO A WHERE "
        "AL.ID_LOTE_ABATE = "
        "L.ID_LOTE_ABATE AND A.ID_ACERTO = AL.ID_ACERTO AND A.ENCERRADO = 1 AND NVL(A.CANCELADO, 0) = 0) "
        "ACERTO_ENCERRADO FROM KORVA_PEC.LOTE_ABATE L WHERE L.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA "
        "ORDER BY L.SEQUENCIA, L.ID_LOTE_ABATE");

    // Bindings.
    DBEdit7->bind(ds, "Código Funcionário");
    DBEdit1->bind(ds, "Código Assessor");
    DBEdit2->bind(ds, "Código Pecuarista");
    DBEdit3->bind(ds, "ID_PROPRIEDADE_RURAL");
    MovrenDBDateTimeEdit1->bind(ds, "Data Embarque");
    MovrenDBDateTimeEdit2->bind(ds, "Data Abate");
    DBEdt_Procedencia->bind(ds, "SIGLA");
    DBEdtNumeroTAC->bind(ds, "NUMERO_MONITORAMENTO_TAC");
    DBEdit4->bind(ds, "Código Moeda");
    DBEditOrdemRecebimento->bind(ds, "ID_ORDEM_RECEBIMENTO");
    edtPecuaristaReceb->bind(ds, "CODIGO_ENTIDADE_RECEB");
    edtPropriedadeReceb->bind(ds, "ID_PROPRIEDADE_RURAL_RECEB");
    DBEDT_ResponsavelAbate->bind(ds, "CODIGO_RESPONSAVEL_ABATE");
    DBEdit5->bind(ds, "DIAS_PRAZO_NEGOCIADO");
    DBEdit6->bind(ds, "Código Transportadora");
    MovrenDBRadioGroup1->bind(ds, "Tipo Frete");
    cxDBRadioGroup1->bind(ds, "TIPO_ABATE");
    DBGridItens->setDataSource(DS_Item_Ordem_Compra_Gado);
    DBGridItens->setReadOnly(true);
    // The item lines by the names they are known by; ids and audit columns stay out of sight.
    for (const auto& [campo, legenda, largura] : std::initializer_list<std::tuple<const char*, const char*, int>>{
             {"Código", "Código", 50},
             {"Espécie do Gado", "Espécie do Gado", 150},
             {"DESCRICAO_RACA", "Raça", 120},
             {"Quantidade", "Quantidade", 75},
             {"Média de Peso", "Média de Peso", 95},
             {"Valor Pauta", "Valor Pauta", 90},
             {"Valor Arroba", "Valor Unitário", 95},
             {"DESCRICAO_SITUACAO", "Situação Preço", 150},
             {"ALIQUOTA_COMISSAO", "Comissão (%)", 90}})
        DBGridItens->addColumn(campo, legenda, largura);
    // Unlike the other grids built here this one is not made read-only: payment lines are typed
    // straight into its cells, and AtivaBotoes decides when that is allowed.
    view_FormaPagamento->setDataSource(DS_Forma_Pagamento);
    DBGrid15->setDataSource(DS_Adiantamento);
    DBGrid15->setReadOnly(true);
    DBGridContas->setDataSource(DS_AcertoContasBancarias);
    DBGridContas->setReadOnly(true);
    // The payee's account as the settlement pays it; the link's keys and the codes behind the texts stay out.
    mostraColunasAoAbrir(*DBGridContas, *Q_AcertoContasBancarias,
                         {{"CODIGO_BANCO", "Banco", 50},
                          {"DESCRICAO", "Nome Banco", 160},
                          {"AGENCIA", "Agência", 60},
                          {"DIGITO_AGENCIA", "Díg. Agência", 90},
                          {"CONTA", "Conta Corrente", 100},
                          {"DIGITO_CONTA", "Díg. Conta", 70},
                          {"DESCRICAO_TIPO_CONTA", "Tipo Conta", 80},
                          {"CNPJ_CPF_FAVORECIDO", "CNPJ/CPF", 120},
                          {"Favorecido", "Favorecido", 220}});

    // Handlers.
    DBEdit1->onExit = [this](QObject*) { DBEdit1Exit(); };
    DBEdit2->onExit = [this](QObject*) { DBEdit2Exit(); };
    DBEdit3->onExit = [this](QObject*) { DBEdit3Exit(); };
    DBEdit4->onExit = [this](QObject*) { DBEdit4Exit(); };
    DBEdit5->onEnter = [this](QObject*) { DBEdit5Enter(); };
    DBEdit5->onExit = [this](QObject*) { DBEdit5Exit(); };
    DBEdit6->onExit = [this](QObject*) { DBEdit6Exit(); };
    MovrenDBRadioGroup1->onClick = [this](QObject*) { MovrenDBRadioGroup1Click(); };
    btnDisponibilidadeCaixa->onClick = [this](QObject*) { btnDisponibilidadeCaixaClick(); };
    // With the daily purchase limit in use the lines beyond their day's cash are drawn in red.
    view_FormaPagamento->onDrawColumnCell = [this](ui::DBGrid& g, QPainter* p, const QRect& r, int linha,
                                                   int coluna, bool selecionada, bool& padrao) {
        // Returning with padrao untouched leaves the drawing to the grid.
        if (parametroDetalhe(Q_Parametros, "ALCADA") != 1) return;
        const QAbstractItemModel* m = g.model();
        if (linha < 0 || linha >= m->rowCount()) return;
        // The status is taken from the row being painted and not from the dataset's current
        // record, since a repaint goes over rows the cursor is not on. Once padrao is false the
        // handler has to fill the background and write the text itself.
        const bool excedido = g.rowText(linha, "STATUS_CX") == "Excedido";
        padrao = false;
        p->fillRect(r, selecionada ? g.palette().highlight() : g.palette().base());
        p->setPen(excedido ? QColor(Qt::red)
                           : (selecionada ? g.palette().highlightedText().color() : QColor(Qt::black)));
        p->drawText(r.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft,
                    m->index(linha, coluna).data().toString());
    };
    SpeedButton12->onClick = [this](QObject*) { SpeedButton12Click(); };
    SpeedButton9->onClick = [this](QObject*) { SpeedButton9Click(); };
    SpeedButton10->onClick = [this](QObject*) { SpeedButton10Click(); };
    b_transportadora->onClick = [this](QObject*) { b_transportadoraClick(); };
    // F3 in a code field presses its look-up.
    for (auto [edit, botao] : {std::pair{DBEdit1, SpeedButton12},
                               {DBEdit2, SpeedButton9},
                               {DBEdit3, SpeedButton10},
                               {DBEdit6, b_transportadora}})
        edit->onKeyDown = [botao](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && botao->isEnabled()) botao->click();
        };
    // A code typed in the payment-form grid chooses its form or title species.
    Q_Forma_Pagamento->afterOpen = [this](db::Query& q) {
        // This event also fires when code sets the field, and escolheFormaPagamento writes the
        // code itself; the flag keeps that from starting the choice again. It is lowered on the
        // error path too, or later codes would be ignored. The installment is not calculated here,
        // hence the false; that follows when the column or the line is left.
        q.fieldByName("Código").onChange = [this](db::Field& f) {
            if (!f.isNull() && !trocandoForma_) {
                trocandoForma_ = true;
                try {
                    escolheFormaPagamento(f.asFloat(), false);
                } catch (...) {
                    trocandoForma_ = false;
                    throw;
                }
                trocandoForma_ = false;
            }
        };
        // The typed code is copied first because escolheEspecieTitulo rewrites or clears this same
        // field while it works. An unknown code ends in an abort from there, which passes through
        // the catch, so the flag is lowered before the validation fails.
        q.fieldByName("ESPECIE_TITULO").onValidate = [this](db::Field& f) {
            if (!trocandoForma_ && !f.asString().isEmpty()) {
                trocandoForma_ = true;
                const QString codigo = f.asString();
                try {
                    escolheEspecieTitulo(codigo);
                } catch (...) {
                    trocandoForma_ = false;
                    throw;
                }
                trocandoForma_ = false;
            }
        };
        q.fieldByName("Percentual").setDisplayFormat("##,###,##0.00%");
        for (const char* c : {"VALOR_PARCELA", "CAIXA_DISPONIVEL"})
            q.fieldByName(c).setDisplayFormat("##,###,##0.00");
    };
    DBEditOrdemRecebimento->onExit = [this](QObject*) { DBEditOrdemRecebimentoExit(); };
    edtPecuaristaReceb->onExit = [this](QObject*) { edtPecuaristaRecebExit(); };
    edtPropriedadeReceb->onExit = [this](QObject*) { edtPropriedadeRecebExit(); };
    DBEdt_Procedencia->onExit = [this](QObject*) { DBEdt_ProcedenciaExit(); };
    DBEDT_ResponsavelAbate->onExit = [this](QObject*) { DBEDT_ResponsavelAbateExit(); };
    b_vincularOrdemRecebimento->onClick = [this](QObject*) { b_vincularOrdemRecebimentoClick(); };
    bVisualizarCartaoAssinatura->onClick = [this](QObject*) { visualizaCartaoAssinatura(); };
    cxDBRadioGroup1->onClick = [this](QObject*) { cxDBRadioGroup1Click(); };
    SpeedButton25->onClick = [this](QObject*) { SpeedButton25Click(); };
    SpeedButton28->onClick = [this](QObject*) { SpeedButton28Click(); };
    SpeedButton38->onClick = [this](QObject*) { SpeedButton38Click(); };
    btnModificar->onClick = [this](QObject*) { btnModificarClick(); };
    SpeedButton6->onClick = [this](QObject*) { SpeedButton6Click(); };
    SpeedButton11->onClick = [this](QObject*) { SpeedButton11Click(); };
    SpeedButton13->onClick = [this](QObject*) { SpeedButton13Click(); };
    // The item grid's menu does what the item buttons do, and only while they are enabled.
    ui::setPopupMenu(DBGridItens, PopupMenu2);
    // The buttons are clicked here without a test of their state, so a disabled button is relied
    // on to ignore the click.
    Adiciona1->onClick = [this](QObject*) { SpeedButton6->click(); };
    Modifica1->onClick = [this](QObject*) { SpeedButton11->click(); };
    Exclui1->onClick = [this](QObject*) { SpeedButton13->click(); };
    SpeedButton15->onClick = [this](QObject*) { SpeedButton15Click(); };
    SpeedButton16->onClick = [this](QObject*) { SpeedButton16Click(); };
    // Without a menu of its own Ins in the payment grid would reach the window's "Novo" and start a new order.
    PopupMenu5 = new ui::PopupMenu(this, "PopupMenu5");
    Adiciona5 = PopupMenu5->addItem("Adiciona5", "&Adiciona", ui::textToShortCut("Insert"));
    Exclui5 = PopupMenu5->addItem("Exclui5", "&Exclui", ui::textToShortCut("Ctrl+Del"));
    ui::setPopupMenu(view_FormaPagamento, PopupMenu5);
    Adiciona5->onClick = [this](QObject*) {
        if (SpeedButton15->isEnabled()) SpeedButton15->click();
    };
    Exclui5->onClick = [this](QObject*) {
        if (SpeedButton16->isEnabled()) SpeedButton16->click();
    };
    // One handler serves the three buttons and tells them apart by the sender.
    for (ui::SpeedButton* b : {SpeedButton18, SpeedButton19, SpeedButton20})
        b->onClick = [this](QObject* s) { SpeedButton18Click(s); };
    // Without a menu of its own Ins in the advances grid would reach the window's "Novo" and start a new order.
    PopupMenu3 = new ui::PopupMenu(this, "PopupMenu3");
    Adiciona2 = PopupMenu3->addItem("Adiciona2", "&Adiciona", Adiciona1->shortCut());
    Modifica2 = PopupMenu3->addItem("Modifica2", "&Modifica", Modifica1->shortCut());
    Exclui2 = PopupMenu3->addItem("Exclui2", "&Exclui", Exclui1->shortCut());
    ui::setPopupMenu(DBGrid15, PopupMenu3);
    // The menu entries pass the matching button as sender instead of themselves, because
    // SpeedButton18Click compares the pointer with the buttons.
    Adiciona2->onClick = [this](QObject*) { SpeedButton18Click(SpeedButton18); };
    Modifica2->onClick = [this](QObject*) { SpeedButton18Click(SpeedButton19); };
    Exclui2->onClick = [this](QObject*) { SpeedButton18Click(SpeedButton20); };
    DBGrid15->onDblClick = [this](QObject*) { SpeedButton18Click(SpeedButton19); };
    SpeedButton7->onClick = [this](QObject*) { SpeedButton7Click(); };
    SpeedButton8->onClick = [this](QObject*) { SpeedButton8Click(); };
    btn_NovoContaBancaria->onClick = [this](QObject*) { btn_NovoContaBancariaClick(); };
    btn_ExcluiContaBancaria->onClick = [this](QObject*) { btn_ExcluiContaBancariaClick(); };
    Q_Item_Ordem_Compra_Gado->afterInsert = [this](db::Query& q) { Q_Item_Ordem_Compra_GadoAfterInsert(q); };
    Q_Item_Ordem_Compra_Gado->beforePost = [this](db::Query& q) { Q_Item_Ordem_Compra_GadoBeforePost(q); };
    Q_Item_Ordem_Compra_Gado->afterPost = [this](db::Query& q) { Q_Item_Ordem_Compra_GadoAfterPost(q); };
    // The species' discount table is removed while the item row is still there to name it. The old
    // value of the species is used, so a species changed but not yet stored does not point at the
    // wrong table.
    Q_Item_Ordem_Compra_Gado->beforeDelete = [this](db::Query& q) {
        if (F_OrdemCompra && F_OrdemCompra->parametroCompra("CONTROLE_DESCONTO") == 1)
            removerTabelaDescontoEspecie(q.fieldByName("ID_ITEM_ORDEM_COMPRA_GADO").asFloat(),
                                         q.fieldByName("Código").oldValue());
    };
    // The company is bound at every opening, so code that reopens this query has only the order id
    // to set.
    Q_Forma_Pagamento->beforeOpen = [this](db::Query& q) {
        q.paramByName("CODIGO_EMPRESA").setValue(ordem().fieldByName("Empresa").value());
    };
    Q_Forma_Pagamento->afterInsert = [this](db::Query& q) { Q_Forma_PagamentoAfterInsert(q); };
    // The line a user moves to is the one whose percentage an edit then replaces.
    Q_Forma_Pagamento->afterScroll = [](db::Query& q) {
        if (q.state() == db::DataSetState::Browse && !q.isEmpty()) percentualAnterior = q.fieldByName("Percentual").asFloat();
    };
    Q_Forma_Pagamento->beforePost = [this](db::Query& q) { Q_Forma_PagamentoBeforePost(q); };
    Q_Forma_Pagamento->afterPost = [this](db::Query& q) { Q_Forma_PagamentoAfterPost(q); };
    Q_Adiantamento->afterInsert = [this](db::Query& q) { Q_AdiantamentoAfterInsert(q); };
    // The title button says what it will do for the advance the user is on.
    Q_Adiantamento->afterScroll = [this](db::Query& q) { mostraAcaoTitulo(q); };
    Q_Adiantamento->beforePost = [this](db::Query& q) { Q_AdiantamentoBeforePost(q); };
    Q_Adiantamento->afterPost = [this](db::Query& q) { Q_AdiantamentoAfterPost(q); };
    Q_Adiantamento->beforeDelete = [this](db::Query& q) { Q_AdiantamentoBeforeDelete(q); };
    Q_AcertoContasBancarias->afterInsert = [this](db::Query& q) { Q_AcertoContasBancariasAfterInsert(q); };
    Q_AcertoContasBancarias->beforePost = [this](db::Query& q) { Q_AcertoContasBancariasBeforePost(q); };
    onClose = [this](ui::Form&, ui::CloseAction&) { FormClose(); };
    FirstTabField = DBEdit7;
    // These two methods add controls and queries that the handlers above and the destructor refer
    // to. The tab order is computed after them so that it includes their controls, and
    // finishCreate closes the construction when the whole window exists.
    criaComplementos();
    criaPaginaLotesAbate();
    // The switches and pages built afterwards are walked where they stand on screen.
    ui::tabInVisualOrder(this);
    finishCreate();
}

// runDestroy comes first, while controls and data are still present. Data sources are deleted
// ahead of the queries they point to, and the update objects last, after the queries that hold
// them as updateObject. Deleting a query that a page never created is harmless only if its pointer
// is null.
TF_OrdemCompraDetalhe::~TF_OrdemCompraDetalhe() {
    runDestroy();
    destroiComplementos();
    delete F_OrdemCompraAdiantamento;
    for (db::DataSource* d :
         {DS_Item_Ordem_Compra_Gado, DS_Forma_Pagamento, DS_Adiantamento, DS_AcertoContasBancarias})
        delete d;
    for (db::DataSource* d : {DS_LoteAbate, DS_LoteAbatePreco}) delete d;
    for (db::Query* q : {Q_Parametros, Q_Funcionario, Q_Item_Ordem_Compra_Gado, Q_Forma_Pagamento,
                         Q_Adiantamento, Q_Total_Adiantamento, Q_AcertoContasBancarias, Q_LoteAbate})
        delete q;
    // The pages' own queries (lots, discount tables, negotiation, monitoring, contracts).
    for (db::Query* q : {Q_LoteAbatePreco, Q_TotalLoteAbatePreco, Q_TabelaDesconto, Q_LoteAbateNegociacao,
                         Q_OrdemCompraMonitoramento, Q_Monitoramento, Q_Indice, Q_ContratoHedge, Q_ContratoVenda})
        delete q;
    for (db::UpdateSql* u : {UpdItem, UpdForma_Pagamento, UpdAdiantamento, UpdContas, UpdLoteAbatePreco}) delete u;
}

// The list owns the data source and the caller gets a borrowed pointer, which must not be deleted.
// Each object lives on the heap by itself, so earlier pointers stay valid when the list grows.
db::DataSource* TF_OrdemCompraDetalhe::fontePagina(db::Query* q) {
    return fontesPaginas_.emplace_back(std::make_unique<db::DataSource>(q)).get();
}

// Same ownership as fontePagina: the window keeps the object, and the caller uses it without
// deleting it.
db::UpdateSql* TF_OrdemCompraDetalhe::atualizacaoPagina() {
    return atualizacoesPaginas_.emplace_back(std::make_unique<db::UpdateSql>(db::defaultDatabase())).get();
}

// The advance editor is made once and reused for every add, change and delete.
// Q_AdiantamentoBeforePost copies values out of it, which is why it has to live as long as the
// advance query can be posted.
void TF_OrdemCompraDetalhe::FormCreate() {
    TF_DetailGrid5::FormCreate();
    F_OrdemCompraAdiantamento = new TF_OrdemCompraAdiantamento(this);
}

// A new order is bought by the session's user.
void TF_OrdemCompraDetalhe::preencheComprador() {
    // Acts while the order is being inserted; an existing order keeps its buyer. The login is
    // trimmed and put in upper case on both sides of the comparison. A user with no employee
    // record leaves the buyer empty for typing.
    db::Query& o = ordem();
    if (o.state() != db::DataSetState::Insert) return;
    const db::ResultSet rs = conexao().select(
        "SELECT CODIGO_FUNCIONARIO, NOME FROM KORVA_RH.FUNCIONARIO WHERE UPPER(TRIM(USERNAME)) = :U",
        {{"U", UsuarioBanco().trimmed().toUpper()}});
    if (rs.rows.isEmpty()) return;
    o.fieldByName("Código Funcionário").setValue(rs.rows[0].value(0));
    o.fieldByName("Comprador Ordem Compra").setValue(rs.rows[0].value(1));
}

// The one way to the order row. MainTable wins when it is set, as Fechar, Cancelar, Calcular and
// Aprovar do with the table they receive; otherwise the main order window's table serves. With
// neither there is no order to work on, and the exception stops the caller instead of letting it
// follow a null pointer.
db::Query& TF_OrdemCompraDetalhe::ordem() const {
    if (MainTable) return *MainTable;
    if (F_OrdemCompra) return *F_OrdemCompra->MainTable;
    throw std::runtime_error("Ordem de compra não disponível.");
}

double TF_OrdemCompraDetalhe::idOrdem() const { return ordem().fieldByName("Número Ordem Compra").asFloat(); }

// Opens the child queries for the current order. Parameters and employee rights come first because
// Ativa_Adiantamento, at the end, already consults the parameters to enable its buttons. Each
// query is closed before its parameter changes, so none keeps the rows of another order.
void TF_OrdemCompraDetalhe::abreFilhas() {
    const double empresa = ordem().fieldByName("Empresa").asFloat();
    Q_Parametros->close();
    Q_Parametros->paramByName("CODIGO_EMPRESA").setAsFloat(empresa);
    Q_Parametros->open();
    Q_Funcionario->close();
    Q_Funcionario->paramByName("USERNAME").setAsString(UsuarioBanco().trimmed().toUpper());
    Q_Funcionario->open();
    AtivaQuery();
    Q_Forma_Pagamento->close();
    Q_Forma_Pagamento->paramByName("ID_ORDEM_COMPRA_GADO").setAsFloat(idOrdem());
    Q_Forma_Pagamento->open();
    Q_AcertoContasBancarias->close();
    Q_AcertoContasBancarias->paramByName("ID_ORDEM_COMPRA_GADO").setAsFloat(idOrdem());
    Q_AcertoContasBancarias->open();
    Q_LoteAbate->close();
    Q_LoteAbate->paramByName("ID_ORDEM_COMPRA").setAsFloat(idOrdem());
    Q_LoteAbate->open();
    Ativa_Adiantamento();
}

// Prepares the window for one order. The sequence counts: buyer and situation settle the row,
// abreFilhas loads what the page methods read, the texts are filled from the row, and the button
// rules come last because they depend on parameters, rights and situation together.
void TF_OrdemCompraDetalhe::FormShow() {
    TF_DetailGrid5::FormShow();
    v_modifica = false;
    db::Query& o = ordem();
    preencheComprador();
    // An existing order may have had its situation changed in the database since the row was read,
    // so the stored one is fetched and saved in the row before anything is decided by it. The flag
    // stays up during the save and is lowered on both paths; left up, it would switch off the
    // payment line checks. A new order has nothing stored to compare with.
    if (o.state() == db::DataSetState::Edit) {
        v_atualizando_situacao = true;
        try {
            o.fieldByName("Situação").setAsString(situacao_ordem_compra(idOrdem()));
            Grava();
            o.edit();
        } catch (...) {
            v_atualizando_situacao = false;
            throw;
        }
        v_atualizando_situacao = false;
    }
    vLiberandoFaturamento = false;
    quantidade_inicial = 0;
    if (MovrenDBRadioGroup1->isEnabled()) MovrenDBRadioGroup1Click();
    // Nothing is retained for Funrural unless the rancher has it shown apart or a settlement fixed it.
    v_aliquota_funrural = 0;
    // Remembers which modification the order carried on opening. FormClose compares it with the
    // current one to see whether a modification was started in this window.
    v_id_modifica_oc = o.fieldByName("ID_MODIFICA_OC").asFloat();
    abreFilhas();
    mostraPaginasLotes();
    abreLotesAbate();
    const bool contas = F_OrdemCompra && F_OrdemCompra->parametroCompra("CONTA_BANCARIA_FAVORECIDO") == 1;
    tabContaBancaria->setTabVisible(contas);
    btn_NovoContaBancaria->setEnabled(true);
    btn_ExcluiContaBancaria->setEnabled(true);
    mostraVinculo_ = ValorConfiguracao("UTILIZA_ORDEM_RECEBIMENTO").toString() == "1";
    pnlOrdemRecebimento->setVisible(mostraVinculo_);
    habilitaVinculoRecebimento(false);
    atualizaCartaoAssinatura();
    PNL_ResponsavelAbate->setVisible(o.fieldByName("TIPO_ABATE").asString() == "T");
    // Statement 16: the lot-price package generates its records while the window is open.
    conexao().execute("BEGIN KORVA_PEC.PKG_LOTE_ABATE_PRECO.g_gerar_registros := 1; END;");
    // Situations missing from the table, such as 'RE', keep the description that came with the
    // row.
    const QHash<QString, QString> textos = {
        {"PE", "Pendente"}, {"FE", "Fechado"}, {"CA", "Cancelado"}, {"AC", "Calculado"}, {"AP", "Aprovado"}};
    const QString s = o.fieldByName("Situação").asString();
    if (textos.contains(s)) o.fieldByName("Descrição Situação").setAsString(textos.value(s));
    LabelSituacao->setText(o.fieldByName("Descrição Situação").asString());
    LabelAssessor->setText(o.fieldByName("Assessor Pecuário").asString());
    LabelPecuarista->setText(o.fieldByName("Pecuarista").asString());
    LabelPropriedade->setText(o.fieldByName("Propriedade Rural").asString());
    PageControl2->setActivePage(TabSheet2);
    // Situation rules are applied first and the mode after them, so what aplicaModo sets is not
    // overwritten by AtivaBotoes.
    if (!F_OrdemCompra || F_OrdemCompra->form == "O") AtivaBotoes(o);
    aplicaModo();
    mostraSituacaoCompleta();
}

namespace {
// The net weight of a lot price, the one formula of the divergence test and of the update. A live-weight
// line keeps the rule it is stored by (the weight discount taken after the yield), so a line stored right
// is never proposed for a different weight.
const char* kPesoLiquido =
    "CASE WHEN NVL(P.TIPO_PESO, 'M') = 'V' THEN "
    "(NVL(P.PESO, 0) - NVL(P.PESO, 0) * NVL(P.DESCONTO, 0) / 100) * NVL(P.PERCENTUAL_APROVEITAMENTO, 100) / 100 "
    "- NVL(P.DESCONTO_PESO, 0) "
    "ELSE (NVL(P.PESO, 0) - NVL(P.DESCONTO_PESO, 0) - NVL(P.PESO, 0) * NVL(P.DESCONTO, 0) / 100) * "
    "NVL(P.PERCENTUAL_APROVEITAMENTO, 100) / 100 END";
}  // namespace

// Recalculates net weights with the shared expression. For weight 1000, discount 2%, weight
// discount 10 and yield 50%, a live-weight line gives (1000 - 20) * 0.5 - 10 = 480, and another
// line gives (1000 - 10 - 20) * 0.5 = 485. The update covers the price lines of a diverging lot as
// a whole and also sets QUANTIDADE_ACERTO to QUANTIDADE.
void TF_OrdemCompraDetalhe::atualizaPesosDivergentes() {
    // The margin of 0.0005 lets rounding in the stored weight pass. A null net weight counts as 0,
    // so a line that has a weight but no net weight yet is reported as diverging.
    const db::ResultSet rs = conexao().select(
        QString("SELECT DISTINCT P.ID_LOTE_ABATE FROM KORVA_PEC.LOTE_ABATE_PRECO P, KORVA_PEC.LOTE_ABATE L "
                "WHERE L.ID_LOTE_ABATE = P.ID_LOTE_ABATE AND L.ID_ORDEM_COMPRA_GADO = :ID "
                "AND ABS(NVL(P.PESO_LIQUIDO, 0) - %1) > 0.0005 ORDER BY P.ID_LOTE_ABATE")
            .arg(kPesoLiquido),
        {{"ID", idOrdem()}});
    if (rs.rows.isEmpty()) return;
    // Answering no leaves the weights as stored, and the question returns at the next closing
    // while the difference remains.
    if (ui::ask("Existe(m) peso(s) divergente(s) na Pesagem e Nota Fiscal de Entrada. Deseja Atualizar?") !=
        ui::mrYes)
        return;
    // Every diverging lot is brought to the same formula the test used.
    for (const auto& r : rs.rows)
        conexao().execute(
            QString("UPDATE KORVA_PEC.LOTE_ABATE_PRECO SET PESO_LIQUIDO = (SELECT %1 FROM "
                    "KORVA_PEC.LOTE_ABATE_PRECO P "
                    "WHERE P.ID_LOTE_ABATE_PRECO = KORVA_PEC.LOTE_ABATE_PRECO.ID_LOTE_ABATE_PRECO), "
                    "QUANTIDADE_ACERTO = QUANTIDADE WHERE ID_LOTE_ABATE = :L")
                .arg(kPesoLiquido),
            {{"L", r.value(0)}});
}

// Closing stores what is still open, from the inside out: weights, payment line, lot data, then
// the approval and daily limit steps that read the stored result. The package variable set by
// FormShow goes back to 0 first, so the weight update below already runs with it off.
void TF_OrdemCompraDetalhe::FormClose() {
    conexao().execute("BEGIN KORVA_PEC.PKG_LOTE_ABATE_PRECO.g_gerar_registros := 0; END;");
    atualizaPesosDivergentes();
    // A payment line with a code is posted and so passes the usual checks. A line without a code
    // is not posted, being an added line that was left blank.
    if (Q_Forma_Pagamento->active() && (Q_Forma_Pagamento->state() != db::DataSetState::Browse) &&
        !Q_Forma_Pagamento->fieldByName("Código").isNull())
        Q_Forma_Pagamento->post();
    // A lot, price line or live-weight negotiation being edited is stored, not dropped with the window.
    gravaPendenciasLote();
    if (Q_LoteAbateNegociacao && Q_LoteAbateNegociacao->active() &&
        Q_LoteAbateNegociacao->state() != db::DataSetState::Browse)
        Q_LoteAbateNegociacao->post();
    db::Query& o = ordem();
    const double mod = o.active() && !o.isEmpty() ? o.fieldByName("ID_MODIFICA_OC").asFloat() : 0;
    // True when the order carries a modification that was not there on opening. The remembered id
    // is then moved on, so a second close of the same window does not generate the approval again.
    // The block commits by itself.
    if (mod > 0 && mod != v_id_modifica_oc) {
        conexao().execute(
            "BEGIN korva_pec.pkg_ordem_compra_gado.gera_aprov_modificacao_oc(:ID); COMMIT; END;",
            {{"ID", idOrdem()}});
        v_id_modifica_oc = mod;
    }
    // The daily limit is worked out again when three things meet: the limit is in use,
    // btnModificarClick succeeded in this window, and the order carries a modification.
    if (Q_Parametros->active() && !Q_Parametros->isEmpty() &&
        Q_Parametros->fieldByName("ALCADA").asInteger() == 1 && v_modifica && mod > 0)
        conexao().execute(
            "BEGIN korva_pec.pkg_alcada_compra_diaria.reprocessa_saldo_pela_oc(:codigo_empresa, "
            ":id_ordem_compra_gado); END;",
            {{"codigo_empresa", o.fieldByName("Empresa").value()}, {"id_ordem_compra_gado", idOrdem()}});
}

bool TF_OrdemCompraDetalhe::habilitaBotaoInclui() const {
    // Items are added to an approved or received order where quotas or negotiated species are checked.
    const QString s = ordem().fieldByName("Situação").asString();
    return (s == "AP" || s == "RE") &&
           ((F_OrdemCompra && F_OrdemCompra->parametroCompra("VALIDAR_COTA_OC") == 1) ||
            parametroDetalhe(Q_Parametros, "VALIDAR_ESPECIE_NEGOCIADA_OC") == 1);
}

// Turns the situation code, the modification id and the user's rights into the state of the
// buttons. Later blocks override earlier ones: first the situation, then the locks of the
// approval, then the lots already released for billing. Moving a block would change which rule
// wins.
void TF_OrdemCompraDetalhe::AtivaBotoes(db::Query& table) {
    if (!table.active() || table.isEmpty()) return;
    const QString s = table.fieldByName("Situação").asString();
    const double mod = table.fieldByName("ID_MODIFICA_OC").asFloat();
    const bool modNulo = table.fieldByName("ID_MODIFICA_OC").isNull();
    // Approving takes both the plant parameter and a permission row for the user in the main
    // window; either one missing disables the button.
    const bool aprova = parametroDetalhe(Q_Parametros, "APROVACAO_ORDEM_COMPRA") == 1 && F_OrdemCompra &&
                        F_OrdemCompra->Q_Permissao->active() && !F_OrdemCompra->Q_Permissao->isEmpty();
    const bool cancela = parametroDetalhe(Q_Funcionario, "CANCELAR_ORDEM_COMPRA_GADO") == 1;
    // f, c and a enable close, cancel and approve. m is 1 to enable the modify button, 0 to
    // disable it and -1 to leave it alone. The three hints follow because the same button does or
    // undoes its step depending on the situation.
    auto estados = [&](bool f, bool c, bool a, int m, const char* d1, const char* d2, const char* d3) {
        SpeedButton25->setEnabled(f);
        SpeedButton28->setEnabled(c);
        SpeedButton38->setEnabled(a);
        if (m >= 0) btnModificar->setEnabled(m == 1);
        SpeedButton25->setHint(d1);
        SpeedButton28->setHint(d2);
        SpeedButton38->setHint(d3);
    };
    // The item and payment buttons and the payment grid are opened or closed together. Situations
    // that do not call this leave them as they were.
    auto itens = [&](bool on) {
        for (ui::SpeedButton* b : {SpeedButton15, SpeedButton16, SpeedButton6, SpeedButton11, SpeedButton13})
            b->setEnabled(on);
        view_FormaPagamento->setReadOnly(!on);
    };
    // The order's discount table: free while pending, cancelled or calculated, else by the user's right.
    const bool alteraTabela = parametroDetalhe(Q_Funcionario, "ALTERA_TAB_DESCONTO_GADO") == 1;
    // A situation outside this list leaves the discount table buttons untouched. 'FE' is split by
    // the modification id: null is an ordinary closed order, above 0 is one reopened for
    // modification, whose items can be edited again further down.
    const bool reconhecida = s == "PE" || s == "CA" || s == "AC" || (s == "FE" && (modNulo || mod > 0)) || s == "AP" ||
                             s == "RE";
    if (reconhecida) {
        const bool tabela = s == "PE" || s == "CA" || s == "AC" || alteraTabela;
        btnIncluirTabelaDesconto->setEnabled(tabela);
        btnAlterarTabelaDesconto->setEnabled(tabela);
    }
    if (s == "PE") {
        estados(true, true, false, -1, "Fecha Ordem Compra", "Cancela Aprovação", "Aprova Ordem Compra");
        itens(true);
    } else if (s == "FE" && modNulo) {
        estados(true, cancela, aprova, 0, "Desfazer fechamento", "Cancela Aprovação", "Aprova Ordem Compra");
    } else if (s == "CA") {
        estados(false, true, false, 0, "Fecha Ordem Compra", "Desfazer cancelamento", "Aprova Ordem Compra");
    } else if (s == "AC") {
        estados(false, false, false, 0, "Fecha Ordem Compra", "Cancela Aprovação", "Aprova Ordem Compra");
    } else if (s == "FE" && mod > 0) {
        estados(false, cancela, aprova, 0, "Desfazer fechamento", "Cancela Aprovação", "Aprova Ordem Compra");
        itens(true);
    } else if (s == "AP") {
        estados(false, cancela, aprova, 1, "Fecha Ordem Compra", "Cancela Aprovação", "Desfazer aprovação");
    } else if (s == "RE") {
        estados(false, false, false, 1, "Fecha Ordem Compra", "Cancela Aprovação", "Aprova Ordem Compra");
        // Adding to a received order follows the rule of habilitaBotaoInclui, while changing and
        // excluding are enabled here and may still be closed by the approval block that follows.
        SpeedButton6->setEnabled(habilitaBotaoInclui());
        SpeedButton11->setEnabled(true);
        SpeedButton13->setEnabled(true);
    }
    // The negotiation an approval closes (slaughter type, platform scale, weight basis, currency, payment
    // forms) stays closed when a lot's negotiation data is opened again (liberaDadosNegociacao); decided anew
    // with the situation.
    travasAprovacao_.clear();
    auto trava = [this](QWidget* w) {
        w->setEnabled(false);
        travasAprovacao_.insert(w);
    };
    // Where approval is in use, a closed, approved or received order has its header and items
    // locked, overriding what the branches above enabled. An order under modification, with an id
    // above 0, is exempt, since it was reopened in order to be edited.
    if (parametroDetalhe(Q_Parametros, "APROVACAO_ORDEM_COMPRA") == 1 &&
        (s == "AP" || s == "RE" || s == "FE") && !(mod > 0)) {
        SpeedButton6->setEnabled(habilitaBotaoInclui());
        for (QWidget* w :
             std::initializer_list<QWidget*>{SpeedButton11, SpeedButton13, DBEdit1, DBEdit2, DBEdit3,
                                             MovrenDBDateTimeEdit1, MovrenDBDateTimeEdit2, SpeedButton12,
                                             SpeedButton9, SpeedButton10, DBEDT_ResponsavelAbate,
                                             BTN_ResponsavelAbate})
            w->setEnabled(false);
        // For a received order the payment forms close once its first lot is settled; for an
        // approved one they close at once.
        if ((s == "RE" && primeiroLoteAcertado()) || s == "AP") {
            SpeedButton15->setEnabled(false);
            SpeedButton16->setEnabled(false);
        }
        view_FormaPagamento->setReadOnly(true);
        // With the negotiation lock on, the shipping and slaughter dates are reopened, but the
        // payment buttons and negotiation fields are closed through trava, which also remembers
        // them. With it off, those negotiation fields are opened again and nothing is remembered.
        if (parametroDetalhe(Q_Parametros, "BLOQ_NEGOCIACAO_OC_APROVADA") == 1) {
            MovrenDBDateTimeEdit1->setEnabled(true);
            MovrenDBDateTimeEdit2->setEnabled(true);
            trava(SpeedButton15);
            trava(SpeedButton16);
            for (QWidget* w : std::initializer_list<QWidget*>{cxDBRadioGroup1, DBCheckBox2, cxDBRadioGroupNegociacao,
                                                              DBEdit4, b_moeda})
                trava(w);
        } else {
            for (QWidget* w : std::initializer_list<QWidget*>{cxDBRadioGroup1, DBCheckBox2, cxDBRadioGroupNegociacao,
                                                              DBEdit4, b_moeda})
                w->setEnabled(true);
        }
    }
    // A lot released for billing fixes the discounts it was billed with.
    if (conexao()
            .scalar("SELECT COUNT(*) FROM KORVA_PEC.LOTE_ABATE WHERE ID_ORDEM_COMPRA_GADO = :O AND "
                    "NVL(DATA_LIBERACAO_FAT, DATA_LIBERACAO_FAT_WF) IS NOT NULL",
                    {{"O", table.fieldByName("Número Ordem Compra").asFloat()}})
            .toInt() > 0) {
        btnIncluirTabelaDesconto->setEnabled(false);
        btnAlterarTabelaDesconto->setEnabled(false);
    }
    aplicaGlifos(s, modNulo, mod);
    LabelSituacao->setText(table.fieldByName("Descrição Situação").asString());
    // The settlement button of the contracts page follows the order's lot prices and settlements.
    if (ValorConfiguracao("GERA_FATURAMENTO_ORDEM_COMPRA").toInt() == 1)
        if (auto* acerto = findChild<ui::SpeedButton*>("btnAcerto")) {
            // The settlement button is looked up by name because it is not a member here, and it
            // may be absent. Mantem leaves it in its current state.
            const EstadoBotaoAcerto e =
                estadoBotaoAcerto(conexao(), table.fieldByName("Número Ordem Compra").asFloat(), s);
            if (e != EstadoBotaoAcerto::Mantem) acerto->setEnabled(e == EstadoBotaoAcerto::Habilita);
        }
}

// Reloads the items from the database, which is also how changes written directly by SQL reach the
// grid, as after a change of property. Formats and columns are set again after the reopening; mean
// weight and unit price show four decimals.
void TF_OrdemCompraDetalhe::AtivaQuery() {
    Q_Item_Ordem_Compra_Gado->close();
    Q_Item_Ordem_Compra_Gado->paramByName("ID_ORDEM_COMPRA_GADO").setAsFloat(idOrdem());
    Q_Item_Ordem_Compra_Gado->open();
    for (auto [campo, formato] : {std::pair{"Média de Peso", "##,###,##0.0000"},
                                  {"Valor Pauta", "##,###,##0.00"},
                                  {"Valor Arroba", "##,###,##0.0000"},
                                  {"ALIQUOTA_COMISSAO", "##,###,##0.00"}})
        Q_Item_Ordem_Compra_Gado->fieldByName(campo).setDisplayFormat(formato);
    // The item grid's eight columns; the keys, the breed and the creation stay in the item's editor.
    mostraColunas(*DBGridItens, *Q_Item_Ordem_Compra_Gado,
                  {{"Código", "Código"}, {"Espécie do Gado", "Espécie do Gado", 110}, {"Quantidade", "Quantidade", 80},
                   {"Média de Peso", "Média de Peso", 100}, {"Valor Pauta", "Valor Pauta", 90},
                   {"Valor Arroba", "Valor Unitário", 100}, {"DESCRICAO_SITUACAO", "Situação Preço", 160},
                   {"ALIQUOTA_COMISSAO", "Comissão (%)", 90}});
}

// Asks the database and not the row, which may be behind after a package call. A null or blank
// situation, or an order not stored yet, counts as pending.
QString TF_OrdemCompraDetalhe::situacao_ordem_compra(double id) {
    const QString s =
        conexao()
            .scalar("SELECT SITUACAO FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :ID",
                    {{"ID", id}})
            .toString()
            .trimmed();
    return s.isEmpty() ? QString("PE") : s;
}

// Brings the row in line with the database after a package call and leaves it in edit, as the
// window expects. The post also saves header changes still pending. Controls are disabled so that
// they do not follow the intermediate states, and both they and the flag are restored on the error
// path as well.
void TF_OrdemCompraDetalhe::atualizarSituacao() {
    db::Query& o = ordem();
    const double id = idOrdem();
    v_atualizando_situacao = true;
    o.disableControls();
    try {
        if (o.state() == db::DataSetState::Browse) o.edit();
        o.fieldByName("Situação").setAsString(situacao_ordem_compra(id));
        o.post();
        o.applyUpdates();
        o.commitUpdates();
        // The reopening picks up other columns the package changed. It also loses the position,
        // hence the locate by order number before editing.
        o.close();
        o.open();
        o.locate("Número Ordem Compra", id);
        o.edit();
    } catch (...) {
        v_atualizando_situacao = false;
        o.enableControls();
        throw;
    }
    v_atualizando_situacao = false;
    o.enableControls();
}

// Warns and answers false, leaving the focus and the abort to the caller. A number made of blanks
// counts as missing.
bool TF_OrdemCompraDetalhe::validaNumeroMonitoramento() {
    if (F_OrdemCompra && F_OrdemCompra->parametroCompra("OBRIGAT_NUMERO_MONITORAMENTO") == 1 &&
        ordem().fieldByName("NUMERO_MONITORAMENTO_TAC").asString().trimmed().isEmpty()) {
        ui::showMessage("Atenção! É necessário informar o campo \"Nº. Monitoramento TAC\" ",
                        ui::MessageKind::Warning);
        return false;
    }
    return true;
}

// Checks a slaughter destination that demands signature checking against the receipts of the order
// in d. Returns true when there is nothing to object to; otherwise it shows the reason and returns
// false, and stopping the save is up to the caller.
bool TF_OrdemCompraDetalhe::validaProcedenciaDocumentacao(db::Query& d) {
    const QVariant destino = d.fieldByName("ID_DESTINO_ABATE").value();
    if (conexao()
            .scalar("SELECT NVL(EXIGE_CONFERENCIA_ASSINATURA, 0) FROM KORVA_PEC.DESTINO_ABATE WHERE "
                    "ID_DESTINO_ABATE = :D",
                    {{"D", destino}})
            .toInt() != 1)
        return true;
    const bool inserindo = d.state() == db::DataSetState::Insert;
    // An existing record whose destination did not change is accepted, so older data is not
    // refused when some other field is edited.
    if (!inserindo && d.fieldByName("ID_DESTINO_ABATE").oldValue() == destino) return true;
    const db::ResultSet rs = conexao().select(
        "SELECT COUNT(*), MAX(NVL(S.DOCUMENTACAO_ACEITA, 0)) FROM KORVA_PEC.RECEBIMENTO_GADO R LEFT JOIN "
        "KORVA_PEC.RECEBIMENTO_GADO_ASSINATURA S ON S.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO "
        "WHERE R.ID_ORDEM_COMPRA_GADO = :ID",
        {{"ID", d.fieldByName("ID_ORDEM_COMPRA_GADO").value()}});
    // The maximum makes one accepted receipt enough: flags 0, 0, 1 give 1 and pass, while 0, 0 is
    // refused. The left join makes a receipt without a signature record count as 0. An order with
    // no receipts passes.
    if (rs.rows.isEmpty() || rs.rows[0].value(0).toInt() == 0 || rs.rows[0].value(1).toInt() != 0)
        return true;
    ui::showMessage("Atenção! Não é permitido informar a Procedência " + d.fieldByName("SIGLA").asString() +
                        " pois a Ordem de Compra " + d.fieldByName("ID_ORDEM_COMPRA_GADO").asString() +
                        " possui Recebimento sem Conferência de Assinatura ou com a Documentação Recusada.",
                    ui::MessageKind::Warning);
    return false;
}

// --- state operations ----------------------------------------------------------------------------------

// A situation change in the database, then the order record shows it.
void TF_OrdemCompraDetalhe::transicao(const QString& rotina, double id) {
    // The routine name is concatenated because a procedure name cannot be a bind parameter; the
    // callers below pass fixed names. The order id is bound.
    conexao().execute("BEGIN KORVA_PEC.PKG_ORDEM_COMPRA_GADO." + rotina + "(:ID_ORDEM_COMPRA_GADO); END;",
                      {{"ID_ORDEM_COMPRA_GADO", id}});
    atualizarSituacao();
}

// Closes an order or undoes the closing, depending on its situation. True means the state changed,
// false that the user declined; a failed check aborts, so the caller's remaining steps are skipped
// too. Setting MainTable first makes idOrdem and the other helpers work on the table received.
bool TF_OrdemCompraDetalhe::Fechar(db::Query& table) {
    MainTable = &table;
    const double id = idOrdem();
    if (table.fieldByName("Situação").asString() != "FE") {
        if (ui::ask("Deseja fechar a ordem selecionada?") != ui::mrYes) return false;
        // The percentages are summed from stored lines, not from the grid, which is why
        // SpeedButton25Click posts a line being edited before it calls this.
        const db::ResultSet rs = conexao().select(
            "SELECT COUNT(*), SUM(PORCENTAGEM) FROM KORVA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA WHERE "
            "ID_ORDEM_COMPRA_GADO = :ID",
            {{"ID", id}});
        if (rs.rows[0].value(0).toInt() == 0) {
            ui::showMessage("É necessário cadastrar as Formas de Pagamento! ", ui::MessageKind::Error);
            ui::silentAbort();
        }
        // The forms must cover the order exactly: 60 and 40 give 0 and pass, 60 and 30 give -1, 60
        // and 50 give 1. The case of no lines is handled above with its own message, before the
        // null sum would be read as 0.
        const int c = comparaCem(rs.rows[0].value(1).toDouble());
        if (c < 0) {
            ui::showMessage("A soma dos Percentuais das Formas de Pagamento não atingiu 100%! ",
                            ui::MessageKind::Error);
            ui::silentAbort();
        }
        if (c > 0) {
            ui::showMessage("A soma dos Percentuais das Formas de Pagamento ultrapassou 100%! ",
                            ui::MessageKind::Error);
            ui::silentAbort();
        }
        // The check has already shown its message; here the focus goes to the field, if visible,
        // and the closing is abandoned before the package is called.
        if (!validaNumeroMonitoramento()) {
            if (DBEdtNumeroTAC->isVisible()) DBEdtNumeroTAC->setFocus();
            ui::silentAbort();
        }
        transicao("FECHAR", id);
        return true;
    }
    if (ui::ask("Deseja desfazer o fechamento?") != ui::mrYes) return false;
    transicao("DESFAZER_FECHAR", id);
    return true;
}

// Cancels an order or undoes its cancelling, with the same meaning of the result as in Fechar. The
// justification dialog has its own block so that it is gone before transicao closes and reopens
// the table it was given.
bool TF_OrdemCompraDetalhe::Cancelar(db::Query& table) {
    MainTable = &table;
    const double id = idOrdem();
    if (table.fieldByName("Situação").asString() != "CA") {
        // Receipts and producer's invoices are added into one count, and a single one of either is
        // enough to refuse. The test belongs to cancelling; undoing a cancellation does not repeat
        // it.
        const int n = conexao()
                          .scalar(
                              "SELECT (SELECT COUNT(*) FROM KORVA_PEC.RECEBIMENTO_GADO WHERE "
                              "ID_ORDEM_COMPRA_GADO = :ID) + "
                              "(SELECT COUNT(*) FROM KORVA_PEC.NOTA_FISCAL_PRODUTOR WHERE "
                              "ID_ORDEM_COMPRA_GADO = :ID) FROM DUAL",
                              {{"ID", id}})
                          .toInt();
        if (n > 0) {
            ui::showMessage(
                "Atenção! Existe Recebimento Gado e/ou Nota Fiscal do Produtor lançados para esta Ordem de "
                "Compra,antes de Cancelar a Ordem de Compra é necessário que o Recebimento e/ou Notas "
                "Fiscais "
                "sejam excluídos!",
                ui::MessageKind::Information);
            ui::silentAbort();
        }
        if (ui::ask("Deseja cancelar a ordem selecionada?") != ui::mrYes) return false;
        {
            TF_JustificativaOrdemCompraGado dlg(this, table);
            dlg.showModal();
        }
        transicao("CANCELAR", id);
        return true;
    }
    if (ui::ask("Deseja desfazer o cancelamento?") != ui::mrYes) return false;
    transicao("DESFAZER_CANCELAR", id);
    return true;
}

// Does not go through transicao because CALCULAR takes the company as a second parameter. Both
// directions still end in atualizarSituacao, so the row shows what the package decided.
bool TF_OrdemCompraDetalhe::Calcular(db::Query& table) {
    MainTable = &table;
    const double id = idOrdem();
    if (table.fieldByName("Situação").asString() != "AC") {
        if (ui::ask("Deseja calcular a ordem selecionada?") != ui::mrYes) return false;
        conexao().execute(
            "BEGIN KORVA_PEC.PKG_ORDEM_COMPRA_GADO.CALCULAR(:ID_ORDEM_COMPRA_GADO,:CODIGO_EMPRESA); END;",
            {{"ID_ORDEM_COMPRA_GADO", id}, {"CODIGO_EMPRESA", table.fieldByName("Empresa").value()}});
    } else {
        if (ui::ask("Deseja desfazer o calculo de acerto?") != ui::mrYes) return false;
        conexao().execute(
            "BEGIN KORVA_PEC.PKG_ORDEM_COMPRA_GADO.DESFAZER_CALCULAR(:ID_ORDEM_COMPRA_GADO); END;",
            {{"ID_ORDEM_COMPRA_GADO", id}});
    }
    atualizarSituacao();
    return true;
}

// Approval, its read-back and the webhook post stand or fall together.
bool TF_OrdemCompraDetalhe::Aprovar(db::Query& table) {
    MainTable = &table;
    db::Database* base = db::defaultDatabase();
    const double id = idOrdem();
    // A transaction that is already open is joined, not nested, which means that the commit or
    // rollback below ends the caller's work as well.
    if (!base->inTransaction()) base->startTransaction();
    bool feito = false;
    try {
        if (table.fieldByName("Situação").asString() != "AP") {
            if (ui::ask("Deseja aprovar a ordem selecionada?") == ui::mrYes) {
                conexao().execute(
                    "BEGIN KORVA_PEC.PKG_ORDEM_COMPRA_GADO.APROVAR(:ID_ORDEM_COMPRA_GADO); END;",
                    {{"ID_ORDEM_COMPRA_GADO", id}});
                atualizarSituacao();
                enviarOrdemCompraAnimais(QString::number(qint64(id)), "I");
                feito = true;
            }
        } else if (ui::ask("Deseja desfazer aprovação?") == ui::mrYes) {
            conexao().execute(
                "BEGIN KORVA_PEC.PKG_ORDEM_COMPRA_GADO.DESFAZER_APROVAR(:ID_ORDEM_COMPRA_GADO); END;",
                {{"ID_ORDEM_COMPRA_GADO", id}});
            atualizarSituacao();
            enviarOrdemCompraAnimais(QString::number(qint64(id)), "D");
            feito = true;
        }
        // Runs also when the user declined, so the transaction opened above does not stay open.
        if (base->inTransaction()) base->commit();
    } catch (...) {
        if (base->inTransaction()) base->rollback();
        // The record shows what is stored again.
        try {
            table.cancelUpdates();
            table.close();
            table.open();
            table.locate("Número Ordem Compra", id);
        } catch (...) {
        }
        // Failures while reloading the row were swallowed just above, so what reaches the caller
        // is the error that stopped the approval and not a secondary one.
        throw;
    }
    return feito;
}

// Closes or reopens the order. Everything pending is stored beforehand, because the checks and the
// package read the database: first the payment line, then the header, and the lot right before the
// package call. After a successful change the situation read back tells which direction was taken.
void TF_OrdemCompraDetalhe::SpeedButton25Click() {
    db::Query& o = ordem();
    if (Q_Forma_Pagamento->state() != db::DataSetState::Browse) Q_Forma_Pagamento->post();
    if (o.state() != db::DataSetState::Browse) {
        Grava();
        o.edit();
    }
    // The planning check applies to undoing a closing, recognised by the order still being 'FE' at
    // this point.
    if (o.fieldByName("Situação").asString() == "FE" && !F_OrdemCompra->ValidaPlanejamentos()) return;
    F_OrdemCompra->validaFormaPagamento(idOrdem());
    // A lot being edited is stored before the package closes the order.
    if (Q_LoteAbate->active() && Q_LoteAbate->state() != db::DataSetState::Browse) Q_LoteAbate->post();
    if (!Fechar(o)) {
        bloquearEdicaoAlcadaCompra();
        return;
    }
    const bool futuro = F_OrdemCompra->parametroCompra("ACEITE_NEGOCIACAO_FUTURA") == 1 &&
                        o.fieldByName("NEGOCIACAO_MERCADO_FUTURO").asInteger() == 1;
    // 'PE' after Fechar means that the closing was undone, so the closing date and user no longer
    // apply and the header is opened for editing again. Any other situation takes the branch of a
    // closed order.
    if (o.fieldByName("Situação").asString() == "PE") {
        if (o.state() == db::DataSetState::Browse) o.edit();
        o.fieldByName("Descrição Situação").setAsString("Pendente");
        o.fieldByName("DATA_FECHAMENTO").clear();
        o.fieldByName("USUARIO_FECHAMENTO").clear();
        // A reopened order's futures negotiation waits for a new answer.
        if (futuro) {
            o.fieldByName("SITUACAO_NEGOCIACAO_M_FUTURO").setAsString("P");
            o.fieldByName("DESCR_SIT_NEGOCIACAO_M_FUTURO").setAsString("Pendente");
            o.fieldByName("RESPOSTA_NEGOCIACAO_M_FUTURO").clear();
            o.fieldByName("JUSTIFICA_RECUSA_NEGOCIACAO").clear();
        }
        AtivaBotoes(o);
        habilitaCabecalho(true);
        bloquearEdicaoAlcadaCompra();
    } else if (F_OrdemCompra->validarParametrizacaoAprovacaoPrecoAcimaTabela()) {
        // With the flag up, payment lines posted while these steps save the order skip their
        // checks. It is lowered before the buttons are set and also when a step throws.
        v_atualizando_situacao = true;
        try {
            F_OrdemCompra->fecharOrdemCompraGado();
            F_OrdemCompra->gerarAnexoParaAprovacao();
            if (futuro) F_OrdemCompra->gravaPDFOrdemCompra(idOrdem());
        } catch (...) {
            v_atualizando_situacao = false;
            throw;
        }
        v_atualizando_situacao = false;
        AtivaBotoes(o);
        habilitaCabecalho(false);
        bloquearEdicaoAlcadaCompra();
    }
}

void TF_OrdemCompraDetalhe::SpeedButton28Click() {
    db::Query& o = ordem();
    if (o.state() != db::DataSetState::Browse) {
        Grava();
        o.edit();
    }
    // Applies the daily limit restriction on every way out, including the abort Cancelar raises
    // when receipts exist. Exceptions are swallowed because one leaving a destructor would
    // terminate the program.
    struct Bloqueia {
        TF_OrdemCompraDetalhe* d;
        ~Bloqueia() {
            try {
                d->bloquearEdicaoAlcadaCompra();
            } catch (...) {
            }
        }
    } bloqueia{this};
    if (Cancelar(o)) AtivaBotoes(o);
}

// Approval asks for the login again, then for a permission row, and Aprovar puts the question to
// the user. The same button undoes an approval, so what follows depends on the situation the row
// holds afterwards.
void TF_OrdemCompraDetalhe::SpeedButton38Click() {
    {
        TF_LoginOrdemCompra login(this);
        login.showModal();
        if (login.conectou != 1) {
            ui::showMessage("Usuário e Senha não conferem!", ui::MessageKind::Warning);
            return;
        }
    }
    if (!F_OrdemCompra->Q_Permissao->active() || F_OrdemCompra->Q_Permissao->isEmpty()) {
        ui::showMessage("Usuário sem permissão para esta operação!", ui::MessageKind::Warning);
        return;
    }
    db::Query& o = ordem();
    const double id = idOrdem();
    if (!Aprovar(o)) return;
    v_atualizando_situacao = true;
    try {
        if (o.state() == db::DataSetState::Browse) o.edit();
        // Aprovar has already read the situation back. 'FE' means an approval was undone: the
        // order counts as closed again, gets a new closing date and user, and is logged as 'CA'.
        // Otherwise it is marked approved and logged as 'AP'.
        if (o.fieldByName("Situação").asString() != "FE") {
            o.fieldByName("Situação").setAsString("AP");
            o.fieldByName("Descrição Situação").setAsString("Aprovada");
            F_OrdemCompra->InsereLog("AP", id);
        } else {
            o.fieldByName("Descrição Situação").setAsString("Fechada");
            o.fieldByName("DATA_FECHAMENTO").setValue(hoje());
            o.fieldByName("USUARIO_FECHAMENTO").setAsString(UsuarioBanco());
            F_OrdemCompra->InsereLog("CA", id);
        }
        o.post();
        o.applyUpdates();
        o.commitUpdates();
        o.edit();
    } catch (...) {
        v_atualizando_situacao = false;
        throw;
    }
    v_atualizando_situacao = false;
    AtivaBotoes(o);
    travaAposAprovacao();
}

// Either returns true or aborts; there is no false result, so a caller may ignore the value.
// Settlements are tested before the login, which spares the user a password for an order that
// cannot change, and a cancelled settlement does not count.
bool TF_OrdemCompraDetalhe::autorizarAlteracaoValorNegociado() {
    if (conexao()
            .scalar("SELECT COUNT(*) FROM KORVA_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = :ID AND "
                    "NVL(CANCELADO, 0) = 0",
                    {{"ID", idOrdem()}})
            .toInt() > 0) {
        ui::showMessage(
            "Operação não permitida! Já existe(m) acerto(s) relacionado(s) a esta Ordem de Compra!",
            ui::MessageKind::Warning);
        ui::silentAbort();
    }
    {
        TF_LoginOrdemCompra login(this);
        login.showModal();
        if (login.conectou != 1) ui::silentAbort();
    }
    if (parametroDetalhe(Q_Funcionario, "ALTERAR_VALOR_NEGOCIADO") != 1) {
        ui::showMessage(
            "Usuário sem permissão para alterar o Valor e Prazo Negociado! Verifique as permissões no "
            "cadastro de "
            "funcionário.",
            ui::MessageKind::Warning);
        ui::silentAbort();
    }
    return true;
}

// Reopens an order for modification. The receipt count is read after pending changes are saved;
// with one receipt or more the order stays as it is. Once the modification exists, v_modifica and
// the new id in the row are what FormClose uses to finish the process.
void TF_OrdemCompraDetalhe::btnModificarClick() {
    db::Query& o = ordem();
    if (o.state() != db::DataSetState::Browse) {
        Grava();
        o.edit();
    }
    if (conexao()
            .scalar("SELECT COUNT(*) FROM KORVA_PEC.RECEBIMENTO_GADO WHERE ID_ORDEM_COMPRA_GADO = :ID",
                    {{"ID", idOrdem()}})
            .toInt() > 0) {
        ui::showMessage(
            "Operação não permitida. A ordem de compra já possui recebimento, exclua o recebimento para "
            "modificar!",
            ui::MessageKind::Error, caption());
        return;
    }
    if (!permiteModificarOrdem()) return;
    try {
        conexao().execute("BEGIN korva_pec.pkg_ordem_compra_gado.gera_log_modificao_oc(:ID); END;",
                          {{"ID", idOrdem()}});
        v_modifica = true;
        if (o.state() == db::DataSetState::Browse) o.edit();
        // The id was created inside the package, so it is read back from the database. The row
        // needs it: AtivaBotoes opens the items of a closed order when the id is above 0.
        o.fieldByName("ID_MODIFICA_OC")
            .setValue(conexao().scalar(
                "SELECT ID_MODIFICA_OC FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :ID",
                {{"ID", idOrdem()}}));
        // An approved order goes back to closed and must be approved again. The save runs under
        // the flag so that line checks stay out of it, and the buttons are set after the situation
        // and the id are both in the row.
        if (o.fieldByName("Situação").asString() == "AP") {
            o.fieldByName("Situação").setAsString("FE");
            o.fieldByName("Descrição Situação").setAsString("Fechada");
            o.fieldByName("DATA_FECHAMENTO").setValue(hoje());
            o.fieldByName("USUARIO_FECHAMENTO").setAsString(UsuarioBanco());
            v_atualizando_situacao = true;
            Grava();
            v_atualizando_situacao = false;
            o.edit();
            F_OrdemCompra->InsereLog("CA", idOrdem());
            AtivaBotoes(o);
        }
    } catch (const ui::Abort&) {
        // An abort has already told the user its reason and goes on quietly. Any other error ends
        // in the message below and is not passed on. Both paths lower the flag.
        v_atualizando_situacao = false;
        throw;
    } catch (...) {
        v_atualizando_situacao = false;
        ui::showMessage("Operação Cancelada! Falha ao habilitar Ordem de Compra para modificação.",
                        ui::MessageKind::Error);
    }
}

// --- header -------------------------------------------------------------------------------------------

void TF_OrdemCompraDetalhe::DBEdit1Exit() {
    // Resolves the typed code in steps: empty clears the adviser, then the entity is looked up,
    // then it must be active and be registered as an adviser. Fields are about to be written, so a
    // row being browsed is put in edit first.
    db::Query& o = ordem();
    if (o.state() == db::DataSetState::Browse) o.edit();
    const QVariant codigo = o.fieldByName("Código Assessor").value();
    if (codigo.isNull() || o.fieldByName("Código Assessor").asString().isEmpty()) {
        o.fieldByName("ID_ENTIDADE_ACESSOR").clear();
        o.fieldByName("Assessor Pecuário").clear();
        LabelAssessor->setText({});
        return;
    }
    const db::ResultSet rs = conexao().select(
        "SELECT ID_ENTIDADE, NOME, NVL(ATIVA, 1) FROM KORVA_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :C",
        {{"C", codigo}});
    // The entity id is written before the checks, and becomes null when the code is unknown.
    o.fieldByName("ID_ENTIDADE_ACESSOR").setValue(rs.rows.isEmpty() ? QVariant() : rs.rows[0].value(0));
    if (o.fieldByName("Código Assessor").asFloat() == 0) {
        o.fieldByName("Assessor Pecuário").clear();
        return;
    }
    if (rs.rows.isEmpty() || rs.rows[0].value(2).toInt() == 0) {
        if (!rs.rows.isEmpty()) {
            ui::showMessage(
                "Atenção! Esse Assessor Pecuário encontra-se inativado no Sistema. Verificar o Cadastro de "
                "Entidades! ",
                ui::MessageKind::Error);
            ui::silentAbort();
        }
    }
    // Being an entity is not enough: a relationship of type 6 is required, the same type that
    // SpeedButton12Click lists. An unknown code has no row and ends in the same message, with the
    // code cleared and the focus returned.
    const bool assessor =
        !rs.rows.isEmpty() &&
        conexao()
                .scalar(
                    "SELECT COUNT(*) FROM KORVA_VEN.RELACIONAMENTO_ENTIDADE R, KORVA_VEN.TIPO_ENTIDADE T "
                    "WHERE R.ID_ENTIDADE = :E AND T.ID_TIPO_ENTIDADE = R.ID_TIPO_ENTIDADE "
                    "AND T.CODIGO_TIPO_ENTIDADE = 6",
                    {{"E", rs.rows[0].value(0)}})
                .toInt() > 0;
    if (assessor) {
        o.fieldByName("Assessor Pecuário").setValue(rs.rows[0].value(1));
    } else {
        ui::showMessage("O Código selecionado não é um assessor valido! ", ui::MessageKind::Information);
        o.fieldByName("Código Assessor").clear();
        o.fieldByName("Assessor Pecuário").clear();
        DBEdit1->setFocus();
    }
    LabelAssessor->setText(o.fieldByName("Assessor Pecuário").asString());
}

// Takes over the rancher and what depends on him: names, entity ids, social security text,
// Funrural choice, signature card and slaughter responsible. An inactive entity or one that is not
// a rancher stops the method before those dependent fields are touched, so they follow a valid
// rancher.
void TF_OrdemCompraDetalhe::DBEdit2Exit() {
    db::Query& o = ordem();
    if (o.state() == db::DataSetState::Browse) o.edit();
    if (o.fieldByName("Código Pecuarista").isNull() || o.fieldByName("Código Pecuarista").asFloat() == 0) {
        // No rancher: nothing of the previous one stays, and the slaughter responsible follows.
        for (const char* f : {"Pecuarista", "ID_ENTIDADE_PROPRIETARIO", "ID_PECUARISTA"}) o.fieldByName(f).clear();
        LabelPecuarista->setText({});
        configuraResponsavelAbate(o.fieldByName("TIPO_ABATE").asString());
        return;
    }
    // The rancher's own registration is left joined, so an entity without one still gives a row.
    // The code below reads by position: 2 is the active flag, 3 social security, 4 whether
    // Funrural is shown apart, 5 the kind of person, 6 the rancher key and 7 the entity type.
    const db::ResultSet rs = conexao().select(
        "SELECT E.ID_ENTIDADE, E.NOME, NVL(E.ATIVA, 1), P.PREVIDENCIA_CONTRIBUICAO, P.DESTACA_FUNRURAL, "
        "P.TIPO_PESSOA, "
        "P.ID_PECUARISTA, E.TIPO_ENTIDADE FROM KORVA_VEN.ENTIDADE E LEFT JOIN KORVA_PEC.PECUARISTA P ON "
        "P.ID_ENTIDADE = "
        "E.ID_ENTIDADE WHERE E.CODIGO_ENTIDADE = :C",
        {{"C", o.fieldByName("Código Pecuarista").value()}});
    const QVariant entidade = rs.rows.isEmpty() ? QVariant() : rs.rows[0].value(0);
    o.fieldByName("ID_ENTIDADE_PROPRIETARIO").setValue(entidade);
    o.fieldByName("ID_PECUARISTA").setValue(entidade);
    if (!rs.rows.isEmpty() && rs.rows[0].value(2).toInt() == 0) {
        ui::showMessage(
            "Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
            ui::MessageKind::Error);
        ui::silentAbort();
    }
    const bool dono =
        !rs.rows.isEmpty() &&
        conexao()
                .scalar(
                    "SELECT COUNT(*) FROM KORVA_VEN.RELACIONAMENTO_ENTIDADE R, KORVA_VEN.TIPO_ENTIDADE T "
                    "WHERE R.ID_ENTIDADE = :E AND T.ID_TIPO_ENTIDADE = R.ID_TIPO_ENTIDADE "
                    "AND T.CODIGO_TIPO_ENTIDADE = 5",
                    {{"E", entidade}})
                .toInt() > 0;
    if (!dono) {
        ui::showMessage("O Código selecionado não é um pecuarista válido! ", ui::MessageKind::Information);
        o.fieldByName("Pecuarista").clear();
        DBEdit2->setFocus();
        return;
    }
    o.fieldByName("Pecuarista").setValue(rs.rows[0].value(1));
    o.fieldByName("TIPO_ENTIDADE").setValue(rs.rows[0].value(7));
    // Column 6 is null when the entity has no rancher registration; social security text and
    // Funrural are then left as they are.
    if (!rs.rows[0].value(6).isNull()) {
        const QString prev = rs.rows[0].value(3).toString();
        o.fieldByName("PREVIDENCIA")
            .setAsString(prev == "I" ? "Contribuinte Individual"
                                     : (prev == "S" ? "Segurado Especial" : "Não Informado"));
        // Leaving the field without changing it must not overwrite a Funrural choice made by hand,
        // so the default below applies to a new order or to a different rancher.
        const bool mudou =
            o.state() == db::DataSetState::Insert ||
            o.fieldByName("Código Pecuarista").value() != o.fieldByName("Código Pecuarista").oldValue();
        // The free-Funrural box is offered only for a rancher whose Funrural is shown apart.
        DBCheckBox4->setVisible(rs.rows[0].value(4).toInt() == 1);
        // Not shown apart forces 0 in any case. Otherwise a changed rancher gets 0 for a natural
        // person, 'F', and 1 for any other kind.
        if (rs.rows[0].value(4).toInt() != 1)
            o.fieldByName("Funrural").setAsInteger(0);
        else if (mudou)
            o.fieldByName("Funrural").setAsInteger(rs.rows[0].value(5).toString() == "F" ? 0 : 1);
    }
    atualizaCartaoAssinatura();
    if (F_OrdemCompra && !F_OrdemCompra->validarOCTerceiro()) {
        ui::showMessage(
            "É Necessário Cadastrar um Almoxarifado do tipo \"Estoque de Terceiro\" para o Pecuarista " +
                o.fieldByName("Código Pecuarista").asString() + " - " +
                o.fieldByName("Pecuarista").asString(),
            ui::MessageKind::Warning);
        DBEdit2->setFocus();
        ui::silentAbort();
    }
    LabelPecuarista->setText(o.fieldByName("Pecuarista").asString());
    configuraResponsavelAbate(o.fieldByName("TIPO_ABATE").asString());
}

// Takes over the rural property. The checks run from cheap to specific: no property, property not
// valid for the rancher, property blocked. A refused property returns the focus without touching
// the address fields.
void TF_OrdemCompraDetalhe::DBEdit3Exit() {
    db::Query& o = ordem();
    if (o.state() == db::DataSetState::Browse) o.edit();
    const double prop = o.fieldByName("ID_PROPRIEDADE_RURAL").asFloat();
    const bool mudou =
        o.state() == db::DataSetState::Insert ||
        o.fieldByName("ID_PROPRIEDADE_RURAL").value() != o.fieldByName("ID_PROPRIEDADE_RURAL").oldValue();
    if (prop == 0) {
        for (const char* f :
             {"Propriedade Rural", "Cidade", "UF", "Distância Terra", "Distância Asfalto", "Distância Total"})
            o.fieldByName(f).clear();
        LabelPropriedade->setText({});
        return;
    }
    if (!F_OrdemCompra->ValidaPropriedade(prop, o.fieldByName("ID_ENTIDADE_PROPRIETARIO").asFloat())) {
        DBEdit3->setFocus();
        return;
    }
    // Type 'B' blocks the property unless the block was itself approved, situation 'A'. A property
    // with no row in this query is free.
    db::Query& bloqueio = *F_OrdemCompra->Q_VerificaSituacao;
    bloqueio.close();
    bloqueio.paramByName("ID_PROPRIEDADE_RURAL").setAsFloat(prop);
    bloqueio.open();
    if (!bloqueio.isEmpty() && bloqueio.fieldByName("TIPO").asString() == "B" &&
        bloqueio.fieldByName("SITUACAO_APROVACAO").asString() != "A") {
        ui::showMessage(
            "Atenção! Propriedade Rural Bloqueada!\rMotivo: " + bloqueio.fieldByName("MOTIVO").asString(),
            ui::MessageKind::Warning, "Atenção");
        DBEdit3->setFocus();
        return;
    }
    const db::ResultSet rs = conexao().select(
        "SELECT PR.DESCRICAO, NVL(CI.NOME, CI.DESCRICAO), PR.NUMERO_CAR, NVL(PR.DISTANCIA_ASFALTO, 0), "
        "NVL(PR.DISTANCIA_TERRA, 0), CI.UF, "
        "PR.LATITUDE, PR.LONGITUDE FROM KORVA_PEC.PROPRIEDADE_RURAL PR LEFT JOIN KORVA_FIN.CEP CP ON CP.CEP "
        "= PR.CEP "
        "LEFT JOIN KORVA_FIN.CIDADE CI ON CI.ID_CIDADE = NVL(CP.ID_CIDADE, CP.CODIGO_CIDADE) WHERE "
        "PR.ID_PROPRIEDADE_RURAL = :P",
        {{"P", prop}});
    if (rs.rows.isEmpty()) return;
    const auto& r = rs.rows[0];
    o.fieldByName("Propriedade Rural").setValue(r.value(0));
    o.fieldByName("Cidade").setValue(r.value(1));
    o.fieldByName("NUMERO_CAR").setValue(r.value(2));
    o.fieldByName("Distância Asfalto").setValue(r.value(3));
    o.fieldByName("Distância Terra").setValue(r.value(4));
    o.fieldByName("UF").setValue(r.value(5));
    // The total is derived, not stored with the property: 30 of asphalt and 12 of earth road give
    // 42. Both parts were read through NVL, so a missing distance counts as 0.
    o.fieldByName("Distância Total").setAsFloat(r.value(3).toDouble() + r.value(4).toDouble());
    o.fieldByName("LATITUDE").setValue(r.value(6));
    o.fieldByName("LONGITUDE").setValue(r.value(7));
    LabelPropriedade->setText(r.value(0).toString());
    if (mudou && Q_Item_Ordem_Compra_Gado->active()) {
        // Another property: every item takes the list price of the property's state at once.
        for (Q_Item_Ordem_Compra_Gado->first(); !Q_Item_Ordem_Compra_Gado->eof();
             Q_Item_Ordem_Compra_Gado->next())
            conexao().execute(
                "UPDATE KORVA_PEC.ITEM_ORDEM_COMPRA_GADO SET VALOR_PAUTA = NVL((SELECT DISTINCT VALOR FROM "
                "KORVA_PEC.PAUTA_COMPRA_GADO WHERE UF = :UF AND ID_ESPECIE_GADO = :E), 0) WHERE "
                "ID_ITEM_ORDEM_COMPRA_GADO = :I",
                {{"UF", r.value(5)},
                 {"E", Q_Item_Ordem_Compra_Gado->fieldByName("Código").value()},
                 {"I", Q_Item_Ordem_Compra_Gado->fieldByName("ID_ITEM_ORDEM_COMPRA_GADO").value()}});
        // The list prices were written straight to the database, past the cached item rows, so the
        // grid has to be reloaded to show them.
        AtivaQuery();
    }
}

// Accepts an empty code, which also empties the description. A filled code must be one of the
// three currencies in the configuration, or the method aborts and the focus stays.
void TF_OrdemCompraDetalhe::DBEdit4Exit() {
    db::Query& o = ordem();
    if (o.state() == db::DataSetState::Browse) o.edit();
    // Only the currencies the configuration names.
    const QVariant descricao = conexao().scalar(
        "SELECT I.DESCRICAO FROM KORVA_FIN.INDICE I, KORVA.CONFIG_KORVA C WHERE I.CODIGO_INDICE = :M AND "
        "I.CODIGO_INDICE IN "
        "(NVL(C.MOEDA_NACIONAL, -1), NVL(C.MOEDA_ESTRANGEIRA1, -1), NVL(C.MOEDA_ESTRANGEIRA2, -1))",
        {{"M", o.fieldByName("Código Moeda").value()}});
    o.fieldByName("Descrição Moeda").setValue(descricao);
    // A code that is none of those currencies would be stored with no currency behind it: the user corrects
    // it here, where the message leaves the focus.
    if (!o.fieldByName("Código Moeda").isNull() && descricao.isNull()) {
        ui::showMessage("Moeda " + o.fieldByName("Código Moeda").asString() +
                            " não cadastrada entre as moedas da empresa! Informe outra (F3 pesquisa).",
                        ui::MessageKind::Warning);
        ui::silentAbort();
    }
}

// Header changes are stored on entering, so if the term is refused on leaving, the changes made
// before it are already saved.
void TF_OrdemCompraDetalhe::DBEdit5Enter() {
    db::Query& o = ordem();
    if (o.state() == db::DataSetState::Browse) return;
    Grava();
    o.edit();
}

// An empty term reads as 0 and is refused like a negative one; the smallest term accepted by the
// message is one day. A valid term is stored at once because payment lines are checked against it.
// Nothing is demanded while the row is only being browsed.
void TF_OrdemCompraDetalhe::DBEdit5Exit() {
    db::Query& o = ordem();
    if (o.state() == db::DataSetState::Browse) return;
    if (o.fieldByName("DIAS_PRAZO_NEGOCIADO").asFloat() <= 0) {
        ui::showMessage("Atenção! Prazo de pagamento precisa ser maior ou igual a 1 dia ",
                        ui::MessageKind::Warning);
        o.fieldByName("DIAS_PRAZO_NEGOCIADO").clear();
        // The next keys belong to the term the message asks for, not to the carrier after it.
        ui::silentAbort();
    }
    Grava();
    o.edit();
}

// The carrier's name is looked up again at each exit so that it follows the code. A row that is
// only browsed is left alone, which lets the user pass through the field without starting an edit.
void TF_OrdemCompraDetalhe::DBEdit6Exit() {
    db::Query& o = ordem();
    if (o.state() == db::DataSetState::Browse) return;
    o.fieldByName("Razão Social Transportadora")
        .setValue(conexao().scalar(
            "SELECT RAZAO_SOCIAL FROM KORVA_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = :T",
            {{"T", o.fieldByName("Código Transportadora").value()}}));
}

// Anything but 'P' counts as freight paid by the buyer, including an empty type, and opens the
// carrier field. With 'P' the field turns read-only and grey and the carrier is cleared. The test
// for an already empty carrier keeps FormShow, which also calls this, from putting a browsed order
// in edit without need.
void TF_OrdemCompraDetalhe::MovrenDBRadioGroup1Click() {
    db::Query& o = ordem();
    const bool comprador = o.fieldByName("Tipo Frete").asString() != "P";
    DBEdit6->setReadOnly(!comprador);
    DBEdit6->setColor(comprador ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
    b_transportadora->setEnabled(comprador);
    if (comprador) return;
    if (o.fieldByName("Código Transportadora").isNull() &&
        o.fieldByName("Razão Social Transportadora").isNull())
        return;
    if (o.state() == db::DataSetState::Browse) o.edit();
    o.fieldByName("Código Transportadora").clear();
    o.fieldByName("Razão Social Transportadora").clear();
}

// The window opens on the day of the selected payment line when there is one, and the search is
// run before it is shown so that the user meets a filled list.
void TF_OrdemCompraDetalhe::btnDisponibilidadeCaixaClick() {
    TF_DisponibilidadeCaixaDetalhe janela(this);
    janela.vCodigoEmpresa = ordem().fieldByName("Empresa").asFloat();
    if (Q_Forma_Pagamento->active() && !Q_Forma_Pagamento->isEmpty() &&
        !Q_Forma_Pagamento->fieldByName("Data").isNull())
        janela.cxDatalInicioVigencia->setDate(Q_Forma_Pagamento->fieldByName("Data").asDateTime().date());
    janela.B_LocalizaClick();
    janela.showModal();
}

// Uses the application's shared search window when it exists and a local one otherwise. A null
// result means that nothing was chosen, and the callers test for it.
QVariant PesquisaColuna(const QString& sql, int coluna, int campoBusca) {
    if (F_PesquisaGlobal5) return F_PesquisaGlobal5->Open(sql, coluna, campoBusca, 3, pgWordSearch);
    TF_PesquisaGlobal5 dlg;
    return dlg.Open(sql, coluna, campoBusca, 3, pgWordSearch);
}

QVariant PesquisaPrimeiraColuna(const QString& sql) { return PesquisaColuna(sql, 1); }

// A look-up for a header field: the chosen code goes into the field and the field's exit handler runs.
void TF_OrdemCompraDetalhe::escolheNoCampo(QWidget* edit, const QString& sql, const char* campo,
                                           void (TF_OrdemCompraDetalhe::*saida)()) {
    edit->setFocus();
    const QVariant v = PesquisaPrimeiraColuna(sql);
    // Giving up the search leaves the field and the row as they were. After a choice the exit
    // handler is called explicitly, because setting a field from code does not make the control
    // lose its focus.
    if (v.isNull()) return;
    if (ordem().state() == db::DataSetState::Browse) ordem().edit();
    ordem().fieldByName(campo).setValue(v);
    (this->*saida)();
}

void TF_OrdemCompraDetalhe::SpeedButton12Click() {
    // Lists the entities of type 6 that DBEdit1Exit accepts. Inactive ones are not filtered out
    // here; the exit handler refuses them when chosen.
    escolheNoCampo(DBEdit1,
                   "SELECT DISTINCT E.CODIGO_ENTIDADE \"Entidade\", E.NOME \"Nome\", E.CPF_CNPJ FROM "
                   "KORVA_VEN.ENTIDADE E, "
                   "KORVA_VEN.RELACIONAMENTO_ENTIDADE R, KORVA_VEN.TIPO_ENTIDADE T WHERE R.ID_ENTIDADE = "
                   "E.ID_ENTIDADE AND "
                   "T.ID_TIPO_ENTIDADE = R.ID_TIPO_ENTIDADE AND T.CODIGO_TIPO_ENTIDADE = 6",
                   "Código Assessor", &TF_OrdemCompraDetalhe::DBEdit1Exit);
}

void TF_OrdemCompraDetalhe::SpeedButton9Click() {
    // Besides type 5 the list demands a rancher registration, which a code typed by hand does not
    // need in order to be accepted by DBEdit2Exit.
    escolheNoCampo(DBEdit2,
                   "SELECT DISTINCT E.CODIGO_ENTIDADE \"Entidade\", E.NOME \"Nome\", E.CPF_CNPJ FROM "
                   "KORVA_VEN.ENTIDADE E, "
                   "KORVA_VEN.RELACIONAMENTO_ENTIDADE R, KORVA_VEN.TIPO_ENTIDADE T, KORVA_PEC.PECUARISTA P "
                   "WHERE R.ID_ENTIDADE = E.ID_ENTIDADE "
                   "AND T.ID_TIPO_ENTIDADE = R.ID_TIPO_ENTIDADE AND T.CODIGO_TIPO_ENTIDADE = 5 AND "
                   "P.ID_ENTIDADE = E.ID_ENTIDADE",
                   "Código Pecuarista", &TF_OrdemCompraDetalhe::DBEdit2Exit);
}

void TF_OrdemCompraDetalhe::SpeedButton10Click() {
    // The list depends on the rancher already on the order, so the rancher is to be chosen first.
    escolheNoCampo(DBEdit3, PropriedadesNaoBloqueadas(ordem().fieldByName("ID_ENTIDADE_PROPRIETARIO").asFloat()),
                   "ID_PROPRIEDADE_RURAL", &TF_OrdemCompraDetalhe::DBEdit3Exit);
}

void TF_OrdemCompraDetalhe::b_transportadoraClick() {
    escolheNoCampo(DBEdit6,
                   "SELECT SEQUENCIAL_TRANSPORTADORA \"Código\", RAZAO_SOCIAL \"Razão Social\" "
                   "FROM KORVA_VEN.TRANSPORTADORA",
                   "Código Transportadora", &TF_OrdemCompraDetalhe::DBEdit6Exit);
}

// In spite of its name it also saves an order being edited. Item and payment rows refer to the
// order by its key, so the order has to be in the database before they are. The payment query is
// then reopened on the stored order.
void TF_OrdemCompraDetalhe::gravaCabecalhoSeInserindo() {
    db::Query& o = ordem();
    if (o.state() == db::DataSetState::Insert || o.state() == db::DataSetState::Edit) {
        Grava();
        o.edit();
        Q_Forma_Pagamento->close();
        Q_Forma_Pagamento->paramByName("ID_ORDEM_COMPRA_GADO").setAsFloat(idOrdem());
        Q_Forma_Pagamento->open();
    }
}

// --- items --------------------------------------------------------------------------------------------

void TF_OrdemCompraDetalhe::Q_Item_Ordem_Compra_GadoAfterInsert(db::Query& q) {
    // The key is drawn from the sequence at insertion and not at posting, so a cancelled item
    // leaves a gap in the numbering. The rest are defaults: cash payment, situation 'O', and the
    // user with the server's time as creation data.
    q.fieldByName("ID_ITEM_ORDEM_COMPRA_GADO")
        .setAsFloat(ProximoSequencial("KORVA_PEC.SQ_ITEM_ORDEM_COMPRA_GADO"));
    q.fieldByName("ID_ORDEM_COMPRA_GADO").setAsFloat(idOrdem());
    q.fieldByName("FORMA_PAGAMENTO").setAsString("VI");
    q.fieldByName("USUARIO_CRIACAO").setAsString(UsuarioBanco());
    q.fieldByName("DATA_CRIACAO").setValue(DataHoraServidor());
    q.fieldByName("SITUACAO").setAsString("O");
}

// Describes the item as it stands at the call, so it has to be taken before the editor opens for
// the audit log to hold the earlier values.
QString TF_OrdemCompraDetalhe::textoLogItem() const {
    db::Query& i = *Q_Item_Ordem_Compra_Gado;
    return "Espécie: " + i.fieldByName("Espécie do Gado").asString() +
           " - Quantidade: " + i.fieldByName("Quantidade").asString() +
           " - Peso: " + i.fieldByName("Média de Peso").asString() +
           " - Valor: " + i.fieldByName("Valor Arroba").asString();
}

// The item editor for one add, change or delete; then the advances and the order totals follow.
void TF_OrdemCompraDetalhe::editaItem(const std::function<void(TF_OrdemCompraItens&)>& acao) {
    // The global points at an editor on the stack, so it is reset on both paths; otherwise it
    // would dangle once the method ends. An error or abort inside the editor skips the refresh of
    // advances and totals, as there is no finished change to reflect.
    TF_OrdemCompraItens editor(this, DS_Item_Ordem_Compra_Gado);
    F_OrdemCompraItens = &editor;
    try {
        acao(editor);
    } catch (...) {
        F_OrdemCompraItens = nullptr;
        throw;
    }
    F_OrdemCompraItens = nullptr;
    Ativa_Adiantamento();
    CalculaTotais();
}

// The situation, the button state and the lot check come first because the next step writes: the
// header is stored before an item can refer to it. Negotiated prices are checked after that, on
// the stored order.
void TF_OrdemCompraDetalhe::SpeedButton6Click() {
    if (!F_OrdemCompra->VerificaSituacao(1) || !SpeedButton6->isEnabled() ||
        !validarLoteEncerradoComNegociacaoOC())
        return;
    gravaCabecalhoSeInserindo();
    if (!precosNegociadosInformados()) return;
    editaItem([this](TF_OrdemCompraItens& editor) { editor.NovoRegistro(*Q_Item_Ordem_Compra_Gado); });
}

void TF_OrdemCompraDetalhe::SpeedButton11Click() {
    if (Q_Item_Ordem_Compra_Gado->isEmpty()) return;
    // The text is built ahead of everything else because it must show the values from before the
    // change.
    QString log = textoLogItem();
    GravaLogAuditoria(log, "update", "F_OrdemCompraItens");
    if (!SpeedButton11->isEnabled() || !validarLoteEncerradoComNegociacaoOC()) return;
    gravaCabecalhoSeInserindo();
    editaItem([this](TF_OrdemCompraItens& editor) {
        // Login and right are demanded when adding is closed, meaning the order is past free
        // editing, and also when adding is open merely through habilitaBotaoInclui, on an approved
        // or received order. An order still free passes without them. An abort here leaves through
        // editaItem, which clears the global.
        if (!SpeedButton6->isEnabled() || habilitaBotaoInclui()) autorizarAlteracaoValorNegociado();
        editor.AlteraRegistro(*Q_Item_Ordem_Compra_Gado);
    });
}

// Follows the path of a change, but the order's situation is checked before the log is written.
// The values must be logged first, since the row is gone after the editor has run.
void TF_OrdemCompraDetalhe::SpeedButton13Click() {
    if (Q_Item_Ordem_Compra_Gado->isEmpty() || !F_OrdemCompra->VerificaSituacao(1)) return;
    QString log = textoLogItem();
    GravaLogAuditoria(log, "delete", "F_OrdemCompraItens");
    if (!SpeedButton13->isEnabled() || !validarLoteEncerradoComNegociacaoOC()) return;
    gravaCabecalhoSeInserindo();
    editaItem([this](TF_OrdemCompraItens& editor) {
        int retorno = 0;
        editor.ExcluiRegistro(*Q_Item_Ordem_Compra_Gado, true, retorno);
    });
}

void TF_OrdemCompraDetalhe::CalculaTotais() {
    db::Query& o = ordem();
    // Totals by group of rates, then adds the groups. Ten head of mean weight 18 at 200 give a
    // value of 36000. At a list price of 2500 the list total is 25000; with ICMS of 12% a discount
    // of 0 means the full 3000, while a discount of 40 leaves 25000 * 0.12 * 0.4 = 1200. The
    // current list price wins over the one on the item, and with no list row for the state ICMS is
    // 0.
    const db::ResultSet rs = conexao().select(
        "SELECT NVL(SUM(VALOR_TOTAL), 0), NVL(SUM(VALOR_PAUTA), 0), NVL(SUM(CABECAS), 0), "
        "NVL(SUM(VALOR_ICMS), 0), "
        " NVL(SUM(VALOR_FUNRURAL), 0) FROM ("
        " SELECT SUM(I.PESO_MEDIO * I.VALOR_ARROBA * I.QUANTIDADE) VALOR_TOTAL,"
        "  SUM(I.QUANTIDADE * NVL(PA.VALOR, NVL(I.VALOR_PAUTA, 0))) VALOR_PAUTA, SUM(I.QUANTIDADE) CABECAS,"
        "  NVL(ROUND(SUM(I.QUANTIDADE * NVL(PA.VALOR, NVL(I.VALOR_PAUTA, 0))) * ES.ALIQUOTA_ICMS_GADO / 100 *"
        "   DECODE(PA.DESCONTO_ICMS, 0, 1, PA.DESCONTO_ICMS / 100), 2), 0) VALOR_ICMS,"
        "  ROUND(SUM(I.QUANTIDADE * NVL(PA.VALOR, NVL(I.VALOR_PAUTA, 0))) * NVL(PR.ALIQUOTA_FUNRURAL, 0) / "
        "100, 2) VALOR_FUNRURAL"
        " FROM KORVA_PEC.ITEM_ORDEM_COMPRA_GADO I"
        "  JOIN KORVA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = I.ID_ORDEM_COMPRA_GADO"
        "  LEFT JOIN KORVA_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL"
        "  LEFT JOIN KORVA_FIN.CEP CP ON CP.CEP = PR.CEP LEFT JOIN KORVA_FIN.CIDADE CI ON CI.ID_CIDADE = "
        "NVL(CP.ID_CIDADE, CP.CODIGO_CIDADE)"
        "  LEFT JOIN KORVA_MAT.ESTADO ES ON ES.UF = CI.UF"
        "  LEFT JOIN KORVA_PEC.PAUTA_COMPRA_GADO PA ON PA.UF = CI.UF AND PA.ID_ESPECIE_GADO = "
        "I.ID_ESPECIE_GADO"
        " WHERE I.ID_ORDEM_COMPRA_GADO = :ID"
        " GROUP BY ES.ALIQUOTA_ICMS_GADO, PR.ALIQUOTA_FUNRURAL, PA.DESCONTO_ICMS)",
        {{"ID", idOrdem()}});
    // The outer query sums without grouping, so it returns one row even for an order without
    // items, filled with zeros by NVL. Reading the first row is therefore sound.
    const auto& r = rs.rows[0];
    if (o.state() == db::DataSetState::Browse) o.edit();
    o.fieldByName("ALIQUOTA_FUNRURAL").setAsFloat(0);
    o.fieldByName("VALOR_FUNRURAL").setValue(r.value(4));
    o.fieldByName("ALIQUOTA_ICMS").setAsFloat(0);
    o.fieldByName("REDUCAO_ICMS").setAsFloat(0);
    o.fieldByName("VALOR_ICMS").setValue(r.value(3));
    o.fieldByName("Valor Total").setValue(r.value(0));
    o.fieldByName("CABECA").setValue(r.value(2));
    o.fieldByName("TOTAL_PAUTA").setValue(r.value(1));
    // The installments depend on the total just set. The false keeps the cash figure already on
    // each line.
    atualizaValorParcelas(false);
}

// Spreads the order total over the payment lines: 40% of 36000 is stored as 14400. The lines are
// updated directly in the database and the query is reopened at the end to show them, so a line
// still being edited should be posted before this is called.
void TF_OrdemCompraDetalhe::atualizaValorParcelas(bool releCaixa) {
    const double total = ordem().fieldByName("Valor Total").asFloat();
    const QVariant empresa = ordem().fieldByName("Empresa").value();
    if (!Q_Forma_Pagamento->active()) return;
    for (Q_Forma_Pagamento->first(); !Q_Forma_Pagamento->eof(); Q_Forma_Pagamento->next()) {
        // releCaixa chooses between the cash already in the line and a new reading for its payment
        // day. A day without a limit row ends as 0 through the NVL in the update.
        QVariant caixa = Q_Forma_Pagamento->fieldByName("CAIXA_DISPONIVEL").value();
        if (releCaixa)
            caixa = conexao().scalar(
                "SELECT NVL(CAIXA_DISPONIVEL, 0) FROM KORVA_PEC.ALCADA_COMPRA_DIARIA WHERE CODIGO_EMPRESA = "
                ":E "
                "AND DATA = :D",
                {{"E", empresa}, {"D", Q_Forma_Pagamento->fieldByName("Data").value()}});
        conexao().execute(
            "UPDATE KORVA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA SET VALOR_PARCELA = :P * :T / 100, "
            "CAIXA_DISPONIVEL = NVL(:C, 0) WHERE ID_FORMA_PAGAMEN_ORDEM_COMPRA = :ID AND "
            "ID_ORDEM_COMPRA_GADO = :O",
            {{"P", Q_Forma_Pagamento->fieldByName("Percentual").value()},
             {"T", total},
             {"C", caixa},
             {"ID", Q_Forma_Pagamento->fieldByName("ID_FORMA_PAGAMEN_ORDEM_COMPRA").value()},
             {"O", idOrdem()}});
    }
    Q_Forma_Pagamento->close();
    Q_Forma_Pagamento->open();
}

// --- payment forms ------------------------------------------------------------------------------------

void TF_OrdemCompraDetalhe::SpeedButton15Click() {
    view_FormaPagamento->setReadOnly(false);
    if (!F_OrdemCompra->VerificaSituacao(0)) return;
    // A new order is stored first, because the line inserted below carries the order's key.
    if (ordem().state() == db::DataSetState::Insert) {
        Grava();
        ordem().edit();
    }
    if (!Q_Forma_Pagamento->active() || Q_Forma_Pagamento->isEmpty()) {
        Q_Forma_Pagamento->close();
        Q_Forma_Pagamento->paramByName("ID_ORDEM_COMPRA_GADO").setAsFloat(idOrdem());
        Q_Forma_Pagamento->open();
    }
    Q_Forma_Pagamento->append();
    // A new line replaces no stored percentage, so nothing may be taken off the sum when it is
    // posted.
    percentualAnterior = 0;
    // The new row is typed at once: the grid takes the focus on its code column.
    view_FormaPagamento->setFocus();
    view_FormaPagamento->setSelectedIndex(view_FormaPagamento->columnOfField("Código"));
}

void TF_OrdemCompraDetalhe::SpeedButton16Click() {
    // Deletion is applied to the database at once and does not wait for the order to be saved.
    if (!F_OrdemCompra->VerificaSituacao(0) || Q_Forma_Pagamento->isEmpty()) return;
    Q_Forma_Pagamento->deleteRecord();
    Q_Forma_Pagamento->applyUpdates();
    Q_Forma_Pagamento->commitUpdates();
}

void TF_OrdemCompraDetalhe::Q_Forma_PagamentoAfterInsert(db::Query& q) {
    // Key and order are set as soon as the line exists. The amounts start at 0 and get their
    // values from calculaValorParcela, at the latest when the line is posted.
    q.fieldByName("ID_FORMA_PAGAMEN_ORDEM_COMPRA")
        .setAsFloat(ProximoSequencial("KORVA_PEC.SQ_FORMA_PAGAMENTO_COMPRA"));
    q.fieldByName("ID_ORDEM_COMPRA_GADO").setAsFloat(idOrdem());
    q.fieldByName("VALOR_PARCELA").setAsFloat(0);
    q.fieldByName("CAIXA_DISPONIVEL").setAsFloat(0);
}

// Fills the payment line from a form code. An unknown code returns without touching the line.
// recalcula is false when the call comes from the field's own change event, where percentage and
// date may still be missing.
void TF_OrdemCompraDetalhe::escolheFormaPagamento(double codigo, bool recalcula) {
    const db::ResultSet rs = conexao().select(
        "SELECT CODIGO_FORMA_PAGAMENTO, DESCRICAO, DIAS, TIPO FROM KORVA_MAT.FORMA_PAGAMENTO WHERE "
        "CODIGO_FORMA_PAGAMENTO = :C",
        {{"C", codigo}});
    if (rs.rows.isEmpty()) return;
    db::Query& q = *Q_Forma_Pagamento;
    // Kept before the row is overwritten, since the comparison of the old term with the new one
    // decides whether the date is set again.
    const QVariant diasAntes = q.fieldByName("DIAS").value();
    if (q.state() == db::DataSetState::Browse) q.edit();
    // Writing the code here must not choose the form once more.
    const bool antes = trocandoForma_;
    trocandoForma_ = true;
    struct Restaura {
        bool& flag;
        bool valor;
        ~Restaura() { flag = valor; }
    } restaura{trocandoForma_, antes};
    // From here on the fields are written with the flag up. The guard puts back the earlier value
    // and not simply false, because the method is also entered from an event that had already
    // raised it.
    const auto& r = rs.rows[0];
    q.fieldByName("Código").setValue(r.value(0));
    q.fieldByName("Descrição").setValue(r.value(1));
    q.fieldByName("FORMA_PAGAMENTO").setValue(r.value(3));
    q.fieldByName("DIAS").setValue(r.value(2));
    q.fieldByName("DESCRICAO_FORMA_PAGAMENTO")
        .setAsString(r.value(3).toString() == "VI" ? "A Vista" : "A Prazo");
    const bool alcada = parametroDetalhe(Q_Parametros, "ALCADA") == 1;
    // The date is proposed when there is none, when the previous term is unknown or when the term
    // changes; choosing another form with the same number of days keeps a date typed by hand. A
    // 30-day form gives the slaughter date plus 30 days, and with the daily limit in use the
    // result is passed through dia_util, whose answer is taken.
    if (q.fieldByName("Data").isNull() || diasAntes.toInt() != r.value(2).toInt() || diasAntes.isNull()) {
        QDate d = ordem().fieldByName("Data Abate").asDateTime().date().addDays(r.value(2).toInt());
        if (alcada)
            d = db::fromJulian(conexao()
                                   .scalar("SELECT korva_fin.pkg_financeiro.dia_util(:E, :D) FROM DUAL",
                                           {{"E", ordem().fieldByName("Empresa").value()}, {"D", d}})
                                   .toDouble())
                    .date();
        q.fieldByName("Data").setValue(d);
    }
    if (recalcula) calculaValorParcela();
}

// Resolves the species typed in the grid, ignoring case and surrounding blanks. It writes the
// field that triggered it, hence the same flag and guard as in escolheFormaPagamento.
void TF_OrdemCompraDetalhe::escolheEspecieTitulo(const QString& codigo) {
    db::Query& q = *Q_Forma_Pagamento;
    if (q.state() == db::DataSetState::Browse) q.edit();
    const bool antes = trocandoForma_;
    trocandoForma_ = true;
    struct Restaura {
        bool& flag;
        bool valor;
        ~Restaura() { flag = valor; }
    } restaura{trocandoForma_, antes};
    const db::ResultSet rs = conexao().select(
        "SELECT SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE FROM KORVA_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE "
        "= :C",
        {{"C", codigo.trimmed().toUpper()}});
    // An unknown code is turned into key 0, so the single test further down covers it together
    // with a species whose key is 0. The code is cleared before the abort, so the wrong text does
    // not stay in the line.
    if (rs.rows.isEmpty()) {
        q.fieldByName("SEQUENCIAL_ESPECIE_TITULO").setAsFloat(0);
        q.fieldByName("ESPECIE_TITULO").clear();
    } else {
        q.fieldByName("SEQUENCIAL_ESPECIE_TITULO").setValue(rs.rows[0].value(0));
        q.fieldByName("ESPECIE_TITULO").setValue(rs.rows[0].value(1));
    }
    if (q.fieldByName("SEQUENCIAL_ESPECIE_TITULO").asFloat() == 0) {
        ui::showMessage("Atenção, Espécie é um campo necessário", ui::MessageKind::Warning);
        ui::silentAbort();
    }
}

// Reacts to movement between the cells of the payment grid, with campo naming the column
// concerned. A date before the slaughter is refused right there instead of at posting, and
// percentage or code refresh the installment so that the user sees it while still typing.
void TF_OrdemCompraDetalhe::view_FormaPagamentoFocusedItemChanged(const QString& campo) {
    db::Query& q = *Q_Forma_Pagamento;
    if (!q.active() || q.isEmpty()) return;
    // Once the line is being edited its percentage is the typed one: the stored one stays remembered.
    if (q.state() == db::DataSetState::Browse) percentualAnterior = q.fieldByName("Percentual").asFloat();
    if (campo == "Data" && !q.fieldByName("Data").isNull() &&
        q.fieldByName("Data").asDateTime().date() < ordem().fieldByName("Data Abate").asDateTime().date()) {
        ui::showMessage("A Data do Pagamento não pode ser menor do que a Data do Abate !",
                        ui::MessageKind::Warning);
        ui::silentAbort();
    }
    if (campo == "Percentual" || campo == "Código") calculaValorParcela();
}

// Sets installment, cash of the day and status on the line being edited; a browsed line cannot be
// written and is left alone. Since the percentage applies to the order's total, a 25% line of an
// order worth 36000 gives 9000.
void TF_OrdemCompraDetalhe::calculaValorParcela() {
    db::Query& q = *Q_Forma_Pagamento;
    if (q.state() == db::DataSetState::Browse) return;
    const double caixa =
        conexao()
            .scalar(
                "SELECT NVL(CAIXA_DISPONIVEL, 0) FROM KORVA_PEC.ALCADA_COMPRA_DIARIA WHERE CODIGO_EMPRESA = "
                ":E "
                "AND DATA = :D",
                {{"E", F_OrdemCompra ? F_OrdemCompra->empresa() : ordem().fieldByName("Empresa").asFloat()},
                 {"D", q.fieldByName("Data").value()}})
            .toDouble();
    const double parcela =
        q.fieldByName("Percentual").asFloat() * ordem().fieldByName("Valor Total").asFloat() / 100;
    q.fieldByName("CAIXA_DISPONIVEL").setAsFloat(caixa);
    q.fieldByName("VALOR_PARCELA").setAsFloat(parcela);
    // Compared in whole cents, so fractions below half a cent do not matter: cash of 9000.00
    // against an installment of 9000.004 is "OK", against 9000.01 it is "Excedido".
    q.fieldByName("STATUS_CX")
        .setAsString(qRound64(caixa * 100) >= qRound64(parcela * 100) ? "OK" : "Excedido");
}

// Last gate before a payment line is stored. The first failing rule shows its message and aborts,
// which stops the post and leaves the line open for correction; the billed order is the exception,
// where the edit is cancelled as well.
void TF_OrdemCompraDetalhe::Q_Forma_PagamentoBeforePost(db::Query& q) {
    // While the situation is being saved the line was not changed by the user, so the rules are
    // skipped and that save cannot be stopped by them.
    if (v_atualizando_situacao) return;
    auto recusa = [](const QString& t, ui::MessageKind k = ui::MessageKind::Warning,
                     const QString& cap = {}) {
        ui::showMessage(t, k, cap);
        ui::silentAbort();
    };
    // 1. Billed order.
    Q_LoteAbate->close();
    Q_LoteAbate->paramByName("ID_ORDEM_COMPRA").setAsFloat(idOrdem());
    Q_LoteAbate->open();
    if (!Q_LoteAbate->isEmpty() && Q_LoteAbate->fieldByName("ACERTO_ENCERRADO").asInteger() > 0) {
        ui::showMessage("Operação não Permitida!\r\nOrdem de Compra Faturada!", ui::MessageKind::Warning);
        q.cancel();
        ui::silentAbort();
    }
    // 2. Percentages, summed and compared as decimals.
    if (!q.fieldByName("Código").isNull()) {
        // A line without a code skips the percentage rules. Q_Forma_PagamentoAfterPost later
        // discards it if the percentage is empty too.
        const double p = q.fieldByName("Percentual").asFloat();
        if (q.fieldByName("Percentual").isNull() || p <= 0)
            recusa("Atenção, Percentual é um campo necessário");
        if (comparaCem(p) > 0) recusa("Soma do Percentual não deve ultrapassar 100%");
        // This sum comes from the stored lines, so for an edited line it still contains the old
        // percentage.
        const double t =
            conexao()
                .scalar(
                    "SELECT NVL(SUM(PORCENTAGEM), 0) FROM KORVA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA "
                    "WHERE ID_ORDEM_COMPRA_GADO = :ID",
                    {{"ID", idOrdem()}})
                .toDouble();
        // Inserting 40 beside a stored 70 gives 110 and is refused. Editing that 70 down to 50
        // gives 70 - 70 + 50 = 50 and passes. A sum below 100 is fine at this stage; Fechar is
        // where exactly 100 is demanded.
        const double soma = q.state() == db::DataSetState::Insert ? t + p : t - percentualAnterior + p;
        if (comparaCem(soma) > 0) recusa("Soma do Percentual não deve ultrapassar 100%");
    }
    // 3.
    const QString desc = q.fieldByName("DESCRICAO_FORMA_PAGAMENTO").asString();
    // The grid shows the description while the table stores the code, so the code is set from the
    // description before saving. Any other description leaves the code as it was.
    if (desc == "A Vista") q.fieldByName("FORMA_PAGAMENTO").setAsString("VI");
    if (desc == "A Prazo") q.fieldByName("FORMA_PAGAMENTO").setAsString("PR");
    // 4-5.
    if (!q.fieldByName("Data").isNull() &&
        ordem().fieldByName("Data Abate").asDateTime().date() > q.fieldByName("Data").asDateTime().date())
        recusa("A Data do Pagamento não pode ser menor do que a Data do Abate !");
    if (q.fieldByName("ESPECIE_TITULO").asString().isEmpty()) recusa("Informe a espécie corretamente !");
    // 6. Minimum term of the accounting commitment.
    QVariant empenho;
    // The commitment depends on the kind of purchase: a transfer uses the one in the plant's
    // parameters, another purchase the configured one for cash or for term. With none set, the
    // minimum term is not checked.
    if (ordem().fieldByName("COMPRA_TRANSFERENCIA").asInteger() == 1)
        empenho = Q_Parametros->active() && !Q_Parametros->isEmpty()
                      ? Q_Parametros->fieldByName("EMPENHO_TRANSFERENCIA").value()
                      : QVariant();
    else
        empenho = ValorConfiguracao(q.fieldByName("FORMA_PAGAMENTO").asString() != "VI" ? "EMPENHO_A_PRAZO"
                                                                                        : "EMPENHO_A_VISTA");
    if (!empenho.isNull() && empenho.isValid()) {
        const db::ResultSet rs = conexao().select(
            "SELECT (SELECT DIAS_MINIMO_VENCIMENTO FROM KORVA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :E), "
            "(SELECT DIAS_MINIMO_VENCIMENTO FROM KORVA_FIN.PARAMETROS_EMPENHO WHERE CODIGO_EMPRESA = :E AND "
            "CODIGO_EMPENHO = :C) "
            "FROM DUAL",
            {{"E", ordem().fieldByName("Empresa").value()}, {"C", empenho}});
        // The minimum of the commitment wins over that of the company. With a company minimum of 5
        // and none for the commitment, a 3-day form is refused; with a commitment minimum of 2 it
        // is accepted in spite of the 5. The days compared are those of the payment form, not the
        // distance to the typed date.
        const QVariant padrao = rs.rows[0].value(0), conta = rs.rows[0].value(1);
        const int dias = int(q.fieldByName("DIAS").asInteger());
        if (conta.isNull() && !padrao.isNull() && padrao.toInt() > dias)
            recusa("A forma de pagamento nao será gravada!\rA data informada deverá ser maior que " +
                       padrao.toString() +
                       " dias! Por favor, verifique a configuração nos Parametros Financeiros, Guia "
                       "Vencimentos! ",
                   ui::MessageKind::Error, caption());
        if (!conta.isNull() && conta.toInt() > dias)
            recusa("A forma de pagamento nao será gravada!\rPara a conta contabil " + empenho.toString() +
                       " a data informada deverá ser maior que " + conta.toString() +
                       " dias! Por favor, verifique a configuração nos Parametros Financeiros, Guia "
                       "Vencimentos!",
                   ui::MessageKind::Error, caption());
    }
    // 7. Negotiated minimum term.
    const int prazo = int(ordem().fieldByName("DIAS_PRAZO_NEGOCIADO").asInteger());
    if (F_OrdemCompra && F_OrdemCompra->parametroCompra("VALIDAR_COTA_OC") == 2 &&
        F_OrdemCompra->parametroCompra("INFORMAR_PRECO_TABELA_OC") == 1 && prazo > 0 &&
        prazo > q.fieldByName("DIAS").asInteger())
        recusa("Atenção! Forma de Pagamento não permitida. Esta forma de pagamento possui " +
               q.fieldByName("DIAS").asString() + " dias de prazo e o Prazo Mínimo negociado é de " +
               QString::number(prazo) + " dias");
    // 8.
    calculaValorParcela();
}

// Writes the line at once. A line with neither code nor percentage is an added one left blank, and
// its cached insert is dropped instead. The reopening puts the lines back in date order and has
// the query work out cash and status again.
void TF_OrdemCompraDetalhe::Q_Forma_PagamentoAfterPost(db::Query& q) {
    if (q.fieldByName("Código").isNull() && q.fieldByName("Percentual").isNull()) {
        q.cancelUpdates();
    } else {
        q.applyUpdates();
        q.commitUpdates();
    }
    q.close();
    q.paramByName("ID_ORDEM_COMPRA_GADO").setAsFloat(idOrdem());
    q.open();
}

// --- advances and payee accounts ------------------------------------------------------------------------

void TF_OrdemCompraDetalhe::Ativa_Adiantamento() {
    // Reloads advances and totals and sets what depends on them. It is called after every path
    // that may change an advance, and after item changes as well, so grid, totals and buttons do
    // not drift apart.
    Q_Adiantamento->close();
    Q_Adiantamento->paramByName("ID_ORDEM_COMPRA_GADO").setAsFloat(idOrdem());
    Q_Adiantamento->open();
    Q_Total_Adiantamento->close();
    Q_Total_Adiantamento->paramByName("ID").setAsFloat(idOrdem());
    Q_Total_Adiantamento->open();
    for (const char* f : {"Valor Total", "TOTAL SIM"})
        Q_Total_Adiantamento->fieldByName(f).setDisplayFormat("##,###,##0.00");
    Q_Adiantamento->fieldByName("Valor").setDisplayFormat("##,###,##0.00");
    // The advance as it was paid: when, what, to whom, where, how much, whether deducted, and its payable.
    mostraColunasNaOrdem(*DBGrid15, *Q_Adiantamento,
                         {{"Data Pagamento", "Data", 80}, {"Tipo", "Tipo", 80}, {"Favorecido", "Favorecido", 200},
                          {"Banco", "Banco", 50}, {"Nome Banco", "Nome Banco", 150}, {"Agência", "Agência", 60},
                          {"Conta Corrente", "Conta Corrente", 100}, {"Valor", "Valor", 90}, {"Deduzir", "Deduzir", 60},
                          {"SEQUENCIAL_TITULO_PAGAR", "Chave", 70}});
    LabelTotalAdiantamento->setText(Q_Total_Adiantamento->fieldByName("Valor Total").displayText());
    LabelTotalSim->setText(Q_Total_Adiantamento->fieldByName("TOTAL SIM").displayText());
    const QString s = ordem().fieldByName("Situação").asString();
    // Advances can be changed until the order is received or cancelled, and until it is approved
    // where approval is in use. Without approval in the parameters, 'AP' does not block them.
    const bool liberado = !(parametroDetalhe(Q_Parametros, "APROVACAO_ORDEM_COMPRA") == 1 && s == "AP") &&
                          s != "RE" && s != "CA";
    for (ui::SpeedButton* b : {SpeedButton18, SpeedButton19, SpeedButton20}) b->setEnabled(liberado);
    // Title and receipt need an advance to work on and depend on nothing else here.
    SpeedButton7->setEnabled(!Q_Adiantamento->isEmpty());
    SpeedButton8->setEnabled(!Q_Adiantamento->isEmpty());
    mostraAcaoTitulo(*Q_Adiantamento);
}

// Uses the same test as SpeedButton7Click, a payable already linked or not, so the hint matches
// what the click will do.
void TF_OrdemCompraDetalhe::mostraAcaoTitulo(db::Query& q) {
    SpeedButton7->setHint(!q.isEmpty() && !q.fieldByName("SEQUENCIAL_TITULO_PAGAR").isNull() ? "Modifica Título"
                                                                                              : "Gera Título");
}

// The receipt the rancher signs for the current advance, previewed by the settlement printing.
void TF_OrdemCompraDetalhe::SpeedButton8Click() {
    // The printing routine is a hook set from elsewhere; while it is unset the button does
    // nothing.
    if (!SpeedButton8->isEnabled() || Q_Adiantamento->isEmpty() || !faturamento::reciboAdiantamento) return;
    faturamento::reciboAdiantamento(this, Q_Adiantamento->fieldByName("ID_ADIANTAMENTO_COMPRA_GADO").asFloat());
}

// Testing one button is enough because Ativa_Adiantamento enables the three together. A new order
// is stored first, since the advance refers to its key.
void TF_OrdemCompraDetalhe::SpeedButton18Click(QObject* sender) {
    if (!F_OrdemCompra->VerificaSituacao(0) || !SpeedButton18->isEnabled()) return;
    if (ordem().state() == db::DataSetState::Insert) {
        Grava();
        ordem().edit();
    }
    // The refresh runs on both paths, because an abort in the editor may leave the dataset on a
    // row that was never stored. Any sender other than the first two ends in the delete branch,
    // which needs a current row.
    try {
        if (sender == SpeedButton18) {
            F_OrdemCompraAdiantamento->NovoRegistro(*Q_Adiantamento);
        } else if (sender == SpeedButton19) {
            if (!Q_Adiantamento->isEmpty()) F_OrdemCompraAdiantamento->AlteraRegistro(*Q_Adiantamento);
        } else if (!Q_Adiantamento->isEmpty()) {
            int retorno = 0;
            F_OrdemCompraAdiantamento->ExcluiRegistro(*Q_Adiantamento, true, retorno);
        }
    } catch (...) {
        Ativa_Adiantamento();
        throw;
    }
    Ativa_Adiantamento();
}

void TF_OrdemCompraDetalhe::Q_AdiantamentoAfterInsert(db::Query& q) {
    // Proposes the common case: paid today, by the order's company, to the rancher himself,
    // deducted from the final settlement. The editor can change these values, and the checks wait
    // for the post.
    db::Query& o = ordem();
    q.fieldByName("ID_ADIANTAMENTO_COMPRA_GADO")
        .setAsFloat(ProximoSequencial("KORVA_PEC.SQ_ADIANTAMENTO_COMPRA_GADO"));
    q.fieldByName("ID_ORDEM_COMPRA_GADO").setAsFloat(idOrdem());
    q.fieldByName("Data Pagamento").setValue(hoje());
    q.fieldByName("DEDUZ_ACERTO_FINAL").setAsInteger(1);
    q.fieldByName("CODIGO_EMPRESA_LOCAL").setValue(o.fieldByName("Empresa").value());
    q.fieldByName("RAZAO_SOCIAL_EMPRESA")
        .setValue(conexao().scalar("SELECT RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E",
                                   {{"E", o.fieldByName("Empresa").value()}}));
    q.fieldByName("Favorecido").setValue(o.fieldByName("Pecuarista").value());
    const db::ResultSet ent =
        conexao().select("SELECT CPF_CNPJ, TIPO_ENTIDADE FROM KORVA_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :C",
                         {{"C", o.fieldByName("Código Pecuarista").value()}});
    if (!ent.rows.isEmpty()) {
        q.fieldByName("CNPJ_CPF_FAVORECIDO").setValue(ent.rows[0].value(0));
        q.fieldByName("TIPO_PESSOA_FAVORECIDO").setValue(ent.rows[0].value(1));
    }
    q.fieldByName("TIPO_CONTA").setAsInteger(1);
    // The payee's bank data is proposed only where payment validation is in use. Elsewhere the
    // method ends with account type 1 and no bank filled in.
    if (parametroDetalhe(Q_Parametros, "VALIDACAO") != 1) return;
    // The supplier registration of the order's owner, found by its entity id.
    const db::ResultSet f = conexao().select(
        "SELECT CODIGO_BANCO, CODIGO_AGENCIA, DIGITO_AGENCIA, CONTA_CORRENTE_FORNECEDOR, "
        "DIGITO_CONTA_CORRENTE, "
        "FORMA_LANCAMENTO, TIPO_CHAVE, CHAVE_PIX FROM KORVA_MAT.FORNECEDOR WHERE ID_ENTIDADE = :E AND "
        "SITUACAO = 'A' "
        "ORDER BY CODIGO_FORNECEDOR",
        {{"E", o.fieldByName("ID_ENTIDADE_PROPRIETARIO").value()}});
    if (f.rows.isEmpty()) return;
    const auto& r = f.rows[0];
    // Launch form 'B' becomes account type 4, for which Q_AdiantamentoBeforePost demands no bank
    // or Pix data, so none is copied.
    if (r.value(5).toString() == "B") {
        q.fieldByName("TIPO_CONTA").setAsInteger(4);
        return;
    }
    q.fieldByName("Banco").setValue(r.value(0));
    if (r.value(0).toDouble() > 0)
        q.fieldByName("Nome Banco")
            .setValue(conexao().scalar("SELECT NOME FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = :B",
                                       {{"B", r.value(0)}}));
    q.fieldByName("Agência").setValue(r.value(1));
    q.fieldByName("DIGITO_AGENCIA").setValue(r.value(2));
    q.fieldByName("Conta Corrente").setValue(r.value(3));
    q.fieldByName("DIGITO_CONTA_CORRENTE").setValue(r.value(4));
    // Launch form 'P' becomes type 3, paid by Pix key, and anything else becomes type 1. Key type
    // and key are copied in both cases.
    q.fieldByName("TIPO_CONTA").setAsInteger(r.value(5).toString() == "P" ? 3 : 1);
    q.fieldByName("TIPO_CHAVE").setValue(r.value(6));
    q.fieldByName("CHAVE_PIX").setValue(r.value(7));
}

// Checks the advance before it is stored. The editor's values are copied into the row first,
// otherwise the rules would judge the row's earlier contents. Each refusal shows one message and
// aborts the post.
void TF_OrdemCompraDetalhe::Q_AdiantamentoBeforePost(db::Query& q) {
    auto recusa = [](const QString& t, ui::MessageKind k = ui::MessageKind::Warning) {
        ui::showMessage(t, k);
        ui::silentAbort();
    };
    if (F_OrdemCompraAdiantamento) F_OrdemCompraAdiantamento->copiaParaAdiantamento(q);
    // A settlement that is not cancelled and already took an advance into account fixed its
    // amount, so advances may not change until it is undone. A settlement without an advance
    // amount does not block.
    if (conexao()
            .scalar("SELECT COUNT(*) FROM KORVA_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = :ID AND "
                    "VALOR_ADIANTAMENTO > 0 "
                    "AND NVL(CANCELADO, 0) = 0",
                    {{"ID", idOrdem()}})
            .toInt() > 0)
        recusa(
            "ATENÇÃO: É necessário desfazer os acertos referentes à esta Ordem de Compra para incluir ou "
            "modificar "
            "Adiantamento(s)! ");
    // These two values decide what is demanded. Type 4 needs no destination. Type 3 needs a Pix
    // key, except with key type "05", which is treated like a bank account. Other types need bank,
    // agency, account and account digit.
    const int tipoConta = int(q.fieldByName("TIPO_CONTA").asInteger());
    const QString tipoChave = q.fieldByName("TIPO_CHAVE").asString().trimmed();
    auto vazio = [&](const char* f) { return q.fieldByName(f).asString().trimmed().isEmpty(); };
    // For this kind of advance the whole set of payee data is judged at once and answered with a
    // single message. Type 4 is left out, having no payee account to fill in.
    if (tipoConta != 4 && q.fieldByName("Tipo").asString() == "ICMS COMPRA") {
        const bool ok =
            tipoConta == 3 && tipoChave != "05"
                ? !vazio("Favorecido") && !vazio("CHAVE_PIX")
                : !vazio("Favorecido") && !vazio("Banco") && !vazio("Agência") && !vazio("Conta Corrente");
        if (!ok)
            recusa(
                "Para ICMS de COMPRA, é necessário que os dados do Favorecido estejam preenchidos "
                "corretamente! ",
                ui::MessageKind::Error);
    }
    // Under the unified chart of accounts the commitment is an accounting account the company may use.
    if (F_OrdemCompraAdiantamento && F_OrdemCompraAdiantamento->plano_contas_unificado == 1 &&
        !vazio("CODIGO_EMPENHO") &&
        conexao()
                .scalar("SELECT COUNT(*) FROM (" + ContasContabeisAdiantamento() +
                            ") V WHERE V.\"Código Conta Contábil\" = :CODIGO",
                        {{"EMPRESA", ordem().fieldByName("Empresa").value()},
                         {"CODIGO", q.fieldByName("CODIGO_EMPENHO").value()}})
                .toInt() == 0)
        recusa(
            "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É "
            "necessário configurá-la no cadastro de Plano de Contas! ",
            ui::MessageKind::Error);
    // Bank data is required for ordinary accounts and for key type "05". The bank must exist in
    // the table, so an empty code fails the same test as an unknown one.
    if ((tipoConta != 3 && tipoConta != 4) || tipoChave == "05") {
        if (conexao()
                .scalar("SELECT COUNT(*) FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = :B",
                        {{"B", q.fieldByName("Banco").value()}})
                .toInt() == 0)
            recusa("ATENÇÃO: Banco Inexistente ou não informado! ");
        if (vazio("Favorecido")) recusa("ATENÇÃO: Nome do Favorecido não informado! ");
        if (vazio("Agência")) recusa("ATENÇÃO: Agência do Favorecido não informada! ");
        if (vazio("Conta Corrente")) recusa("ATENÇÃO: Conta Corrente do Favorecido não informada! ");
        if (vazio("DIGITO_CONTA_CORRENTE"))
            recusa("ATENÇÃO: Dígito da Conta Corrente do Favorecido não informada! ");
    }
    // The complementary case of a Pix payment by key: the bank fields are not looked at, but both
    // the kind of key and the key itself must be there.
    if (tipoConta == 3 && tipoChave != "05") {
        if (tipoChave.isEmpty()) recusa("ATENÇÃO: Tipo Chave Pix do Favorecido não informada ");
        if (vazio("CHAVE_PIX")) recusa("ATENÇÃO: Chave Pix do Favorecido não informada! ");
    }
}

void TF_OrdemCompraDetalhe::Q_AdiantamentoAfterPost(db::Query& q) {
    // Runs where payment validation is not in use, including a plant without a parameter row. It
    // keeps the owner's registered accounts in step with the account just used for the advance.
    if (parametroDetalhe(Q_Parametros, "VALIDACAO") != 0) return;
    const int tipoConta = int(q.fieldByName("TIPO_CONTA").asInteger());
    const QString tipoChave = q.fieldByName("TIPO_CHAVE").asString().trimmed();
    const QVariant dono = ordem().fieldByName("ID_ENTIDADE_PROPRIETARIO").value();
    // The account is searched the way it is paid: by Pix key, or by bank, account and agency.
    // Digits take no part in the comparison.
    const bool porChave = tipoConta == 3 && tipoChave != "05";
    const db::ResultSet rs = porChave ? conexao().select(
                                            "SELECT ID_CONTA_CORRENTE_ENTIDADE FROM "
                                            "KORVA_FIN.CONTA_CORRENTE_ENTIDADE WHERE ID_ENTIDADE = :E "
                                            "AND CHAVE_PIX = :K",
                                            {{"E", dono}, {"K", q.fieldByName("CHAVE_PIX").value()}})
                                      : conexao().select(
                                            "SELECT ID_CONTA_CORRENTE_ENTIDADE FROM "
                                            "KORVA_FIN.CONTA_CORRENTE_ENTIDADE WHERE ID_ENTIDADE = :E "
                                            "AND CODIGO_BANCO = :B AND CONTA = :C AND AGENCIA = :A",
                                            {{"E", dono},
                                             {"B", q.fieldByName("Banco").value()},
                                             {"C", q.fieldByName("Conta Corrente").value()},
                                             {"A", q.fieldByName("Agência").value()}});
    if (!rs.rows.isEmpty()) {
        // A known account takes over the payee's tax number, unless the advance has none, which
        // would otherwise erase the registered one. The first match is the one updated, and the
        // user is not asked to register it again.
        if (!q.fieldByName("CNPJ_CPF_FAVORECIDO").asString().isEmpty())
            conexao().execute(
                "UPDATE KORVA_FIN.CONTA_CORRENTE_ENTIDADE SET CNPJ_CPF_FAVORECIDO = :D WHERE "
                "ID_CONTA_CORRENTE_ENTIDADE = :I",
                {{"D", q.fieldByName("CNPJ_CPF_FAVORECIDO").value()}, {"I", rs.rows[0].value(0)}});
        return;
    }
    if (tipoConta == 4) return;
    if (ui::ask("Deseja incluir no cadastro de contas correntes?") != ui::mrYes) return;
    // The new account belongs to the order's rancher and starts active. Bank 0 is stored as null,
    // as happens with a Pix payment without a bank, and for key type "05" the key is left out
    // because the account data already identifies the destination.
    conexao().execute(
        "INSERT INTO KORVA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, CODIGO_BANCO, "
        "ID_ENTIDADE, CONTA, AGENCIA, "
        "NOME, ATIVA, TIPO, CNPJ_CPF_FAVORECIDO, TIPO_PESSOA_FAVORECIDO, DIGITO_AGENCIA, DIGITO_CONTA, "
        "TIPO_CONTA, TIPO_CHAVE, "
        "CHAVE_PIX) VALUES (KORVA_FIN.SQ_CONTA_CORRENTE_ENTIDADE.NEXTVAL, :B, :E, :C, :A, :N, 1, :T, :D, :P, "
        ":DA, :DC, :TC, :TK, :K)",
        {{"B", q.fieldByName("Banco").asFloat() > 0 ? q.fieldByName("Banco").value() : QVariant()},
         {"E", dono},
         {"C", q.fieldByName("Conta Corrente").value()},
         {"A", q.fieldByName("Agência").value()},
         {"N", q.fieldByName("Favorecido").value()},
         {"T", q.fieldByName("Tipo").value()},
         {"D", q.fieldByName("CNPJ_CPF_FAVORECIDO").value()},
         {"P", q.fieldByName("TIPO_PESSOA_FAVORECIDO").value()},
         {"DA", q.fieldByName("DIGITO_AGENCIA").value()},
         {"DC", q.fieldByName("DIGITO_CONTA_CORRENTE").value()},
         {"TC", tipoConta},
         {"TK", q.fieldByName("TIPO_CHAVE").value()},
         {"K", tipoChave == "05" ? QVariant() : q.fieldByName("CHAVE_PIX").value()}});
}

// An advance without a payable, or with one that is still open, may be deleted. Once the payable
// has a settlement date the money has gone out, so the deletion is stopped before the row leaves
// the cache.
void TF_OrdemCompraDetalhe::Q_AdiantamentoBeforeDelete(db::Query& q) {
    const QVariant titulo = q.fieldByName("SEQUENCIAL_TITULO_PAGAR").value();
    if (titulo.isNull()) return;
    if (conexao()
            .scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T AND "
                    "DATA_BAIXA IS NOT NULL",
                    {{"T", titulo}})
            .toInt() > 0) {
        ui::showMessage(
            "Este adiantamento não pode ser excluído, pois está vinculado a um Título a Pagar "
            "Baixado(Liquidado).\r"
            "Titulo a Pagar Chave: " +
                q.fieldByName("SEQUENCIAL_TITULO_PAGAR").asString(),
            ui::MessageKind::Warning, "Atenção");
        ui::silentAbort();
    }
}

// Opens the payable of the current advance, or creates one when it has none. The creating path
// checks the user's right to the title species, lets GeraTituloPagar do the entry, and links the
// title to the advance once it is known to be stored.
void TF_OrdemCompraDetalhe::SpeedButton7Click() {
    if (!F_OrdemCompra->VerificaSituacao(0) || Q_Adiantamento->isEmpty()) return;
    db::Query& a = *Q_Adiantamento;
    if (!a.fieldByName("SEQUENCIAL_TITULO_PAGAR").isNull()) {
        // The advance's payable is opened for alteration where the user may see it.
        TF_Titulo_Pagar titulos(this);
        titulos.Q_Empresa->open();
        db::Query& t = *titulos.Q_TituloPagar;
        t.close();
        t.paramByName("CHAVE").setValue(a.fieldByName("SEQUENCIAL_TITULO_PAGAR").value());
        t.paramByName("EMPRESA").setValue(0);
        t.paramByName("USUARIO").setValue(UsuarioBanco());
        for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) t.paramByName(p).setValue("S");
        t.open();
        // The query is opened for the session's user, so an empty result is read as a lack of
        // rights to this title, not as an error.
        if (t.isEmpty()) {
            ui::showMessage("Usuário não possui direitos para alterar este vencimento !",
                            ui::MessageKind::Information);
            return;
        }
        TF_Titulo_Pagar_Detalhe* det = titulos.detalhe();
        // The window is opened for this one title, so the ways of starting another are removed
        // before it is shown. Either control may be absent.
        if (det->B_Novo) {
            det->B_Novo->setVisible(false);
            det->B_Novo->setCaption(QString());
        }
        if (det->Novo1) {
            det->Novo1->setVisible(false);
            det->Novo1->setEnabled(false);
        }
        det->RG_Origem->setEnabled(false);
        titulos.B_Altera->click();
        return;
    }
    // MIN picks one registration when the owner has several, and NVL gives 0 when there is none,
    // which GeraTituloPagar takes as no supplier.
    const double fornecedor =
        conexao()
            .scalar("SELECT NVL(MIN(CODIGO_FORNECEDOR), 0) FROM KORVA_MAT.FORNECEDOR WHERE ID_ENTIDADE = :E",
                    {{"E", ordem().fieldByName("ID_ENTIDADE_PROPRIETARIO").value()}})
            .toDouble();
    // The user must be linked to the species of the title. This is tested before the payables
    // window opens, so nobody fills in a title they may not issue.
    if (conexao()
            .scalar("SELECT COUNT(*) FROM KORVA_FIN.ESPECIE_TITULO_USUARIO WHERE USUARIO = :U AND "
                    "ID_ESPECIE_TITULO = :E",
                    {{"U", UsuarioBanco().trimmed().toUpper()},
                     {"E", a.fieldByName("SEQUENCIAL_ESPECIE_TITULO").value()}})
            .toInt() == 0) {
        ui::showMessage("Espécie de Título não permitida para o usuário! Por favor, verifique!",
                        ui::MessageKind::Warning);
        return;
    }
    TituloAdiantamento t;
    t.empresa = ordem().fieldByName("Empresa").asFloat();
    t.empresaLocal = a.fieldByName("CODIGO_EMPRESA_LOCAL").asFloat();
    t.fornecedor = fornecedor;
    t.valor = a.fieldByName("Valor").asFloat();
    t.especie = a.fieldByName("SEQUENCIAL_ESPECIE_TITULO").asFloat();
    t.empenho = a.fieldByName("CODIGO_EMPENHO").asFloat();
    t.vencimento = a.fieldByName("Data Pagamento").asDateTime().date();
    // Converted through an integer because formatting the double directly would switch to exponent
    // form: 1234567 would read as 1.23457e+06.
    t.numeroTitulo = QString::number(qint64(idOrdem()));
    // Where the approval of orders is not in use, the title counts as approved from the start.
    t.compraGadoAprovada = parametroDetalhe(Q_Parametros, "APROVACAO_ORDEM_COMPRA") != 1 ? 1 : 0;
    double chave = 0;
    try {
        chave = GeraTituloPagar(t);
    } catch (...) {
        chave = 0;
        throw;
    }
    // A positive key may belong to a title the user abandoned, so its existence in the table is
    // confirmed before the advance is linked to it. Linking without this test would leave the
    // advance pointing at nothing and offering to modify a title that is not there.
    if (chave > 0 &&
        conexao()
                .scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T",
                        {{"T", chave}})
                .toInt() > 0) {
        a.edit();
        a.fieldByName("SEQUENCIAL_TITULO_PAGAR").setAsFloat(chave);
        a.post();
        a.applyUpdates();
        a.commitUpdates();
        Ativa_Adiantamento();
        // A title registered as a supplier advance carries that advance, so its reimbursements are checked.
        conexao().execute(
            "UPDATE KORVA_FIN.TITULO_PAGAR SET ID_ADIANTAMENTO_FORNECEDOR = (SELECT MAX(F.ID_ADIANTAMENTO_FORNECEDOR) "
            "FROM KORVA_FIN.ADIANTAMENTO_FORNECEDOR F WHERE F.SEQUENCIAL_TITULO_PAGAR = :T) WHERE SEQUENCIAL_TITULO_PAGAR = :T "
            "AND EXISTS (SELECT 1 FROM KORVA_FIN.ADIANTAMENTO_FORNECEDOR F WHERE F.SEQUENCIAL_TITULO_PAGAR = :T)",
            {{"T", chave}});
    }
}

// Answers whether the destination is free of a deactivated registration. The account is searched
// by Pix key or by bank, agency and number, as in Q_AdiantamentoAfterPost, and one inactive match
// gives false. An account that is not registered at all gives true, as does type 4, which has no
// account.
bool TF_OrdemCompraDetalhe::ValidaContaFavorecido(const QString& agencia, const QString& conta,
                                                  const QString& chavePix, const QString& tipoChave,
                                                  int tipoConta, double banco, double codEntidade) {
    if (tipoConta == 4) return true;
    if (tipoConta == 3 && tipoChave != "05")
        return conexao()
                   .scalar(
                       "SELECT COUNT(*) FROM KORVA_FIN.CONTA_CORRENTE_ENTIDADE WHERE ID_ENTIDADE = :E AND "
                       "CHAVE_PIX = :K "
                       "AND NVL(ATIVA, 1) = 0",
                       {{"E", codEntidade}, {"K", chavePix}})
                   .toInt() == 0;
    return conexao()
               .scalar(
                   "SELECT COUNT(*) FROM KORVA_FIN.CONTA_CORRENTE_ENTIDADE WHERE ID_ENTIDADE = :E AND "
                   "CODIGO_BANCO = :B "
                   "AND AGENCIA = :A AND CONTA = :C AND NVL(ATIVA, 1) = 0",
                   {{"E", codEntidade}, {"B", banco}, {"A", agencia}, {"C", conta}})
               .toInt() == 0;
}

void TF_OrdemCompraDetalhe::btn_NovoContaBancariaClick() {
    if (!btn_NovoContaBancaria->isEnabled()) return;
    // The row is inserted before the dialog opens, so the dialog has a row to fill in.
    if (Q_AcertoContasBancarias->state() == db::DataSetState::Browse) Q_AcertoContasBancarias->insert();
    try {
        TF_OrdemCompraContaFavorecido dlg(this);
        dlg.showModal();
    } catch (...) {
        if (Q_AcertoContasBancarias->state() != db::DataSetState::Browse) Q_AcertoContasBancarias->cancel();
        Q_AcertoContasBancarias->close();
        Q_AcertoContasBancarias->open();
        throw;
    }
    // If the dialog ended without posting, the inserted row is still pending and is cancelled
    // here. The reopening then fills in the joined account data, which the link row does not hold.
    // The error path above does the same before passing the exception on.
    if (Q_AcertoContasBancarias->state() != db::DataSetState::Browse) Q_AcertoContasBancarias->cancel();
    Q_AcertoContasBancarias->close();
    Q_AcertoContasBancarias->open();
}

void TF_OrdemCompraDetalhe::btn_ExcluiContaBancariaClick() {
    if (Q_AcertoContasBancarias->isEmpty()) return;
    if (ui::ask("Deseja reamlmente excluir a conta bancária do favorecido selecionada?") != ui::mrYes) return;
    // Removes the link between order and account, as the delete statement of UpdContas names just
    // that table; the registered account stays. The removal is applied at once.
    Q_AcertoContasBancarias->deleteRecord();
    Q_AcertoContasBancarias->applyUpdates();
    Q_AcertoContasBancarias->commitUpdates();
}

void TF_OrdemCompraDetalhe::Q_AcertoContasBancariasAfterInsert(db::Query& q) {
    // Proposes the rancher as payee with his tax number, account type 1 and person type 'J'. Of
    // these values only the key and the order go into the link row itself.
    q.fieldByName("ID_ACERTO_CONTA_BANCARIA")
        .setAsFloat(ProximoSequencial("KORVA_PEC.SQ_ACERTO_CONTA_BANCARIA"));
    q.fieldByName("ID_ORDEM_COMPRA_GADO").setAsFloat(idOrdem());
    q.fieldByName("Favorecido").setValue(ordem().fieldByName("Pecuarista").value());
    q.fieldByName("CNPJ_CPF_FAVORECIDO")
        .setValue(conexao().scalar("SELECT CPF_CNPJ FROM KORVA_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :C",
                                   {{"C", ordem().fieldByName("Código Pecuarista").value()}}));
    q.fieldByName("TIPO_CONTA").setAsInteger(1);
    q.fieldByName("TIPO_PESSOA_FAVORECIDO").setAsString("J");
}

// Turns the typed bank data into the id of a registered account and refuses the row when there is
// none. Only after that do the supplier and account registrations take over the data, so a refused
// row changes nothing in them.
void TF_OrdemCompraDetalhe::Q_AcertoContasBancariasBeforePost(db::Query& q) {
    auto recusa = [](const QString& t) {
        ui::showMessage(t, ui::MessageKind::Warning);
        ui::silentAbort();
    };
    if (conexao()
            .scalar("SELECT COUNT(*) FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = :B",
                    {{"B", q.fieldByName("CODIGO_BANCO").value()}})
            .toInt() == 0)
        recusa("ATENÇÃO: Banco Inexistente ou não informado! ");
    if (q.fieldByName("Favorecido").asString().trimmed().isEmpty())
        recusa("ATENÇÃO: Nome do Favorecido não informado! ");
    if (q.fieldByName("AGENCIA").asString().trimmed().isEmpty())
        recusa("ATENÇÃO: Agência do Favorecido não informada! ");
    if (q.fieldByName("CONTA").asString().trimmed().isEmpty())
        recusa("ATENÇÃO: Conta Corrente do Favorecido não informada! ");
    // The rancher is the holder searched for, whatever payee name was typed.
    const QVariant dono = ordem().fieldByName("ID_ENTIDADE_PROPRIETARIO").value();
    // The owner's account is known by its bank, agency and account: a registered one is linked whatever
    // digits it was stored with, never registered twice.
    const db::ResultSet rs = conexao().select(
        "SELECT ID_CONTA_CORRENTE_ENTIDADE FROM KORVA_FIN.CONTA_CORRENTE_ENTIDADE WHERE ID_ENTIDADE = :E AND "
        "CODIGO_BANCO = :B AND CONTA = :C AND AGENCIA = :A ORDER BY ID_CONTA_CORRENTE_ENTIDADE",
        {{"E", dono},
         {"B", q.fieldByName("CODIGO_BANCO").value()},
         {"C", q.fieldByName("CONTA").value()},
         {"A", q.fieldByName("AGENCIA").value()}});
    // Only a registered account is linked: the order neither registers accounts nor changes their holder's
    // number (the registration is the entity's own, kept where it is maintained).
    if (rs.rows.isEmpty())
        recusa("ATENÇÃO: Conta Corrente não cadastrada para o Pecuarista! Informe uma conta cadastrada. ");
    // An account chosen from the list stays the one linked; typed numbers link the first account holding them.
    QVariant conta = rs.rows[0].value(0);
    // With matches 11 and 15 and the row already holding 15, the loop keeps 15; with none chosen,
    // or an id outside the matches, the first one, 11, stays.
    for (const auto& r : rs.rows)
        if (r.value(0).toDouble() == q.fieldByName("ID_CONTA_CORRENTE_ENTIDADE").asFloat()) conta = r.value(0);
    if (conta.toDouble() > 0) q.fieldByName("ID_CONTA_CORRENTE_ENTIDADE").setValue(conta);
    // The supplier registration of the rancher takes this account as its bank data, which is where
    // Q_AdiantamentoAfterInsert gets its proposal for the next advance. The update goes by entity
    // id, so it reaches each supplier record of that entity.
    conexao().execute(
        "UPDATE KORVA_MAT.FORNECEDOR SET CODIGO_BANCO = :B, CONTA_CORRENTE_FORNECEDOR = :C, CODIGO_AGENCIA = "
        ":A, "
        "DIGITO_CONTA_CORRENTE = :DC, DIGITO_AGENCIA = :DA, TIPO_CONTA = :TC WHERE ID_ENTIDADE = :E",
        {{"B", q.fieldByName("CODIGO_BANCO").value()},
         {"C", q.fieldByName("CONTA").value()},
         {"A", q.fieldByName("AGENCIA").value()},
         {"DC", q.fieldByName("DIGITO_CONTA").value()},
         {"DA", q.fieldByName("DIGITO_AGENCIA").value()},
         {"TC", q.fieldByName("TIPO_CONTA").value()},
         {"E", dono}});
    // The payee type of every account of the order's owner, keyed on the owner's entity id.
    conexao().execute(
        "UPDATE KORVA_FIN.CONTA_CORRENTE_ENTIDADE SET TIPO_PESSOA_FAVORECIDO = :P WHERE ID_ENTIDADE = :E",
        {{"P", q.fieldByName("TIPO_PESSOA_FAVORECIDO").value()}, {"E", dono}});
}
