// The item value and tax chain of stand-alone notes, on an item row and a header row kept in memory: the
// three rounding rules, gross values and discounts, the ICMS of a typed base, DIFAL by the single and the
// double base, desoneration, and monophasic fuel ICMS.
#include "notes/standalone/calculo_item_avulsa.h"

#include "platform/db/dates.h"
#include "platform/db/update_sql.h"
#include "tests/notes/standalone/nota_avulsa_fixture.h"

namespace avulsa_test {

namespace {

// An item and a header in memory (their update objects write nothing), with the chain over them.
struct Item : TCalculoItemAvulsa {
    db::Query item, cabecalho;
    db::UpdateSql nada;
    Item() {
        item.setSql("SELECT I.*, CAST(NULL AS VARCHAR2(100)) UNIDADE_MEDIDA FROM KORVA_MAT.ITEM_NOTA_SERVICO I WHERE 1 = 0");
        cabecalho.setSql("SELECT NS.*, 0 NOTA_PDV FROM KORVA_MAT.NOTA_SAIDA NS WHERE 1 = 0");
        for (db::Query* q : {&item, &cabecalho}) {
            q->cachedUpdates = true;
            q->updateObject = &nada;
            q->open();
            q->insert();
        }
        ItemRow = &item;
        Cabecalho = &cabecalho;
        cabecalho.fieldByName("CODIGO_EMPRESA").setValue(1);
        cabecalho.fieldByName("CODIGO_INDICE").setValue(1);
        cabecalho.fieldByName("NOTA_PDV").setValue("0");
        cabecalho.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").setValue(8701);
        cabecalho.fieldByName("DATA_SAIDA").setValue(db::serverToday());
        for (const char* c : {"BASE_ICMS_MANUAL", "BASE_PIS_MANUAL", "BASE_COFINS_MANUAL", "IPI", "IPI_VALOR", "ICMS",
                              "REDUCAO_BASE_ICMS", "ICMS_DIFERIDO", "VALOR_UNITARIO_PAUTA"})
            item.fieldByName(c).setValue(0);
        item.fieldByName("TIPO").setValue("P");
    }
    void v(const char* campo, const QVariant& valor) { item.fieldByName(campo).setValue(valor); }
    double n(const char* campo) { return item.fieldByName(campo).asFloat(); }
};

}  // namespace

TEST_F(NotaAvulsa, TheThreeRoundingRulesKeepTheirOwnHalves) {
    struct Caso {
        double valor, truncar, redonda, moeda;
    } casos[] = {{2.675, 2.68, 2.68, 2.68}, {2.34499, 2.34, 2.34, 2.34}, {2.344, 2.34, 2.34, 2.34},
                 {0.125, 0.13, 0.12, 0.13}, {0.375, 0.38, 0.38, 0.38},  {10.125, 10.13, 10.12, 10.13}};
    Item it;
    for (const Caso& c : casos) {
        EXPECT_DOUBLE_EQ(Truncar(c.valor), c.truncar) << c.valor;
        EXPECT_DOUBLE_EQ(RedondaValores(c.valor, 2), c.redonda) << c.valor;
        EXPECT_DOUBLE_EQ(it.ArredondaMoeda(c.valor), c.moeda) << c.valor;
    }
}

TEST_F(NotaAvulsa, TheGrossValueFollowsTheUnitAndTheDiscountTyped) {
    struct Caso {
        const char* unidade;
        double quantidade, peso, unitario;
        const char* campo;
        double desconto, total, percentual;
    } casos[] = {
        {"UN", 3, 0, 10, "", 0, 30, 0},           // no discount typed yet: both discount fields 0
        {"kg", 1, 2, 10.125, "", 0, 20.25, 0},    // "kg" in any case counts as kilograms
        {"KG", 0, 1, 10.125, "", 0, 10.13, 0},    // weight x unit value by Truncar
        {"UN", 4, 0, 25, "PERC", 10, 90, 10},     // a percentage gives the value
        {"UN", 4, 0, 25, "VALOR", 20, 80, 20},    // a value gives the percentage
        {"UN", 0, 0, 0, "VALOR", 5, -5, 0},       // a value discount on no gross value: percentage 0
    };
    for (const Caso& c : casos) {
        Item it;
        it.v("CODIGO_UNIDADE_MEDIDA", c.unidade);
        it.v("QUANTIDADE", c.quantidade);
        it.v("PESO", c.peso);
        it.v("VALOR_UNITARIO", c.unitario);
        it.campoDesconto = c.campo;
        if (QString(c.campo) == "PERC") it.v("DESCONTO_PERCENTUAL", c.desconto);
        if (QString(c.campo) == "VALOR") it.v("DESCONTO_VALOR", c.desconto);
        it.Valor_Total();
        EXPECT_DOUBLE_EQ(it.n("VALOR_TOTAL"), c.total) << c.unidade << " " << c.campo;
        EXPECT_DOUBLE_EQ(it.n("DESCONTO_PERCENTUAL"), c.percentual) << c.unidade << " " << c.campo;
    }
}

TEST_F(NotaAvulsa, TheTaxOfATypedIcmsBaseIsRoundedOnceAtCents) {
    Item it;
    it.v("CODIGO_UNIDADE_MEDIDA", "UN");
    it.v("QUANTIDADE", 1);
    it.v("VALOR_UNITARIO", 2000);
    it.v("CODIGO_SITUACAO_TRIBUTARIA", "000");
    it.v("ICMS", 18);
    it.v("BASE_ICMS_MANUAL", 1);
    it.v("BASE_CALCULO_ICMS", 1234.57);
    it.Valor_Total();
    EXPECT_DOUBLE_EQ(it.n("BASE_CALCULO_ICMS"), 1234.57);
    EXPECT_DOUBLE_EQ(it.n("VALOR_ICMS_NFE"), 222.22);
    // Without the typed base the tax follows the gross value, and a deferral keeps its share.
    it.v("BASE_ICMS_MANUAL", 0);
    it.v("ICMS_DIFERIDO", 50);
    it.Valor_Total();
    EXPECT_DOUBLE_EQ(it.n("BASE_CALCULO_ICMS"), 2000);
    EXPECT_DOUBLE_EQ(it.n("VALOR_ICMS_NFE"), 180);
}

TEST_F(NotaAvulsa, AComplementaryNoteDeductsIcmsFromThePisBaseOnce) {
    exec("UPDATE KORVA_FIS.EMPRESA SET DEDUZ_ICMS_PIS = 1 WHERE CODIGO_EMPRESA = 1");
    Item it;
    it.v_nota_complementar = 1;
    it.v_empresa_deduz_icms_pis = 1;
    it.v("CODIGO_UNIDADE_MEDIDA", "UN");
    it.v("QUANTIDADE", 1);
    it.v("VALOR_UNITARIO", 1000);
    it.v("CODIGO_SITUACAO_TRIBUTARIA", "000");
    it.v("ICMS", 10);
    it.v("BASE_CALCULO_ICMS", 1000);
    it.v("VALOR_ICMS_NFE", 100);
    it.v("BASE_CALCULO_PIS", 900);  // stored after the deduction of the 100 of ICMS
    it.v("ALIQUOTA_PERCENTUAL_PIS", 1.65);
    it.LembraDeducoesPisCofins();
    for (int vez = 0; vez < 3; ++vez) it.Valor_Total();
    EXPECT_DOUBLE_EQ(it.n("BASE_CALCULO_PIS"), 900);
    EXPECT_DOUBLE_EQ(it.n("VALOR_PIS_NFE"), 14.85);
}

TEST_F(NotaAvulsa, DifalBySingleAndDoubleBase) {
    // A contributor that is a final consumer in São Paulo, for the double base of the meat group.
    exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, ATIVA, TIPO_PESSOA, UF, RG_INSCRICAO)\n"
         "VALUES (7220, 7220, 'Cantina Paulista', 1, 'J', 'SP', '110042490115')");
    exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, UF, ID_ENTIDADE, CONSUMIDOR_FINAL) VALUES (220, 'Cantina', 'SP', 7220, 1)");
    // A supplier that does not contribute ICMS, recipient of a note without client.
    exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, ATIVA, TIPO_PESSOA, UF, NAO_CONTRIBUINTE_ICMS)\n"
         "VALUES (7221, 7221, 'Oficina Goiana', 1, 'J', 'GO', 1)");
    exec("INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE) VALUES (7221, 7221)");
    struct Caso {
        int cliente, fornecedor;
        double total, icms, valorIcms, interna, partilha, base, destino, remetente;
        const char* forma;
    } casos[] = {{201, 0, 1000, 12, 120, 18, 100, 1000, 60, 0, "U"},
                 {201, 0, 1000, 12, 120, 18, 60, 1000, 36, 24, "U"},
                 {220, 0, 1000, 7, 70, 18, 100, 1134.15, 134.15, 0, "D"},
                 {0, 7221, 1000, 12, 120, 18, 100, 1000, 60, 0, "U"}};
    for (const Caso& c : casos) {
        Item it;
        it.cabecalho.fieldByName("CODIGO_CLIENTE").setValue(c.cliente);
        it.cabecalho.fieldByName("CODIGO_FORNECEDOR").setValue(c.fornecedor);
        it.v("CODIGO_PRODUTO", "2001");
        it.v("VALOR_TOTAL", c.total);
        it.v("ICMS", c.icms);
        it.v("BASE_CALCULO_ICMS", c.total);
        it.v("VALOR_ICMS_NFE", c.valorIcms);
        it.v("ALIQ_ICMS_INTERNA_UF_DESTINO", c.interna);
        it.v("PERCENTUAL_ICMS_INTER_PART", c.partilha);
        it.CalculaDifal();
        EXPECT_DOUBLE_EQ(it.n("BASE_CALCULO_ICMS_UF_DESTINO"), c.base) << c.cliente;
        EXPECT_DOUBLE_EQ(it.n("VALOR_ICMS_INTER_UF_DESTINO"), c.destino) << c.cliente;
        EXPECT_DOUBLE_EQ(it.n("VALOR_ICMS_INTER_UF_REM"), c.remetente) << c.cliente;
        EXPECT_EQ(it.item.fieldByName("FORMA_CALCULO_DIFAL").asString(), c.forma) << c.cliente;
    }
    // A destination rate of 100 % in the double base has no base: refused, nothing changed.
    Item it;
    it.cabecalho.fieldByName("CODIGO_CLIENTE").setValue(220);
    it.v("CODIGO_PRODUTO", "2001");
    it.v("VALOR_TOTAL", 1000);
    it.v("ICMS", 7);
    it.v("VALOR_ICMS_NFE", 70);
    it.v("ALIQ_ICMS_INTERNA_UF_DESTINO", 100);
    it.v("VALOR_ICMS_INTER_UF_DESTINO", 5);
    prompts->answer(ui::mrOk, "menor que 100%");
    EXPECT_THROW(it.CalculaDifal(), ui::Abort);
    EXPECT_DOUBLE_EQ(it.n("VALOR_ICMS_INTER_UF_DESTINO"), 5);
    // A contributor that is no final consumer, with a group that does not compute DIFAL: zeroed and told.
    Item semDifal;
    semDifal.cabecalho.fieldByName("CODIGO_CLIENTE").setValue(200);
    semDifal.v("CODIGO_PRODUTO", "2001");
    semDifal.v("ICMS", 12);
    semDifal.v("ALIQ_ICMS_INTERNA_UF_DESTINO", 18);
    semDifal.v("VALOR_ICMS_INTER_UF_DESTINO", 9);
    prompts->answer(ui::mrOk, "não calcular DIFAL");
    semDifal.CalculaDifal();
    EXPECT_DOUBLE_EQ(semDifal.n("VALOR_ICMS_INTER_UF_DESTINO"), 0);
    EXPECT_EQ(semDifal.item.fieldByName("FORMA_CALCULO_DIFAL").asString(), "N");
}

