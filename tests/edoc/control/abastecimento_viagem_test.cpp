// The fuelling orders of the ticked CT-e's trips, printed from the manager console's documents window: one
// half-A4 page per order, read back from the PDF as the station reads it.
#include <gtest/gtest.h>

#include "edoc/control/edoc_impressao_documentos.h"
#include "edoc/manager/e_doc.h"
#include "platform/report/document.h"
#include "platform/report/render.h"
#include "platform/ui/controls.h"
#include "tests/edoc/control/edoc_fixture.h"
#include "tests/edoc/documentos_transporte.h"
#include "tests/support/clock.h"
#include "tests/support/png.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace korva::test {

namespace {

// The demo's two CT-e of Frigovale authorised, each on a trip of its own: trip 7801 (CT-e 7601, number 1234)
// has the demo's orders 78011 (300 litres) and 78012 (fill the tank); trip 7802 (CT-e 7602, number 1235) gets
// an order of 150.5 litres at the same station.
class AbastecimentoViagem : public EdocTest {
protected:
    void SetUp() override {
        EdocTest::SetUp();
        executa("UPDATE KORVA_FIS.CTE SET SITUACAO = 'A' WHERE ID_CTE IN (7601, 7602)");
        pedido(78021, "LITROS = 150.5");
        report::setPreviewHandler([this](const report::Document& d) { previstos << d; });
    }
    void TearDown() override {
        report::setPreviewHandler({});
        EdocTest::TearDown();
    }
    // A fuelling order of trip 7802 at the demo's station.
    void pedido(int id, const QString& set) {
        executa(QString("INSERT INTO KORVA_FIS.CTE_VIAGEM_ABASTECIMENTO (ID_CTE_VIAGEM_ABASTECIMENTO, ID_CTE_VIAGEM, "
                        "CODIGO_FORNECEDOR) VALUES (%1, 7802, 97660)")
                    .arg(id));
        executa(QString("UPDATE KORVA_FIS.CTE_VIAGEM_ABASTECIMENTO SET %1 WHERE ID_CTE_VIAGEM_ABASTECIMENTO = %2")
                    .arg(set)
                    .arg(id));
    }
    // The console opened on both CT-e (or, `porViagem`, on both trips), the user ticking those of the numbers
    // given, pressing "Documentos" and previewing only the fuelling document; `avisos` are the messages the
    // user reads on the way.
    void imprimir(const QStringList& numeros, const QStringList& avisos, bool porViagem = false) {
        LimpaClausulaIn(porViagem ? 14 : 15);
        InsereClausulaIn(porViagem ? 14 : 15, porViagem ? 7801 : 7601);
        InsereClausulaIn(porViagem ? 14 : 15, porViagem ? 7802 : 7602);
        ui::ModalDriver driver;
        driver.on("F_eDocImpressaoDocumentos", [](ui::Form& f) {
            auto& d = static_cast<TF_eDocImpressaoDocumentos&>(f);
            hands::visualizarSo(d, d.chkAbastecimento);
            return int(ui::mrCancel);
        });
        driver.on("F_eDoc", [&](ui::Form& f) {
            auto& c = static_cast<TF_eDoc&>(f);
            auto* grade = porViagem ? c.cxGridDBTViagem : c.cxGridDBTCTeAvulso;
            for (const QString& numero : numeros) {
                const int linha = hands::rowShowing(grade, numero);
                EXPECT_GE(linha, 0) << qPrintable(numero);
                if (linha >= 0) hands::clickCell(grade, linha, grade->columnOfField("SEL"));
            }
            hands::press(c.btnDocumentos);
            return int(ui::mrOk);
        });
        prompts->answer(ui::mrOk, "Não foi possível localizar o certificado digital.");  // no manager listens here
        for (const QString& aviso : avisos) prompts->answer(ui::mrOk, aviso);
        TF_eDoc console;
        if (porViagem)
            console.gerenciarViagem();
        else
            console.gerenciarCTe();
    }
    QList<report::Document> previstos;
};

}  // namespace

