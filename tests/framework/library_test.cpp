// A module's life in the host: load, DBSync adopting the host's session, the window export with its
// clock check, LibExit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTextEdit>

#include "cattle/settlement/faturamento_entrada.h"
#include "framework/datamodule_library.h"
#include "framework/erro.h"
#include "framework/library.h"
#include "framework/pesquisa_global5_report.h"
#include "framework/pesquisa_global_xe.h"
#include "platform/db/dates.h"
#include "platform/ui/language.h"
#include "platform/ui/modal.h"
#include "tests/support/temp_database.h"
#include "tests/support/user_hands.h"

namespace {

using korva::module::Kind;

// Each test starts with a fresh temporary database and a loaded Cattlebill module that has no
// session yet. Tests write hand-over rows with bdeRow, then call sync, which gives the host's
// session to the module. Rows must be in place before sync, because that is when they are read and
// deleted.
class ModuleLife : public ::testing::Test {
protected:
    void SetUp() override {
        db_ = std::make_unique<korva::test::TempDatabase>();
        korva::module::libraryLoad(Kind::Cattlebill);
    }
    // Clock skew and language belong to the process, not to the fixture, so a test that leaves ten
    // hours of skew or language 3 would change the next one. The module is released first, while
    // db_ still exists.
    void TearDown() override {
        korva::module::libExit();
        db::setServerClockSkew(0);
        ui::LanguageDispatcher::instance().setLanguage(1);
    }
    // The order argument goes into N_VALUE, so a test can insert rows in one sequence and expect
    // them read in another.
    void bdeRow(const QString& name, const QString& value, int order) {
        db_->host().execute("INSERT INTO KORVA.KORVA_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:N, :C, :O)",
                            {{"N", name}, {"C", value}, {"O", order}});
    }
    void sync() { korva::module::dbSync(db_->host().session()); }
    std::unique_ptr<korva::test::TempDatabase> db_;
};

TEST_F(ModuleLife, LoadCreatesTheModuleWideObjectsWithoutTouchingTheDatabase) {
    EXPECT_NE(F_Erro, nullptr);
    EXPECT_NE(F_PesquisaGlobal5Report, nullptr);
    EXPECT_EQ(F_PesquisaGlobalXE, nullptr) << "the fourth lookup window depends on the module";
    ASSERT_NE(DataModule_Library, nullptr);
    EXPECT_FALSE(DataModule_Library->Database1.connected());
    EXPECT_EQ(DataModule_Library->Database1.databaseName(), "Data_Base");
}

TEST_F(ModuleLife, SessionHandOverReadsRowsInOrderStripsEveryMarkerAndDeletesThem) {
    // Rows go in with orders 3, 1, 2 and must come out as server, user, language. The user row
    // carries the marker twice, and both are removed to give "USER NAME". OUTRO has no marker, so
    // it is neither handed over nor deleted, and is the one row left.
    bdeRow("*BDE*LANGUAGE", "3", 3);
    bdeRow("*BDE*SERVER NAME", db_->path(), 1);
    bdeRow("*BDE*USER*BDE* NAME", "FATURISTA", 2);
    bdeRow("OUTRO", "fica", 4);
    sync();
    db::Database& d = DataModule_Library->Database1;
    EXPECT_EQ(d.params(), (QStringList{"SERVER NAME=" + db_->path(), "USER NAME=FATURISTA", "LANGUAGE=3"}));
    EXPECT_EQ(ui::LanguageDispatcher::instance().language(), 3);
    EXPECT_EQ(db_->host().scalar("SELECT COUNT(*) FROM KORVA.KORVA_SESSION WHERE NAME LIKE '*BDE*%'").toInt(), 0);
    EXPECT_EQ(db_->host().scalar("SELECT COUNT(*) FROM KORVA.KORVA_SESSION").toInt(), 1);
    // The module works on the host's session: the company the host set is its company.
    EXPECT_EQ(EmpresaAtual().toInt(), 1);
}

TEST_F(ModuleLife, LanguageFallsBackToPortuguese) {
    // Three ways to have no usable language: a null string inserts no row at all, "abc" is not a
    // number, and "9" is a number that is not accepted.
    for (const QString& value : {QString(), QString("abc"), QString("9")}) {
        korva::module::libExit();
        korva::module::libraryLoad(Kind::Cattlebill);
        // Starting from 2 proves that sync itself sets 1; otherwise a language left untouched
        // could pass.
        ui::LanguageDispatcher::instance().setLanguage(2);
        if (!value.isNull()) bdeRow("*BDE*LANGUAGE", value, 1);
        sync();
        EXPECT_EQ(ui::LanguageDispatcher::instance().language(), 1) << value.toStdString();
        if (value.isNull()) {
            EXPECT_TRUE(DataModule_Library->Database1.params().isEmpty());
        }
    }
}

TEST_F(ModuleLife, ConnectingOnItsOwnRunsTheAfterConnectStatements) {
    sync();
    db::Database own("Data_Base");
    // The hook is set before open because it runs on connecting. It forwards to the module's
    // handler, which works on the database passed in, so each connection below is asked for its
    // own company.
    own.afterConnect = [](db::Database& d) { DataModule_Library->Database1AfterConnect(d); };
    own.setParamsText("SERVER NAME=" + db_->path() + "\r\nUSER NAME=FATURISTA");
    own.open();
    EXPECT_EQ(own.connection().scalar("SELECT KORVA.PKG_KORVA.GET_EMPRESA FROM DUAL").toInt(), 1)
        << "DEFAULT COMPANY missing: company 1";
    db::Database other("Data_Base");
    other.afterConnect = own.afterConnect;
    other.setParamsText("SERVER NAME=" + db_->path() + "\r\nDEFAULT COMPANY=3");
    other.open();
    EXPECT_EQ(other.connection().scalar("SELECT KORVA.PKG_KORVA.GET_EMPRESA FROM DUAL").toInt(), 3);
    // The company can also change after connecting: EmpresaAtual follows SetEmpresa to 7.
    DataModule_Library->SetEmpresa(7);
    EXPECT_EQ(EmpresaAtual().toInt(), 7);
}

TEST_F(ModuleLife, ClockCheckAcceptsThreeHoursAndRefusesOneMinuteMore) {
    sync();
    struct Case {
        // Skew is in seconds: 10800 is exactly three hours and still opens, 10860 is refused. The
        // limit holds in both directions, as -10860 shows.
        qint64 skew;
        bool opens;
    } cases[] = {{3 * 3600, true}, {3 * 3600 + 60, false}, {-3 * 3600 - 60, false}, {0, true}};
    for (const Case& c : cases) {
        db::setServerClockSkew(c.skew);
        ui::ModalDriver driver;
        int shown = 0;
        driver.on("F_FaturamentoEntrada", [&](ui::Form& f) {
            ++shown;
            EXPECT_EQ(f.caption(), "Faturamento de Entrada");
            return int(ui::mrOk);
        });
        auto script = std::make_unique<ui::ScriptedPrompter>();
        // The plain pointer is taken before the prompter is moved into scope, and stays usable
        // while scope lives.
        auto* prompts = script.get();
        // An answer is queued just for the refused cases; the accepted ones must finish with no
        // prompt recorded.
        if (!c.opens) prompts->answer(ui::mrOk, "Data/hora do servidor é muito diferente do computador local.");
        ui::ScopedPrompter scope(std::move(script));
        korva::module::exibeJanelaPrincipal(F_FaturamentoEntrada, true);
        EXPECT_EQ(shown, c.opens ? 1 : 0) << c.skew;
        EXPECT_EQ(prompts->prompts().size(), c.opens ? 0 : 1) << c.skew;
        EXPECT_EQ(F_FaturamentoEntrada, nullptr) << "freed after the modal step";
    }
}

TEST_F(ModuleLife, ModelessWindowsSkipTheClockCheckAndLiveUntilLibExit) {
    sync();
    db::setServerClockSkew(10 * 3600);
    korva::module::exibeJanelaPrincipal(F_FaturamentoEntrada, false);
    // The second call overwrites the global pointer, so QPointer keeps hold of the first window.
    // It turns null when its object is destroyed, which is how the test sees libExit free both
    // windows.
    QPointer<TF_FaturamentoEntrada> first = F_FaturamentoEntrada;
    korva::module::exibeJanelaPrincipal(F_FaturamentoEntrada, false);
    QPointer<TF_FaturamentoEntrada> second = F_FaturamentoEntrada;
    EXPECT_TRUE(first && second && first != second);
    EXPECT_TRUE(second->isVisible());
    korva::module::libExit();
    EXPECT_TRUE(!first && !second);
    EXPECT_EQ(F_Erro, nullptr);
    EXPECT_EQ(DataModule_Library, nullptr);
    // Loaded again so that the libExit in TearDown has a module to release.
    korva::module::libraryLoad(Kind::Cattlebill);
}

TEST_F(ModuleLife, ErrorWindowShowsTheUserMessageOrTheErrorItself) {
    sync();
    auto script = std::make_unique<ui::ScriptedPrompter>();
    auto* prompts = script.get();
    ui::ScopedPrompter scope(std::move(script));
    QString shown;
    ui::ModalDriver driver;
    // The handler reads this by reference: the first error copies the technical details, the
    // second leaves the clipboard alone.
    bool copia = true;
    driver.on("F_Erro", [&](ui::Form& janela) {
        shown = F_Erro->Memo1->toPlainText();
        if (copia) korva::test::chooseMenu(janela, "Copiar informações técnicas");
        return int(ui::mrOk);
    });
    // Translate returns after the modal handler has run, so shown is already filled. The window
    // drops the "ORA-20001: " prefix, while sMensagemTecnica keeps the full text.
    F_Erro->Translate(nullptr, db::DatabaseError(20001, "ORA-20001: Ordem de compra encerrada."));
    copia = false;
    EXPECT_EQ(shown, "Ordem de compra encerrada.");
    EXPECT_EQ(F_Erro->sMensagemTecnica, "ORA-20001: Ordem de compra encerrada.");
    EXPECT_EQ(prompts->clipboardText(),
              "****** Mensagem Exibida ******\r\nOrdem de compra encerrada.\r\n\r\n****** Mensagem Técnica "
              "******\r\nORA-20001: Ordem de compra encerrada.\r\n");
    // With the session gone the lookup fails: the error itself is shown, not lost.
    DataModule_Library->Database1.close();
    F_Erro->Translate(nullptr, std::runtime_error("Falha de rede"));
    EXPECT_EQ(shown, "Falha de rede");
}

// This runs outside the fixture because it loads another kind, so it must call libExit itself. The
// lookup windows are the reverse of Cattlebill's: XE is present and 5Report is not.
TEST(ModuleKinds, SalesnotesCarriesTheXeLookupWindow) {
    korva::module::libraryLoad(Kind::Salesnotes);
    EXPECT_NE(F_PesquisaGlobalXE, nullptr);
    EXPECT_EQ(F_PesquisaGlobal5Report, nullptr);
    korva::module::libExit();
    EXPECT_EQ(F_PesquisaGlobalXE, nullptr);
}

}  // namespace
