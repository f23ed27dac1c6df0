#include "edoc/manager/gerador_nfe.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>

#include "edoc/manager/tx2.h"
#include "platform/db/query.h"
#include "platform/db/settings.h"
#include "platform/dbroutines/pkg_nota_fiscal.h"
#include "platform/ui/guard.h"
#include "tests/edoc/manager/manager_fixture.h"
#include "tests/edoc/manager/tx2_esperado.h"

namespace {

using edoc::manager::CorLog;
using edoc::manager::DocumentoNFe;
using edoc::manager::GeradorNFe;

class GeradorNFeTest : public manager_test::ManagerTest {
  protected:
    QStringList logs;
    GeradorNFe gerador{
        {"Homologacao", "Expedicao",
         [this](const QString& t, CorLog c) { logs << (c == CorLog::Erro ? "ERRO " : "") + t; }, nullptr}};

    DocumentoNFe gerar(double id) {
        DocumentoNFe nfe;
        nfe.id_nota = id;
        gerador.gerarTX2NFe(nfe);
        return nfe;
    }
    void sql(const QString& text) { db.host().execute(text); }
    QVariant valor(const QString& text) { return db.host().scalar(text); }
    static bool temLinha(const QStringList& linhas, const QString& prefixo) {
        for (const QString& l : linhas)
            if (l.startsWith(prefixo)) return true;
        return false;
    }
};

TEST_F(GeradorNFeTest, NotesOfEveryTaxGroupGiveTheExpectedTextLineForLine) {
    const struct {
        double id;
        const char* esperado;
        const char* chave;
    } casos[] = {{101, manager_test::kTx2Nota101, "50250678393592000146550010000006041028190690"},
                 {102, manager_test::kTx2Nota102, "50250678393592000146550010000006051000001024"}};
    for (const auto& c : casos) {
        const DocumentoNFe nfe = gerar(c.id);
        const QStringList esperado = QString::fromUtf8(c.esperado).split('\n');
        for (int i = 0; i < std::max(esperado.size(), nfe.NFe.size()); ++i)
            ASSERT_EQ(nfe.NFe.value(i), esperado.value(i)) << "note " << c.id << ", line " << i + 1;
        EXPECT_EQ(nfe.chave_acesso, c.chave);
        EXPECT_EQ(
            valor(
                QString("SELECT ARQUIVO_TX2 FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1").arg(c.id))
                .toString(),
            nfe.NFe.join("\r\n"));
    }
    EXPECT_EQ(logs, QStringList());
}

TEST(ChaveAcesso, CheckDigitOfThePublishedModulo11) {
    EXPECT_EQ(dbroutines::digitoChaveAcesso("4118067839359200014655890000000604102819069"), 7);
    for (const char* chave :
         {"50250678393592000146550010000006041028190690", "50250678393592000146550010000006051000001024"})
        EXPECT_EQ(dbroutines::digitoChaveAcesso(QString(chave).left(43)), QString(chave).right(1).toInt())
            << chave;
    EXPECT_TRUE(dbroutines::gtinValido("7891234567895"));
    EXPECT_FALSE(dbroutines::gtinValido("7891234567894"));
    EXPECT_FALSE(dbroutines::gtinValido("SEM GTIN"));
}

TEST_F(GeradorNFeTest, ValueRuleOfTheGenericWriter) {
    db::Query q;
    q.setSql(
        "SELECT NULL NULO_A01, ' ' VAZIO_A02, 'linha 1\n  linha 2 \n linha 3' TEXTO_A03, 'a=b&c' IGUAL_A04, "
        "1 CHAVE FROM DUAL");
    q.open();
    QStringList linhas;
    edoc::manager::adicionarCamposTX2(linhas, q);
    EXPECT_EQ(linhas, QStringList({"VAZIO_A02=", "TEXTO_A03=linha 1 linha 2 linha 3", "IGUAL_A04=a=b&c"}));

    for (const auto& [sqlText, esperado] :
         {std::pair{"SELECT 'x' UM_A01 FROM DUAL", QStringList()},
          std::pair{"SELECT 'x' UM_A01, 'y' DOIS_A02 FROM DUAL", QStringList{"UM_A01=x"}}}) {
        db::Query t;
        t.setSql(sqlText);
        t.open();
        QStringList l;
        edoc::manager::adicionarCamposTX2(l, t);
        EXPECT_EQ(l, esperado) << sqlText;
    }
}

TEST_F(GeradorNFeTest, NaturalPersonIssuerSeriesBetween920And969) {
    sql("UPDATE KORVA_VEN.PARAMETROS SET TIPO_PESSOA = 'F' WHERE CODIGO_EMPRESA = 1");
    for (const auto& [serie, aceita] :
         {std::pair{"919", false}, {"920", true}, {"969", true}, {"970", false}}) {
        sql(QString("UPDATE KORVA_NFE.NOTA_FISCAL SET SERIE = '%1' WHERE ID_NOTA_FISCAL = 102").arg(serie));
        if (aceita) {
            EXPECT_NO_THROW(gerar(102)) << serie;
        } else {
            try {
                gerar(102);
                ADD_FAILURE() << serie;
            } catch (const std::runtime_error& e) {
                EXPECT_EQ(
                    QString::fromUtf8(e.what()),
                    QString("Atenção! Série %1 não permitida para emitente Pessoa Física. Para este tipo de "
                            "emitente utilize série entre 920 e 969")
                        .arg(serie));
            }
        }
    }
    sql("UPDATE KORVA_VEN.PARAMETROS SET TIPO_PESSOA = 'J' WHERE CODIGO_EMPRESA = 1");
    EXPECT_NO_THROW(gerar(102));
}

TEST_F(GeradorNFeTest, IncomingNoteWithoutReversalMovementIsRefusedBeforeAnyLine) {
    sql("UPDATE KORVA_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 0, ORIGEM = 'ES', ARQUIVO_TX2 = NULL WHERE "
        "ID_NOTA_FISCAL = 102");
    sql("INSERT INTO KORVA_MAT.CATEGORIA_NOTA_ENTRADA (CATEGORIA, DESCRICAO, ATUALIZA_ESTOQUE_ENTRADA) "
        "VALUES (7, 'Consumo', 'N')");
    sql("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, ID_NOTA_FISCAL, "
        "CATEGORIA) VALUES (1, 1, 102, 7)");
    try {
        gerar(102);
        ADD_FAILURE() << "no refusal";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  "Atenção! Operação não permitida! É necessário parametrizar o Tipo de Movimentação de "
                  "Estorno(Saída) "
                  "na Categoria da Nota!\rCategoria de Entrada: 7-Consumo");
    }
    EXPECT_EQ(logs, QStringList{"Validando Categoria da Nota de Entrada"});
    EXPECT_TRUE(valor("SELECT ARQUIVO_TX2 FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 102").isNull());

