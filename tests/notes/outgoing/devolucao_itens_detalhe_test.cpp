// The return item editor: the database's rounding against the panel's own, ICMS ST less the item's ICMS, the
// returned share of the goods, the fuel retention share, the DIFAL by the incoming notes' routines and the
// question before recalculating it.
#include <QLocale>
#include <gtest/gtest.h>

#include "notes/incoming/nota_entrada_rotinas.h"
#include "notes/outgoing/notas_fiscais_devolucao_itens_detalhe.h"
#include "notes/outgoing/painel_tributos_item.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "tests/notes/outgoing/detalhe_itens_saida_duble.h"

namespace devolucao_test {

using saida_test::ItensSaida;
using saida_test::Painel;

namespace {

// A return item in memory with the columns the editor reads, in edit state.
struct ItemDevolucao {
    db::Query q;
    db::UpdateSql nada;
    std::unique_ptr<db::DataSource> ds;
    ItemDevolucao() {
        const QStringList textos = {"SITUACAO_TRIBUTARIA_ICMS",
                                    "DESCRICAO_SITUACAO_TRIBUTARIA",
                                    "SITUACAO_TRIBUTARIA_IPI",
                                    "SITUACAO_TRIBUTARIA_PIS",
                                    "SITUACAO_TRIBUTARIA_COFINS",
                                    "DESCRICAO_SITUACAO_PIS",
                                    "ST_NOTA_ENTRADA_PIS_COFINS",
                                    "FORMA_CALCULO_DIFAL",
                                    "CODIGO_UNIDADE_MEDIDA",
                                    "OPERACAO",
                                    "TIPO_NATUREZA",
                                    "DESCRICAO_NATUREZA_OPERACAO",
                                    "CODIGO_SITUACAO_TRIBUTARIA",
                                    "GERA_ESTORNO_DEBITO_INDEVIDO",
                                    "NCM",
                                    "NOME_MATERIAL",
                                    "NOTA_ENTRADA",
                                    "UF_CLIENTE",
                                    "ID_CNAE_CLIENTE",
                                    "DESCRICAO_SITUACAO_IPI",
                                    "CODIGO_NATUREZA_RECEITA",
                                    "DESCRICAO_NATUREZA_RECEITA_PC"};
        const QStringList numeros = {"ID_ITEM_NOTA_DEVOLUCAO",
                                     "ID_ENTRADA_NOTA_DEVOLUCAO",
                                     "SEQUENCIAL_NOTA_SAIDA",
                                     "CODIGO_MATERIAL",
                                     "QUANTIDADE",
                                     "QUANTIDADE_DIGITADA",
                                     "VALOR_UNITARIO",
                                     "VALOR_TOTAL",
                                     "VALOR_MERCADORIA",
                                     "CODIGO_TIPO_TRIBUTACAO_ICMS",
                                     "MODALIDADE_ICMS",
                                     "BASE_CALCULO_ICMS",
                                     "BASE_CALCULO",
                                     "ALIQUOTA_ICMS_NFE",
                                     "ALIQUOTA_ICMS",
                                     "REDUCAO_BASE_ICMS",
                                     "VALOR_ICMS_NFE",
                                     "ICMS_DIFERIDO",
                                     "VALOR_ICMS_DESTACADO_NFE",
                                     "QBCMONORETEN",
                                     "ADREMICMSRETEN",
                                     "VICMSMONORETEN",
                                     "PERCENTUAL_DESTINO",
                                     "MOTREDADREM",
                                     "QBCMONORET",
                                     "ADREMICMSRET",
                                     "VICMSMONORET",
                                     "VICMSMONOOP",
                                     "VICMSMONODIF",
                                     "PERCENTUAL_INDICE_MISTURA",
                                     "CODIGO_PRODUTO_ANP",
                                     "MODALIDADE_ICMS_ST",
                                     "BASE_CALCULO_ICMS_ST",
                                     "ALIQUOTA_ICMS_ST",
                                     "VALOR_ICMS_ST",
                                     "OPERACAO_ST_DIEF",
                                     "BASE_CALCULO_IPI",
                                     "ALIQUOTA_IPI_NFE",
                                     "VALOR_IPI_NFE",
                                     "DESTACA_IPI_BASE_CALCULO_ICMS",
                                     "PERC_MERCADORIA_DEVOLVIDA",
                                     "VALOR_IPI_DEVOLVIDO",
                                     "BASE_CALCULO_PIS",
                                     "ALIQUOTA_PERCENTUAL_PIS",
                                     "VALOR_PIS_NFE",
                                     "BASE_CALCULO_COFINS",
                                     "ALIQUOTA_PERCENTUAL_COFINS",
                                     "VALOR_COFINS_NFE",
                                     "DIFAL_BASE_ICMS_DESTINO",
                                     "DIFAL_ALIQUOTA_ICMS_DESTINO",
                                     "DIFAL_ALIQUOTA_INTERESTADUAL",
                                     "DIFAL_PERCENTUAL_PARTILHA",
                                     "DIFAL_ALIQUOTA_REDUCAO_DESTINO",
                                     "DIFAL_PERCENTUAL_POBREZA",
                                     "DIFAL_VALOR_ICMS_INICIO",
                                     "DIFAL_VALOR_ICMS_DESTINO",
                                     "DIFAL_VALOR_COMBATE_POBREZA",
                                     "CODIGO_NATUREZA_DEVOLUCAO",
                                     "CODIGO_NATUREZA_OPERACAO",
                                     "DESPESAS_ACESSORIAS",
                                     "VALOR_FRETE",
                                     "VALOR_DESCONTO",
                                     "ID_CLASSIFICACAO_FISCAL",
                                     "ENTIDADE_CLIENTE",
                                     "ID_CIDADE_CLIENTE",
                                     "ANULACAO_PROPORCIONAL",
                                     "ALIQUOTA_REDUCAO_ICMS_ST",
                                     "ALIQUOTA_DESONERACAO",
                                     "VALOR_DESONERACAO_ICMS",
                                     "ID_NATUREZA_RECEITA_PIS_COFINS",
                                     "BASE_CALCULO_ICMS_ST_RETIDO",
                                     "ALIQUOTA_ICMS_ST_RETIDO",
                                     "ALIQUOTA_RED_ICMS_ST_RETIDO",
                                     "VALOR_ICMS_ST_RETIDO",
                                     "POSSUI_RESOLUCAO_ICMS_SEFAZ"};
        QStringList colunas;
        for (const QString& c : textos) colunas << "CAST(NULL AS VARCHAR2(200)) " + c;
        for (const QString& c : numeros) colunas << "CAST(NULL AS NUMBER) " + c;
        colunas << "CAST(NULL AS DATE) DATA_EMISSAO";
        q.setDatabase(db::defaultDatabase());
        q.setSql("SELECT " + colunas.join(",\n       ") + "\n  FROM DUAL WHERE 1 = 0");
        q.cachedUpdates = true;
        q.updateObject = &nada;
        q.open();
        ds = std::make_unique<db::DataSource>(&q);
        q.append();
        q.fieldByName("ID_ENTRADA_NOTA_DEVOLUCAO").setValue(7301);
        q.fieldByName("SEQUENCIAL_NOTA_SAIDA").setValue(7001);
        q.fieldByName("CODIGO_MATERIAL").setValue(7001);
        q.post();
        q.edit();
    }
    void v(const char* c, const QVariant& x) { q.fieldByName(c).setValue(x); }
    double n(const char* c) { return q.fieldByName(c).asFloat(); }
    // Goods of 1000 on an ICMS base of 1000, from a 12 % state to an 18 % one, by the DIFAL method `forma`.
    void difal(const char* forma) {
        v("FORMA_CALCULO_DIFAL", forma);
        v("BASE_CALCULO_ICMS", 1000);
        v("VALOR_MERCADORIA", 1000);
        v("DIFAL_ALIQUOTA_ICMS_DESTINO", 18);
        v("DIFAL_ALIQUOTA_INTERESTADUAL", 12);
    }
};

}  // namespace

TEST_F(ItensSaida, TheReturnEditorRoundsInTheDatabaseAndThePanelToEven) {
    novoItem();
    ItemDevolucao it;
    TF_NotasFiscaisDevolucaoItensDetalhe e(nullptr, it.ds.get(), detalhe);
    struct Caso {
        double valor, banco, janela;
    } casos[] = {{2.675, 2.68, 2.68},
                 {0.125, 0.13, 0.12},
                 {0.375, 0.38, 0.38},
                 {-2.675, -2.68, -2.68},
                 {1.005, 1.01, 1.0}};
    for (const Caso& c : casos) {
        EXPECT_DOUBLE_EQ(e.arredondar(2, c.valor), c.banco) << c.valor;
        EXPECT_DOUBLE_EQ(e.Painel->arredonda(2, c.valor), c.banco)
            << "the return panel rounds by the database";
        Painel outro(*this);
        EXPECT_DOUBLE_EQ(outro->arredonda(2, c.valor), c.janela) << c.valor;
    }
}

TEST_F(ItensSaida, ReturnedIcmsStSubtractsTheItemsIcms) {
    novoItem();
    ItemDevolucao it;
    TF_NotasFiscaisDevolucaoItensDetalhe e(nullptr, it.ds.get(), detalhe);
    it.v("BASE_CALCULO_ICMS_ST", 1000);
    it.v("ALIQUOTA_ICMS_ST", 18);
    it.v("VALOR_ICMS_NFE", 120);
    e.calculaICMSST();
    EXPECT_DOUBLE_EQ(it.n("VALOR_ICMS_ST"), 60);
}

TEST_F(ItensSaida, TheReturnedShareIsComputedOnceAndClearedWithTheIpi) {
    exec(
        "INSERT INTO KORVA_MAT.ENTRADA_NOTA_DEVOLUCAO (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_NOTA_ENTRADA, "
        "ID_ENTRADA_NOTA_DEVOLUCAO)\n"
        "VALUES (7001, 7201, 7301)");
    exec(
        "INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
        "CODIGO_MATERIAL, QUANTIDADE)\n"
        "VALUES (7202, 7201, 7001, 3)");
    novoItem();
    ItemDevolucao it;
    TF_NotasFiscaisDevolucaoItensDetalhe e(nullptr, it.ds.get(), detalhe);
    e.show();
    it.v("QUANTIDADE_DIGITADA", 2);
    hands::typeOnPage(e.DBEditIpiDevolvido, "10");
    EXPECT_DOUBLE_EQ(it.n("PERC_MERCADORIA_DEVOLVIDA"), 66.67);
    it.v("QUANTIDADE_DIGITADA", 1);
    hands::typeOnPage(e.DBEditIpiDevolvido, "12");
    EXPECT_DOUBLE_EQ(it.n("PERC_MERCADORIA_DEVOLVIDA"), 66.67) << "an existing share stays";
    hands::typeOnPage(e.DBEditIpiDevolvido, "0");
    EXPECT_DOUBLE_EQ(it.n("PERC_MERCADORIA_DEVOLVIDA"), 0);
}

TEST_F(ItensSaida, AReturnedFuelsRetentionTakesASmallDestinationShareAsAFraction) {
    exec(
        "INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO) SELECT 7001, 'Diesel' FROM DUAL\n"
        " WHERE NOT EXISTS (SELECT 1 FROM KORVA_MAT.MATERIAL WHERE CODIGO_MATERIAL = 7001)");
    struct Caso {
        double destino, retencao;
    } casos[] = {{2, 60}, {2.5, 0.75}, {0, 30}};
    for (const Caso& c : casos) {
        novoItem();
        ItemDevolucao it;
        TF_NotasFiscaisDevolucaoItensDetalhe e(nullptr, it.ds.get(), detalhe);
        it.v("SITUACAO_TRIBUTARIA_ICMS", "015");
        it.v("QUANTIDADE", 100);
        it.v("CODIGO_UNIDADE_MEDIDA", "L");
        it.v("CODIGO_PRODUTO_ANP", 420102004);
        it.v("PERCENTUAL_INDICE_MISTURA", 25);
        it.v("ADREMICMSRETEN", 1.2);
        it.v("ALIQUOTA_ICMS_NFE", 1.08);
        it.v("PERCENTUAL_DESTINO", c.destino);
        e.calcularICMSMonofasico();
        EXPECT_DOUBLE_EQ(it.n("BASE_CALCULO_ICMS"), 75);
        EXPECT_DOUBLE_EQ(it.n("QBCMONORETEN"), 25);
        EXPECT_DOUBLE_EQ(it.n("VICMSMONORETEN"), c.retencao) << c.destino;
    }
}

TEST_F(ItensSaida, TheReturnsMonophasicPanelOpensItsOwnEditsBySuffixAndSetsItsWidths) {
    novoItem();
    ItemDevolucao it;
    TF_NotasFiscaisDevolucaoItensDetalhe e(nullptr, it.ds.get(), detalhe);
    TPainelTributosItem& p = *e.Painel;
    enum Estado { Fecha, Abre, Mantem };
    // rate, reduction, deferral, stated ICMS, retention ad rem, destination share, retained-earlier ad rem
    struct Caso {
        const char* cst;
        Estado esperado[7];
    } casos[] = {
        {"002", {Mantem, Fecha, Fecha, Fecha, Fecha, Fecha, Fecha}},
        {"015", {Mantem, Abre, Fecha, Fecha, Abre, Abre, Fecha}},
        {"053", {Mantem, Fecha, Abre, Fecha, Fecha, Fecha, Fecha}},
        {"061", {Fecha, Fecha, Fecha, Fecha, Fecha, Fecha, Abre}},
        {"000", {Abre, Mantem, Mantem, Mantem, Fecha, Fecha, Fecha}},
    };
    QWidget* edits[] = {p.DBEdit21,           p.DBEdit30,  p.DBEditdiferido,
                        e.DBEditIcmsDestacado, p.BEdt_adRemICMSReten, e.DBEditPercentualDestino,
                        p.Edt_adRemICMSRet};
    for (const Caso& c : casos)
        for (bool antes : {false, true}) {
            for (QWidget* w : edits) w->setEnabled(antes);
            e.rgMotivoReducaoAdRem->setEnabled(antes);
            it.v("SITUACAO_TRIBUTARIA_ICMS", c.cst);
            e.exibirTributacaoMonofasica(true);
            for (int i = 0; i < 7; ++i) {
                const bool aberto = c.esperado[i] == Mantem ? antes : c.esperado[i] == Abre;
                EXPECT_EQ(edits[i]->isEnabled(), aberto) << c.cst << " edit " << i << " was " << antes;
            }
            EXPECT_EQ(e.rgMotivoReducaoAdRem->isEnabled(), e.DBEditPercentualDestino->isEnabled()) << c.cst;
            EXPECT_EQ(p.lblAliquota->text(), QString(c.cst) == "000" ? "Aliq." : "Valor ad rem");
        }
    auto* descricao = p.TabICMS->findChild<ui::DBText*>("DBTextSituacao");
    ASSERT_NE(descricao, nullptr);
    e.exibirTributacaoMonofasica(true);
    EXPECT_EQ(e.width(), 781);
    EXPECT_EQ(descricao->width(), 187);
    EXPECT_TRUE(p.pnlMonofasico->isVisibleTo(&e));
    e.exibirTributacaoMonofasica(false);
    EXPECT_EQ(e.width(), 573);
    EXPECT_EQ(descricao->width(), 325);
    EXPECT_FALSE(p.pnlMonofasico->isVisibleTo(&e));
}

TEST_F(ItensSaida, TheReturnsMonophasicBaseIsTheTaxableQuantityAsItIsAndAnAdRemClearedRecomputes) {
    novoItem();
    ItemDevolucao it;
    TF_NotasFiscaisDevolucaoItensDetalhe e(nullptr, it.ds.get(), detalhe);
    it.v("QUANTIDADE", 10.125);
    it.v("CODIGO_UNIDADE_MEDIDA", "L");
    it.v("ALIQUOTA_ICMS_NFE", 1.2);
    struct Caso {
        const char* cst;
        double diferido, base, valor, operacao, diferida;
    } casos[] = {
        {"002", 0, 10.125, 12.15, 0, 0},
        {"053", 50, 10.125, 6.07, 12.15, 6.08},  // the deferred share rounded half away from zero
    };
    for (const Caso& c : casos) {
        it.v("SITUACAO_TRIBUTARIA_ICMS", c.cst);
        it.v("ICMS_DIFERIDO", c.diferido);
        e.calcularICMSMonofasico();
        EXPECT_DOUBLE_EQ(it.n("BASE_CALCULO_ICMS"), c.base) << c.cst;
        EXPECT_DOUBLE_EQ(it.n("VALOR_ICMS_NFE"), c.valor) << c.cst;
        EXPECT_DOUBLE_EQ(it.n("VICMSMONOOP"), c.operacao) << c.cst;
        EXPECT_DOUBLE_EQ(it.n("VICMSMONODIF"), c.diferida) << c.cst;
        EXPECT_TRUE(it.q.fieldByName("BASE_CALCULO").isNull()) << "no second base column is written";
    }

    it.v("SITUACAO_TRIBUTARIA_ICMS", "061");
    it.v("ADREMICMSRET", 1.5);
    e.calcularICMSMonofasico();
    EXPECT_DOUBLE_EQ(it.n("QBCMONORET"), 10.125);
    EXPECT_DOUBLE_EQ(it.n("VICMSMONORET"), 15.19);
    ui::DBEdit* adRem = e.Painel->Edt_adRemICMSRet;
    e.show();
    hands::typeOnPage(adRem, "0");
    EXPECT_DOUBLE_EQ(it.n("VICMSMONORET"), 0) << "a rate cleared is a change too";
    it.v("VICMSMONORET", 7);
    hands::typeOnPage(adRem, adRem->text());
    EXPECT_DOUBLE_EQ(it.n("VICMSMONORET"), 7) << "left unchanged: nothing recomputed";
}

TEST_F(ItensSaida, TheReturnsSituationsKeepItsStValuesAndTheFcpMovesThePisBaseUnderAnInjunction) {
    exec("UPDATE KORVA_FIS.EMPRESA SET DEDUZ_ICMS_PIS = 1, DEDUZ_FECP_BASE_PIS = 1, DEDUZ_ICMS_COFINS = 0,\n"
         " DEDUZ_FECP_BASE_COFINS = 0 WHERE CODIGO_EMPRESA = 1");
    struct Caso {
        int liminar;
        double destacado, pobreza, basePis, baseCofins;
    } casos[] = {
        {1, 120, 50, 830, 1000},
        {1, 2000, 50, 0, 1000},  // a base that would be negative is 0
        {0, 120, 50, 1, 1},      // no injunction: the bases stay as typed
    };
    for (const Caso& c : casos) {
        exec("DELETE FROM KORVA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 7401");
        exec("INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, LIMINAR_EXCLUIR_ICMS_BASE_PIS) VALUES (7401, :L)",
             {{"L", c.liminar}});
        novoItem();
        nota("CODIGO_FORNECEDOR", 7401);
        ItemDevolucao it;
        TF_NotasFiscaisDevolucaoItensDetalhe e(nullptr, it.ds.get(), detalhe);
        it.v("SITUACAO_TRIBUTARIA_ICMS", "000");
        it.v("SITUACAO_TRIBUTARIA_PIS", "01");
        it.v("ST_NOTA_ENTRADA_PIS_COFINS", "01");
        it.v("BASE_CALCULO_ICMS", 1000);
        it.v("BASE_CALCULO_ICMS_ST", 500);
        it.v("VALOR_ICMS_ST", 40);
        it.v("CODIGO_NATUREZA_RECEITA", "101");
        it.v("BASE_CALCULO_PIS", 1);
        it.v("BASE_CALCULO_COFINS", 1);
        it.v("VALOR_ICMS_DESTACADO_NFE", c.destacado);
        e.verifica_situacao("000", "01");
        EXPECT_DOUBLE_EQ(it.n("BASE_CALCULO_ICMS_ST"), 500) << "the ST taken over stays";
        EXPECT_DOUBLE_EQ(it.n("VALOR_ICMS_ST"), 40);
        EXPECT_FALSE(e.Painel->DBEdit41->isEnabled());
        EXPECT_EQ(it.q.fieldByName("CODIGO_NATUREZA_RECEITA").asString(), "101") << "returns take no revenue nature";
        // A return to another state shows the DIFAL page, where the poverty fund is typed.
        it.v("CODIGO_NATUREZA_DEVOLUCAO", 6202);
        e.Painel->habilitarDIFAL();
        e.show();
        hands::typeOnPage(e.Painel->DB_ValorPobreza, QLocale(QLocale::Portuguese, QLocale::Brazil).toString(c.pobreza));
        EXPECT_DOUBLE_EQ(it.n("BASE_CALCULO_PIS"), c.basePis) << c.liminar << " " << c.destacado;
        EXPECT_DOUBLE_EQ(it.n("BASE_CALCULO_COFINS"), c.baseCofins) << c.liminar << " " << c.destacado;
    }
}

TEST_F(ItensSaida, TheReturnDifalPutsAFullShareAtTheDestinationAndAsksBeforeRecalculating) {
    novoItem();
    ItemDevolucao it;
    TF_NotasFiscaisDevolucaoItensDetalhe e(nullptr, it.ds.get(), detalhe);
    it.difal("U");
    it.v("CODIGO_NATUREZA_DEVOLUCAO", 6202);  // a return to another state: the DIFAL page shows
    e.FormShow();
    e.show();
    hands::pressOnPage(e.Painel->btnCalculoDifal1);  // all three values at zero: no question
    EXPECT_DOUBLE_EQ(it.n("DIFAL_PERCENTUAL_PARTILHA"), 100);
    EXPECT_GT(it.n("DIFAL_VALOR_ICMS_DESTINO"), 0);
    EXPECT_DOUBLE_EQ(it.n("DIFAL_VALOR_ICMS_INICIO"), 0);
    EXPECT_EQ(it.q.fieldByName("FORMA_CALCULO_DIFAL").asString(), "U");
    const double destino = it.n("DIFAL_VALOR_ICMS_DESTINO");
    it.v("DIFAL_ALIQUOTA_ICMS_DESTINO", 20);
    prompts->answer(ui::mrNo, "Deseja recalcular o DIFAL?");
    hands::pressOnPage(e.Painel->btnCalculoDifal1);
    EXPECT_DOUBLE_EQ(it.n("DIFAL_VALOR_ICMS_DESTINO"), destino) << "No leaves the values";
    it.v("DIFAL_ALIQUOTA_ICMS_DESTINO", 0);
    prompts->answer(ui::mrYes, "Deseja recalcular o DIFAL?");
    hands::pressOnPage(e.Painel->btnCalculoDifal1);
    EXPECT_DOUBLE_EQ(it.n("DIFAL_VALOR_ICMS_DESTINO"), 0) << "a missing rate zeroes the three values";
}

TEST_F(ItensSaida, TheReturnsDoubleBaseDifalGrossesUpOnlyWithAFundOrAReduction) {
    novoItem();
    struct Caso {
        double pobreza, partilha, base, destino, inicio, fundo;
    } casos[] = {
        {2, 100, 1100, 80, 0, 20},  // (1000 - 120) / (1 - 0.20); the fund on the ICMS base
        {2, 40, 1100, 32, 48, 20},
        {0, 100, -1, -1, 0, 0},  // neither: the database's base and value as they come
    };
    for (const Caso& c : casos) {
        ItemDevolucao it;
        TF_NotasFiscaisDevolucaoItensDetalhe e(nullptr, it.ds.get(), detalhe);
        it.difal("D");
        it.v("DIFAL_PERCENTUAL_POBREZA", c.pobreza);
        it.v("DIFAL_PERCENTUAL_PARTILHA", c.partilha);
        e.CalcularDIFAL();
        const double dif = calcularDiferencialAliquota(18, 12);
        const double base = c.base >= 0 ? c.base : calcularBaseDifal("D", 1000, dif, 12, 18, 0, 0);
        const double destino = c.destino >= 0 ? c.destino : e.arredondar(2, calcularValorDifal("D", 1000, dif, 12, 18, base));
        EXPECT_DOUBLE_EQ(it.n("DIFAL_BASE_ICMS_DESTINO"), base) << c.pobreza << " " << c.partilha;
        EXPECT_DOUBLE_EQ(it.n("DIFAL_VALOR_ICMS_DESTINO"), destino) << c.pobreza << " " << c.partilha;
        EXPECT_DOUBLE_EQ(it.n("DIFAL_VALOR_ICMS_INICIO"), c.inicio) << c.pobreza << " " << c.partilha;
        EXPECT_DOUBLE_EQ(it.n("DIFAL_VALOR_COMBATE_POBREZA"), c.fundo);
        EXPECT_EQ(it.q.fieldByName("FORMA_CALCULO_DIFAL").asString(), "D");
    }
}

// A blend of 100 % leaves no retention base and a destination rate of 100 % no double base: both are refused
// with the values as they were; a blend below it takes the retention on the grossed-up base.
TEST_F(ItensSaida, TheReturnRefusesAFullBlendOrDestinationRateAndTouchesNothing) {
    novoItem();
    ItemDevolucao it;
    TF_NotasFiscaisDevolucaoItensDetalhe e(nullptr, it.ds.get(), detalhe);
    it.v("QUANTIDADE", 100);
    it.v("CODIGO_UNIDADE_MEDIDA", "L");
    it.v("SITUACAO_TRIBUTARIA_ICMS", "015");
    it.v("ALIQUOTA_ICMS_NFE", 1.08);
    it.v("ADREMICMSRETEN", 1.2);
    it.v("BASE_CALCULO_ICMS", 44);
    it.v("QBCMONORETEN", 7);
    it.v("PERCENTUAL_INDICE_MISTURA", 100);
    prompts->answer(ui::mrOk, QString::fromUtf8("índice de mistura deve ser menor que 100%"));
    EXPECT_THROW(e.calcularICMSMonofasico(), ui::Abort);
    EXPECT_DOUBLE_EQ(it.n("BASE_CALCULO_ICMS"), 44);
    EXPECT_DOUBLE_EQ(it.n("QBCMONORETEN"), 7);
    it.v("PERCENTUAL_INDICE_MISTURA", 25);
    e.calcularICMSMonofasico();
    EXPECT_DOUBLE_EQ(it.n("BASE_CALCULO_ICMS"), 75);
    EXPECT_DOUBLE_EQ(it.n("VALOR_ICMS_NFE"), 81);
    EXPECT_DOUBLE_EQ(it.n("QBCMONORETEN"), 25);
    EXPECT_DOUBLE_EQ(it.n("VICMSMONORETEN"), 30);

    ItemDevolucao d;
    TF_NotasFiscaisDevolucaoItensDetalhe ed(nullptr, d.ds.get(), detalhe);
    d.difal("D");
    d.v("DIFAL_ALIQUOTA_ICMS_DESTINO", 100);
    d.v("DIFAL_PERCENTUAL_POBREZA", 2);
    d.v("DIFAL_VALOR_ICMS_DESTINO", 9);
    prompts->answer(ui::mrOk, QString::fromUtf8("ICMS interna do destino deve ser menor que 100%"));
    EXPECT_THROW(ed.CalcularDIFAL(), ui::Abort);
    EXPECT_DOUBLE_EQ(d.n("DIFAL_VALOR_ICMS_DESTINO"), 9);
    EXPECT_TRUE(d.q.fieldByName("DIFAL_PERCENTUAL_PARTILHA").isNull());
    EXPECT_TRUE(d.q.fieldByName("DIFAL_BASE_ICMS_DESTINO").isNull());
    EXPECT_EQ(prompts->pendingAnswers(), 0);
}

}  // namespace devolucao_test
