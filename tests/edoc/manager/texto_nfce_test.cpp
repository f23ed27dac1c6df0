// The coupon's document text: the demo coupon line for line, the payment groups and the intermediary.
#include <QRegularExpression>
#include <QTextEdit>
#include <functional>

#include "edoc/manager/servico_nfce.h"
#include "framework/conexao_firedac.h"
#include "platform/fiscal/schema_validator.h"
#include "platform/fiscal/signer.h"
#include "platform/fiscal/tx2_converter.h"
#include "tests/fakes/test_pki.h"
#include "platform/ui/guard.h"
#include "tests/edoc/records/records_fixture.h"
#include "tests/fakes/fake_manager.h"
#include "korva_paths.h"

using korva::test::RecordsTest;

namespace {

class TextoNFCeTest : public RecordsTest {
  protected:
    void SetUp() override {
        RecordsTest::SetUp();
        fd = std::make_unique<TConexaoFireDAC>(db->database());
        conexaoFireDAC = fd.get();
        c().execute("UPDATE KORVA_PDV.PARAMETROS SET EDOC_PORTA = :P", {{"P", QString::number(mgr.port())}});
        // The exit natures the demo coupons' items are sold under.
        sql("INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, TIPO_NATUREZA, DESCRICAO, NOME, OPERACAO) "
            "VALUES (5102, 'DS', 'Venda de mercadoria', 'Venda de mercadoria adquirida ou recebida de terceiros', 'S')");
        sql("INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, TIPO_NATUREZA, DESCRICAO, NOME, OPERACAO) "
            "VALUES (5405, 'DS', 'Venda com ST', 'Venda de mercadoria sujeita a ST', 'S')");
        // The same code among the entries is never an exit's name.
        sql("INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, TIPO_NATUREZA, DESCRICAO, NOME, OPERACAO) "
            "VALUES (5949, 'DE', 'Entrada', 'Outra entrada', 'E')");
        servico = std::make_unique<TServicoNFCe>(*fd);
        servico->ambiente = "Homologacao";
        servico->setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, 1, TOrigemEnvio_Log::oePDV);
    }
    void TearDown() override {
        servico.reset();
        conexaoFireDAC = nullptr;
        fd.reset();
        RecordsTest::TearDown();
    }
    QStringList texto(double id, TTipoEnvioNFCe tipo = TTipoEnvioNFCe::teNFCE) {
        TNFCe n;
        n.id_NFCe = id;
        n.TipoEnvio = tipo;
        servico->gerarTX2NFCe(n, &fita);
        QStringList t = *n.NFCe;
        return t;
    }

    fakes::FakeManager mgr;
    std::unique_ptr<TConexaoFireDAC> fd;
    std::unique_ptr<TServicoNFCe> servico;
    QTextEdit fita;
};

