// The tax routines of an incoming item: the situation checks with the demand flag, the credit checks, the
// natural-person rule, the relieved ICMS and the DIFAL method, base and value.
#include <QVBoxLayout>

#include "notes/incoming/nota_entrada_rotinas.h"
#include "platform/db/data_source.h"
#include "platform/db/dates.h"
#include "tests/notes/incoming/notas_entrada_fixture.h"

namespace notas_entrada_test {

namespace {

// An in-memory item row with the rate, value and description fields the routines touch.
struct Item {
    db::Query q;
    db::DataSource ds{&q};
    ui::Form form;
    ui::DBEdit *aliquota, *valor, *aliquota2, *valor2;
    ui::DBText* descricao;
    ui::DBCheckBox* liberado;
    Item() {
        q.setSql("SELECT 12 AS ALIQUOTA, 50 AS VALOR, 1.65 AS ALIQUOTA2, 8 AS VALOR2, 'x' AS DESCRICAO, 1 AS LIBERADO FROM DUAL");
        q.open();
        auto* l = new QVBoxLayout(&form);
        auto edit = [&](const char* nome) {
            auto* e = new ui::DBEdit(&form, nome);
            e->bind(&ds, nome);
            l->addWidget(e);
            return e;
        };
        aliquota = edit("ALIQUOTA");
        valor = edit("VALOR");
        aliquota2 = edit("ALIQUOTA2");
        valor2 = edit("VALOR2");
        descricao = new ui::DBText(&form, "DESCRICAO");
        descricao->bind(&ds, "DESCRICAO");
        liberado = new ui::DBCheckBox(&form, "LIBERADO");
        liberado->valueChecked = "1";
        liberado->valueUnchecked = "0";
        liberado->bind(&ds, "LIBERADO");
    }
    void poe(const char* campo, const QVariant& v) {
        if (q.state() == db::DataSetState::Browse) q.edit();
        q.fieldByName(campo).setValue(v);
    }
    double num(const char* campo) { return q.fieldByName(campo).asFloat(); }
};

}  // namespace

TEST_F(NotasEntrada, IcmsSituationCheckDemandsAndArrangesTheFields) {
    exec("INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, DIFERIMENTO)\n"
         " VALUES ('090', 'Outras', 3, 0)");
    exec("UPDATE KORVA_FIS.SITUACAO_TRIBUTARIA SET CODIGO_TIPO_TRIBUTACAO = 1, DIFERIMENTO = 1 WHERE CODIGO_SITUACAO_TRIBUTARIA = '051'");
    struct Caso {
        const char* cst;
        bool valida;
        double aliquota, valor, transferencia, regime;
        const char* mensagem;  // empty: accepted
        bool aliquotaHabilitada;
    } casos[] = {
        {"000", true, 0, 50, 0, 0, "A alíquota de ICMS deve ser maior que zero.", true},
        {"000", true, 12, 0, 0, 0, "O valor de ICMS deve ser maior que zero.", true},
        {"051", true, 18, 0, 0, 0, "", true},  // deferral excuses the value
        {"060", false, 12, 50, 0, 0, "", false},
        {"090", false, 12, 50, 0, 1, "", true},  // special regime keeps 090's rate open
        {"060", false, 12, 50, 0, 1, "", false},
        {"999", true, 12, 50, 0, 0, "Código Situação Tributária de ICMS não cadastrado.", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cst);
        Item i;
        i.poe("ALIQUOTA", c.aliquota);
        i.poe("VALOR", c.valor);
        if (*c.mensagem) prompts->answer(ui::mrOk, QString::fromUtf8(c.mensagem));
        // An empty category text reads as category 0, whose refund flag is 0: the demands apply.
        EXPECT_EQ(validarSituacaoTributariaICMS(c.cst, c.valida, i.aliquota, c.transferencia, i.valor, nullptr, "", c.regime),
                  !*c.mensagem);
        EXPECT_EQ(i.aliquota->isEnabled(), c.aliquotaHabilitada);
        if (!c.aliquotaHabilitada) {
            EXPECT_EQ(i.num("VALOR"), 0);
        }
    }
}

TEST_F(NotasEntrada, IpiAndPisCofinsSituationChecks) {
    exec("INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, OPERACAO, TRIBUTADO_ALIQUOTA_ZERO)\n"
         " VALUES ('01', 'Alíquota zero', 1, 'E', 1)");
    exec("INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO, DESCRICAO, OPERACAO, CODIGO_TIPO_TRIBUTACAO, TRIBUTADO_ALIQUOTA_ZERO)\n"
         " VALUES ('56', 'Outras', 'E', 3, 0)");
    {
        // Taxed at rate zero: nothing demanded; while editing the rate is closed and zeroed, when posting left open.
        Item i;
        EXPECT_TRUE(validarSituacaoTributariaIPI("01", false, i.aliquota, i.valor, nullptr));
        EXPECT_FALSE(i.aliquota->isEnabled());
        EXPECT_EQ(i.num("ALIQUOTA"), 0);
        Item k;
        EXPECT_TRUE(validarSituacaoTributariaIPI("01", true, k.aliquota, k.valor, nullptr));
        EXPECT_TRUE(k.aliquota->isEnabled());
    }
    {
        // Type 3 opens the fields like type 1 but demands nothing.
        Item i;
        i.poe("ALIQUOTA", 0);
        EXPECT_TRUE(validarSituacaoTributariaPisCofins("56", true, i.aliquota, i.valor, i.aliquota2, i.valor2, i.liberado, nullptr));
        EXPECT_TRUE(i.valor->isEnabled());
        EXPECT_TRUE(i.liberado->isEnabled());
        // Not taxed: the four fields are closed and zeroed, the release box cleared.
        Item k;
        EXPECT_TRUE(validarSituacaoTributariaPisCofins("70", false, k.aliquota, k.valor, k.aliquota2, k.valor2, k.liberado, nullptr));
        EXPECT_FALSE(k.aliquota2->isEnabled());
        EXPECT_EQ(k.num("VALOR2"), 0);
        EXPECT_FALSE(k.liberado->isChecked());
    }
}

TEST_F(NotasEntrada, CreditAndNaturalPersonChecks) {
    Item i;
    EXPECT_TRUE(validarBaseCreditoCFOP(i.descricao, 2102, 2));
    EXPECT_EQ(i.q.fieldByName("DESCRICAO").asString(), QString::fromUtf8("Aquisição de bens para revenda"));
    prompts->answer(ui::mrOk, "Tipo de Crédito não permitido para o CFOP 2102.5! ");
    EXPECT_FALSE(validarTipoCreditoCFOP(i.descricao, 2102.5, 2));
    EXPECT_TRUE(i.q.fieldByName("DESCRICAO").isNull());
    // A natural-person supplier needs a situation that allows it; the others pass.
    prompts->answer(ui::mrOk, "Situação Tributária 50 de Pis/Cofins não permitida para pessoa física!\rVerifique o parâmetro "
                              "\"Permite Lançamento para Pessoa Fisica\"");
    EXPECT_FALSE(validarPisCofinsPessoaFisica("50", 3321));
    EXPECT_EQ(prompts->prompts().last().caption, "..:: Atenção ::..");
    EXPECT_TRUE(validarPisCofinsPessoaFisica("70", 3321));
    EXPECT_TRUE(validarPisCofinsPessoaFisica("50", 3320));
    EXPECT_TRUE(validarPisCofinsPessoaFisica("50", 99999));
}

TEST_F(NotasEntrada, RelievedIcmsRoundsEachPartOnItsOwn) {
    double icms = 0, desonerado = 0;
    calcularIcmsDesonerado(icms, desonerado, 2.48, 10, 50);
    EXPECT_DOUBLE_EQ(icms, 0.12);
    EXPECT_DOUBLE_EQ(desonerado, 0.12);
    calcularIcmsDesonerado(icms, desonerado, 1000, 12, 20);
    EXPECT_DOUBLE_EQ(icms, 96);
    EXPECT_DOUBLE_EQ(desonerado, 24);
}

TEST_F(NotasEntrada, DifalMethodTakesTheBestRankedSource) {
    const QDate hoje = db::serverToday();
    auto forma = [&](double categoria = 5520) {
        return buscarFormaCalculoDifal("000", "SP", "MS", 3320, 500, categoria, 0, 0, 3, 2102, hoje);
    };
    // Automatic entry taxes off: the parameter rows do not count; the supplier's method applies, else "U".
    exec("UPDATE KORVA_MAT.FORNECEDOR SET FORMA_CALCULO_DIFAL = 'S' WHERE CODIGO_FORNECEDOR = 3320");
    exec("INSERT INTO KORVA_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, DIFAL_FORMA_CALCULO, UF_ORIGEM, UF_DESTINO,\n"
         " SEQUENCIAL_CATEGORIA_ENTRADA, ID_CLASSIFICACAO_FISCAL, CODIGO_NATUREZA_OPERACAO) VALUES (1, 'C', 'SP', 'MS', 5520, 3, 2102)");
    EXPECT_EQ(forma(), "S");
    exec("UPDATE KORVA_MAT.FORNECEDOR SET FORMA_CALCULO_DIFAL = NULL WHERE CODIGO_FORNECEDOR = 3320");
    EXPECT_EQ(forma(), "");
    EXPECT_EQ(buscarFormaCalculoDifal("000", "SP", "MS", 99999, 99999, 5520, 0, 0, 0, 2102, hoje), "U");
    // On: a row filling nature and framing (rank 1) beats one filling the classification (rank 5) and naming
    // the CFOP; rows of one rank are taken in their registration order.
    exec("UPDATE KORVA.CONFIG_KORVA SET INICIO_IMPOSTO_ENTRADA_AUTO = '01/01/2024', ATIVA_NOTA_ENTRADA_UNIFICADA = 1");
    EXPECT_EQ(forma(), "C");
    exec("INSERT INTO KORVA_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, DIFAL_FORMA_CALCULO, UF_ORIGEM, UF_DESTINO,\n"
         " SEQUENCIAL_CATEGORIA_ENTRADA, NATUREZA_ESTABELECIMENTO, ENQUADRAMENTO_ESTABELECIMENTO) VALUES (3, 'D', 'SP', 'MS', 5520, 1, 2)");
    exec("INSERT INTO KORVA_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, DIFAL_FORMA_CALCULO, UF_ORIGEM, UF_DESTINO,\n"
         " SEQUENCIAL_CATEGORIA_ENTRADA, NATUREZA_ESTABELECIMENTO, ENQUADRAMENTO_ESTABELECIMENTO) VALUES (2, 'B', 'SP', 'MS', 5520, 1, 2)");
    EXPECT_EQ(forma(), "B");
    // A row outside its validity does not count.
    exec("UPDATE KORVA_FIS.PARAMETRO_IMP_ENT_ICMS SET DATA_FINAL = TRUNC(SYSDATE) - 1 WHERE ID_PARAMETRO_IMP_ENT_ICMS IN (2, 3)");
    EXPECT_EQ(forma(), "C");
}

TEST_F(NotasEntrada, DifalBaseAndValueByMethod) {
    struct Caso {
        const char* forma;
        double mercadoria, interna, origem;
        int libera;
        double baseDigitada, base, valor;
    } casos[] = {
        {"U", 1000, 18, 12, 0, 0, 1000, 60},
        // Double base: 1000 x 0.88 / 0.82 = 1073.17..., value = base x 18% - 1000 x 12%.
        {"D", 1000, 18, 12, 0, 0, 1000 * 0.88 / 0.82, 1000 * 0.88 / 0.82 * 0.18 - 120},
        {"U", 1000, 18, 12, 1, 900, 900, 54},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.forma);
        const double diferencial = calcularDiferencialAliquota(c.interna, c.origem);
        EXPECT_DOUBLE_EQ(diferencial, 6);
        double valor = -1, base = -1;
        calcularBaseValorDifal(c.forma, valor, base, c.mercadoria, diferencial, c.origem, c.interna, c.libera, c.baseDigitada);
        EXPECT_NEAR(base, c.base, 1e-9);
        EXPECT_NEAR(valor, c.valor, 1e-9);
    }
}

}  // namespace notas_entrada_test