TEST_F(NotaAvulsa, DesonerationByResolutionAndByTheFreeTradeZone) {
    nota(9301);
    exec("INSERT INTO KORVA_FIS.EMPRESA_BENEFICIO_ICMS (CODIGO_EMPRESA, CODIGO_SITUACAO_TRIBUTARIA, CODIGO_BENEFICIO)\n"
         "VALUES (1, '040', 'B1')");
    exec("INSERT INTO KORVA_FIS.EMPRESA_BENEFICIO_ICMS (CODIGO_EMPRESA, CODIGO_SITUACAO_TRIBUTARIA, CODIGO_BENEFICIO)\n"
         "VALUES (1, '020', 'B2')");
    struct Caso {
        const char* cst;
        int tipo, tipoReducao;
        double reducao, esperado;
    } casos[] = {{"040", 2, 0, 0, 1000 / 0.88 * 0.12}, {"020", 1, 1, 40, 1000 * (1 - 0.12 * 0.6) / 0.88 - 1000}};
    for (const Caso& c : casos) {
        Item it;
        it.cabecalho.fieldByName("SEQUENCIAL_NOTA_SAIDA").setValue(9301);
        it.cabecalho.fieldByName("CODIGO_CLIENTE").setValue(200);
        it.V_exige_beneficio_fiscal_icms = 1;
        it.V_PossuiResolucaoSefaz_33 = 1;
        it.V_CodigoAjusteIcmsDesonerado = "MS000001";
        it.V_CodigoSituacaoTributaria = c.cst;
        it.V_CodigoTipoTributacao = c.tipo;
        it.V_CodigoTipoReducao = c.tipoReducao;
        it.v("CODIGO_UNIDADE_MEDIDA", "UN");
        it.v("QUANTIDADE", 1);
        it.v("VALOR_UNITARIO", 1000);
        it.v("VALOR_TOTAL", 1000);
        it.v("DESCONTO_VALOR", 0);
        it.v("REDUCAO_BASE_ICMS", c.reducao);
        it.v("ALIQUOTA_DESONERACAO", 12);
        it.CalculaValorDesoneracao();
        EXPECT_NEAR(it.n("VALOR_DESONERACAO"), c.esperado, 1e-9) << c.cst;
        EXPECT_EQ(it.item.fieldByName("MOTIVO_DESONERACAO_ICMS").asInteger(), 9);
        EXPECT_EQ(it.item.fieldByName("COD_AJUSTE_ICMS_DESONERADO").asString(), "MS000001");
        // The company no longer requires the benefit: the value and its motive are cleared.
        it.V_exige_beneficio_fiscal_icms = 0;
        it.CalculaDesoneracaoResolucao33();
        EXPECT_DOUBLE_EQ(it.n("VALOR_DESONERACAO"), 0);
        EXPECT_TRUE(it.item.fieldByName("MOTIVO_DESONERACAO_ICMS").isNull());
    }
    // A client of the free-trade zone with a valid registration: rate on the item's total.
    Item zona;
    zona.cabecalho.fieldByName("CODIGO_CLIENTE").setValue(210);
    zona.cabecalho.fieldByName("DATA_SAIDA").setValue(QDate(2026, 1, 10));
    zona.V_PossuiResolucaoSefaz_33 = 1;
    zona.v("VALOR_TOTAL", 1000);
    zona.v("ALIQUOTA_DESONERACAO", 7);
    zona.CalculaValorDesoneracao();
    EXPECT_DOUBLE_EQ(zona.n("VALOR_DESONERACAO"), 70);
    // A rate of 100 % or more is refused and the value kept.
    zona.v("ALIQUOTA_DESONERACAO", 100);
    prompts->answer(ui::mrOk, "menor que 100%");
    EXPECT_THROW(zona.CalculaValorDesoneracao(), ui::Abort);
    EXPECT_DOUBLE_EQ(zona.n("VALOR_DESONERACAO"), 70);
}