// The demo's cash coupon in homologation: unidentified consumer, one exempt item, cash with change.
const QStringList kTextoCupom81 = {
    "INCLUIR",
    "VERSAO_A02=4.00",
    "ID_A03=NFCE35261212345678000195650010000013011000000818",
    "CUF_B02=35",
    "CNF_B03=00000081",
    "NATOP_B04=5102 - Venda de mercadoria adquirida ou recebida de terceiro",  // 60 characters
    "MOD_B06=65",
    "SERIE_B07=1",
    "NNF_B08=1301",
    "DHEMI_B09=2026-12-18T10:15:00-03:00",
    "TPNF_B11=1",
    "IDDEST_B11A=1",
    "CMUNFG_B12=3550308",
    "TPIMP_B21=4",
    "TPEMIS_B22=1",
    "CDV_B23=8",
    "TPAMB_B24=2",
    "FINNFE_B25=1",
    "INDFINAL_B25A=1",
    "INDPRES_B25B=1",
    "INDINTERMED_B25C=0",
    "PROCEMI_B26=0",
    "VERPROC_B27=Korva",
    "CNPJ_C02=12345678000195",
    "XNOME_C03=Frigorífico Vale do Boi Ltda",
    "XFANT_C04=Frigovale",
    "XLGR_C06=Rodovia MS-040, km 12",
    "NRO_C07=1200",  // the demo company's address number
    "XBAIRRO_C09=Distrito Industrial",
    "CMUN_C10=3550308",
    "XMUN_C11=Campo Grande",
    "UF_C12=MS",
    "CEP_C13=79100000",
    "CPAIS_C14=1058",
    "XPAIS_C15=BRASIL",
    "FONE_C16=06733214400",
    "IE_C17=283123451",
    "CRT_C21=3",
    "VICMSDESON_W04A=0.00",  // the header's, then the totals' own
    "CNPJ_ZD02=16716114000172",
    "XCONTATO_ZD04=Suporte Korva",
    "EMAIL_ZD05=suporte@korva.example",
    "FONE_ZD06=1133334444",
    "VBC_W03=0.00",
    "VICMS_W04=0.00",
    "VICMSDESON_W04A=0.00",
    "VFCP_W04H=0.00",
    "VBCST_W05=0.00",
    "VST_W06=0.00",
    "VFCPST_W06A=0.00",
    "VFCPSTRET_W06B=0.00",
    "VPROD_W07=50.00",
    "VFRETE_W08=0.00",
    "VSEG_W09=0.00",
    "VDESC_W10=0.00",
    "VII_W11=0.00",
    "VIPI_W12=0.00",
    "VIPIDEVOL_W12A=0.00",
    "VPIS_W13=0.00",
    "VCOFINS_W14=0.00",
    "VOUTRO_W15=0.00",
    "VNF_W16=50.00",
    "VTOTTRIB_W16A=6.20",
    "MODFRETE_X02=9",
    "INCLUIRITEM",
    "NITEM_H02=1",
    "CPROD_I02=1001",
    "CEAN_I03=SEM GTIN",
    "XPROD_I04=NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL",
    "NCM_I05=02013000",
    "CEST_I05C=1700100",
    "CFOP_I08=5102",
    "UCOM_I09=KG",
    "QCOM_I10=1.0000",
    "VUNCOM_I10A=50.00",
    "VPROD_I11=50.00",
    "CEANTRIB_I12=SEM GTIN",
    "UTRIB_I13=KG",
    "QTRIB_I14=1.0000",
    "VUNTRIB_I14A=50.00",
    "INDTOT_I17B=1",
    "VTOTTRIB_M02=6.20",
    "ORIG_N11=0",
    "CST_N12=40",
    "CST_Q06=07",
    "CST_S06=07",
    "SALVARITEM",
    "INCLUIRPARTE=YA",
    "TPAG_YA02=01",
    "VPAG_YA03=55.00",
    "VTROCO_YA09=5.00",
    "SALVARPARTE=YA",
    "Impressora=Bematech MP-4200",
    "SALVAR"};

TEST_F(TextoNFCeTest, CupomDeDemonstracaoLinhaALinha) {
    const QStringList t = texto(81);
    ASSERT_EQ(t.size(), kTextoCupom81.size()) << t.join("\n").toStdString();
    for (int i = 0; i < t.size(); ++i) EXPECT_EQ(t[i], kTextoCupom81[i]) << "line " << i + 1;
}

TEST_F(TextoNFCeTest, PagamentosEIntermediador) {
    // Cash 50.00 with 5.00 change: the amount handed over and the change.
    QStringList t = texto(81);
    EXPECT_TRUE(t.contains("VPAG_YA03=55.00"));
    EXPECT_TRUE(t.contains("VTROCO_YA09=5.00"));
    EXPECT_FALSE(t.contains("INCLUIRPARTE=YB"));

    // A sale through the app's intermediary: indicator 1, the platform's CNPJ on the payment and group YB
    // after the payments.
    sql("UPDATE KORVA_PDV.CUPOM SET SEQUENCIAL_CATEGORIA_PEDIDO = 2 WHERE ID_CUPOM = 81");
    t = texto(81);
    EXPECT_TRUE(t.contains("INDINTERMED_B25C=1"));
    EXPECT_TRUE(t.contains("CNPJ_YA05=22333444000181"));
    const qsizetype yb = t.indexOf("INCLUIRPARTE=YB");
    ASSERT_GT(yb, t.indexOf("SALVARPARTE=YA"));
    EXPECT_EQ(t[yb + 1], "CNPJ_YB02=22333444000181");
    EXPECT_EQ(t[yb + 2], "idCadIntTran_YB03=frigovale-app");

    // Before the technical note's date the indicator line is withdrawn and no YB follows.
    sql("UPDATE KORVA_PDV.NOTA_TECNICA_VIGENCIA SET DATA_VIGENCIA = TO_DATE('01/01/2099', 'DD/MM/YYYY')");
    t = texto(81);
    EXPECT_FALSE(t.join("\n").contains("INDINTERMED_B25C"));
    EXPECT_FALSE(t.contains("INCLUIRPARTE=YB"));

    // A TEF card receipt of a HIPERCARD operator: brand 07, not the later pattern HIPER (17).
    t = texto(82);
    EXPECT_TRUE(t.contains("TPINTEGRA_YA04A=1"));
    EXPECT_TRUE(t.contains("TBAND_YA06=07"));
    EXPECT_TRUE(t.contains("CAUT_YA07=123456"));
}

