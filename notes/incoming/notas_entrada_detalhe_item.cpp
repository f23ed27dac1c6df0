/*
 * Builds and runs the editor window for one item of an incoming note: quantities, prices, stock
 * cost, taxes, financial distribution and expiry lots. The constructor creates the queries first,
 * then the pages whose controls bind to them, and last the events, since each step uses what the
 * one before it made. FormShow loads an item into the window, which is reused from item to item,
 * and takes "old" and "new" copies of the watched values. Enter handlers refresh the old copies,
 * exit handlers compare them and ask recalcula or the total routines for new figures, and grava
 * writes a column when its value differs. Saving runs through B_GravaClick, and FormCloseQuery can
 * hold the window open when the distribution or lot checks abort.
 */
#include "notes/incoming/notas_entrada_detalhe_item.h"

#include <QEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>
#include <cmath>

#include "framework/form5.h"
#include "framework/korva.h"
#include "framework/korva_tributos.h"
#include "framework/pesquisa_global5.h"
#include "notes/incoming/entrada_dialogos.h"
#include "notes/incoming/item_ibscbs.h"
#include "notes/incoming/nota_entrada_rotinas.h"
#include "notes/incoming/notas_entrada.h"
#include "notes/incoming/notas_entrada_detalhe.h"
#include "notes/incoming/notas_entrada_detalhe_item_objeto_custo.h"
#include "platform/db/connection.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/helpers.h"
#include "platform/ui/keys.h"
#include "platform/ui/layout.h"
#include "platform/ui/menu.h"
#include "platform/ui/prompter.h"

// Points to the live item editor, or is null. The destructor clears it just when it still points
// to the object being destroyed, so a newer window registered here is not lost.
TF_NotasEntradaDetalheItem* F_NotasEntradaDetalheItem = nullptr;

namespace {

// The connection is fetched at each call and not kept, so callers use the one the default database
// has at that moment.
db::Connection& conexao() { return db::defaultDatabase()->connection(); }

// Fields laid out three to a row inside a page or group.
class Grade {
public:
    // An existing vertical layout of the parent is reused and otherwise one is created, so a panel
    // must have either no layout or a vertical one when it gets here. The controls made through
    // the object belong to the parent widget, and the object itself can be a short-lived local.
    Grade(QWidget* pai, db::DataSource* ds) : pai_(pai), ds_(ds) {
        layout_ = qobject_cast<QVBoxLayout*>(pai->layout());
        if (!layout_) layout_ = new QVBoxLayout(pai);
    }
    // Returns the editor, so a caller can chain a setting on it, as the average cost does with
    // setReadOnly. The address in membro is optional; null means nobody keeps the pointer.
    ui::DBEdit* campo(ui::DBEdit** membro, const char* nome, const char* rotulo, const char* coluna) {
        auto* e = ui::labelled(linha(), QString::fromUtf8(rotulo), new ui::DBEdit(pai_, nome), 1);
        e->bind(ds_, coluna);
        if (membro) *membro = e;
        return e;
    }
    // The column holds 1 when ticked and 0 when not. With an empty caption the box goes straight
    // into the current row without passing through linha(), so it takes none of the three places:
    // after "Base Cálculo" in place 2 and its release box, the next field still gets place 3. An
    // empty caption before any row exists falls back to a counted place.
    ui::DBCheckBox* caixa(ui::DBCheckBox** membro, const char* nome, const char* rotulo, const char* coluna,
                          const char* dica = nullptr) {
        auto* c = new ui::DBCheckBox(pai_, nome, QString::fromUtf8(rotulo));
        c->valueChecked = "1";
        c->valueUnchecked = "0";
        c->bind(ds_, coluna);
        if (dica) c->setToolTip(QString::fromUtf8(dica));
        // A release box sits beside the value it releases; a captioned box takes a place of its own.
        if (row_ && !*rotulo)
            row_->addWidget(c);
        else
            linha()->addWidget(c);
        if (membro) *membro = c;
        return c;
    }
    // A code chosen from a list: the column keeps the list's first field, the box shows its second.
    ui::DBLookupComboBox* lista(ui::DBLookupComboBox** membro, const char* nome, const char* rotulo, const char* coluna,
                                db::DataSource* origem, const char* chave, const char* mostrado) {
        auto* c = ui::labelled(linha(), QString::fromUtf8(rotulo), new ui::DBLookupComboBox(pai_, nome), 1);
        c->bind(ds_, coluna);
        // The key is what gets stored in the bound column and the second name is what the user
        // reads, so the list source must offer both columns.
        c->setListSource(origem, chave, mostrado);
        if (membro) *membro = c;
        return c;
    }
    // The text counts as one of the three places in a row. Passing null for membro is allowed when
    // the control is never needed again, as the rubro description does.
    ui::DBText* texto(ui::DBText** membro, const char* nome, const char* coluna) {
        auto* t = new ui::DBText(pai_, nome);
        t->bind(ds_, coluna);
        linha()->addWidget(t, 1);
        if (membro) *membro = t;
        return t;
    }
    // The button counts as a place too. The usual trio of field, button and description therefore
    // fills a row exactly (1, 2, 3), and the control after it starts the next row by itself.
    ui::SpeedButton* botao(ui::SpeedButton** membro, const char* nome, const char* dica = "") {
        auto* b = new ui::SpeedButton(pai_, nome, "...", QString::fromUtf8(dica));
        linha()->addWidget(b);
        if (membro) *membro = b;
        return b;
    }
    // The next control starts a new row.
    void quebra() { n_ = 3; }
    // The next control joins the current row, however full.
    void junta() { n_ = 0; }
    QVBoxLayout* layout() const { return layout_; }

private:
    // Hands out the row for one more control and counts it. A new row opens when there is none yet
    // or when three places are taken: quebra() sets the count to 3, so the next call opens a row
    // and leaves the count at 1, while junta() sets it to 0, so the present row accepts up to
    // three more controls.
    QHBoxLayout* linha() {
        if (!row_ || n_ >= 3) {
            row_ = ui::addRow(layout_);
            n_ = 0;
        }
        ++n_;
        return row_;
    }
    QWidget* pai_;
    db::DataSource* ds_;
    QVBoxLayout* layout_ = nullptr;
    QHBoxLayout* row_ = nullptr;
    // Places taken in the current row, where 3 means full. Release boxes added beside a value are
    // not counted.
    int n_ = 0;
};

// Creates a closed query with its statement set. The caller owns the pointer, which in this window
// means that a new query must also be added to the destructor's list.
db::Query* consulta(const char* nome, const QString& sql) {
    auto* q = new db::Query();
    q->objectName = nome;
    q->setSql(sql);
    return q;
}

// Tax-situation codes that FormShow treats as monophasic. The comparison is on the exact text with
// its leading zero: "015" matches, "15" does not.
const QStringList kCstMonofasico = {"002", "015", "053", "061"};

}  // namespace

// --- Creation ----------------------------------------------------------------------------------------------

TF_NotasEntradaDetalheItem::TF_NotasEntradaDetalheItem(QWidget* owner, db::DataSource* ds)
    : TF_NotasEntradaItemBase(owner, "F_NotasEntradaDetalheItem", ds) {
    setCaption("Detalhes Item Entrada - Suprimentos");
    resize(1300, 700);
    // The data sources must exist before the pages are built, because the unit combos, the grids
    // and the distribution totals are bound to them while they are being created.
    criaConsultas();

    Panel1 = new ui::Panel(this, "Panel1");
    Corpo->addWidget(Panel1);
    Grade cab(Panel1, ds);
    cab.campo(&DBEdit11, "DBEdit11", "Almoxarifado", "CODIGO_ALMOXARIFADO");
    cab.botao(&b_almoxarifado, "b_almoxarifado", "Consulta Almoxarifado");
    cab.texto(&DBTextAlmoxarifado, "DBTextAlmoxarifado", "NOME_ALMOXARIFADO");
    GroupBox3 = new ui::GroupBox(Panel1, "GroupBox3", "Material");
    cab.layout()->addWidget(GroupBox3);
    Grade mat(GroupBox3, ds);
    mat.campo(&DBEdit1, "DBEdit1", "Código Material", "CODIGO_MATERIAL");
    mat.botao(&b_fornecedor, "b_fornecedor", "Consulta Material");
    mat.texto(&DBTextMaterial, "DBTextMaterial", "NOME_MATERIAL");
    // The direct-application box, the shipment note and the maker's code share one row, to keep the header
    // short.
    auto* aplicacao = ui::addRow(mat.layout());
    // A plain box with no column bound to it. FormShow ticks it from APLICACAO_DIRETA, its click
    // shows or hides the distribution page, and FormCloseQuery reads it to decide whether the
    // distribution must be checked.
    CheckBox1 = new ui::CheckBox(GroupBox3, "CheckBox1", QString::fromUtf8("Aplicação Direta"));
    aplicacao->addWidget(CheckBox1);
    pnlNotaSaida = new ui::Panel(GroupBox3, "pnlNotaSaida");
    aplicacao->addWidget(pnlNotaSaida, 1);
    Grade rem(pnlNotaSaida, ds);
    rem.layout()->setContentsMargins(0, 0, 0, 0);
    rem.campo(&edtNotaRemessa, "edtNotaRemessa", "Nota Remessa", "NOTA_REMESSA");
    rem.botao(&btnNotaRemessa, "btnNotaRemessa");
    pnlFabricante = new ui::Panel(GroupBox3, "pnlFabricante");
    aplicacao->addWidget(pnlFabricante, 1);
    auto* fab = new QHBoxLayout(pnlFabricante);
    fab->setContentsMargins(0, 0, 0, 0);
    // Also unbound: what is typed here reaches the item through Edit1Exit and not through the data
    // source.
    Edit1 = ui::labelledEdit(fab, pnlFabricante, "Edit1", QString::fromUtf8("Código Fabricante"));

    PageControl1 = new ui::PageControl(this, "PageControl1");
    Corpo->addWidget(PageControl1, 1);
    TabSheet1 = PageControl1->addPage("TabSheet1", "Entrada");
    TabSheet2 = PageControl1->addPage("TabSheet2", QString::fromUtf8("Distribuição Financeira"));
    TabLoteValidade = PageControl1->addPage("TabLoteValidade", "Lote Validade");
    criaEntrada(TabSheet1);
    criaLotes();
    // Must follow the page builders, since it dereferences nearly all the controls they create.
    ligaEventos();

    // The line editor of the distribution keeps company with this window: it is built with a
    // reference to it and is deleted in the destructor while this object still exists.
    F_NotasEntradaDetalheItemObjetoCustoDetalhe = new TF_NotasEntradaDetalheItemObjetoCustoDetalhe(*this);
    // A value the calculation owns until its release box is ticked is no Tab stop; the editor always keeps
    // other fields to stop at.
    ui::readOnlyBoxesOutOfTab(this);
    onCloseQuery = [this](ui::Form&, bool& canClose) { FormCloseQuery(canClose); };
    finishCreate();
}

TF_NotasEntradaDetalheItem::~TF_NotasEntradaDetalheItem() {
    // From here the order matters: the distribution editor goes while the window it refers to is
    // alive, the data sources go before the queries they were built on, and the update objects go
    // last because two of the queries point to them.
    runDestroy();
    if (F_NotasEntradaDetalheItem == this) F_NotasEntradaDetalheItem = nullptr;
    delete F_NotasEntradaDetalheItemObjetoCustoDetalhe;
    for (db::DataSource* d : {DS_Unidade, DS_UndEquivalente, DS_Objeto_Custo_Empenho, DS_Total_Custo, DS_LoteValidade,
                              DS_TotalLote, DS_Dief})
        delete d;
    for (db::Query* q : {Q_Unidade, Q_UndEquivalente, Q_Objeto_Custo_Empenho, Q_Total_Custo, Q_LoteValidade,
                         Q_TotalLote, Q_Verifica_Lote_Compra, Q_Bloqueado, Q_NF_Item, Q_NF_Origem, Q_NF_Complementar,
                         Q_BaseCreditoCFOP, Q_FormatoICMSSTRetido, qryDief})
        delete q;
    delete UPD_Objeto_Custo_Empenho;
    delete Upd_LoteValidade;
}

