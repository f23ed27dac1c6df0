// The promissory notes of a note's payable and the freight file of the selected notes.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "cattle/settlement/arquivo_frete.h"
#include "cattle/settlement/nota_entrada_dialogos.h"
#include "cattle/settlement/nota_promissoria.h"
#include "framework/pesquisa_global2.h"
#include "framework/preview.h"
#include "platform/db/dates.h"
#include "platform/db/settings.h"
#include "platform/dbroutines/routines.h"
#include "platform/report/render.h"
#include "tests/cattle/settlement/notas_fixture.h"
#include "tests/platform/fiscal/pdf_text.h"
#include "tests/cattle/busca_digitada.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace notas_test {

TEST_F(Notas, TheDayAndTheAmountAreWrittenOutAsTheNotesPrintThem) {
    struct Dia {
        int dia;
        const char* texto;
    } dias[] = {{1, "Um"}, {14, "Quatorze"}, {21, "Vinte e Um"}, {23, "Vinte e Três"}, {31, "Trinta e Um"}, {0, ""}, {32, ""}};
    for (const Dia& d : dias) EXPECT_EQ(DiaExtenso(d.dia), QString::fromUtf8(d.texto)) << d.dia;
    EXPECT_EQ(ValorExtensoNotaPromissoria(700), "(" + dbroutines::valorPorExtenso(700).toUpper() + ")");
    EXPECT_TRUE(ValorExtensoNotaPromissoria(1234.56).contains("REAIS E CINQUENTA E SEIS CENTAVOS"));
    // The month of a date as the database writes it: upper case, padded to the longest month's name.
    EXPECT_EQ(scalar("SELECT TO_CHAR(TO_DATE('15/03/2026', 'DD/MM/YYYY'), 'MONTH') FROM DUAL").toString(), "MARÇO    ");
}

