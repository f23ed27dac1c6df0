// The conference report of CT-e not printable yet, over the demo carrier's CT-e 7601 (road modal, an NF-e
// and a paper note, two service components, cargo, insurance, two vehicles and a driver).
#include "edoc/native/dacte_conferencia.h"

#include <QWidget>
#include <QTemporaryDir>

#include "framework/korva.h"
#include "platform/report/render.h"
#include "tests/platform/fiscal/pdf_text.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/support/temp_database.h"

namespace {

class DacteConferenciaTest : public korva::test::UiTest {
  protected:
    void SetUp() override {
        db_ = std::make_unique<korva::test::TempDatabase>();
        UiTest::SetUp();
        for (const char* sql : {
                 "INSERT INTO KORVA_FIS.CTE_VALE_PEDAGIO (ID_CTE_VALE_PEDAGIO, ID_CTE, CNPJ_FORNECEDOR, NUMERO_COMPRA, "
                 "CNPJ_PAGADOR) VALUES (76011, 7601, '11111111000191', 'VP-77', '78393592000146')",
                 "INSERT INTO KORVA_FIS.CTE_MOTORISTA (ID_CTE_MOTORISTA, ID_CTE, NOME, CPF) VALUES (76012, 7601, "
                 "'MARIA SOUZA', '987.654.321-00')",
                 "UPDATE KORVA_FIS.CTE SET FORMA_PAGAMENTO = 1, LOTACAO = 1, CIOT = '123456789012', "
                 "DEST_SUFRAMA = '123456789', OUTRAS_CARACTERISTICAS_CARGA = 'RESFRIADA' WHERE ID_CTE = 7601",
             })
            db_->host().execute(sql);
    }
    void TearDown() override {
        UiTest::TearDown();
        db_.reset();
    }
    static QStringList textos(const report::Document& d, int pagina) { return d.page(pagina).texts(); }

