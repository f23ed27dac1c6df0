// "Documentos Financeiros" of the settlement document on the demo plant: order 71's settlement posted by the
// document, then its promissory note and receipt printed to PDF from the financial-documents window.
#include <QTemporaryDir>

#include "cattle/calculation/documentos_financeiros.h"
#include "platform/report/render.h"
#include "tests/platform/fiscal/pdf_text.h"
#include "tests/cattle/settlement/acerto_fixture.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace acerto_test {

namespace {

QString textoPdf(const report::Document& doc, const QString& arquivo) {
    report::renderPdf(doc, arquivo);
    return samples::pdfText(arquivo).simplified();
}

}  // namespace

TEST_F(Acerto, FinancialDocumentsOfAPostedSettlementPrintToPdf) {
    QTemporaryDir dir;
    const auto fabrica = TF_FaturamentoDetalhe::CriaItemFaturamentoDetalhe;
    TF_FaturamentoDetalhe::CriaItemFaturamentoDetalhe = [](TF_FaturamentoDetalhe& d) {
        return std::unique_ptr<IItemFaturamentoDetalhe>(new DetalheNovoAcerto(d));
    };
    calculo::registraReciboAdiantamento();
    QString promissoria, recibo;
    TF_FaturamentoEntrada& j = abrePrincipal(71);
    ui::ModalDriver m;
    m.on("F_FaturamentoDetalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_FaturamentoDetalhe&>(f);
        hands::press(d.SpeedButton4);  // Novo Acerto
        hands::press(d.SpeedButton8);  // Documentos Financeiros
        return int(ui::mrOk);
    });
    m.on("F_RFaturamentoEntrada", [&](ui::Form& f) {
        auto& r = static_cast<TF_RFaturamentoEntrada&>(f);
        promissoria = textoPdf(r.documento(), dir.filePath("np.pdf"));
        hands::press(r.RadioButton3);
        recibo = textoPdf(r.documento(), dir.filePath("recibo.pdf"));
        return int(ui::mrOk);
    });
    hands::press(j.B_Altera);
    TF_FaturamentoDetalhe::CriaItemFaturamentoDetalhe = fabrica;

    ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_EQ(m.runs(), (QStringList{"F_FaturamentoDetalhe", "F_RFaturamentoEntrada"}));
    const int linhas = scalar("SELECT COUNT(*) FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO F, KORVA_PEC.ACERTO A WHERE "
                              "A.ID_ORDEM_COMPRA_GADO = 71 AND F.ID_ACERTO = A.ID_ACERTO AND F.SITUACAO_PAGAMENTO = 'C' "
                              "AND F.SEQUENCIAL_TITULO_PAGAR IS NOT NULL")
                           .toInt();
    ASSERT_GT(linhas, 0);
    // Two copies per payment line, the default issuer of the demo, the rancher as payee.
    EXPECT_EQ(promissoria.count(QStringLiteral("Cópia")), linhas) << promissoria.toStdString();
    EXPECT_TRUE(promissoria.contains(QStringLiteral("Emitente Carlos Henrique Nogueira")));
    EXPECT_TRUE(promissoria.contains(QStringLiteral("João Batista Ferreira")));
    EXPECT_TRUE(promissoria.contains(QStringLiteral(" REAIS")));
    EXPECT_TRUE(recibo.contains(QStringLiteral("DECLARO, para os devidos fins de direito, ter recebido da firma")));
    EXPECT_TRUE(recibo.contains(QStringLiteral("total líquido da")));
}

}  // namespace acerto_test
