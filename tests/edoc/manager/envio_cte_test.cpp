#include "edoc/manager/envio_cte.h"

#include <gtest/gtest.h>

#include "tests/edoc/manager/cte_fixture.h"

namespace {

using namespace edoc::manager;

class EnvioCTeTest : public manager_test::CTeTest {
  protected:
    QStringList logs;
    std::function<void(const QString&, CorLog)> log = [this](const QString& t, CorLog c) {
        logs << (c == CorLog::Erro ? "ERRO " : "") + t;
    };
};

TEST(UfValida, StatesAndFnOnlyAtTheirOwnPlace) {
    for (const char* uf : {"SP", "PR", "FN", "", "sp", "RO", "DF"}) EXPECT_TRUE(cte::ufValida(uf)) << uf;
    // "PM", "GR" and "XX" occur in the list only across two states, or not at all.
    for (const char* uf : {"PM", "GR", "XX", "SX"}) EXPECT_FALSE(cte::ufValida(uf)) << uf;
}

TEST_F(EnvioCTeTest, ChecksOfVehiclesAndIcmsBeforeSending) {
    EXPECT_TRUE(cte::validarCTeEnvio("1234", 601, log));
    EXPECT_TRUE(logs.isEmpty());

    // Layout 2.00 with a vehicle whose capacity and states are wrong, and CST 00 without its rate.
    sql("UPDATE KORVA_FIS.CTE SET VERSAO_MODAL = '2.00', ICMS_ALIQUOTA = NULL WHERE ID_CTE = 601");
    sql("UPDATE KORVA_FIS.CTE_VEICULO SET CAPACIDADE_KG = 1234567, UF = 'PM', TIPO_PROPRIEDADE = 'T', "
        "PROP_UF = 'XX' WHERE ID_CTE_VEICULO = 6011");
    EXPECT_FALSE(cte::validarCTeEnvio("1234", 601, log));
    EXPECT_EQ(logs, (QStringList{"ERRO ",
                                 "ERRO ERRO TAG CTe 1234.O campo Capacidade (KG) do Veículo ABC1D23 ultrapassou 6 caracteres.",
                                 "ERRO ERRO TAG CTe 1234.O campo UF Placa do Veículo ABC1D23 está incorreto.",
                                 "ERRO ERRO TAG CTe 1234.O campo UF do Proprietário do Veículo ABC1D23 está incorreto.",
                                 "ERRO ERRO TAG CTe 1234.O campo Alíquota ICMS deverá ser preenchido."}));

    // No vehicle: noted in black, not a failure.
    logs.clear();
    sql("UPDATE KORVA_FIS.CTE SET ICMS_ALIQUOTA = 12 WHERE ID_CTE = 601");
    sql("DELETE FROM KORVA_FIS.CTE_VEICULO");
    EXPECT_TRUE(cte::validarCTeEnvio("1234", 601, log));
    EXPECT_EQ(logs, QStringList{"ERRO CTE: 1234. É necessário informar um veículo."});
}

TEST_F(EnvioCTeTest, EmissionFormAndSituations) {
    TCTe c;
    c.id_cte = 601;
    cte::setarFormaEmissaoCTe(c, 5, "FS-DA", "Falha SEFAZ");
    EXPECT_EQ(c.descricaoFormaEmissao, "FS-DA");
    EXPECT_EQ(valor("SELECT CONTINGENCIA_JUSTIFICATIVA FROM KORVA_FIS.CTE WHERE ID_CTE = 601").toString(), "Falha SEFAZ");
    EXPECT_FALSE(valor("SELECT CONTINGENCIA_DATA FROM KORVA_FIS.CTE WHERE ID_CTE = 601").isNull());
    cte::setarFormaEmissaoCTe(c, 1, "Normal", "Falha SEFAZ");
    EXPECT_TRUE(valor("SELECT CONTINGENCIA_JUSTIFICATIVA FROM KORVA_FIS.CTE WHERE ID_CTE = 601").isNull());
    EXPECT_TRUE(valor("SELECT CONTINGENCIA_DATA FROM KORVA_FIS.CTE WHERE ID_CTE = 601").isNull());

    cte::setarSituacaoCTeProcessamento(601);
    EXPECT_EQ(valor("SELECT SITUACAO FROM KORVA_FIS.CTE WHERE ID_CTE = 601").toString(), "P");
    TRetornoManager r;
    r.id_documento = 601;
    r.situacao = "P";
    cte::setarSituacaoCTeAutorizado(r);  // only an authorised reply changes the row
    EXPECT_EQ(valor("SELECT SITUACAO FROM KORVA_FIS.CTE WHERE ID_CTE = 601").toString(), "P");
    r.situacao = "A";
    r.protocolo = "135250000000001";
    r.dataAutorizacao = "15/06/2025 10:31:02";
    cte::setarSituacaoCTeAutorizado(r);
    EXPECT_EQ(valor("SELECT SITUACAO || NUMERO_PROTOCOLO || TO_CHAR(DATA_AUTORIZACAO, 'HH24:MI:SS') FROM KORVA_FIS.CTE "
                    "WHERE ID_CTE = 601").toString(),
              "A13525000000000110:31:02");
    sql("UPDATE KORVA_FIS.CTE SET FORMA_EMISSAO = 5 WHERE ID_CTE = 601");
    cte::setarSituacaoCTeDigitacao(601);
    EXPECT_EQ(valor("SELECT SITUACAO || FORMA_EMISSAO FROM KORVA_FIS.CTE WHERE ID_CTE = 601").toString(), "D1");
    cte::setarSituacaoCTeDenegado(601);
    EXPECT_EQ(valor("SELECT SITUACAO || TIPO_CANCELAMENTO FROM KORVA_FIS.CTE WHERE ID_CTE = 601").toString(), "GG");
}

TEST(LinhaRetornoCTe, TextAndColourByLetter) {
    TRetornoManager r;
    r.codigoRetorno = " 100 ";
    r.descricaoRetorno = "Autorizado o uso do CT-e";
    const struct {
        const char* letra;
        const char* forma;
        const char* texto;
        QColor cor;
    } casos[] = {
        {"A", "Normal", "CTe: 7 : Resultado: 100  Autorizado o uso do CT-e", Qt::darkGreen},
        {"G", "Normal", "CTe: 7 : Resultado: 100  Autorizado o uso do CT-e", Qt::red},
        {"P", "Normal", "CTe: 7 : Resultado: 100  Autorizado o uso do CT-e", Qt::red},
        {"P", "FS-DA", "CTe: 7 : Resultado: Autorizado o uso do CT-e", Qt::darkGreen},
        {"C", "Normal", "CTe: 7 : Resultado: Autorizado o uso do CT-e", Qt::darkGreen},
        {"X", "Normal", "CTe: 7 : Resultado: 100  Autorizado o uso do CT-e", Qt::black},
    };
    for (const auto& c : casos) {
        r.situacao = c.letra;
        r.descricaoFormaEmissao = c.forma;
        const auto [texto, cor] = cte::linhaRetornoCTe(r, "7");
        EXPECT_EQ(texto, c.texto) << c.letra;
        EXPECT_EQ(cor, c.cor) << c.letra;
    }
}

}  // namespace