// Both ticked CT-e print the orders of their trips, in order number, each on its own half-A4 page with the
// emitter's heading, the station, the vehicle, the driver, the quantity and the signatures; the line the sheet
// is cut on comes on the first and third order (the upper halves of the A4 sheets).
TEST_F(AbastecimentoViagem, EveryTickedCtePrintsItsTripsOrdersOnePerHalfSheet) {
    OnDay dia(QDate(2026, 3, 10));
    sessao().execute("UPDATE KORVA_FIS.EMPRESA SET LOGOTIPO = :L WHERE CODIGO_EMPRESA = 1",
                     {{"L", pngDeUmaCor(8, 8, Qt::red)}});
    imprimir({"1234", "1235"}, {"Processo Concluído!"});
    ASSERT_EQ(previstos.size(), 1);
    const report::Document& doc = previstos[0];
    ASSERT_EQ(doc.pageCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(doc.page(i).widthMm, 210);
        EXPECT_DOUBLE_EQ(doc.page(i).heightMm, 148.5);
        int divisorias = 0, logotipos = 0;
        for (const report::Item& item : doc.page(i).items) {
            divisorias += item.name == "ppLinhaDivisoria";
            logotipos += item.name == "ppImage1" && item.image.pixelColor(0, 0) == QColor(Qt::red);
        }
        EXPECT_EQ(divisorias, i == 1 ? 0 : 1) << "page " << i + 1;
        EXPECT_EQ(logotipos, 1) << "page " << i + 1;
    }

    const QStringList paginas = paginasDoPdf(previstos.last());
    ASSERT_EQ(paginas.size(), 3) << qPrintable(paginas.join("\n"));
    const struct {
        const char* numero;
        const char* quantidade;
    } ordens[] = {{"Nº 78011", "QUANTIDADE: 300 LITROS"},
                  {"Nº 78012", "QUANTIDADE: COMPLETAR O TANQUE"},
                  {"Nº 78021", "QUANTIDADE: 150,5 LITROS"}};
    for (int i = 0; i < 3; ++i) {
        const QString& p = paginas[i];
        for (const QString& esperado :
             {QString(ordens[i].numero), QString(ordens[i].quantidade), QString("ORDEM DE ABASTECIMENTO"),
              QString("Frigorífico Vale do Boi Ltda"),
              QString("Rodovia MS-040, km 12, Distrito Industrial, Campo Grande - MS."),
              QString("CNPJ: 12.345.678/0001-95 Insc. Estadual: 28.312.345-1"), QString("Fone: (67) 3321-4400"),
              QString("DATA: 10/03/2026"), QString("POSTO: Posto Estrada Real Ltda"), QString("LOCAL: TERENOS - MS")})
            EXPECT_TRUE(p.contains(esperado)) << "page " << i + 1 << ": " << qPrintable(esperado) << "\n" << qPrintable(p);
    }
    // Trip 7801 runs Transvale's tractor on diesel, driven by the CT-e's driver; its orders are the manager's.
    for (const QString& esperado :
         {QString("PLACAS: ABC1D23"), QString("MOTORISTA: JOAO DA SILVA"), QString("CPF: 123.456.789-09"),
          QString("COMBUSTÍVEL: OLEO DIESEL S10"), QString("Motorista: JOAO DA SILVA"), QString("Marcos Antônio Prado")})
        EXPECT_TRUE(paginas[0].contains(esperado)) << qPrintable(esperado) << "\n" << qPrintable(paginas[0]);
}

// Orders already used are left out, ticked on the trip tab: those of a CT-e typed by hand (a manual category),
// a cancelled one and one the station's incoming note already accounts for; with nothing left the user is told so.
TEST_F(AbastecimentoViagem, OrdersOfManualCteCancelledOrAlreadyInvoicedAreNotPrinted) {
    executa("UPDATE KORVA_FIS.CTE SET CATEGORIA_MANUAL = 1 WHERE ID_CTE = 7601");
    pedido(78022, "LITROS = 80, CANCELADO = 1");
    pedido(78023, "LITROS = 90, SEQUENCIAL_NOTA_ENTRADA = (SELECT MIN(SEQUENCIAL_NOTA_ENTRADA) FROM KORVA_MAT.NOTA_ENTRADA)");
    imprimir({"1234", "1235"}, {"Processo Concluído!"}, true);
    ASSERT_EQ(previstos.size(), 1);
    const QStringList paginas = paginasDoPdf(previstos.last());
    ASSERT_EQ(paginas.size(), 1) << qPrintable(paginas.join("\n"));
    EXPECT_TRUE(paginas[0].contains("Nº 78021")) << qPrintable(paginas[0]);

    executa("UPDATE KORVA_FIS.CTE_VIAGEM_ABASTECIMENTO SET CANCELADO = 1 WHERE ID_CTE_VIAGEM_ABASTECIMENTO = 78021");
    imprimir({"1234", "1235"}, {"Não foi Encontrado Dados para a Impressão!", "Processo Concluído!"}, true);
    EXPECT_EQ(previstos.size(), 1);
    EXPECT_EQ(prompts->pendingAnswers(), 0);
}

}  // namespace korva::test
