/*
 * Shows the lots of one slaughter day in a modal window opened from the order detail, and lets the
 * user add, delete and reorder them. The constructor builds the controls and the list query,
 * FormCreate fills the line combo, and FormShow fixes line and day before loading. B_LocalizaClick
 * is the common reload: it binds day, company and line, reopens MainTable and refreshes
 * exportada_, which AtivaBotoes reads to enable the moves. Inserts and deletes reach the database
 * through the AfterPost and AfterDelete hooks, and the click handlers then reload, because joined
 * columns and head counts come from the query.
 */
#include "cattle/orders/ordem_compra_altera_escala_abate.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <tuple>

#include "cattle/orders/escala_abate.h"
#include "cattle/orders/ordem_compra.h"
#include "cattle/orders/ordem_compra_detalhe.h"
#include "framework/korva.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/menu.h"
#include "platform/ui/prompter.h"

namespace {

db::Connection& base() { return db::defaultDatabase()->connection(); }

// Heads penned in the lot per species category.
QString cabecas(const QString& condicao) {
    return "(SELECT NVL(SUM(I.QUANTIDADE), 0) FROM KORVA_PEC.LOTE_ABATE_CURRAL C, KORVA_PEC.ITEM_RECEBIMENTO_GADO I, "
           "KORVA_PEC.ESPECIE_GADO E WHERE C.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND I.ID_ITEM_RECEBIMENTO_GADO = "
           "C.ID_ITEM_RECEBIMENTO_GADO AND E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO AND " +
           condicao + ")";
}

}  // namespace

