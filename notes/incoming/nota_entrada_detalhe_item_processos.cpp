/*
 * Edits the amounts that one received item leaves unwithheld because of administrative or judicial
 * processes, one grid row per process suspension. The item, the type and the company given at
 * construction select the rows, which are read anew at each show. The process comes from a lookup
 * that fills the row's key and its descriptive columns, while the amount is typed in the grid. A
 * posted or deleted row goes to the database at once through the query's events, and the same
 * events refresh the total in the footer. The caller can then ask for the sum, which first posts
 * any row still being edited.
 */
#include "notes/incoming/nota_entrada_detalhe_item_processos.h"

#include <QVBoxLayout>

#include "framework/korva.h"
#include "notes/incoming/entrada_dialogos.h"
#include "platform/db/connection.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"
#include "platform/ui/query_rows.h"

namespace {

// The processes of the company: its own when it is not a non-affiliated branch of another, else those of the
// companies it is such a branch of.
const char* kEmpresaDoProcesso =
    "(P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND NOT EXISTS (SELECT 1 FROM KORVA_FIS.FILIAL F\n"
    "   WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA AND NVL(F.COLIGADA, 0) = 0)\n"
    " OR P.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F\n"
    "   WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA AND NVL(F.COLIGADA, 0) = 0))";

}  // namespace