TEST_F(NotaAvulsa, MonophasicFuelIcmsFromTheAdRemRateAndTheTributableQuantity) {
    Item it;
    it.cabecalho.fieldByName("CODIGO_CLIENTE").setValue(200);
    it.v("CODIGO_PRODUTO", "9001");
    it.v("SEQUENCIAL_PRODUTO", 11);
    it.v("CODIGO_UNIDADE_MEDIDA", "L");
    it.v("CODIGO_SITUACAO_TRIBUTARIA", "015");
    it.CarregaTributacaoMonofasica();
    EXPECT_DOUBLE_EQ(it.n("ICMS"), 1.08);
    EXPECT_DOUBLE_EQ(it.n("ADREMICMSRETEN"), 1.2);
    EXPECT_DOUBLE_EQ(it.n("REDUCAO_BASE_ICMS"), 10);
    it.v("QUANTIDADE", 1000);
    it.v("PERCENTUAL_INDICE_MISTURA", 12);
    it.v("BASE_ICMS_MANUAL", 0);
    it.CalculaICMSMonofasico();
    EXPECT_DOUBLE_EQ(it.n("BASE_CALCULO_ICMS"), 880);
    EXPECT_DOUBLE_EQ(it.n("QBCMONORETEN"), 120);
    EXPECT_DOUBLE_EQ(it.n("VALOR_ICMS_NFE"), 950.4);
    EXPECT_DOUBLE_EQ(it.n("VICMSMONORETEN"), 144);

    // The quantity in the product's tributable unit.
    struct Caso {
        const char* tributavel;
        const char* unidade;
        double quantidade, esperado;
    } casos[] = {{"TON", "KG", 2500, 2.5}, {"G", "KG", 2, 2000}, {"L", "L", 40, 40}, {"TON", "KG", -1, 0}};
    for (const Caso& c : casos) {
        exec("UPDATE KORVA_FIS.CLASSIFICACAO_FISCAL SET UNIDADE_TRIBUTAVEL = :U WHERE ID_CLASSIFICACAO_FISCAL = 3",
             {{"U", c.tributavel}});
        it.v("CODIGO_UNIDADE_MEDIDA", c.unidade);
        it.v("QUANTIDADE", c.quantidade);
        EXPECT_DOUBLE_EQ(it.QuantidadeUnidadeTributavel(11), c.esperado) << c.tributavel << "/" << c.unidade;
    }
    // Kilograms against cubic metres have no conversion: a quantity of 0, with a warning, and the chain goes on.
    exec("UPDATE KORVA_FIS.CLASSIFICACAO_FISCAL SET UNIDADE_TRIBUTAVEL = 'KG' WHERE ID_CLASSIFICACAO_FISCAL = 3");
    it.v("CODIGO_UNIDADE_MEDIDA", "MC");
    prompts->answer(ui::mrOk, "(MC)");
    EXPECT_NO_THROW(it.CalculaICMSMonofasico());
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_EQ(prompts->prompts().last().kind, ui::MessageKind::Warning);
    EXPECT_DOUBLE_EQ(it.n("BASE_CALCULO_ICMS"), 0);
    EXPECT_DOUBLE_EQ(it.n("VALOR_ICMS_NFE"), 0);
}

}  // namespace avulsa_test