TF_OrdemCompraAlteraEscalaAbate::TF_OrdemCompraAlteraEscalaAbate(TF_OrdemCompraDetalhe* detalhe)
    : TF_EntryGrid5(detalhe, "F_OrdemCompraAlteraEscalaAbate"), detalhe_(detalhe) {
    setCaption("Altera Escala de Abate");
    resize(1000, 560);
    B_Altera->setVisible(false);
    B_Print->setVisible(false);
    auto* filtro = ui::addRow(Corpo);
    DBLookupComboBox1 = ui::labelled(filtro, "Linha de Produção", new ui::ComboBox(this, "DBLookupComboBox1"));
    MovrenDateTimeEdit1 = ui::labelled(filtro, "Data Abate", new ui::DateEdit(this, "MovrenDateTimeEdit1"));
    SpeedButton1 = new ui::SpeedButton(this, "SpeedButton1", "Retarda", "Retarda a Sequência de Abate do Lote Selecionado");
    SpeedButton3 = new ui::SpeedButton(this, "SpeedButton3", "Adianta", "Adianta Ordem de Abate do Lote Selecinado");
    filtro->addWidget(SpeedButton1);
    filtro->addWidget(SpeedButton3);
    filtro->addStretch(1);
    // QUANTIDADE_PREVISTA takes the penned heads once there are some and the order's item
    // quantities until then: items of 20 and 15 show 35 while nothing is penned, and 12 once 12
    // heads are. The male categories TOURO, OVINOS and BOI exclude one another, so adding them
    // counts no head twice. ID_LINHA_PRODUCAO = 0 switches the line filter off; the company has no
    // such wildcard.
    MainTable->setSql(
        "SELECT /*PRG# 3359*/ L.DATA, L.ID_ORDEM_COMPRA_GADO, L.ID_LOTE_ABATE, L.SEQUENCIA, L.NUMERO_LOTE, NVL(L.SITUACAO_LOTE, "
        "L.SITUACAO) SITUACAO_LOTE, L.DATA_INICIO, L.DATA_FIM, SUBSTR(KORVA_PEC.PKG_LOTE_ABATE.CURRAIS(L.ID_LOTE_ABATE), 1, 40) "
        "CURRAL, O.PROCEDENCIA, P.NOME PECUARISTA, O.ID_ENTIDADE_PROPRIETARIO, "
        "KORVA_PEC.PKG_ESPECIE_GADO.ESPECIE_GADO(L.ID_ORDEM_COMPRA_GADO, NULL, L.ID_LOTE_ABATE) ESPECIE, " +
        cabecas("1 = 1") + " QUANTIDADE, CASE WHEN " + cabecas("1 = 1") +
        " > 0 THEN " + cabecas("1 = 1") +
        " ELSE (SELECT NVL(SUM(IT.QUANTIDADE), 0) FROM KORVA_PEC.ITEM_ORDEM_COMPRA_GADO IT WHERE IT.ID_ORDEM_COMPRA_GADO = "
        "L.ID_ORDEM_COMPRA_GADO) END QUANTIDADE_PREVISTA, L.OBSERVACOES_ACERTO OBSERVACOES, " +
        cabecas("E.SEXO = 'M' AND UPPER(E.DESCRICAO) = 'TOURO'") + " QUANTIDADE_TOURO, " +
        cabecas("E.SEXO = 'M' AND UPPER(E.DESCRICAO) = 'OVINOS'") + " QUANTIDADE_OVINOS, " +
        cabecas("E.SEXO = 'M' AND UPPER(E.DESCRICAO) NOT IN ('TOURO', 'OVINOS')") + " QUANTIDADE_BOI, " +
        cabecas("E.SEXO = 'F'") +
        " QUANTIDADE_VACA, NVL(O.OBSERVACAO_RECEBIMENTO, '') OBSERVACAO_RECEBIMENTO, NVL(O.RASTREADO, 0) RASTREADO, "
        "PR.DESCRICAO PROPRIEDADE_RURAL FROM KORVA_PEC.LOTE_ABATE L JOIN KORVA_PEC.ORDEM_COMPRA_GADO O ON "
        "O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO LEFT JOIN KORVA_VEN.ENTIDADE P ON P.ID_ENTIDADE = "
        "O.ID_ENTIDADE_PROPRIETARIO LEFT JOIN KORVA_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL "
        "WHERE L.DATA = :DATA_ABATE AND O.CODIGO_EMPRESA = :CODIGO_EMPRESA AND (:ID_LINHA_PRODUCAO = 0 OR "
        "O.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO) ORDER BY L.SEQUENCIA, L.NUMERO_LOTE");
    // Four columns are stored. PECUARISTA and RASTREADO, which MainTableAfterInsert also fills,
    // come from joined tables and stay out of the statement.
    UPD_MainTable->insertSQL.setText(
        "INSERT INTO KORVA_PEC.LOTE_ABATE (ID_LOTE_ABATE, SEQUENCIA, DATA, ID_ORDEM_COMPRA_GADO) VALUES (:ID_LOTE_ABATE, :SEQUENCIA, "
        ":DATA, :ID_ORDEM_COMPRA_GADO)");
    UPD_MainTable->deleteSQL.setText("DELETE FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :OLD_ID_LOTE_ABATE");
    MainTable->afterInsert = [this](db::Query&) { MainTableAfterInsert(); };
    DBGrid1 = new ui::DBGrid(this, "DBGrid1");
    DBGrid1->setDataSource(DS_MainTable);
    // The day's lots as the yard reads them; the other fields feed the totals and the moves.
    for (const auto& [campo, titulo, largura] :
         std::initializer_list<std::tuple<const char*, const char*, int>>{
             {"SEQUENCIA", "Sequência", 75},
             {"NUMERO_LOTE", "Lote", 60},
             {"CURRAL", "Curral", 90},
             {"ID_ORDEM_COMPRA_GADO", "O. Compra", 80},
             {"PECUARISTA", "Pecuarista", 180},
             {"OBSERVACAO_RECEBIMENTO", "Observação", 180},
             {"ESPECIE", "Espécie", 120},
             {"QUANTIDADE_PREVISTA", "Qtd. Prevista", 95},
             {"QUANTIDADE", "Quantidade", 85}})
        DBGrid1->addColumn(campo, QString::fromUtf8(titulo), largura);
    // Rows change through the buttons, not by typing in the grid.
    DBGrid1->setReadOnly(true);
    DBGrid1->onTitleClick = [this](ui::DBGrid& g, int c) { CliqueTitulo(g, c); };
    Grid = DBGrid1;
    Corpo->addWidget(DBGrid1, 1);
    auto* totais = ui::addRow(Corpo);
    lblTotalBoi = ui::labelled(totais, "Bois", new ui::Label(this, "lblTotalBoi"));
    lblTotalVaca = ui::labelled(totais, "Vacas", new ui::Label(this, "lblTotalVaca"));
    lblTotalGeral = ui::labelled(totais, "Total de Gado", new ui::Label(this, "lblTotalGeral"));
    lblTotalPrevisto = ui::labelled(totais, "Total Previsto", new ui::Label(this, "lblTotalPrevisto"));
    totais->addStretch(1);

    // Active slaughter lines of the companies the user is granted, the order's company first; a user granted
    // no company sees no line.
    Q_Empresa = new db::Query(db::defaultDatabase());
    Q_Empresa->objectName = "Q_Empresa";
    Q_Empresa->setSql(
        "SELECT L.ID_LINHA_PRODUCAO, L.CODIGO_EMPRESA, L.DESCRICAO FROM KORVA_PCP.LINHA_PRODUCAO L WHERE NVL(L.ATIVA, 0) = 1 AND "
        "L.TIPO_PROCESSO = 'M' AND EXISTS (SELECT 1 FROM KORVA.PERMISSAO_EMPRESA P WHERE P.USUARIO = USER AND P.CODIGO_EMPRESA = "
        "L.CODIGO_EMPRESA AND P.PERMISSAO = 1) "
        "ORDER BY CASE WHEN L.CODIGO_EMPRESA = :EMPRESA THEN 0 ELSE 1 END, L.DESCRICAO");
    registerDataSet(Q_Empresa);
    SpeedButton1->onClick = [this](QObject*) { SpeedButton1Click(); };
    SpeedButton3->onClick = [this](QObject*) { SpeedButton3Click(); };
    // Filling the combo during creation also changes it; the isVisible test keeps that from
    // loading a list whose day is not set yet.
    DBLookupComboBox1->onChange = [this](QObject*) {
        if (isVisible()) B_LocalizaClick();
    };
    MovrenDateTimeEdit1->onChange = [this](QObject*) {
        if (isVisible()) B_LocalizaClick();
    };
    onCreate = [this](ui::Form&) { FormCreate(); };
    onShow = [this](ui::Form&) { FormShow(); };
    // Stays last, because FormCreate needs Q_Empresa, the combo and the handlers in place.
    finishCreate();
}