TEST_F(TextoNFCeTest, CodigosDePagamento16a19AntesDaNotaTecnicaSaoRecusados) {
    sql("UPDATE KORVA_PDV.NOTA_TECNICA_VIGENCIA SET DATA_VIGENCIA = TO_DATE('01/01/2099', 'DD/MM/YYYY')");
    // The environment named by the console's label, or, without one, by the manager's status.
    mgr.addAccount({"12345678000195", "Frigovale", "admin", "trocar"});
    for (const QString rotulo : {"Homologacao", ""}) {
        SCOPED_TRACE(rotulo.toStdString());
        servico->ambiente = rotulo;
        fita.clear();
        TNFCe n;
        n.id_NFCe = 83;
        EXPECT_THROW(servico->gerarTX2NFCe(n, &fita), ui::Abort);
        EXPECT_TRUE(fita.toPlainText().contains(
            "Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a partir do dia "
            "01/01/2099 00:00:00 para o ambiente de Homologacao."))
            << fita.toPlainText().toStdString();
    }
    servico->ambiente = "Homologacao";
    // After the date the PIX payment goes.
    sql("UPDATE KORVA_PDV.NOTA_TECNICA_VIGENCIA SET DATA_VIGENCIA = TO_DATE('01/09/2026', 'DD/MM/YYYY')");
    EXPECT_TRUE(texto(83).contains("TPAG_YA02=17"));
}

// The operation's nature: code and name of the exit operation whose items sum the most; a code no exit
// nature names goes alone.
TEST_F(TextoNFCeTest, NaturezaDaOperacaoDeMaiorValorComCodigoENome) {
    const struct {
        const char* alteracao;
        const char* natureza;
    } casos[] = {
        {"UPDATE KORVA_PDV.CUPOM_ITEM SET QUANTIDADE = 1 WHERE ID_CUPOM_ITEM = 42",  // 60.00 against 20.00
         "NATOP_B04=5102 - Venda de mercadoria adquirida ou recebida de terceiro"},
        {"UPDATE KORVA_PDV.CUPOM_ITEM SET QUANTIDADE = 4 WHERE ID_CUPOM_ITEM = 42",  // 80.00 against 60.00
         "NATOP_B04=5405 - Venda de mercadoria sujeita a ST"},
        {"UPDATE KORVA_PDV.CUPOM_ITEM SET CFOP = '5949' WHERE ID_CUPOM_ITEM = 42", "NATOP_B04=5949"},
    };
    for (const auto& caso : casos) {
        sql(caso.alteracao);
        const QStringList t = texto(84);
        EXPECT_EQ(t.filter(QRegularExpression("^NATOP_B04=")), QStringList{caso.natureza}) << caso.alteracao;
    }
}