// The item number is kept as a double, like the company code, because both are bound to the query
// as such; whole numbers stay exact up to 2^53.
TF_Nota_Entrada_Detalhe_Item_Processos::TF_Nota_Entrada_Detalhe_Item_Processos(QWidget* owner, qint64 pSequencialItemEntrada,
                                                                               const QString& pTipo, double pCodigoEmpresa)
    : TF_Single_Form5(owner, "F_Nota_Entrada_Detalhe_Item_Processos"),
      FCodigoEmpresa(pCodigoEmpresa),
      FTipo(pTipo),
      FSequencialItemEntrada(double(pSequencialItemEntrada)) {
    setCaption(QString::fromUtf8("Valores não retidos por Processos Administrativos/Judiciais"));
    qryItemProcesso = new db::Query();
    qryItemProcesso->objectName = "qryItemProcesso";
    // The company condition takes the place of %1 and adds the third parameter, CODIGO_EMPRESA.
    // Both process joins are inner ones, so a stored row whose process falls outside that
    // condition is not listed and does not count in the total. The descriptions come through left
    // joins, so a missing one leaves the row in place.
    qryItemProcesso->setSql(
        QString("SELECT IP.ID_ITEM_ENTRADA_PROCESSO, IP.SEQUENCIAL_ITEM_ENTRADA, IP.TIPO, IP.ID_REINF_PROCESSO_SUSPENSAO,\n"
                "       IP.VALOR, S.CODIGO_SUSPENSAO, S.CODIGO_INDICATIVO_SUSPENSAO, S.DATA_DECISAO, P.NUMERO_PROCESSO,\n"
                "       P.CODIGO_TIPO_PROCESSO, I.DESCRICAO AS DESCRICAO_INDICATIVO, T.DESCRICAO AS DESCRICAO_TIPO_PROCESSO\n"
                "  FROM KORVA_MAT.ITEM_ENTRADA_PROCESSO IP\n"
                "  JOIN KORVA_FIS.REINF_PROCESSO_SUSPENSAO S ON S.ID_REINF_PROCESSO_SUSPENSAO = IP.ID_REINF_PROCESSO_SUSPENSAO\n"
                "  JOIN KORVA_FIS.REINF_PROCESSO P ON P.ID_REINF_PROCESSO = S.ID_REINF_PROCESSO\n"
                "  LEFT JOIN KORVA_FIS.V_REINF_INDICATIVO_SUSPENSAO I ON I.CODIGO = S.CODIGO_INDICATIVO_SUSPENSAO\n"
                "  LEFT JOIN KORVA_FIS.V_REINF_TIPO_PROCESSO T ON T.CODIGO = P.CODIGO_TIPO_PROCESSO\n"
                " WHERE IP.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA AND IP.TIPO = :TIPO AND %1\n"
                " ORDER BY IP.ID_ITEM_ENTRADA_PROCESSO")
            .arg(kEmpresaDoProcesso));
    qryItemProcesso->cachedUpdates = true;
    qryItemProcesso->keyFields = "ID_ITEM_ENTRADA_PROCESSO";
    updItemProcesso = new db::UpdateSql();
    // Only the table's own five columns are written. The process number, the descriptions and the
    // decision date are in the query for display.
    updItemProcesso->insertSQL.setText(
        "INSERT INTO KORVA_MAT.ITEM_ENTRADA_PROCESSO (ID_ITEM_ENTRADA_PROCESSO, SEQUENCIAL_ITEM_ENTRADA, TIPO,\n"
        " ID_REINF_PROCESSO_SUSPENSAO, VALOR) VALUES (:ID_ITEM_ENTRADA_PROCESSO, :SEQUENCIAL_ITEM_ENTRADA, :TIPO,\n"
        " :ID_REINF_PROCESSO_SUSPENSAO, :VALOR)");
    // The row is found by the OLD_ value of its key.
    updItemProcesso->modifySQL.setText(
        "UPDATE KORVA_MAT.ITEM_ENTRADA_PROCESSO SET VALOR = :VALOR, ID_REINF_PROCESSO_SUSPENSAO = :ID_REINF_PROCESSO_SUSPENSAO,\n"
        " TIPO = :TIPO, SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA\n"
        " WHERE ID_ITEM_ENTRADA_PROCESSO = :OLD_ID_ITEM_ENTRADA_PROCESSO");
    updItemProcesso->deleteSQL.setText(
        "DELETE FROM KORVA_MAT.ITEM_ENTRADA_PROCESSO WHERE ID_ITEM_ENTRADA_PROCESSO = :OLD_ID_ITEM_ENTRADA_PROCESSO");
    qryItemProcesso->updateObject = updItemProcesso;
    // A new row gets the same item and type that the query filters by, so it is still listed after
    // the next opening. Its key is fetched when the row is started, not when it is posted.
    qryItemProcesso->afterInsert = [this](db::Query& q) {
        q.fieldByName("ID_ITEM_ENTRADA_PROCESSO").setValue(ProximoSequencial("KORVA_MAT.SQ_ITEM_ENTRADA_PROCESSO"));
        q.fieldByName("SEQUENCIAL_ITEM_ENTRADA").setValue(FSequencialItemEntrada);
        q.fieldByName("TIPO").setValue(FTipo);
    };
    qryItemProcesso->beforePost = [this](db::Query& q) { antesDeGravar(q); };
    // Cached updates hold a change back until it is applied, so this runs after each post and each
    // delete; without it the change would stay in the query's cache.
    auto aplica = [](db::Query& q) {
        q.applyUpdates();
        q.commitUpdates();
    };
    qryItemProcesso->afterPost = [this, aplica](db::Query& q) {
        aplica(q);
        mostraTotal();
    };
    qryItemProcesso->afterDelete = [this, aplica](db::Query& q) {
        aplica(q);
        mostraTotal();
    };
    // While a row is being edited its typed amount is part of the total, so cancelling has to sum
    // again.
    qryItemProcesso->afterCancel = [this](db::Query&) { mostraTotal(); };
    qryItemProcesso->afterOpen = [this](db::Query& q) {
        q.fieldByName("VALOR").setDisplayFormat("R$ ,0.00");
        // The process is chosen with the lookup only, never typed.
        q.fieldByName("NUMERO_PROCESSO").setReadOnly(true);
        // Lets the footer follow the amount as it changes in the row, before the row is posted.
        q.fieldByName("VALOR").onChange = [this](db::Field&) { mostraTotal(); };
        mostraTotal();
    };
    dsItemProcesso = new db::DataSource(qryItemProcesso);

    auto* barra = ui::addRow(corpo);
    b_add_obj_custo_empenho = new ui::SpeedButton(this, "b_add_obj_custo_empenho", "Adiciona");
    b_exc_obj_custo_empenho = new ui::SpeedButton(this, "b_exc_obj_custo_empenho", "Exclui");
    barra->addWidget(b_add_obj_custo_empenho);
    barra->addWidget(b_exc_obj_custo_empenho);
    barra->addStretch();
    b_add_obj_custo_empenho->onClick = [this](QObject*) { b_add_obj_custo_empenhoClick(); };
    b_exc_obj_custo_empenho->onClick = [this](QObject*) { b_exc_obj_custo_empenhoClick(); };
    grdProcessosItemEntrada = new ui::DBGrid(this, "grdProcessosItemEntrada");
    grdProcessosItemEntrada->setDataSource(dsItemProcesso);
    // The order of these calls gives the column indexes used below: 0 is the process with its mask
    // and button, 1 to 4 are made read-only, and 5, the amount, stays open to typing.
    grdProcessosItemEntrada->addColumn("NUMERO_PROCESSO", "Processo", 190);
    grdProcessosItemEntrada->addColumn("DESCRICAO_TIPO_PROCESSO", "Tipo", 90);
    grdProcessosItemEntrada->addColumn("CODIGO_SUSPENSAO", QString::fromUtf8("Código Indicativo"), 110);
    grdProcessosItemEntrada->addColumn("DESCRICAO_INDICATIVO", QString::fromUtf8("Indicativo de Suspensão"), 170);
    grdProcessosItemEntrada->addColumn("DATA_DECISAO", QString::fromUtf8("Data Decisão"), 90);
    grdProcessosItemEntrada->addColumn("VALOR", "Valor Retido", 100);
    // The process column keeps its lookup button working: its field, not the column, refuses typing.
    for (int c = 1; c < 5; ++c) grdProcessosItemEntrada->setColumnReadOnly(c, true);
    grdProcessosItemEntrada->column(0).editMask = "9999999\\.99\\.9999\\.9\\.99\\.9999;0;_";
    grdProcessosItemEntrada->applyColumns();
    grdProcessosItemEntrada->setColumnButton(0, ui::DBGrid::CellButton::Ellipsis);
    // Opens the lookup for the current row, the same one that follows the adding of a row.
    grdProcessosItemEntrada->onColumnButtonClick = [this](ui::DBGrid&, int coluna) {
        if (coluna == 0) pesquisaProcesso();
    };
    corpo->addWidget(grdProcessosItemEntrada, 1);
    auto* rodape = ui::addRow(corpo);
    rodape->addStretch();
    lblTotalRetido = new ui::Label(this, "lblTotalRetido", "");
    rodape->addWidget(lblTotalRetido);
    // The total stands clear of the window's size grip in the bottom right corner.
    rodape->addSpacing(20);
    resize(800, 320);
    finishCreate();
}