TF_OrdemCompraAlteraEscalaAbate::~TF_OrdemCompraAlteraEscalaAbate() {
    // Comes before the delete, so Q_Empresa still exists for whatever runs during teardown.
    runDestroy();
    delete Q_Empresa;  // registerDataSet only lists it
}

// Reads position 0 of the list that FormCreate attaches to the combo item. Without a selection the
// result is 0, which the list query takes as all lines of the company.
double TF_OrdemCompraAlteraEscalaAbate::linhaProducao() const {
    return DBLookupComboBox1->currentIndex() >= 0 ? DBLookupComboBox1->itemObject(DBLookupComboBox1->currentIndex()).toList().value(0).toDouble()
                                                  : 0;
}

// Reads position 1 of the same item list, so the company follows the chosen line and may differ
// from the order's own. The order of the two values must match the one used in FormCreate.
double TF_OrdemCompraAlteraEscalaAbate::empresaLinha() const {
    return DBLookupComboBox1->currentIndex() >= 0 ? DBLookupComboBox1->itemObject(DBLookupComboBox1->currentIndex()).toList().value(1).toDouble()
                                                  : 0;
}

// Q_Empresa is closed before its parameter changes and reopened for the order's company, which
// puts that company's lines at the top of the combo. Each item carries the pair line id, company
// code.
void TF_OrdemCompraAlteraEscalaAbate::FormCreate() {
    TF_EntryGrid5::FormCreate();
    Q_Empresa->close();
    Q_Empresa->paramByName("EMPRESA").setValue(detalhe_->ordem().fieldByName("Empresa").value());
    Q_Empresa->open();
    DBLookupComboBox1->clear();
    for (Q_Empresa->first(); !Q_Empresa->eof(); Q_Empresa->next())
        DBLookupComboBox1->addItem(Q_Empresa->fieldByName("DESCRICAO").asString(),
                                   QVariantList{Q_Empresa->fieldByName("ID_LINHA_PRODUCAO").value(),
                                                Q_Empresa->fieldByName("CODIGO_EMPRESA").value()});
}

