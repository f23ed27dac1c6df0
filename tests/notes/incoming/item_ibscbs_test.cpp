// IBS/CBS of a note item, run against each item editor that carries the rule (goods, service and species items),
// opened through the note editor as the user does: the start of the reform, released figures, the rate check,
// the note editor's hook and the editors' own total changes.
#include <cmath>

#include "framework/korva.h"
#include "notes/incoming/item_ibscbs.h"
#include "notes/incoming/notas_entrada_detalhe_item.h"
#include "notes/incoming/notas_entrada_detalhe_item_animal.h"
#include "notes/incoming/notas_entrada_detalhe_item_nota.h"
#include "platform/db/dates.h"
#include "platform/db/error.h"
#include "platform/db/routine_registry.h"
#include "platform/dbroutines/pkg_reforma_tributaria_consumo.h"
#include "platform/ui/helpers.h"
#include "tests/notes/incoming/notas_entrada_fixture.h"

namespace notas_entrada_test {

namespace {

// One editor of the rule: where its item is and how the editor changes the item's total by itself.
struct Editor {
    const char* nome;
    int nota;
    const char* tabela;
    const char* chave;
    int item;
    int lista;
    const char* janela;
    const char* gancho;  // a value column the note editor watches
    std::function<void(TF_NotasEntradaItemBase&)> mudaTotalPelaJanela;
};

using Digita = NotasEntrada;

double r2(double v) { return std::round(v * 100) / 100; }

const Editor kEditores[] = {
    {"goods", 67301, "KORVA_MAT.ITEM_ENTRADA", "SEQUENCIAL_ITEM_ENTRADA", 673011, 0, "F_NotasEntradaDetalheItem",
     "VALOR_PIS_NFE",
     [](TF_NotasEntradaItemBase& j) {
         auto& e = static_cast<TF_NotasEntradaDetalheItem&>(j);
         // The goods total is read-only: the change comes as the editor's own recomputation would.
         Digita::digitaDireto(e.DBEdit14, e.DBEdit14->field()->asFloat() + 100);
     }},
    {"service", 67307, "KORVA_PEC.ITEM_DESCRICAO_NOTA", "ID_ITEM_DESCRICAO_NOTA", 673071, 1,
     "F_NotasEntradaDetalheItemNota", "VALOR_TOTAL_ITEM",
     [](TF_NotasEntradaItemBase& j) { Digita::digita(static_cast<TF_NotasEntradaDetalheItemNota&>(j).DBEdit3, 3); }},
    {"species", 67308, "KORVA_PEC.ITEM_ESPECIE_NOTA", "ID_ITEM_ESPECIE_NOTA", 673081, 2,
     "F_NotasEntradaDetalheItemEspecie", "VALOR_TOTAL",
     // The species quantity is read-only here: set as the editor's own recomputation would.
     [](TF_NotasEntradaItemBase& j) { Digita::digitaDireto(static_cast<TF_NotasEntradaDetalheItemEspecie&>(j).DBEdit2, 3); }},
};

class IbsCbs : public NotasEntrada {
protected:
    void SetUp() override {
        NotasEntrada::SetUp();
        // One rate for every place and date (IBS UF 10 %, IBS municipal 5 %, CBS 20 %) and the rule of full
        // taxation (classification 101, situation 0) for every item.
        exec("UPDATE KORVA_FIS.ALIQUOTA_IBS_CBS SET ALIQUOTA_IBS_UF = 10, ALIQUOTA_IBS_MUN = 5, ALIQUOTA_CBS = 20,\n"
             " FIM_VIGENCIA = NULL, INICIO_VIGENCIA = TO_DATE('01/01/2020', 'DD/MM/YYYY') WHERE ID_ALIQUOTA_IBS_CBS = 1");
        exec("DELETE FROM KORVA_FIS.ALIQUOTA_IBS_CBS WHERE ID_ALIQUOTA_IBS_CBS <> 1");
        exec("DELETE FROM KORVA_FIS.REGRA_IBS_CBS WHERE ID_REGRA_IBS_CBS <> 1");
        exec("UPDATE KORVA_FIS.REGRA_IBS_CBS SET INICIO_VIGENCIA = TO_DATE('01/01/2020', 'DD/MM/YYYY')");
        exec("UPDATE KORVA_MAT.ITEM_ENTRADA SET ID_CLASSIFICACAO_FISCAL = 3 WHERE SEQUENCIAL_ITEM_ENTRADA = 673011");
        exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET DATA_EMISSAO = TRUNC(SYSDATE) WHERE SEQUENCIAL_NOTA_ENTRADA = 67301");
        inicio(db::serverToday());
        // The calculation, watched: how often it runs and what it is told.
        db::RoutineRegistry& r = db::RoutineRegistry::instance();
        original_ = *r.find(dbroutines::kCalculaImpostosReformaTrib);
        db::Routine espia = original_;
        espia.tableFn = [this](db::RoutineCall& c) {
            ++calculos;
            calculaBase = c.arg(7).toInt();
            baseInformada = c.arg(8).toDouble();
            return original_.tableFn(c);
        };
        r.add(espia);
    }
    void TearDown() override {
        db::RoutineRegistry::instance().add(original_);
        NotasEntrada::TearDown();
    }
    void inicio(const QDate& d) {
        exec("UPDATE KORVA.CONFIG_KORVA SET INICIO_REFORMA_TRIBUTARIA = :D",
             {{"D", d.isValid() ? QVariant(d.toString("dd/MM/yyyy")) : QVariant()}});
    }
    // The item's stored rates as the parametrisation gives them, so no rate check speaks.
    void taxasDoItem(const Editor& ed, double cbs = 20) {
        exec(QString("UPDATE %1 SET ALIQUOTA_IBS_UF = 10, ALIQUOTA_EFETIVA_IBS_UF = 10, ALIQUOTA_IBS_MUN = 5,\n"
                     " ALIQUOTA_EFETIVA_IBS_MUN = 5, ALIQUOTA_CBS = :CBS, ALIQUOTA_EFETIVA_CBS = :CBS,\n"
                     " ALIQUOTA_REDUCAO_IBS_UF = 0, ALIQUOTA_REDUCAO_IBS_MUN = 0, ALIQUOTA_REDUCAO_CBS = 0,\n"
                     " PERC_DIFERIMENTO_IBS_UF = 0, PERC_DIFERIMENTO_IBS_MUN = 0, PERC_DIFERIMENTO_CBS = 0,\n"
                     " ID_CCLASSTRIB_IBS_CBS = 101, CST_IBS_CBS = 0 WHERE %2 = :ID")
                 .arg(ed.tabela, ed.chave),
             {{"CBS", cbs}, {"ID", ed.item}});
    }
    // Ticks a box on its page as the user does.
    static void marca(QWidget* caixa) {
        hands::pickTabsOf(caixa);
        hands::tick(caixa);
    }
    void noItem(const Editor& ed, const std::function<void(TF_NotasEntradaItemBase&)>& work) {
        TF_NotasEntrada& j = janela ? *janela : abre();
        noEditor(j, ed.nota, [&](TF_NotasEntradaDetalhe& d) {
            db::Query* listas[] = {d.Q_Item_Entrada, d.Q_ItemNotaServico, d.Q_ItemEspecieNota};
            ui::DBGrid* grades[] = {d.DBGridItens, d.DBGridServico, d.DBGridEspecie};
            ui::SpeedButton* modifica[] = {d.b_modifica_item, d.SpeedButton2, d.SpeedButton3};
            // The item's page first, then its row, then its "Modifica".
            ASSERT_TRUE(hands::pickTabsOf(grades[ed.lista]));
            ui::ModalDriver driver;
            driver.on(ed.janela, [&](ui::Form& f) {
                auto& e = static_cast<TF_NotasEntradaItemBase&>(f);
                work(e);
                prompts->answer(ui::mrNo, "Dados alterados. Deseja gravar o registro?");
                return int(ui::mrCancel);
            });
            // The key is no column of the grids: the item's row in the list's order.
            ASSERT_TRUE(listas[ed.lista]->locate(ed.chave, ed.item));
            const int linha = listas[ed.lista]->recNo() - 1;
            listas[ed.lista]->first();
            hands::clickRow(grades[ed.lista], linha);
            ASSERT_EQ(listas[ed.lista]->fieldByName(ed.chave).asInteger(), ed.item);
            hands::press(modifica[ed.lista]);
            EXPECT_EQ(driver.runs().size(), 1);
        });
    }
    static double v(TF_NotasEntradaItemBase& e, const char* c) { return e.MainTable->fieldByName(c).asFloat(); }
    // A change of the watched value: the note editor's hook recalculates.
    static void mudaValor(TF_NotasEntradaItemBase& e, const Editor& ed) {
        const bool pis = QString(ed.gancho) == "VALOR_PIS_NFE";
        e.MainTable->fieldByName(ed.gancho).setValue(v(e, ed.gancho) + (pis ? 1 : 250));
    }
    // The values follow the base at the fixed rates.
    static void calculados(TF_NotasEntradaItemBase& e, const char* exceto = "") {
        const double base = v(e, "BASE_CALCULO_IBS_CBS");
        const std::pair<const char*, double> esperado[] = {
            {"VALOR_IBS_UF", r2(base * 0.10)}, {"VALOR_IBS_MUN", r2(base * 0.05)}, {"VALOR_CBS", r2(base * 0.20)}};
        for (const auto& [c, x] : esperado)
            if (QString(c) != exceto) {
                EXPECT_DOUBLE_EQ(v(e, c), x) << c;
            }
        EXPECT_DOUBLE_EQ(v(e, "VALOR_IBS"), r2(v(e, "VALOR_IBS_UF") + v(e, "VALOR_IBS_MUN")));
    }

