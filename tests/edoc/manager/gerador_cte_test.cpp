#include "edoc/manager/gerador_cte.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>

#include "platform/db/query.h"
#include "platform/db/settings.h"
#include "tests/edoc/manager/cte_esperado.h"
#include "tests/edoc/manager/cte_fixture.h"

namespace {

using edoc::manager::CorLog;
using edoc::manager::GeradorCTe;
using edoc::manager::TCTe;

// The published modulo 11 of the access keys, written out here so the view's digit is checked against
// an independent computation.
bool digitoConfere(const QString& chave) {
    if (chave.size() != 44) return false;
    int soma = 0, peso = 2;
    for (int i = 42; i >= 0; --i) {
        soma += chave[i].digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int dv = soma % 11 < 2 ? 0 : 11 - soma % 11;
    return chave[43].digitValue() == dv;
}

class GeradorCTeTest : public manager_test::CTeTest {
  protected:
    QStringList logs;
    GeradorCTe gerador{{"Homologacao", "", [this](const QString& t, CorLog c) {
                            logs << (c == CorLog::Erro ? "ERRO " : "") + t;
                        }, nullptr}};
    TCTe gerar(int id) {
        TCTe cte;
        cte.id_cte = id;
        gerador.gerarTX2CTe(cte);
        return cte;
    }
    static int contar(const QStringList& linhas, const QString& linha) {
        return int(std::count(linhas.begin(), linhas.end(), linha));
    }
    static bool temPrefixo(const QStringList& linhas, const QString& prefixo) {
        return std::any_of(linhas.begin(), linhas.end(), [&](const QString& l) { return l.startsWith(prefixo); });
    }
};

TEST_F(GeradorCTeTest, RoadCTeOfLayout400GivesTheExpectedTextAndStoresIt) {
    const TCTe cte = gerar(601);
    EXPECT_EQ(cte.CTe.join("\n"), QString::fromUtf8(manager_test::kTx2CTe601));
    EXPECT_EQ(cte.chave_acesso, "50250678393592000146570010000012341000012346");
    EXPECT_TRUE(digitoConfere(cte.chave_acesso));
    EXPECT_EQ(cte.chave_acesso.mid(20, 2), "57");
    EXPECT_EQ(valor("SELECT ARQUIVO_TX2 FROM KORVA_FIS.CTE WHERE ID_CTE = 601").toString(), cte.CTe.join("\r\n"));
    EXPECT_TRUE(logs.isEmpty());
}

// The component console's rules are options of the one writer: the manager console's text stays as it was
// with the reform in force; the component's carries the reform's fields while the reform is in force on the
// emission day (the whole group only for a CT-e with its situation) and names the 4.00 parties outside
// production with the homologation text.
TEST_F(GeradorCTeTest, ReformAndHomologationNamesOnlyInTheComponentConsolesText) {
    sql("UPDATE KORVA_FIS.CTE SET CST_IBS_CBS = '000', CCLASSTRIB_IBS_CBS = '000001', BASE_CALCULO_IBS_CBS = '3500.00', "
        "VALOR_IBS_UF = '3.15', VALOR_IBS_MUN = '0.35', VALOR_CBS = '31.50' WHERE ID_CTE = 601");
    sql("UPDATE KORVA.CONFIG_KORVA SET INICIO_VIGOR_REF_TRIBUTARIA = '15/06/2025'");
    EXPECT_EQ(gerar(601).CTe.join("\n"), QString::fromUtf8(manager_test::kTx2CTe601));

    GeradorCTe componente({"Homologacao", "", nullptr, nullptr}, edoc::manager::RegrasCTe::componente());
    auto texto = [&] {
        TCTe cte;
        cte.id_cte = 601;
        componente.gerarTX2CTe(cte);
        return cte.CTe;
    };
    const QString homologacao = "CTE EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";
    QStringList t = texto();
    for (const QString& linha : QStringList{"CST_1580=000", "CCLASSTRIB_1581=000001", "VIBS_1628=3.50", "VBC_1582=3500.00",
                                 "PIBSUF_1583=0.0000", "VIBSUF_1589=3.15", "VCBS_1603=31.50", "VTOTDFE_1621=3500.00",
                                 "XNOME_97=" + homologacao, "XNOME_115=" + homologacao, "XNOME_202=" + homologacao})
        EXPECT_TRUE(t.contains(linha)) << linha.toStdString();
    // No deferral, returned tax, reduction nor regular taxation without their values.
    for (const char* campo : {"PDIF_1584=", "VDEVTRIB_1586=", "PREDALIQ_1587=", "CSTREG_1604="})
        EXPECT_FALSE(temPrefixo(t, campo)) << campo;

    sql("UPDATE KORVA_FIS.CTE SET CST_IBS_CBS = NULL WHERE ID_CTE = 601");
    t = texto();
    EXPECT_FALSE(temPrefixo(t, "CST_1580=") || temPrefixo(t, "VBC_1582=")) << t.join("\n").toStdString();
    EXPECT_TRUE(t.contains("VTOTDFE_1621=3500.00"));

    sql("UPDATE KORVA.CONFIG_KORVA SET INICIO_VIGOR_REF_TRIBUTARIA = '16/06/2025'");  // the day after the emission
    t = texto();
    EXPECT_FALSE(temPrefixo(t, "VTOTDFE_1621="));
    EXPECT_TRUE(t.contains("XNOME_97=" + homologacao));
}

TEST_F(GeradorCTeTest, LayoutsDifferInHeaderVehiclesDriversAndInsurance) {
    // 602: layout 3.00 with five vehicles; 604: layout 2.00 with the same vehicles.
    copiar(602, "VERSAO_MODAL = '3.00'");
    copiar(604, "VERSAO_MODAL = '2.00', FORMA_PAGAMENTO = 1, LOTACAO = 1");
    for (int id : {602, 604}) {
        sql(QString("INSERT INTO KORVA_FIS.CTE_SEGURO (ID_CTE_SEGURO, ID_CTE, RESPONSAVEL_SEGURO, NOME_SEGURADORA, "
                    "VALOR_CARGA) VALUES (%1, %1, 4, 'SEG', 0)").arg(id));
        sql(QString("INSERT INTO KORVA_FIS.CTE_MOTORISTA (ID_CTE_MOTORISTA, ID_CTE, NOME, CPF) VALUES (%1, %1, "
                    "'ANA', '1.234-5')").arg(id));
        for (int v = 1; v <= 5; ++v)
            sql(QString("INSERT INTO KORVA_FIS.CTE_VEICULO (ID_CTE_VEICULO, ID_CTE, PLACA, TIPO_RODADO, RENAVAM) "
                        "VALUES (%1, %2, 'PLC000%3', '%4', '123')")
                    .arg(id * 10 + v).arg(id).arg(v).arg(v == 3 ? "00" : "02"));
    }
    const TCTe v3 = gerar(602);
    EXPECT_EQ(contar(v3.CTe, "incluirObsCont"), 5);  // four vehicles and the driver
    EXPECT_EQ(contar(v3.CTe, "XTEXTO_90=PLC0005"), 0);
    EXPECT_EQ(contar(v3.CTe, "XTEXTO_90=ANA"), 1);
    for (const char* grupo : {"incluirveic", "incluirmoto", "incluirseg", "incluirvalePed"})
        EXPECT_EQ(contar(v3.CTe, grupo), 0) << grupo;
    EXPECT_TRUE(v3.CTe.contains("XNOME_97=CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"));
    EXPECT_TRUE(v3.CTe.contains("DHEMI_13=2025-06-15T10:30:00-04:00"));
    EXPECT_FALSE(temPrefixo(v3.CTe, "CRT_1573="));
    EXPECT_TRUE(digitoConfere(v3.chave_acesso));

    const TCTe v2 = gerar(604);
    EXPECT_EQ(contar(v2.CTe, "incluirveic"), 4);
    EXPECT_EQ(contar(v2.CTe, "incluirmoto"), 1);
    EXPECT_EQ(contar(v2.CTe, "incluirseg"), 1);
    EXPECT_FALSE(temPrefixo(v2.CTe, "VCARGA_675="));  // an insured value of 0 writes no line
    EXPECT_TRUE(v2.CTe.contains("VERSAO_2=2.00"));
    EXPECT_TRUE(v2.CTe.contains("FORPAG_9=1"));
    EXPECT_TRUE(v2.CTe.contains("LOTA_307=1"));
    EXPECT_TRUE(v2.CTe.contains("DHEMI_13=2025-06-15T10:30:00"));
    EXPECT_TRUE(v2.CTe.contains("CPF_355=00000012345"));
    EXPECT_TRUE(v2.CTe.contains("RENAVAM_333=000000123"));
    // The wheel type "00" vehicle (type 1) goes first; the fifth vehicle is not written.
    EXPECT_LT(v2.CTe.indexOf("PLACA_334=PLC0003"), v2.CTe.indexOf("PLACA_334=PLC0001"));
    EXPECT_EQ(v2.CTe.indexOf("PLACA_334=PLC0005"), -1);
}

TEST_F(GeradorCTeTest, SimplifiedRegimeComplementAndIcmsGroups) {
    copiar(605, "ICMS_SIMPLES_NACIONAL = 1");
    const TCTe sn = gerar(605);
    EXPECT_TRUE(sn.CTe.contains("INDSN_635=1"));
    EXPECT_FALSE(temPrefixo(sn.CTe, "CST_"));

    // CST 90 from another state than the emitter's, with its relief pair in layout 4.00.
    copiar(606, "ICMS_CST = '90', CIDADE_INI_UF = 'PR', ICMS_PERCENTUAL_REDUCAO = 10, VALOR_DESONERACAO_ICMS = 5, "
                "CODIGO_BENEFICIO_ICMS = 'PR800001'");
    const TCTe outraUf = gerar(606);
    for (const char* l : {"CST_630=90", "PREDBCOUTRAUF_631=10.00", "VICMSDESON_530=5.00", "CBENEF_531=PR800001"})
        EXPECT_TRUE(outraUf.CTe.contains(l)) << l;
    EXPECT_FALSE(temPrefixo(outraUf.CTe, "CST_624="));

    // A complement of layout 4.00: one group per complement and one more with the complemented key.
    copiar(607, "TIPO_CTE = 1, CHAVE_CTE_COMPLEMENTADO = '50250678393592000146570010000000011000000015'");
    sql("INSERT INTO KORVA_FIS.CTE_COMPLEMENTO (ID_CTE_COMPLEMENTO, ID_CTE, CHAVE_ACESSO) VALUES (71, 607, "
        "'50250678393592000146570010000000011000000015')");
    sql("INSERT INTO KORVA_FIS.CTE_COMPLEMENTO_COMPONENTE (ID_CTE_COMPLEMENTO_COMPONENTE, ID_CTE_COMPLEMENTO, "
        "CODIGO_MATERIAL, VALOR) VALUES (711, 71, 9501, 15)");
    const TCTe comp = gerar(607);
    EXPECT_EQ(contar(comp.CTe, "incluirinfCTeComp"), 2);
    EXPECT_EQ(contar(comp.CTe, "CHCTE_1414=50250678393592000146570010000000011000000015"), 1);
    EXPECT_TRUE(comp.CTe.contains("XNOME_471=FRETE PESO SOBRE VALOR"));
    EXPECT_EQ(contar(comp.CTe, "incluirComp"), 0);
    EXPECT_EQ(contar(comp.CTe, "incluirInfNFe"), 0);
    const int grupo = comp.CTe.indexOf("incluirinfCTeComp");
    EXPECT_EQ(comp.CTe.at(grupo + 1), "CHAVE_467=50250678393592000146570010000000011000000015");
    // The same complement in layout 3.00 carries the key in the header.
    sql("UPDATE KORVA_FIS.CTE SET VERSAO_MODAL = '3.00' WHERE ID_CTE = 607");
    const TCTe comp3 = gerar(607);
    EXPECT_EQ(contar(comp3.CTe, "incluirinfCTeComp"), 1);
    EXPECT_LT(comp3.CTe.indexOf("CHCTE_1414=50250678393592000146570010000000011000000015"),
              comp3.CTe.indexOf("salvarCTe"));
}

TEST_F(GeradorCTeTest, TechnicalResponsibleHashAndMissingKey) {
    copiar(608, "NUMERO_DOCUMENTO = NULL, CHAVE_ACESSO = NULL, ARQUIVO_TX2 = NULL");
    korva::overrideSetting("edoc/csrt/1", "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO");
    const TCTe comHash = gerar(601);
    korva::overrideSetting("edoc/csrt/1", QVariant());
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(QByteArray("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO") + comHash.chave_acesso.toLatin1(),
                                 QCryptographicHash::Sha1).toBase64());
    EXPECT_TRUE(comHash.CTe.contains("HASHCSRT_476=" + hash));
    EXPECT_TRUE(comHash.CTe.contains("IDCSRT_475=01"));
    sql("UPDATE KORVA_NFE.PARAMETROS SET ENVIA_HASH_RESP_TECNICO = NULL");
    const TCTe semHash = gerar(601);
    EXPECT_FALSE(temPrefixo(semHash.CTe, "HASHCSRT_476="));
    EXPECT_FALSE(temPrefixo(semHash.CTe, "IDCSRT_475="));

    // CT-e whose key cannot be built: no number, or no layout version (not even read as 2.00): the
    // message, and no text stored.
    copiar(609, "VERSAO_MODAL = NULL, ARQUIVO_TX2 = NULL");
    copiar(610, "VERSAO_MODAL = '   ', ARQUIVO_TX2 = NULL");
    for (const int id : {608, 609, 610}) {
        SCOPED_TRACE(id);
        TCTe semChave;
        semChave.id_cte = id;
        try {
            gerador.gerarTX2CTe(semChave);
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), "Atenção! A Chave de acesso não foi gerada corretamente!");
        }
        EXPECT_TRUE(semChave.CTe.isEmpty());
        EXPECT_TRUE(valor(QString("SELECT ARQUIVO_TX2 FROM KORVA_FIS.CTE WHERE ID_CTE = %1").arg(id)).isNull());
    }
}