    sql("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET TIPO_MOVIMENTACAO_CANCELAMENTO = 3");
    logs.clear();
    EXPECT_NO_THROW(gerar(102));
    EXPECT_EQ(logs, QStringList({"Validando Categoria da Nota de Entrada",
                                 "Categoria da Nota de Entrada Validada!!"}));
}

TEST_F(GeradorNFeTest, BillingOnlyWithADuplicateAboveZero) {
    sql("UPDATE KORVA_NFE.DUPLICATA SET VALOR = '0.00'");
    const DocumentoNFe nfe = gerar(101);
    EXPECT_FALSE(nfe.NFe.contains("INCLUIRCOBRANCA"));
    EXPECT_FALSE(temLinha(nfe.NFe, "NDUP_Y08="));
}

TEST_F(GeradorNFeTest, PaymentCodeNotYetValidSetsTheNoteBackToTyping) {
    sql("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 101");
    sql("UPDATE KORVA_NFE.NOTA_FISCAL_PAGAMENTO SET TIPO_PAGAMENTO = '17'");
    sql("UPDATE KORVA_PDV.NOTA_TECNICA_VIGENCIA SET DATA_VIGENCIA = TRUNC(SYSDATE) + 10 WHERE "
        "CODIGO_NOTA_TECNICA = '2020.006' AND VERSAO = 1");
    EXPECT_THROW(gerar(101), ui::Abort);
    ASSERT_EQ(logs.size(), 1);
    EXPECT_TRUE(
        logs[0].startsWith("ERRO Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão "
                           "válidos a partir do dia "))
        << qPrintable(logs[0]);
    EXPECT_TRUE(logs[0].endsWith(" para o ambiente de Homologacao.")) << qPrintable(logs[0]);
    EXPECT_EQ(valor("SELECT SITUACAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101").toString(), "D");

    // On the validity date itself the code passes.
    sql("UPDATE KORVA_PDV.NOTA_TECNICA_VIGENCIA SET DATA_VIGENCIA = TRUNC(SYSDATE) WHERE CODIGO_NOTA_TECNICA "
        "= '2020.006' AND VERSAO = 1");
    EXPECT_TRUE(gerar(101).NFe.contains("TPAG_YA02=17"));
}