// Prepares the queries and their data sources without opening one. They are opened later, when the
// item and note supply the parameters, as reabreUnidades and FormShow do.
void TF_NotasEntradaDetalheItem::criaConsultas() {
    // Units for the purchase quantity: those for which the material has a conversion. A material
    // without conversions gives an empty list.
    Q_Unidade = consulta("Q_Unidade",
                         "SELECT U.CODIGO_UNIDADE_MEDIDA, U.DESCRICAO FROM KORVA_MAT.UNIDADE_MEDIDA U\n"
                         "  JOIN KORVA_MAT.CONVERSAO_UNIDADE C ON C.UNIDADE_MEDIDA_CONVERSAO = U.CODIGO_UNIDADE_MEDIDA\n"
                         " WHERE C.CODIGO_MATERIAL = :MATERIAL ORDER BY U.CODIGO_UNIDADE_MEDIDA /*PRG# 6775*/");
    DS_Unidade = new db::DataSource(Q_Unidade);
    // Units for the stock quantity: the material's equivalent units together with its conversion
    // units. UNION drops duplicates, so a unit registered in both tables is listed once.
    Q_UndEquivalente = consulta(
        "Q_UndEquivalente",
        "SELECT U.CODIGO_UNIDADE_MEDIDA, U.DESCRICAO FROM KORVA_MAT.UNIDADE_MEDIDA U\n"
        " WHERE U.CODIGO_UNIDADE_MEDIDA IN (SELECT E.CODIGO_UNIDADE_MEDIDA FROM KORVA_MAT.UNIDADE_EQUIVALENTE E\n"
        "                                    WHERE E.CODIGO_MATERIAL = :CODIGO_MATERIAL\n"
        "                                   UNION SELECT C.UNIDADE_MEDIDA_CONVERSAO FROM KORVA_MAT.CONVERSAO_UNIDADE C\n"
        "                                    WHERE C.CODIGO_MATERIAL = :CODIGO_MATERIAL)\n"
        " ORDER BY U.CODIGO_UNIDADE_MEDIDA /*PRG# 6775*/");
    DS_UndEquivalente = new db::DataSource(Q_UndEquivalente);
    // The lines of the item's distribution, found by material, warehouse and note. The cost object
    // and the asset are outer joins, so a line without them is still listed, while the commitment
    // is an inner join and must exist for the line to appear.
    Q_Objeto_Custo_Empenho = consulta(
        "Q_Objeto_Custo_Empenho",
        "SELECT O.*, E.DESCRICAO AS DESCRICAO_EMPENHO, OC.DESCRICAO AS DESCRICAO_OBJETO_CUSTO, B.CODIGO_BEM,\n"
        "       B.DESCRICAO AS DESCRICAO_BEM /*PRG# 6775*/\n"
        "  FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O\n"
        "  JOIN KORVA_GER.EMPENHO E ON E.CODIGO_EMPENHO = O.CODIGO_EMPENHO\n"
        "  LEFT JOIN KORVA_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO\n"
        "  LEFT JOIN KORVA_FIS.BEM B ON B.ID_BEM = O.ID_BEM\n"
        " WHERE O.CODIGO_MATERIAL = :MATERIAL AND O.CODIGO_ALMOXARIFADO = :ALMOXARIFADO\n"
        "   AND O.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA ORDER BY O.ID_OBJETO_CUSTO_ITEM_ENTRADA");
    // Changes wait in memory until they are applied, and since the rows come from a join, the
    // three statements below write them to the one table that holds the lines.
    Q_Objeto_Custo_Empenho->cachedUpdates = true;
    Q_Objeto_Custo_Empenho->keyFields = "ID_OBJETO_CUSTO_ITEM_ENTRADA";
    UPD_Objeto_Custo_Empenho = new db::UpdateSql();
    // The row is found by the key as it was read (the OLD_ parameter), not by the current value of
    // the key column. The descriptions from the joined tables are display data and are not
    // written.
    UPD_Objeto_Custo_Empenho->modifySQL.setText(
        "UPDATE KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA SET CODIGO_MATERIAL = :CODIGO_MATERIAL,\n"
        " CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO, SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA,\n"
        " CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO = :CODIGO_EMPENHO, VALOR = :VALOR,\n"
        " KM_ATUAL = :KM_ATUAL, QUANTIDADE_COMBUSTIVEL = :QUANTIDADE_COMBUSTIVEL, ID_BEM = :ID_BEM\n"
        " WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = :OLD_ID_OBJETO_CUSTO_ITEM_ENTRADA");
    UPD_Objeto_Custo_Empenho->insertSQL.setText(
        "INSERT INTO KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, CODIGO_MATERIAL,\n"
        " CODIGO_ALMOXARIFADO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR, KM_ATUAL, ID_BEM)\n"
        "VALUES (:ID_OBJETO_CUSTO_ITEM_ENTRADA, :CODIGO_MATERIAL, :CODIGO_ALMOXARIFADO, :SEQUENCIAL_NOTA_ENTRADA,\n"
        " :CODIGO_OBJETO_CUSTO, :CODIGO_EMPENHO, :VALOR, :KM_ATUAL, :ID_BEM)");
    UPD_Objeto_Custo_Empenho->deleteSQL.setText(
        "DELETE FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = :OLD_ID_OBJETO_CUSTO_ITEM_ENTRADA");
    Q_Objeto_Custo_Empenho->updateObject = UPD_Objeto_Custo_Empenho;
    DS_Objeto_Custo_Empenho = new db::DataSource(Q_Objeto_Custo_Empenho);
    // What is left to distribute is the item's value as the closing check reads it (valorRateio) less the
    // lines of the item's note, material and warehouse.
    Q_Total_Custo = consulta(
        "Q_Total_Custo",
        "SELECT NVL(SUM(VALOR), 0) AS VALOR_DISTRIBUIDO,\n"
        "       NVL(:VALOR_ITEM, 0) - NVL(SUM(VALOR), 0) AS A_DISTRIBUIR /*PRG# 6775*/\n"
        "  FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA\n"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA_ENTRADA AND CODIGO_MATERIAL = :MATERIAL\n"
        "   AND CODIGO_ALMOXARIFADO = :ALMOXARIFADO");
    DS_Total_Custo = new db::DataSource(Q_Total_Custo);
    // The item's own batches not transferred away from it, and the batches transferred to it.
    Q_LoteValidade = consulta(
        "Q_LoteValidade",
        "SELECT * FROM (\n"
        "SELECT P.CODIGO_PRODUTO, P.DESCRICAO, U.DESCRICAO AS DESCRICAO_UNIDADE_MEDIDA, L.ID_LOTE_VALIDADE,\n"
        "       L.SEQUENCIAL_ITEM_ENTRADA, L.SEQUENCIAL_PRODUTO, L.QUANTIDADE, L.DATA_VALIDADE, L.NUMERO_LOTE_FABRICA,\n"
        "       L.DOCUMENTO, L.REFERENCIA, L.ID_ITEM_COMPRA, L.ID_DEVOLUCAO_CLIENTE_ITEM, L.ETIQUETA_IMPRESSA\n"
        "  FROM KORVA_MAT.LOTE_VALIDADE L\n"
        "  LEFT JOIN KORVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO\n"
        "  LEFT JOIN KORVA_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = P.UNIDADE_MEDIDA\n"
        " WHERE L.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA\n"
        "   AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.LOTE_VALIDADE_TRANSFERENCIA T\n"
        "                    WHERE T.ID_LOTE_VALIDADE = L.ID_LOTE_VALIDADE\n"
        "                      AND T.SEQUENCIAL_ITEM_ENTRADA = L.SEQUENCIAL_ITEM_ENTRADA)\n"
        "UNION ALL\n"
        "SELECT P.CODIGO_PRODUTO, P.DESCRICAO, U.DESCRICAO, L.ID_LOTE_VALIDADE, T.SEQUENCIAL_ITEM_ENTRADA,\n"
        "       L.SEQUENCIAL_PRODUTO, T.QUANTIDADE, L.DATA_VALIDADE, L.NUMERO_LOTE_FABRICA, L.DOCUMENTO, L.REFERENCIA,\n"
        "       L.ID_ITEM_COMPRA, L.ID_DEVOLUCAO_CLIENTE_ITEM, L.ETIQUETA_IMPRESSA\n"
        "  FROM KORVA_MAT.LOTE_VALIDADE_TRANSFERENCIA T\n"
        "  JOIN KORVA_MAT.LOTE_VALIDADE L ON L.ID_LOTE_VALIDADE = T.ID_LOTE_VALIDADE\n"
        "  LEFT JOIN KORVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO\n"
        "  LEFT JOIN KORVA_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = P.UNIDADE_MEDIDA\n"
        " WHERE T.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA\n"
        "   AND L.SEQUENCIAL_ITEM_ENTRADA <> :SEQUENCIAL_ITEM_ENTRADA) ORDER BY ID_LOTE_VALIDADE /*PRG# 6775*/");
    // The outer SELECT exists so that one ORDER BY covers both halves of the union. In the second
    // half the quantity and the item number come from the transfer and not from the lot: a lot of
    // 100 of which 30 went to this item is listed here with 30.
    Q_LoteValidade->cachedUpdates = true;
    Q_LoteValidade->keyFields = "ID_LOTE_VALIDADE";
    // Holds the insert and delete statements at this point. The update statement is chosen in
    // FormShow, because it depends on the note: for one of origin R just the expiry date may be
    // written.
    Upd_LoteValidade = new db::UpdateSql();
    Upd_LoteValidade->insertSQL.setText(
        "INSERT INTO KORVA_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_PRODUTO, QUANTIDADE,\n"
        " DATA_VALIDADE, NUMERO_LOTE_FABRICA, DOCUMENTO, REFERENCIA)\n"
        "VALUES (:ID_LOTE_VALIDADE, :SEQUENCIAL_ITEM_ENTRADA, :SEQUENCIAL_PRODUTO, :QUANTIDADE, :DATA_VALIDADE,\n"
        " :NUMERO_LOTE_FABRICA, :DOCUMENTO, :REFERENCIA)");
    Upd_LoteValidade->deleteSQL.setText("DELETE FROM KORVA_MAT.LOTE_VALIDADE WHERE ID_LOTE_VALIDADE = :OLD_ID_LOTE_VALIDADE");
    Q_LoteValidade->updateObject = Upd_LoteValidade;
    DS_LoteValidade = new db::DataSource(Q_LoteValidade);
    // Adds up the same two groups of lots that the grid lists, so a change to the conditions of
    // one query has to be made in the other as well. Each quantity is converted per product before
    // being summed, and an item with no lots gives 0 and not null.
    Q_TotalLote = consulta(
        "Q_TotalLote",
        "SELECT NVL(SUM(KORVA_VEN.PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA(X.SEQUENCIAL_PRODUTO, X.QUANTIDADE)), 0)\n"
        "       AS QUANTIDADE FROM (\n"
        "SELECT L.SEQUENCIAL_PRODUTO, L.QUANTIDADE FROM KORVA_MAT.LOTE_VALIDADE L\n"
        " WHERE L.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA\n"
        "   AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.LOTE_VALIDADE_TRANSFERENCIA T WHERE T.ID_LOTE_VALIDADE =\n"
        "                   L.ID_LOTE_VALIDADE AND T.SEQUENCIAL_ITEM_ENTRADA = L.SEQUENCIAL_ITEM_ENTRADA)\n"
        "UNION ALL\n"
        "SELECT L.SEQUENCIAL_PRODUTO, T.QUANTIDADE FROM KORVA_MAT.LOTE_VALIDADE_TRANSFERENCIA T\n"
        "  JOIN KORVA_MAT.LOTE_VALIDADE L ON L.ID_LOTE_VALIDADE = T.ID_LOTE_VALIDADE\n"
        " WHERE T.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA\n"
        "   AND L.SEQUENCIAL_ITEM_ENTRADA <> :SEQUENCIAL_ITEM_ENTRADA) X /*PRG# 6775*/");
    DS_TotalLote = new db::DataSource(Q_TotalLote);
    // Lots created for a purchase order that this note delivered and that are not yet tied to an
    // item of an incoming note, which is what the null SEQUENCIAL_ITEM_ENTRADA selects.
    Q_Verifica_Lote_Compra = consulta(
        "Q_Verifica_Lote_Compra",
        "SELECT L.ID_LOTE_VALIDADE FROM KORVA_MAT.LOTE_VALIDADE L\n"
        "  JOIN KORVA_MAT.ITEM_COMPRA IC ON IC.ID_ITEM_COMPRA = L.ID_ITEM_COMPRA\n"
        "  JOIN KORVA_MAT.ORDEM_COMPRA_ENTREGUE OE ON OE.SEQUENCIAL_ORDEM_COMPRA = IC.SEQUENCIAL_ORDEM_COMPRA\n"
        " WHERE OE.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND IC.CODIGO_MATERIAL = :CODIGO_MATERIAL\n"
        "   AND L.SEQUENCIAL_ITEM_ENTRADA IS NULL /*PRG# 6775*/");
    // Calls a database function through DUAL, so it returns exactly one row for the material.
    Q_Bloqueado = consulta("Q_Bloqueado",
                           "SELECT KORVA.VERIFICA_BLOQUEIO(:CODIGO_MATERIAL, 'M') AS BLOQUEADO FROM DUAL /*PRG# 6775*/");
    // The item columns come whole through I.*; the note's own totals carry the suffix _NOTA_1 so
    // that a reader can tell the two apart, for instance in the accessory expenses.
    Q_NF_Item = consulta(
        "Q_NF_Item",
        "SELECT N.CODIGO_INDICE, N.DATA_EMISSAO, N.CODIGO_EMPRESA, I.*, N.TOTAL_PRODUTOS AS TOTAL_PRODUTOS_NOTA_1,\n"
        "       N.DESCONTOS AS DESCONTOS_NOTA_1, N.DESPESAS_ACESSORIAS AS DESPESAS_ACESSORIAS_NOTA_1,\n"
        "       N.FRETE AS FRETE_NOTA_1 /*PRG# 6775*/\n"
        "  FROM KORVA_MAT.NOTA_ENTRADA N JOIN KORVA_MAT.ITEM_ENTRADA I ON I.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA\n"
        " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND I.CODIGO_MATERIAL = :CODIGO_MATERIAL");
    // The other party of a note: the customer when the note is a return, the supplier otherwise.
    // The text replaces both %1 marks of the complementary-note query, so the column shown and the
    // filter use the same rule.
    const char* parte =
        "CASE WHEN :DEVOLUCAO <> 0 THEN N.CODIGO_CLIENTE ELSE N.CODIGO_FORNECEDOR END";
    // Goes from a complementary note to the note it complements. N is the given note and O the one
    // whose number and series N quotes, within the same company. The party is also compared, since
    // the number and series alone could match notes of different suppliers.
    Q_NF_Origem = consulta(
        "Q_NF_Origem",
        QString("SELECT O.SEQUENCIAL_NOTA_ENTRADA, O.CODIGO_EMPRESA, O.NOTA_ENTRADA, O.SERIE,\n"
                "       CASE WHEN NVL(C.DEVOLUCAO, 0) <> 0 THEN O.CODIGO_CLIENTE ELSE O.CODIGO_FORNECEDOR END AS COD_CLI_FOR,\n"
                "       NVL(C.DEVOLUCAO, 0) AS DEVOLUCAO /*PRG# 6775*/\n"
                "  FROM KORVA_MAT.NOTA_ENTRADA N\n"
                "  JOIN KORVA_MAT.NOTA_ENTRADA O ON O.NOTA_ENTRADA = N.NOTA_COMPLEMENTO AND O.SERIE = N.SERIE_COMPLEMENTO\n"
                "   AND O.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
                "  LEFT JOIN KORVA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_ENTRADA = O.SEQUENCIAL_CATEGORIA_ENTRADA\n"
                " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND N.CODIGO_EMPRESA = :EMPRESA\n"
                "   AND CASE WHEN :DEVOLUCAO <> 0 THEN O.CODIGO_CLIENTE ELSE O.CODIGO_FORNECEDOR END = :CLI_FOR\n"
                " ORDER BY O.SEQUENCIAL_NOTA_ENTRADA"));
    // The opposite direction: O is the given note and the rows are the notes that quote its number
    // and series, so several may come back, in the order of their sequence numbers.
    Q_NF_Complementar = consulta(
        "Q_NF_Complementar",
        QString("SELECT N.SEQUENCIAL_NOTA_ENTRADA, N.CODIGO_EMPRESA, N.NOTA_ENTRADA, N.SERIE, %1 AS COD_CLI_FOR,\n"
                "       NVL(C.DEVOLUCAO, 0) AS DEVOLUCAO /*PRG# 6775*/\n"
                "  FROM KORVA_MAT.NOTA_ENTRADA O\n"
                "  JOIN KORVA_MAT.NOTA_ENTRADA N ON N.NOTA_COMPLEMENTO = O.NOTA_ENTRADA AND N.SERIE_COMPLEMENTO = O.SERIE\n"
                "   AND N.CODIGO_EMPRESA = O.CODIGO_EMPRESA\n"
                "  LEFT JOIN KORVA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA\n"
                " WHERE O.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND O.CODIGO_EMPRESA = :EMPRESA\n"
                "   AND %1 = :CLI_FOR ORDER BY N.SEQUENCIAL_NOTA_ENTRADA")
            .arg(parte));
    // Each MIN subquery returns one row, null when the CFOP has no entry, so the cross join yields
    // one row and the last condition removes it when both codes are null. A CFOP with bases 1 and
    // 2 and no credit type gives base 1 and an empty type; one with neither gives no row.
    Q_BaseCreditoCFOP = consulta(
        "Q_BaseCreditoCFOP",
        "SELECT B.CODIGO_BASE_CREDITO, BC.DESCRICAO AS DESCRICAO_BASE_CREDITO, T.CODIGO_TIPO_CREDITO,\n"
        "       TC.DESCRICAO AS DESCRICAO_TIPO_CREDITO /*PRG# 6775*/\n"
        "  FROM (SELECT MIN(CODIGO_BASE_CREDITO) AS CODIGO_BASE_CREDITO FROM KORVA_FIS.BASE_CREDITO_CFOP\n"
        "         WHERE CODIGO_NATUREZA_OPERACAO = :CFOP) B\n"
        "  CROSS JOIN (SELECT MIN(CODIGO_TIPO_CREDITO) AS CODIGO_TIPO_CREDITO FROM KORVA_FIS.TIPO_CREDITO_CFOP\n"
        "               WHERE CODIGO_NATUREZA_OPERACAO = :CFOP) T\n"
        "  LEFT JOIN KORVA_FIS.BASE_CREDITO_PIS_COFINS BC ON BC.CODIGO_CREDITO = B.CODIGO_BASE_CREDITO\n"
        "  LEFT JOIN KORVA_FIS.TIPO_CREDITO_PIS_COFINS TC ON TC.CODIGO_CREDITO = T.CODIGO_TIPO_CREDITO\n"
        " WHERE B.CODIGO_BASE_CREDITO IS NOT NULL OR T.CODIGO_TIPO_CREDITO IS NOT NULL");
    // The first row is empty, so that "no format" is among the choices.
    Q_FormatoICMSSTRetido = consulta("Q_FormatoICMSSTRetido",
                                     "SELECT NULL AS CODIGO, '' AS DESCRICAO FROM DUAL\n"
                                     "UNION ALL SELECT CODIGO, DESCRICAO FROM KORVA_FIS.VW_FORMATO_ICMS_ST_RETIDO");
    // The DIEF operations an entry of this kind and value may take.
    qryDief = consulta(
        "qryDief",
        "SELECT NULL AS CODIGO, 'NULL' AS DESCRICAO FROM DUAL WHERE :P_OPERACAO = 'E'\n"
        "UNION ALL\n"
        "SELECT CODIGO, CODIGO || ' - ' || DESCRICAO AS DESCRICAO FROM KORVA_FIS.V_OP_ST_DIEF_ENTRADA\n"
        " WHERE (:P_TIPO = 'DE' AND :P_VALOR > 0 AND CODIGO = 1) OR (:P_TIPO = 'DE' AND :P_VALOR = 0 AND CODIGO IN (3, 4, 5))\n"
        "    OR (:P_TIPO = 'FE' AND :P_VALOR > 0 AND CODIGO = 1)\n"
        "    OR (:P_TIPO = 'FE' AND :P_VALOR = 0 AND CODIGO IN (2, 3, 4, 5))");
    // What the list offers depends on the three parameters. Type DE with value 0 gives operations
    // 3, 4 and 5; type FE with value 0 gives 2, 3, 4 and 5; either type with a positive value
    // gives just 1; a negative value gives none. The empty choice is added when the operation is
    // E.
    DS_Dief = new db::DataSource(qryDief);
}