TF_Nota_Entrada_Detalhe_Item_Processos::~TF_Nota_Entrada_Detalhe_Item_Processos() {
    // Runs before the deletes, while the query and its data source still exist. They then go from
    // user to used: the data source points at the query, and the query at its update object.
    runDestroy();
    delete dsItemProcesso;
    delete qryItemProcesso;
    delete updItemProcesso;
}

// The parameters must be set before the opening, which in turn fires afterOpen to set up the
// fields and show the first total.
void TF_Nota_Entrada_Detalhe_Item_Processos::FormShow() {
    TF_Single_Form5::FormShow();
    qryItemProcesso->close();
    qryItemProcesso->paramByName("SEQUENCIAL_ITEM_ENTRADA").setValue(FSequencialItemEntrada);
    qryItemProcesso->paramByName("CODIGO_EMPRESA").setValue(FCodigoEmpresa);
    qryItemProcesso->paramByName("TIPO").setValue(FTipo);
    qryItemProcesso->open();
}

// In browse state there is nothing to post, so the call does nothing. Otherwise the post goes
// through antesDeGravar, which checks the row, and then through afterPost, which applies it.
void TF_Nota_Entrada_Detalhe_Item_Processos::postaPendente() {
    const db::DataSetState s = qryItemProcesso->state();
    if (s == db::DataSetState::Insert || s == db::DataSetState::Edit) qryItemProcesso->post();
}

