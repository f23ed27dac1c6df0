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
        "'  a b  ' ESPACOS_A05, CHR(9) || 'x' || CHR(11) TAB_A06, ' ação ' ACENTO_A07, 12.5 NUMERO_A08, "
        "1 CHAVE FROM DUAL");
    q.open();
    QStringList linhas;
    edoc::manager::adicionarCamposTX2(linhas, q);
    EXPECT_EQ(linhas, QStringList({"VAZIO_A02=", "TEXTO_A03=linha 1 linha 2 linha 3", "IGUAL_A04=a=b&c",
                                   "ESPACOS_A05=a b", "TAB_A06=x", "ACENTO_A07=ação", "NUMERO_A08=12,5"}));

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

// The text handed to the component: the manager's own lines go (whatever their case), the note's fields
// stay (an underscore makes a field of any name); a reference block naming a key already written goes, a
// block without a key or left open stays.
TEST(TextoParaComponente, LeavesOutTheManagersLinesAndRepeatedReferences) {
    const QStringList linhas{"INCLUIR",          "Impressora=Expedicao", " emaildestinatario = a@b.com", "EmailCCo=c@d.com",
                             "Assunto=NF-e",     "TEXTO=Segue o XML",    "AnexaPDF=1",                   "Texto_Z06=obs",
                             "Email_E19=e@f.com", "infCpl_Z03=x",        "IMPRESSORAS=2",                "semigual",
                             "SALVAR"};
    EXPECT_EQ(edoc::manager::textoParaComponente(linhas),
              QStringList({"INCLUIR", "Texto_Z06=obs", "Email_E19=e@f.com", "infCpl_Z03=x", "IMPRESSORAS=2", "semigual",
                           "SALVAR"}));

    const QStringList refs{"INCLUIR",
                           "IncluirParte=NREF", "refNFe_BA02=111", "SalvarParte=NREF",
                           " INCLUIRPARTE=NREF ", "REFNFE_BA02= 111 ", "SALVARPARTE=NREF",
                           "INCLUIRPARTE=NREF", "refNFe_BA02=222", "SALVARPARTE=NREF",
                           "INCLUIRPARTE=NREF", "refNF_BA03=sem chave", "SALVARPARTE=NREF",
                           "SALVAR",
                           "INCLUIRPARTE=NREF", "refNFe_BA02=111"};
    EXPECT_EQ(edoc::manager::semReferenciaRepetida(refs),
              QStringList({"INCLUIR", "IncluirParte=NREF", "refNFe_BA02=111", "SalvarParte=NREF", "INCLUIRPARTE=NREF",
                           "refNFe_BA02=222", "SALVARPARTE=NREF", "INCLUIRPARTE=NREF", "refNF_BA03=sem chave",
                           "SALVARPARTE=NREF", "SALVAR", "INCLUIRPARTE=NREF", "refNFe_BA02=111"}));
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

TEST_F(GeradorNFeTest, ATechnicalNotesDateIsTheMostSpecificRowsOfTheOnesThatApply) {
    // Rows of one technical note, each with the day it gives; the note is asked for company 1, model 55,
    // version 1.00 in the test environment. A row applies when each of its columns is empty or the one asked.
    struct Linha {
        const char* empresa;
        const char* modelo;
        const char* versao;
        const char* ambiente;
        int dia;
    };
    const struct {
        const char* caso;
        std::vector<Linha> linhas;
        int esperado;  // 0: none applies
    } casos[] = {
        {"none", {}, 0},
        {"only rows of others",
         {{"2", "NULL", "NULL", "NULL", 3},
          {"NULL", "'65'", "NULL", "NULL", 4},
          {"NULL", "NULL", "2.00", "NULL", 5},
          {"NULL", "NULL", "NULL", "'P'", 6}},
         0},
        {"any", {{"NULL", "NULL", "NULL", "NULL", 7}}, 7},
        {"the company's before any",
         {{"NULL", "NULL", "NULL", "NULL", 7}, {"1", "NULL", "NULL", "NULL", 8}},
         8},
        {"the company's before the model's, the environment's and the version's",
         {{"NULL", "'55'", "1.00", "'H'", 9},
          {"1", "NULL", "NULL", "NULL", 10},
          {"NULL", "'55'", "NULL", "NULL", 11}},
         10},
        {"the model's before the environment's and the version's",
         {{"NULL", "NULL", "1.00", "'H'", 12}, {"NULL", "'55'", "NULL", "NULL", 13}},
         13},
        {"the environment's before the version's",
         {{"NULL", "NULL", "1.00", "NULL", 14}, {"NULL", "NULL", "NULL", "'H'", 15}},
         15},
        {"the version's before any",
         {{"NULL", "NULL", "NULL", "NULL", 16}, {"NULL", "NULL", "1.00", "NULL", 17}},
         17},
        {"all given before all others",
         {{"1", "'55'", "NULL", "'H'", 18},
          {"1", "'55'", "1.00", "'H'", 19},
          {"1", "'55'", "1.00", "NULL", 20}},
         19},
    };
    for (const auto& c : casos) {
        sql("DELETE FROM KORVA_PDV.NOTA_TECNICA_VIGENCIA WHERE CODIGO_NOTA_TECNICA = '9999.001'");
        for (const Linha& l : c.linhas)
            sql(QString(
                    "INSERT INTO KORVA_PDV.NOTA_TECNICA_VIGENCIA (CODIGO_NOTA_TECNICA, CODIGO_EMPRESA, "
                    "MODELO_DOCUMENTO, VERSAO, AMBIENTE, DATA_VIGENCIA) VALUES ('9999.001', %1, %2, %3, %4, "
                    "TO_DATE('%5/01/2030', 'DD/MM/YYYY'))")
                    .arg(l.empresa, l.modelo, l.versao, l.ambiente)
                    .arg(l.dia, 2, 10, QChar('0')));
        const QString data = valor("SELECT TO_CHAR(KORVA_PDV.DATAVIGENCIANOTATECNICA(' 9999.001 ', 1, '55', 1.00, "
                                   "'homologacao'), 'DD/MM/YYYY') FROM DUAL")
                                 .toString();
        EXPECT_EQ(data, c.esperado ? QString("%1/01/2030").arg(c.esperado, 2, 10, QChar('0')) : "31/12/2999")
            << c.caso;
    }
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

// A transshipped load takes its master load's trailer (the second one when there are two); the sales
// order's remark is the first observation, ahead of the container value.
TEST_F(GeradorNFeTest, TrailerOfTheMasterLoadAndTheFirstObservation) {
    sql("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, TRANSBORDO, SEQUENCIAL_ROMANEIO_MESTRE, "
        "PLACA_REBOQUE_1) VALUES (9950, 1, 1, 9951, 'AAA1111')");
    sql("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, PLACA_REBOQUE_1, PLACA_REBOQUE_2) "
        "VALUES (9951, 1, 'XYZ-9A88', 'klm 2b.34')");
    sql("INSERT INTO KORVA_FRO.EQUIPAMENTO (ID_EQUIPAMENTO, PLACA, UF_PLACA) VALUES (2, 'KLM2B34', 'PR')");
    sql("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, OBS_CONT) "
        "VALUES (9950, 77, 1, '  Matriz  ')");
    sql("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, SEQUENCIAL_ROMANEIO, "
        "SEQUENCIAL_PEDIDO, VALOR_CAPA_CONTAINER) VALUES (9950, 102, 9950, 9950, 150)");
    sql("UPDATE KORVA_VEN.PARAMETROS SET INCLUI_VALOR_CONTAINER_XML = 1 WHERE CODIGO_EMPRESA = 1");
    DocumentoNFe nfe = gerar(102);
    for (const char* linha : {"PLACA_X23=KLM2B34", "UF_X24=PR", "XCAMPO_Z05=Filial", "XTEXTO_Z06=Matriz"})
        EXPECT_TRUE(nfe.NFe.contains(linha)) << linha;
    EXPECT_FALSE(temLinha(nfe.NFe, "XCAMPO_Z05=ValorContainer"));

    // Without the remark the container value is the observation; without a second trailer the first.
    sql("UPDATE KORVA_VEN.PEDIDO SET OBS_CONT = ' ' WHERE SEQUENCIAL_PEDIDO = 9950");
    sql("UPDATE KORVA_VEN.ROMANEIO SET PLACA_REBOQUE_2 = NULL WHERE SEQUENCIAL_ROMANEIO = 9951");
    nfe = gerar(102);
    for (const char* linha : {"PLACA_X23=XYZ9A88", "XCAMPO_Z05=ValorContainer", "XTEXTO_Z06=150.00"})
        EXPECT_TRUE(nfe.NFe.contains(linha)) << linha;
}

// Referenced documents of every kind come in the kinds' fixed order, each kind in its own order; the second
// note has none of them until one kind is added.
TEST_F(GeradorNFeTest, ReferencesOfEveryKindInTheirOrder) {
    const char* const chave = "5025067839359200014655001000000";
    struct Ref {
        const char* tipo;
        const char* sufixo;
    };
    for (const Ref& r : std::vector<Ref>{{"DEVOLUCAO_EXPORTACAO_INDIRETA", "9000000009"},
                                         {"CUPOM", "7000000007"},
                                         {"SAIDA_DOCUMENTOS", "5000000005"},
                                         {"ENTRADA_DOCUMENTOS", "4000000004"},
                                         {"EXPORTACAO_INDIRETA", "2000000002"},
                                         {"COMPLEMENTO_ENTRADA", "1000000001"},
                                         {"COMPLEMENTO_ENTRADA", "0000000000"}})
        sql(QString("INSERT INTO KORVA_NFE.NOTA_FISCAL_REFERENCIADA (ID_NOTA_FISCAL, TIPO_REFERENCIA, CHAVE_ACESSO) "
                    "VALUES (102, '%1', '%2%3')")
                .arg(r.tipo, chave, r.sufixo));
    sql("INSERT INTO KORVA_NFE.NOTA_FISCAL_REFERENCIADA (ID_NOTA_FISCAL, TIPO_REFERENCIA, MODELO, NUMERO_ECF, "
        "NUMERO_COO) VALUES (102, 'ECF', NULL, '7', '123')");
    auto referencias = [&] {
        QStringList linhas;
        for (const QString& l : gerar(102).NFe)
            for (const char* campo : {"refNFe_BA02=", "mod_BA21=", "nECF_BA22=", "nCOO_BA23=", "cUF_BA11="})
                if (l.startsWith(QLatin1String(campo), Qt::CaseInsensitive)) linhas << l.toUpper();
        return linhas;
    };
    // Names compared in upper case: the converter reads them in any case.
    const QString k = QString("REFNFE_BA02=") + chave;
    EXPECT_EQ(referencias(), QStringList({k + "0000000000", k + "1000000001", k + "2000000002", k + "4000000004",
                                          k + "5000000005", "MOD_BA21=2D", "NECF_BA22=007", "NCOO_BA23=000123",
                                          k + "7000000007", k + "9000000009"}));

    sql("DELETE FROM KORVA_NFE.NOTA_FISCAL_REFERENCIADA WHERE ID_NOTA_FISCAL = 102");
    EXPECT_EQ(referencias(), QStringList());
    sql("INSERT INTO KORVA_NFE.NOTA_FISCAL_REFERENCIADA (ID_NOTA_FISCAL, TIPO_REFERENCIA, CODIGO_UF, ANO_MES, CNPJ_CPF, "
        "INSCRICAO_ESTADUAL, MODELO, SERIE, NUMERO) VALUES (102, 'PRODUTOR', '50', '2506', '123.456.789-01', NULL, "
        "NULL, NULL, '9')");
    EXPECT_EQ(referencias(), QStringList({"CUF_BA11=50"}));
}

// A settlement note sends its early-slaughter incentive map only when one of its species items carries the
// incentive.
TEST_F(GeradorNFeTest, IncentiveMapOnlyForASettlementWithIncentiveItems) {
    sql("UPDATE KORVA_NFE.NOTA_FISCAL SET ORIGEM = 'FE', SEQUENCIAL_NOTA = 9960 WHERE ID_NOTA_FISCAL = 102");
    sql("INSERT INTO KORVA_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA) VALUES (9960, 9960)");
    sql("INSERT INTO KORVA_PEC.ACERTO_INCENTIVO_PRECOCE (ID_ACERTO, NUMERO_MAPA) VALUES (9960, 'MAPA-77')");
    sql("INSERT INTO KORVA_PEC.ITEM_ESPECIE_NOTA (ID_ITEM_ESPECIE_NOTA, SEQUENCIAL_NOTA_ENTRADA, INCENTIVO_PRECOCE) "
        "VALUES (9960, 9960, 0)");
    EXPECT_FALSE(temLinha(gerar(102).NFe, "XCAMPO_Z05="));
    sql("UPDATE KORVA_PEC.ITEM_ESPECIE_NOTA SET INCENTIVO_PRECOCE = 120.5 WHERE ID_ITEM_ESPECIE_NOTA = 9960");
    const DocumentoNFe nfe = gerar(102);
    for (const char* linha : {"XCAMPO_Z05=Precoce_MS", "XTEXTO_Z06=MAPA-77"})
        EXPECT_TRUE(nfe.NFe.contains(linha)) << linha;
}

// The installation that sells by the box sends a product counted by shipped boxes in boxes of its package
// quantity, under the product's valid EAN-14 for the company; other installations and products are untouched.
TEST_F(GeradorNFeTest, ProductCountedByBoxesIsSentInBoxesOnTheBoxInstallation) {
    sql("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, APURACAO_QUANTIDADE_EXPEDIDA, "
        "QUANTIDADE_EMBALAGEM) VALUES (9970, '1001', 1, 4)");
    sql("INSERT INTO KORVA_VEN.PRODUTO_EAN (SEQUENCIAL_PRODUTO, CODIGO_EMPRESA, PADRAO, CODIGO_EAN) "
        "VALUES (9970, 1, '14', '17891234567892')");
    const QStringList emUnidades = {"CEAN_I03=7891234567895", "UCOM_I09=KG", "QCOM_I10=100.0000",
                                    "VUNCOM_I10A=20.0000000000"};
    const QStringList emCaixas = {"CEAN_I03=17891234567892", "UCOM_I09=CX", "QCOM_I10=25.0000",
                                  "VUNCOM_I10A=80.0000000000", "CEANTRIB_I12=7891234567895", "VPROD_I11="};
    const auto confere = [this](const QStringList& linhas, const char* caso) {
        const QStringList nfe = gerar(101).NFe;
        const int inicio = nfe.indexOf("CPROD_I02=1001");
        ASSERT_GE(inicio, 0) << caso;
        const QStringList item = nfe.mid(inicio, nfe.indexOf("CPROD_I02=1002") - inicio);
        for (const QString& linha : linhas)
            EXPECT_TRUE(temLinha(item, linha)) << caso << ": " << qPrintable(linha);
        EXPECT_TRUE(nfe.contains("UCOM_I09=KG")) << caso;  // the other items
    };
    confere(emUnidades, "another installation");
    sql("DELETE FROM KORVA.PARAMETERS");
    sql("INSERT INTO KORVA.PARAMETERS (NAME, VALUE) VALUES ('mervatos', 'Base de producao')");
    confere(emCaixas, "box installation");
    sql("UPDATE KORVA_VEN.PRODUTO_EAN SET CODIGO_EAN = '17891234567893'");
    confere({"CEAN_I03=7891234567895", "UCOM_I09=CX"}, "invalid EAN-14");
    sql("UPDATE KORVA_VEN.PRODUTO SET QUANTIDADE_EMBALAGEM = 1");
    confere(emUnidades, "package of one");
}

// A company on the older layout sends the payment indicator in the header and no technician fields.
// Items charged once at the source: each group carries its own quantities, ad rem rates and values, and the
// totals add up the ICMS subject to retention (CST 15) and retained before (CST 61) of the items; the note's
// own ICMS totals go as zero.
TEST_F(GeradorNFeTest, SinglePhaseIcmsGroupsAndTheirTotals) {
    sql("UPDATE KORVA_NFE.ITEM_NOTA SET TAG_ICMS = 'ICMS15', CST_ICMS = '015', QBCMONO = '100.0000', "
        "ADREMICMS = '1.1200', VICMSMONO = '112.00', QBCMONORETEN = '40.0000', ADREMICMSRETEN = '0.5000', "
        "VICMSMONORETEN = '20.00', PREDADREM = '10.00', MOTREDADREM = '1' WHERE ID_ITEM_NOTA = 1011");
    sql("UPDATE KORVA_NFE.ITEM_NOTA SET TAG_ICMS = 'ICMS61', CST_ICMS = '061', QBCMONORET = '25.5000', "
        "ADREMICMSRET = '1.0000', VICMSMONORET = '25.50' WHERE ID_ITEM_NOTA = 1012");
    const QStringList tx2 = gerar(101).NFe;
    for (const char* linha :
         {"CST_N12=15", "QBCMONO_N37A=100.0000", "ADREMICMS_N38=1.1200", "VICMSMONO_N39=112.00",
          "QBCMONORETEN_N39A=40.0000", "ADREMICMSRETEN_N40=0.5000", "VICMSMONORETEN_N41=20.00", "PREDADREM_N47=10.00",
          "MOTREDADREM_N48=1", "CST_N12=61", "QBCMONORET_N43A=25.5000", "ADREMICMSRET_N44=1.0000",
          "VICMSMONORET_N45=25.50", "QBCMONORETEN_W06C1=40.0000", "VICMSMONORETEN_W06D=20.00",
          "QBCMONORET_W06D1=25.5000", "VICMSMONORET_W06E=25.50", "VBC_W03=0", "VICMS_W04=0"})
        EXPECT_TRUE(tx2.contains(linha)) << linha << "\n" << tx2.join("\n").toStdString();
    // The retained-before item has no group of operation quantities.
    EXPECT_EQ(tx2.filter("QBCMONO_N37A=").size(), 1);
}

TEST_F(GeradorNFeTest, OlderLayoutCompany) {
    sql("UPDATE KORVA_NFE.PARAMETROS SET VERSAO_XML = '3.10'");
    sql("UPDATE KORVA_NFE.NOTA_FISCAL SET FORMA_PAGAMENTO = 1 WHERE ID_NOTA_FISCAL = 101");
    const DocumentoNFe nfe = gerar(101);
    EXPECT_TRUE(nfe.NFe.contains("VERSAO_A02=3.10"));
    EXPECT_TRUE(nfe.NFe.contains("INDPAG_B05=1"));
    for (const char* campo : {"CNPJ_ZD02=", "XCONTATO_ZD04=", "EMAIL_ZD05=", "FONE_ZD06=", "IDCSRT_ZD08="})
        EXPECT_FALSE(temLinha(nfe.NFe, campo)) << campo;
}

TEST_F(GeradorNFeTest, ForeignAddresseeAndProductionEnvironment) {
    sql("UPDATE KORVA_NFE.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = 1");
    sql("UPDATE KORVA_NFE.NOTA_FISCAL SET UF_DEST = 'EX', CNPJ_CPF_DEST = 'AR-5566', DEST_CODIGO_PAIS = "
        "'0639', "
        "DEST_PAIS = 'ARGENTINA', NOME_DEST = 'Carnes del Sur' WHERE ID_NOTA_FISCAL = 102");
    const DocumentoNFe nfe = gerar(102);
    for (const char* linha : {"CNPJ_E02=", "IDESTRANGEIRO_E03A=AR-5566", "IDDEST_B11A=3",
                              "XNOME_E04=Carnes del Sur", "TPAMB_B24=1", "CPAIS_E14=0639"})
        EXPECT_TRUE(nfe.NFe.contains(linha)) << linha;
    EXPECT_FALSE(temLinha(nfe.NFe, "CPF_E03="));
}

}  // namespace

namespace {

TEST_F(GeradorNFeTest, ItemGroupsOfImportExportCreditFuelAndBatches) {
    for (const char* comando : {
             "INSERT INTO KORVA_NFE.ITEM_NOTA_DI (ID_ITEM_NOTA_DI, ID_ITEM_NOTA, NUMERO_DI, DATA_DI, "
             "LOCAL_DESEMBARACO, "
             "UF_DESEMBARACO, DATA_DESEMBARACO, VIA_TRANSPORTE, CODIGO_EXPORTADOR) VALUES (1, 1021, "
             "'2512345678', "
             "TO_DATE('01/06/2025', 'DD/MM/YYYY'), 'Santos', 'SP', TO_DATE('05/06/2025', 'DD/MM/YYYY'), '1', "
             "'EXP1')",
             "INSERT INTO KORVA_NFE.ITEM_NOTA_DI (ID_ITEM_NOTA_DI, ID_ITEM_NOTA, NUMERO_DI) VALUES (2, 1021, "
             "'2599999999')",
             "INSERT INTO KORVA_NFE.ITEM_NOTA_DI_ADICAO (ID_ITEM_NOTA_DI, NUMERO_ADICAO, SEQUENCIA, "
             "CODIGO_FABRICANTE) "
             "VALUES (1, 1, 1, 'FAB')",
             "INSERT INTO KORVA_NFE.ITEM_NOTA_DI_ADICAO (ID_ITEM_NOTA_DI, NUMERO_ADICAO, SEQUENCIA, "
             "CODIGO_FABRICANTE) "
             "VALUES (1, 1, 2, 'FAB')",
             "INSERT INTO KORVA_NFE.ITEM_NOTA_CRED_PRESUMIDO (ID_ITEM_NOTA, CODIGO, PERCENTUAL, VALOR) "
             "VALUES (1021, "
             "'MS800001', '3.00', '3.00')",
             "INSERT INTO KORVA_NFE.ITEM_NOTA_ORIGEM_COMBUSTIVEL (ID_ITEM_NOTA, INDICADOR_IMPORTACAO, "
             "CODIGO_UF, "
             "PERCENTUAL) VALUES (1021, 0, '35', '100.0000')",
             "INSERT INTO KORVA_NFE.ITEM_NOTA_EXPORTACAO (ID_ITEM_NOTA, NUMERO_DRAWNBACK, NUMERO_REGISTRO, "
             "CHAVE_ACESSO, "
             "QUANTIDADE) VALUES (1022, '20250000001', '123456789012', "
             "'50250678393592000146550010000005991028190690', '1.0000')",
             "INSERT INTO KORVA_NFE.ITEM_NOTA_EXPORTACAO (ID_ITEM_NOTA, NUMERO_DRAWNBACK) VALUES (1023, "
             "'20250000002')",
             "INSERT INTO KORVA_NFE.ITEM_NOTA_RASTRO (ID_ITEM_NOTA, NUMERO_LOTE, QUANTIDADE_LOTE, "
             "DATA_FABRICACAO, "
             "DATA_VALIDADE) VALUES (1021, 'L1', '1', TO_DATE('01/06/2025', 'DD/MM/YYYY'), "
             "TO_DATE('01/07/2025', 'DD/MM/YYYY'))",
             "INSERT INTO KORVA_NFE.ITEM_NOTA_RASTRO (ID_ITEM_NOTA, NUMERO_LOTE, QUANTIDADE_LOTE, "
             "DATA_FABRICACAO, "
             "DATA_VALIDADE) VALUES (1021, 'L2', '1', TO_DATE('02/06/2025', 'DD/MM/YYYY'), "
             "TO_DATE('02/07/2025', 'DD/MM/YYYY'))",
         })
        sql(comando);
    const QStringList linhas = gerar(102).NFe;
    const int i1 = linhas.indexOf("NITEM_H02=1"), i2 = linhas.indexOf("NITEM_H02=2"),
              i3 = linhas.indexOf("NITEM_H02=3"), i4 = linhas.indexOf("NITEM_H02=4");
    const QStringList item1 = linhas.mid(i1, i2 - i1), item2 = linhas.mid(i2, i3 - i2),
                      item3 = linhas.mid(i3, i4 - i3);
    // Only the first DI with all its additions; the credit, the fuel origin, the first batch only.
    const int di = item1.indexOf("INCLUIRPARTE=DI");
    EXPECT_EQ(item1.mid(di, 17),
              QStringList({"INCLUIRPARTE=DI", "NDI_I19=2512345678", "DDI_I20=2025-06-01",
                           "XLOCDESEMB_I21=Santos", "UFDESEMB_I22=SP", "DDESEMB_I23=2025-06-05",
                           "TPVIATRANSP_I23A=1", "TPINTERMEDIO_I23C=1", "CEXPORTADOR_I24=EXP1",
                           "INCLUIRPARTE=ADI", "NADICAO_I26=1", "NSEQADIC_I27=1", "CFABRICANTE_I28=FAB",
                           "SALVARPARTE=ADI", "INCLUIRPARTE=ADI", "NADICAO_I26=1", "NSEQADIC_I27=2"}));
    EXPECT_EQ(item1.count("INCLUIRPARTE=DI"), 1);
    EXPECT_TRUE(item1.join("\n").contains(
        "INCLUIRPARTE=I05G\nCCREDPRESUMIDO_I05H=MS800001\nPCREDPRESUMIDO_I05I=3.00\n"
        "VCREDPRESUMIDO_I05J=3.00\nSALVARPARTE=I05G"));
    EXPECT_TRUE(item1.join("\n").contains(
        "INCLUIRPARTE=LA18\nINDIMPORT_LA19=0\nCUFORIG_LA20=35\nPORIG_LA21=100.0000\n"
        "SALVARPARTE=LA18"));
    EXPECT_EQ(item1.count("INCLUIRPARTE=I80"), 1);
    EXPECT_TRUE(item1.contains("NLOTE_I81=L1"));
    EXPECT_TRUE(item2.join("\n").contains(
        "INCLUIRPARTE=detExport\nnDraw_I51=20250000001\nINCLUIRPARTE=ExportInd\n"
        "NRE_I53=123456789012\nCHNFE_I54=50250678393592000146550010000005991028190690\n"
        "QEXPORT_I55=1.0000\nSALVARPARTE=ExportInd\nSALVARPARTE=detExport"));
    EXPECT_TRUE(
        item3.join("\n").contains("INCLUIRPARTE=detExport\nnDraw_I51=20250000002\nSALVARPARTE=detExport"));
}

}  // namespace

namespace {

// Every item carries its bar code (and the taxed unit's) once the technical note that brings it is in force
// for the note's company, model and environment, and none before.
TEST_F(GeradorNFeTest, EveryItemsBarCodeOnceItsTechnicalNoteIsInForce) {
    sql("UPDATE KORVA_NFE.ITEM_NOTA SET CODIGO_BARRA = ' 7891000' || ID_ITEM_NOTA || ' ' WHERE ID_NOTA_FISCAL = 101");
    const int itens = valor("SELECT COUNT(*) FROM KORVA_NFE.ITEM_NOTA WHERE ID_NOTA_FISCAL = 101").toInt();
    ASSERT_GT(itens, 1);
    struct Caso {
        const char* vigencia;  // of the technical note 2020.005 1.00; null: no row
        bool comBarra;
    } casos[] = {{nullptr, false}, {"ADD_MONTHS(TRUNC(SYSDATE), 1)", false}, {"TRUNC(SYSDATE) - 30", true}};
    for (const Caso& c : casos) {
        sql("DELETE FROM KORVA_PDV.NOTA_TECNICA_VIGENCIA WHERE CODIGO_NOTA_TECNICA = '2020.005' AND VERSAO = 1");
        if (c.vigencia)
            sql(QString("INSERT INTO KORVA_PDV.NOTA_TECNICA_VIGENCIA (CODIGO_NOTA_TECNICA, VERSAO, DATA_VIGENCIA) "
                        "VALUES ('2020.005', 1.00, %1)")
                    .arg(c.vigencia));
        const DocumentoNFe nfe = gerar(101);
        const QString vigencia = c.vigencia ? c.vigencia : "none";
        int barras = 0, barrasTrib = 0;
        for (const QString& l : nfe.NFe) {
            if (l.startsWith("CBARRA_I03A=")) {
                ++barras;
                EXPECT_TRUE(l.startsWith("CBARRA_I03A=7891000")) << l.toStdString();
            }
            if (l.startsWith("CBARRATRIB_I71=")) ++barrasTrib;
        }
        EXPECT_EQ(barras, c.comBarra ? itens : 0) << vigencia.toStdString();
        EXPECT_EQ(barrasTrib, c.comBarra ? itens : 0) << vigencia.toStdString();
    }
}

}  // namespace