    std::unique_ptr<korva::test::TempDatabase> db_;
};

// The DACTE layout of a CT-e issued here: title, identification and key, the parties with the taker by
// its role, cargo and insurance, components with the tariff, tax, documents (the NF-e by its key, the
// paper note by issuer and series/number), observations and the road modal with its vehicles, toll
// voucher and driver.
TEST_F(DacteConferenciaTest, LeiauteCompletoDoDacte) {
    LimpaClausulaIn(5);
    InsereClausulaIn(5, 7601.0);
    TDacteConferencia relatorio;
    const report::Document d = relatorio.gerar(false);
    ASSERT_GE(d.pageCount(), 1);
    QStringList t;
    for (int p = 0; p < d.pageCount(); ++p) t << textos(d, p);
    for (const char* texto :
         {"DACTE", "Documento Auxiliar de Conhecimento Transporte Eletrônico", "MODAL", "RODOVIÁRIO", "Documento", "sem",
          "Valor Fiscal", "57", "1234", "1/1", "15/06/2025 10:30:00", "123456789", "CHAVE DE ACESSO",
          "50250678393592000146570010000012341000012346", "CT-e Normal", "Normal", "Remetente", "A PAGAR",
          "6353 - PRESTACAO DE SERVICO DE TRANSPORTE", "CAMPO GRANDE - MS", "SAO PAULO - SP", "REMETENTE:",
          "DESTINATÁRIO:", "EXPEDIDOR:", "RECEBEDOR:", "TOMADOR DE SERVIÇO:", "Casa de Carnes Paulista",
          "Rua das Flores, 100 - Centro", "61.222.333/0001-50", "111222330446", "BRASIL", "(11) 3333-4444",
          "CARNE BOVINA", "RESFRIADA", "120.000,00", "SEGURADORA BOA", "Emitente do CT-e", "AP-100", "AV-1",
          "FRETE PESO SOBRE VALOR", "3.300,00", "PEDAGIO", "200,00", "TARIFA", "3.500,00",
          "(00) Tributada integralmente", "420,00", "12,00", "0,00", "NFe", "NF", "1/778",
          "CHAVE: 50250678393592000146550010000006041028190690 NF 000000604", "Entrega agendada", "12345678", "SIM",
          "123456789012", "Tração", "ABC1D23", "Reboque", "XYZ9K87", "11111111000191", "VP-77", "78393592000146",
          "JOAO DA SILVA", "123.456.789-09", "IDENTIFICAÇÃO DOS LACRES EM TRÂNSITO", "USO EXCLUSIVO DO EMISSOR DO CTe",
          "RESERVADO AO FISCO", "RNTC DA EMPRESA", "DATA PREVISTA DE ENTREGA", "IDENTIFICAÇÃO DO CONJUTO DO TRANSPORTADOR",
          "INFORMAÇÕES REFERENTES AO VALE-PEDÁGIO", "COMPONENTES DO VALOR DA PRESTAÇÃO DE SERVIÇO",
          "INFORMAÇÕES RELATIVAS AO IMPOSTO", "SITUAÇÃO TIRBUTÁRIA", "% RED.BC.CALC.", "ICMST ST", "OBSERVAÇÕES"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(texto))) << texto;
    // The cargo quantity with four decimals, as gross weight and as the calculation weight.
    EXPECT_EQ(t.count("24500,5000"), 2);
    // The tariff: 3,500.00 of components over 24.5005 thousand kg.
    EXPECT_TRUE(t.contains("142,85")) << qPrintable(t.join("|"));
    // The sender, the taker (the sender here) and the issuer of the paper note; the NF-e line only its key.
    EXPECT_EQ(t.count("61.222.333/0001-50"), 3);
    // Two drivers and one toll voucher: two lines, each printed once.
    EXPECT_EQ(t.count("VP-77"), 1);
    EXPECT_EQ(t.count("JOAO DA SILVA"), 1);
    EXPECT_EQ(t.count("MARIA SOUZA"), 1);
    // The tractor before the trailer.
    EXPECT_LT(t.indexOf("Tração"), t.indexOf("Reboque"));
    EXPECT_EQ(t.count("TARIFA"), 1);  // no tariff column on the DACTE

    QTemporaryDir dir;
    const QString pdf = dir.filePath("dacte.pdf");
    report::renderPdf(d, pdf);
    const QString texto = samples::pdfText(pdf);
    for (const char* parte : {"DACTE", "CHAVE DE ACESSO", "Casa de Carnes Paulista", "142,85", "JOAO DA SILVA"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(parte))) << parte;
}

// Manual bills under key 25: titled "CT", without key or authenticity notice, with the tariff column;
// each CT-e on its own page with its own sheet label.
TEST_F(DacteConferenciaTest, BilhetesManuaisSemChaveComTarifa) {
    LimpaClausulaIn(25);
    InsereClausulaIn(25, 7601.0);
    InsereClausulaIn(25, 7602.0);
    TDacteConferencia relatorio;
    const report::Document d = relatorio.gerar(true);
    ASSERT_EQ(d.pageCount(), 2);
    const QStringList primeira = textos(d, 0), segunda = textos(d, 1);
    for (const QStringList& t : {primeira, segunda}) {
        EXPECT_TRUE(t.contains("CT"));
        EXPECT_TRUE(t.contains("Conhecimento Transporte "));
        EXPECT_FALSE(t.contains("DACTE"));
        EXPECT_FALSE(t.contains("CHAVE DE ACESSO"));
        EXPECT_FALSE(t.filter("autenticidade").size());
        EXPECT_EQ(t.count("TARIFA"), 2);  // the column and the tariff's own line
    }
    EXPECT_TRUE(primeira.contains("1234"));
    EXPECT_TRUE(primeira.contains("1/1"));
    EXPECT_TRUE(segunda.contains("1235"));
    EXPECT_TRUE(segunda.contains("1/2"));
    // Key 5 is empty: the report of the CT-e issued here has no page.
    LimpaClausulaIn(5);
    EXPECT_EQ(relatorio.gerar(false).pageCount(), 0);
}

}  // namespace