void TF_NotasEntradaDetalheItem::criaEntrada(ui::TabSheet* aba) {
    db::DataSource* ds = ds_;
    // Two columns: quantities, values and stock on the left, the taxes beside them, so the page stays
    // within an office screen's height.
    auto* colunas = new QHBoxLayout(aba);
    auto* l = new QVBoxLayout;
    colunas->addLayout(l, 2);
    Panel5 = new ui::Panel(aba, "Panel5");
    l->addWidget(Panel5);
    Grade q(Panel5, ds);
    // Label and editor are made by hand instead of through campo() because FormShow hides the two
    // together when the note's category does not work with box quantities, and so needs a pointer
    // to the label.
    lblQuantidadeCaixa = new ui::Label(Panel5, "lblQuantidadeCaixa", QString::fromUtf8("Quantidade Caixas / Peças"));
    DBEdit19 = new ui::DBEdit(Panel5, "DBEdit19");
    DBEdit19->bind(ds, "QUANTIDADE_CAIXA");
    {
        auto* r = ui::addRow(q.layout());
        r->addWidget(lblQuantidadeCaixa);
        r->addWidget(DBEdit19, 1);
    }
    q.campo(&DBEdit13, "DBEdit13", "Quantidade Compra", "QUANTIDADE_CONVERSAO");
    DBLookupComboBox1 = new ui::DBLookupComboBox(Panel5, "DBLookupComboBox1");
    DBLookupComboBox1->bind(ds, "CODIGO_UNIDADE_MEDIDA");
    DBLookupComboBox1->setListSource(DS_Unidade, "CODIGO_UNIDADE_MEDIDA", "DESCRICAO");
    q.layout()->addWidget(DBLookupComboBox1);
    // The unit combo was put directly into the vertical layout, which the row count does not see.
    // Without this break the stock quantity would join the row of the purchase quantity, above the
    // combo.
    q.quebra();
    q.campo(&DBEdit2, "DBEdit2", "Quantidade Estoque", "QUANTIDADE_UND");
    DBLookupComboBox2 = new ui::DBLookupComboBox(Panel5, "DBLookupComboBox2");
    DBLookupComboBox2->bind(ds, "UNIDADE_ENTRADA");
    DBLookupComboBox2->setListSource(DS_UndEquivalente, "CODIGO_UNIDADE_MEDIDA", "DESCRICAO");
    q.layout()->addWidget(DBLookupComboBox2);
    q.quebra();
    // This is the price on the note's line (VALOR_UNITARIO_ITEM). The average cost in the stock
    // group below is a different column, VALOR_UNITARIO.
    q.campo(&DBEdit3, "DBEdit3", "Valor Unitário", "VALOR_UNITARIO_ITEM");
    q.campo(&DBEdit12, "DBEdit12", "Desconto %", "PERCENTUAL_DESCONTO_ITEM");
    q.campo(&DBEdit17, "DBEdit17", "Desconto", "VALOR_DESCONTO_ITEM");
    q.campo(&DBEdit14, "DBEdit14", "Valor Total", "VALOR_MERCADORIA");
    q.campo(&DBEdit15, "DBEdit15", "Valor IPI", "VALOR_IPI");
    q.campo(&DBEditFrete, "DBEditFrete", "Valor Frete", "VALOR_FRETE");

    GroupEstoque = new ui::GroupBox(aba, "GroupEstoque", "Estoque");
    l->addWidget(GroupEstoque);
    Grade e(GroupEstoque, ds);
    e.campo(&DBEdit6, "DBEdit6", "Desconto %", "PERCENTUAL_DESCONTO");
    e.campo(&DBEdit7, "DBEdit7", "Desconto", "VALOR_DESCONTO");
    e.campo(&DBEdit8, "DBEdit8", "Acréscimo %", "PERCENTUAL_ACRESCIMO");
    e.campo(&DBEdit9, "DBEdit9", "Acréscimo", "VALOR_ACRESCIMO");
    // Calculated by the window, so it is shown but locked.
    e.campo(&DBEdit10, "DBEdit10", "Custo Médio Unitário", "VALOR_UNITARIO")->setReadOnly(true);
    auto* caixas = ui::addRow(e.layout());
    // These boxes are not bound to columns. The choices are handled by creditoClick, except for
    // the rate-differential box, which has a handler of its own in ligaEventos.
    auto credito = [&](ui::CheckBox** membro, const char* nome, const char* rotulo) {
        *membro = new ui::CheckBox(GroupEstoque, nome, QString::fromUtf8(rotulo));
        caixas->addWidget(*membro);
    };
    credito(&cbIcms, "cbIcms", "ICMS(-)");
    credito(&cbIpi, "cbIpi", "IPI(+)");
    credito(&cbPis, "cbPis", "PIS(-)");
    credito(&cbCofins, "cbCofins", "COFINS(-)");
    credito(&CBICMSST, "CBICMSST", "ICMS ST(+)");
    credito(&cbxDifAliquota, "cbxDifAliquota", "DIF(+)");

    l->addStretch(1);
    auto* trib = new ui::GroupBox(aba, "GroupTributacao", QString::fromUtf8("Tributação"));
    colunas->addWidget(trib, 3);
    Grade t(trib, ds);
    t.campo(&DBEdit22, "DBEdit22", "CFOP", "CODIGO_NATUREZA_OPERACAO");
    t.botao(&b_cfop, "b_cfop");
    t.texto(&DBTextCFOP, "DBTextCFOP", "DESCRICAO_NATUREZA_OPERACAO");
    // The CFOP field, its button and its description have filled the three places; resetting the
    // count lets the NCM share their row instead of starting another.
    t.junta();
    t.campo(&DBEdit24, "DBEdit24", "NCM", "NCM_ITEM");
    t.quebra();
    PageControl2 = new ui::PageControl(trib, "PageControl2");
    t.layout()->addWidget(PageControl2, 1);
    // Needs PageControl2, because the tax pages are added to it.
    criaImpostos(t.layout());
}

