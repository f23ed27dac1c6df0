/*
 * Gathers what is needed to return a printed note and hands it to the return wizard. CarregaNota
 * fills the company, order, client and item list from the note; the user then drops items and
 * picks the kind of return, and B_DevolucaoClick opens the wizard modally. The wizard reads the
 * choices back through the small accessors and the shared Q_Itens query, and writes the return id
 * and the finished flag into this window. The item list lives in memory, so loading a note again
 * brings back the items removed from it. The end of the code registers the windows and the port
 * that the receivables call.
 */
#include "notes/returns/devolucao_mercadoria.h"

#include <QVBoxLayout>

#include "framework/korva.h"
#include "framework/rotinas.h"
#include "finance/receivables/portas_vendas.h"
#include "notes/returns/devolucao_digitacao_pedido.h"
#include "notes/returns/devolucao_mercadoria_assistente.h"
#include "notes/returns/devolucao_pesquisa.h"
#include "notes/returns/motivo_devolucao.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"
#include "platform/ui/window_registry.h"

// The running return window, set by the constructor. The wizard and the receivables' callback
// reach the return through this pointer, so it must be null once the window is gone.
TF_DevolucaoMercadoria* F_DevolucaoMercadoria = nullptr;

namespace {

// The returned note's items as the wizard and the new order read them. Boxes are the weighed items'
// count; the table value is the order item's own.
const char* kItensNota = R"SQL(SELECT /*PRG #5121*/ I.ID_ITEM_SAIDA_PRODUTO, I.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO,
       NVL(I.TIPO_UNIDADE_MEDIDA, NVL(I.TIPO_UNIDADE, 'P')) TIPO_UNIDADE_MEDIDA, I.PESO QUANTIDADE, I.QUANTIDADE QUANTIDADE_CAIXAS,
       NVL(I.VALOR_UNITARIO, I.PRECO_UNITARIO) VALOR_UNITARIO, NVL(I.DESCONTO, 0) DESCONTO,
       IP.UNIDADE_MEDIDA_FATURAMENTO, IP.QUANTIDADE_FATURAMENTO, IP.VALOR_UNITARIO_FATURAMENTO, IP.VALOR_UNITARIO_TABELA
  FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I
  JOIN KORVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
  JOIN KORVA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA
  LEFT JOIN KORVA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_ITEM_PEDIDO = (SELECT MIN(X.SEQUENCIAL_ITEM_PEDIDO)
       FROM KORVA_VEN.ITEM_PEDIDO X WHERE X.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO AND X.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO)
 WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA
 ORDER BY I.ID_ITEM_SAIDA_PRODUTO)SQL";

// Open receivables of an order, in the columns the instruction window lists.
const char* kTitulosPedido = R"SQL(SELECT /*PRG #5121*/ T.SEQUENCIAL_TITULO_RECEBER "Chave", T.NUMERO_TITULO "Numero", T.CODIGO_EMPRESA "Codigo Empresa",
 T.CODIGO_ESPECIE "Especie", T.FAVORECIDO "Favorecido", T.DATA_VENCIMENTO "Vencimento", T.VALOR "Valor",
 T.CODIGO_CLIENTE "Codigo Cliente", T.DATA_EMISSAO "Data Emissão", T.ORIGEM "Origem", T.CODIGO_BANCO "Codigo Banco",
 T.ABATIMENTO, T.NUMERO_TITULO_BANCO, T.SEQUENCIAL_BORDERO "Borderô",
 KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) AS VALOR_ABERTO
FROM KORVA_FIN.V_TITULO_RECEBER T
WHERE T.DATA_BAIXA IS NULL
  AND T.SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R
                                       WHERE R.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)
ORDER BY T.DATA_VENCIMENTO, T.SEQUENCIAL_TITULO_RECEBER)SQL";

// Codes and keys are whole numbers, so the box gets no decimals and no thousands separator.
ui::NumericEdit* numero(QBoxLayout* row, QWidget* owner, const QString& name, const QString& caption) {
    auto* e = ui::labelled(row, caption, new ui::NumericEdit(owner, name));
    e->setDisplayFormat("0");
    e->decimalPlaces = 0;
    return e;
}

}  // namespace

// The position in this list is the value tipoDevolucao() returns, and the wizard compares it with
// fixed numbers: 1 is "Refaturamento", 6 "Classificação", 8 "Devolução com Abatimento Outra
// Venda". Inserting or reordering entries would send returns down the wrong wizard pages, so a new
// kind belongs at the end.
QStringList TF_DevolucaoMercadoria::tiposDevolucao() {
    return {QString::fromUtf8("Devolução"), "Refaturamento", QString::fromUtf8("Instruções"), QString::fromUtf8("Bonificação"),
            QString::fromUtf8("Retorno de Bonificação"), QString::fromUtf8("Devolução Rejeitada"),
            QString::fromUtf8("Classificação"), QString::fromUtf8("Devolução com Título a Pagar"),
            QString::fromUtf8("Devolução com Abatimento Outra Venda")};
}

