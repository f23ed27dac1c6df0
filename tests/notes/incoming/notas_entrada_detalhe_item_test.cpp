// The goods-item editor opened from the note editor as a user opens it: the tax-situation check and its
// shares, the release boxes, the relieved, monophasic and DIFAL ICMS, the PIS/COFINS base under an
// injunction, the social-security retention with its processes, the values and average cost, the batches and
// the distribution check, and the items of the demo plant edited and saved.
#include <cmath>

#include "framework/korva.h"
#include "framework/pesquisa_global5.h"
#include "notes/incoming/nota_entrada_detalhe_item_processos.h"
#include "notes/incoming/item_ibscbs.h"
#include "notes/incoming/notas_entrada_detalhe_item.h"
#include "notes/incoming/notas_entrada_detalhe_item_objeto_custo.h"
#include "platform/db/dates.h"
#include "platform/ui/query_rows.h"
#include "tests/notes/incoming/notas_entrada_fixture.h"

namespace notas_entrada_test {

namespace {

class ItemEntrada : public NotasEntrada {
protected:
    // The goods taxes are tried without the reform; IBS/CBS has tests of its own.
    void SetUp() override {
        NotasEntrada::SetUp();
        exec("UPDATE KORVA.CONFIG_KORVA SET INICIO_REFORMA_TRIBUTARIA = NULL");
    }
    // Runs `work` in the goods-item editor opened on item `item` of note `seq`; the editor is then left without
    // saving unless work saved it.
    void noItem(int seq, int item, const std::function<void(TF_NotasEntradaDetalheItem&)>& work, bool pelaLista = true) {
        TF_NotasEntrada& j = janela ? *janela : abre();
        noEditor(j, seq, [&](TF_NotasEntradaDetalhe& d) {
            ui::ModalDriver driver;
            driver.on("F_NotasEntradaDetalheItem", [&](ui::Form& f) {
                auto& e = static_cast<TF_NotasEntradaDetalheItem&>(f);
                work(e);
                if (e.modalResult()) return e.modalResult();
                if (e.alteradoPeloUsuario(*e.MainTable)) prompts->answer(ui::mrNo, "Dados alterados. Deseja gravar o registro?");
                return int(ui::mrCancel);
            });
            if (pelaLista) {
                // The goods page first (showing it reads the list again), then the item's row, then Modifica.
                clicaItem(d, item);
                hands::press(d.b_modifica_item);
            } else {
                ASSERT_TRUE(d.Q_Item_Entrada->locate("SEQUENCIAL_ITEM_ENTRADA", item));
                d.modificaItem(0);  // a freight note shows its goods on no page a user sees
            }
        });
    }
    static double v(TF_NotasEntradaDetalheItem& e, const char* c) { return e.MainTable->fieldByName(c).asFloat(); }
    static void set(TF_NotasEntradaDetalheItem& e, const char* c, const QVariant& x) { e.MainTable->fieldByName(c).setValue(x); }
    static void setNota(TF_NotasEntradaDetalheItem& e, const char* c, const QVariant& x) {
        db::Query& n = e.nota();
        if (n.state() == db::DataSetState::Browse) n.edit();
        n.fieldByName(c).setValue(x);
    }
    double banco(const QString& sql) { return scalar(sql).toDouble(); }
    // The note's category asks its items for their financial distribution (cost objects and accounts).
    void distribuiItens() {
        exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET OBJETO_CUSTO_ITEM_NOTA_ENTRADA = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 5520");
    }
};

}  // namespace

TEST_F(ItemEntrada, TheTaxSituationCheckComputesWhatItsFlagsAllow) {
    exec("INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, DIFERIMENTO,"
         " CODIGO_TIPO_REDUCAO, SUBSTITUICAO_TRIBUTARIA) VALUES ('052', 'Diferida tributada', 1, 1, 0, 0)");
    noItem(67301, 673011, [&](TF_NotasEntradaDetalheItem& e) {
        struct Caso {
            const char* nome;
            const char* cst;
            double mercadoria, total, reducao, aliquota, base, diferido, descontos, frete, produtos, servico;
            bool pergunta, atualizaBase;
            double baseEsperada, valorEsperado;
        } casos[] = {
            // A base already there stays; the value takes the deferral out.
            {"deferral", "052", 1000, 1000, 0, 18, 1000, 50, 0, 0, 1000, 0, false, false, 1000, 90},
            // Discount 100 over products 800 + services 200, item 400: share 40.
            {"discount share", "000", 400, 400, 0, 10, 0, 0, 100, 0, 800, 200, false, true, 360, 36},
            // Freight 100 divides by the products only: share 50.
            {"freight share", "000", 400, 400, 0, 10, 0, 0, 0, 100, 800, 200, false, true, 450, 45},
            // The reduction cuts the base amount only, not the IPI on top of it.
            {"reduction, recomputed base", "020", 1000, 1100, 40, 12, 0, 0, 0, 0, 1000, 0, false, true, 600, 72},
            {"reduction, confirmed", "020", 1000, 1100, 40, 12, 999, 0, 0, 0, 1000, 0, true, false, 600, 72},
            // A situation the tables do not know is not taxed.
            {"unknown situation", "999", 1000, 1000, 0, 18, 1000, 0, 0, 0, 1000, 0, false, true, 1000, 0},
            // No divisor: no shares.
            {"empty note totals", "000", 400, 400, 0, 10, 0, 0, 100, 100, 0, 0, false, true, 400, 40},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            setNota(e, "DESCONTOS", c.descontos);
            setNota(e, "FRETE", c.frete);
            setNota(e, "DESPESAS_ACESSORIAS", 0);
            setNota(e, "TOTAL_PRODUTOS", c.produtos);
            setNota(e, "VALOR_SERVICO", c.servico);
            set(e, "VALOR_MERCADORIA", c.mercadoria);
            set(e, "VALOR_TOTAL", c.total);
            set(e, "REDUCAO_ICMS", c.reducao);
            set(e, "ICMS", c.aliquota);
            set(e, "BASE_CALCULO_ICMS", c.base);
            set(e, "ICMS_DIFERIDO", c.diferido);
            if (c.pergunta) prompts->answer(ui::mrYes, "Deseja reprocessar o valor destes campos?");
            e.verifica_situacao(c.cst, "00", "70", c.pergunta, c.atualizaBase, true, false, false, false, false, false,
                                false, false, false);
            EXPECT_NEAR(v(e, "BASE_CALCULO_ICMS"), c.baseEsperada, 1e-9);
            EXPECT_NEAR(v(e, "VALOR_ICMS_NFE"), c.valorEsperado, 1e-9);
            EXPECT_EQ(prompts->pendingAnswers(), 0);
        }
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(ItemEntrada, TheCfopExitChecksTheStatesAndTakesTheCreditOfTheCfop) {
    exec("INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, TIPO_NATUREZA, NOME, OPERACAO)"
         " VALUES (2949, 'FE', 'Outra entrada', 'E')");
    // Base 9 is a second base the user may choose for 2556.
    exec(
        "INSERT INTO KORVA_FIS.BASE_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (9, 'Outras "
        "operações')");
    exec(
        "INSERT INTO KORVA_FIS.BASE_CREDITO_CFOP (CODIGO_BASE_CREDITO, CODIGO_NATUREZA_OPERACAO) VALUES (2, "
        "2949), (9, 2556)");
    // The supplier is in SP and the company in MS: only CFOPs from outside the state.
    struct Caso {
        int cfop;
        const char* mensagem;
    } casos[] = {
        {1102, "Não pode utilizar esta CFOP, pois não é Fora do Estado!"},
        {3101, "Não pode utilizar esta CFOP, pois não é Fora do Estado!"},
        {5101, "O CFOP informado não é de Entrada! Por favor, verifique! "},
        {2949, "É necessário parametrizar a Base de Crédito e o Tipo de Crédito no cadastro de Natureza de Operação, para o "
               "CFOP 2949! Por favor, verifique!"},
        {2556, nullptr},
    };
    noItem(67301, 673011, [&](TF_NotasEntradaDetalheItem& e) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.cfop);
            if (c.mensagem) prompts->answer(ui::mrOk, QString::fromUtf8(c.mensagem));
            EXPECT_EQ(hands::typeOnPage(e.DBEdit22, QString::number(c.cfop)), c.mensagem == nullptr);
            EXPECT_EQ(prompts->pendingAnswers(), 0);
        }
        // A new CFOP takes its credit base and type; leaving it unchanged keeps the user's choice.
        EXPECT_EQ(v(e, "CODIGO_BASE_CREDITO"), 2);
        EXPECT_EQ(e.MainTable->fieldByName("DESCRICAO_NATUREZA_OPERACAO").asString(),
                  QString::fromUtf8("Compra de material para uso ou consumo"));
        EXPECT_TRUE(e.tbDifal->tabVisible());
        ASSERT_TRUE(digita(e.DBEdit49, 9));
        hands::typeOnPage(e.DBEdit22, "2556");
        EXPECT_EQ(v(e, "CODIGO_BASE_CREDITO"), 9);
        // The CFOP without a credit type left the item without base and type.
        prompts->answer(ui::mrOk, "para o CFOP 2949!");
        EXPECT_FALSE(hands::typeOnPage(e.DBEdit22, "2949"));
        EXPECT_TRUE(e.MainTable->fieldByName("CODIGO_BASE_CREDITO").isNull());
        EXPECT_TRUE(e.MainTable->fieldByName("CODIGO_TIPO_CREDITO").isNull());
    });
    // A freight note takes any entry CFOP.
    exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET FRETE = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 5520");
    hands::press(janela->b_executa);
    noItem(67301, 673011, [&](TF_NotasEntradaDetalheItem& e) {
        EXPECT_TRUE(hands::typeOnPage(e.DBEdit22, "1102"));
    }, false);
}

TEST_F(ItemEntrada, TheDiefOperationIsChosenFromTheListTheCfopAllows) {
    auto opcoes = [](ui::DBLookupComboBox* c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
        return l;
    };
    // No ST on the item: an entry from outside the state offers the empty choice and codes 2 to 5.
    exec("UPDATE KORVA_MAT.ITEM_ENTRADA SET VALOR_ICMS_ST = 0, VALOR_ICMS_ST_RETIDO = 0"
         " WHERE SEQUENCIAL_ITEM_ENTRADA = 673011");
    noItem(67301, 673011, [&](TF_NotasEntradaDetalheItem& e) {
        EXPECT_TRUE(hands::typeOnPage(e.DBEdit22, "2556"));
        EXPECT_EQ(v(e, "OPERACAO_ST_DIEF"), 2);
        EXPECT_EQ(opcoes(e.lkpcb_Dief),
                  (QStringList{"NULL", QString::fromUtf8("2 - Entrada de outro estado sem substituição"),
                               "3 - Entrada isenta", QString::fromUtf8("4 - Entrada não tributada"),
                               "5 - Outras entradas"}));
        ASSERT_TRUE(hands::pickTabsOf(e.lkpcb_Dief));
        EXPECT_TRUE(hands::choose(e.lkpcb_Dief, QString::fromUtf8("4 - Entrada não tributada")));
        EXPECT_EQ(v(e, "OPERACAO_ST_DIEF"), 4);
    });
    // An import: the list is closed and the stored code is cleared.
    exec("UPDATE KORVA_MAT.ITEM_ENTRADA SET CODIGO_NATUREZA_OPERACAO = 3101, OPERACAO_ST_DIEF = 1"
         " WHERE SEQUENCIAL_ITEM_ENTRADA = 673011");
    hands::press(janela->b_executa);
    noItem(67301, 673011, [&](TF_NotasEntradaDetalheItem& e) {
        EXPECT_FALSE(e.lkpcb_Dief->isEnabled());
        EXPECT_TRUE(e.MainTable->fieldByName("OPERACAO_ST_DIEF").isNull());
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST(ItemEntradaArredonda, TheValuesRoundingHalvesToEvenAndDividesByItsOwnPlaces) {
    const struct {
        int casas;
        double valor, esperado;
    } casos[] = {{2, 0.125, 0.12}, {2, 0.135, 0.14}, {2, 2.675, 2.68}, {2, 880, 880}, {3, 1.0005, 1.0}, {0, 2.5, 2}};
    for (const auto& c : casos) EXPECT_DOUBLE_EQ(TF_NotasEntradaDetalheItem::RedondaValores(c.casas, c.valor), c.esperado);
}

TEST_F(ItemEntrada, AReleasedValueIsKeptUntilItsBoxIsCleared) {
    exec("UPDATE KORVA_MAT.ITEM_ENTRADA SET VALOR_MERCADORIA = 600 WHERE SEQUENCIAL_ITEM_ENTRADA = 673011");
    noItem(67301, 673011, [&](TF_NotasEntradaDetalheItem& e) {
        digita(e.DBEdit18, 12);
        EXPECT_DOUBLE_EQ(v(e, "VALOR_ICMS_NFE"), 72);
        // The user ticks the box and types a value of their own.
        hands::pickTabsOf(e.chkLiberadoICMS);
        hands::tick(e.chkLiberadoICMS);
        ASSERT_TRUE(e.chkLiberadoICMS->isChecked());
        EXPECT_EQ(v(e, "LIBERADO_VALOR_ICMS_NFE"), 1);
        EXPECT_FALSE(e.DBEdit5->isReadOnly());
        digita(e.DBEdit5, 55);
        // Recalculations leave it alone: the rate left unchanged, the deferral field, the IPI situation.
        digita(e.DBEdit18, 12);
        e.edtIcmsDiferido->doExit();  // disabled for this item's situation: its recalculation run directly
        passa(e.DBEdit38);
        EXPECT_DOUBLE_EQ(v(e, "VALOR_ICMS_NFE"), 55);
        // A changed rate gives it back to the calculation.
        digita(e.DBEdit18, 10);
        EXPECT_FALSE(e.chkLiberadoICMS->isChecked());
        EXPECT_DOUBLE_EQ(v(e, "VALOR_ICMS_NFE"), 60);
        // Ticked again and cleared by the user: recomputed at once.
        hands::pickTabsOf(e.chkLiberadoICMS);
        hands::tick(e.chkLiberadoICMS);
        digita(e.DBEdit5, 1);
        hands::pickTabsOf(e.chkLiberadoICMS);
        hands::tick(e.chkLiberadoICMS, false);
        EXPECT_DOUBLE_EQ(v(e, "VALOR_ICMS_NFE"), 60);
        EXPECT_TRUE(e.DBEdit5->isReadOnly());
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(ItemEntrada, TheHighlightedIcmsFollowsTheIcmsValueHoweverItChanges) {
    exec("UPDATE KORVA_MAT.ITEM_ENTRADA SET VALOR_MERCADORIA = 600 WHERE SEQUENCIAL_ITEM_ENTRADA = 673011");
    noItem(67301, 673011, [&](TF_NotasEntradaDetalheItem& e) {
        // Recomputed by a rate exit, without the user passing through the value.
        digita(e.DBEdit18, 12);
        EXPECT_DOUBLE_EQ(v(e, "VALOR_ICMS_NFE"), 72);
        EXPECT_DOUBLE_EQ(v(e, "VALOR_ICMS_DESTACADO_NFE"), 72);
        digita(e.DBEdit18, 10);
        EXPECT_DOUBLE_EQ(v(e, "VALOR_ICMS_DESTACADO_NFE"), 60);
        // Typed under its release box.
        hands::pressOnPage(e.chkLiberadoICMS);
        digita(e.DBEdit5, 55);
        EXPECT_DOUBLE_EQ(v(e, "VALOR_ICMS_NFE"), 55);
        EXPECT_DOUBLE_EQ(v(e, "VALOR_ICMS_DESTACADO_NFE"), 55);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(ItemEntrada, TheStGroupsFollowTheSituationAndTheRetainedFormat) {
    exec("INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, DIFERIMENTO,"
         " CODIGO_TIPO_REDUCAO, SUBSTITUICAO_TRIBUTARIA) VALUES ('910', 'Com substituição', 1, 0, 0, 1)");
    struct Caso {
        const char* nome;
        const char* cst;
        QVariant formato;
        double retido;
        bool comCredito, semCredito, campoRetido;
        const char* valorLigadoA;  // nullptr: whatever it was
        double valorSt, baseRetida, baseSt;
    } casos[] = {
        // A substitution situation: credit group open, the retained format and figures cleared.
        {"substitution", "910", 2, 30, true, false, false, nullptr, 50, 0, 100},
        // Without substitution the retained value is typed only under a retained format.
        {"format 1, nothing retained", "000", 1, 0, false, true, true, "VALOR_ICMS_ST_RETIDO", 0, 100, 0},
        {"format 2", "000", 2, 30, false, true, true, "VALOR_ICMS_ST_RETIDO", 50, 100, 0},
        {"no format", "000", {}, 30, false, true, false, "VALOR_ICMS_ST", 50, 100, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The situation and ST figures as the item has them stored; the situation typed again.
        exec(
            "UPDATE KORVA_MAT.ITEM_ENTRADA SET CODIGO_SITUACAO_TRIBUTARIA = :C, FORMATO_ICMS_ST_RETIDO = :F,"
            " VALOR_ICMS_ST_RETIDO = :R, VALOR_ICMS_ST = 50, BASE_CALCULO_ICMS_ST_RETIDO = 100, "
            "BASE_CALCULO_ICMS_ST = 100"
            " WHERE SEQUENCIAL_ITEM_ENTRADA = 673011",
            {{"C", c.cst}, {"F", c.formato}, {"R", c.retido}});
        if (janela) hands::press(janela->b_executa);
        noItem(67301, 673011, [&](TF_NotasEntradaDetalheItem& e) {
            EXPECT_TRUE(digita(e.DBEdit23, c.cst));
            EXPECT_EQ(e.GBAproveitamentoCreditoICMSST->isEnabled(), c.comCredito);
            EXPECT_EQ(e.GBSemAproveitamentoCreditoICMSST->isEnabled(), c.semCredito);
            EXPECT_EQ(e.DbEdtValorSAproveitamentoICMSST->isEnabled(), c.campoRetido);
            EXPECT_EQ(e.DBEditBaseSTRetido->isEnabled(), c.campoRetido);
            if (c.valorLigadoA) {
                EXPECT_EQ(e.DbEdtValorSAproveitamentoICMSST->link().fieldName().toUpper(), c.valorLigadoA);
            }
            EXPECT_DOUBLE_EQ(v(e, "VALOR_ICMS_ST"), c.valorSt);
            EXPECT_DOUBLE_EQ(v(e, "BASE_CALCULO_ICMS_ST_RETIDO"), c.baseRetida);
            EXPECT_DOUBLE_EQ(v(e, "BASE_CALCULO_ICMS_ST"), c.baseSt);
        });
    }
    noItem(67301, 673011, [&](TF_NotasEntradaDetalheItem& e) {
        // Choosing a retained format opens the retained value at once.
        ASSERT_FALSE(e.DbEdtValorSAproveitamentoICMSST->isEnabled());
        hands::pickTabsOf(e.rgFormatoICMSSTRetido);
        hands::choose(e.rgFormatoICMSSTRetido, e.rgFormatoICMSSTRetido->items().value(0));
        EXPECT_EQ(v(e, "FORMATO_ICMS_ST_RETIDO"), 1);
        EXPECT_TRUE(e.DbEdtValorSAproveitamentoICMSST->isEnabled());
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(ItemEntrada, ABoxQuantityChangedFromAFirstEntryReleasesEveryValue) {
    // The stored item has no boxes yet.
    exec(
        "UPDATE KORVA_MAT.ITEM_ENTRADA SET VALOR_MERCADORIA = 600, QUANTIDADE_CAIXA = 0 WHERE "
        "SEQUENCIAL_ITEM_ENTRADA = 673011");
    noItem(67301, 673011, [&](TF_NotasEntradaDetalheItem& e) {
        hands::pickTabsOf(e.chkLiberadoICMS);
        hands::tick(e.chkLiberadoICMS);
        digita(e.DBEdit5, 55);
        // The first entry of the quantity recalculates nothing. The quantity panel is shown, not typed, in
        // this window: its exit is run on a written value.
        digitaDireto(e.DBEdit19, 10);
        EXPECT_TRUE(e.chkLiberadoICMS->isChecked());
        EXPECT_DOUBLE_EQ(v(e, "VALOR_ICMS_NFE"), 55);
        // A change of it gives every value back to the calculation.
        digitaDireto(e.DBEdit19, 12);
        // Goods 600 with the note's shares: discount 6, expenses 3, freight 12.
        EXPECT_FALSE(e.chkLiberadoICMS->isChecked());
        EXPECT_NEAR(v(e, "BASE_CALCULO_ICMS"), 609, 1e-9);
        EXPECT_NEAR(v(e, "VALOR_ICMS_NFE"), 73.08, 1e-9);
    });
}

TEST_F(ItemEntrada, TheRelievedIcmsOfTheSpecialRegimeRoundsEachPartToCents) {
    // The note's category is of the special regime, which opens the relief rate to typing.
    exec(
        "UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET POSSUI_REGIME_ESPECIAL = 1 WHERE "
        "SEQUENCIAL_CATEGORIA_ENTRADA = 5520");
    noItem(67301, 673011, [&](TF_NotasEntradaDetalheItem& e) {
        ASSERT_EQ(e.detalhe()->V_PossuiRegimeEspecial, 1);
        ASSERT_TRUE(digita(e.DBEdit23, "000"));
        hands::pickTabsOf(e.chkLiberadaBaseICMS);
        hands::tick(e.chkLiberadaBaseICMS);
        const double bases[][3] = {{2.48, 0.12, 0.12}, {2.50, 0.12, 0.12}};
        for (const auto& c : bases) {
            SCOPED_TRACE(c[0]);
            EXPECT_TRUE(digita(e.DBEdit4, c[0]));
            EXPECT_TRUE(digita(e.DBEdit18, 10));
            EXPECT_TRUE(digita(e.DBEdit25, 50));
            EXPECT_DOUBLE_EQ(v(e, "VALOR_ICMS_NFE"), c[1]);
            EXPECT_DOUBLE_EQ(v(e, "VALOR_DESONERACAO"), c[2]);
        }
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(ItemEntrada, TheRelievedValueFollowsTheMethodTheBenefitAndTheSituation) {
    struct Caso {
        const char* metodo;
        const char* cst;
        double reducao, aliquota, base;
        int orgaoPublico;
        double esperado;
        int motivo;
        const char* ajuste;
    } casos[] = {
        {"METODO_M", "000", 0, 12, 1000, 1, 120, 8, ""},
        {"METODO_E", "040", 0, 10, 0, 0, 1000.0 / 0.9 * 0.1, 9, "MS10000001"},
        {"METODO_E", "020", 40, 12, 600, 0, 1000 * (1 - 0.12 * 0.6) / 0.88 - 1000, 9, "MS10000001"},
    };
    // The company asks for the ICMS benefit, the note's category for the occurrence report (which opens the
    // relief rate to typing) and the item has the resolution; the goods value is the stored one.
    exec("UPDATE KORVA_FIS.EMPRESA SET EXIGE_BENEFICIO_FISCAL_ICMS = 1 WHERE CODIGO_EMPRESA = 1");
    exec(
        "UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET SOLICITAR_BOLETIM_OCORRENCIA = 1 WHERE "
        "SEQUENCIAL_CATEGORIA_ENTRADA = 5520");
    exec(
        "UPDATE KORVA_MAT.ITEM_ENTRADA SET POSSUI_RESOLUCAO_ICMS_SEFAZ = 1, QUANTIDADE_CONVERSAO = 10,"
        " VALOR_UNITARIO_ITEM = 100, VALOR_MERCADORIA = 1000 WHERE SEQUENCIAL_ITEM_ENTRADA = 673011");
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.metodo) + " " + c.cst);
        exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = :M", {{"M", c.metodo}});
        if (janela) hands::press(janela->b_executa);
        noItem(67301, 673011, [&](TF_NotasEntradaDetalheItem& e) {
            // A public body is a flag of the note's customer, and this supplier's note has none: set on its
            // row.
            setNota(e, "ORGAO_PUBLICO", c.orgaoPublico);
            hands::pickTabsOf(e.chkLiberadaBaseICMS);
            hands::tick(e.chkLiberadaBaseICMS);
            digita(e.DBEdit23, c.cst);
            // The situation's exit arranges the relief fields; the figures are typed after it, the rate last.
            if (c.reducao) {
                EXPECT_TRUE(digita(e.DBEdit20, c.reducao));  // open for a reducing situation only
            }
            EXPECT_TRUE(digita(e.DBEdit4, c.base));
            EXPECT_TRUE(digita(e.DBEdit25, c.aliquota));
            EXPECT_NEAR(v(e, "VALOR_DESONERACAO"), c.esperado, 1e-9);
            EXPECT_EQ(v(e, "MOTIVO_DESONERACAO_ICMS"), c.motivo);
            EXPECT_EQ(e.MainTable->fieldByName("COD_AJUSTE_ICMS_DESONERADO").asString(), QString(c.ajuste));
            EXPECT_EQ(v(e, "LIBERA_VALOR_DESONERACAO"), 0);
        });
    }
    // A rate of 100 % has no grossed-up value: refused, nothing written.
    exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = 'METODO_E'");
    hands::press(janela->b_executa);
    noItem(67301, 673011, [&](TF_NotasEntradaDetalheItem& e) {
        digita(e.DBEdit23, "040");
        const double antes = v(e, "VALOR_DESONERACAO");
        prompts->answer(ui::mrOk, "A alíquota de desoneração deve ser menor que 100%");
        EXPECT_FALSE(digita(e.DBEdit25, 100));
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        EXPECT_DOUBLE_EQ(v(e, "VALOR_DESONERACAO"), antes);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(ItemEntrada, TheFuelItemTakesItsMonophasicQuantitiesAndValues) {
    noItem(67401, 674011, [&](TF_NotasEntradaDetalheItem& e) {
        EXPECT_TRUE(e.TbS_TributacaoMonofasica->tabVisible());
        EXPECT_TRUE(e.V_TributacaoMonofasica);
        EXPECT_TRUE(e.Old_SituacaoTributariaIcms_015);
        EXPECT_DOUBLE_EQ(v(e, "BASE_CALCULO_ICMS"), 900);
        EXPECT_DOUBLE_EQ(v(e, "VALOR_ICMS_NFE"), 1080);
        EXPECT_DOUBLE_EQ(v(e, "QBCMONORETEN"), 100);
        EXPECT_DOUBLE_EQ(v(e, "VICMSMONORETEN"), 120);
        // The destination's share, as a percent or as a fraction.
        for (double parte : {50.0, 0.5}) {
            SCOPED_TRACE(parte);
            EXPECT_TRUE(digita(e.Edt_PercentualDestino, parte));
            EXPECT_DOUBLE_EQ(v(e, "VICMSMONORETEN"), 60);
        }
        // Deferred in full: the own ICMS is computed and nothing is due.
        // The situation of a fuel item cannot be changed here (it reflects on the note's total): written.
        set(e, "CODIGO_SITUACAO_TRIBUTARIA", "053");
        set(e, "ICMS_DIFERIDO", 100);
        e.calcularIcmsMonofasico();
        EXPECT_DOUBLE_EQ(v(e, "VICMSMONOOP"), 1200);
        EXPECT_DOUBLE_EQ(v(e, "VICMSMONODIF"), 1200);
        EXPECT_DOUBLE_EQ(v(e, "VALOR_ICMS_NFE"), 0);
        // A blend of 100 % leaves no retention quantity to compute.
        set(e, "CODIGO_SITUACAO_TRIBUTARIA", "015");
        set(e, "PERCENTUAL_INDICE_MISTURA", 100);
        set(e, "QBCMONORETEN", 3);
        prompts->answer(ui::mrOk, "índice de mistura deve ser menor que 100%");
        EXPECT_FALSE(ui::guard(nullptr, [&] { e.calcularIcmsMonofasico(); }));
        EXPECT_DOUBLE_EQ(v(e, "QBCMONORETEN"), 3);
        // A change to a non-monophasic situation is refused.
        set(e, "PERCENTUAL_INDICE_MISTURA", 10);
        prompts->answer(ui::mrOk, "é de Tributação Monofásica e não pode ser modificada");
        EXPECT_FALSE(digita(e.DBEdit23, "000"));
        EXPECT_EQ(prompts->pendingAnswers(), 0);
    });
}

// Bought by the ton, stocked by the kilo, taxed by the ton: the 5 000 kg in stock are 5 taxable tons.
TEST_F(ItemEntrada, TheMonophasicQuantityConvertsTheStockQuantityFromItsOwnUnit) {
    exec("UPDATE KORVA_FIS.CLASSIFICACAO_FISCAL SET UNIDADE_TRIBUTAVEL = 'TON' WHERE ID_CLASSIFICACAO_FISCAL IN"
         " (SELECT ID_CLASSIFICACAO_FISCAL FROM KORVA_VEN.PRODUTO WHERE CODIGO_MATERIAL = 740)");
    exec("UPDATE KORVA_MAT.MATERIAL SET UNIDADE_MEDIDA = 'KG' WHERE CODIGO_MATERIAL = 740");
    exec("UPDATE KORVA_MAT.ITEM_ENTRADA SET CODIGO_UNIDADE_MEDIDA = 'TON', UNIDADE_ENTRADA = 'KG', QUANTIDADE_UND = 5000"
         " WHERE SEQUENCIAL_ITEM_ENTRADA = 674011");
    noItem(67401, 674011, [&](TF_NotasEntradaDetalheItem& e) {
        digita(e.Edt_PercentualDestino, 50);
        EXPECT_DOUBLE_EQ(v(e, "BASE_CALCULO_ICMS"), 5);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(ItemEntrada, TheDifalTabComputesOriginDestinationAndPovertyFund) {
    // The tab follows the CFOP's first digit (the supplier is from another state: the stored item's CFOP).
    for (const auto& [cfop, visivel] : {std::pair{1102, false}, {3101, true}, {2556, true}}) {
        SCOPED_TRACE(cfop);
        exec(
            "UPDATE KORVA_MAT.ITEM_ENTRADA SET CODIGO_NATUREZA_OPERACAO = :C WHERE SEQUENCIAL_ITEM_ENTRADA = "
            "674021",
            {{"C", cfop}});
        if (janela) hands::press(janela->b_executa);
        noItem(67402, 674021,
               [&](TF_NotasEntradaDetalheItem& e) { EXPECT_EQ(e.tbDifal->tabVisible(), visivel); });
    }
    noItem(67402, 674021, [&](TF_NotasEntradaDetalheItem& e) {
        // Showing the tab puts the user in the destination base, wherever the focus was.
        e.DBEdit6->setFocus();
        ASSERT_TRUE(e.DBEdit6->hasFocus());
        hands::pickTab(e.tbDifal);
        EXPECT_TRUE(e.edtDifalBaseDestino->hasFocus());
        EXPECT_DOUBLE_EQ(v(e, "BASE_CALCULO_ICMS"), 1000);
        digita(e.edtDifalPartilha, "");
        hands::press(e.btnCalculoDifal);
        EXPECT_EQ(e.MainTable->fieldByName("FORMA_CALCULO_DIFAL").asString(), "D");
        EXPECT_DOUBLE_EQ(v(e, "DIFAL_BASE_ICMS_DESTINO"), 1100);
        EXPECT_DOUBLE_EQ(v(e, "DIFAL_VALOR_COMBATE_POBREZA"), 20);
        EXPECT_DOUBLE_EQ(v(e, "DIFAL_VALOR_ICMS_DESTINO"), 80);
        EXPECT_DOUBLE_EQ(v(e, "DIFAL_VALOR_ICMS_INICIO"), 0);
        // With values there, it asks first; No leaves them.
        digita(e.edtDifalPercentualPobreza, 4);
        prompts->answer(ui::mrNo, "Deseja recalcular o DIFAL?");
        hands::press(e.btnCalculoDifal);
        EXPECT_DOUBLE_EQ(v(e, "DIFAL_VALOR_COMBATE_POBREZA"), 20);
        // A destination rate and fund of 100 % or more: refused, the stored values stay.
        digita(e.edtDifalAliquotaDestino, 100);
        prompts->answer(ui::mrYes, "Deseja recalcular o DIFAL?");
        prompts->answer(ui::mrOk, "deve ser menor que 100%");
        hands::press(e.btnCalculoDifal);
        EXPECT_DOUBLE_EQ(v(e, "DIFAL_VALOR_ICMS_DESTINO"), 80);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
    });
}

TEST_F(ItemEntrada, TheCostTakesTheDifalOfATypedBase) {
    // Goods and ICMS base of 1 000, a stale differential value stored.
    exec(
        "UPDATE KORVA_MAT.ITEM_ENTRADA SET VALOR_DIFERENCIAL_ALIQUOTA = 999, CREDITA_DIFERENCIAL_ALIQUOTA = 0"
        " WHERE SEQUENCIAL_ITEM_ENTRADA = 674021");
    noItem(67402, 674021, [&](TF_NotasEntradaDetalheItem& e) {
        ASSERT_DOUBLE_EQ(v(e, "VALOR_MERCADORIA"), 1000);
        ASSERT_DOUBLE_EQ(v(e, "BASE_CALCULO_ICMS"), 1000);
        EXPECT_TRUE(digita(e.DBEdit37, 18));
        EXPECT_TRUE(digita(e.Edt_AliquotaEstadoOrigem, 4));
        hands::pickTabsOf(e.chkliberadifaliq);
        hands::tick(e.chkliberadifaliq);
        EXPECT_TRUE(digita(e.DBEditbasedif, 500));
        // The differential enters the cost.
        hands::pickTabsOf(e.cbxDifAliquota);
        hands::tick(e.cbxDifAliquota);
        // The typed base stays and the value is the one of that base: 500 x 18 % - 1000 x 4 %.
        EXPECT_DOUBLE_EQ(v(e, "BASE_DIFERENCIAL_ALIQUOTA"), 500);
        EXPECT_DOUBLE_EQ(v(e, "VALOR_DIFERENCIAL_ALIQUOTA"), 50);
        EXPECT_EQ(v(e, "CREDITA_DIFERENCIAL_ALIQUOTA"), 1);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(ItemEntrada, AnInjunctionTakesIcmsAndFundOutOfThePisCofinsBases) {
    exec("UPDATE KORVA_FIS.EMPRESA SET DEDUZ_ICMS_PIS = 1, DEDUZ_FECP_BASE_PIS = 0, DEDUZ_ICMS_COFINS = 1,"
         " DEDUZ_FECP_BASE_COFINS = 1 WHERE CODIGO_EMPRESA = 1");
    // Goods and ICMS base of 1 000 with no share of the note's discount, freight or expenses; PIS/COFINS
    // bases of 5 stored.
    exec(
        "UPDATE KORVA_MAT.NOTA_ENTRADA SET DESCONTOS = 0, FRETE = 0, DESPESAS_ACESSORIAS = 0 WHERE "
        "SEQUENCIAL_NOTA_ENTRADA = 67301");
    exec(
        "UPDATE KORVA_MAT.ITEM_ENTRADA SET QUANTIDADE_CONVERSAO = 10, VALOR_UNITARIO_ITEM = 100, "
        "VALOR_MERCADORIA = 1000,"
        " BASE_CALCULO_ICMS = 1000, BASE_CALCULO_PIS = 5, BASE_CALCULO_COFINS = 5 WHERE "
        "SEQUENCIAL_ITEM_ENTRADA = 673011");
    // An ICMS of 180 (the highlighted ICMS follows it) and a poverty fund of 20, typed.
    const auto destacaEFundo = [&](TF_NotasEntradaDetalheItem& e) {
        EXPECT_TRUE(digita(e.DBEdit18, 18));
        EXPECT_DOUBLE_EQ(v(e, "VALOR_ICMS_DESTACADO_NFE"), 180);
        EXPECT_TRUE(digita(e.edtDifaValorCombatePobreza, 20));
    };
    // Without the supplier's injunction the bases stay.
    noItem(67301, 673011, [&](TF_NotasEntradaDetalheItem& e) {
        destacaEFundo(e);
        EXPECT_DOUBLE_EQ(v(e, "BASE_CALCULO_PIS"), 5);
        EXPECT_DOUBLE_EQ(v(e, "BASE_CALCULO_COFINS"), 5);
    });
    exec(
        "UPDATE KORVA_MAT.FORNECEDOR SET LIMINAR_EXCLUIR_ICMS_BASE_PIS = 1 WHERE CODIGO_FORNECEDOR ="
        " (SELECT CODIGO_FORNECEDOR FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 67301)");
    hands::press(janela->b_executa);
    noItem(67301, 673011, [&](TF_NotasEntradaDetalheItem& e) {
        destacaEFundo(e);
        EXPECT_DOUBLE_EQ(v(e, "BASE_CALCULO_PIS"), 820);
        EXPECT_DOUBLE_EQ(v(e, "BASE_CALCULO_COFINS"), 800);
        // A new situation loads its default rates for the non-cumulative regime.
        digita(e.DBEdit51, "50");
        EXPECT_DOUBLE_EQ(v(e, "ALIQUOTA_PERCENTUAL_PIS"), 1.65);
        EXPECT_DOUBLE_EQ(v(e, "ALIQUOTA_PERCENTUAL_COFINS"), 7.6);
        EXPECT_EQ(v(e, "CREDITA_PIS"), 1);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(ItemEntrada, TheRetentionBaseTotalsAndProcesses) {
    // The default base, with and without the discount (a flag of the stored item).
    for (const auto& [naoConsidera, base] : {std::pair{0, 1020.0}, {1, 1050.0}}) {
        SCOPED_TRACE(naoConsidera);
        exec(
            "UPDATE KORVA_MAT.ITEM_ENTRADA SET NAO_CONSIDERA_DESCONTO = :N, PREV_BASE_CALCULO = 0"
            " WHERE SEQUENCIAL_ITEM_ENTRADA = 674031",
            {{"N", naoConsidera}});
        if (janela) hands::press(janela->b_executa);
        noItem(67403, 674031, [&](TF_NotasEntradaDetalheItem& e) {
            EXPECT_TRUE(e.chkPossuiContribuicao->isChecked());
            // The box is ticked: the user clears it and ticks it again.
            hands::pickTabsOf(e.chkPossuiContribuicao);
            hands::tick(e.chkPossuiContribuicao, false);
            hands::tick(e.chkPossuiContribuicao, true);
            EXPECT_DOUBLE_EQ(v(e, "PREV_BASE_CALCULO"), base);
        });
    }
    noItem(67403, 674031, [&](TF_NotasEntradaDetalheItem& e) {
        // Computed by the database from base and rates.
        digita(e.edtPrevBaseCalculo, 1020);
        EXPECT_DOUBLE_EQ(v(e, "PREV_RETENCAO_PRINCIPAL"), 112.20);
        EXPECT_DOUBLE_EQ(v(e, "PREV_RETENCAO_ADICIONAL"), 40);
        // Released, the principal is typed; the totals follow it and the subcontracted part.
        hands::pressOnPage(e.chkLiberaRetencaoPrincipal);
        ASSERT_TRUE(digita(e.edtPrincipalRetApurada, 110));
        ASSERT_TRUE(digita(e.edtPrincipalSub, 20));
        EXPECT_DOUBLE_EQ(v(e, "PREV_RETENCAO_PRINCIPAL"), 110);
        EXPECT_DOUBLE_EQ(v(e, "PREV_VALOR_PROCESSO_PRINCIPAL"), 15);
        EXPECT_DOUBLE_EQ(v(e, "PREV_TOTAL_PRINCIPAL"), 75);
        EXPECT_DOUBLE_EQ(v(e, "PREV_TOTAL_ADICIONAL"), 40);
        EXPECT_DOUBLE_EQ(v(e, "PREV_TOTAL_GERAL"), 115);
        // A released principal stays; the additional one follows.
        digita(e.edt15Anos, 2000);
        EXPECT_DOUBLE_EQ(v(e, "PREV_RETENCAO_PRINCIPAL"), 110);
        EXPECT_DOUBLE_EQ(v(e, "PREV_RETENCAO_ADICIONAL"), 80);
        // "Detalhes": the item is saved first, the window lists the company's processes, a new row is added.
        ui::ModalDriver processos;
        processos.on("F_Nota_Entrada_Detalhe_Item_Processos", [&](ui::Form& f) {
            auto& p = static_cast<TF_Nota_Entrada_Detalhe_Item_Processos&>(f);
            EXPECT_EQ(p.qryItemProcesso->recordCount(), 1);
            EXPECT_EQ(p.FTipo, "P");
            // A row without a process is refused.
            p.qryItemProcesso->append();
            p.qryItemProcesso->fieldByName("VALOR").setValue(5);
            prompts->answer(ui::mrOk, "O processo não foi informado");
            EXPECT_FALSE(ui::guard(nullptr, [&] { p.qryItemProcesso->post(); }));
            p.qryItemProcesso->fieldByName("ID_REINF_PROCESSO_SUSPENSAO").setValue(7411);
            p.qryItemProcesso->post();
            return int(ui::mrOk);
        });
        hands::pressOnPage(e.lblPrevProcessoPrincipal);
        EXPECT_EQ(processos.runs().size(), 1);
        EXPECT_EQ(e.MainTable->state(), db::DataSetState::Edit);
        EXPECT_DOUBLE_EQ(v(e, "PREV_VALOR_PROCESSO_PRINCIPAL"), 20);
    });
    EXPECT_DOUBLE_EQ(banco("SELECT SUM(VALOR) FROM KORVA_MAT.ITEM_ENTRADA_PROCESSO WHERE SEQUENCIAL_ITEM_ENTRADA = 674031"), 20);
    EXPECT_DOUBLE_EQ(banco("SELECT PREV_RETENCAO_PRINCIPAL FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 674031"), 110);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(ItemEntrada, TheTaxTypeOfTheRetentionGivesItsRates) {
    exec("INSERT INTO KORVA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, ENTRADA, REINF_RETENCAO_PREVIDENCIARIA,"
         " REINF_ALIQUOTA_PRINCIPAL, PERMITIR_TODAS_CATEGORIAS, PERMITIR_ALIQUOTAS_DIVERSAS) VALUES (75, 'INSS obra', 1, 1, 9, 0, 1)");
    noItem(67403, 674031, [&](TF_NotasEntradaDetalheItem& e) {
        // Allowed for every category: the principal rate, or the revenue rate for a supplier that pays on revenue.
        for (const auto& [receita, aliquota] : {std::pair{0, 11.0}, {1, 3.5}}) {
            exec("UPDATE KORVA_MAT.FORNECEDOR SET PREVIDENCIA_SOBRE_RECEITA_BRU = :R WHERE CODIGO_FORNECEDOR = 310", {{"R", receita}});
            digita(e.edtTipoImposto, 74);
            EXPECT_DOUBLE_EQ(v(e, "PREV_ALIQUOTA"), aliquota);
            EXPECT_DOUBLE_EQ(v(e, "PREV_ALIQUOTA_15_ANOS"), 4);
            EXPECT_TRUE(e.edtPrincipalAliq->isReadOnly());
        }
        // Allowed only for listed categories: not found for this one, found once listed; its rates may be typed.
        exec("UPDATE KORVA_MAT.FORNECEDOR SET PREVIDENCIA_SOBRE_RECEITA_BRU = 0 WHERE CODIGO_FORNECEDOR = 310");
        prompts->answer(ui::mrOk, "Código tipo imposto informado não foi encontrado.");
        digita(e.edtTipoImposto, 75);
        EXPECT_TRUE(e.MainTable->fieldByName("DESCRICAO_TIPO_IMPOSTO").isNull());
        exec("INSERT INTO KORVA_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_TIPO_IMPOSTO) VALUES (5520, 75)");
        digita(e.edtTipoImposto, 75);
        EXPECT_EQ(e.MainTable->fieldByName("DESCRICAO_TIPO_IMPOSTO").asString(), "INSS obra");
        EXPECT_DOUBLE_EQ(v(e, "PREV_ALIQUOTA"), 9);
        EXPECT_FALSE(e.edtPrincipalAliq->isReadOnly());
    });
}

TEST_F(ItemEntrada, TheProcessWindowOpensOnlyOnceTheItemPassesTheNotesChecks) {
    // The item was stored with an outgoing CFOP.
    exec(
        "UPDATE KORVA_MAT.ITEM_ENTRADA SET CODIGO_NATUREZA_OPERACAO = 5101 WHERE SEQUENCIAL_ITEM_ENTRADA = "
        "674031");
    noItem(67403, 674031, [&](TF_NotasEntradaDetalheItem& e) {
        digita(e.edtPrevBaseCalculo, 2000);
        prompts->answer(ui::mrOk, "O CFOP informado não é de Entrada!");
        ui::ModalDriver nenhum;  // a process window would be an unexpected modal run
        hands::pressOnPage(e.lblPrevProcessoPrincipal);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        EXPECT_TRUE(nenhum.runs().isEmpty());
        EXPECT_EQ(e.MainTable->state(), db::DataSetState::Edit);
    });
    // Nothing was saved.
    EXPECT_NE(
        banco("SELECT PREV_BASE_CALCULO FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 674031"),
        2000);
}

TEST_F(ItemEntrada, ProcessesOfAnotherCompanyAreNotOffered) {
    noItem(67403, 674031, [&](TF_NotasEntradaDetalheItem& e) {
        ui::ModalDriver processos;
        processos.on("F_Nota_Entrada_Detalhe_Item_Processos", [&](ui::Form& f) {
            auto& p = static_cast<TF_Nota_Entrada_Detalhe_Item_Processos&>(f);
            QString oferecido;
            ui::ModalDriver pesquisa;
            pesquisa.on("F_PesquisaGlobal5", [&](ui::Form& f) {
                oferecido = static_cast<TF_PesquisaGlobal5&>(f).Query->sql().text();
                return int(ui::mrCancel);
            });
            hands::press(p.b_add_obj_custo_empenho);
            EXPECT_TRUE(oferecido.contains("P.CODIGO_EMPRESA = 1")) << oferecido.toStdString();
            // Leaving the lookup without a choice leaves no row.
            EXPECT_EQ(p.qryItemProcesso->recordCount(), 1);
            return int(ui::mrCancel);
        });
        hands::pressOnPage(e.lblPrevProcessoPrincipal);
        EXPECT_EQ(processos.runs().size(), 1);
    });
}

TEST_F(ItemEntrada, ASavedProcessRowTakesAnotherProcessFromItsCellButton) {
    exec("INSERT INTO KORVA_FIS.REINF_PROCESSO_SUSPENSAO (ID_REINF_PROCESSO_SUSPENSAO, ID_REINF_PROCESSO, CODIGO_SUSPENSAO,"
         " CODIGO_INDICATIVO_SUSPENSAO) VALUES (7412, 741, '2', '01')");
    noItem(67403, 674031, [&](TF_NotasEntradaDetalheItem& e) {
        ui::ModalDriver processos;
        processos.on("F_Nota_Entrada_Detalhe_Item_Processos", [&](ui::Form& f) {
            auto& p = static_cast<TF_Nota_Entrada_Detalhe_Item_Processos&>(f);
            ui::DBGrid* g = p.grdProcessosItemEntrada;
            EXPECT_EQ(p.lblTotalRetido->text(), "R$ 15,00");
            EXPECT_EQ(g->column(0).editMask, "9999999\\.99\\.9999\\.9\\.99\\.9999;0;_");
            // The process is not typed over; its button opens the lookup on the saved row.
            EXPECT_FALSE(g->model()->flags(g->model()->index(0, 0)) & Qt::ItemIsEditable);
            ui::ModalDriver pesquisa;
            pesquisa.on("F_PesquisaGlobal5", [&](ui::Form& f) {
                auto& l = static_cast<TF_PesquisaGlobal5&>(f);
                EXPECT_TRUE(l.Query->locate(l.Query->field(0).fieldName(), 7412));
                return int(ui::mrOk);
            });
            const QRect botao = g->cellButtonRect(g->model()->index(0, 0));
            EXPECT_FALSE(botao.isEmpty());
            click(g->viewport(), botao.center());
            EXPECT_EQ(pesquisa.runs().size(), 1);
            EXPECT_EQ(p.qryItemProcesso->fieldByName("CODIGO_SUSPENSAO").asString(), "2");
            EXPECT_TRUE(hands::typeCell(g, 0, g->columnOfField("VALOR"), "25", hands::CellLeave::Enter));
            EXPECT_EQ(p.lblTotalRetido->text(), "R$ 25,00");
            hands::press(p.B_Sair);
            return p.modalResult() ? p.modalResult() : int(ui::mrOk);
        });
        hands::pressOnPage(e.lblPrevProcessoPrincipal);
        EXPECT_EQ(processos.runs().size(), 1);
    });
    const db::ResultSet rs = db_->host().select(
        "SELECT ID_REINF_PROCESSO_SUSPENSAO, VALOR FROM KORVA_MAT.ITEM_ENTRADA_PROCESSO WHERE SEQUENCIAL_ITEM_ENTRADA = 674031");
    ASSERT_EQ(rs.rows.size(), 1);
    EXPECT_EQ(rs.rows[0][0].toInt(), 7412);
    EXPECT_DOUBLE_EQ(rs.rows[0][1].toDouble(), 25);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(ItemEntrada, ValuesAndTheAverageCostOverTheChainOfComplements) {
    // Two notes complement the note of the item in turn; each carries the same material.
    exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NOTA_ENTRADA, SERIE,"
         " NOTA_COMPLEMENTO, SERIE_COMPLEMENTO, TOTAL_PRODUTOS, SEQUENCIAL_CATEGORIA_ENTRADA, DATA_ENTRADA) VALUES"
         " (67491, 1, 3320, 9101, '1', 4567, '1', 100, 5520, TRUNC(SYSDATE)),"
         " (67492, 1, 3320, 9102, '1', 9101, '1', 50, 5520, TRUNC(SYSDATE))");
    exec("INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE_UND,"
         " VALOR_MERCADORIA) VALUES (674911, 67491, 500, 0, 100), (674921, 67492, 500, 0, 50)");
    // The note and its item as stored: goods of 600 alone, 100 in stock, no credit taken off the cost.
    exec(
        "UPDATE KORVA_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = 600, DESCONTOS = 0, FRETE = 0, "
        "DESPESAS_ACESSORIAS = 0"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = 67301");
    exec(
        "UPDATE KORVA_MAT.ITEM_ENTRADA SET VALOR_MERCADORIA = 600, VALOR_IPI = 0, VALOR_ICMS_ST = 0, "
        "QUANTIDADE_UND = 100,"
        " CREDITA_ICMS = 0, CREDITA_IPI = 0, CREDITA_PIS = 0, CREDITA_COFINS = 0, "
        "CREDITA_DIFERENCIAL_ALIQUOTA = 0"
        " WHERE SEQUENCIAL_ITEM_ENTRADA = 673011");
    // The average cost as passing through the ICMS rate recomputes it.
    auto medio = [&](TF_NotasEntradaDetalheItem& e) {
        passa(e.DBEdit18);
        return v(e, "VALOR_UNITARIO");
    };
    noItem(67301, 673011, [&](TF_NotasEntradaDetalheItem& e) {
        EXPECT_DOUBLE_EQ(medio(e), 7.5);  // (600 + 100 + 50) / 100
        // The quantity panel is shown, not typed, in this window: the price computations are run directly.
        // 20.10 at 0.05 is 1.005: rounded half away from zero on the decimal value.
        set(e, "QUANTIDADE_CONVERSAO", 20.10);
        set(e, "VALOR_UNITARIO_ITEM", 0.05);
        set(e, "PERCENTUAL_DESCONTO_ITEM", 0);
        set(e, "VALOR_DESCONTO_ITEM", 0);
        e.Valor_Total_Item();
        EXPECT_DOUBLE_EQ(v(e, "VALOR_MERCADORIA"), 1.01);
        // No quantity or a full discount: the unit price is left as it was.
        for (const auto& [quantidade, desconto] : {std::pair{0.0, 0.0}, {10.0, 100.0}}) {
            set(e, "QUANTIDADE_CONVERSAO", quantidade);
            set(e, "PERCENTUAL_DESCONTO_ITEM", desconto);
            set(e, "VALOR_UNITARIO_ITEM", 0);
            e.Valor_Unitario_Item();
            EXPECT_DOUBLE_EQ(v(e, "VALOR_UNITARIO_ITEM"), 0);
        }
    });
    // The first note complements the last: the walk stops at the note it has seen.
    exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET NOTA_COMPLEMENTO = 9102, SERIE_COMPLEMENTO = '1' WHERE SEQUENCIAL_NOTA_ENTRADA = 67301");
    hands::press(janela->b_executa);
    noItem(67301, 673011, [&](TF_NotasEntradaDetalheItem& e) { EXPECT_DOUBLE_EQ(medio(e), 7.5); });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(ItemEntrada, TheWarehouseMustExist) {
    noItem(67301, 673011, [&](TF_NotasEntradaDetalheItem& e) {
        // The header panel, the warehouse with it, is shown only: its exit is run directly.
        set(e, "CODIGO_ALMOXARIFADO", 1);
        e.DBEdit11Exit();
        EXPECT_EQ(e.MainTable->fieldByName("NOME_ALMOXARIFADO").asString(), "Almoxarifado Central");
        set(e, "CODIGO_ALMOXARIFADO", 99);
        prompts->answer(ui::mrOk, "Almoxarifado não cadastrado ou inativo no Sistema !");
        EXPECT_FALSE(ui::guard(nullptr, [&] { e.DBEdit11Exit(); }));
        EXPECT_TRUE(e.MainTable->fieldByName("CODIGO_ALMOXARIFADO").isNull());
    });
}

TEST_F(ItemEntrada, TheDistributionMustMatchTheItemToTheCent) {
    distribuiItens();
    exec("INSERT INTO KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,"
         " CODIGO_ALMOXARIFADO, CODIGO_EMPENHO, VALOR) SELECT 7491, 67301, 500, 1, MIN(CODIGO_EMPENHO), 100.004 FROM KORVA_GER.EMPENHO");
    for (const auto& [item, passa] : {std::pair{99.996, true}, {100.006, false}}) {
        SCOPED_TRACE(item);
        // The stored item carries that value alone: no share of the note's discount, no taxes on top.
        exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET DESCONTOS = 0 WHERE SEQUENCIAL_NOTA_ENTRADA = 67301");
        exec(
            "UPDATE KORVA_MAT.ITEM_ENTRADA SET VALOR_MERCADORIA = :V, VALOR_IPI = 0, VALOR_ICMS_ST = 0, "
            "VALOR_FRETE = 0,"
            " DESPESAS_ACESSORIAS = 0 WHERE SEQUENCIAL_ITEM_ENTRADA = 673011",
            {{"V", item}});
        if (janela) hands::press(janela->b_executa);
        noItem(67301, 673011, [&](TF_NotasEntradaDetalheItem& e) {
            ASSERT_FALSE(e.Q_Objeto_Custo_Empenho->isEmpty());
            if (!passa)
                prompts->answer(
                    ui::mrOk,
                    "O total do rateio custo ( 100,00 ) não confere com o \r\nvalor da nota ( 100,01 ) !");
            hands::press(e.B_Grava);
            EXPECT_EQ(prompts->pendingAnswers(), 0);
            EXPECT_EQ(e.isVisible(), !passa);
            if (passa) return;
            // The window cannot be left while the two differ: the user distributes the item's value.
            ui::ModalDriver linha;
            linha.on("F_NotasEntradaDetalheItemObjetoCustoDetalhe", [&](ui::Form& f) {
                auto& l = static_cast<TF_NotasEntradaDetalheItemObjetoCustoDetalhe&>(f);
                EXPECT_TRUE(hands::type(l.DBEdit3, "100,01"));
                hands::press(l.B_Grava);
                return l.modalResult();
            });
            hands::pressOnPage(e.b_modify_obj_custo_empenho);
            hands::press(e.B_Grava);
            EXPECT_FALSE(e.isVisible());
        });
    }
}

TEST_F(ItemEntrada, WhatIsLeftToDistributeIsWhatTheClosingCheckDemands) {
    // Item 674031: total 1 000, its share of the note's discount 30, expenses 50: 1 020 to distribute.
    distribuiItens();
    exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = 'METODO_C', PLANO_CONTAS_UNIFICADO = 0");
    exec("INSERT INTO KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,"
         " CODIGO_ALMOXARIFADO, CODIGO_EMPENHO, VALOR) SELECT 7495, 67403, 742, 1, MIN(CODIGO_EMPENHO), 0 FROM KORVA_GER.EMPENHO");
    noItem(67403, 674031, [&](TF_NotasEntradaDetalheItem& e) {
        auto distribui = [&](const QString& valor) {
            ui::ModalDriver linha;
            linha.on("F_NotasEntradaDetalheItemObjetoCustoDetalhe", [&](ui::Form& f) {
                auto& l = static_cast<TF_NotasEntradaDetalheItemObjetoCustoDetalhe&>(f);
                EXPECT_TRUE(hands::type(l.DBEdit3, valor));
                hands::press(l.B_Grava);
                return l.modalResult();
            });
            hands::pressOnPage(e.b_modify_obj_custo_empenho);
            EXPECT_EQ(linha.runs().size(), 1);
        };
        EXPECT_EQ(e.DBTextADistribuir->text(), "1.020,00");
        distribui("1000");
        EXPECT_EQ(e.DBTextDistribuido->text(), "1.000,00");
        EXPECT_EQ(e.DBTextADistribuir->text(), "20,00");
        // What is shown as left is what the close refuses.
        prompts->answer(ui::mrOk, "O total do rateio custo ( 1.000,00 ) não confere com o \r\nvalor da nota ( 1.020,00 ) !");
        hands::press(e.B_Grava);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        distribui("1020");
        EXPECT_EQ(e.DBTextADistribuir->text(), "0,00");
        hands::press(e.B_Grava);
        EXPECT_FALSE(e.isVisible());
    });
    EXPECT_DOUBLE_EQ(banco("SELECT VALOR FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = 7495"), 1020);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(ItemEntrada, ADistributionLineFollowsTheAccountOfItsCommitment) {
    distribuiItens();
    exec("UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = 1");
    exec("INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, CODIGO_GRUPO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO)"
         " VALUES (503, 50, 'Manutenção', 1, 1)");
    exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, ATIVO, DESCRICAO, POSSUI_CENTRO_CUSTO)"
         " VALUES (9102, 1, 503, 1, 'Manutenção', 1)");
    exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (9102, 11)");
    exec("INSERT INTO KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,"
         " CODIGO_ALMOXARIFADO, CODIGO_EMPENHO, VALOR) VALUES (7492, 67301, 500, 1, 503, 648)");
    noItem(67301, 673011, [&](TF_NotasEntradaDetalheItem& e) {
        ASSERT_TRUE(e.b_modify_obj_custo_empenho->isEnabled());
        ui::ModalDriver linha;
        linha.on("F_NotasEntradaDetalheItemObjetoCustoDetalhe", [&](ui::Form& f) {
            auto& l = static_cast<TF_NotasEntradaDetalheItemObjetoCustoDetalhe&>(f);
            db::Query& q = *e.Q_Objeto_Custo_Empenho;
            // The account allows one cost object: it is filled and locked as the line opens.
            EXPECT_EQ(l.lbEmpenho->caption(), QString::fromUtf8("Conta Contábil"));
            EXPECT_EQ(q.fieldByName("CODIGO_OBJETO_CUSTO").asInteger(), 11);
            EXPECT_TRUE(l.DBEdit1->isReadOnly());
            EXPECT_FALSE(l.b_objeto_custo->isEnabled());
            // The simple method accepts any object that exists.
            exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = 'METODO_C'");
            // The object stays locked for this account: its exit is run directly.
            q.fieldByName("CODIGO_OBJETO_CUSTO").setValue(99999);
            prompts->answer(ui::mrOk, "Objeto Custo não cadastrado ou não permitido para o usuário!");
            EXPECT_FALSE(ui::guard(nullptr, [&] { l.DBEdit1Exit(); }));
            q.fieldByName("CODIGO_OBJETO_CUSTO").setValue(10);
            EXPECT_TRUE(ui::guard(nullptr, [&] { l.DBEdit1Exit(); }));
            EXPECT_EQ(q.fieldByName("DESCRICAO_OBJETO_CUSTO").asString(), "Frota");
            // Posting checks the object against the account again (now one of two it allows).
            exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (9102, 40)");
            prompts->answer(ui::mrOk, "Objeto de Custo não permitido para esta Conta Contábil!");
            EXPECT_FALSE(ui::guard(nullptr, [&] { q.post(); }));
            prompts->answer(ui::mrNo, "Dados alterados. Deseja gravar o registro?");
            return int(ui::mrCancel);
        });
        hands::pressOnPage(e.b_modify_obj_custo_empenho);
        EXPECT_EQ(linha.runs().size(), 1);
    });
    EXPECT_TRUE(scalar("SELECT CODIGO_OBJETO_CUSTO FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = 7492").isNull());
}

// In the unified chart the account of commitment 503 allows two objects, neither the user's: the user still
// reaches it through an object of theirs that no account claims, and not once every one is another account's.
TEST_F(ItemEntrada, AUnifiedCommitmentIsReachedThroughTheUsersObjectsNoAccountClaims) {
    distribuiItens();
    exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = 'METODO_A', PLANO_CONTAS_UNIFICADO = 1");
    exec("INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, CODIGO_GRUPO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO)"
         " VALUES (503, 50, 'Manutenção', 1, 1)");
    exec("INSERT INTO KORVA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (13, 'Câmara', 1), (14, 'Graxaria', 1)");
    exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, ATIVO, DESCRICAO, POSSUI_CENTRO_CUSTO)"
         " VALUES (9102, 1, 503, 1, 'Manutenção', 1), (9103, 1, 504, 1, 'Outras', 1)");
    exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (9102, 13), (9102, 14)");
    exec("INSERT INTO KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,"
         " CODIGO_ALMOXARIFADO, CODIGO_EMPENHO, VALOR) VALUES (7496, 67301, 500, 1, 503, 648)");
    noItem(67301, 673011, [&](TF_NotasEntradaDetalheItem& e) {
        ui::ModalDriver linha;
        linha.on("F_NotasEntradaDetalheItemObjetoCustoDetalhe", [&](ui::Form& f) {
            auto& l = static_cast<TF_NotasEntradaDetalheItemObjetoCustoDetalhe&>(f);
            EXPECT_TRUE(digita(l.DBEdit2, 503));
            EXPECT_EQ(e.Q_Objeto_Custo_Empenho->fieldByName("DESCRICAO_EMPENHO").asString(), QString::fromUtf8("Manutenção"));
            exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO)"
                 " SELECT 9103, CODIGO_OBJETO_CUSTO FROM KORVA_GER.OBJETO_CUSTO_FUNCIONARIO");
            prompts->answer(ui::mrOk, QString::fromUtf8("Empenho não cadastrado ou não permitido para o usuário!"));
            EXPECT_FALSE(digita(l.DBEdit2, 503));
            EXPECT_EQ(prompts->pendingAnswers(), 0);
            prompts->answer(ui::mrNo, "Dados alterados. Deseja gravar o registro?");
            return int(ui::mrCancel);
        });
        hands::pressOnPage(e.b_modify_obj_custo_empenho);
        EXPECT_EQ(linha.runs().size(), 1);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(ItemEntrada, ALineOutsideTheUnifiedChartTakesOnlyTheUsersObjectsAndCommitments) {
    distribuiItens();
    exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = 'METODO_A', PLANO_CONTAS_UNIFICADO = 0");
    exec("INSERT INTO KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,"
         " CODIGO_ALMOXARIFADO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) VALUES (7493, 67301, 500, 1, 501, 10, 648)");
    noItem(67301, 673011, [&](TF_NotasEntradaDetalheItem& e) {
        ui::ModalDriver linha;
        linha.on("F_NotasEntradaDetalheItemObjetoCustoDetalhe", [&](ui::Form& f) {
            auto& l = static_cast<TF_NotasEntradaDetalheItemObjetoCustoDetalhe&>(f);
            db::Query& q = *e.Q_Objeto_Custo_Empenho;
            EXPECT_EQ(l.lbEmpenho->caption(), "Empenho");
            struct Caso {
                ui::DBEdit* campo;
                const char* coluna;
                int valor;
                const char* mensagem;
            } casos[] = {
                {l.DBEdit1, "CODIGO_OBJETO_CUSTO", 30, "Objeto Custo não cadastrado ou não permitido para o usuário!"},
                {l.DBEdit1, "CODIGO_OBJETO_CUSTO", 11, nullptr},
                {l.DBEdit2, "CODIGO_EMPENHO", 502, "Empenho não cadastrado ou não permitido para o usuário!"},
                {l.DBEdit2, "CODIGO_EMPENHO", 501, nullptr},
            };
            for (const Caso& c : casos) {
                SCOPED_TRACE(c.valor);
                if (c.mensagem) prompts->answer(ui::mrOk, QString::fromUtf8(c.mensagem));
                EXPECT_EQ(digita(c.campo, c.valor), c.mensagem == nullptr);
                EXPECT_EQ(q.fieldByName(c.coluna).asInteger(), c.valor);
                EXPECT_EQ(prompts->pendingAnswers(), 0);
            }
            EXPECT_EQ(q.fieldByName("DESCRICAO_OBJETO_CUSTO").asString(), "Caldeira");
            prompts->answer(ui::mrNo, "Dados alterados. Deseja gravar o registro?");
            return int(ui::mrCancel);
        });
        hands::pressOnPage(e.b_modify_obj_custo_empenho);
    });
}

// The asset of a line is looked up among the note company's group only (the company, its branch 92, the company
// 90 it is a branch of and 90's other branch 93), as a vehicle or as a plant object; the cost object follows it.
TEST_F(ItemEntrada, ALinesAssetComesFromTheCompanysGroupAndBringsItsCostObject) {
    distribuiItens();
    exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = 'METODO_C', PLANO_CONTAS_UNIFICADO = 0");
    exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET INFORMAR_EQUIPAMENTO_ITEM = 1");
    exec("INSERT INTO KORVA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (1, 92)");
    exec("INSERT INTO KORVA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (90, 1)");
    exec("INSERT INTO KORVA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (90, 93)");
    struct Bem {
        int id, codigo, empresa;
        const char* descricao;
        QVariant objeto;
        bool veiculo;
        const char* ativo;
    } bens[] = {
        {9801, 801, 1, "Caminhão próprio", 40, true, "A"},   {9802, 802, 90, "Caminhão da matriz", 30, true, "A"},
        {9803, 803, 93, "Trator da filial irmã", {}, true, "A"}, {9804, 804, 94, "Empilhadeira de terceiro", 40, true, "A"},
        {9805, 805, 94, "Caldeira de terceiro", 40, false, "A"}, {9806, 806, 92, "Moinho da filial", 40, false, "A"},
        {9807, 807, 1, "Caminhão parado", 40, true, "I"},
    };
    for (const Bem& b : bens) {
        exec(QString("INSERT INTO KORVA_FIS.BEM (ID_BEM, CODIGO_BEM, DESCRICAO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO)"
                     " VALUES (%1, %2, '%3', %4, %5)")
                 .arg(b.id)
                 .arg(b.codigo)
                 .arg(QString::fromUtf8(b.descricao))
                 .arg(b.empresa)
                 .arg(b.objeto.isNull() ? QString("NULL") : b.objeto.toString()));
        exec(b.veiculo ? QString("INSERT INTO KORVA_FRO.EQUIPAMENTO (ID_EQUIPAMENTO, ID_BEM, PLACA, ATIVO_INATIVO)"
                                 " VALUES (%1, %1, 'AAA%2', '%3')")
                             .arg(b.id)
                             .arg(b.codigo)
                             .arg(b.ativo)
                       : QString("INSERT INTO KORVA_MAN.OBJETO_INDUSTRIA (ID_OBJETO_INDUSTRIA, ID_BEM, ATIVO_INATIVO)"
                                 " VALUES (%1, %1, '%2')")
                             .arg(b.id)
                             .arg(b.ativo));
    }
    exec("INSERT INTO KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,"
         " CODIGO_ALMOXARIFADO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) VALUES (7494, 67301, 500, 1, 501, 11, 648)");
    const QString naoLocalizado = QString::fromUtf8("ATENÇÃO: O Bem não foi localizado !");
    const QString objetoInvalido = QString::fromUtf8("Objeto Custo não cadastrado ou não permitido para o usuário!");
    noItem(67301, 673011, [&](TF_NotasEntradaDetalheItem& e) {
        ui::ModalDriver linha;
        linha.on("F_NotasEntradaDetalheItemObjetoCustoDetalhe", [&](ui::Form& f) {
            auto& l = static_cast<TF_NotasEntradaDetalheItemObjetoCustoDetalhe&>(f);
            db::Query& q = *e.Q_Objeto_Custo_Empenho;
            EXPECT_TRUE(l.pnlbem->isVisible());
            struct Caso {
                const char* nome;
                int codigo;
                bool objetoTravado;
                QString mensagem;
                const char* descricao;  // nullptr: left as it was
                int objeto;
            } casos[] = {
                {"own vehicle", 801, false, {}, "Caminhão próprio", 40},
                {"the parent company's vehicle", 802, false, {}, "Caminhão da matriz", 30},
                // An asset without a cost object gives the line object 0, which the object's own check refuses.
                {"a sister branch's vehicle, no object", 803, false, objetoInvalido, "Trator da filial irmã", 0},
                {"a branch's plant object", 806, false, {}, "Moinho da filial", 40},
                {"another company's vehicle", 804, false, naoLocalizado, nullptr, -1},
                {"another company's plant object", 805, false, naoLocalizado, nullptr, -1},
                {"inactive vehicle", 807, false, QString::fromUtf8("ATENÇÃO: O Bem encontra-se Inativo no sistema. Verifique!"),
                 nullptr, -1},
                // Code 0 skips the search; the object becomes 0 and is checked.
                {"code 0", 0, false, objetoInvalido, nullptr, 0},
                // A locked object stays whatever the asset.
                {"locked object", 802, true, {}, "Caminhão da matriz", 11},
            };
            for (const Caso& c : casos) {
                SCOPED_TRACE(c.nome);
                // The user is in the value field with a line of object 11 and no asset (a refusal of the case
                // before left the focus on the field it refused).
                q.fieldByName("CODIGO_BEM").clear();
                q.fieldByName("CODIGO_OBJETO_CUSTO").setValue(11);
                q.fieldByName("DESCRICAO_BEM").setValue("antes");
                l.DBEdit3->setFocus();
                l.DBEdit1->setReadOnly(c.objetoTravado);
                if (!c.mensagem.isEmpty()) prompts->answer(ui::mrOk, c.mensagem);
                EXPECT_EQ(digita(l.DBEdit4, c.codigo), c.mensagem.isEmpty());
                EXPECT_EQ(prompts->pendingAnswers(), 0);
                EXPECT_EQ(q.fieldByName("DESCRICAO_BEM").asString(), c.descricao ? QString::fromUtf8(c.descricao) : "antes");
                EXPECT_EQ(q.fieldByName("CODIGO_OBJETO_CUSTO").asInteger(), c.objeto == -1 ? 11 : c.objeto);
            }
            prompts->answer(ui::mrNo, "Dados alterados. Deseja gravar o registro?");
            return int(ui::mrCancel);
        });
        hands::pressOnPage(e.b_modify_obj_custo_empenho);
        EXPECT_EQ(linha.runs().size(), 1);
    });
}

TEST_F(ItemEntrada, TheRemittanceNoteMustBeAStorageRemittanceOfTheSupplierWithTheMaterial) {
    exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, REMESSA_ARMAZENAGEM)"
         " VALUES (741, 'Remessa para armazenagem', 1, 1)");
    exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, UF) VALUES (3342, 97700, 'Distribuidora Paulista', 'SP')");
    exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL, UNIDADE_MEDIDA)"
         " VALUES (7405, '7405', 'Óleo diesel S10', 500, 'L')");
    // Remitted to the supplier (issued), the same but closed, and one to another customer.
    exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SERIE, CODIGO_CLIENTE, CODIGO_EMPRESA, SITUACAO,"
         " SEQUENCIAL_CATEGORIA, DATA_SAIDA) VALUES (7411, 9501, '1', 3342, 1, 'I', 741, TRUNC(SYSDATE)),"
         " (7412, 9502, '1', 3342, 1, 'F', 741, TRUNC(SYSDATE)), (7413, 9503, '1', 200, 1, 'I', 741, TRUNC(SYSDATE))");
    exec("INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE)"
         " VALUES (74111, 7411, 7405, 100), (74121, 7412, 7405, 100), (74131, 7413, 7405, 100)");
    noItem(67301, 673011, [&](TF_NotasEntradaDetalheItem& e) {
        for (const auto& [numero, sequencial] : {std::pair{9501, 7411}, {9502, 0}, {9503, 0}}) {
            SCOPED_TRACE(numero);
            // The material group, the remittance note with it, is shown only: its exit is run directly.
            set(e, "NOTA_REMESSA", numero);
            if (!sequencial) prompts->answer(ui::mrOk, "Atenção! Nota Remessa não localizada. Por favor verifique.");
            EXPECT_EQ(ui::guard(nullptr, [&] { e.edtNotaRemessaExit(); }), sequencial != 0);
            EXPECT_EQ(e.MainTable->fieldByName("SEQUENCIAL_NOTA_SAIDA").asInteger(), sequencial);
        }
    });
}

TEST_F(ItemEntrada, ValidityBatchesAreGeneratedCheckedAndMustAddUp) {
    noItem(67404, 674041, [&](TF_NotasEntradaDetalheItem& e) {
        ASSERT_TRUE(e.TabLoteValidade->tabVisible());
        hands::pickTab(e.TabLoteValidade);
        // One batch per product, the first with the item's quantity.
        ASSERT_EQ(e.Q_LoteValidade->recordCount(), 2);
        EXPECT_DOUBLE_EQ(e.Q_TotalLote->fieldByName("QUANTIDADE").asFloat(), 50);
        struct Caso {
            QVariant quantidade, validade;
            const char* numero;
            const char* mensagem;
        } casos[] = {
            {0, QDateTime(db::serverToday().addDays(90), QTime()), "L1", "Quantidade do Lote não pode ser zero!"},
            {-1, QDateTime(db::serverToday().addDays(90), QTime()), "L1", "Quantidade do Lote não pode ser zero!"},
            {10, QVariant(), "L1", "Data de Validade não pode ser nula!"},
            {10, QDateTime(db::serverToday().addDays(90), QTime()), "", "Número do Lote não pode ser nulo!"},
            {10, QDateTime(db::serverToday(), QTime()), "L1", "Data de Validade tem que ser maior que a Data Atual !"},
        };
        e.Q_LoteValidade->first();
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.mensagem);
            hands::press(e.b_ModificaLote);
            e.Q_LoteValidade->fieldByName("QUANTIDADE").setValue(c.quantidade);
            e.Q_LoteValidade->fieldByName("DATA_VALIDADE").setValue(c.validade);
            e.Q_LoteValidade->fieldByName("NUMERO_LOTE_FABRICA").setValue(c.numero);
            prompts->answer(ui::mrOk, QString::fromUtf8(c.mensagem));
            EXPECT_FALSE(ui::guard(nullptr, [&] { e.Q_LoteValidade->post(); }));
            e.Q_LoteValidade->cancel();
        }
        // A batch of 40 is stored at once; the close then finds 40 against 50 and keeps the editor open.
        hands::press(e.b_ModificaLote);
        e.Q_LoteValidade->fieldByName("QUANTIDADE").setValue(40);
        e.Q_LoteValidade->fieldByName("DATA_VALIDADE").setValue(QDateTime(db::serverToday().addDays(90), QTime()));
        e.Q_LoteValidade->fieldByName("NUMERO_LOTE_FABRICA").setValue("F-2291");
        e.Q_LoteValidade->post();
        prompts->answer(ui::mrOk, "Quantidade da Nota divergente da Quantidade do Lote!");
        hands::press(e.B_Sair);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        EXPECT_TRUE(e.isVisible());
        EXPECT_EQ(e.MainTable->state(), db::DataSetState::Edit);
        // Two boxes of 5 kg make up the rest, compared after the conversion.
        exec(
            "UPDATE KORVA_MAT.LOTE_VALIDADE SET QUANTIDADE = 2 WHERE SEQUENCIAL_ITEM_ENTRADA = 674041 AND "
            "SEQUENCIAL_PRODUTO = 7404");
        prompts->answer(ui::mrNo, "Dados alterados. Deseja gravar o registro?");
        hands::press(e.B_Sair);
        EXPECT_FALSE(e.isVisible());
    });
    EXPECT_DOUBLE_EQ(banco("SELECT QUANTIDADE FROM KORVA_MAT.LOTE_VALIDADE WHERE SEQUENCIAL_ITEM_ENTRADA = 674041 AND SEQUENCIAL_PRODUTO = 7403"), 40);
}

TEST_F(ItemEntrada, AddingABatchOffersThePurchasesBatchesAndTiesTheChosenOne) {
    exec("INSERT INTO KORVA_MAT.ORDEM_COMPRA_ENTREGUE (SEQUENCIAL_ORDEM_COMPRA, SEQUENCIAL_NOTA_ENTRADA) VALUES (7491, 67404)");
    exec("INSERT INTO KORVA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, SEQUENCIAL_ORDEM_COMPRA, CODIGO_MATERIAL) VALUES (74911, 7491, 743)");
    exec("INSERT INTO KORVA_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_PRODUTO, QUANTIDADE, ID_ITEM_COMPRA, NUMERO_LOTE_FABRICA)"
         " VALUES (7499, 7403, 50, 74911, 'C-77')");
    // The item is saved before the lookup: its own batches must add up to its quantity then (10 boxes of 5 kg).
    exec("INSERT INTO KORVA_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_PRODUTO, QUANTIDADE)"
         " VALUES (7498, 674041, 7404, 10)");
    noItem(67404, 674041, [&](TF_NotasEntradaDetalheItem& e) {
        QList<qint64> oferecidos;
        ui::ModalDriver pesquisa;
        pesquisa.on("F_PesquisaGlobal5", [&](ui::Form& f) {
            auto& p = static_cast<TF_PesquisaGlobal5&>(f);
            for (p.Query->first(); !p.Query->eof(); p.Query->next()) oferecidos << p.Query->field(5).asInteger();
            EXPECT_TRUE(p.Query->locate(p.Query->field(5).fieldName(), 7499));
            return int(ui::mrOk);
        });
        e.b_AdicionaLoteClick();  // the lots page binds no control to adding a batch
        EXPECT_EQ(oferecidos, QList<qint64>{7499});
        EXPECT_TRUE(e.Q_LoteValidade->locate("ID_LOTE_VALIDADE", 7499));
        EXPECT_EQ(e.MainTable->state(), db::DataSetState::Edit);
        exec("DELETE FROM KORVA_MAT.LOTE_VALIDADE WHERE ID_LOTE_VALIDADE = 7498");
    });
    EXPECT_EQ(scalar("SELECT SEQUENCIAL_ITEM_ENTRADA FROM KORVA_MAT.LOTE_VALIDADE WHERE ID_LOTE_VALIDADE = 7499").toInt(), 674041);
}

TEST_F(ItemEntrada, TheShowArrangesTabsByCountryReformAndBatches) {
    struct Caso {
        int pais;
        bool iva;
    } casos[] = {{1058, false}, {5860, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pais);
        exec("UPDATE KORVA.CONFIG_KORVA SET CODIGO_PAIS_EMPRESA = :P, INICIO_REFORMA_TRIBUTARIA = NULL", {{"P", c.pais}});
        noItem(67301, 673011, [&](TF_NotasEntradaDetalheItem& e) {
            EXPECT_EQ(e.TabIVA->tabVisible(), c.iva);
            for (ui::TabSheet* t : {e.TabSheet3, e.TabSheet4, e.TabSheet5, e.TabSheet6, e.TabSheet7})
                EXPECT_EQ(t->tabVisible(), !c.iva);
            EXPECT_EQ(e.PageControl2->activePage(), c.iva ? e.TabIVA : e.TabSheet3);
            EXPECT_EQ(e.cbIcms->isVisibleTo(&e), !c.iva);
            EXPECT_FALSE(e.tbsReformaTributaria->tabVisible());
            EXPECT_FALSE(e.TabLoteValidade->tabVisible());
        });
    }
}

// The note's category decides whether the box quantity is shown, from the first item opened; with the purchase
// by grid an item being altered keeps its material locked.
TEST_F(ItemEntrada, TheCategoryDecidesTheBoxQuantityAndTheGridLocksTheMaterial) {
    struct Caso {
        QVariant caixa;
        int grade;
        bool caixaVisivel, materialAberto;
    } casos[] = {{0, 0, false, true}, {QVariant(), 0, false, true}, {1, 0, true, true}, {0, 1, false, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString("%1 %2").arg(c.caixa.toString()).arg(c.grade).toStdString());
        exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET UTILIZA_QUANTIDADE_CAIXA = :C WHERE SEQUENCIAL_CATEGORIA_ENTRADA =\n"
             " (SELECT SEQUENCIAL_CATEGORIA_ENTRADA FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 67301)",
             {{"C", c.caixa}});
        exec("UPDATE KORVA.CONFIG_KORVA SET COMPRA_GRADE = :G", {{"G", c.grade}});
        janela.reset();  // a list of its own: the item window's first opening
        noItem(67301, 673011, [&](TF_NotasEntradaDetalheItem& e) {
            EXPECT_EQ(e.DBEdit19->isVisibleTo(&e), c.caixaVisivel);
            EXPECT_EQ(e.lblQuantidadeCaixa->isVisibleTo(&e), c.caixaVisivel);
            EXPECT_EQ(e.DBEdit1->isEnabled(), c.materialAberto);
            EXPECT_EQ(e.b_fornecedor->isEnabled(), false) << "the material group is shown, not typed, here";
        });
    }
}

TEST_F(ItemEntrada, TheRateDifferentialBoxShowsEachItemsStoredChoice) {
    // The same item window serves both items of the note in turn: the box must not carry the first one over.
    exec("UPDATE KORVA_MAT.ITEM_ENTRADA SET CREDITA_DIFERENCIAL_ALIQUOTA = 1 WHERE SEQUENCIAL_ITEM_ENTRADA = 673011");
    noEditor(abre(), 67301, [&](TF_NotasEntradaDetalhe& d) {
        const struct {
            int item;
            bool marcada;
        } casos[] = {{673011, true}, {673012, false}, {673011, true}};
        for (const auto& c : casos) {
            SCOPED_TRACE(c.item);
            clicaItem(d, c.item);
            ui::ModalDriver driver;
            driver.on("F_NotasEntradaDetalheItem", [&](ui::Form& f) {
                auto& e = static_cast<TF_NotasEntradaDetalheItem&>(f);
                EXPECT_EQ(e.cbxDifAliquota->isChecked(), c.marcada);
                // Flipping it leaves the next item's show to prove it is not carried over; it is not saved.
                hands::tick(e.cbxDifAliquota, !c.marcada);
                EXPECT_EQ(v(e, "CREDITA_DIFERENCIAL_ALIQUOTA"), c.marcada ? 0 : 1);
                prompts->answer(ui::mrNo, "Dados alterados. Deseja gravar o registro?");
                return int(ui::mrCancel);
            });
            hands::pickTabsOf(d.b_modifica_item);
            hands::press(d.b_modifica_item);
        }
    });
    // Ticked on an item without a choice and saved, the column holds it.
    noItem(67301, 673012, [&](TF_NotasEntradaDetalheItem& e) {
        EXPECT_FALSE(e.cbxDifAliquota->isChecked());
        hands::tick(e.cbxDifAliquota);
        hands::press(e.B_Grava);
    });
    EXPECT_EQ(banco("SELECT CREDITA_DIFERENCIAL_ALIQUOTA FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 673012"), 1);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(ItemEntrada, TheMaterialSearchDrawsBlockedMaterialsOnlyWhileItIsShown) {
    exec("UPDATE KORVA_MAT.MATERIAL SET BLOQUEADO = 1 WHERE CODIGO_MATERIAL = 741");
    noItem(67301, 673011, [&](TF_NotasEntradaDetalheItem& e) {
        EXPECT_TRUE(e.materialBloqueado(741));
        EXPECT_FALSE(e.materialBloqueado(740));
        bool desenhava = false;
        TF_PesquisaGlobal5 global(nullptr);
        TF_PesquisaGlobal5* antes = F_PesquisaGlobal5;
        F_PesquisaGlobal5 = &global;
        ui::ModalDriver pesquisa;
        pesquisa.on("F_PesquisaGlobal5", [&](ui::Form& f) {
            desenhava = bool(static_cast<TF_PesquisaGlobal5&>(f).DBGrid1->onDrawColumnCell);
            return int(ui::mrCancel);
        });
        e.b_fornecedorClick();  // the material group's lookup is disabled in this window
        F_PesquisaGlobal5 = antes;
        EXPECT_TRUE(desenhava);
        EXPECT_FALSE(global.DBGrid1->onDrawColumnCell);
    });
}

TEST_F(ItemEntrada, AReformCodeWithoutARowIsRefused) {
    noItem(67301, 673011, [&](TF_NotasEntradaDetalheItem& e) {
        // The situation and classification edits only display here: their exits are run directly.
        set(e, "CST_IBS_CBS", "987");
        prompts->answer(ui::mrOk, "Situação Tributária de IBS/CBS não cadastrada");
        EXPECT_FALSE(ui::guard(nullptr, [&] { e.IBSCBS->edtSitTribIBSCBSExit(); }));
        EXPECT_EQ(e.MainTable->fieldByName("CST_IBS_CBS").asString(), "987");
        set(e, "CLASSIFICACAO_TRIB_IBSCBS", "999999");
        prompts->answer(ui::mrOk, "Classificação Tributária de IBS/CBS não cadastrada");
        EXPECT_FALSE(ui::guard(nullptr, [&] { e.IBSCBS->edtClasTribIBSCBSExit(); }));
    });
}

TEST_F(ItemEntrada, TheEntryPageShowsTheItemsValuesAsFixedAndTabsOverFixedBoxes) {
    noItem(67301, 673011, [&](TF_NotasEntradaDetalheItem& e) {
        EXPECT_EQ(e.DBEdit14->displayText(), "600,00");
        // Quantities and values come from the note's own editor: shown here, and shown as not to be typed.
        for (ui::DBEdit* b : {e.DBEdit13, e.DBEdit3, e.DBEdit14}) {
            EXPECT_TRUE(b->isReadOnly()) << b->objectName().toStdString();
            EXPECT_EQ(b->palette().color(QPalette::Base), b->palette().color(QPalette::Window)) << b->objectName().toStdString();
        }
        // The base is the calculation's while its release box is clear: Tab passes it by, and the boxes above.
        ASSERT_TRUE(e.DBEdit4->isReadOnly());
        QStringList paradas = hands::tabStops(e);
        for (const char* fixo : {"DBEdit4", "DBEdit13", "DBEdit3"}) EXPECT_FALSE(paradas.contains(fixo)) << fixo;
        EXPECT_TRUE(paradas.contains("DBEdit18"));
        EXPECT_TRUE(paradas.contains("chkLiberadaBaseICMS"));
        // Released, the base is typed: a stop again.
        ASSERT_TRUE(hands::pickTabsOf(e.chkLiberadaBaseICMS));
        ASSERT_TRUE(hands::tick(e.chkLiberadaBaseICMS));
        ASSERT_FALSE(e.DBEdit4->isReadOnly());
        EXPECT_TRUE(hands::tabStops(e).contains("DBEdit4"));
    });
}

TEST_F(ItemEntrada, TheDemoItemsAreEditedAndSavedFromTheNoteEditor) {
    // Fuel: a new destination share recomputes the retention and is saved.
    noItem(67401, 674011, [&](TF_NotasEntradaDetalheItem& e) {
        digita(e.Edt_PercentualDestino, 50);
        hands::press(e.B_Grava);
    });
    EXPECT_DOUBLE_EQ(banco("SELECT PERCENTUAL_DESTINO FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 674011"), 50);
    EXPECT_DOUBLE_EQ(banco("SELECT VICMSMONORETEN FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 674011"), 60);
    // DIFAL: computed from the tab and saved.
    noItem(67402, 674021, [&](TF_NotasEntradaDetalheItem& e) {
        hands::pressOnPage(e.btnCalculoDifal);
        hands::press(e.B_Grava);
    });
    EXPECT_DOUBLE_EQ(banco("SELECT DIFAL_BASE_ICMS_DESTINO FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 674021"), 1100);
    EXPECT_DOUBLE_EQ(banco("SELECT DIFAL_VALOR_ICMS_DESTINO FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 674021"), 80);
    // Retention: a new base recomputes it; without a service type the save is refused.
    noItem(67403, 674031, [&](TF_NotasEntradaDetalheItem& e) {
        digita(e.edtPrevBaseCalculo, 2000);
        digita(e.edtTipoServico, "");
        prompts->answer(ui::mrOk, "exige que seja informado o Tipo Imposto e Tipo Serviço");
        hands::press(e.B_Grava);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        EXPECT_EQ(e.MainTable->state(), db::DataSetState::Edit);
        digita(e.edtTipoServico, 100000003);
        hands::press(e.B_Grava);

    });
    EXPECT_DOUBLE_EQ(banco("SELECT PREV_RETENCAO_PRINCIPAL FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 674031"), 220);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace notas_entrada_test