// Takes the day from the current row of the detail window's lots, and falls back to the order's
// planned date when that query is closed, empty or has no date there. A lot dated the 12th thus
// wins over an order planned for the 10th.
void TF_OrdemCompraAlteraEscalaAbate::ajustarDataEscala() {
    QDate data;
    if (detalhe_->Q_LoteAbate->active() && !detalhe_->Q_LoteAbate->isEmpty() &&
        !detalhe_->Q_LoteAbate->fieldByName("DATA").isNull())
        data = detalhe_->Q_LoteAbate->fieldByName("DATA").asDateTime().date();
    if (!data.isValid()) data = detalhe_->ordem().fieldByName("Data Abate").asDateTime().date();
    MovrenDateTimeEdit1->setDate(data);
}

void TF_OrdemCompraAlteraEscalaAbate::FormShow() {
    // The list opens once its day and line are set.
    MainTable->paramByName("DATA_ABATE").setValue(0);
    // The zeros give the parameters a value before the base class runs; B_LocalizaClick binds the
    // real ones at the end.
    MainTable->paramByName("CODIGO_EMPRESA").setValue(0);
    MainTable->paramByName("ID_LINHA_PRODUCAO").setValue(0);
    TF_EntryGrid5::FormShow();
    // The line is read from the table and not from the order dataset, then looked up among the
    // combo items. If the order has no line, or one the user is not granted, no item matches and
    // the selection stays as it was.
    const QVariant linha = base().scalar("SELECT ID_LINHA_PRODUCAO FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :O",
                                         {{"O", detalhe_->idOrdem()}});
    for (int i = 0; i < DBLookupComboBox1->count(); ++i)
        if (DBLookupComboBox1->itemObject(i).toList().value(0) == linha) DBLookupComboBox1->setCurrentIndex(i);
    ajustarDataEscala();
    // With both filters locked the window stays on the order's line, and the day changes through
    // ajustarDataEscala alone.
    DBLookupComboBox1->setEnabled(false);
    MovrenDateTimeEdit1->setEnabled(false);
    B_LocalizaClick();
}

// Everything that alters the lots ends here. The query compares LOTE_ABATE.DATA with a Julian day
// number, hence the conversion of the picked date.
void TF_OrdemCompraAlteraEscalaAbate::B_LocalizaClick() {
    TF_EntryGrid5::B_LocalizaClick();
    MainTable->close();
    MainTable->paramByName("DATA_ABATE").setValue(db::toJulian(MovrenDateTimeEdit1->date()));
    MainTable->paramByName("CODIGO_EMPRESA").setAsFloat(empresaLinha());
    MainTable->paramByName("ID_LINHA_PRODUCAO").setAsFloat(linhaProducao());
    MainTable->open();
    // Reopening already ran AtivaBotoes through MainTableAfterOpen, but with the exportada_ of the
    // previous load. The flag is refreshed here for the new day, and the call at the end sets the
    // move buttons again from the current value.
    exportada_ = lotes::escalaExportada(base(), MovrenDateTimeEdit1->date(), empresaLinha());
    B_Novo->setEnabled(!exportada_);
    B_Exclui->setEnabled(!exportada_);
    Novo1->setEnabled(!exportada_);
    Altera1->setEnabled(!exportada_);
    Exclui1->setEnabled(!exportada_);
    AtivaBotoes();
}

// Adds up the loaded rows instead of querying again. Bulls and sheep count under Bois: 10 oxen, 2
// bulls and 5 cows give 12, 5 and a total of 17. The planned total is summed apart, since it
// includes lots with nothing penned yet.
void TF_OrdemCompraAlteraEscalaAbate::MainTableAfterOpen() {
    TF_EntryGrid5::MainTableAfterOpen();
    if (db::Field* f = MainTable->findField("QUANTIDADE")) f->setDisplayFormat("##,###,##0");
    double boi = 0, vaca = 0, previsto = 0;
    // The loop moves the dataset's own cursor, so the position is kept and the linked controls are
    // held still until it is restored. The validity test below covers a bookmark that cannot be
    // returned to.
    const db::Bookmark b = MainTable->bookmark();
    MainTable->disableControls();
    for (MainTable->first(); !MainTable->eof(); MainTable->next()) {
        boi += MainTable->fieldByName("QUANTIDADE_BOI").asFloat() + MainTable->fieldByName("QUANTIDADE_TOURO").asFloat() +
               MainTable->fieldByName("QUANTIDADE_OVINOS").asFloat();
        vaca += MainTable->fieldByName("QUANTIDADE_VACA").asFloat();
        previsto += MainTable->fieldByName("QUANTIDADE_PREVISTA").asFloat();
    }
    if (MainTable->bookmarkValid(b)) MainTable->gotoBookmark(b);
    MainTable->enableControls();
    lblTotalBoi->setCaption(db::formatFloat("##,###,##0", boi));
    lblTotalVaca->setCaption(db::formatFloat("##,###,##0", vaca));
    lblTotalGeral->setCaption(db::formatFloat("##,###,##0", boi + vaca));
    lblTotalPrevisto->setCaption(db::formatFloat("##,###,##0", previsto));
    AtivaBotoes();
}