// The row in progress is posted first, so its checks run before another row is started. The lookup
// then opens on the new row, and leaving it without a choice cancels that row.
void TF_Nota_Entrada_Detalhe_Item_Processos::b_add_obj_custo_empenhoClick() {
    postaPendente();
    qryItemProcesso->append();
    pesquisaProcesso();
}

// The deletion reaches the database straight away through afterDelete; there is no later save step
// to hold it back.
void TF_Nota_Entrada_Detalhe_Item_Processos::b_exc_obj_custo_empenhoClick() {
    if (qryItemProcesso->active() && !qryItemProcesso->isEmpty()) qryItemProcesso->deleteRecord();
    grdProcessosItemEntrada->setFocus();
}

void TF_Nota_Entrada_Detalhe_Item_Processos::pesquisaProcesso() {
    // The code goes into the SQL as text, so it is made an integer first: QString::number on the
    // double 1234567 would give "1.23457e+06".
    const qint64 empresa = qint64(FCodigoEmpresa);
    const QString sql =
        QString::fromUtf8("SELECT S.ID_REINF_PROCESSO_SUSPENSAO AS \"ID\", P.NUMERO_PROCESSO AS \"Numero Processo\",\n"
                          "       I.DESCRICAO AS \"Indicativo Suspensão\",\n"
                          "       DECODE(P.CODIGO_TIPO_PROCESSO, 1, 'Administrativo', 2, 'Judicial') AS \"Tipo Processo\",\n"
                          "       S.INICIO_VALIDADE AS \"Inicio Validade\", S.FIM_VALIDADE AS \"Fim Validade\"\n"
                          "  FROM KORVA_FIS.REINF_PROCESSO_SUSPENSAO S\n"
                          "  JOIN KORVA_FIS.REINF_PROCESSO P ON P.ID_REINF_PROCESSO = S.ID_REINF_PROCESSO\n"
                          "  LEFT JOIN KORVA_FIS.V_REINF_INDICATIVO_SUSPENSAO I ON I.CODIGO = S.CODIGO_INDICATIVO_SUSPENSAO\n"
                          " WHERE ") +
        QString(kEmpresaDoProcesso).replace(":CODIGO_EMPRESA", QString::number(empresa));
    const QVariant id = pesquisaEntrada(sql, 1, 2, 1);
    db::Query& q = *qryItemProcesso;
    // Nothing was chosen: a row just appended is dropped, and an existing row under edit goes back
    // to its values from before the edit.
    if (id.isNull()) {
        if (q.state() == db::DataSetState::Insert || q.state() == db::DataSetState::Edit) q.cancel();
        return;
    }
    // A row just appended is already in insert state; only a row being browsed has to be put into
    // edit.
    if (q.state() == db::DataSetState::Browse) q.edit();
    const db::ResultSet rs = db::defaultDatabase()->connection().select(
        "SELECT P.NUMERO_PROCESSO, DECODE(P.CODIGO_TIPO_PROCESSO, 1, 'Administrativo', 2, 'Judicial'), S.CODIGO_SUSPENSAO,\n"
        "       I.DESCRICAO, S.DATA_DECISAO FROM KORVA_FIS.REINF_PROCESSO_SUSPENSAO S\n"
        "  JOIN KORVA_FIS.REINF_PROCESSO P ON P.ID_REINF_PROCESSO = S.ID_REINF_PROCESSO\n"
        "  LEFT JOIN KORVA_FIS.V_REINF_INDICATIVO_SUSPENSAO I ON I.CODIGO = S.CODIGO_INDICATIVO_SUSPENSAO\n"
        " WHERE S.ID_REINF_PROCESSO_SUSPENSAO = :ID",
        {{"ID", id}});
    q.fieldByName("ID_REINF_PROCESSO_SUSPENSAO").setValue(id);
    if (!rs.rows.isEmpty()) {
        db::Field& numero = q.fieldByName("NUMERO_PROCESSO");
        // The field is read-only against typing, so the block is lifted just for this assignment
        // and set again right after it.
        numero.setReadOnly(false);
        numero.setValue(rs.rows[0].value(0));
        numero.setReadOnly(true);
        const char* campos[] = {"DESCRICAO_TIPO_PROCESSO", "CODIGO_SUSPENSAO", "DESCRICAO_INDICATIVO", "DATA_DECISAO"};
        // The names follow the column order of the select above, shifted by one because column 0
        // is the process number: k = 0 puts column 1 into DESCRICAO_TIPO_PROCESSO, k = 3 puts
        // column 4 into DATA_DECISAO.
        for (int k = 0; k < 4; ++k) q.fieldByName(campos[k]).setValue(rs.rows[0].value(k + 1));
    }
}