TEST_F(TextoNFCeTest, EmailHomologacaoEVersao310) {
    sql("UPDATE KORVA_PDV.CUPOM SET EMAIL = 'cliente@exemplo.com.br' WHERE ID_CUPOM = 81");
    QStringList t = texto(81);
    const qsizetype e = t.indexOf("EmailDestinatario=cliente@exemplo.com.br");
    ASSERT_GE(e, 0);
    EXPECT_EQ(t.mid(e + 1, 3), (QStringList{"Assunto= Você recebeu uma NFC-e!",
                                            "Texto=Segue em anexo o XML e o PDF da NFC-e", "AnexaPDF=1"}));
    sql("UPDATE KORVA_PDV.CUPOM SET EMAIL = '   ' WHERE ID_CUPOM = 81");
    EXPECT_FALSE(texto(81).join("\n").contains("EmailDestinatario"));

    // Production: the item keeps its description.
    sql("UPDATE KORVA_PDV.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFCE = 1");
    EXPECT_TRUE(texto(81).contains("XPROD_I04=Contrafilé bovino resfriado"));

    // Layout 3.10: the payment indicator after the nature, the change after SALVAR, no change in the payment.
    sql("UPDATE KORVA_PDV.PARAMETROS SET VERSAO_XML = '3.10', VERSAO_XML_NFCE = '3.10'");
    servico->setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, 1, TOrigemEnvio_Log::oePDV);
    t = texto(81);
    EXPECT_EQ(t.value(t.indexOf(QRegularExpression("NATOP_B04=.*")) + 1), "INDPAG_B05=0");
    EXPECT_EQ(t.last(), "ValorTroco=5.00");
    EXPECT_TRUE(t.contains("VPAG_YA03=50.00"));
    // A coupon sent as NF-e in layout 3.10 has no payment groups.
    t = texto(81, TTipoEnvioNFCe::TeNFE);
    EXPECT_FALSE(t.contains("INCLUIRPARTE=YA"));
    EXPECT_TRUE(t.contains("INDPAG_B05=0"));
    // The indicator follows the document's own layout: an NFC-e of layout 4.00 has none, whatever the NF-e's.
    sql("UPDATE KORVA_PDV.PARAMETROS SET VERSAO_XML_NFCE = '4.00'");
    servico->setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, 1, TOrigemEnvio_Log::oePDV);
    EXPECT_FALSE(texto(81).join("\n").contains("INDPAG_B05"));
}

// The coupon's text becomes a model-65 note that, signed, is valid against the published layout: the demo's
// coupons (cash, TEF card, PIX) and one with an identified consumer on a rural property.
TEST_F(TextoNFCeTest, TextoViraNotaModelo65ValidaNoLeiaute) {
    const QString esquemas = QStringLiteral(KORVA_FISCAL_SCHEMAS);
    fiscal::Signer assinante(QString::fromStdString(fakes::testPki().clientPfx),
                             QString::fromStdString(fakes::testPki().pfxPassword));
    sql("UPDATE KORVA_PDV.CUPOM SET SEQUENCIAL_CATEGORIA_PEDIDO = 2 WHERE ID_CUPOM = 82");
    // Keys whose check digit is right: the note's key is built from its fields and must match.
    sql("UPDATE KORVA_PDV.CUPOM SET CHAVE_ACESSO = SUBSTR(CHAVE_ACESSO, 1, 43) || DECODE(ID_CUPOM, 81, '0', 82, '9', 83, "
        "'2') WHERE ID_CUPOM IN (81, 82, 83)");
    for (double id : {81.0, 82.0, 83.0, 84.0}) {
        SCOPED_TRACE(id);
        // The manager's own directives (printer, e-mail) stay with the manager; the rest is the note.
        QStringList t = texto(id);
        t.removeIf([](const QString& l) {
            return QRegularExpression("^(Impressora|EmailDestinatario|Assunto|Texto|AnexaPDF)=").match(l).hasMatch();
        });
        QList<fiscal::NFeXml> notas;
        try {
            notas = fiscal::convertTx2(t.join("\r\n") + "\r\n", esquemas);
        } catch (const std::exception& e) {
            FAIL() << e.what() << "\n" << t.join("\n").toStdString();
        }
        ASSERT_EQ(notas.size(), 1);
        EXPECT_EQ(notas[0].model, "65");
        try {
            fiscal::validateXml(assinante.sign(notas[0].xml, "infNFe"), esquemas + "/nfe-v4_0/nfe_v4.00.xsd");
        } catch (const fiscal::ValidationError& e) {
            ADD_FAILURE() << e.what() << "\n" << e.details().join("\n").toStdString() << "\n"
                          << QString::fromUtf8(notas[0].xml).toStdString();
        }
    }
}

