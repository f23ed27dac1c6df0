// The item tax panel of outgoing items on an item row and a note row kept in memory, over a fresh database
// with the situations, product, ICMS group and customers each case needs: the ICMS situation refusals, ICMS
// ST, monophasic fuel ICMS, desoneration by method, DIFAL by the single and the double base, and the refusals
// of rates that leave no base.
#include "notes/outgoing/painel_tributos_item.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QWidget>
#include <memory>
#include <tuple>

#include "framework/pesquisa_global.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompter.h"
#include "tests/notes/outgoing/detalhe_itens_saida_duble.h"

namespace painel_test {

using saida_test::DetalheDuble;
using saida_test::ItensSaida;

using saida_test::Painel;

TEST_F(ItensSaida, ChangingTheIcmsSituationKeepsItsKindAndTheNoteTotal) {
    struct Caso {
        const char *mostrada, *nova, *mensagem;
    } casos[] = {
        {"015", "000", "é de Tributação Monofásica e não pode ser modificada"},
        {"015", "002", "reflete no Valor Total da Nota"},
        {"000", "015", "NÃO é de Tributação Monofásica"},  // the kind is tested before the total
        {"002", "040", "é de Tributação Monofásica e não pode ser modificada"},
        {"040", "002", "NÃO é de Tributação Monofásica"},
        {"002", "053", nullptr},
        {"000", "040", nullptr},
    };
    for (const Caso& c : casos) {
        novoItem();
        v("SITUACAO_TRIBUTARIA_ICMS", c.mostrada);
        Painel p(*this);
        p->FormShow();
        p.mostra();
        if (c.mensagem) {
            prompts->answer(ui::mrOk, QString::fromUtf8(c.mensagem));
            EXPECT_FALSE(hands::typeOnPage(p->DBEdit47, c.nova)) << c.mostrada << " -> " << c.nova;
            ASSERT_FALSE(prompts->texts().isEmpty());
            EXPECT_TRUE(prompts->texts().last().contains(QString::fromUtf8(c.mensagem)))
                << prompts->texts().last().toStdString();
            EXPECT_TRUE(s("DESCRICAO_SITUACAO_TRIBUTARIA").isEmpty()) << "nothing else of the exit ran";
        } else {
            const int antes = prompts->texts().size();
            EXPECT_TRUE(hands::typeOnPage(p->DBEdit47, c.nova)) << c.mostrada << " -> " << c.nova;
            EXPECT_EQ(prompts->texts().size(), antes);
            EXPECT_FALSE(s("DESCRICAO_SITUACAO_TRIBUTARIA").isEmpty());
            EXPECT_EQ(p->situacaoTributariaICMSAnterior, c.nova);
        }
    }
}

TEST_F(ItensSaida, AnEmptyOrUnknownIcmsSituationIsRefusedWhereTheEditorAsks) {
    for (const char* cst : {"", "999"}) {
        novoItem();
        v("SITUACAO_TRIBUTARIA_ICMS", "000");
        Painel p(*this, true);
        p->FormShow();
        p.mostra();
        prompts->answer(ui::mrOk);
        EXPECT_FALSE(hands::typeOnPage(p->DBEdit47, cst)) << cst;
        EXPECT_TRUE(prompts->texts().last().contains(
            QString::fromUtf8("É necessário informar a situação tributária do ICMS!")));
    }
}

TEST_F(ItensSaida, TheSituationClassificationOpensAndClearsTheTaxFields) {
    novoItem();
    v("SITUACAO_TRIBUTARIA_ICMS", "051");  // deferral
    v("ICMS_DIFERIDO", 0);
    v("ALIQUOTA_ICMS_ST", 18);
    v("VALOR_ICMS_ST", 50);
    Painel p(*this);
    p->vicmsDiferidoGrupoICMS = 33;
    p->verifica_situacao("051", "", "01", "01");
    EXPECT_DOUBLE_EQ(n("ICMS_DIFERIDO"), 33);
    EXPECT_TRUE(p->DBEditdiferido->isEnabled());
    EXPECT_DOUBLE_EQ(n("VALOR_ICMS_ST"), 0) << "no tax substitution: the ST values are cleared";
    EXPECT_DOUBLE_EQ(n("CODIGO_TIPO_TRIBUTACAO_ICMS"), 1);
    v("ICMS_DIFERIDO", 12);
    p->verifica_situacao("051", "", "01", "01");
    EXPECT_DOUBLE_EQ(n("ICMS_DIFERIDO"), 12) << "an item's own deferral stays";

    v("ALIQUOTA_ICMS_NFE", 12);
    v("VALOR_ICMS_NFE", 120);
    p->verifica_situacao("040", "", "07", "07");
    EXPECT_DOUBLE_EQ(n("ALIQUOTA_ICMS_NFE"), 0);
    EXPECT_DOUBLE_EQ(n("VALOR_ICMS_NFE"), 0);
    EXPECT_DOUBLE_EQ(n("ICMS_DIFERIDO"), 0);
    EXPECT_FALSE(p->DBEdit21->isEnabled());
    EXPECT_FALSE(p->DBEdit32->isEnabled()) << "a PIS/COFINS situation that is not taxed closes the rates";

    novoItem();
    v("SITUACAO_TRIBUTARIA_ICMS", "");
    Painel vazio(*this);
    vazio->FormShow();
    for (ui::DBEdit* e : {vazio->DBEdit22, vazio->DBEdit41, vazio->EdtAnulacao, vazio->DBEditBaseRetido,
                          vazio->DBEditValorRetido})
        EXPECT_FALSE(e->isEnabled()) << e->objectName().toStdString() << ": no situation, no ICMS ST";
}

TEST_F(ItensSaida, TheRetainedStFormatAndTheDiefOperationAreChosenFromTheirLists) {
    exec(
        "INSERT INTO KORVA_FIS.FORMATO_ICMS_ST_RETIDO (CODIGO, DESCRICAO) VALUES (1, 'Retido "
        "Anteriormente')");
    exec("INSERT INTO KORVA_FIS.FORMATO_ICMS_ST_RETIDO (CODIGO, DESCRICAO) VALUES (2, 'Apurado')");
    for (int c = 1; c <= 5; ++c)
        exec("INSERT INTO KORVA_FIS.OP_ST_DIEF_SAIDA (CODIGO, DESCRICAO) VALUES (:C, 'Operação ' || :C)",
             {{"C", c}});
    novoItem();
    v("SITUACAO_TRIBUTARIA_ICMS", "010");  // tax substitution
    v("OPERACAO", "S");
    v("TIPO_NATUREZA", "DE");
    v("VALOR_ICMS_ST", 0);
    Painel p(*this);
    p->FormShow();
    ASSERT_EQ(p->cbFormato->count(), 3);
    EXPECT_TRUE(p->cbFormato->itemText(0).isEmpty()) << "an empty first choice";
    EXPECT_TRUE(p->cbFormato->isEnabled());
    p->cbFormato->activated(2);
    EXPECT_EQ(s("FORMATO_ICMS_ST_RETIDO").toInt(), 2);
    p->habilitarGruposST("000");
    EXPECT_FALSE(p->cbFormato->isEnabled()) << "no tax substitution: no retained-ST format";
    EXPECT_FALSE(p->DBEditBaseRetido->isEnabled());

    struct Caso {
        const char *operacao, *tipo;
        double valor;
        QStringList escolhas;
    } casos[] = {
        {"S",
         "DE",
         0,
         {"NULL", QString::fromUtf8("2 - Operação 2"), QString::fromUtf8("3 - Operação 3"),
          QString::fromUtf8("4 - Operação 4")}},
        {"S", "DE", 50, {"NULL", QString::fromUtf8("1 - Operação 1")}},
        {"S", "FE", 50, {"NULL"}},
        {"E", "DE", 0, {}},
    };
    for (const Caso& c : casos) {
        v("OPERACAO_ST_DIEF", 1);
        p->configurarDief(c.operacao, c.tipo, c.valor);
        QStringList escolhas;
        for (int i = 0; i < p->cbDief->count(); ++i) escolhas << p->cbDief->itemText(i);
        EXPECT_EQ(escolhas, c.escolhas) << c.operacao << " " << c.tipo << " " << c.valor;
        const bool dentro = QString(c.tipo) == "DE";
        EXPECT_EQ(p->cbDief->isEnabled(), dentro) << c.tipo;
        EXPECT_EQ(f("OPERACAO_ST_DIEF").isNull(), !dentro) << "another kind takes no DIEF operation";
    }
    p->configurarDief("S", "DE", 0);
    p->cbDief->activated(2);
    EXPECT_EQ(s("OPERACAO_ST_DIEF").toInt(), 3);
}

TEST_F(ItensSaida, IcmsStSubtractsTheOwnIcmsLessItsAnnulment) {
    struct Caso {
        double aliquotaSt, baseSt, aliquota, base, anulacao, esperado;
    } casos[] = {{18, 1500, 12, 1000, 0, 150}, {18, 1500, 12, 1000, 50, 210}, {0, 1500, 12, 1000, 0, 7}};
    for (const Caso& c : casos) {
        novoItem();
        Painel p(*this);
        v("VALOR_ICMS_ST", 7);
        v("ALIQUOTA_ICMS_ST", c.aliquotaSt);
        v("BASE_CALCULO_ICMS_ST", c.baseSt);
        v("ALIQUOTA_ICMS", c.aliquota);
        v("BASE_CALCULO_ICMS", c.base);
        v("ANULACAO_PROPORCIONAL", c.anulacao);
        p->calculaICMSST();
        EXPECT_NEAR(n("VALOR_ICMS_ST"), c.esperado, 1e-9) << c.anulacao;
    }
}

// A note detail that keeps what the ICMS calculation was handed and answers a fixed base and value.
struct DetalheQueAnota : DetalheDuble {
    double mercadoria = -1, ipi = -1, frete = -1, despesasNota = -1, totalProdutos = -1, descontoNota = -1,
           descontoItem = -1, reducao = -1;
    void CalculoIcms(bool, bool, double& valorIcms, double&, double& valorDesconto, double& baseIcms,
                     double& reducaoIcms, double&, double, double valorIpi, double valorFrete,
                     double despesas, double total, double valorMercadoria, double descontos) override {
        ++calculos;
        mercadoria = valorMercadoria;
        ipi = valorIpi;
        frete = valorFrete;
        despesasNota = despesas;
        totalProdutos = total;
        descontoNota = descontos;
        descontoItem = valorDesconto;
        reducao = reducaoIcms;
        baseIcms = 72;
        valorIcms = 8.64;
    }
};

TEST_F(ItensSaida, LeavingTheReductionRecomputesTheIcmsThroughTheNoteDetail) {
    struct Caso {
        const char* tipo;
        int agregaIpi;
        double unitario, mercadoria, ipi;
    } casos[] = {
        {"P", 1, 5, 10 * 8, 4},  // by weight, at the price list above the unit value, IPI in the base
        {"U", 0, 9, 2 * 9, 0},   // by quantity, at its unit value
    };
    for (const Caso& c : casos) {
        novoItem();
        nota("DESPESAS_ACESSORIAS", 6);
        nota("TOTAL_PRODUTOS", 500);
        nota("DESCONTO", 2);
        v("SITUACAO_TRIBUTARIA_ICMS", "020");
        v("TIPO_UNIDADE_MEDIDA", c.tipo);
        v("PESO", 10);
        v("QUANTIDADE", 2);
        v("VALOR_UNITARIO", c.unitario);
        v("VALOR_UNITARIO_PAUTA", 8);
        v("AGREGAR_IPI_ICMS", c.agregaIpi);
        v("VALOR_IPI_NFE", 4);
        v("VALOR_FRETE", 3);
        v("DESCONTO", 1);
        v("ALIQUOTA_REDUCAO", 0);
        DetalheQueAnota anota;
        anota.nota = &notaRow;
        anota.metodo = "METODO_E";  // the note asks no benefit: a recomputed relief is cleared
        ui::Form janela(nullptr, "F_PainelTributos");
        TPainelTributosItem::Configuracao cfg;
        cfg.item = dsItem.get();
        cfg.detalhe = &anota;
        cfg.colunas = colunas;
        auto* paginas = new ui::PageControl(&janela, "PageControl1");
        TPainelTributosItem p(&janela, paginas, cfg);
        p.FormShow();
        Painel::mostraPaginas(janela, paginas);
        v("VALOR_DESONERACAO", 55);
        hands::typeOnPage(p.DBEdit30, "10");
        EXPECT_EQ(anota.calculos, 1) << c.tipo;
        EXPECT_DOUBLE_EQ(anota.mercadoria, c.mercadoria) << c.tipo;
        EXPECT_DOUBLE_EQ(anota.ipi, c.ipi) << c.tipo;
        EXPECT_DOUBLE_EQ(anota.frete, 3);
        EXPECT_DOUBLE_EQ(anota.despesasNota, 6);
        EXPECT_DOUBLE_EQ(anota.totalProdutos, 500);
        EXPECT_DOUBLE_EQ(anota.descontoNota, 2);
        EXPECT_DOUBLE_EQ(anota.descontoItem, 1);
        EXPECT_DOUBLE_EQ(anota.reducao, 10);
        EXPECT_DOUBLE_EQ(n("BASE_CALCULO_ICMS"), 72);
        EXPECT_DOUBLE_EQ(n("VALOR_ICMS_NFE"), 8.64);
        EXPECT_DOUBLE_EQ(n("VALOR_DESONERACAO"), 0) << "a changed reduction recomputes the relief";

        v("VALOR_DESONERACAO", 55);
        hands::typeOnPage(p.DBEdit30, "10");
        EXPECT_DOUBLE_EQ(n("VALOR_DESONERACAO"), 55) << "an unchanged reduction leaves the relief";
    }
}

TEST_F(ItensSaida, PisCofinsValuesAndTheRevenueNature) {
    exec(
        "INSERT INTO KORVA_FIS.NATUREZA_RECEITA_PIS_COFINS (ID_NATUREZA_RECEITA_PIS_COFINS, "
        "CODIGO_SITUACAO_PIS_COFINS,\n CODIGO_NATUREZA_RECEITA, DESCRICAO) VALUES (7001, '07', '101', "
        "'Isenta 101')");
    novoItem();
    v("SITUACAO_TRIBUTARIA_PIS", "01");
    Painel p(*this);
    p->FormShow();
    p.mostra();

    // Leaving a base computes only with base and rate both positive; leaving a rate always.
    struct Caso {
        double base, aliquota;
        bool pelaBase;
        double esperado;
    } casos[] = {{200, 1.65, true, 3.3}, {0, 1.65, true, 99}, {200, 0, true, 99}, {0, 1.65, false, 0}};
    for (const Caso& c : casos) {
        // The other box of each pair is set on the row; the base or the rate is typed and left (the Tab goes
        // on to the next box, so each pair is read before the next is typed).
        const QLocale br(QLocale::Portuguese, QLocale::Brazil);
        for (auto [base, aliquota, valor, campoBase, campoAliquota] :
             {std::tuple{"BASE_CALCULO_PIS", "ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE", p->DBEdit31, p->DBEdit32},
              {"BASE_CALCULO_COFINS", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE", p->DBEdit6, p->DBEdit35}}) {
            v(valor, 99);
            if (c.pelaBase) {
                v(aliquota, c.aliquota);
                hands::typeOnPage(campoBase, br.toString(c.base));
            } else {
                v(base, c.base);
                hands::typeOnPage(campoAliquota, br.toString(c.aliquota));
            }
            EXPECT_NEAR(n(valor), c.esperado, 1e-12) << valor << " " << c.base << " " << c.aliquota;
        }
    }

    // A new situation takes its name and closes the rates of an untaxed one.
    detalhe.natureza = "S";  // the plant asks the revenue nature of an untaxed situation: its box opens
    v("ALIQUOTA_PERCENTUAL_PIS", 1.65);
    hands::typeOnPage(p->DBEdit29, "07");
    EXPECT_EQ(s("DESCRICAO_SITUACAO_PIS"), "Isenta");
    EXPECT_DOUBLE_EQ(n("ALIQUOTA_PERCENTUAL_PIS"), 0);
    EXPECT_FALSE(p->DBEdit32->isEnabled());

    // The revenue nature is the one of the item's situation with that code; another code clears all three.
    for (auto [codigo, id, descricao] : {std::tuple{"101", QVariant(7001), QVariant("Isenta 101")},
                                         {"102", QVariant(), QVariant()},
                                         {"", QVariant(), QVariant()}}) {
        v("ID_NATUREZA_RECEITA_PIS_COFINS", 5);
        v("DESCRICAO_NATUREZA_RECEITA_PC", "antiga");
        hands::typeOnPage(p->DBEditNaturezaReceita, codigo);
        EXPECT_EQ(f("ID_NATUREZA_RECEITA_PIS_COFINS").isNull(), id.isNull()) << codigo;
        if (!id.isNull()) {
            EXPECT_DOUBLE_EQ(n("ID_NATUREZA_RECEITA_PIS_COFINS"), id.toDouble());
            EXPECT_EQ(s("CODIGO_NATUREZA_RECEITA"), codigo);
        } else {
            EXPECT_TRUE(f("CODIGO_NATUREZA_RECEITA").isNull()) << codigo;
        }
        EXPECT_EQ(f("DESCRICAO_NATUREZA_RECEITA_PC").value(), descricao) << codigo;
    }
}

TEST_F(ItensSaida, MonophasicFuelWithRetentionTakesTheGroupLineAndTheDestinationShare) {
    struct Caso {
        double destino, retencao;
    } casos[] = {{30, 9}, {0.5, 15}, {0, 30}};
    for (const Caso& c : casos) {
        exec("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET ALIQUOTA_DESTINO = :D WHERE SEQUENCIAL_GRUPO_ICMS = 7001",
             {{"D", c.destino}});
        novoItem();
        v("SITUACAO_TRIBUTARIA_ICMS", "015");
        v("QUANTIDADE", 100);
        v("CODIGO_UNIDADE_MEDIDA", "L");
        v("CODIGO_PRODUTO_ANP", 420102004);
        Painel p(*this);
        p->FormShow();
        ASSERT_TRUE(p->pnlMonofasico->isVisibleTo(&p.janela));
        p->carregarParametrosMonofasicos();
        p->calcularICMSMonofasico();
        EXPECT_DOUBLE_EQ(n("ALIQUOTA_ICMS_NFE"), 1.08);
        EXPECT_DOUBLE_EQ(n("ADREMICMSRETEN"), 1.2);
        EXPECT_DOUBLE_EQ(n("PERCENTUAL_INDICE_MISTURA"), 25);
        EXPECT_DOUBLE_EQ(n("BASE_CALCULO_ICMS"), 75);
        EXPECT_DOUBLE_EQ(n("BASE_CALCULO"), 75);
        EXPECT_DOUBLE_EQ(n("VALOR_ICMS_NFE"), 81);
        EXPECT_DOUBLE_EQ(n("QBCMONORETEN"), 25);
        EXPECT_DOUBLE_EQ(n("VICMSMONORETEN"), c.retencao) << c.destino;
        EXPECT_DOUBLE_EQ(n("MOTREDADREM"), 1);
    }

    // An item being added takes the group line's rates as well.
    novoItem();
    item.append();
    v("SEQUENCIAL_PRODUTO", 7001);
    v("SITUACAO_TRIBUTARIA_ICMS", "015");
    Painel p(*this);
    p->carregarParametrosMonofasicos();
    EXPECT_DOUBLE_EQ(n("ALIQUOTA_ICMS_NFE"), 1.08);
    EXPECT_DOUBLE_EQ(n("ADREMICMSRETEN"), 1.2);
}

TEST_F(ItensSaida, MonophasicQuantitiesWithoutAConversionOrWithAFullBlendAreRefusedUntouched) {
    novoItem();
    v("SITUACAO_TRIBUTARIA_ICMS", "015");
    v("QUANTIDADE", 100);
    v("CODIGO_UNIDADE_MEDIDA", "MC");
    exec(
        "UPDATE KORVA_FIS.CLASSIFICACAO_FISCAL SET UNIDADE_TRIBUTAVEL = 'KG' WHERE ID_CLASSIFICACAO_FISCAL = "
        "7001");
    Painel p(*this);
    v("BASE_CALCULO_ICMS", 44);
    prompts->answer(ui::mrOk);
    EXPECT_THROW(p->calcularICMSMonofasico(), ui::Abort);
    EXPECT_TRUE(
        prompts->texts().last().contains(QString::fromUtf8("Não há conversão configurada da unidade MC")));
    EXPECT_DOUBLE_EQ(n("BASE_CALCULO_ICMS"), 44);

    exec(
        "UPDATE KORVA_FIS.CLASSIFICACAO_FISCAL SET UNIDADE_TRIBUTAVEL = 'L' WHERE ID_CLASSIFICACAO_FISCAL = "
        "7001");
    v("CODIGO_UNIDADE_MEDIDA", "L");
    v("PERCENTUAL_INDICE_MISTURA", 100);
    prompts->answer(ui::mrOk, QString::fromUtf8("menor que 100%"));
    EXPECT_THROW(p->calcularICMSMonofasico(), ui::Abort);
    EXPECT_DOUBLE_EQ(n("BASE_CALCULO_ICMS"), 44);

    struct Conv {
        const char *tributavel, *unidade;
        double quantidade, esperada;
    } conv[] = {{"L", "L", 5, 5},
                {"TON", "KG", 2500, 2.5},
                {"G", "KG", 2, 2000},
                {"TON", "KG", -3, -3},
                {"L", "UN", 7, 7}};
    for (const Conv& c : conv) {
        exec(
            "UPDATE KORVA_FIS.CLASSIFICACAO_FISCAL SET UNIDADE_TRIBUTAVEL = :U WHERE ID_CLASSIFICACAO_FISCAL "
            "= 7001",
            {{"U", c.tributavel}});
        v("CODIGO_UNIDADE_MEDIDA", c.unidade);
        v("QUANTIDADE", c.quantidade);
        EXPECT_DOUBLE_EQ(p->quantidadeTributavel(7001), c.esperada) << c.tributavel << "/" << c.unidade;
    }
}

TEST_F(ItensSaida, DesonerationByMethod) {
    // The company has the benefit for these situations; the item's ICMS group line carries a benefit line
    // with an adjustment code.
    for (const char* cst : {"000", "020", "051"})
        exec(
            "INSERT INTO KORVA_FIS.EMPRESA_BENEFICIO_ICMS (CODIGO_EMPRESA, CODIGO_SITUACAO_TRIBUTARIA) "
            "VALUES (1, :C)",
            {{"C", cst}});
    exec(
        "INSERT INTO KORVA_VEN.GRUPO_ICMS_BENEFICIO_FISCAL (SEQUENCIAL_ITEM_GRUPO_ICMS, BENEFICIO_FISCAL,\n"
        " POSSUI_RESOLUCAO_SEFAZ_33, CODIGO_AJUSTE) VALUES (7001, 'ID', 1, 'AJ01')");
    const double F1 = 120, F2 = 1000.0 / 0.88 * 0.12, F3 = (1 - 0.12 * 0.5) * 1000 / 0.88 - 1000;
    const QVariant semData, vencida(-1), valida(30);
    struct Caso {
        const char *metodo, *cst;
        int resolucao;
        const char* suframa;
        QVariant validade;  // days after the exit date
        int orgao, exige;
        double base, esperado;
        QVariant motivo;
        bool codigo;
    } casos[] = {
        // Relief grossed up on the note price (unrounded), with the benefit line's adjustment code.
        {"METODO_E", "040", 1, "", semData, 0, 1, 1000, F2, 9, true},
        {"METODO_E", "040", 0, "", semData, 0, 1, 1000, 55, 3, false},
        {"METODO_E", "040", 2, "", semData, 0, 1, 1000, 55, 3, false},
        // Taxed: with deferral grossed up, with a reduced base by the reduction, neither cleared.
        {"METODO_E", "051", 1, "", semData, 0, 1, 1000, F2, 9, true},
        {"METODO_E", "020", 1, "", semData, 0, 1, 1000, F3, 9, true},
        {"METODO_E", "000", 1, "", semData, 0, 1, 1000, 0, QVariant(), false},
        // No benefit required by the note: cleared.
        {"METODO_E", "040", 1, "", semData, 0, 0, 1000, 0, QVariant(), false},
        // A valid SUFRAMA registration gives the SUFRAMA motive even for a public body; a public body
        // alone 8.
        {"METODO_M", "040", 1, "123", valida, 1, 1, 1000, F1, 7, false},
        {"METODO_M", "040", 1, "", semData, 1, 1, 1000, F1, 8, false},
        // An expired registration, or one without a validity date, is no SUFRAMA relief.
        {"METODO_M", "040", 1, "123", vencida, 0, 1, 1000, F2, 9, true},
        {"METODO_M", "040", 0, "123", semData, 0, 1, 1000, F1, 9, false},
        // Any resolution flag counts for METODO_M.
        {"METODO_M", "040", 2, "", semData, 0, 1, 1000, F2, 9, true},
        {"METODO_M", "020", 1, "", semData, 0, 1, 1000, F3, 9, true},
        // A result of 0 writes no motive.
        {"METODO_M", "040", 0, "", semData, 0, 1, 0, 0, 3, false},
        // METODO_H: taxed with deferral grossed up; without deferral the kept value takes the motive.
        {"METODO_H", "051", 1, "", semData, 0, 1, 1000, F2, 9, true},
        {"METODO_H", "000", 1, "", semData, 0, 1, 1000, 55, 9, true},
        {"METODO_H", "051", 0, "", semData, 0, 1, 1000, 55, 3, false},
        {"METODO_H", "040", 1, "123", valida, 0, 1, 1000, F1, 7, false},
        // METODO_O and METODO_P: nothing at all on a SUFRAMA note, otherwise as METODO_E.
        {"METODO_O", "040", 1, "123", valida, 0, 1, 1000, 55, 3, false},
        {"METODO_P", "040", 1, "", semData, 0, 1, 1000, F2, 9, true},
        // Any other method computes nothing.
        {"METODO_A", "040", 1, "", semData, 0, 1, 1000, 55, 3, false},
    };
    const QDateTime saida(QDate(2026, 3, 10), QTime(0, 0));
    for (const Caso& c : casos) {
        const std::string nome = std::string(c.metodo) + " " + c.cst + " R" + std::to_string(c.resolucao) +
                                 " suframa '" + c.suframa + "' orgao " + std::to_string(c.orgao);
        detalhe.metodo = c.metodo;
        novoItem();
        nota("SUFRAMA", QString(c.suframa).isEmpty() ? QVariant() : QVariant(c.suframa));
        nota("DATA_SAIDA", saida);
        nota("DATA_VALIDADE_SUFRAMA",
             c.validade.isNull() ? QVariant() : QVariant(saida.addDays(c.validade.toInt())));
        nota("ORGAO_PUBLICO", c.orgao);
        nota("EXIGE_BENEFICIO_FISCAL_ICMS", c.exige);
        v("SITUACAO_TRIBUTARIA_ICMS", c.cst);
        v("POSSUI_RESOLUCAO_ICMS_SEFAZ", c.resolucao);
        v("PRECO_NOTA_FISCAL", 1000);
        v("BASE_CALCULO_ICMS", c.base);
        v("ALIQUOTA_REDUCAO", 50);
        v("VALOR_DESONERACAO", 55);
        v("MOTIVO_DESONERACAO_ICMS", 3);
        Painel p(*this);
        p->FormShow();
        p.mostra();
        hands::typeOnPage(p->edtAliquotaDesoneracao, "12");
        EXPECT_NEAR(n("VALOR_DESONERACAO"), c.esperado, 1e-9) << nome;
        EXPECT_EQ(f("MOTIVO_DESONERACAO_ICMS").isNull(), c.motivo.isNull()) << nome;
        if (!c.motivo.isNull()) {
            EXPECT_EQ(n("MOTIVO_DESONERACAO_ICMS"), c.motivo.toDouble()) << nome;
        }
        EXPECT_EQ(s("COD_AJUSTE_ICMS_DESONERADO"), c.codigo ? "AJ01" : "") << nome;
    }
}

TEST_F(ItensSaida, DesonerationLeftUnchangedOrAtAFullRateTouchesNothing) {
    detalhe.metodo = "METODO_E";
    novoItem();
    nota("EXIGE_BENEFICIO_FISCAL_ICMS", 1);
    v("SITUACAO_TRIBUTARIA_ICMS", "040");
    v("POSSUI_RESOLUCAO_ICMS_SEFAZ", 1);
    v("PRECO_NOTA_FISCAL", 1000);
    v("ALIQUOTA_DESONERACAO", 12);
    v("VALOR_DESONERACAO", 55);
    Painel p(*this);
    p->FormShow();
    p.mostra();
    EXPECT_TRUE(hands::typeOnPage(p->edtAliquotaDesoneracao, "12"));
    EXPECT_DOUBLE_EQ(n("VALOR_DESONERACAO"), 55) << "leaving without a change recomputes nothing";

    prompts->answer(ui::mrOk);
    EXPECT_FALSE(hands::typeOnPage(p->edtAliquotaDesoneracao, "100"));
    EXPECT_TRUE(prompts->texts().last().contains(QString::fromUtf8("deve ser menor que 100%")));
    EXPECT_DOUBLE_EQ(n("VALOR_DESONERACAO"), 55);
}

TEST_F(ItensSaida, DifalBySingleAndDoubleBase) {
    struct Caso {
        const char* nome;
        int naoContribuinte;
        const char* forma;
        QVariant partilha;
        double reducao, pobreza, total;
        double base, destino, remetente, fcp;
        const char* formaGravada;
    } casos[] = {
        {"single, share null", 1, "N", QVariant(), 0, 0, 1000, 1000, 60, 0, 0, "U"},
        {"single, share 40", 1, "N", 40.0, 0, 2, 1000, 1000, 24, 36, 20, "U"},
        {"single, reduced destination", 1, "N", QVariant(), 10, 0, 1000, 1000, 42, 0, 0, "U"},
        // The single base and its fund are the ICMS base's, whatever the item's total.
        {"single, total above the base", 1, "N", QVariant(), 0, 2, 1200, 1000, 60, 0, 20, "U"},
        {"double base", 0, "D", 100.0, 0, 2, 1000, 1100, 80, 0, 20, "D"},
        // The double base grosses up the total less the ICMS, and takes the origin's ICMS and the fund on the
        // total: (1200 - 120) / 0.8 = 1350; 20 % of it 270 - 12 % of 1200 144 = 126; fund 2 % of 1200 = 24.
        {"double base, total above the base", 0, "D", QVariant(), 0, 2, 1200, 1350, 102, 0, 24, "D"},
    };
    for (const Caso& c : casos) {
        exec("UPDATE KORVA_VEN.ENTIDADE SET NAO_CONTRIBUINTE_ICMS = :N WHERE ID_ENTIDADE = 7001",
             {{"N", c.naoContribuinte}});
        exec(
            "UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET FORMA_DIFAL_CONSUMIDOR_FINAL = :F WHERE "
            "SEQUENCIAL_GRUPO_ICMS = 7001",
            {{"F", c.forma}});
        novoItem();
        v("SITUACAO_TRIBUTARIA_ICMS", "000");
        v("BASE_CALCULO_ICMS", 1000);
        v("VALOR_TOTAL", c.total);
        v("ALIQUOTA_ICMS_NFE", 12);
        v("VALOR_ICMS_NFE", 120);
        v("ALIQ_ICMS_INTERNA_UF_DESTINO", 18);
        v("PERCENTUAL_ICMS_INTER_PART", c.partilha);
        v("ALIQ_INT_REDUCAO_DEST_DIFAL", c.reducao);
        v("PERCENTUAL_COMBATE_POBREZA", c.pobreza);
        Painel p(*this);
        p->CalcularDIFAL();
        EXPECT_DOUBLE_EQ(n("BASE_CALCULO_ICMS_UF_DESTINO"), c.base) << c.nome;
        EXPECT_DOUBLE_EQ(n("VALOR_ICMS_INTER_UF_DESTINO"), c.destino) << c.nome;
        EXPECT_DOUBLE_EQ(n("VALOR_ICMS_INTER_UF_REM"), c.remetente) << c.nome;
        EXPECT_DOUBLE_EQ(n("VALOR_COMBATE_POBREZA"), c.fcp) << c.nome;
        EXPECT_EQ(s("FORMA_CALCULO_DIFAL"), c.formaGravada) << c.nome;
        EXPECT_DOUBLE_EQ(n("ALIQUOTA_ICMS_INTER"), 12) << c.nome;
        EXPECT_DOUBLE_EQ(n("PERCENTUAL_ICMS_INTER_PART"), c.partilha.isNull() ? 100 : c.partilha.toDouble())
            << c.nome << ": no share given is the destination's whole";
    }
}

TEST_F(ItensSaida, DifalThatDoesNotApplyIsMarkedNAndAFullDestinationRateIsRefused) {
    // No destination rate: nothing applies, and the item is marked "N" whatever the group's letter.
    exec(
        "UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET FORMA_DIFAL_CONSUMIDOR_FINAL = 'U' WHERE SEQUENCIAL_GRUPO_ICMS "
        "= 7001");
    novoItem();
    v("ALIQUOTA_ICMS_NFE", 12);
    v("VALOR_ICMS_INTER_UF_DESTINO", 9);
    Painel p(*this);
    p->CalcularDIFAL();
    EXPECT_DOUBLE_EQ(n("VALOR_ICMS_INTER_UF_DESTINO"), 0);
    EXPECT_EQ(s("FORMA_CALCULO_DIFAL"), "N");

    // A contributor final consumer under a group that computes none: the message, values 0, "N".
    exec("UPDATE KORVA_VEN.ENTIDADE SET NAO_CONTRIBUINTE_ICMS = 0 WHERE ID_ENTIDADE = 7001");
    exec(
        "UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET FORMA_DIFAL_CONSUMIDOR_FINAL = 'N' WHERE SEQUENCIAL_GRUPO_ICMS "
        "= 7001");
    v("ALIQ_ICMS_INTERNA_UF_DESTINO", 18);
    prompts->answer(ui::mrOk);
    p->CalcularDIFAL();
    EXPECT_TRUE(prompts->texts().last().contains(QString::fromUtf8("configurado para não calcular DIFAL")));
    EXPECT_EQ(s("FORMA_CALCULO_DIFAL"), "N");

    // The double base at a destination rate of 100 %: refused before anything is written.
    exec(
        "UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET FORMA_DIFAL_CONSUMIDOR_FINAL = 'D' WHERE SEQUENCIAL_GRUPO_ICMS "
        "= 7001");
    v("ALIQ_ICMS_INTERNA_UF_DESTINO", 100);
    v("VALOR_ICMS_INTER_UF_DESTINO", 9);
    v("FORMA_CALCULO_DIFAL", "D");
    v("PERCENTUAL_ICMS_INTER_PART", QVariant());
    prompts->answer(ui::mrOk, QString::fromUtf8("menor que 100%"));
    EXPECT_THROW(p->CalcularDIFAL(), ui::Abort);
    EXPECT_DOUBLE_EQ(n("VALOR_ICMS_INTER_UF_DESTINO"), 9);
    EXPECT_EQ(s("FORMA_CALCULO_DIFAL"), "D");
    EXPECT_TRUE(f("PERCENTUAL_ICMS_INTER_PART").isNull());
}

TEST_F(ItensSaida, TheDifalTabFollowsTheCfopAndRecalculatingAsksFirst) {
    novoItem();
    Painel p(*this);
    for (auto [cfop, visivel] : {std::pair{5101, false}, {6101, true}, {7101, true}}) {
        v("CODIGO_NATUREZA_OPERACAO", cfop);
        p->habilitarDIFAL();
        EXPECT_EQ(p->TabDIFAL->tabVisible(), visivel) << cfop;
    }
    v("VALOR_COMBATE_POBREZA", 5);
    p.mostra();
    prompts->answer(ui::mrNo, "Deseja recalcular o DIFAL?");
    hands::pressOnPage(p->btnCalculoDifal1);
    EXPECT_DOUBLE_EQ(n("VALOR_COMBATE_POBREZA"), 5) << "No keeps the values";
}

TEST_F(ItensSaida, ItemTotalOfAMeatPackerTakesTheDiscountOnTheQuantity) {
    struct Caso {
        const char *ramo, *tipo;
        double total;
    } casos[] = {
        {"FRIG", "P", 10 * 50.5 - 2 * 10 * 0.1}, {"FRIG", "U", 2 * 10 - 2 * 10 * 0.1}, {"AGRI", "P", 18}};
    for (const Caso& c : casos) {
        exec("UPDATE KORVA_FIS.EMPRESA SET RAMO_ATIVIDADE = :R WHERE CODIGO_EMPRESA = 1", {{"R", c.ramo}});
        novoItem();
        v("QUANTIDADE", 2);
        v("PESO", 50.5);
        v("VALOR_UNITARIO", 10);
        v("DESCONTO", 10);
        v("TIPO_UNIDADE_MEDIDA", c.tipo);
        Painel p(*this);
        p->Valor_Total();
        EXPECT_DOUBLE_EQ(n("VALOR_TOTAL"), c.total) << c.ramo << c.tipo;
    }
    detalhe.autorizado = false;
    v("VALOR_TOTAL", 1);
    Painel p(*this);
    p->Valor_Total();
    EXPECT_DOUBLE_EQ(n("VALOR_TOTAL"), 1) << "a user without the right changes no total";
}

TEST_F(ItensSaida, TheSituationLookupWritesTheChosenCodeAndRunsTheExitAndACancelWritesNothing) {
    novoItem();
    v("SITUACAO_TRIBUTARIA_ICMS", "000");
    Painel p(*this);
    p->FormShow();
    p.mostra();
    for (auto [escolha, esperado] : {std::pair{"040", "040"}, {"", "040"}}) {
        ui::ModalDriver pesquisa;
        pesquisa.on("F_PesquisaGlobal", [escolha](ui::Form& f) {
            auto& d = static_cast<TF_PesquisaGlobal&>(f);
            return QString(escolha).isEmpty() ||
                           !d.Query->locate(QString::fromUtf8("Situação Tributária"), escolha)
                       ? int(ui::mrCancel)
                       : int(ui::mrOk);
        });
        hands::pressOnPage(p->b_situacao);
        EXPECT_EQ(s("SITUACAO_TRIBUTARIA_ICMS"), esperado);
    }
    EXPECT_EQ(s("DESCRICAO_SITUACAO_TRIBUTARIA"), QString::fromUtf8("Situação 040")) << "the exit ran";
    EXPECT_DOUBLE_EQ(n("CODIGO_TIPO_TRIBUTACAO_ICMS"), 2);
}

}  // namespace painel_test