// The footer under "Valor Retido": the sum of the rows listed, read without moving the cursor.
void TF_Nota_Entrada_Detalhe_Item_Processos::mostraTotal() {
    db::Query& q = *qryItemProcesso;
    double total = 0;
    if (q.active()) {
        // The row being edited counts with the value typed into it.
        const int valor = q.fieldByName("VALOR").index();
        // In browse state -1 matches no row, so each amount is read from the listed rows. With
        // rows of 100 and 50 and the second being changed to 80, the total shows 180.
        const int atual = q.state() == db::DataSetState::Browse ? -1 : ui::QueryRows::current(q);
        for (int i = 0; i < ui::QueryRows::count(q); ++i)
            total += i == atual ? q.fieldByName("VALOR").asFloat() : ui::QueryRows::value(q, i, valor).toDouble();
    }
    // An unopened query ends here with a total of zero.
    lblTotalRetido->setCaption(db::formatFloat("R$ ,0.00", total));
}

// A row must name a process, and a process row must carry an amount.
void TF_Nota_Entrada_Detalhe_Item_Processos::antesDeGravar(db::Query& q) {
    if (q.fieldByName("ID_REINF_PROCESSO_SUSPENSAO").isNull())
        recusaEntrada(QString::fromUtf8("O processo não foi informado"), ui::MessageKind::Error, grdProcessosItemEntrada);
    // Zero and negative amounts are both refused, so an added row cannot be posted until its
    // amount is typed.
    if (q.fieldByName("VALOR").asFloat() <= 0)
        recusaEntrada(QString::fromUtf8("O valor retido não foi informado"), ui::MessageKind::Error, grdProcessosItemEntrada);
}

// The row in progress is posted before the base class handles the exit, so an amount just typed is
// kept.
void TF_Nota_Entrada_Detalhe_Item_Processos::B_SairClick(QObject* sender) {
    postaPendente();
    TF_Single_Form5::B_SairClick(sender);
}

// Gives 0 if the query was never opened. Unlike mostraTotal it posts the pending row and walks the
// cursor, which is left after the last row, so it suits a caller that has finished with the
// editing.
double TF_Nota_Entrada_Detalhe_Item_Processos::valorTotalDosProcessos() {
    if (!qryItemProcesso->active()) return 0;
    postaPendente();
    double total = 0;
    for (qryItemProcesso->first(); !qryItemProcesso->eof(); qryItemProcesso->next())
        total += qryItemProcesso->fieldByName("VALOR").asFloat();
    return total;
}
