// A small window made only of the platform's pieces — a query on a real table in cached-update mode with
// its update object, a grid, data-aware edits, a save button — driven as a user drives it. A save runs in a
// transaction; a failed save rolls back, leaves the row in edit state and reaches the error window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTextEdit>

#include "framework/erro.h"
#include "framework/library.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/form.h"
#include "platform/ui/grids.h"
#include "platform/ui/modal.h"
#include "tests/support/temp_database.h"
#include "tests/support/user_hands.h"

namespace {

class TF_Lote : public ui::Form {
public:
    TF_Lote() : ui::Form(nullptr, "F_Lote") {
        setCaption("Lotes");
        Q_Lote.setSql("SELECT ID_LOTE, DESCRICAO, PESO FROM KORVA_PEC.LOTE ORDER BY ID_LOTE");
        Q_Lote.cachedUpdates = true;
        Q_Lote.updateObject = &UPD_Lote;
        UPD_Lote.modifySQL.setText(
            "UPDATE KORVA_PEC.LOTE SET DESCRICAO = :DESCRICAO, PESO = :PESO WHERE ID_LOTE = :OLD_ID_LOTE");
        UPD_Lote.insertSQL.setText(
            "INSERT INTO KORVA_PEC.LOTE (ID_LOTE, DESCRICAO, PESO) VALUES (:ID_LOTE, :DESCRICAO, :PESO)");
        DS_Lote.setDataSet(&Q_Lote);
        DBGrid1 = new ui::DBGrid(this, "DBGrid1");
        DBGrid1->setDataSource(&DS_Lote);
        DBE_Descricao = new ui::DBEdit(this, "DBE_Descricao");
        DBE_Descricao->bind(&DS_Lote, "DESCRICAO");
        DBE_Peso = new ui::DBEdit(this, "DBE_Peso");
        DBE_Peso->bind(&DS_Lote, "PESO");
        B_Grava = new ui::SpeedButton(this, "B_Grava", "&Grava");
        B_Grava->onClick = [this](QObject*) { B_GravaClick(); };
        Q_Lote.open();
        finishCreate();
    }
    ~TF_Lote() override {
        delete DBGrid1;
        delete DBE_Descricao;
        delete DBE_Peso;
    }

    void B_GravaClick() {
        db::Database& d = *db::defaultDatabase();
        if (!d.inTransaction()) d.startTransaction();
        try {
            Q_Lote.post();
            Q_Lote.applyUpdates();
            d.commit();
            Q_Lote.commitUpdates();
        } catch (...) {
            d.rollback();
            Q_Lote.edit();
            throw;
        }
    }

    db::Query Q_Lote;
    db::UpdateSql UPD_Lote;
    db::DataSource DS_Lote;
    ui::DBGrid* DBGrid1;
    ui::DBEdit* DBE_Descricao;
    ui::DBEdit* DBE_Peso;
    ui::SpeedButton* B_Grava;
};


TEST(TestWindow, SavesInATransactionAndRollsBackAFailedSave) {
    korva::test::TempDatabase tdb;
    tdb.host().execute("CREATE TABLE KORVA_PEC.LOTE (ID_LOTE NUMBER PRIMARY KEY, DESCRICAO VARCHAR2(40) NOT NULL, "
                       "PESO NUMBER(15,2) CHECK (PESO > 0))");
    tdb.host().execute("INSERT INTO KORVA_PEC.LOTE VALUES (1, 'Lote 1', 450.5)");
    tdb.host().execute("INSERT INTO KORVA_PEC.LOTE VALUES (2, 'Lote 2', 480)");
    korva::module::libraryLoad(korva::module::Kind::Cattlebill);
    korva::module::dbSync(tdb.host().session());

    QString erroMostrado;
    ui::ModalDriver driver;
    driver.on("F_Erro", [&](ui::Form&) {
        erroMostrado = F_Erro->Memo1->toPlainText();
        return int(ui::mrOk);
    });
    {
        TF_Lote janela;
        janela.show();
        QApplication::setActiveWindow(&janela);
        EXPECT_EQ(janela.DBGrid1->model()->rowCount(), 2);

        // The user moves to the second row in the grid and types a new weight.
        janela.DBGrid1->setCurrentIndex(janela.DBGrid1->model()->index(1, 0));
        EXPECT_EQ(janela.Q_Lote.fieldByName("ID_LOTE").asInteger(), 2);
        korva::test::type(janela.DBE_Peso, "499,75", korva::test::Leave::Stay);
        korva::test::press(janela.B_Grava);
        EXPECT_EQ(janela.Q_Lote.state(), db::DataSetState::Browse);
        EXPECT_FALSE(janela.Q_Lote.updatesPending());
        EXPECT_DOUBLE_EQ(tdb.host().scalar("SELECT PESO FROM KORVA_PEC.LOTE WHERE ID_LOTE = 2").toDouble(), 499.75);

        // A weight the table refuses: the save fails, nothing is written, the row stays in edit.
        korva::test::type(janela.DBE_Peso, "-1", korva::test::Leave::Stay);
        korva::test::press(janela.B_Grava);
        EXPECT_TRUE(erroMostrado.contains("Valor inválido para o campo.")) << erroMostrado.toStdString();
        EXPECT_EQ(janela.Q_Lote.state(), db::DataSetState::Edit);
        EXPECT_FALSE(db::defaultDatabase()->inTransaction());
        EXPECT_DOUBLE_EQ(tdb.host().scalar("SELECT PESO FROM KORVA_PEC.LOTE WHERE ID_LOTE = 2").toDouble(), 499.75);

        // Corrected, the same row saves.
        korva::test::type(janela.DBE_Peso, "500", korva::test::Leave::Stay);
        korva::test::press(janela.B_Grava);
        EXPECT_EQ(janela.Q_Lote.state(), db::DataSetState::Browse);
        EXPECT_DOUBLE_EQ(tdb.host().scalar("SELECT PESO FROM KORVA_PEC.LOTE WHERE ID_LOTE = 2").toDouble(), 500.0);
    }
    korva::module::libExit();
}

}  // namespace