// Adds the tax pages in the order in which their tabs appear. A page is laid out in its own block
// with a fresh Grade, so the count of places starts again for each one. FormShow and the set-up
// routines it calls decide later which pages are visible.
void TF_NotasEntradaDetalheItem::criaImpostos(QBoxLayout*) {
    db::DataSource* ds = ds_;
    TabSheet3 = PageControl2->addPage("TabSheet3", "ICMS");
    {
        Grade g(TabSheet3, ds);
        g.campo(&DBEdit23, "DBEdit23", "Sit. Tributária", "CODIGO_SITUACAO_TRIBUTARIA");
        g.botao(&b_STributaria, "b_STributaria");
        g.texto(&DBTextSituacao, "DBTextSituacao", "DESCRICAO_SITUACAO_TRIBUTARIA");
        g.campo(&DBEdit18, "DBEdit18", "Alíquota", "ICMS");
        g.campo(&DBEdit20, "DBEdit20", "Alíquota Redução", "REDUCAO_ICMS");
        g.campo(&edtIcmsDiferido, "edtIcmsDiferido", "ICMS Diferido", "ICMS_DIFERIDO");
        g.campo(&DBEdit4, "DBEdit4", "Base Cálculo", "BASE_CALCULO_ICMS");
        // The empty caption is what puts the box beside the base it releases instead of in a place
        // of its own.
        g.caixa(&chkLiberadaBaseICMS, "chkLiberadaBaseICMS", "", "TRIBUTACAO_ALTERADA_MANUAL",
                "Alterar o valor da base de cálculo");
        g.campo(&DBEdit5, "DBEdit5", "Valor Imposto", "VALOR_ICMS_NFE");
        g.caixa(&chkLiberadoICMS, "chkLiberadoICMS", "", "LIBERADO_VALOR_ICMS_NFE", "Alterar o valor do imposto");
        g.campo(&DBEdit25, "DBEdit25", "Alíq. Desoneração", "ALIQUOTA_DESONERACAO");
        g.campo(&DBEdit26, "DBEdit26", "Valor Desoneração", "VALOR_DESONERACAO");
        g.caixa(&chkLiberadaValorDesoneracao, "chkLiberadaValorDesoneracao", "", "LIBERA_VALOR_DESONERACAO",
                "Alterar o valor da base de cálculo");
        g.campo(&Edt_ValorIcmsDestacadoNfe, "Edt_ValorIcmsDestacadoNfe", "ICMS Destacado Nota", "VALOR_ICMS_DESTACADO_NFE");
        g.caixa(&chkModalidadeICMS, "chkModalidadeICMS", "Base ICMS Calculada com Pauta", "MODALIDADE_ICMS");
        g.quebra();
        auto* dif = new ui::GroupBox(TabSheet3, "GroupDiferencial", QString::fromUtf8("Diferencial de Alíquota"));
        g.layout()->addWidget(dif);
        Grade d(dif, ds);
        d.campo(&Edt_AliquotaEstadoOrigem, "Edt_AliquotaEstadoOrigem", "Alíquota Origem", "ALIQUOTA_ESTADO_ORIGEM");
        d.campo(&DBEdit37, "DBEdit37", "Aliq. ICMS Interno", "ALIQUOTA_ICMS_INTERNO");
        d.campo(&DBEditbasedif, "DBEditbasedif", "Base Cálculo", "BASE_DIFERENCIAL_ALIQUOTA");
        d.caixa(&chkliberadifaliq, "chkliberadifaliq", "", "LIBERA_BASE_DIF_ALIQUOTA",
                "Alterar o valor da base de cálculo diferencial aliquota");
        d.campo(&DBEdit45, "DBEdit45", "Diferencial Alíquota", "DIFERENCIAL_ALIQUOTA")->setReadOnly(true);
        d.campo(&DBEditValorDif, "DBEditValorDif", "Valor Dif. Alíquota", "VALOR_DIFERENCIAL_ALIQUOTA")->setReadOnly(true);
        // The captions the monophasic rule switches.
        for (QLabel* lab : TabSheet3->findChildren<QLabel*>()) {
            // The captions were created inside ui::labelled and are not kept in members, so they
            // are recognised by the editor they are buddy to and given a name by which they can be
            // found again.
            if (lab->buddy() == DBEdit18) lab->setObjectName("lblAliquotaICMS");
            if (lab->buddy() == DBEdit4) lab->setObjectName("lblBaseICMS");
            if (lab->buddy() == DBEdit5) lab->setObjectName("lblValorICMS");
        }
        lblPercentualICMS = new ui::Label(TabSheet3, "lblPercentualICMS", "%");
        g.layout()->addWidget(lblPercentualICMS);
    }
    TbS_TributacaoMonofasica = PageControl2->addPage("TbS_TributacaoMonofasica", QString::fromUtf8("Tributação Monofásica"));
    {
        Grade g(TbS_TributacaoMonofasica, ds);
        auto* ret = new ui::GroupBox(TbS_TributacaoMonofasica, "GroupRetencao", QString::fromUtf8("ICMS sujeito a Retenção"));
        g.layout()->addWidget(ret);
        Grade r(ret, ds);
        r.campo(&BEdt_qBCMonoReten, "BEdt_qBCMonoReten", "Quantidade", "QBCMONORETEN");
        r.caixa(&CkB_Libera_qBCMonoReten, "CkB_Libera_qBCMonoReten", "", "LIBERA_QBCMONORETEN",
                "Alterar o valor da base de cálculo");
        r.campo(&BEdt_adRemICMSReten, "BEdt_adRemICMSReten", "Valor ad rem", "ADREMICMSRETEN");
        r.campo(&Edt_vICMSMonoReten, "Edt_vICMSMonoReten", "Valor ICMS", "VICMSMONORETEN")->setReadOnly(true);
        r.caixa(&CkB_LiberavICMSMonoReten, "CkB_LiberavICMSMonoReten", "", "LIBERA_VICMSMONORETEN",
                "Alterar o valor do imposto");
        r.campo(&Edt_PercentualDestino, "Edt_PercentualDestino", "Percentual Destino", "PERCENTUAL_DESTINO");
        rgMotRedAdRem = new ui::DBRadioGroup(ret, "rgMotRedAdRem", QString::fromUtf8("Motivo Redução ad rem"));
        rgMotRedAdRem->setItems({"Transporte coletivo de passageiros", "Outros"});
        // Items and values pair up by position: the first choice stores 1 and the second 9. Adding
        // or moving an item requires the same change in the other list.
        rgMotRedAdRem->setValues({"1", "9"});
        rgMotRedAdRem->bind(ds, "MOTREDADREM");
        r.layout()->addWidget(rgMotRedAdRem);
        auto* ant = new ui::GroupBox(TbS_TributacaoMonofasica, "GroupRetidoAnteriormente", "ICMS Retido Anteriormente");
        g.layout()->addWidget(ant);
        Grade a(ant, ds);
        a.campo(&Edt_qBCMonoRet, "Edt_qBCMonoRet", "Quantidade", "QBCMONORET");
        a.caixa(&CkB_LiberaqBCMonoRet, "CkB_LiberaqBCMonoRet", "", "LIBERA_QBCMONORET", "Alterar o valor da base de cálculo");
        a.campo(&Edt_adRemICMSRet, "Edt_adRemICMSRet", "Valor ad rem", "ADREMICMSRET");
        a.campo(&Edt_vICMSMonoRet, "Edt_vICMSMonoRet", "Valor ICMS", "VICMSMONORET")->setReadOnly(true);
        a.caixa(&CkB_LiberavICMSMonoRet, "CkB_LiberavICMSMonoRet", "", "LIBERA_VICMSMONORET", "Alterar o valor do imposto");
    }
    TabSheet4 = PageControl2->addPage("TabSheet4", "ICMS ST");
    {
        Grade g(TabSheet4, ds);
        GBAproveitamentoCreditoICMSST =
            new ui::GroupBox(TabSheet4, "GBAproveitamentoCreditoICMSST", QString::fromUtf8("Aproveitamento de Crédito"));
        g.layout()->addWidget(GBAproveitamentoCreditoICMSST);
        Grade c(GBAproveitamentoCreditoICMSST, ds);
        c.campo(&DBEditBaseST, "DBEditBaseST", "Base Cálculo", "BASE_CALCULO_ICMS_ST");
        c.campo(&DBEditReducaoST, "DBEditReducaoST", "Alíquota Redução", "ALIQUOTA_REDUCAO_ICMS_ST");
        c.campo(&DBEditAliquotaST, "DBEditAliquotaST", "Alíquota", "ALIQUOTA_ICMS_ST");
        c.campo(&DBEditAnulacao, "DBEditAnulacao", "Anulação Proporcional", "ANULACAO_PROPORCIONAL")->setReadOnly(true);
        c.campo(&DbEdtValorAproveitamentoICMSST, "DbEdtValorAproveitamentoICMSST", "Valor", "VALOR_ICMS_ST");
        GBSemAproveitamentoCreditoICMSST = new ui::GroupBox(TabSheet4, "GBSemAproveitamentoCreditoICMSST",
                                                            QString::fromUtf8("Sem Aproveitamento de Crédito"));
        g.layout()->addWidget(GBSemAproveitamentoCreditoICMSST);
        Grade s(GBSemAproveitamentoCreditoICMSST, ds);
        rgFormatoICMSSTRetido = new ui::DBRadioGroup(GBSemAproveitamentoCreditoICMSST, "rgFormatoICMSSTRetido", "Formato");
        rgFormatoICMSSTRetido->setItems({"Retido Anteriormente", QString::fromUtf8("Apurado na Entrada")});
        // Paired with the items by position: "Retido Anteriormente" stores 1 and "Apurado na
        // Entrada" stores 2.
        rgFormatoICMSSTRetido->setValues({"1", "2"});
        rgFormatoICMSSTRetido->bind(ds, "FORMATO_ICMS_ST_RETIDO");
        s.layout()->addWidget(rgFormatoICMSSTRetido);
        s.campo(&DBEditBaseSTRetido, "DBEditBaseSTRetido", "Base Cálculo", "BASE_CALCULO_ICMS_ST_RETIDO");
        s.campo(&DBEditAliquotaSTRetido, "DBEditAliquotaSTRetido", "Alíquota", "ALIQUOTA_ICMS_ST_RETIDO");
        s.campo(&DBEditReducaoSTRetido, "DBEditReducaoSTRetido", "Alíquota Redução", "ALIQUOTA_RED_ICMS_ST_RETIDO");
        // Bound to the same column as the value in the group with credit. The two groups are two
        // views of one amount, which is why both editors share one exit handler.
        s.campo(&DbEdtValorSAproveitamentoICMSST, "DbEdtValorSAproveitamentoICMSST", "Valor", "VALOR_ICMS_ST");
        g.lista(&lkpcb_Dief, "lkpcb_Dief", "Operação DIEF", "OPERACAO_ST_DIEF", DS_Dief, "CODIGO", "DESCRICAO");
        g.caixa(&chkModalidadeICMSST, "chkModalidadeICMSST", "Base ICMS ST Calculada com Pauta", "MODALIDADE_ICMS_ST");
    }
    TabSheet5 = PageControl2->addPage("TabSheet5", "IPI");
    {
        Grade g(TabSheet5, ds);
        g.campo(&DBEdit38, "DBEdit38", "Sit. Tributária", "SITUACAO_TRIBUTARIA_IPI");
        g.botao(&SpeedButton11, "SpeedButton11");
        g.texto(&DBTextSituacaoIPI, "DBTextSituacaoIPI", "DESCRICAO_SITUACAO_IPI");
        g.campo(&DBEdit21, "DBEdit21", "Alíquota", "IPI");
        g.campo(&DBEdit47, "DBEdit47", "Base Cálculo", "BASE_CALCULO_IPI");
        g.campo(&DBEdit48, "DBEdit48", "Valor Imposto", "VALOR_IPI_NFE");
        g.caixa(&chkLiberadoIPI, "chkLiberadoIPI", "", "LIBERADO_VALOR_IPI_NFE", "Alterar o valor do imposto");
    }
    TabSheet6 = PageControl2->addPage("TabSheet6", "PIS/COFINS");
    {
        Grade g(TabSheet6, ds);
        g.campo(&DBEdit49, "DBEdit49", "Base de Crédito", "CODIGO_BASE_CREDITO");
        g.botao(&b_base_credito, "b_base_credito");
        g.texto(&DBTextBaseCredito, "DBTextBaseCredito", "DESCRICAO_BASE_CREDITO");
        g.campo(&DBEdit50, "DBEdit50", "Tipo de Crédito", "CODIGO_TIPO_CREDITO");
        g.botao(&b_tipo_credito, "b_tipo_credito");
        g.texto(&DBTextTipoCredito, "DBTextTipoCredito", "DESCRICAO_TIPO_CREDITO");
        // One situation serves both taxes: the page has no separate editor for COFINS, and
        // recalcula hands this single code to the calculation.
        g.campo(&DBEdit51, "DBEdit51", "Situação Tributária", "SITUACAO_TRIBUTARIA_PIS");
        g.botao(&b_sit_pis_cofins, "b_sit_pis_cofins");
        g.texto(&DBTextSituacaoPis, "DBTextSituacaoPis", "DESCRICAO_SITUACAO_PIS_COFINS");
        g.campo(&DBEdit52, "DBEdit52", "Base Cálculo Pis", "BASE_CALCULO_PIS");
        g.campo(&Edt_BaseCalculoCofins, "Edt_BaseCalculoCofins", "Base Cálculo COFINS", "BASE_CALCULO_COFINS");
        g.campo(&DBEdit53, "DBEdit53", "Alíquota PIS", "ALIQUOTA_PERCENTUAL_PIS");
        g.campo(&DBEdit54, "DBEdit54", "Alíquota COFINS", "ALIQUOTA_PERCENTUAL_COFINS");
        g.campo(&DBEdit55, "DBEdit55", "Valor PIS", "VALOR_PIS_NFE");
        g.caixa(&chkLiberadoPIS, "chkLiberadoPIS", "", "LIBERADO_VALOR_PIS_NFE", "Alterar o valor do imposto");
        g.campo(&DBEdit56, "DBEdit56", "Valor COFINS", "VALOR_COFINS_NFE");
        g.caixa(&chkLiberadoCOFINS, "chkLiberadoCOFINS", "", "LIBERADO_VALOR_COFINS_NFE", "Alterar o valor do imposto");
        g.campo(&DBEditCreditoPresumido, "DBEditCreditoPresumido", "Crédito Presumido", "CREDITO_PRESUMIDO_PIS_COFINS");
    }
    TabSheet7 = PageControl2->addPage("TabSheet7", "ISS");
    {
        Grade g(TabSheet7, ds);
        g.campo(&DBEdit58, "DBEdit58", "Base de Cálculo", "BASE_CALCULO_ISS");
        g.campo(&DBEdit59, "DBEdit59", "Alíquota ISS", "ALIQUOTA_ISS");
        g.campo(&DBEdit60, "DBEdit60", "Valor ISS", "VALOR_ISS");
        g.caixa(&chkLiberadoISS, "chkLiberadoISS", "", "LIBERADO_VALOR_ISS", "Alterar o valor do imposto");
    }
    TabIVA = PageControl2->addPage("TabIVA", "IVA");
    {
        Grade g(TabIVA, ds);
        // The IVA page edits the same columns as the ICMS page (situation, rate, base and tax
        // value). FormShow makes just one of the two visible, so the user never has two editors of
        // the same value at hand.
        g.campo(&DBEditRubro, "DBEditRubro", "Rubro", "CODIGO_SITUACAO_TRIBUTARIA");
        g.botao(&B_Rubro, "B_Rubro");
        g.texto(nullptr, "DBTextRubro", "DESCRICAO_SITUACAO_TRIBUTARIA");
        g.campo(&DBEditAliquotaIVA, "DBEditAliquotaIVA", "Alíquota", "ICMS");
        g.campo(&DBEditBaseIVA, "DBEditBaseIVA", "Base Cálculo", "BASE_CALCULO_ICMS");
        g.campo(&DBEditImpostoIVA, "DBEditImpostoIVA", "Valor Imposto", "VALOR_ICMS_NFE");
        g.campo(&DBEditInciso, "DBEditInciso", "Inciso", "IVA_INCISO");
        g.campo(&DBEditCasilla, "DBEditCasilla", "Casilla", "IVA_CAIXA");
    }
    tbDifal = PageControl2->addPage("tbDifal", "DIFAL");
    {
        Grade g(tbDifal, ds);
        g.campo(&edtDifalBaseDestino, "edtDifalBaseDestino", "Base Calc. UF Término", "DIFAL_BASE_ICMS_DESTINO");
        g.campo(&edtDifalAliquotaDestino, "edtDifalAliquotaDestino", "Alíquota UF Término", "DIFAL_ALIQUOTA_ICMS_DESTINO");
        g.campo(&edtDifalReducaoDestino, "edtDifalReducaoDestino", "Alíq. Redução UF Término", "DIFAL_ALIQUOTA_REDUCAO_DESTINO");
        g.campo(&edtDifalPartilha, "edtDifalPartilha", "Percentual Partilha", "DIFAL_PERCENTUAL_PARTILHA");
        g.campo(&edtDifalAliquotaInterestadual, "edtDifalAliquotaInterestadual", "Alíquota InterEstadual",
                "DIFAL_ALIQUOTA_INTERESTADUAL");
        g.campo(&edtDifalValorInicio, "edtDifalValorInicio", "Valor ICMS Início", "DIFAL_VALOR_ICMS_INICIO");
        g.campo(&edtDifalValorDestino, "edtDifalValorDestino", "Valor ICMS Término", "DIFAL_VALOR_ICMS_DESTINO");
        g.campo(&edtDifalPercentualPobreza, "edtDifalPercentualPobreza", "% Combate Pobreza", "DIFAL_PERCENTUAL_POBREZA");
        g.campo(&edtDifaValorCombatePobreza, "edtDifaValorCombatePobreza", "Valor Combate Pobreza",
                "DIFAL_VALOR_COMBATE_POBREZA");
        // The DIFAL amounts are worked out on request by this button, while the other tax pages
        // react to the user leaving a field.
        btnCalculoDifal = new ui::Button(tbDifal, "btnCalculoDifal", "Calcular");
        g.layout()->addWidget(btnCalculoDifal);
    }
    TbS_Previdencia = PageControl2->addPage("TbS_Previdencia", QString::fromUtf8("Previdência"));
    criaPrevidencia(TbS_Previdencia);
    TItemIBSCBS::Configuracao ibscbs;
    ibscbs.item = ds;
    // Pairs a column of the item with the member of DadosIBSCBS that receives it. The member
    // pointers make the compiler check that the target exists, but the column names are plain
    // text, so a renamed column must be corrected here by hand.
    ibscbs.valores = {{"VALOR_TOTAL", &DadosIBSCBS::valor_total_produto},
                      {"VALOR_FRETE", &DadosIBSCBS::valor_frete},
                      {"DESPESAS_ACESSORIAS", &DadosIBSCBS::valor_outras_despesas},
                      {"VALOR_DESCONTO", &DadosIBSCBS::valor_desconto},
                      {"VALOR_PIS_NFE", &DadosIBSCBS::valor_pis},
                      {"VALOR_COFINS_NFE", &DadosIBSCBS::valor_cofins},
                      {"VALOR_ICMS_NFE", &DadosIBSCBS::valor_icms},
                      {"DIFAL_VALOR_ICMS_DESTINO", &DadosIBSCBS::valor_icms_uf_dest},
                      {"DIFAL_VALOR_COMBATE_POBREZA", &DadosIBSCBS::valor_fcp},
                      {"VICMSMONORETEN", &DadosIBSCBS::valor_icms_mono},
                      {"VALOR_ISS", &DadosIBSCBS::valor_issqn}};
    ibscbs.desmarcaTodas = true;
    // Created after the other tax pages, so its page comes last among the tabs built here, and
    // before ligaEventos and FormShow, which rely on the finished window.
    IBSCBS = new TItemIBSCBS(this, PageControl2, ibscbs);
    tbsReformaTributaria = IBSCBS->tbsReformaTributaria;
}

