#include "edoc/manager/gerador_mdfe.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>

#include "platform/db/settings.h"

#include "tests/edoc/manager/cte_esperado.h"
#include "tests/edoc/manager/cte_fixture.h"

namespace {

using edoc::manager::GeradorMDFe;
using edoc::manager::TMDFe;

class GeradorMDFeTest : public manager_test::CTeTest {
  protected:
    GeradorMDFe gerador{{"Homologacao", "", nullptr, nullptr}};
    TMDFe gerar(int id, double lote = 77) {
        TMDFe m;
        m.id_mdfe = id;
        gerador.gerarTX2MDFe(m, lote);
        return m;
    }
    static bool tem(const QStringList& linhas, const QString& prefixo) {
        return std::any_of(linhas.begin(), linhas.end(), [&](const QString& l) { return l.startsWith(prefixo); });
    }
};

TEST_F(GeradorMDFeTest, ManifestGivesTheExpectedTextAndStoresIt) {
    const TMDFe m = gerar(701);
    EXPECT_EQ(m.MDFe.join("\n"), QString::fromUtf8(manager_test::kTx2MDFe701));
    EXPECT_EQ(m.chave_acesso, "50250678393592000146580010000000551000007014");
    EXPECT_EQ(m.chave_acesso.mid(20, 2), "58");
    EXPECT_EQ(valor("SELECT ARQUIVO_TX2 FROM KORVA_FIS.MDFE WHERE ID_MDFE = 701").toString(), m.MDFe.join("\r\n"));
}

// The technical responsible's CSRT id goes out only with its hash: without the company's secret neither
// field is written (the fixture's text above), with it both.
TEST_F(GeradorMDFeTest, CsrtIdOnlyWithItsHash) {
    korva::overrideSetting("edoc/csrt/1", "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO");
    const TMDFe m = gerar(701);
    korva::overrideSetting("edoc/csrt/1", QVariant());
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(QByteArray("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO") + m.chave_acesso.toLatin1(),
                                 QCryptographicHash::Sha1)
            .toBase64());
    EXPECT_TRUE(m.MDFe.contains("IDCSRT_183=01"));
    EXPECT_TRUE(m.MDFe.contains("HASHCSRT_184=" + hash));
    // The road modal's layout version is the layout's, not the manifest's process version.
    EXPECT_TRUE(m.MDFe.contains("VERSAOMODAL_42=3.00"));
}

// The issuer's address complement and e-mail are the manifest's own, each in its place in the header.
TEST_F(GeradorMDFeTest, IssuersComplementAndEmailFromTheManifest) {
    sql("UPDATE KORVA_FIS.MDFE SET EMIT_COMPLEMENTO = 'Galpao 3', EMIT_EMAIL = 'mdfe@frigovale.com.br' "
        "WHERE ID_MDFE = 701");
    const QStringList linhas = gerar(701).MDFe;
    EXPECT_EQ(linhas.indexOf("XCPL_33=Galpao 3"), linhas.indexOf("NRO_32=S/N") + 1) << linhas.join("\n").toStdString();
    EXPECT_EQ(linhas.indexOf("EMAIL_40=mdfe@frigovale.com.br"), linhas.indexOf("FONE_39=6733214400") + 1);
}

TEST_F(GeradorMDFeTest, TechnicalNotesInForceAddTheirFields) {
    sql("INSERT INTO KORVA_PDV.NOTA_TECNICA_VIGENCIA (CODIGO_NOTA_TECNICA, VERSAO, DATA_VIGENCIA) "
        "VALUES ('2021.001', 1.01, TO_DATE('01/06/2021', 'DD/MM/YYYY'))");
    sql("INSERT INTO KORVA_PDV.NOTA_TECNICA_VIGENCIA (CODIGO_NOTA_TECNICA, VERSAO, DATA_VIGENCIA) "
        "VALUES ('2021.002', 1.02, TO_DATE('01/06/2021', 'DD/MM/YYYY'))");
    TMDFe m = gerar(701);
    EXPECT_TRUE(m.MDFe.contains("PIX_215=pix@cliente.com.br"));
    EXPECT_FALSE(tem(m.MDFe, "CODBANCO_191="));
    EXPECT_FALSE(tem(m.MDFe, "CODAGENCIA_192="));
    EXPECT_TRUE(m.MDFe.contains("CATEGCOMBVEIC_RODO_213=07"));
    EXPECT_TRUE(m.MDFe.contains("TPVALEPED_RODO_212=01"));
    EXPECT_TRUE(m.MDFe.contains("VADIANT_216=500.00"));
    EXPECT_FALSE(tem(m.MDFe, "TPANTECIP_218="));  // 2022.001 not in force

    // Without toll voucher and CIOT the hiring party is written; insurer responsible 5 goes out as 2.
    sql("DELETE FROM KORVA_FIS.MDFE_VALE_PEDAGIO");
    sql("UPDATE KORVA_FIS.MDFE_SEGURO SET RESPONSAVEL = 5");
    m = gerar(701);
    EXPECT_EQ(m.MDFe.count("INCLUIRINFCONTRATANTE"), 1);
    EXPECT_TRUE(m.MDFe.contains("RESPSEG_153=2"));
    sql("INSERT INTO KORVA_FIS.MDFE_CIOT (ID_MDFE_CIOT, ID_MDFE, CIOT, CNPJ_RESPONSAVEL) VALUES (1, 701, '123', '1')");
    m = gerar(701);
    EXPECT_EQ(m.MDFe.count("INCLUIRINFCONTRATANTE"), 0);
    EXPECT_TRUE(m.MDFe.contains("CIOT_RODO_3=000000000123"));
}

TEST_F(GeradorMDFeTest, ManifestWithoutKeyIsRefused) {
    sql("UPDATE KORVA_FIS.MDFE SET NUMERO_DOCUMENTO = NULL, ARQUIVO_TX2 = NULL WHERE ID_MDFE = 701");
    TMDFe m;
    m.id_mdfe = 701;
    EXPECT_THROW(gerador.gerarTX2MDFe(m, 1), std::runtime_error);
    EXPECT_TRUE(valor("SELECT ARQUIVO_TX2 FROM KORVA_FIS.MDFE WHERE ID_MDFE = 701").isNull());
}

}  // namespace