// Moves need at least one lot and a day that is not exported. When the company's
// FECHAMENTO_ESCALA_ABATE is 1, a single carcass weighing on that day blocks them too, whichever
// line it came from; with 0 the weighings are not even looked at.
void TF_OrdemCompraAlteraEscalaAbate::AtivaBotoes() {
    bool mover = !MainTable->isEmpty() && !exportada_;
    if (mover &&
        base()
                .scalar("SELECT NVL(MAX(FECHAMENTO_ESCALA_ABATE), 0) FROM KORVA_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :E",
                        {{"E", empresaLinha()}})
                .toInt() == 1)
        mover = base()
                    .scalar("SELECT COUNT(*) FROM KORVA_PEC.CARCACA_PESAGEM C, KORVA_PEC.LOTE_ABATE L, KORVA_PEC.ORDEM_COMPRA_GADO O "
                            "WHERE C.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO AND "
                            "L.DATA = :D AND O.CODIGO_EMPRESA = :E",
                            {{"D", db::toJulian(MovrenDateTimeEdit1->date())}, {"E", empresaLinha()}})
                    .toInt() == 0;
    SpeedButton1->setEnabled(mover);
    SpeedButton3->setEnabled(mover);
}

int TF_OrdemCompraAlteraEscalaAbate::proximaSequenciaAbate() {
    try {
        return lotes::proximaSequenciaAbate(base(), MovrenDateTimeEdit1->date(), empresaLinha(), linhaProducao());
    } catch (const std::exception&) {
        return 0;  // the sequence look-up failing starts the day at 1
    }
}

// Fills the row that append() opens in B_NovoClick. The key is drawn from the Oracle sequence
// beforehand, so the row can be deleted by id later; a number drawn for an insert that then fails
// is not reused. With 7 as the highest sequence of the day, the new lot gets 8.
void TF_OrdemCompraAlteraEscalaAbate::MainTableAfterInsert() {
    // The highest sequence of the day's lots (0 for an empty day or when it cannot be read).
    const int sequencia = proximaSequenciaAbate();
    MainTable->fieldByName("ID_LOTE_ABATE").setValue(base().scalar("SELECT KORVA_PEC.SQ_LOTE_ABATE.NEXTVAL FROM DUAL"));
    MainTable->fieldByName("ID_ORDEM_COMPRA_GADO").setAsFloat(detalhe_->idOrdem());
    MainTable->fieldByName("PECUARISTA").setValue(detalhe_->ordem().fieldByName("Pecuarista").value());
    MainTable->fieldByName("DATA").setValue(db::toJulian(MovrenDateTimeEdit1->date()));
    MainTable->fieldByName("SEQUENCIA").setValue(sequencia + 1);
    MainTable->fieldByName("RASTREADO").setValue(0);
}

// Posting triggers MainTableAfterPost, which writes the row. In browse state there is nothing to
// post and the call does nothing.
void TF_OrdemCompraAlteraEscalaAbate::Grava() {
    if (MainTable->state() == db::DataSetState::Insert || MainTable->state() == db::DataSetState::Edit) MainTable->post();
}

void TF_OrdemCompraAlteraEscalaAbate::MainTableAfterPost() {
    TF_EntryGrid5::MainTableAfterPost();
    // The pending row has to be sent before commitUpdates settles the cached changes; the same
    // order holds after a delete.
    MainTable->applyUpdates();
    MainTable->commitUpdates();
}

void TF_OrdemCompraAlteraEscalaAbate::MainTableAfterDelete() {
    TF_EntryGrid5::MainTableAfterDelete();
    MainTable->applyUpdates();
    MainTable->commitUpdates();
}