// Lays out the social-security retention: service and tax type on top, then one page for the main
// retention and one for the additional retention, then the grand total. The totals and the amounts
// withheld by legal process are read-only, as they are results and not input.
void TF_NotasEntradaDetalheItem::criaPrevidencia(ui::TabSheet* aba) {
    db::DataSource* ds = ds_;
    Grade g(aba, ds);
    pnlPrevClient = new ui::Panel(aba, "pnlPrevClient");
    g.layout()->addWidget(pnlPrevClient);
    Grade c(pnlPrevClient, ds);
    c.campo(&edtTipoServico, "edtTipoServico", "Tipo Serviço", "CODIGO_TIPO_SERVICO");
    c.botao(&btnTipoServico, "btnTipoServico");
    c.texto(&DBTextTipoServico, "DBTextTipoServico", "DESCRICAO_TIPO_SERVICO");
    c.campo(&edtTipoImposto, "edtTipoImposto", "Tipo Imposto", "CODIGO_TIPO_IMPOSTO");
    c.botao(&btnTipoImposto, "btnTipoImposto");
    c.texto(&DBTextTipoImposto, "DBTextTipoImposto", "DESCRICAO_TIPO_IMPOSTO");
    g.caixa(&chkPossuiContribuicao, "chkPossuiContribuicao", "Possui Retenção da Contribuição Previdenciária",
            "PREV_POSSUI_CONTRIBUICAO");
    g.quebra();
    pgcPrevidencia = new ui::PageControl(aba, "pgcPrevidencia");
    g.layout()->addWidget(pgcPrevidencia, 1);
    tbPrincipal = pgcPrevidencia->addPage("tbPrincipal", QString::fromUtf8("Retenção Principal"));
    tbAdicional = pgcPrevidencia->addPage("tbAdicional", QString::fromUtf8("Retenção Adicional"));
    Grade p(tbPrincipal, ds);
    p.campo(&edtPrevBaseCalculo, "edtPrevBaseCalculo", "Base Retenção", "PREV_BASE_CALCULO");
    p.campo(&edtPrincipalAliq, "edtPrincipalAliq", "Alíquota", "PREV_ALIQUOTA");
    p.campo(&edtPrincipalRetApurada, "edtPrincipalRetApurada", "Retenção Apurada (+)", "PREV_RETENCAO_PRINCIPAL");
    p.caixa(&chkLiberaRetencaoPrincipal, "chkLiberaRetencaoPrincipal", "", "LIBERA_RETENCAO_PRINCIPAL");
    p.campo(&edtPrincipalSub, "edtPrincipalSub", "Ret. Subcontratados (-)", "PREV_RETENCAO_SUBCONTRATADO");
    p.campo(&edtPrincipalProcesso, "edtPrincipalProcesso", "Não Retidos por Processos (-)",
            "PREV_VALOR_PROCESSO_PRINCIPAL")->setReadOnly(true);
    lblPrevProcessoPrincipal = new ui::Label(tbPrincipal, "lblPrevProcessoPrincipal", "Detalhes");
    p.layout()->addWidget(lblPrevProcessoPrincipal);
    p.campo(&edtPrincipalTotal, "edtPrincipalTotal", "TOTAL   = ", "PREV_TOTAL_PRINCIPAL")->setReadOnly(true);
    Grade a(tbAdicional, ds);
    a.campo(&edt15Anos, "edt15Anos", "15 anos", "PREV_BASE_15_ANOS");
    // The empty caption leaves the rate beside its base without a label, and the break after the
    // pair gives each of the three periods (15, 20 and 25 years) a row of its own.
    a.campo(&edtAliq15Anos, "edtAliq15Anos", "", "PREV_ALIQUOTA_15_ANOS");
    a.quebra();
    a.campo(&edt20anos, "edt20anos", "20 anos", "PREV_BASE_20_ANOS");
    a.campo(&edtAliq20Anos, "edtAliq20Anos", "", "PREV_ALIQUOTA_20_ANOS");
    a.quebra();
    a.campo(&edt25Anos, "edt25Anos", "25 anos", "PREV_BASE_25_ANOS");
    a.campo(&edtAliq25Anos, "edtAliq25Anos", "", "PREV_ALIQUOTA_25_ANOS");
    a.quebra();
    a.campo(&edtAdicionalApurada, "edtAdicionalApurada", "Retenção Apurada (+)", "PREV_RETENCAO_ADICIONAL");
    a.caixa(&chkLiberaRetencaoAdicional, "chkLiberaRetencaoAdicional", "", "LIBERA_RETENCAO_ADICIONAL");
    a.campo(&edtAdicionalProcesso, "edtAdicionalProcesso", "Não Retido por Processo (-)",
            "PREV_VALOR_PROCESSO_ADICIONAL")->setReadOnly(true);
    lblPrevProcessoAdicional = new ui::Label(tbAdicional, "lblPrevProcessoAdicional", "Detalhes");
    a.layout()->addWidget(lblPrevProcessoAdicional);
    a.campo(&edtAdicionalTotal, "edtAdicionalTotal", "TOTAL   = ", "PREV_TOTAL_ADICIONAL")->setReadOnly(true);
    pnlTotalPrev = new ui::Panel(aba, "pnlTotalPrev");
    g.layout()->addWidget(pnlTotalPrev);
    Grade t(pnlTotalPrev, ds);
    t.campo(&edtTotalGeral, "edtTotalGeral", "Total Retenção", "PREV_TOTAL_GERAL")->setReadOnly(true);
    // Edits of the retention whose colour and read-only state follow the contribution box.
    for (ui::DBEdit* e : {edtPrevBaseCalculo, edtPrincipalAliq, edtPrincipalSub, edt15Anos, edt20anos, edt25Anos,
                          edtAliq15Anos, edtAliq20Anos, edtAliq25Anos, edtTipoServico, edtTipoImposto})
        ui::setTag(e, 1);
}

// Fills two pages: the financial distribution on TabSheet2 and the expiry lots on TabLoteValidade.
// Both grids are bound to queries that exist already but are still closed.
void TF_NotasEntradaDetalheItem::criaLotes() {
    auto* l = new QVBoxLayout(TabSheet2);
    auto* barra = ui::addRow(l);
    b_modify_obj_custo_empenho = new ui::SpeedButton(TabSheet2, "b_modify_obj_custo_empenho", "Modifica");
    barra->addWidget(b_modify_obj_custo_empenho);
    barra->addStretch();
    DBGrid1 = new ui::DBGrid(TabSheet2, "DBGrid1");
    DBGrid1->setDataSource(DS_Objeto_Custo_Empenho);
    DBGrid1->addColumn("CODIGO_OBJETO_CUSTO", QString::fromUtf8("Objeto Custo"));
    DBGrid1->addColumn("DESCRICAO_OBJETO_CUSTO", QString::fromUtf8("Descrição"));
    // FormShow changes the caption of this column by its position, 2 counting from 0. A column
    // inserted before it would receive the commitment or ledger-account caption instead.
    DBGrid1->addColumn("CODIGO_EMPENHO", "Empenho");
    DBGrid1->addColumn("DESCRICAO_EMPENHO", QString::fromUtf8("Descrição"));
    DBGrid1->addColumn("CODIGO_BEM", "Bem");
    DBGrid1->addColumn("VALOR", "Valor");
    // The lines are changed in the separate editor opened by the button, not in the grid. The lot
    // grid further down is left editable and has a column-exit handler for that purpose.
    DBGrid1->setReadOnly(true);
    l->addWidget(DBGrid1, 1);
    auto* tot = ui::addRow(l);
    DBTextDistribuido = new ui::DBText(TabSheet2, "DBTextDistribuido");
    DBTextDistribuido->bind(DS_Total_Custo, "VALOR_DISTRIBUIDO");
    DBTextADistribuir = new ui::DBText(TabSheet2, "DBTextADistribuir");
    DBTextADistribuir->bind(DS_Total_Custo, "A_DISTRIBUIR");
    tot->addWidget(DBTextDistribuido);
    tot->addWidget(DBTextADistribuir);

    auto* ll = new QVBoxLayout(TabLoteValidade);
    auto* b2 = ui::addRow(ll);
    b_ModificaLote = new ui::SpeedButton(TabLoteValidade, "b_ModificaLote", "Modifica", "Edita o registro corrente");
    b2->addWidget(b_ModificaLote);
    b2->addStretch();
    DBGrid2 = new ui::DBGrid(TabLoteValidade, "DBGrid2");
    DBGrid2->setDataSource(DS_LoteValidade);
    DBGrid2->addColumn("ID_LOTE_VALIDADE", QString::fromUtf8("Nº Lote"));
    DBGrid2->addColumn("CODIGO_PRODUTO", QString::fromUtf8("Código"));
    DBGrid2->addColumn("DESCRICAO", "Produto");
    DBGrid2->addColumn("DESCRICAO_UNIDADE_MEDIDA", "Unidade");
    DBGrid2->addColumn("QUANTIDADE", "Qtde");
    DBGrid2->addColumn("DATA_VALIDADE", "Validade");
    DBGrid2->addColumn("NUMERO_LOTE_FABRICA", QString::fromUtf8("N° Lote Fábrica"));
    DBGrid2->addColumn("DOCUMENTO", "Documento");
    DBGrid2->addColumn("REFERENCIA", QString::fromUtf8("Referência"));
    ll->addWidget(DBGrid2, 1);
    auto* tl = ui::addRow(ll);
    tl->addWidget(new QLabel("Total do Lote"));
    DBTextTotalLote = new ui::DBText(TabLoteValidade, "DBTextTotalLote");
    DBTextTotalLote->bind(DS_TotalLote, "QUANTIDADE");
    tl->addWidget(DBTextTotalLote);
}

