// The error window: errors of the online accounting posting list the inconsistencies it recorded and
// clear them; every other error shows the database's user message.
#include <QRegularExpression>
#include <QTextEdit>

#include "framework/erro.h"
#include "framework/processar_contabilizacao_inconsistencia.h"
#include "platform/db/dates.h"
#include "platform/db/error.h"
#include "platform/dbroutines/pkg_inconsistencia_contabil.h"
#include "platform/report/render.h"
#include "platform/ui/controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/modal.h"
#include "tests/framework_forms/forms_fixture.h"
#include "tests/support/user_hands.h"

namespace {

using dbroutines::InconsistenciaContabil;

class ErrorWindow : public korva::test::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        janela = std::make_unique<TF_Erro>();
    }
    void TearDown() override {
        janela.reset();
        FormsTest::TearDown();
    }
    // What the posting notes while it runs, before it fails.
    void anota(const QString& especie, const QString& documento, const QString& descricao) {
        dbroutines::registraInconsistenciaContabil(
            sessao(), InconsistenciaContabil{1, QDate(2024, 5, 2), "CH-" + documento, especie, documento, descricao});
    }
    std::unique_ptr<TF_Erro> janela;
};

TEST_F(ErrorWindow, PostingErrorWithoutInconsistenciesShowsNothingAndEmptiesTheTable) {
    ui::ModalDriver driver;  // no window may open
    janela->Translate(nullptr, db::DatabaseError(20001, "ORA-20001: CTB_ONLINE - lançamento recusado"));
    EXPECT_TRUE(driver.runs().isEmpty());
    EXPECT_TRUE(prompts->prompts().isEmpty());
    EXPECT_EQ(contagem("KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO"), 0);
    EXPECT_TRUE(janela->sMensagemTecnica.isEmpty());
}

TEST_F(ErrorWindow, PostingErrorListsTheInconsistenciesModallyAndClearsThemAfterwards) {
    // One row already recorded for the session is kept and listed with the two the posting noted.
    sessao().execute("INSERT INTO KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, "
                     "DOCUMENTO, DESCRICAO_ERRO) VALUES (1, TO_DATE('01/05/2024','DD/MM/YYYY'), 'CH-9', 'NFE', '9', "
                     "'Conta contábil não informada')");
    anota("NFS", "120", "Histórico padrão inexistente");
    anota("CTE", "77", QString(300, 'x'));

    int linhas = -1;
    QString rodape, descricaoCurta;
    QStringList textosRelatorio;
    ui::ModalDriver driver;
    driver.on("F_ProcessarContabilizacaoInconsistencia", [&](ui::Form& f) {
        auto& w = static_cast<TF_ProcessarContabilizacaoInconsistencia&>(f);
        EXPECT_EQ(w.caption(), "Inconsistências Contábeis");
        linhas = w.cxGrid1->displayedRowCount();
        rodape = w.cxGrid1->footerText(0);
        // Ordered by date, then species: the earlier row first, then CTE before NFS.
        EXPECT_EQ(w.cxGrid1->displayedText(0, "Documento"), "9");
        EXPECT_EQ(w.cxGrid1->displayedText(1, "Espécie"), "CTE");
        descricaoCurta = w.cxGrid1->displayedText(1, "Descrição");
        w.Relatorio->setPrintDateTime(QDateTime(QDate(2024, 5, 3), QTime(10, 0)));
        const report::Document doc = w.Relatorio->run();
        for (const report::Page& p : doc.pages()) textosRelatorio << p.texts();
        return int(ui::mrOk);
    });
    janela->Translate(nullptr, db::DatabaseError(20001, "ORA-20001: CTB_ONLINE"));

    EXPECT_EQ(driver.runs(), QStringList{"F_ProcessarContabilizacaoInconsistencia"});
    EXPECT_EQ(linhas, 3);
    EXPECT_EQ(rodape, "Total:3");
    EXPECT_EQ(descricaoCurta.size(), 250);
    EXPECT_TRUE(textosRelatorio.contains("Relação Inconsistências Contabilização"));
    EXPECT_TRUE(textosRelatorio.contains("Empresa:"));
    EXPECT_TRUE(textosRelatorio.contains("Período:"));
    EXPECT_TRUE(textosRelatorio.contains("Histórico padrão inexistente"));
    EXPECT_TRUE(textosRelatorio.contains("Pag.:"));
    // The whole description prints, not the grid's first 250 characters.
    QString memo;
    for (const QString& t : textosRelatorio)
        if (t.contains("xxxxxxxxxx")) memo += t;
    memo.remove(QRegularExpression("\\s"));
    EXPECT_EQ(memo, QString(300, 'x'));
    EXPECT_EQ(contagem("KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO"), 0);
    EXPECT_EQ(dbroutines::inconsistenciasPendentes(sessao()), 0);
}