TEST_F(GeradorNFeTest, WithoutCardRowsTheIntermediaryIndicatorGoesWhileNotInForce) {
    sql("DELETE FROM KORVA_NFE.NOTA_FISCAL_PAGAMENTO");
    sql("UPDATE KORVA_PDV.NOTA_TECNICA_VIGENCIA SET DATA_VIGENCIA = TRUNC(SYSDATE) - 1 WHERE "
        "CODIGO_NOTA_TECNICA = '2020.006' AND VERSAO = 1.10");
    DocumentoNFe nfe = gerar(101);
    EXPECT_TRUE(nfe.NFe.contains("INDINTERMED_B25C=1"));
    EXPECT_TRUE(nfe.NFe.contains("INCLUIRPARTE=YB"));
    EXPECT_TRUE(nfe.NFe.contains("TPAG_YA02=90"));

    sql("UPDATE KORVA_PDV.NOTA_TECNICA_VIGENCIA SET DATA_VIGENCIA = TRUNC(SYSDATE) + 30 WHERE "
        "CODIGO_NOTA_TECNICA = '2020.006' AND VERSAO = 1");
    sql("UPDATE KORVA_PDV.NOTA_TECNICA_VIGENCIA SET DATA_VIGENCIA = TRUNC(SYSDATE) - 1 WHERE "
        "CODIGO_NOTA_TECNICA = '2020.006' AND VERSAO = 1.10");
    nfe = gerar(101);
    EXPECT_FALSE(temLinha(nfe.NFe, "INDINTERMED_B25C="));
    EXPECT_FALSE(nfe.NFe.contains("INCLUIRPARTE=YB"));
}

TEST_F(GeradorNFeTest, TechnicianHashOnlyWithTheCompanysSecret) {
    EXPECT_FALSE(temLinha(gerar(101).NFe, "HASHCSRT_ZD09="));
    korva::overrideSetting("edoc/csrt/1", "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO");
    const DocumentoNFe nfe = gerar(101);
    korva::overrideSetting("edoc/csrt/1", QVariant());
    const QString hash =
        QCryptographicHash::hash("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO" + nfe.chave_acesso.toUtf8(),
                                 QCryptographicHash::Sha1)
            .toBase64();
    EXPECT_TRUE(nfe.NFe.contains("IDCSRT_ZD08=01"));
    EXPECT_TRUE(nfe.NFe.contains("HASHCSRT_ZD09=" + hash));
}

TEST_F(GeradorNFeTest, ForeignAddresseeAndProductionEnvironment) {
    sql("UPDATE KORVA_NFE.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = 1");
    sql("UPDATE KORVA_NFE.NOTA_FISCAL SET DEST_UF = 'EX', DEST_CNPJ_CPF = 'AR-5566', DEST_CODIGO_PAIS = "
        "'0639', "
        "DEST_PAIS = 'ARGENTINA', DEST_NOME = 'Carnes del Sur' WHERE ID_NOTA_FISCAL = 102");
    const DocumentoNFe nfe = gerar(102);
    for (const char* linha : {"CNPJ_E02=", "IDESTRANGEIRO_E03A=AR-5566", "IDDEST_B11A=3",
                              "XNOME_E04=Carnes del Sur", "TPAMB_B24=1", "CPAIS_E14=0639"})
        EXPECT_TRUE(nfe.NFe.contains(linha)) << linha;
    EXPECT_FALSE(temLinha(nfe.NFe, "CPF_E03="));
}

}  // namespace