// Connects the controls to their handlers once for the life of the window. An event holds a single
// handler, so a later assignment to the same event replaces the earlier one; keep that in mind
// before adding a second one for a field already wired here.
void TF_NotasEntradaDetalheItem::ligaEventos() {
    auto saida = [this](ui::DBEdit* e, void (TF_NotasEntradaDetalheItem::*h)()) {
        e->onExit = [this, h](QObject*) { (this->*h)(); };
    };
    // Enter handlers: each remembers the field as it was ("old"); an empty field counts as 0.
    auto entrada = [this](ui::DBEdit* e, double* antigo) {
        // Both pointers are copied into the handler and refer to members of the window, so they
        // stay valid as long as the editor does. An editor that has no field at the moment also
        // counts as 0.
        e->onEnter = [e, antigo](QObject*) { *antigo = e->field() ? e->field()->asFloat() : 0; };
    };
    auto f3 = [](ui::DBEdit* e, ui::SpeedButton* b) {
        e->onKeyDown = [b](QObject*, int& key, Qt::KeyboardModifiers) {
            // The test on the button makes the shortcut obey the same lock as the mouse: when
            // FormShow disables the warehouse button for an existing item, F3 in the warehouse
            // field does nothing either.
            if (key == ui::VK_F3 && b->isEnabled()) b->click();
        };
    };
    b_fornecedor->onClick = [this](QObject*) { b_fornecedorClick(); };
    f3(DBEdit1, b_fornecedor);
    saida(DBEdit1, &TF_NotasEntradaDetalheItem::DBEdit1Exit);
    b_almoxarifado->onClick = [this](QObject*) { b_almoxarifadoClick(); };
    f3(DBEdit11, b_almoxarifado);
    saida(DBEdit11, &TF_NotasEntradaDetalheItem::DBEdit11Exit);
    Edit1->onExit = [this](QObject*) { Edit1Exit(); };
    saida(edtNotaRemessa, &TF_NotasEntradaDetalheItem::edtNotaRemessaExit);
    btnNotaRemessa->onClick = [this](QObject*) { btnNotaRemessaClick(); };
    f3(edtNotaRemessa, btnNotaRemessa);
    CheckBox1->onClick = [this](QObject*) { TabSheet2->setTabVisible(CheckBox1->isChecked()); };

    // The handler's name speaks of entering another field, but it runs when the user leaves the
    // purchase quantity or, on the next line, its unit.
    saida(DBEdit13, &TF_NotasEntradaDetalheItem::DBEdit2Enter);
    DBLookupComboBox1->onExit = [this](QObject*) { DBEdit2Enter(); };
    saida(DBEdit2, &TF_NotasEntradaDetalheItem::DBEdit2Exit);
    DBLookupComboBox2->onExit = [this](QObject*) { DBLookupComboBox2Exit(); };
    // The line's own total comes first, then the overall total and last the unit cost, the same
    // final order that B_GravaClick uses. Reversing it would work out the unit cost from figures
    // not yet brought up to date.
    DBEdit3->onExit = [this](QObject*) {
        Valor_Total_Item();
        Valor_Total();
        Valor_Unitario();
    };
    entrada(DBEdit12, &desconto_Old);
    saida(DBEdit12, &TF_NotasEntradaDetalheItem::DBEdit12Exit);
    // Copies the handler as it stands now, so this line has to stay after the assignment to
    // DBEdit3.
    DBEdit17->onExit = DBEdit3->onExit;
    entrada(DBEdit14, &valor_total_Old);
    saida(DBEdit14, &TF_NotasEntradaDetalheItem::DBEdit14Exit);
    // IPI and freight leave price times quantity alone, so the line's own total is not redone
    // here.
    for (ui::DBEdit* e : {DBEdit15, DBEditFrete})
        e->onExit = [this](QObject*) {
            Valor_Total();
            Valor_Unitario();
        };
    entrada(DBEdit4, &base_Old);
    saida(DBEdit4, &TF_NotasEntradaDetalheItem::DBEdit4Exit);
    saida(DBEdit5, &TF_NotasEntradaDetalheItem::DBEdit5Exit);
    // The highlighted ICMS follows the ICMS value however it changes, typed or recomputed.
    DBEdit5->onChange = [this](QObject*) {
        // Changes made while the window is hidden are skipped; FormShow calls
        // atualizarIcmsDestacado itself near its end. The flag stops the handler from starting
        // again if the copying makes this editor report another change.
        if (!isVisible() || copiandoIcms_) return;
        copiandoIcms_ = true;
        // Clears the flag on leaving the block, also when an exception passes through; otherwise
        // the highlighted ICMS would stop following the value until the window was rebuilt.
        struct Fim {
            bool& b;
            ~Fim() { b = false; }
        } fim{copiandoIcms_};
        atualizarIcmsDestacado();
    };
    for (ui::DBEdit* e : {DBEdit6, DBEdit7, DBEdit8, DBEdit9}) e->onExit = [this](QObject*) { Valor_Unitario(); };

    DBEdit22->onEnter = [this](QObject*) { Cfop_Old = numero("CODIGO_NATUREZA_OPERACAO"); };
    // The NCM shares the CFOP's enter, exit and F3 handling. Entering the NCM therefore remembers
    // the CFOP, not the NCM, and that is the value the shared exit handler has for comparison.
    DBEdit24->onEnter = DBEdit22->onEnter;
    saida(DBEdit22, &TF_NotasEntradaDetalheItem::DBEdit22Exit);
    saida(DBEdit24, &TF_NotasEntradaDetalheItem::DBEdit22Exit);
    f3(DBEdit22, b_cfop);
    f3(DBEdit24, b_cfop);
    b_cfop->onClick = [this](QObject*) { b_cfopClick(); };
    // Kept as text, unlike the numeric snapshots, so that leading zeros take part in the
    // comparison.
    DBEdit23->onEnter = [this](QObject*) { sit_trib_Old = item().fieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString(); };
    DBEditRubro->onEnter = DBEdit23->onEnter;
    saida(DBEdit23, &TF_NotasEntradaDetalheItem::DBEdit23Exit);
    f3(DBEdit23, b_STributaria);
    b_STributaria->onClick = [this](QObject*) { b_STributariaClick(); };
    DBEdit38->onEnter = [this](QObject*) { sitTribIPIOld = item().fieldByName("SITUACAO_TRIBUTARIA_IPI").asString(); };
    saida(DBEdit38, &TF_NotasEntradaDetalheItem::DBEdit38Exit);
    f3(DBEdit38, SpeedButton11);
    SpeedButton11->onClick = [this](QObject*) { SpeedButton11Click(); };
    entrada(DBEdit25, &aliq_Desoneracao_Old);
    saida(DBEdit25, &TF_NotasEntradaDetalheItem::DBEdit25Exit);
    // The rate-differential box is left out on purpose of the loop's logic: it writes its own
    // column in a separate handler below.
    for (ui::CheckBox* c : {cbIcms, cbIpi, cbPis, cbCofins, CBICMSST})
        c->onClick = [this, c](QObject*) { creditoClick(c); };
    saida(DbEdtValorAproveitamentoICMSST, &TF_NotasEntradaDetalheItem::DbEdtValorAproveitamentoICMSSTExit);
    saida(DbEdtValorSAproveitamentoICMSST, &TF_NotasEntradaDetalheItem::DbEdtValorAproveitamentoICMSSTExit);

    // Release boxes.
    for (ui::DBCheckBox* c : {chkLiberadaBaseICMS, chkLiberadoICMS, chkLiberadaValorDesoneracao, chkLiberadoIPI,
                              chkLiberadoPIS, chkLiberadoCOFINS, chkLiberadoISS})
        c->onClick = [this, c](QObject*) {
            // Marks the box for as long as its click is being handled. Direct calls of the same
            // handler, such as those in FormShow and marca, do not set the mark, so a click by the
            // user can be told from an adjustment by the program. The small struct resets it even
            // if the handler throws.
            clicada_ = c;
            struct Fim {
                QObject*& c;
                ~Fim() { c = nullptr; }
            } fim{clicada_};
            chkLiberadoICMSClick(c);
        };
    for (ui::DBCheckBox* c : {CkB_Libera_qBCMonoReten, CkB_LiberavICMSMonoReten, CkB_LiberaqBCMonoRet, CkB_LiberavICMSMonoRet})
        c->onClick = [this, c](QObject*) {
            // Same marking as for the boxes above, but these monophasic boxes go to their own
            // handler.
            clicada_ = c;
            struct Fim {
                QObject*& c;
                ~Fim() { c = nullptr; }
            } fim{clicada_};
            CkB_Libera_qBCMonoRetenClick(c);
        };
    chkliberadifaliq->onClick = [this](QObject*) { chkliberadifaliqClick(); };
    cbxDifAliquota->onClick = [this](QObject*) {
        // Outside edit and insert states the click changes nothing in the item; there is no
        // attempt to open the row for editing.
        if (!editando()) return;
        grava("CREDITA_DIFERENCIAL_ALIQUOTA", cbxDifAliquota->isChecked() ? 1 : 0);
        Valor_Unitario();
    };
    // Watched fields: the enter handler remembers the value, the exit handler compares and recalculates.
    using Saida = void (TF_NotasEntradaDetalheItem::*)();
    // Adding a watched field means adding one row here: the editor, the member that remembers its
    // value and the handler to run on leaving it. The loop below copies these pointers into the
    // handlers, so the table itself may disappear when the method ends.
    const struct {
        ui::DBEdit* campo;
        double* antigo;
        Saida saida;
    } vigiados[] = {
        {DBEdit19, &qtde_caixas_Old, &TF_NotasEntradaDetalheItem::DBEdit19Exit},
        {DBEdit18, &aliq_Old, &TF_NotasEntradaDetalheItem::DBEdit18Exit},
        {DBEdit20, &aliq_red_Old, &TF_NotasEntradaDetalheItem::DBEdit20Exit},
        {DBEdit21, &aliq_IPI_Old, &TF_NotasEntradaDetalheItem::DBEdit21Exit},
        {DBEdit47, &base_ipi_old, &TF_NotasEntradaDetalheItem::DBEdit47Exit},
        {DBEdit52, &base_pis_cofins_old, &TF_NotasEntradaDetalheItem::DBEdit52Exit},
        {DBEdit53, &aliq_pis_old, &TF_NotasEntradaDetalheItem::DBEdit53Exit},
        {DBEdit54, &aliq_cofins_old, &TF_NotasEntradaDetalheItem::DBEdit54Exit},
        {DBEdit58, &base_iss_old, &TF_NotasEntradaDetalheItem::DBEdit58Exit},
        {DBEdit59, &aliq_iss_old, &TF_NotasEntradaDetalheItem::DBEdit59Exit},
        {DBEditBaseIVA, &base_Old, &TF_NotasEntradaDetalheItem::DBEditBaseIVAExit},
    };
    for (const auto& v : vigiados) {
        entrada(v.campo, v.antigo);
        saida(v.campo, v.saida);
    }
    // Shares aliq_Old with the ICMS rate, and the IVA base shares base_Old with the ICMS base.
    // That works because they edit the same columns and just one of the two pages is shown.
    entrada(DBEditAliquotaIVA, &aliq_Old);
    saida(DBEditAliquotaIVA, &TF_NotasEntradaDetalheItem::DBEditAliquotaIVAExit);
    saida(DBEditRubro, &TF_NotasEntradaDetalheItem::DBEditRubroExit);
    f3(DBEditRubro, B_Rubro);
    B_Rubro->onClick = [this](QObject*) {
        // Moving the focus into the field first runs its enter handler when the user was
        // elsewhere, so sit_trib_Old holds the value from before the choice.
        DBEditRubro->setFocus();
        // The numbers after the statement follow its column order: the code is the second column
        // here, hence 2, while in the credit lookups further down it is the first, hence 1.
        // Swapping the columns of the SELECT without the numbers would store the description.
        const QVariant v = pesquisaEntrada(QString::fromUtf8(
            "SELECT DESCRICAO AS \"Descrição\", CODIGO_SITUACAO_TRIBUTARIA AS \"Código\"\n"
            "  FROM KORVA_FIS.SITUACAO_TRIBUTARIA ORDER BY DESCRICAO"), 2, 1, 1);
        if (v.isNull()) return;
        grava("CODIGO_SITUACAO_TRIBUTARIA", v);
        // Writing the column from code is not the same as leaving the field, so the exit handler
        // is called by hand to react to the new rubro.
        DBEditRubroExit();
    };
    DBEditImpostoIVA->onExit = [this](QObject*) { Valor_Unitario(); };
    DBEdit45->onExit = DBEditImpostoIVA->onExit;
    // Choosing a format arranges the ST fields at once, and so does leaving the group.
    rgFormatoICMSSTRetido->onExit = [this](QObject*) { recalcula({}); };
    rgFormatoICMSSTRetido->onClick = rgFormatoICMSSTRetido->onExit;

    // DIFAL.
    entrada(DBEdit37, &aliq_icms_interno_old);
    DBEdit37->onExit = [this](QObject*) {
        aliq_icms_interno_new = numero("ALIQUOTA_ICMS_INTERNO");
        // An unchanged rate stops here, so merely passing through the field does not redo the
        // differential. The same test protects the origin rate below.
        if (aliq_icms_interno_new == aliq_icms_interno_old) return;
        atualizarDiferencialAliquota();
        recalcularDiferencialAliquota();
    };
    // Has no remembered value to compare with, so leaving the base always runs both steps, in the
    // same order as the two rates: first the update, then the recalculation.
    DBEditbasedif->onExit = [this](QObject*) {
        atualizarDiferencialAliquota();
        recalcularDiferencialAliquota();
    };
    entrada(Edt_AliquotaEstadoOrigem, &aliq_estado_origem_old);
    Edt_AliquotaEstadoOrigem->onExit = [this](QObject*) {
        aliq_estado_origem_new = numero("ALIQUOTA_ESTADO_ORIGEM");
        if (aliq_estado_origem_new == aliq_estado_origem_old) return;
        atualizarDiferencialAliquota();
        recalcularDiferencialAliquota();
    };
    btnCalculoDifal->onClick = [this](QObject*) { btnCalculoDifalClick(); };
    // Showing the DIFAL tab puts the user in its destination base.
    PageControl2->onChange = [this](QObject*) {
        // The focus moves just when the editor can take it; the DIFAL fields may be disabled or
        // hidden when the page is shown.
        if (PageControl2->activePage() == tbDifal && edtDifalBaseDestino->isEnabled() && edtDifalBaseDestino->isVisible())
            edtDifalBaseDestino->setFocus();
    };

    // Monophasic: a changed quantity or ad-rem rate recomputes the monophasic ICMS.
    const struct {
        ui::DBEdit* campo;
        double *antigo, *novo;
    } monofasicos[] = {{BEdt_qBCMonoReten, &qBCMonoReten_Old, &qBCMonoReten_New},
                       {BEdt_adRemICMSReten, &adRemICMSReten_Old, &adRemICMSReten_New},
                       {Edt_adRemICMSRet, &adRemICMSRet_Old, &adRemICMSRet_New},
                       {Edt_qBCMonoRet, &qBCMonoRet_Old, &qBCMonoRet_New}};
    for (const auto& m : monofasicos) {
        entrada(m.campo, m.antigo);
        // The row is captured by value because the table is local to this method and no longer
        // exists when the user leaves the field.
        m.campo->onExit = [this, m](QObject*) {
            *m.novo = valorDe(m.campo);
            if (*m.novo != *m.antigo) calcularIcmsMonofasico();
        };
    }
    entrada(Edt_vICMSMonoReten, &vICMSMonoReten_Old);
    // The monophasic amounts themselves are just remembered on leaving; they start no calculation,
    // since they are its result.
    Edt_vICMSMonoReten->onExit = [this](QObject*) { vICMSMonoReten_New = numero("VICMSMONORETEN"); };
    entrada(Edt_vICMSMonoRet, &vICMSMonoRet_Old);
    Edt_vICMSMonoRet->onExit = [this](QObject*) { vICMSMonoRet_New = numero("VICMSMONORET"); };
    entrada(Edt_PercentualDestino, &PercentualDestino_Old);
    Edt_PercentualDestino->onExit = [this](QObject*) {
        PercentualDestino_New = numero("PERCENTUAL_DESTINO");
        if (PercentualDestino_New == PercentualDestino_Old) return;
        // The rates depend on the destination percentage, so they are reloaded before the amount
        // is calculated. In the other order the new percentage would be applied with the old
        // rates.
        carregarAliquotasMonofasico();
        calcularIcmsMonofasico();
    };

    // PIS/COFINS.
    DBEdit49->onExit = [this](QObject*) { DBEdit49Exit(); };
    DBEdit50->onExit = [this](QObject*) { DBEdit50Exit(); };
    DBEdit51->onEnter = [this](QObject*) { sit_trib_pis_cofins_old = item().fieldByName("SITUACAO_TRIBUTARIA_PIS").asString(); };
    saida(DBEdit51, &TF_NotasEntradaDetalheItem::DBEdit51Exit);
    f3(DBEdit49, b_base_credito);
    f3(DBEdit50, b_tipo_credito);
    f3(DBEdit51, b_sit_pis_cofins);
    // Builds a click handler for one credit field: focus the field, open the list, write the
    // chosen code and run the field's exit step. A cancelled list returns null and leaves the item
    // untouched.
    auto lookupCredito = [this](ui::DBEdit* e, const QString& sql, const char* coluna, auto saidaH) {
        return [this, e, sql, coluna, saidaH](QObject*) {
            e->setFocus();
            const QVariant v = pesquisaEntrada(sql, 1, 2, 1);
            if (v.isNull()) return;
            grava(coluna, v);
            (this->*saidaH)();
        };
    };
    // The credit bases or types allowed for the item's CFOP.
    auto sqlCredito = [this](const char* tabela, const char* tabelaCfop, const char* coluna, const char* marca) {
        // The CFOP is converted to a whole number before going into the text, so 1102 is written
        // as 1102 with no decimals or exponent. An item without CFOP gives 0.
        return QString::fromUtf8("SELECT B.CODIGO_CREDITO AS \"Código\", B.DESCRICAO AS \"Descrição\"\n"
                                 "  FROM %1 B JOIN %2 C ON C.%3 = B.CODIGO_CREDITO\n"
                                 " WHERE C.CODIGO_NATUREZA_OPERACAO = %4 ORDER BY 1 /*%5*/")
            .arg(tabela, tabelaCfop, coluna, QString::number(qlonglong(numero("CODIGO_NATUREZA_OPERACAO"))), marca);
    };
    // The statement is composed inside the click and not while wiring, so it carries the CFOP the
    // item has at that moment. The trailing (s) runs the freshly built handler at once.
    b_base_credito->onClick = [lookupCredito, sqlCredito, this](QObject* s) {
        lookupCredito(DBEdit49,
                      sqlCredito("KORVA_FIS.BASE_CREDITO_PIS_COFINS", "KORVA_FIS.BASE_CREDITO_CFOP", "CODIGO_BASE_CREDITO",
                                 "PRG #6775"),
                      "CODIGO_BASE_CREDITO", &TF_NotasEntradaDetalheItem::DBEdit49Exit)(s);
    };
    b_tipo_credito->onClick = [lookupCredito, sqlCredito, this](QObject* s) {
        lookupCredito(DBEdit50,
                      sqlCredito("KORVA_FIS.TIPO_CREDITO_PIS_COFINS", "KORVA_FIS.TIPO_CREDITO_CFOP", "CODIGO_TIPO_CREDITO",
                                 "PRG #1757"),
                      "CODIGO_TIPO_CREDITO", &TF_NotasEntradaDetalheItem::DBEdit50Exit)(s);
    };
    // The list is fixed to situations of operation E and does not depend on the CFOP, unlike the
    // two lookups above.
    b_sit_pis_cofins->onClick = [this, lookupCredito](QObject* s) {
        lookupCredito(DBEdit51,
                      QString::fromUtf8("SELECT CODIGO_SITUACAO AS \"Código\", DESCRICAO AS \"Descrição\"\n"
                                        "  FROM KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE OPERACAO = 'E'\n"
                                        " ORDER BY 1 /*PRG #1757*/"),
                      "SITUACAO_TRIBUTARIA_PIS", &TF_NotasEntradaDetalheItem::DBEdit51Exit)(s);
    };
    entrada(Edt_BaseCalculoCofins, &Base_Calculo_Cofins_old);
    Edt_BaseCalculoCofins->onExit = [this](QObject*) {
        Base_Calculo_Cofins_new = numero("BASE_CALCULO_COFINS");
        // A new base makes a hand-typed COFINS value obsolete. If its release box was ticked it is
        // unticked here, so liberado() on the next line is already false and the COFINS value is
        // recalculated together with the base change.
        if (Base_Calculo_Cofins_new != Base_Calculo_Cofins_old) desmarcaOuAjusta(chkLiberadoCOFINS);
        // Runs even when the base did not change. Values whose release box is ticked are passed as
        // false and therefore keep what the user typed.
        recalcula({.valor_pis = !liberado(chkLiberadoPIS), .valor_cofins = !liberado(chkLiberadoCOFINS)});
    };
    entrada(Edt_ValorIcmsDestacadoNfe, &Valor_Icms_Destacado_Nfe_Old);
    Edt_ValorIcmsDestacadoNfe->onExit = [this](QObject*) {
        Valor_Icms_Destacado_Nfe_New = numero("VALOR_ICMS_DESTACADO_NFE");
        if (Valor_Icms_Destacado_Nfe_New != Valor_Icms_Destacado_Nfe_Old)
            recalcula({.valor_pis = !liberado(chkLiberadoPIS), .valor_cofins = !liberado(chkLiberadoCOFINS)});
    };
    edtIcmsDiferido->onExit = [this](QObject*) { recalcula({.valor_imposto = !liberado(chkLiberadoICMS)}); };
    edtDifaValorCombatePobreza->onExit = [this](QObject*) {
        // The poverty-fund amount matters to PIS and COFINS when the note carries the flag that
        // takes ICMS out of their base and the item has highlighted ICMS. In that case the base
        // itself is asked for as well as the two values.
        if (nota().fieldByName("LIMINAR_EXCLUIR_ICMS_BASE_PIS").asInteger() == 1 && numero("VALOR_ICMS_DESTACADO_NFE") > 0)
            recalcula({.base_pis_cofins = true,
                       .valor_pis = !liberado(chkLiberadoPIS),
                       .valor_cofins = !liberado(chkLiberadoCOFINS)});
    };

    // Social-security retention.
    saida(edtTipoImposto, &TF_NotasEntradaDetalheItem::edtTipoImpostoExit);
    saida(edtTipoServico, &TF_NotasEntradaDetalheItem::edtTipoServicoExit);
    f3(edtTipoImposto, btnTipoImposto);
    f3(edtTipoServico, btnTipoServico);
    // Any of these bases, rates or deductions changes the retention, so it is worked out again
    // from the start.
    for (ui::DBEdit* e : {edtPrincipalSub, edtPrevBaseCalculo, edt15Anos, edt20anos, edt25Anos, edtPrincipalAliq,
                          edtAliq15Anos, edtAliq20Anos, edtAliq25Anos})
        e->onExit = [this](QObject*) { calcularRetencaoPrevidencia(); };
    // Here the user has typed the retention itself. Just the totals are redone, because a full
    // calculation could replace the typed amount.
    for (ui::DBEdit* e : {edtPrincipalRetApurada, edtAdicionalApurada}) e->onExit = [this](QObject*) { totalizarPrevidencia(); };
    // The handler serves both release boxes, so the editor being released is passed along with the
    // box.
    chkLiberaRetencaoPrincipal->onClick = [this](QObject*) { chkLiberaRetencaoClick(chkLiberaRetencaoPrincipal, edtPrincipalRetApurada); };
    chkLiberaRetencaoAdicional->onClick = [this](QObject*) { chkLiberaRetencaoClick(chkLiberaRetencaoAdicional, edtAdicionalApurada); };
    chkPossuiContribuicao->onClick = [this](QObject*) { chkPossuiContribuicaoClick(); };

    // Batches and distribution.
    PageControl1->onChange = [this](QObject*) { PageControl1Change(); };
    b_ModificaLote->onClick = [this](QObject*) { b_ModificaLoteClick(); };
    DBGrid2->onColExit = [this](ui::DBGrid&, int coluna) { DBGrid2ColExit(coluna); };
    Q_LoteValidade->beforePost = [this](db::Query& q) { Q_LoteValidadeBeforePost(q); };
    Q_LoteValidade->afterPost = [this](db::Query& q) { Q_LoteValidadeAfterPost(q); };
    // Runs each time the lots are opened. The change button needs at least one lot and a note
    // whose origin is not R; FormShow opens the lots first and later can only restrict the button
    // further.
    Q_LoteValidade->afterOpen = [this](db::Query& q) {
        b_ModificaLote->setEnabled(!q.isEmpty() && nota().fieldByName("ORIGEM").asString() != "R");
        if (db::Field* f = q.findField("QUANTIDADE")) f->setDisplayFormat("###,###,##0.000");
    };
    Q_TotalLote->afterOpen = [](db::Query& q) { q.fieldByName("QUANTIDADE").setDisplayFormat("###,###,##0.000"); };
    b_modify_obj_custo_empenho->onClick = [this](QObject*) { b_modify_obj_custo_empenhoClick(); };
    // Double click and popup menu go through the button, which leaves a single way into the line
    // editor.
    DBGrid1->onDblClick = [this](QObject*) { b_modify_obj_custo_empenho->click(); };
    Modifica1->onClick = [this](QObject*) { b_modify_obj_custo_empenho->click(); };
    Q_Objeto_Custo_Empenho->beforePost = [this](db::Query& q) { Q_Objeto_Custo_EmpenhoBeforePost(q); };
    // The formats are set at each opening, and the lookups by findField tolerate a column that the
    // statement does not return. With no lines there is nothing to modify, so the button is
    // switched off.
    Q_Objeto_Custo_Empenho->afterOpen = [this](db::Query& q) {
        if (db::Field* f = q.findField("VALOR")) f->setDisplayFormat(",0.00");
        if (db::Field* f = q.findField("QUANTIDADE_COMBUSTIVEL")) f->setDisplayFormat("##,###,##0.00");
        if (db::Field* f = q.findField("KM_ATUAL")) f->setDisplayFormat("##,###,##0");
        b_modify_obj_custo_empenho->setEnabled(!q.isEmpty());
    };
    Q_Total_Custo->afterOpen = [](db::Query& q) {
        for (const char* c : {"VALOR_DISTRIBUIDO", "A_DISTRIBUIR"})
            if (db::Field* f = q.findField(c)) f->setDisplayFormat(",0.00");
    };
}