TEST_F(GeradorCTeTest, TakersBillingEmails) {
    // A blank billing address: logged in red with the party, and the list keeps the others.
    sql("UPDATE KORVA_VEN.ENTIDADE_EMAIL SET EMAIL = ' ' WHERE ID_ENTIDADE_EMAIL = 9602");
    TCTe cte = gerar(601);
    EXPECT_EQ(cte.CTe.last(), "emaildestinatario=cte@cliente.com.br");
    EXPECT_EQ(logs, (QStringList{"ERRO Email não enviado ao Remetente",
                                 "ERRO Informe o email do tipo Faturamento no cadastro de Entidade - Aba \"Email\"",
                                 "ERRO Remetente: 9601 - Frigorifico Cliente SP"}));
    // No billing row at all: an empty list and no log.
    logs.clear();
    sql("DELETE FROM KORVA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = 9601");
    cte = gerar(601);
    EXPECT_EQ(cte.CTe.last(), "emaildestinatario=");
    EXPECT_TRUE(logs.isEmpty());
}

TEST_F(GeradorCTeTest, BatchHeaderOnlyOutsideLayout400) {
    QStringList lote;
    const double n1 = GeradorCTe::gerarNumeroLoteCTe(lote, "4.00 ");
    EXPECT_TRUE(lote.isEmpty());
    const double n2 = GeradorCTe::gerarNumeroLoteCTe(lote, "3.00 ");
    EXPECT_EQ(n2, n1 + 1);
    EXPECT_EQ(lote, (QStringList{"incluirenviCTe", "idLote=" + QString::number(qint64(n2)), "versao=3.00 ",
                                 "salvarenviCTe"}));
}

}  // namespace