TEST_F(Notas, BothPromissoryNotesPrintTwoCopiesOfThePayable) {
    // The issuer is an entity of type 7 (the plant may have that type already).
    exec("INSERT INTO KORVA_VEN.TIPO_ENTIDADE (ID_TIPO_ENTIDADE, CODIGO_TIPO_ENTIDADE) SELECT 70, 7 FROM DUAL\n"
         " WHERE NOT EXISTS (SELECT 1 FROM KORVA_VEN.TIPO_ENTIDADE WHERE CODIGO_TIPO_ENTIDADE = 7)");
    exec("INSERT INTO KORVA_VEN.RELACIONAMENTO_ENTIDADE (ID_ENTIDADE, ID_TIPO_ENTIDADE)\n"
         " SELECT 60, ID_TIPO_ENTIDADE FROM KORVA_VEN.TIPO_ENTIDADE WHERE CODIGO_TIPO_ENTIDADE = 7");
    exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, ORIGEM, VALOR,\n"
         " SEQUENCIAL_NOTA_ENTRADA, DATA_EMISSAO, DATA_VENCIMENTO) VALUES (90, 1, 310, 'M', 1500, 9001,\n"
         " TO_DATE('02/03/2026', 'DD/MM/YYYY'), TO_DATE('14/03/2026', 'DD/MM/YYYY'))");
    TF_NotaEntrada& j = abre();
    ASSERT_TRUE(j.MainTable->locate("SEQUENCIAL_NOTA_ENTRADA", 9001));
    ui::ModalDriver driver;
    driver.on("F_PesquisaGlobal5", [](ui::Form& f) {
        auto& p = static_cast<TPesquisaBase&>(f);
        cattle_test::digitaBusca(p, "Lenha");
        return int(ui::mrNone);
    });
    driver.on("F_Preview", [](ui::Form&) { return int(ui::mrOk); });
    driver.on("F_NotaEntradaDetalheCompraReferente", [](ui::Form& f) {
        hands::press(static_cast<TF_NotaEntradaDetalheCompraReferente&>(f).B_OK);
        return int(ui::mrOk);
    });
    QTemporaryDir dir;
    noEditor(j, [&](TF_NotaEntradaDetalhe& d) {
        hands::press(d.B_NotaPromissoria);
        ASSERT_NE(d.ultimoDocumento(), nullptr);
        const report::Document simples = *d.ultimoDocumento();
        EXPECT_EQ(simples.findTextContaining("Vencimento 14 de MARÇO").size(), 2u);
        EXPECT_EQ(simples.findText("Aos Quatorze dia(s) do mes de MARÇO     de 2026").size(), 2u);
        EXPECT_EQ(simples.findTextContaining("(MIL E QUINHENTOS REAIS)").size(), 2u);
        EXPECT_EQ(simples.findText("Emitente Lenha Pantanal Ltda").size(), 2u);
        EXPECT_EQ(simples.findText("Cópia").size(), 1u);
        const QString pdf = dir.filePath("np.pdf");
        report::renderPdf(simples, pdf);
        const QString texto = samples::pdfText(pdf);
        if (!texto.isEmpty()) {
            EXPECT_TRUE(texto.contains("Aos Quatorze dia(s) do mes de MARÇO")) << texto.toStdString();
            EXPECT_TRUE(texto.contains("R$ 1.500,00"));
        }

        hands::press(d.B_NotaPromissoriaRural);
        const report::Document rural = *d.ultimoDocumento();
        EXPECT_EQ(rural.findText("pelo valor da compra que lhe fizemos de de Lenha conforme Nota(s) Fiscal(is)").size(), 2u);
        EXPECT_EQ(rural.findText("Fatura Nº (s) 1501  30 M3").size(), 2u);
        EXPECT_EQ(rural.findTextContaining("pagaremos à Lenha Pantanal Ltda").size(), 2u);
        EXPECT_EQ(rural.findTextContaining("45.678.901/0001-75").size(), 2u);
    });
    // A payable of a client is made out to the client, its CPF printed with the mask whatever way it is stored.
    exec("UPDATE KORVA_VEN.ENTIDADE SET CPF_CNPJ = '12345678909' WHERE CODIGO_ENTIDADE = 2001");
    exec("UPDATE KORVA_FIN.TITULO_PAGAR SET CODIGO_CLIENTE = 2001 WHERE SEQUENCIAL_TITULO_PAGAR = 90");
    noEditor(j, [&](TF_NotaEntradaDetalhe& d) {
        hands::press(d.B_NotaPromissoria);
        ASSERT_NE(d.ultimoDocumento(), nullptr);
        const report::Document cliente = *d.ultimoDocumento();
        EXPECT_EQ(cliente.findTextContaining("João Batista Ferreira").size(), 2u);
        EXPECT_EQ(cliente.findTextContaining("123.456.789-09").size(), 2u);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

class Frete : public Notas {
  protected:
    void SetUp() override {
        Notas::SetUp();
        korva::overrideSetting("notas_entrada/pasta_arquivo_frete", pasta.path());
    }
    void TearDown() override {
        korva::overrideSetting("notas_entrada/pasta_arquivo_frete", QVariant());
        Notas::TearDown();
    }
    QByteArray arquivo(const QString& nome = "FRETENFE.TXT") {
        QFile f(QDir(pasta.path()).filePath(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir pasta;
};

TEST_F(Frete, OneNoteWritesItsSupplierAndSeveralNotesTheirSums) {
    exec("UPDATE KORVA_MAT.FORNECEDOR SET CIDADE = 'Três Lagoas' WHERE CODIGO_FORNECEDOR = 310");
    const QString data = db::serverToday().addDays(-2).toString("dd/MM/yyyy");
    TF_NotaEntrada& j = abre();
    seleciona(j, 9001);
    prompts->answer(ui::mrOk, "Arquivo Gerado com Sucesso!!!");
    hands::press(j.B_Pesquisa_Principal);
    QByteArray esperado =
        "1 ,1501  ,\"Lenha Pantanal Ltda                     \",\"Estrada da Lenha 500                    \","
        "\"Tr\xEAs Lagoas         \",\"283.777.117         \",\"45.678.901/0001-75\",\"ABC 1D23\",\"MS\","
        "\"M3                  \",\"LENHA               \",\"1\",\"MS\",\"Campo Grande        \",\"" +
        data.toLatin1() + "\",30,12000,1500\r\n";
    EXPECT_EQ(arquivo(), esperado);

    notaServico(9130, 1502, 250.5);
    hands::press(j.B_Localiza);
    seleciona(j, 9130);
    seleciona(j, 9001);
    prompts->answer(ui::mrOk, "Arquivo Gerado com Sucesso!!!");
    hands::press(j.B_Pesquisa_Principal);
    esperado = "1 ,1501  ,\"DIVERSOS                               \",\"DIVERSOS                               \","
               "\"DIVERSOS           \",\"                   \",\"                 \",\"DIVERSO\",\"MS\","
               "\"M3                  \",\"LENHA               \",\"1\",\"MS\",\"Campo Grande        \",\"" +
               data.toLatin1() + "\",30,12100,1750.5\r\n";
    EXPECT_EQ(arquivo(), esperado);
    EXPECT_TRUE(arquivo("FRETENFE.OLD").startsWith("1 ,1501  ,\"Lenha"));
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// Without rows the previous record is moved to FRETENFE.OLD and FRETENFE.TXT is left empty, so the importer does
// not read it twice; without a selection nothing is touched.
TEST_F(Frete, WithoutRowsThePreviousRecordIsMovedAsideAndTheFileLeftEmpty) {
    TF_NotaEntrada& j = abre();
    seleciona(j, 9001);
    prompts->answer(ui::mrOk, "Arquivo Gerado com Sucesso!!!");
    hands::press(j.B_Pesquisa_Principal);
    const QByteArray anterior = arquivo();
    ASSERT_FALSE(anterior.isEmpty());
    // The selected note vanished from under the list: nothing to write.
    exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET CODIGO_FORNECEDOR = 999 WHERE SEQUENCIAL_NOTA_ENTRADA = 9001");
    prompts->answer(ui::mrOk, "Não há dados Suficientes para a geração do Arquivo!!!");
    hands::press(j.B_Pesquisa_Principal);
    EXPECT_TRUE(QFile::exists(QDir(pasta.path()).filePath("FRETENFE.TXT")));
    EXPECT_TRUE(arquivo().isEmpty());
    EXPECT_EQ(arquivo("FRETENFE.OLD"), anterior);
    j.DBGrid1->clearSelectedRows();
    prompts->answer(ui::mrOk, "ATENÇÃO: É necessário selecionar a(s) nota(s) !");
    hands::press(j.B_Pesquisa_Principal);
    EXPECT_TRUE(arquivo().isEmpty());
    EXPECT_EQ(arquivo("FRETENFE.OLD"), anterior);
}

}  // namespace notas_test