// --- Small helpers -----------------------------------------------------------------------------------------

db::Query& TF_NotasEntradaDetalheItem::nota() const { return detalhe_->nota(); }

// True while the item is being changed or inserted. Without a table the answer is false, so
// callers need no test of their own.
bool TF_NotasEntradaDetalheItem::editando() const {
    return MainTable && (MainTable->state() == db::DataSetState::Edit || MainTable->state() == db::DataSetState::Insert);
}

bool TF_NotasEntradaDetalheItem::inserindo() const { return MainTable && MainTable->state() == db::DataSetState::Insert; }

// Reads a column of the item as a number, giving 0 for a missing table, a missing column or a null
// value. Callers cannot tell an empty column from a stored 0; where that matters, as with the
// origin rate in FormShow, the text is examined instead.
double TF_NotasEntradaDetalheItem::numero(const char* coluna) const {
    db::Field* f = MainTable ? MainTable->findField(coluna) : nullptr;
    return f && !f->isNull() ? f->asFloat() : 0;
}

// The same rule as numero, but starting from an editor, which spares the monophasic handlers the
// column name.
double TF_NotasEntradaDetalheItem::valorDe(ui::DBEdit* e) const {
    return e && e->field() && !e->field()->isNull() ? e->field()->asFloat() : 0;
}

// A release box that does not exist counts as not ticked, so its value stays with the calculation.
bool TF_NotasEntradaDetalheItem::liberado(ui::DBCheckBox* c) const { return c && c->isChecked(); }

// Writes a column of the item just when the new value differs from the stored one. Without this
// test, opening the window or passing through fields would put the row into edit state and mark it
// as changed. The column must exist in the item's query, since fieldByName is used without a
// check.
void TF_NotasEntradaDetalheItem::grava(const char* coluna, const QVariant& v) {
    db::Field& f = MainTable->fieldByName(coluna);
    const QVariant atual = f.value();
    // Null reads as a valid 0; text that is not a number clears ok, which sends the comparison to
    // the plain text test.
    auto numerico = [](const QVariant& x, bool& ok) {
        if (x.isNull()) {
            ok = true;
            return 0.0;
        }
        const double d = x.toDouble(&ok);
        return d;
    };
    bool okA = false, okB = false;
    const double a = numerico(atual, okA), b = numerico(v, okB);
    const bool textoVazio = (atual.isNull() || atual.toString().isEmpty()) && (v.isNull() || v.toString().isEmpty());
    // Three cases count as equal: both empty (null or blank text), both numeric with the same
    // number, and the same text. So 5 over "5.00" is not written, and 0 over null leaves the
    // column null. Codes are compared as numbers too when both can be read that way, which makes
    // "015" and "15" equal here.
    if (textoVazio || (okA && okB && a == b && (atual.isNull() == v.isNull() || a == 0)) ||
        (!atual.isNull() && !v.isNull() && atual.toString() == v.toString()))
        return;
    // A row that is just being browsed is opened for editing at the last moment, after it is known
    // that something will change.
    if (!editando()) MainTable->edit();
    f.setValue(v);
}

// Runs a statement with named parameters and returns its single value. Callers convert the result
// themselves; a null turns into 0 with toInt and into blank text with toString.
QVariant TF_NotasEntradaDetalheItem::sqlValor(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> v) {
    return conexao().scalar(sql, v);
}

// Sets a box from code and then runs by hand the handler that a click would have run, so that the
// editor it releases follows. The box gets its new state before the handler is called, since the
// handlers read it. The column is written just while the item is being edited.
void TF_NotasEntradaDetalheItem::marca(ui::DBCheckBox* c, bool ticked) {
    if (editando() && c->link().field()) c->link().field()->setAsString(ticked ? c->valueChecked : c->valueUnchecked);
    c->setChecked(ticked);
    // Chooses the handler by box. A box not named here falls to chkLiberadoICMSClick, so a new
    // release box with a handler of its own needs a branch in this chain as well as its wiring in
    // ligaEventos.
    if (c == chkliberadifaliq)
        chkliberadifaliqClick();
    else if (c == CkB_Libera_qBCMonoReten || c == CkB_LiberavICMSMonoReten || c == CkB_LiberaqBCMonoRet ||
             c == CkB_LiberavICMSMonoRet)
        CkB_Libera_qBCMonoRetenClick(c);
    else if (c == chkLiberaRetencaoPrincipal)
        chkLiberaRetencaoClick(c, edtPrincipalRetApurada);
    else if (c == chkLiberaRetencaoAdicional)
        chkLiberaRetencaoClick(c, edtAdicionalApurada);
    else
        chkLiberadoICMSClick(c);
}

// Gives the value back to the calculation. Either branch runs the box's handler once: through
// marca when the box has to be unticked, directly when it is already clear. The direct branch
// knows just chkLiberadoICMSClick, so this method suits the boxes which that handler serves.
void TF_NotasEntradaDetalheItem::desmarcaOuAjusta(ui::DBCheckBox* caixa) {
    if (caixa->isChecked())
        marca(caixa, false);
    else
        chkLiberadoICMSClick(caixa);
}

// Turns the named flags of the request into the long positional list of verifica_situacao,
// together with the item's three current tax situations. The flags are all booleans, so two of
// them swapped here would compile without complaint and recalculate the wrong figure.
void TF_NotasEntradaDetalheItem::recalcula(const Recalculo& r) {
    verifica_situacao(item().fieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString(),
                      item().fieldByName("SITUACAO_TRIBUTARIA_IPI").asString(),
                      item().fieldByName("SITUACAO_TRIBUTARIA_PIS").asString(), r.pergunta, r.base, r.valor_imposto,
                      r.base_ipi, r.valor_ipi, r.base_pis_cofins, r.base_iss, r.valor_pis, r.valor_cofins, r.valor_iss,
                      r.valor_desoneracao);
}

// Reloads both unit lists for a material. The two statements name their parameter differently,
// hence the choice inside the loop, and a query is closed first so that open() reads the rows for
// the new material.
void TF_NotasEntradaDetalheItem::reabreUnidades(const QVariant& material) {
    for (db::Query* q : {Q_Unidade, Q_UndEquivalente}) {
        q->close();
        q->paramByName(q == Q_Unidade ? "MATERIAL" : "CODIGO_MATERIAL").setValue(material);
        q->open();
    }
}

// Asks the database for the purchase unit of the material on this note and writes it to the item,
// then reloads the unit lists. The reload stands outside the try block, so the lists follow the
// new material even when the unit could not be found out. A null answer is written as blank text.
void TF_NotasEntradaDetalheItem::unidadeCompra(const QVariant& material) {
    try {
        grava("CODIGO_UNIDADE_MEDIDA",
              sqlValor("SELECT KORVA_MAT.F_UNIDADE_COMPRA(:SEQUENCIAL_NOTA_ENTRADA, :CODIGO_MATERIAL) FROM DUAL",
                       {{"SEQUENCIAL_NOTA_ENTRADA", nota().fieldByName("SEQUENCIAL_NOTA_ENTRADA").value()},
                        {"CODIGO_MATERIAL", material}})
                  .toString());
    } catch (const std::exception&) {
        // The purchase unit stays as it was when the database cannot tell it.
    }
    reabreUnidades(material);
}

// Leaves the rounding to the database, at the price of one query per call. The number of decimals
// is the first argument and the value the second, the reverse of the order in the SQL function.
double TF_NotasEntradaDetalheItem::Redonda(int casasDecimais, double VR) {
    return conexao()
        .scalar("select round(:valor,:casas_decimais) valor from dual /*PRG #1757*/",
                {{"valor", VR}, {"casas_decimais", casasDecimais}})
        .toDouble();
}

// Halves to the even neighbour on the decimal value; the result is divided back by 10^casas (every caller
// passes 2).
double TF_NotasEntradaDetalheItem::RedondaValores(int Casas, double Vr) {
    const double f = std::pow(10.0, Casas);
    // Passing through 15 significant digits removes the binary residue of the multiplication. For
    // 1.005 the product is 100.49999999999999, which becomes 100.5 and is then recognised as a
    // half; without this step the test for 0.5 below would miss it.
    const double x = std::stod(QString::number(Vr * f, 'g', 15).toStdString());
    double r = std::nearbyint(x);
    // For an exact half, x / 2 ends in .25 or .75 and is never a tie itself, so doubling its
    // rounded value gives the even neighbour: 100.5 gives 2 * round(50.25) = 100, that is 1.00,
    // and 101.5 gives 2 * round(50.75) = 102, that is 1.02.
    if (std::fabs(x - std::trunc(x)) == 0.5) r = 2.0 * std::nearbyint(x / 2.0);
    return r / f;
}

// Several products may share a material; the one with the lowest sequence number is taken. MIN
// over no rows is null, which is returned as 0.
double TF_NotasEntradaDetalheItem::buscarSequencialProduto(double codigo_material) {
    const QVariant v = sqlValor("SELECT MIN(SEQUENCIAL_PRODUTO) FROM KORVA_VEN.PRODUTO WHERE CODIGO_MATERIAL = :M",
                                {{"M", codigo_material}});
    return v.isNull() ? 0 : v.toDouble();
}

// Judges by the product linked to the item's material and not by the tax situation, which is what
// FormShow uses for V_TributacaoMonofasica. A material without product is asked about with
// sequence 0.
bool TF_NotasEntradaDetalheItem::produtoMonofasico() {
    return ProdutoTributacaoMonofasica("P", buscarSequencialProduto(numero("CODIGO_MATERIAL"))) == 1;
}

// --- Set-up on showing -------------------------------------------------------------------------------------

