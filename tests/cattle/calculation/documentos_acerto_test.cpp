// "Documentos Financeiros" of the settlement document on the demo plant: order 71's settlement posted by the
// document, then its promissory note and receipt printed to PDF from the financial-documents window.
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "cattle/calculation/documentos_financeiros.h"
#include "platform/report/render.h"
#include "tests/cattle/settlement/acerto_fixture.h"

namespace acerto_test {

namespace {

// The detail window's save of a new settlement of order 71 (lot 71 of João Batista Ferreira's property).
class NovoAcerto : public IItemFaturamentoDetalhe {
  public:
    explicit NovoAcerto(TF_FaturamentoDetalhe& d) : d_(d) {}
    void NovoRegistro(db::Query& q) override {
        q.append();
        q.fieldByName("CODIGO_ENTIDADE").setAsFloat(2001);
        q.fieldByName("ID_PROPRIEDADE_RURAL").setAsFloat(201);
        q.fieldByName("VALOR_BRUTO").setAsFloat(174438.20);
        q.fieldByName("ALIQUOTA_FUNRURAL").setAsFloat(1.5);
        q.fieldByName("VALOR_FUNRURAL").setAsFloat(2616.57);
        q.fieldByName("VALOR_LIQUIDO").setAsFloat(171821.63);
        db::defaultDatabase()->connection().execute("INSERT INTO KORVA_PEC.ACERTO_LOTE (ID_ACERTO, ID_LOTE_ABATE) VALUES (:A, 71)",
                                                    {{"A", q.fieldByName("ID_ACERTO").value()}});
        d_.GravaAcerto("N", 1.5, 71);
    }
    void AlteraRegistro(db::Query&) override {}
    QString UFPropriedade(double) override { return "MS"; }
    double AliquotaIcmsForaEstado() override { return 7; }
    double AliquotaIcmsCalculo() override { return 12; }
    void PostaOcorrencias() override {}
    void ReabreFormasPagamento() override {}
    double LoteAbatidoAtual() override { return 71; }
    NotasTerceiros NotasPessoaJuridica() override { return {}; }

  private:
    TF_FaturamentoDetalhe& d_;
};

QString textoPdf(const report::Document& doc, const QString& arquivo) {
    report::renderPdf(doc, arquivo);
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

}  // namespace

TEST_F(Acerto, FinancialDocumentsOfAPostedSettlementPrintToPdf) {
    QTemporaryDir dir;
    const auto fabrica = TF_FaturamentoDetalhe::CriaItemFaturamentoDetalhe;
    TF_FaturamentoDetalhe::CriaItemFaturamentoDetalhe = [](TF_FaturamentoDetalhe& d) {
        return std::unique_ptr<IItemFaturamentoDetalhe>(new NovoAcerto(d));
    };
    calculo::registraReciboAdiantamento();
    QString promissoria, recibo;
    TF_FaturamentoEntrada& j = abrePrincipal(71);
    ui::ModalDriver m;
    m.on("F_FaturamentoDetalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_FaturamentoDetalhe&>(f);
        d.SpeedButton4->click();  // Novo Acerto
        d.SpeedButton8->click();  // Documentos Financeiros
        return int(ui::mrOk);
    });
    m.on("F_RFaturamentoEntrada", [&](ui::Form& f) {
        auto& r = static_cast<TF_RFaturamentoEntrada&>(f);
        promissoria = textoPdf(r.documento(), dir.filePath("np.pdf"));
        r.RadioButton3->click();
        recibo = textoPdf(r.documento(), dir.filePath("recibo.pdf"));
        return int(ui::mrOk);
    });
    j.B_Altera->click();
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
    EXPECT_TRUE(recibo.contains(QStringLiteral("RECIBO")));
    EXPECT_TRUE(recibo.contains(QStringLiteral("total líquido da")));
}

}  // namespace acerto_test
