// The export dialog as a user meets it: the spreadsheet it saves has a number in every cell of a number
// column, also where the row has no value.
#include <QRegularExpression>

#include "framework/print_form5.h"
#include "framework/relatorio_exportar.h"
#include "platform/db/query.h"
#include "platform/ui/modal.h"
#include "tests/framework_reports/reports_fixture.h"
#include "tests/support/user_hands.h"

namespace {

using korva::test::ReportsTest;

TEST_F(ReportsTest, TheSpreadsheetOfTheExportDialogWritesZeroForAMissingNumber) {
    c().execute("CREATE TABLE TESTE_NULOS (NOME VARCHAR2(40), VALOR NUMBER(12,2), QTD NUMBER(5), DATA DATE)");
    c().execute("INSERT INTO TESTE_NULOS VALUES ('Ana', 2.5, 4, TO_DATE('01/02/2024', 'DD/MM/YYYY'))");
    c().execute("INSERT INTO TESTE_NULOS VALUES ('Bia', NULL, NULL, NULL)");
    db::Query q(&db->database());
    q.setSql("SELECT NOME, VALOR, QTD, DATA FROM TESTE_NULOS ORDER BY NOME");
    q.open();
    const QString xlsx = file("nulos.xlsx");
    TF_Print_Form5 janela;
    ui::ModalDriver driver;
    driver.on("F_RelatorioExportar", [&](ui::Form& f) {
        EXPECT_TRUE(korva::test::type(f, "caminho", xlsx));
        korva::test::answerNext(ui::mrNo, "Deseja visualizar a planilha?");
        EXPECT_TRUE(korva::test::press(f, "B_Localiza"));
        return int(ui::mrCancel);
    });
    janela.exportar_relatorio(&q, nullptr, 0);
    // Row 3 of the sheet is Bia's: its number cells hold 0, its date cell is absent or empty.
    const QString folha = sheet(xlsx);
    static const QRegularExpression linha3(R"(<row r="3"[^>]*>(.*?)</row>)");
    const QString bia = linha3.match(folha).captured(1);
    ASSERT_FALSE(bia.isEmpty()) << folha.toStdString();
    for (const char* celula : {"B3", "C3"}) {
        const QRegularExpression zero(QString(R"(<c r="%1"[^>]*><v>0</v></c>)").arg(celula));
        EXPECT_TRUE(zero.match(bia).hasMatch()) << celula << " in " << bia.toStdString();
    }
    EXPECT_FALSE(QRegularExpression(R"(<c r="D3"[^>]*><v>)").match(bia).hasMatch()) << bia.toStdString();
}

}  // namespace