void TF_NotasEntradaDetalheItem::FormShow() {
    // Opens a bracket that the Fecho object below closes: fimShow is called when this method ends,
    // whichever way it ends. Everything between the two calls is the set-up of one item.
    IBSCBS->inicioShow();
    struct Fecho {
        TF_NotasEntradaDetalheItem* j;
        // An exception leaving a destructor would end the program, so the closing call is made
        // under ui::guard. An item query without the DEVOLUCAO column counts as 0.
        ~Fecho() {
            TF_NotasEntradaDetalheItem* jj = j;
            ui::guard(j, [jj] {
                db::Query& i = jj->item();
                jj->IBSCBS->fimShow(i.findField("DEVOLUCAO") ? int(i.fieldByName("DEVOLUCAO").asFloat()) : 0);
            });
        }
    } fecho{this};
    db::Query& i = item();
    db::Query& n = nota();
    const QString cst = i.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString();
    // Holds for the item on display and is cleared again in FormCloseQuery when the window really
    // closes. Situation 015 is remembered apart from the other monophasic ones.
    V_TributacaoMonofasica = kCstMonofasico.contains(cst);
    Old_SituacaoTributariaIcms_015 = cst == "015";
    // The window may have been left disabled by the previous note, since a note of origin R
    // switches this page off further down.
    TabSheet1->setEnabled(true);
    PageControl1->setActivePage(TabSheet1);
    configurarDief(i.findField("OPERACAO") ? i.fieldByName("OPERACAO").asString() : QString(),
                   i.findField("TIPO_NATUREZA") ? i.fieldByName("TIPO_NATUREZA").asString() : QString(),
                   numero("VALOR_ICMS_ST"));
    Q_FormatoICMSSTRetido->close();
    Q_FormatoICMSSTRetido->open();
    DBEdit1->setEnabled(true);
    // The warehouse can be chosen just while the item is being inserted; in an existing item the
    // field is locked, greyed and its lookup disabled.
    if (!inserindo()) {
        DBEdit11->setEnabled(false);
        DBEdit11->setColor(ui::stringToColor("clMenu"));
        b_almoxarifado->setEnabled(false);
    }
    // With COMPRA_GRADE off the material stays open to change and typing starts at the quantities.
    // With it on, an existing item has its material locked too, and the first stop is the
    // warehouse field.
    const bool grade = ValorConfiguracao("COMPRA_GRADE").toInt() == 1;
    if (!grade) {
        DBEdit1->setEnabled(true);
        DBEdit1->setColor(ui::stringToColor("clWindow"));
        b_fornecedor->setEnabled(true);
        FirstTabField = DBEdit19->isVisibleTo(this) ? static_cast<QWidget*>(DBEdit19) : DBEdit13;
    } else if (!inserindo()) {
        DBEdit1->setEnabled(false);
        DBEdit1->setColor(ui::stringToColor("clMenu"));
        b_fornecedor->setEnabled(false);
        FirstTabField = DBEdit11;
    }
    // Supplies the origin rate when the item has none. The test is on the text, so a stored 0 is
    // respected and just a blank column is filled. It stands before the snapshots, so
    // aliq_estado_origem_old already contains the supplied rate.
    if (i.fieldByName("ALIQUOTA_ESTADO_ORIGEM").asString().trimmed().isEmpty() && numero("ALIQUOTAESTADOORIGEM") > 0)
        grava("ALIQUOTA_ESTADO_ORIGEM", numero("ALIQUOTAESTADOORIGEM"));
    // Snapshots.
    valor_total_Old = valor_total_New = numero("VALOR_MERCADORIA");
    desconto_Old = desconto_New = numero("PERCENTUAL_DESCONTO_ITEM");
    qtde_caixas_Old = qtde_caixas_New = numero("QUANTIDADE_CAIXA");
    base_Old = base_New = numero("BASE_CALCULO_ICMS");
    aliq_Old = aliq_New = numero("ICMS");
    aliq_red_Old = aliq_red_New = numero("REDUCAO_ICMS");
    sit_trib_Old = sit_trib_New = cst;
    sitTribIPIOld = sitTribIPINew = i.fieldByName("SITUACAO_TRIBUTARIA_IPI").asString();
    sit_trib_pis_cofins_old = sit_trib_pis_cofins_new = i.fieldByName("SITUACAO_TRIBUTARIA_PIS").asString();
    aliq_Desoneracao_Old = aliq_Desoneracao_New = numero("ALIQUOTA_DESONERACAO");
    aliq_estado_origem_old = aliq_estado_origem_new = numero("ALIQUOTA_ESTADO_ORIGEM");
    aliq_icms_interno_old = aliq_icms_interno_new = numero("ALIQUOTA_ICMS_INTERNO");
    // The value -1 means that the item has no tax situation yet. When the query does not bring the
    // type column, numero has just returned 0, so the next step looks the type up by the situation
    // code.
    V_CodigoTipoTributacao = sit_trib_Old.trimmed().isEmpty() ? -1 : int(numero("CODIGO_TIPO_TRIBUTACAO"));
    if (V_CodigoTipoTributacao != -1 && !i.findField("CODIGO_TIPO_TRIBUTACAO"))
        V_CodigoTipoTributacao = BuscaValor("KORVA_FIS.SITUACAO_TRIBUTARIA", "CODIGO_TIPO_TRIBUTACAO",
                                            "CODIGO_SITUACAO_TRIBUTARIA", "", cst)
                                     .toInt();
    configurarIcmsDestacado(V_CodigoTipoTributacao);
    // All the recalculation flags are false: the fields are arranged for the item's situations and
    // the stored amounts are left as they were saved.
    if (i.state() == db::DataSetState::Edit)
        verifica_situacao(cst, sitTribIPIOld, sit_trib_pis_cofins_old, false, false, false, false, false, false, false,
                          false, false, false, false);
    // The rate-differential box shows the item's stored choice: the window is reused from item to item.
    cbxDifAliquota->setChecked(numero("CREDITA_DIFERENCIAL_ALIQUOTA") == 1);
    qBCMonoReten_Old = qBCMonoReten_New = numero("QBCMONORETEN");
    adRemICMSReten_Old = adRemICMSReten_New = numero("ADREMICMSRETEN");
    vICMSMonoReten_Old = vICMSMonoReten_New = numero("VICMSMONORETEN");
    qBCMonoRet_Old = qBCMonoRet_New = numero("QBCMONORET");
    adRemICMSRet_Old = adRemICMSRet_New = numero("ADREMICMSRET");
    vICMSMonoRet_Old = vICMSMonoRet_New = numero("VICMSMONORET");
    PercentualDestino_Old = PercentualDestino_New = numero("PERCENTUAL_DESTINO");
    TF_NotasEntradaItemBase::FormShow();
    // A blank use is filled with C, which goes through grava and so may open the row for editing.
    if (i.fieldByName("UTILIZACAO").asString().isEmpty()) grava("UTILIZACAO", "C");
    reabreUnidades(i.fieldByName("CODIGO_MATERIAL").value());
    // Rounded to four decimals, so that later comparisons of the purchase quantity do not react to
    // differences beyond the fourth place.
    Qtde_Old = Redonda(4, numero("QUANTIDADE_CONVERSAO"));
    // Closed and reopened with the keys of this item; otherwise the grid would keep the lines of
    // the item shown before. The totals are reopened right after, as they are read by a separate
    // query.
    Q_Objeto_Custo_Empenho->close();
    Q_Objeto_Custo_Empenho->paramByName("MATERIAL").setValue(i.fieldByName("CODIGO_MATERIAL").value());
    Q_Objeto_Custo_Empenho->paramByName("ALMOXARIFADO").setValue(i.fieldByName("CODIGO_ALMOXARIFADO").value());
    Q_Objeto_Custo_Empenho->paramByName("SEQUENCIAL_NOTA_ENTRADA").setValue(n.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value());
    Q_Objeto_Custo_Empenho->open();
    reabreTotalCusto();
    ValorAntigo = 0;
    LoteValidadeCompra = 0;
    CheckBox1->setChecked(numero("APLICACAO_DIRETA") == 1);
    const QVariant categoria = n.fieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").value();
    // A note without category finds no row, and the null result becomes 0, the same as a category
    // that does not ask for a distribution.
    const int objetoCusto = sqlValor("SELECT NVL(OBJETO_CUSTO_ITEM_NOTA_ENTRADA, 0) FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA\n"
                                     " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :C /*PRG# 6775*/",
                                     {{"C", categoria}})
                                .toInt();
    // Any non-zero setting of the category shows the page, while FormCloseQuery demands a checked
    // distribution just for the value 1. A category set to 2 would therefore offer the page
    // without making it compulsory.
    TabSheet2->setTabVisible(objetoCusto != 0 || CheckBox1->isChecked());
    const QString situacao = n.fieldByName("SITUACAO").asString();
    // Lots are offered when all four conditions hold: the item uses expiry lots, the note is not a
    // transfer and its situation is neither C nor R. The lot queries are opened just in that case.
    const bool lotes = i.fieldByName("UTILIZA_LOTE_VALIDADE").asString() == "S" &&
                       n.fieldByName("TRANSFERENCIA").asInteger() == 0 && situacao != "C" && situacao != "R";
    TabLoteValidade->setTabVisible(lotes);
    if (lotes) {
        for (db::Query* q : {Q_LoteValidade, Q_TotalLote}) {
            q->close();
            q->paramByName("SEQUENCIAL_ITEM_ENTRADA").setValue(i.fieldByName("SEQUENCIAL_ITEM_ENTRADA").value());
            q->open();
        }
    }
    ClickAdiciona = false;
    const QVariant caixas = sqlValor("SELECT UTILIZA_QUANTIDADE_CAIXA FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA\n"
                                     " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :C",
                                     {{"C", categoria}});
    lblQuantidadeCaixa->setVisible(caixas.toInt() == 1);
    DBEdit19->setVisible(caixas.toInt() == 1);
    // Decided a second time because the visibility of the box quantity has just been set from this
    // note's category; the choice made earlier could rest on the previous note. isVisibleTo
    // answers for the editor itself even while the window is not on screen yet.
    if (!grade) FirstTabField = DBEdit19->isVisibleTo(this) ? static_cast<QWidget*>(DBEdit19) : DBEdit13;
    // A note of origin R comes in as it is: the header, the entry page and the distribution are
    // switched off. The lot page is not, and the update statement chosen below allows its expiry
    // date to be corrected.
    const bool retorno = n.fieldByName("ORIGEM").asString() == "R";
    Panel1->setEnabled(!retorno);
    TabSheet1->setEnabled(!retorno);
    TabSheet2->setEnabled(!retorno);
    // The current state is kept as a condition, since the opening of the lots has already switched
    // the button off when there are none. Assigning !retorno alone would turn it on for an empty
    // list.
    b_ModificaLote->setEnabled(!retorno && b_ModificaLote->isEnabled());
    plano_contas_unificado = ValorConfiguracao("PLANO_CONTAS_UNIFICADO").toInt();
    // The same column shows commitments or, with the unified chart of accounts, ledger accounts,
    // so its caption is chosen for each showing. The 2 is its position in DBGrid1, counting from
    // 0.
    DBGrid1->setColumnCaption(2, plano_contas_unificado == 1 ? QString::fromUtf8("Conta Contábil") : "Empenho");
    // For origin R the statement names just the expiry date, so changes to quantity, product or
    // lot number made in memory would not reach the table.
    Upd_LoteValidade->modifySQL.setText(
        !retorno ? "UPDATE KORVA_MAT.LOTE_VALIDADE SET SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO, QUANTIDADE = :QUANTIDADE,\n"
                   " DATA_VALIDADE = :DATA_VALIDADE, NUMERO_LOTE_FABRICA = :NUMERO_LOTE_FABRICA, DOCUMENTO = :DOCUMENTO,\n"
                   " REFERENCIA = :REFERENCIA WHERE ID_LOTE_VALIDADE = :OLD_ID_LOTE_VALIDADE"
                 : "UPDATE KORVA_MAT.LOTE_VALIDADE SET DATA_VALIDADE = :DATA_VALIDADE WHERE ID_LOTE_VALIDADE = :OLD_ID_LOTE_VALIDADE");
    HabilitaControles(GroupBox3, false);
    HabilitaControles(Panel1, false);
    HabilitaControles(Panel5, false);
    configurarCamposDesoneracao(DBEdit25, DBEdit26, detalhe_->V_PossuiRegimeEspecial);
    // Calls the handler directly for each box, without a click, so that the editors open or lock
    // according to the boxes stored with this item and not according to the item shown before.
    for (ui::DBCheckBox* c : {chkLiberadaBaseICMS, chkLiberadoICMS, chkLiberadoIPI, chkLiberadoPIS, chkLiberadoCOFINS,
                              chkLiberadoISS})
        chkLiberadoICMSClick(c);
    chkliberadifaliqClick();
    chkLiberadoICMSClick(chkLiberadaValorDesoneracao);
    // The three tax-situation exits once, as if the user had passed through them.
    ui::guard(DBEdit23, [this] { DBEdit23Exit(); });
    ui::guard(DBEdit38, [this] { DBEdit38Exit(); });
    ui::guard(DBEdit51, [this] { DBEdit51Exit(); });
    // When the company's country setting is 5860 the IVA page takes the place of the ICMS, ICMS
    // ST, IPI, PIS/COFINS and ISS pages, and the credit boxes and stock adjustments are hidden. In
    // the other case it is the IVA page that is hidden.
    const bool exterior = ValorConfiguracao("CODIGO_PAIS_EMPRESA").toInt() == 5860;
    for (QWidget* w : std::initializer_list<QWidget*>{cbIcms, cbIpi, cbPis, cbCofins, CBICMSST, DBEdit6, DBEdit7, DBEdit8,
                                                      DBEdit9})
        w->setVisible(!exterior);
    for (ui::TabSheet* t : {TabSheet3, TabSheet4, TabSheet5, TabSheet6, TabSheet7}) t->setTabVisible(!exterior);
    TabIVA->setTabVisible(exterior);
    // Chosen after the tabs have been shown or hidden, so that the active page is one the user can
    // see.
    PageControl2->setActivePage(exterior ? TabIVA : TabSheet3);
    configurarAbaDifal();
    // The change handler of the ICMS value ignores changes while the window is hidden, so the
    // highlighted value is brought into line here.
    atualizarIcmsDestacado();
    ajustarPainelNotaRemessa();
    const bool boletim = n.fieldByName("SOLICITAR_BOLETIM_OCORRENCIA").asInteger() == 1;
    // The two boxes just inform: they appear when the note asks for the occurrence report and are
    // disabled even then.
    for (ui::DBCheckBox* c : {chkModalidadeICMS, chkModalidadeICMSST}) {
        c->setVisible(boletim);
        c->setEnabled(false);
    }
    // Released means black on pale yellow, ready for typing; otherwise the field has the colour of
    // the form with grey text.
    const bool relievedLiberado = liberado(chkLiberadaValorDesoneracao);
    DBEdit26->setColor(relievedLiberado ? QColor(255, 255, 174) : ui::stringToColor("clBtnFace"));
    ui::setFontColor(DBEdit26, relievedLiberado ? QColor(Qt::black) : ui::stringToColor("$00808080"));
    verificarTributacaoMonofasica(produtoMonofasico());
    // The totals are computed from the stored figures before the contribution box arranges the
    // fields, and the two release boxes are enabled last, because they make sense just when the
    // item has a contribution.
    totalizarPrevidencia();
    pgcPrevidencia->setActivePage(tbPrincipal);
    chkPossuiContribuicaoClick();
    chkLiberaRetencaoPrincipal->setEnabled(liberado(chkPossuiContribuicao));
    chkLiberaRetencaoAdicional->setEnabled(liberado(chkPossuiContribuicao));
    IBSCBS->preparaAba();
}

// --- Closing ------------------------------------------------------------------------------------------------

void TF_NotasEntradaDetalheItem::FormCloseQuery(bool& canClose) {
    // With no open table there is no item to check, and the decision goes straight to the base
    // class.
    if (MainTable && MainTable->active()) {
        const int obrigatorio = sqlValor("SELECT NVL(OBJETO_CUSTO_ITEM_NOTA_ENTRADA, 0) FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA\n"
                                         " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :C",
                                         {{"C", nota().fieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").value()}})
                                    .toInt();
        // The checks report a refusal by throwing ui::Abort. It is turned here into "do not
        // close", and the return skips the base class, so its own closing step does not run for an
        // item that was refused.
        try {
            if (obrigatorio == 1 || CheckBox1->isChecked()) Verifica_Rateio();
            verificaLotesAoFechar();
        } catch (const ui::Abort&) {
            canClose = false;
            return;
        }
    }
    TDetailGridBase::FormCloseQuery(canClose);
    // The base class may also refuse. The monophasic mark is cleared just when the window does
    // close, since an editor that stays open still needs it.
    if (canClose) V_TributacaoMonofasica = false;
}

// The save: totals and average cost, the retention types the note demands, then the editor's save.
void TF_NotasEntradaDetalheItem::B_GravaClick() {
    // The field the user is still in gets its exit step first; otherwise the totals below could be
    // worked out without the value just typed.
    ExecutaOnExit();
    Valor_Total();
    Valor_Unitario();
    // numero gives 0 for a blank column, so a type left empty and one typed as 0 are refused
    // alike. The check stands before Grava, and the tax-type editor is passed along as the field
    // concerned.
    if (liberado(chkPossuiContribuicao) && (numero("CODIGO_TIPO_IMPOSTO") == 0 || numero("CODIGO_TIPO_SERVICO") == 0))
        recusaEntrada(QString::fromUtf8("Atenção! Esta Nota exige que seja informado o Tipo Imposto e Tipo Serviço do item "
                                        "da Nota de Entrada!"),
                      ui::MessageKind::Warning, edtTipoImposto);
    // If the save throws, closeForm is not reached and the window stays open with the user's data.
    Grava();
    closeForm();
}