TEST_F(ErrorWindow, ReportHeaderCarriesTheCompanyAndTodayAsThePeriod) {
    TF_ProcessarContabilizacaoInconsistencia w;
    const QString hoje = db::serverToday().toString("dd/MM/yyyy");
    EXPECT_EQ(w.sPeriodoContabil, hoje + " a " + hoje);
    // The session's company, by its registered name in upper case.
    EXPECT_EQ(w.sEmpresaContabil, QString::fromUtf8("FRIGORÍFICO VALE DO BOI LTDA"));
    w.Q_Inconsistencia->open();
    const report::Document doc = w.Relatorio->run();
    ASSERT_GE(doc.pageCount(), 1);
    EXPECT_FALSE(doc.findText(w.sEmpresaContabil).empty());
    EXPECT_FALSE(doc.findText(w.sPeriodoContabil).empty());

    sessao().execute("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (7, 'Filial Três Lagoas')");
    sessao().execute("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(7); END;");
    TF_ProcessarContabilizacaoInconsistencia filial;
    EXPECT_EQ(filial.sEmpresaContabil, QString::fromUtf8("FILIAL TRÊS LAGOAS"));
}

TEST_F(ErrorWindow, PrintingSendsTheReportToThePrinterTheUserChose) {
    anota("NFE", "1", "Centro de custo inválido");
    QString erro;
    ui::setExceptionHandler([&](QObject*, const std::exception& e) { erro = ui::exceptionText(e); });
    ui::ModalDriver driver;
    driver.on("F_ProcessarContabilizacaoInconsistencia", [&](ui::Form& f) {
        auto& w = static_cast<TF_ProcessarContabilizacaoInconsistencia&>(f);
        // Cancelling the printer dialog prints nothing.
        prompts->answerPrinter({}, false);
        korva::test::press(w.B_Imprime);
        EXPECT_TRUE(erro.isEmpty());
        // A chosen printer gets the report (here none by that name is installed, so the output refuses).
        prompts->answerPrinter(ui::PrinterChoice{"Impressora Fiscal Inexistente", 1, 0, 0});
        korva::test::press(w.B_Imprime);
        return int(ui::mrOk);
    });
    janela->Translate(nullptr, std::runtime_error("CTB_ONLINE"));
    ASSERT_EQ(prompts->prompts().size(), 2);
    EXPECT_EQ(prompts->prompts()[1].type, ui::PromptType::Printer);
    EXPECT_EQ(erro, "Impressora não encontrada: Impressora Fiscal Inexistente");
    EXPECT_EQ(contagem("KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO"), 0);
}

TEST_F(ErrorWindow, AFailureWhileListingStillReleasesTheWindowAndClearsTheTable) {
    anota("NFE", "5", "Lote contábil fechado");
    ui::ModalDriver driver;
    QPointer<ui::Form> aberta;
    driver.on("F_ProcessarContabilizacaoInconsistencia", [&](ui::Form& f) -> int {
        aberta = &f;
        throw std::runtime_error("falha ao listar");
    });
    EXPECT_THROW(janela->Translate(nullptr, std::runtime_error("CTB_ONLINE")), std::runtime_error);
    EXPECT_TRUE(aberta.isNull());
    EXPECT_EQ(contagem("KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO"), 0);
    EXPECT_EQ(dbroutines::inconsistenciasPendentes(sessao()), 0);
}

TEST_F(ErrorWindow, OrdinaryErrorsShowTheUserMessageAndTheLastOneWins) {
    struct Caso {
        const char* erro;
        const char* mostrado;
    };
    // A lower-case marker is no posting error; two errors in a row: the second replaces both texts.
    const Caso casos[] = {{"ORA-20001: ctb_online sem período aberto", "ctb_online sem período aberto"},
                          {"ORA-20002: Pedido bloqueado.", "Pedido bloqueado."}};
    QString mostrado;
    ui::ModalDriver driver;
    driver.on("F_Erro", [&](ui::Form& f) {
        mostrado = janela->Memo1->toPlainText();
        EXPECT_FALSE(janela->Image2->isEmpty());  // the message icon
        korva::test::chooseMenu(f, "Copiar informações técnicas");
        return int(ui::mrOk);
    });
    for (const Caso& c : casos) {
        janela->Translate(nullptr, db::DatabaseError(20001, c.erro));
        EXPECT_EQ(mostrado, QString::fromUtf8(c.mostrado));
        EXPECT_EQ(janela->sMensagemTecnica, QString::fromUtf8(c.erro));
    }
    EXPECT_EQ(driver.runs(), (QStringList{"F_Erro", "F_Erro"}));
    EXPECT_EQ(prompts->clipboardText(),
              "****** Mensagem Exibida ******\r\nPedido bloqueado.\r\n\r\n****** Mensagem Técnica ******\r\n"
              "ORA-20002: Pedido bloqueado.\r\n");
}

TEST_F(ErrorWindow, EnterClosesTheErrorWindow) {
    int vezes = 0;
    ui::ModalDriver driver;
    driver.on("F_Erro", [&](ui::Form& f) {
        if (++vezes > 1) return int(ui::mrCancel);  // Enter did not close it
        janela->Memo1->setFocus();
        tecla(&f, Qt::Key_Return, "\r");
        return int(ui::mrNone);
    });
    janela->Translate(nullptr, std::runtime_error("Falha de comunicação"));
    EXPECT_EQ(vezes, 1);
    EXPECT_EQ(janela->modalResult(), ui::mrOk);
}

}  // namespace