// Nothing is inserted unless LancarLoteAbatePreco returns true. The new row is posted at once
// without any typing, and the reload then fetches the columns the insert did not set, such as
// CURRAL and ESPECIE.
void TF_OrdemCompraAlteraEscalaAbate::B_NovoClick() {
    if (!detalhe_->LancarLoteAbatePreco(detalhe_->idOrdem())) return;
    MainTable->append();
    Grava();
    AtivaBotoes();
    B_LocalizaClick();
}

void TF_OrdemCompraAlteraEscalaAbate::B_ExcluiClick() {
    if (MainTable->isEmpty()) return;
    const double lote = MainTable->fieldByName("ID_LOTE_ABATE").asFloat();
    // The pens are counted in the table itself, because the rows on screen may be older than an
    // allocation made elsewhere.
    if (base().scalar("SELECT COUNT(*) FROM KORVA_PEC.LOTE_ABATE_CURRAL WHERE ID_LOTE_ABATE = :L", {{"L", lote}}).toInt() > 0) {
        ui::showMessage("O Lote não pode ser excluído.\rVerifique na Escala do Abate a Alocação de Currais", ui::MessageKind::Warning,
                        "Atenção");
        return;
    }
    MainTable->deleteRecord();
    AtivaBotoes();
    B_LocalizaClick();
    // The detail window's lots are refreshed first, since ajustarDataEscala takes the day from
    // them. If the deleted lot was the order's last, the day falls back to the order's planned
    // date.
    detalhe_->abreLotesAbate();
    ajustarDataEscala();
}

// Reloading loses the cursor, so the lot is found again by id; repeated clicks on a move button
// keep acting on the same lot.
void TF_OrdemCompraAlteraEscalaAbate::Reposiciona_Registro(double idLote) {
    B_LocalizaClick();
    MainTable->locate("ID_LOTE_ABATE", idLote);
}

// The moves reorder the day on the line the order browser is working on (the schedule's own line when the
// window was opened without the browser).
double TF_OrdemCompraAlteraEscalaAbate::linhaMovimento() const {
    return F_OrdemCompra ? F_OrdemCompra->linhaProducao() : linhaProducao();
}

void TF_OrdemCompraAlteraEscalaAbate::SpeedButton1Click() {
    if (MainTable->isEmpty()) return;
    // The id is taken before the move because the reload in Reposiciona_Registro replaces the
    // rows.
    const double lote = MainTable->fieldByName("ID_LOTE_ABATE").asFloat();
    lotes::retardaAbate(base(), lote, MovrenDateTimeEdit1->date(), empresaLinha(), linhaMovimento());
    Reposiciona_Registro(lote);
}

void TF_OrdemCompraAlteraEscalaAbate::SpeedButton3Click() {
    if (MainTable->isEmpty()) return;
    const double lote = MainTable->fieldByName("ID_LOTE_ABATE").asFloat();
    // Mirrors SpeedButton1Click in the other direction, with the same day, company and line.
    lotes::adiantaAbate(base(), lote, MovrenDateTimeEdit1->date(), empresaLinha(), linhaMovimento());
    Reposiciona_Registro(lote);
}

// Pending edits are saved first because the schedule window reads the order's line from the table.
// Editing resumes only if the save left the dataset in browse state; one still in edit or insert
// is left alone.
void TF_OrdemCompraDetalhe::abreEscalaAbate() {
    if (!btnEscalaAbate || !btnEscalaAbate->isEnabled()) return;
    db::Query& o = ordem();
    if (o.state() == db::DataSetState::Edit || o.state() == db::DataSetState::Insert) {
        Grava();
        if (o.state() == db::DataSetState::Browse) o.edit();
    }
    // Refreshes the detail window's lots on every way out, an exception included. Declared before
    // janela, it is destroyed after it, so the refresh sees the finished changes. Exceptions are
    // swallowed because one leaving a destructor would end the program.
    struct Reabre {
        TF_OrdemCompraDetalhe* j;
        ~Reabre() {
            try {
                j->abreLotesAbate();
            } catch (...) {
            }
        }
    } reabre{this};
    TF_OrdemCompraAlteraEscalaAbate janela(this);
    janela.showModal();
}