// An identified consumer on a rural property: the property's CNPJ and address (city in initial capitals, "S/N"),
// the customer's phone; the item inserted first gets the homologation text; the exempt item carries its
// benefit code and exemption, the ST item its values in the note's total; the card's CNPJ from the network's
// operator named like the administrator; means "99" described.
TEST_F(TextoNFCeTest, ConsumidorIdentificadoBeneficioSTEPagamentos) {
    QStringList t = texto(84);
    for (const char* linha :
         {"CNPJ_E02=45987654000199", "XNOME_E04=NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL",
          "XLGR_E06=Rodovia BR-163 km 250", "NRO_E07=S/N", "XBAIRRO_E09=Zona Rural", "CMUN_E10=5003702",
          "XMUN_E11=Dourados", "UF_E12=MS", "CEP_E13=79800000", "FONE_E16=06734210000", "INDIEDEST_E16A=9",
          "VICMSDESON_W04A=5.00", "VST_W06=1.68", "VNF_W16=81.68", "XPROD_I04=Contrafilé bovino resfriado",
          "CEAN_I03=7891234567895", "CBENEF_I05F=MS800001", "VICMSDESON_N28A=5.00", "MOTDESICMS_N28=9",
          "VTOTTRIB_M02=7.10", "MODBCST_N18=4", "VBCST_N21=24.00", "PICMSST_N22=17.00", "VICMSST_N23=1.68",
          "CNPJ_YA05=01027058000191", "TBAND_YA06=06" /* "CIELO" holds "ELO" */, "CAUT_YA07=A77001", "XPAG_YA02A=Convenio da cooperativa"})
        EXPECT_TRUE(t.contains(linha)) << linha;
    EXPECT_FALSE(t.join("\n").contains("CPF_E03"));
    EXPECT_EQ(t.count("XPROD_I04=NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"), 1);

    // Without the property: the consumer's CPF and the customer's address; a customer of state "EX" gives
    // neither CPF nor CNPJ; an unidentified consumer no addressee at all.
    // The customer's city goes as registered (only the property's is put in initial capitals); a company
    // without a phone writes no phone line.
    sql("UPDATE KORVA_PDV.CUPOM SET ID_PROPRIEDADE_RURAL = NULL WHERE ID_CUPOM = 84");
    sql("UPDATE KORVA_FIN.CIDADE SET DESCRICAO = UPPER(DESCRICAO)");
    sql("UPDATE KORVA_FIS.EMPRESA SET TELEFONE = NULL");
    t = texto(84);
    EXPECT_TRUE(t.contains("CPF_E03=12345678909"));
    EXPECT_TRUE(t.contains("XLGR_E06=Rua Projetada"));
    EXPECT_TRUE(t.contains("XMUN_E11=CAMPO GRANDE")) << t.join("\n").toStdString();
    EXPECT_FALSE(t.join("\n").contains("FONE_C16"));
    sql("UPDATE KORVA_FIN.CLIENTE SET UF = 'EX' WHERE CODIGO_CLIENTE = 8401");
    t = texto(84);
    EXPECT_FALSE(t.join("\n").contains("CPF_E03"));
    EXPECT_FALSE(t.join("\n").contains("CNPJ_E02"));
    sql("UPDATE KORVA_PDV.CUPOM SET CPF = '00000000000' WHERE ID_CUPOM = 84");
    EXPECT_FALSE(texto(84).join("\n").contains("_E0"));

    // Layout 3.10: blank bar code, no benefit code nor exemption.
    sql("UPDATE KORVA_PDV.PARAMETROS SET VERSAO_XML_NFCE = '3.10'");
    servico->setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, 1, TOrigemEnvio_Log::oePDV);
    t = texto(84);
    EXPECT_TRUE(t.contains("CEAN_I03="));
    EXPECT_FALSE(t.join("\n").contains("CBENEF_I05F"));
    EXPECT_FALSE(t.join("\n").contains("VICMSDESON_N28A"));
}

}  // namespace
