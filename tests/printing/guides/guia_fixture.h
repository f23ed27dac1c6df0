#pragma once
// The certificate window's fixture (load 500, orders 701 and 702, pages kept in memory, date 16/03/2026) with
// the guide rows registered beside the certificate rows and the document type set to the transit guide.
#include "tests/printing/certificates/certificado_fixture.h"

#include <functional>

#include "framework/korva.h"
#include "platform/ui/controls.h"
#include "printing/guides/layouts_guia.h"

namespace guia_test {

// A layout case of a golden table: the golden file, the export, the ticked orders and the preparation.
class Guias;
struct CasoGuia {
    const char* arquivo;
    const char* layout;
    QList<int> pedidos;
    std::function<void(Guias&)> prepara;
};

inline void PrintTo(const CasoGuia& c, std::ostream* os) { *os << c.arquivo; }
// The test's name: the golden file's, without its extension and underscores.
inline std::string nomeCaso(const ::testing::TestParamInfo<CasoGuia>& info) {
    return QString::fromLatin1(info.param.arquivo).section('.', 0, 0).remove('_').toStdString();
}

// The printer's plain text against its golden file of tests/printing/guides/golden.
inline void confereGuia(const QString& nome, const report::TextPrinter& p) {
    korva::test::confereDourado("printing/guides/golden", nome, p.plainText("\n"));
}

class Guias : public certificado_test::Certificados {
  protected:
    void SetUp() override {
        Certificados::SetUp();
        registraLayouts(layoutsGuia());
        j->MovrenRadioGroup1->setItemIndex(0);
        executa("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = NULL");
        executa("UPDATE KORVA_FIN.CLIENTE SET CIDADE = 'Dourados' WHERE CODIGO_CLIENTE = 200");
    }

  public:
    // Prints a golden-table case: no message on the way, the pages as in its golden file.
    void confereCaso(const CasoGuia& c) {
        if (c.prepara) c.prepara(*this);
        const report::TextPrinter& p = imprime(c.layout, c.pedidos);
        EXPECT_TRUE(prompts->texts().isEmpty()) << qPrintable(prompts->texts().join("|"));
        confereGuia(c.arquivo, p);
    }
    TF_CertificadoInspecao& janela() { return *j; }
    // The production and validity text every report row carries.
    void validade(const QString& texto) {
        const QString atual = validade_.isNull() ? TF_CertificadoInspecao::sqlProducaoValidade() : "'" + validade_ + "'";
        SubstituiNaSQL(*j->Q_RelatorioCertificado, atual + " PRODUCAO_VALIDADE_PRODUTO",
                       "'" + texto + "' PRODUCAO_VALIDADE_PRODUTO");
        validade_ = texto;
    }
    void parametrosEmpresa(int imprimeDados, int somaFrete) {
        executa(QString("UPDATE KORVA_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = %1, SOMA_FRETE_NOTA = %2")
                    .arg(imprimeDados)
                    .arg(somaFrete));
    }


  private:
    QString validade_;
};

}  // namespace guia_test