    int calculos = 0, calculaBase = -1;
    double baseInformada = 0;

private:
    db::Routine original_;
};

}  // namespace

TEST_F(IbsCbs, WithoutAStartDateATickChangesOnlyTheBoxAndItsEditsLook) {
    for (const Editor& ed : kEditores) {
        SCOPED_TRACE(ed.nome);
        inicio({});
        exec(QString("UPDATE %1 SET VALOR_IBS_UF = 7, VALOR_IBS = 9, VALOR_CBS = 3 WHERE %2 = %3").arg(ed.tabela, ed.chave).arg(ed.item));
        noItem(ed, [&](TF_NotasEntradaItemBase& e) {
            TItemIBSCBS& t = *e.IBSCBS;
            EXPECT_FALSE(t.tbsReformaTributaria->tabVisible());
            EXPECT_TRUE(t.edtValorIBSUF->isReadOnly());
            t.chkLiberadoValorIBSUF->click();  // the tab is hidden before the reform: the box is tried directly
            EXPECT_EQ(e.MainTable->fieldByName("LIBERADO_VALOR_IBS_UF").asString(), "1");
            EXPECT_FALSE(t.edtValorIBSUF->isReadOnly());
            EXPECT_EQ(ui::color(t.edtValorIBSUF), QColor(255, 255, 174));
            EXPECT_DOUBLE_EQ(v(e, "VALOR_IBS_UF"), 7);
            EXPECT_DOUBLE_EQ(v(e, "VALOR_IBS"), 9);
            EXPECT_DOUBLE_EQ(v(e, "VALOR_CBS"), 3);
            EXPECT_EQ(calculos, 0);
        });
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(IbsCbs, AnItemBeforeTheStartIsZeroedSaveReleasedFiguresAndOneOnTheStartIsCalculated) {
    for (const Editor& ed : kEditores) {
        SCOPED_TRACE(ed.nome);
        taxasDoItem(ed);
        exec(QString("UPDATE %1 SET VALOR_IBS_UF = 7, VALOR_IBS_MUN = 2, VALOR_IBS = 9, VALOR_CBS = 3,\n"
                     " BASE_CALCULO_IBS_CBS = 50 WHERE %2 = %3")
                 .arg(ed.tabela, ed.chave)
                 .arg(ed.item));
        inicio(db::serverToday().addDays(1));
        noItem(ed, [&](TF_NotasEntradaItemBase& e) {
            e.IBSCBS->chkLiberadoValorCBS->click();  // the tab is hidden before the reform starts
            for (const char* c : {"VALOR_IBS_UF", "VALOR_IBS_MUN", "VALOR_IBS", "BASE_CALCULO_IBS_CBS"}) EXPECT_DOUBLE_EQ(v(e, c), 0) << c;
            EXPECT_DOUBLE_EQ(v(e, "VALOR_CBS"), 3);
            EXPECT_EQ(calculos, 0);
        });
        inicio(db::serverToday());
        noItem(ed, [&](TF_NotasEntradaItemBase& e) {
            mudaValor(e, ed);
            EXPECT_EQ(calculos, 1) << "one calculation, none from its own writes";
            EXPECT_GT(v(e, "BASE_CALCULO_IBS_CBS"), 0);
            calculados(e);
        });
        calculos = 0;
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(IbsCbs, AReleasedBaseOrShareIsKeptAndUntickingBringsTheCalculatedOneBack) {
    for (const Editor& ed : kEditores) {
        SCOPED_TRACE(ed.nome);
        taxasDoItem(ed);
        noItem(ed, [&](TF_NotasEntradaItemBase& e) {
            TItemIBSCBS& t = *e.IBSCBS;
            mudaValor(e, ed);
            const double calculada = v(e, "BASE_CALCULO_IBS_CBS");
            // The base typed by hand goes in as it is, and every value that is not released follows it.
            hands::pressOnPage(t.chkLiberadoBaseIBSCBS);
            digita(t.edtBaseCalculoIBSCBS, 1000);
            EXPECT_EQ(calculaBase, 0);
            EXPECT_DOUBLE_EQ(baseInformada, 1000);
            EXPECT_DOUBLE_EQ(v(e, "BASE_CALCULO_IBS_CBS"), 1000);
            EXPECT_DOUBLE_EQ(v(e, "VALOR_IBS_UF"), 100);
            EXPECT_DOUBLE_EQ(v(e, "VALOR_IBS_MUN"), 50);
            EXPECT_DOUBLE_EQ(v(e, "VALOR_CBS"), 200);
            EXPECT_DOUBLE_EQ(v(e, "VALOR_IBS"), 150);
            // The state share typed: kept, the total IBS is it plus the municipal share.
            hands::pressOnPage(t.chkLiberadoValorIBSUF);
            digita(t.edtValorIBSUF, 10.00);
            EXPECT_DOUBLE_EQ(v(e, "VALOR_IBS_UF"), 10);
            EXPECT_DOUBLE_EQ(v(e, "VALOR_IBS"), 60);
            hands::pressOnPage(t.chkLiberadoValorIBSUF);
            EXPECT_DOUBLE_EQ(v(e, "VALOR_IBS_UF"), 100);
            EXPECT_DOUBLE_EQ(v(e, "VALOR_IBS"), 150);
            hands::pressOnPage(t.chkLiberadoBaseIBSCBS);
            EXPECT_EQ(calculaBase, 1);
            EXPECT_DOUBLE_EQ(v(e, "BASE_CALCULO_IBS_CBS"), calculada);
            calculados(e);
        });
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(IbsCbs, RatesThatDifferAreAnnouncedOnceAndRewritten) {
    // A stored rate, or the classification or the situation alone, differing from what the calculation gives.
    const struct {
        const char* nome;
        double cbs;
        int classificacao, situacao;
    } casos[] = {{"CBS rate", 19, 101, 0}, {"classification", 20, 7652, 0}, {"situation", 20, 101, 200}};
    for (const Editor& ed : kEditores)
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(ed.nome) + ", " + c.nome);
            taxasDoItem(ed, c.cbs);
            exec(QString("UPDATE %1 SET ID_CCLASSTRIB_IBS_CBS = :K, CST_IBS_CBS = :S WHERE %2 = :ID").arg(ed.tabela, ed.chave),
                 {{"K", c.classificacao}, {"S", c.situacao}, {"ID", ed.item}});
            noItem(ed, [&](TF_NotasEntradaItemBase& e) {
                // Every opening shows the state share first, whichever share was left open.
                EXPECT_EQ(e.IBSCBS->pcReformaTributaria->activePage(), e.IBSCBS->tbsIBS_UF);
                hands::pickTabsOf(e.IBSCBS->tbsCBS);
                ASSERT_EQ(e.IBSCBS->pcReformaTributaria->activePage(), e.IBSCBS->tbsCBS);
                prompts->answer(ui::mrOk, "parametrização de IBS e CBS atual está diferente");
                mudaValor(e, ed);
                EXPECT_DOUBLE_EQ(v(e, "ALIQUOTA_CBS"), 20);
                EXPECT_DOUBLE_EQ(v(e, "ALIQUOTA_EFETIVA_CBS"), 20);
                // Only the rates are rewritten.
                EXPECT_EQ(e.MainTable->fieldByName("ID_CCLASSTRIB_IBS_CBS").asInteger(), c.classificacao);
                EXPECT_EQ(e.MainTable->fieldByName("CST_IBS_CBS").asInteger(), c.situacao);
                calculados(e);
                mudaValor(e, ed);  // silent: an unexpected prompt would fail the test
                calculados(e);
            });
        }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(IbsCbs, TheHookRewritesOnlyWhatIsNotReleasedAndTheEditorsOwnTotalChangeUnticksEveryBox) {
    for (const Editor& ed : kEditores) {
        SCOPED_TRACE(ed.nome);
        taxasDoItem(ed);
        noItem(ed, [&](TF_NotasEntradaItemBase& e) {
            TItemIBSCBS& t = *e.IBSCBS;
            // The CBS value has no exit of its own: typed, it stands.
            marca(t.chkLiberadoValorCBS);
            EXPECT_TRUE(digita(t.edtValorCBS, 77.0));
            marca(t.chkLiberadoDifIBSUF);
            EXPECT_TRUE(digita(t.edtValorDifIBSUF, 4.0));
            mudaValor(e, ed);
            EXPECT_DOUBLE_EQ(v(e, "VALOR_CBS"), 77);
            EXPECT_DOUBLE_EQ(v(e, "VALOR_DIFERIMENTO_IBS_UF"), 4);
            calculados(e, "VALOR_CBS");
            // The item's total changed by the editor itself frees every figure, each recalculated.
            ed.mudaTotalPelaJanela(e);
            for (const char* c : {"LIBERADO_VALOR_CBS", "LIBERADO_DIFERIMENTO_IBS_UF"})
                EXPECT_EQ(e.MainTable->fieldByName(c).asString(), "0") << c;
            EXPECT_FALSE(t.chkLiberadoValorCBS->isChecked());
            EXPECT_DOUBLE_EQ(v(e, "VALOR_DIFERIMENTO_IBS_UF"), 0);
            calculados(e);
        });
    }
}

TEST_F(IbsCbs, AnUnknownSituationOrClassificationIsRefusedAndTheLookupNeedsASituation) {
    const Editor& ed = kEditores[1];
    // The editors keep the situation and classification edits and their lookups disabled: their
    // exits and the lookup are run directly.
    noItem(ed, [&](TF_NotasEntradaItemBase& e) {
        TItemIBSCBS& t = *e.IBSCBS;
        e.MainTable->fieldByName("CST_IBS_CBS").setValue(987);
        prompts->answer(ui::mrOk, "Situação Tributária de IBS/CBS não cadastrada");
        EXPECT_FALSE(ui::guard(nullptr, [&] { t.edtSitTribIBSCBSExit(); }));
        EXPECT_EQ(e.MainTable->fieldByName("CST_IBS_CBS").asString(), "987");
        e.MainTable->fieldByName("CST_IBS_CBS").setValue(200);
        t.edtSitTribIBSCBSExit();
        e.MainTable->fieldByName("CLASSIFICACAO_TRIB_IBSCBS").setValue("999999");
        prompts->answer(ui::mrOk, "Classificação Tributária de IBS/CBS não cadastrada");
        EXPECT_FALSE(ui::guard(nullptr, [&] { t.edtClasTribIBSCBSExit(); }));
        e.MainTable->fieldByName("CLASSIFICACAO_TRIB_IBSCBS").setValue("200013");
        t.edtClasTribIBSCBSExit();
        EXPECT_EQ(e.MainTable->fieldByName("ID_CCLASSTRIB_IBS_CBS").asInteger(), 7652);
        e.MainTable->fieldByName("CST_IBS_CBS").clear();
        prompts->answer(ui::mrOk, "A Situação Tributária não foi informada.");
        t.btnClasTribIBSCBSClick();
    });
}

}  // namespace notas_entrada_test