TF_DevolucaoMercadoria::TF_DevolucaoMercadoria(QWidget* owner) : TF_Single_Form(owner, "F_DevolucaoMercadoria") {
    setCaption(QString::fromUtf8("Devolução de Produtos"));
    F_DevolucaoMercadoria = this;
    QHBoxLayout* linha = ui::addRow(corpo);
    Edit_Nota = numero(linha, this, "Edit_Nota", "Nota");
    B_Nota = new ui::SpeedButton(this, "B_Nota", "...", "Notas impressas");
    linha->addWidget(B_Nota);
    Lb_Nota = new ui::Label(this, "Lb_Nota");
    linha->addWidget(Lb_Nota, 1);
    linha = ui::addRow(corpo);
    Edit_Empresa = numero(linha, this, "Edit_Empresa", "Empresa");
    Edit_Pedido = numero(linha, this, "Edit_Pedido", "Pedido");
    CB_PedidoAgrupado = new ui::CheckBox(this, "CB_PedidoAgrupado", "Pedido Agrupado");
    linha->addWidget(CB_PedidoAgrupado);
    Edit_Cliente = numero(linha, this, "Edit_Cliente", "Cliente");
    Edit_ClientePagar = numero(linha, this, "Edit_ClientePagar", "Fornecedor");
    linha = ui::addRow(corpo);
    CB_TipoDevolucao = ui::labelled(linha, "Tipo", new ui::ComboBox(this, "CB_TipoDevolucao"), 1);
    CB_TipoDevolucao->setItems(tiposDevolucao());
    // A new window starts as kind 0 and, below, as a partial return.
    CB_TipoDevolucao->setItemIndex(0);
    RG_ParcialIntegral = new ui::RadioGroup(this, "RG_ParcialIntegral");
    RG_ParcialIntegral->setItems({"Parcial", "Integral"});
    RG_ParcialIntegral->setColumns(2);
    RG_ParcialIntegral->setItemIndex(0);
    linha->addWidget(RG_ParcialIntegral);
    CB_QuebraPeso = new ui::CheckBox(this, "CB_QuebraPeso", "Quebra de Peso");
    linha->addWidget(CB_QuebraPeso);

    Q_Itens = new db::Query();
    Q_Itens->objectName = "Q_Itens";
    Q_Itens->setSql(kItensNota);
    // The list is the return's own: removing an item writes nothing.
    UPD_Itens = new db::UpdateSql();
    Q_Itens->cachedUpdates = true;
    Q_Itens->updateObject = UPD_Itens;
    DS_Itens = new db::DataSource(Q_Itens);
    DBGrid1 = new ui::DBGrid(this, "DBGrid1");
    DBGrid1->setDataSource(DS_Itens);
    DBGrid1->addColumn("CODIGO_PRODUTO", "Produto", 60);
    DBGrid1->addColumn("DESCRICAO", QString::fromUtf8("Descrição"), 200);
    DBGrid1->addColumn("QUANTIDADE", "Quantidade", 80);
    DBGrid1->addColumn("QUANTIDADE_CAIXAS", "Caixas", 60);
    DBGrid1->addColumn("VALOR_UNITARIO", QString::fromUtf8("Unitário"), 80);
    DBGrid1->addColumn("DESCONTO", "Desconto", 80);
    corpo->addWidget(DBGrid1, 1);
    linha = ui::addRow(corpo);
    B_RemoveItem = new ui::SpeedButton(this, "B_RemoveItem", "&Remover Item");
    linha->addWidget(B_RemoveItem);
    Lb_ValorDevolucao = new ui::Label(this, "Lb_ValorDevolucao");
    linha->addWidget(Lb_ValorDevolucao, 1);
    B_Devolucao = new ui::SpeedButton(this, "B_Devolucao", QString::fromUtf8("&Devolução"));
    linha->addWidget(B_Devolucao);

    // Only prepared here: CarregaNota opens it once the note's company is known, and the wizard
    // checks active() before reading an instruction code from it.
    Q_Parametros = new db::Query();
    Q_Parametros->objectName = "Q_Parametros";
    Q_Parametros->setSql("SELECT /*PRG #5121*/ * FROM KORVA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    // Kept as text because the wizard puts it into the instruction window's own query and binds
    // the order there.
    sqlTitulos = kTitulosPedido;

    Edit_Nota->onExit = [this](QObject*) { Edit_NotaExit(); };
    B_Nota->onClick = [this](QObject*) { B_NotaClick(); };
    B_RemoveItem->onClick = [this](QObject*) { B_RemoveItemClick(); };
    B_Devolucao->onClick = [this](QObject*) { B_DevolucaoClick(); };
    finishCreate();
}

TF_DevolucaoMercadoria::~TF_DevolucaoMercadoria() {
    runDestroy();
    // The check keeps an older window from clearing the pointer of a newer one.
    if (F_DevolucaoMercadoria == this) F_DevolucaoMercadoria = nullptr;
    // The data source goes before the query it shows, and the query before its update object.
    delete DS_Itens;
    delete Q_Itens;
    delete UPD_Itens;
    delete Q_Parametros;
}

void TF_DevolucaoMercadoria::FormShow() {
    TF_Single_Form::FormShow();
    concluido = 0;
}

int TF_DevolucaoMercadoria::tipoDevolucao() const { return CB_TipoDevolucao->itemIndex(); }
int TF_DevolucaoMercadoria::parcialIntegral() const { return RG_ParcialIntegral->itemIndex(); }
bool TF_DevolucaoMercadoria::quebraPeso() const { return CB_QuebraPeso->isChecked(); }
double TF_DevolucaoMercadoria::empresa() const { return Edit_Empresa->value(); }
double TF_DevolucaoMercadoria::pedido() const { return Edit_Pedido->value(); }
double TF_DevolucaoMercadoria::nota() const { return Edit_Nota->value(); }
// Returned as 1 or 0, since the wizard tests for 1 and also passes the number on to the
// receivables.
int TF_DevolucaoMercadoria::pedidoAgrupado() const { return CB_PedidoAgrupado->isChecked() ? 1 : 0; }
double TF_DevolucaoMercadoria::cliente() const { return Edit_Cliente->value(); }
double TF_DevolucaoMercadoria::clientePagar() const { return Edit_ClientePagar->value(); }

// Walks the same query the grid shows. An item of 10.5 at 3.20 less 1.10 gives 32.50 and one of 4
// at 2.25 gives 9.00, so the label reads 41.50. Although the method is const, it moves the shared
// cursor and must put it back.
double TF_DevolucaoMercadoria::valorDevolucao() const {
    // The list's value to the cent: quantity × unit value less the discount, each item rounded half to even.
    double total = 0;
    // Before a note is loaded there is no list, and the value is 0.
    if (!Q_Itens->active()) return 0;
    const auto marca = Q_Itens->bookmark();
    for (Q_Itens->first(); !Q_Itens->eof(); Q_Itens->next())
        total += Arredonda(2, Q_Itens->fieldByName("QUANTIDADE").asFloat() * Q_Itens->fieldByName("VALOR_UNITARIO").asFloat() -
                                  Q_Itens->fieldByName("DESCONTO").asFloat());
    // Puts the user back on the row that was selected; the bookmark is checked first because it
    // may no longer point to a row, for example in an empty list.
    if (Q_Itens->bookmarkValid(marca)) Q_Itens->gotoBookmark(marca);
    return Arredonda(2, total);
}

// Has to be called after whatever changes the list, as nothing recalculates the label by itself.
void TF_DevolucaoMercadoria::atualizaValor() {
    Lb_ValorDevolucao->setCaption(QString::fromUtf8("Valor da Devolução: %1").arg(QString::number(valorDevolucao(), 'f', 2)));
}

// Replaces the whole state of the window with that of one note. A note that is missing or not in
// situation 'I' raises Abort before any box is touched, so the previous note stays loaded.
void TF_DevolucaoMercadoria::CarregaNota(double sequencialNotaSaida) {
    db::Connection& c = db::defaultDatabase()->connection();
    // The columns are read by position below: 0 company, 1 order, 2 client, 3 note number, 4 the
    // count of distribution rows for the order. A column added in the middle would shift them.
    const db::ResultSet r = c.select(
        "SELECT N.CODIGO_EMPRESA, N.SEQUENCIAL_PEDIDO, P.CODIGO_CLIENTE, N.NOTA_SAIDA,\n"
        "  (SELECT COUNT(*) FROM KORVA_VEN.ITEM_DISTRIBUICAO_PEDIDO D WHERE D.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO) AGRUPADO\n"
        "  FROM KORVA_MAT.NOTA_SAIDA N JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO\n"
        " WHERE N.SEQUENCIAL_NOTA_SAIDA = :N AND N.SITUACAO = 'I'",
        {{"N", sequencialNotaSaida}});
    if (r.rows.isEmpty()) {
        ui::showMessage(QString::fromUtf8("Nota não encontrada ou não impressa!"), ui::MessageKind::Warning);
        throw ui::Abort();
    }
    const auto& l = r.rows.first();
    // The internal key goes into the box, while the label shows the note number printed for the
    // user; the two are different values.
    Edit_Nota->setValue(sequencialNotaSaida);
    Edit_Empresa->setValue(l.value(0).toDouble());
    Edit_Pedido->setValue(l.value(1).toDouble());
    Edit_Cliente->setValue(l.value(2).toDouble());
    // The client is also the starting value for the party of the payable; the wizard reads it
    // through clientePagar().
    Edit_ClientePagar->setValue(l.value(2).toDouble());
    // One distribution row is enough to mark the order as grouped, which makes the wizard look up
    // the main order's note and receivables.
    CB_PedidoAgrupado->setChecked(l.value(4).toInt() > 0);
    Lb_Nota->setCaption(QString::fromUtf8("Nota Fiscal %1").arg(l.value(3).toLongLong()));
    // The parameter is changed while the query is closed, and reopening reads the full item list
    // again, including items removed earlier.
    Q_Itens->close();
    Q_Itens->paramByName("SEQUENCIAL_NOTA_SAIDA").setValue(sequencialNotaSaida);
    Q_Itens->open();
    // The instruction codes differ by company, so they are read again for this note's company.
    Q_Parametros->close();
    Q_Parametros->paramByName("CODIGO_EMPRESA").setValue(l.value(0));
    Q_Parametros->open();
    atualizaValor();
}

void TF_DevolucaoMercadoria::Edit_NotaExit() {
    // The query parameter remembers the loaded note. If note 501 is loaded and two items were
    // removed, tabbing through the box compares 501 with 501 and keeps the shortened list;
    // reloading would bring both items back.
    if (Edit_Nota->value() > 0 && Edit_Nota->value() != Q_Itens->paramByName("SEQUENCIAL_NOTA_SAIDA").value().toDouble())
        CarregaNota(Edit_Nota->value());
}

void TF_DevolucaoMercadoria::B_NotaClick() {
    // Offers notes in situation 'I' of companies the user has permission for, the same situation
    // CarregaNota insists on.
    const QVariant v = devolucao::pesquisa(
        "SELECT N.SEQUENCIAL_NOTA_SAIDA \"Chave\", N.NOTA_SAIDA \"Nota\", N.CODIGO_EMPRESA \"Empresa\",\n"
        "       N.SEQUENCIAL_PEDIDO \"Pedido\", C.RAZAO_SOCIAL \"Cliente\"\n"
        "  FROM KORVA_MAT.NOTA_SAIDA N JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO\n"
        "  LEFT JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
        " WHERE N.SITUACAO = 'I' AND KORVA.PERMISSAO_EMPRESA(N.CODIGO_EMPRESA) = 1",
        1, 2, 1);
    // Unlike leaving the box, choosing a note here reloads it even when it is the one already
    // shown.
    if (!v.isNull()) CarregaNota(v.toDouble());
}

void TF_DevolucaoMercadoria::B_RemoveItemClick() {
    // Also lets the wizard's cancel loop click the button without harm once the list is empty.
    if (!Q_Itens->active() || Q_Itens->isEmpty()) return;
    Q_Itens->deleteRecord();
    atualizaValor();
}

void TF_DevolucaoMercadoria::B_DevolucaoClick() {
    // The order is filled in by CarregaNota, so 0 means that no note has been loaded.
    if (pedido() <= 0) {
        ui::showMessage(QString::fromUtf8("Informe a nota a devolver!"), ui::MessageKind::Warning);
        return;
    }
    // Clears the id and the flag of an earlier run, so that a payable or a receivable of this
    // return cannot be tied to the previous one.
    id_devolucao_pedido = 0;
    concluido = 0;
    TF_DevolucaoMercadoriaAssistente assistente(this);
    // Blocks until the wizard closes; until then it works on this window's boxes and on Q_Itens
    // directly.
    assistente.showModal();
    atualizaValor();
}

// Connects this area to the rest of the program: the receivables call the order lookup through a
// function pointer, and each window name is tied to a function that creates the window.
void RegistraJanelasDevolucao() {
    vendas::consultaPedidoDevolucao = &ConsultaPedidoDevolucao;
    ui::registerWindow("F_DevolucaoMercadoria", [] { return new TF_DevolucaoMercadoria(); });
    ui::registerWindow("F_MotivoDevolucao", [] { return new TF_MotivoDevolucao(); });
}
