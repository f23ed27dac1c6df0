// The species, note-item and return-item editors of an incoming note, opened through the note editor: the
// species taxes recomputed at show and its situation checks, the note item's totals, taxes and the cattle
// taxation inside its save, the return item's recalculation, and the demo's items edited and saved from the
// module's entry.
#include "framework/library.h"
#include "notes/incoming/item_ibscbs.h"
#include "notes/incoming/notas_entrada_detalhe_item_animal.h"
#include "notes/incoming/notas_entrada_detalhe_item_devolucao.h"
#include "notes/incoming/notas_entrada_detalhe_item_nota.h"
#include "platform/db/error.h"
#include "platform/db/routine_registry.h"
#include "tests/notes/incoming/notas_entrada_fixture.h"
#include "tests/support/user_hands.h"

namespace notas_entrada_test {

namespace {

// Each item kind has its own demo note and row: note 67307 holds service item 673071, note 67308
// species item 673081 and note 67309 return item 673092. Tests prepare a row by SQL, open it
// through the wrappers below and compare either the editor's open row or what was stored.
class ItensNota : public NotasEntrada {
protected:
    // The editors' own taxes are tried without the reform; the module-entry test turns it on.
    void SetUp() override {
        // The base creates the temporary database that exec writes to, so it has to run before the
        // update.
        NotasEntrada::SetUp();
        exec("UPDATE KORVA.CONFIG_KORVA SET INICIO_REFORMA_TRIBUTARIA = NULL");
    }
    // Runs `work` in the item editor of list `lista` (1 service, 2 species, 3 return) on note `nota`; the editor
    // is then left without saving unless work closed it.
    template <class Janela>
    void noItem(int nota, int lista, const char* nome, const std::function<void(Janela&)>& work) {
        // A window that is already open is used again, so a test may call this in a loop. Each
        // call still opens the note editor and the item editor anew, and so meets the row as the
        // last SQL left it.
        TF_NotasEntrada& j = janela ? *janela : abre();
        noEditor(j, nota, [&](TF_NotasEntradaDetalhe& d) {
            ui::ModalDriver driver;
            // The item editor opens modally inside the note editor's own modal run. This second
            // driver must have its handler registered before modificaItem is called, and must
            // outlive that call.
            driver.on(nome, [&](ui::Form& f) {
                auto& e = static_cast<Janela&>(f);
                work(e);
                // A result other than zero means work closed the editor itself, for instance with
                // a successful save. Zero means it is still open and is left with Cancel below.
                if (e.modalResult()) return e.modalResult();
                // The No has to be waiting before Cancel is returned, because leaving a changed
                // row asks whether to save it. It is queued only when the editor reports a change
                // by the user.
                if (e.alteradoPeloUsuario(*e.MainTable)) prompts->answer(ui::mrNo, "Dados alterados. Deseja gravar o registro?");
                return int(ui::mrCancel);
            });
            d.modificaItem(lista);
        });
    }
    void especie(const std::function<void(TF_NotasEntradaDetalheItemEspecie&)>& w) {
        noItem<TF_NotasEntradaDetalheItemEspecie>(67308, 2, "F_NotasEntradaDetalheItemEspecie", w);
    }
    void itemNota(const std::function<void(TF_NotasEntradaDetalheItemNota&)>& w) {
        noItem<TF_NotasEntradaDetalheItemNota>(67307, 1, "F_NotasEntradaDetalheItemNota", w);
    }
    void devolucao(const std::function<void(TF_NotasEntradaDetalheItemDevolucao&)>& w) {
        noItem<TF_NotasEntradaDetalheItemDevolucao>(67309, 3, "F_NotasEntradaDetalheItemDevolucao", w);
    }
    // Reads the editor's open row, which may hold values not yet saved; banco reads what the
    // database holds.
    static double v(TF_NotasEntradaItemBase& e, const char* c) { return e.MainTable->fieldByName(c).asFloat(); }
    // Writes to the column without going through its box, so the box's enter and exit do not run.
    // Tests that need what happens on leaving a field use digita or digitaDireto instead.
    static void set(TF_NotasEntradaItemBase& e, const char* c, const QVariant& x) { e.MainTable->fieldByName(c).setValue(x); }
    // A NULL or missing result reads as 0 here, so an expected 0 does not by itself prove that a
    // row exists.
    double banco(const QString& sql) { return scalar(sql).toDouble(); }
};

}  // namespace

TEST_F(ItensNota, TheSpeciesItemRecomputesItsTaxesFromTheTotalWhenShown) {
    // Situation 910 is added so that one case can have a base reduction and a deferral together.
    // The reduction and deferral stored in the row count only when the situation allows them.
    exec("INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO,\n"
         " CODIGO_TIPO_REDUCAO, DIFERIMENTO) VALUES ('910', 'Reduzida com diferimento', 1, 1, 1)");
    // The fields up to ipiAntes are stored in the row before it is opened; the rest is what the
    // editor must show. First case: 1000 less 10 % gives a base of 900, 12 % of that is 108, and
    // deferring 50 % leaves 54. Second case: situation 000 drops both, so 12 % of 1000 gives 120.
    // Last case: the IPI base is 100 plus the previous IPI of 5, that is 105, while the IPI value
    // itself becomes 0.
    struct Caso {
        const char *nome, *icms, *ipi;
        double total, reducao, aliquota, diferido, base, ipiAntes;
        double reducaoEsperada, diferidoEsperado, baseEsperada, icmsEsperado, aliquotaEsperada, baseIpi, valorIpi;
    } casos[] = {
        {"reduction and deferral", "910", "00", 1000, 10, 12, 50, 777, 0, 10, 50, 900, 54, 12, 1000, 0},
        {"taxed without either", "000", "00", 1000, 10, 12, 50, 777, 0, 0, 0, 1000, 120, 12, 1000, 0},
        {"not taxed, zero base", "040", "00", 1000, 10, 12, 0, 0, 0, 0, 0, 1000, 0, 0, 1000, 0},
        {"IPI not taxed adds the previous IPI", "000", "03", 100, 0, 0, 0, 0, 5, 0, 0, 100, 0, 0, 105, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The row must be written before the editor opens, since the recomputation under test
        // happens at show. With a quantity of 1 the unit value equals the total, so one parameter
        // fills both columns.
        exec("UPDATE KORVA_PEC.ITEM_ESPECIE_NOTA SET QUANTIDADE = 1, VALOR_UNITARIO = :T, VALOR_TOTAL = :T,\n"
             " CODIGO_SITUACAO_TRIBUTARIA = :ICMS, SITUACAO_TRIBUTARIA_IPI = :IPI, REDUCAO_BASE_ICMS = :R,\n"
             " ALIQUOTA_ICMS = :A, ICMS_DIFERIDO = :D, BASE_CALCULO_ICMS = :B, VALOR_IPI_NFE = :IPIV, ALIQUOTA_IPI_NFE = 0\n"
             " WHERE ID_ITEM_ESPECIE_NOTA = 673081",
             {{"T", c.total}, {"ICMS", c.icms}, {"IPI", c.ipi}, {"R", c.reducao}, {"A", c.aliquota}, {"D", c.diferido},
              {"B", c.base}, {"IPIV", c.ipiAntes}});
        // Nothing is typed in this visit, so a difference from the stored row comes from showing
        // the editor. The stored base of 777 matches no expected base and would reveal a skipped
        // recomputation.
        especie([&](TF_NotasEntradaDetalheItemEspecie& e) {
            EXPECT_DOUBLE_EQ(v(e, "REDUCAO_BASE_ICMS"), c.reducaoEsperada);
            EXPECT_DOUBLE_EQ(v(e, "ICMS_DIFERIDO"), c.diferidoEsperado);
            EXPECT_DOUBLE_EQ(v(e, "BASE_CALCULO_ICMS"), c.baseEsperada);
            EXPECT_DOUBLE_EQ(v(e, "VALOR_ICMS_NFE"), c.icmsEsperado);
            EXPECT_DOUBLE_EQ(v(e, "ALIQUOTA_ICMS"), c.aliquotaEsperada);
            EXPECT_DOUBLE_EQ(v(e, "BASE_CALCULO_IPI"), c.baseIpi);
            EXPECT_DOUBLE_EQ(v(e, "VALOR_IPI_NFE"), c.valorIpi);
            // Quantity and unit value stay locked whatever the user may do.
            EXPECT_TRUE(e.DBEdit2->isReadOnly());
            EXPECT_TRUE(e.DBEdit3->isReadOnly());
        });
    }
    // Exceptions raised inside the windows are caught by the handler set in SetUp and only
    // collected in erros. Without this check such a failure could pass unnoticed.
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(ItensNota, TheSpeciesItemRefusesAnEmptyOrUnknownSituationAndACfopOfTheWrongKind) {
    // Situation 000 keeps its rate when the item is shown, so the 12 is still there when the
    // refusals start and a rate wiped by a refused situation would be seen.
    exec("UPDATE KORVA_PEC.ITEM_ESPECIE_NOTA SET CODIGO_SITUACAO_TRIBUTARIA = '000', ALIQUOTA_ICMS = 12\n"
         " WHERE ID_ITEM_ESPECIE_NOTA = 673081");
    especie([&](TF_NotasEntradaDetalheItemEspecie& e) {
        for (const char* cst : {"", "999"}) {
            SCOPED_TRACE(cst);
            // The answer is queued before typing because the message appears while the field is
            // being left, inside digita.
            prompts->answer(ui::mrOk, "Informe uma situação tributária válida");
            EXPECT_FALSE(digita(e.DBEdit20, cst));
            // Refused before anything is recomputed: the rate is not zeroed.
            EXPECT_DOUBLE_EQ(v(e, "ALIQUOTA_ICMS"), 12);
        }
        // A valid situation has to be entered before going on to another field, as the refused one
        // does not let the focus go.
        EXPECT_TRUE(digita(e.DBEdit20, "000"));
        // Company and supplier both in MS: an out-of-state CFOP is refused.
        const QString cfop = e.DBEdit18->text();
        prompts->answer(ui::mrOk, "pois não é de Dentro do Estado!");
        // Incoming CFOPs start with 1 for operations inside the state and with 2 for those from
        // another state, so 2102 is of the wrong kind here.
        EXPECT_FALSE(digita(e.DBEdit18, "2102"));
        EXPECT_TRUE(digita(e.DBEdit18, cfop));  // the refused field keeps the focus until it is put right
        // A new PIS/COFINS situation takes the company's non-cumulative default rates.
        exec("UPDATE KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SET ALIQ_PIS_NAO_CUMULATIVO = 1.65,\n"
             " ALIQ_COFINS_NAO_CUMULATIVO = 7.6, ALIQ_PIS_CUMULATIVO = 0.65, ALIQ_COFINS_CUMULATIVO = 3 WHERE CODIGO_SITUACAO = '50'");
        // The cumulative rates, 0.65 and 3, were stored next to the non-cumulative ones with
        // different values, so taking the wrong pair would fail the checks below.
        EXPECT_TRUE(digita(e.DBEdit51, "50"));
        EXPECT_DOUBLE_EQ(v(e, "ALIQUOTA_PERCENTUAL_PIS"), 1.65);
        EXPECT_DOUBLE_EQ(v(e, "ALIQUOTA_PERCENTUAL_COFINS"), 7.6);
        EXPECT_DOUBLE_EQ(v(e, "VALOR_PIS_NFE"), v(e, "VALOR_TOTAL") * 1.65 / 100);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The demo item's unit value is 250. In KG a weight of 20 gives 5000, and a quantity of 7 with
// weight 0 gives 0. In UN a quantity of 3 gives 750, and with no unit at all a quantity of 2 gives
// 500, so a missing unit counts by quantity.
TEST_F(ItensNota, TheNoteItemTotalsByWeightOrQuantityAndTaxesTheTotal) {
    struct Caso {
        const char* unidade;
        // A pointer to member lets the table name the box to type in before an editor exists; it
        // is resolved against the open editor with e.*c.edit.
        ui::DBEdit* TF_NotasEntradaDetalheItemNota::*edit;
        double valor, totalEsperado;
    } casos[] = {
        {"KG", &TF_NotasEntradaDetalheItemNota::DBEdit4, 20, 20 * 250},  // the weight counts
        {"KG", &TF_NotasEntradaDetalheItemNota::DBEdit3, 7, 0},          // a new quantity leaves a weight total
        {"UN", &TF_NotasEntradaDetalheItemNota::DBEdit3, 3, 3 * 250},
        {"", &TF_NotasEntradaDetalheItemNota::DBEdit3, 2, 2 * 250},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.unidade) + " " + std::to_string(c.valor));
        // Weight and quantity are put back for each case, so that a total comes from the single
        // value typed. An empty unit is stored as NULL.
        exec("UPDATE KORVA_PEC.ITEM_DESCRICAO_NOTA SET CODIGO_UNIDADE_MEDIDA = :U, PESO = 0, QUANTIDADE = 1\n"
             " WHERE ID_ITEM_DESCRICAO_NOTA = 673071",
             {{"U", QString(c.unidade).isEmpty() ? QVariant() : QVariant(c.unidade)}});
        itemNota([&](TF_NotasEntradaDetalheItemNota& e) {
            digita(e.*c.edit, c.valor);
            EXPECT_DOUBLE_EQ(v(e, "VALOR_TOTAL"), c.totalEsperado);
        });
    }
    itemNota([&](TF_NotasEntradaDetalheItemNota& e) {
        // ICMS on the total with its deferral; a non-taxed PIS/COFINS situation zeroes its rates and values.
        // The item's situation closes the deferral box: the deferral is set in the row.
        set(e, "ICMS_DIFERIDO", 100);
        // With the whole tax deferred, 12 % of the total must come out as 0.
        digita(e.DBEdit6, 12);
        EXPECT_DOUBLE_EQ(v(e, "VALOR_ICMS_NFE"), 0);
        set(e, "ICMS_DIFERIDO", 0);
        // The rate is the same as before, yet after leaving the box again the full 12 % is
        // expected, because the deferral is now 0.
        digita(e.DBEdit6, 12);
        EXPECT_DOUBLE_EQ(v(e, "VALOR_ICMS_NFE"), v(e, "VALOR_TOTAL") * 12 / 100);
        set(e, "CRED_PRESUMIDO_PISCOFINS", 3);
        // The presumed credit was set to 3 just before, so the zero expected for it below is an
        // effect of situation 70 and not its starting value.
        digita(e.dbeSituacaoTributariaPisCofins, "70");
        for (const char* col : {"ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE",
                                "CRED_PRESUMIDO_PISCOFINS"})
            EXPECT_DOUBLE_EQ(v(e, col), 0) << col;
        EXPECT_FALSE(e.dbeAliquotaPis->isEnabled());
        // An IPI situation that does not exist is refused.
        set(e, "DESCRICAO_SITUACAO_IPI", QVariant());
        prompts->answer(ui::mrOk, "Situação Tributária do IPI inválida!");
        EXPECT_FALSE(digita(e.DBEdit10, "77"));
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The taxation routine is first replaced by one that throws, to show that its failure undoes the
// item's save, and then put back, to show the same save going through and writing the tax lines.
TEST_F(ItensNota, TheCattleTaxationRunsInsideTheNoteItemsSave) {
    db::RoutineRegistry& registro = db::RoutineRegistry::instance();
    const QString nome = "KORVA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIB_GADO_AVULSA";
    // This must be a copy: the replacement is registered under the same name, and the original is
    // needed again afterwards.
    const db::Routine original = *registro.find(nome);
    // Copying the whole routine and changing only its function keeps everything else about its
    // registration the same.
    db::Routine falha = original;
    falha.fn = [](db::RoutineCall&) -> QVariant { throw db::DatabaseError(20998, "ORA-20998: tributação indisponível"); };
    registro.add(falha);
    itemNota([&](TF_NotasEntradaDetalheItemNota& e) {
        digita(e.DBEdit5, 300);
        digita(e.DBEdit6, 12);
        hands::pressOnPage(e.B_Grava);
        // A modal result of 0 means the failed save left the editor open, so the user does not
        // lose what was typed.
        EXPECT_EQ(e.modalResult(), 0);
    });
    // The registry is a single shared instance, so the real routine goes back right after the
    // failing visit; otherwise the second half and later tests in the same run would meet the
    // throwing one.
    registro.add(original);
    // The comparison is with the whole list: the failure must be reported exactly once and nothing
    // else may be raised.
    EXPECT_EQ(erros, QStringList{"ORA-20998: tributação indisponível"});
    // The item had 300 typed as its new value, but the stored unit value is still the earlier 250:
    // the item and its taxation are kept or dropped together.
    EXPECT_DOUBLE_EQ(banco("SELECT VALOR_UNITARIO FROM KORVA_PEC.ITEM_DESCRICAO_NOTA WHERE ID_ITEM_DESCRICAO_NOTA = 673071"), 250);
    erros.clear();
    // The list is emptied first because the check after this visit expects no errors. The columns
    // are set directly here, so the item total is given along with the unit value instead of being
    // left to the boxes.
    itemNota([&](TF_NotasEntradaDetalheItemNota& e) {
        set(e, "VALOR_UNITARIO", 300);
        set(e, "VALOR_TOTAL_ITEM", 300);
        set(e, "ALIQUOTA_ICMS", 12);
        hands::pressOnPage(e.B_Grava);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_DOUBLE_EQ(banco("SELECT VALOR_UNITARIO FROM KORVA_PEC.ITEM_DESCRICAO_NOTA WHERE ID_ITEM_DESCRICAO_NOTA = 673071"), 300);
    // The tax lines must add up to the new total of 300, which shows that they were generated from
    // the item as just saved.
    EXPECT_DOUBLE_EQ(banco("SELECT SUM(BASE_CALCULO) FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 67307\n"
                           " AND CODIGO_TIPO_IMPOSTO = 1"),
                     300);
}

TEST_F(ItensNota, TheServiceAndSpeciesItemsSaveTheirEmptyReleaseFlagsAsNotReleased) {
    const QStringList flags = {"LIBERADO_BASE_CALCULO_IBS_CBS", "LIBERADO_DIFERIMENTO_IBS_UF", "LIBERADO_VALOR_IBS_UF",
                               "LIBERADO_DIFERIMENTO_IBS_MUN", "LIBERADO_VALOR_IBS_MUN", "LIBERADO_DIFERIMENTO_CBS",
                               "LIBERADO_VALOR_CBS"};
    QStringList vazias, gravadas;
    for (const QString& f : flags) {
        vazias << f + " = NULL";
        // NVL turns a flag left NULL into 9, so the sum checked below is 0 only when the flags are
        // stored as 0. With all seven still NULL it would be 63.
        gravadas << "NVL(" + f + ", 9)";
    }
    for (auto [tabela, chave, id] : {std::tuple{"KORVA_PEC.ITEM_DESCRICAO_NOTA", "ID_ITEM_DESCRICAO_NOTA", 673071},
                                     std::tuple{"KORVA_PEC.ITEM_ESPECIE_NOTA", "ID_ITEM_ESPECIE_NOTA", 673081}}) {
        SCOPED_TRACE(tabela);
        const QString linha = QString(" WHERE %1 = %2").arg(chave).arg(id);
        // The flags are emptied in the table before the editor opens, so a stored 0 can only come
        // from the save.
        exec(QString("UPDATE %1 SET ").arg(tabela) + vazias.join(", ") + linha);
        // Raising the PIS value by 1 gives the save a real change to the row; the flags themselves
        // are not touched.
        auto grava = [](TF_NotasEntradaItemBase& e) {
            set(e, "VALOR_PIS_NFE", v(e, "VALOR_PIS_NFE") + 1);
            hands::pressOnPage(e.B_Grava);
        };
        if (id == 673071)
            itemNota([&](TF_NotasEntradaDetalheItemNota& e) { grava(e); });
        else
            especie([&](TF_NotasEntradaDetalheItemEspecie& e) { grava(e); });
        EXPECT_DOUBLE_EQ(banco("SELECT " + gravadas.join(" + ") + " FROM " + tabela + linha), 0);
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// A species item and the note's tax lines it changes are one save: when the tax lines cannot be written, the
// stored item keeps its values.
TEST_F(ItensNota, ASpeciesItemWhoseTaxLinesFailIsNotStored) {
    const QString item = "SELECT NVL(VALOR_PIS_NFE, 0) FROM KORVA_PEC.ITEM_ESPECIE_NOTA WHERE ID_ITEM_ESPECIE_NOTA = 673081";
    // Read before the editor opens, as the value the row must still have after the failed save.
    const double antes = banco(item);
    // These are native SQLite triggers, with the dotted table name quoted as one identifier. Both
    // operations are blocked, so the save fails whether it first removes old tax lines or inserts
    // new ones. They live in this test's temporary database and go away with it.
    for (const char* quando : {"INSERT", "DELETE"})
        db_->host().executeNative(QString("CREATE TRIGGER falha_tributacao_%1 BEFORE %1 ON \"KORVA_MAT.TRIBUTACAO_ENTRADA\"\n"
                                          " BEGIN SELECT RAISE(ABORT, 'tributacao recusada'); END")
                                      .arg(quando));
    especie([&](TF_NotasEntradaDetalheItemEspecie& e) {
        set(e, "VALOR_PIS_NFE", v(e, "VALOR_PIS_NFE") + 1);
        korva::test::press(e.B_Grava);
    });
    // This assertion is fatal because the next line reads the first error, which must exist.
    ASSERT_FALSE(erros.isEmpty());
    EXPECT_TRUE(erros[0].contains("tributacao recusada")) << erros[0].toStdString();
    EXPECT_DOUBLE_EQ(banco(item), antes);
}

TEST_F(ItensNota, TheReturnItemRecalculation) {
    exec("INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO,\n"
         " CODIGO_TIPO_REDUCAO, DIFERIMENTO, SUBSTITUICAO_TRIBUTARIA) VALUES ('010', 'Tributada com ST', 1, 0, 0, 1)");
    exec("INSERT INTO KORVA_MAT.OBSERVACAO_IMPOSTO (SEQUENCIAL_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO) VALUES (1202, 3)");
    // With this setting the PIS base is the total less the ICMS: 1000 - 120 = 880.
    exec("UPDATE KORVA_FIS.EMPRESA SET DEDUZ_ICMS_PIS = 1 WHERE CODIGO_EMPRESA = 1");
    // Every case totals 10 x 100 = 1000. PIS at 1.65 % of 880 gives 14.52. For substitution the
    // margin of 30 % raises the base to 1300, 18 % of it is 234, and less the own ICMS of 120
    // leaves 114. A sale to a public body has no ICMS, so nothing is deducted and the PIS base
    // stays at 1000.
    struct Caso {
        const char* nome;
        const char* cst;
        double margem, aliquotaSt, pis;
        int publico;
        double base, icms, basePis, valorPis, baseSt, st;
    } casos[] = {
        {"ICMS 12 %", "000", 0, 0, 0, 0, 1000, 120, 880, 0, 0, 0},
        {"PIS less the ICMS", "000", 0, 0, 1.65, 0, 1000, 120, 880, 14.52, 0, 0},
        {"tax substitution", "010", 30, 18, 0, 0, 1000, 120, 880, 0, 1300, 114},
        {"public body", "000", 0, 0, 0, 1, 1000, 0, 1000, 0, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A weight of 0 keeps the total on quantity times unit value, whatever the company's line
        // of business.
        exec("UPDATE KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM SET SITUACAO_TRIBUTARIA_ICMS = :C, QUANTIDADE = 10, VALOR_UNITARIO = 100,\n"
             " PESO = 0, ALIQUOTA_ICMS = 12, ALIQUOTA_PIS = :P, MARGEM_LUCRO = :M, ALIQUOTA_ICMS_ST = :S,\n"
             " VENDA_ORGAO_PUBLICO = :O WHERE ID_DEVOLUCAO_CLIENTE_ITEM = 673092",
             {{"C", c.cst}, {"P", c.pis}, {"M", c.margem}, {"S", c.aliquotaSt}, {"O", c.publico}});
        devolucao([&](TF_NotasEntradaDetalheItemDevolucao& e) {
            set(e, "ALIQUOTA_PERCENTUAL_PIS", c.pis);
            set(e, "ALIQUOTA_ICMS_NFE", 12);
            // The recalculation is called explicitly because showing a return item leaves its
            // stored taxes alone.
            e.CalculaValoresDevolucao(true, true, true, true, true);
            EXPECT_DOUBLE_EQ(v(e, "VALOR_TOTAL"), 1000);
            EXPECT_DOUBLE_EQ(v(e, "BASE_CALCULO_ICMS"), c.base);
            // The taxes are compared with a tiny tolerance, since percentages of binary
            // floating-point values need not give exactly the decimal figure.
            EXPECT_NEAR(v(e, "VALOR_ICMS_NFE"), c.icms, 1e-9);
            EXPECT_NEAR(v(e, "BASE_CALCULO_PIS"), c.basePis, 1e-9);
            EXPECT_NEAR(v(e, "VALOR_PIS_NFE"), c.valorPis, 1e-9);
            EXPECT_NEAR(v(e, "BASE_CALCULO_ICMS_ST"), c.baseSt, 1e-9);
            EXPECT_NEAR(v(e, "VALOR_ICMS_ST"), c.st, 1e-9);
        });
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(ItensNota, TheReturnItemRecalculatesOnlyWhenALeftEditChangedSaveTheDeferralAlways) {
    exec("UPDATE KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM SET SITUACAO_TRIBUTARIA_ICMS = '000', QUANTIDADE = 10, VALOR_UNITARIO = 100,\n"
         " PESO = 0, ALIQUOTA_ICMS = 12, ICMS_DIFERIDO = 0 WHERE ID_DEVOLUCAO_CLIENTE_ITEM = 673092");
    using Campo = ui::DBEdit* TF_NotasEntradaDetalheItemDevolucao::*;
    // A negative valor asks for the field's own value to be written back, so that enter and exit
    // run with no change. Only the deferral is expected to recalculate in that case.
    const struct {
        const char* nome;
        Campo campo;
        double valor;  // < 0: left as it is
        bool recalcula;
    } casos[] = {
        {"ICMS rate left as it is", &TF_NotasEntradaDetalheItemDevolucao::DBEdtAliquotaICMS, -1, false},
        {"ICMS rate changed", &TF_NotasEntradaDetalheItemDevolucao::DBEdtAliquotaICMS, 7, true},
        {"base reduction left as it is", &TF_NotasEntradaDetalheItemDevolucao::DBEdtReducaoICMS, -1, false},
        {"freight left as it is", &TF_NotasEntradaDetalheItemDevolucao::DBEditFrete, -1, false},
        {"quantity changed", &TF_NotasEntradaDetalheItemDevolucao::DBEdit3, 11, true},
        {"deferral left as it is", &TF_NotasEntradaDetalheItemDevolucao::edtIcmsDiferido, -1, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        devolucao([&](TF_NotasEntradaDetalheItemDevolucao& e) {
            set(e, "BASE_CALCULO_ICMS", 777);
            // The base was just set to 777, a figure the calculation would not give: if it
            // survives the exit nothing was recalculated, and if it equals the total the
            // calculation ran.
            ui::DBEdit* campo = e.*(c.campo);
            digitaDireto(campo, c.valor < 0 ? campo->field()->value() : QVariant(c.valor));
            // The comparison is with the row's own total and not with 1000, because the case with
            // a new quantity changes the total too.
            if (c.recalcula)
                EXPECT_DOUBLE_EQ(v(e, "BASE_CALCULO_ICMS"), v(e, "VALOR_TOTAL"));
            else
                EXPECT_DOUBLE_EQ(v(e, "BASE_CALCULO_ICMS"), 777);
        });
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(ItensNota, ShowingAReturnItemKeepsItsStoredTaxesWhicheverItemWasOpenedBefore) {
    // The stored base of 777 disagrees on purpose with 10 x 100 = 1000, so a recalculation at show
    // would replace it and be noticed.
    exec("UPDATE KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM SET SITUACAO_TRIBUTARIA_ICMS = '000', SITUACAO_TRIBUTARIA_IPI = '03',\n"
         " QUANTIDADE = 10, VALOR_UNITARIO = 100, PESO = 0, ALIQUOTA_ICMS = 12, BASE_CALCULO_ICMS = 777\n"
         " WHERE ID_DEVOLUCAO_CLIENTE_ITEM = 673092");
    // The second visit uses the same list window, so anything the first one left behind could
    // affect it. Neither visit saves, so both start from the same stored row.
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        devolucao([&](TF_NotasEntradaDetalheItemDevolucao& e) { EXPECT_DOUBLE_EQ(v(e, "BASE_CALCULO_ICMS"), 777); });
    }
}

TEST_F(ItensNota, TheReturnItemTotalFollowsTheLineOfBusinessAndRoundsHalvesToEven) {
    // For FRIG in KG the weight counts: 12.5 x 8 = 100. With no weight it falls back to the
    // quantity, 3 x 8 = 24. Another line of business uses the quantity even when a weight is
    // given. The last two cases are half cents: 0.125 goes down to 0.12 and 0.135 up to 0.14, each
    // to the even cent.
    struct Caso {
        const char *ramo, *unidade;
        double quantidade, peso, unitario, total;
    } casos[] = {
        {"FRIG", "KG", 3, 12.5, 8.00, 100.00},
        {"FRIG", "KG", 3, 0, 8.00, 24.00},
        {"Abate de bovinos", "KG", 3, 12.5, 8.00, 24.00},
        {"Abate de bovinos", "UN", 1, 0, 0.125, 0.12},
        {"Abate de bovinos", "UN", 1, 0, 0.135, 0.14},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.ramo) + " " + std::to_string(c.unitario));
        // The line of business belongs to the company and not to the item, so it is changed before
        // the editor opens.
        exec("UPDATE KORVA_FIS.EMPRESA SET RAMO_ATIVIDADE = :R WHERE CODIGO_EMPRESA = 1", {{"R", c.ramo}});
        devolucao([&](TF_NotasEntradaDetalheItemDevolucao& e) {
            set(e, "CODIGO_UNIDADE_MEDIDA", c.unidade);
            set(e, "QUANTIDADE", c.quantidade);
            set(e, "PESO", c.peso);
            set(e, "VALOR_UNITARIO", c.unitario);
            e.Valor_Total();
            EXPECT_DOUBLE_EQ(v(e, "VALOR_TOTAL"), c.total);
        });
    }
}

TEST_F(ItensNota, TheReturnItemsSaveStoresTheExemptIcmsBaseAndDiscountToTheCent) {
    devolucao([&](TF_NotasEntradaDetalheItemDevolucao& e) {
        set(e, "BASE_ICMS_ISENTAS_OUTRAS", 1234.5678);
        set(e, "VALOR_DESCONTO_ICMS_ISENTO", 61.72839);
        set(e, "BASE_CALCULO_ICMS", 1234.5678);
        hands::pressOnPage(e.B_Grava);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    const QString linha = " FROM KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM WHERE ID_DEVOLUCAO_CLIENTE_ITEM = 673092";
    // The editor's column is BASE_ICMS_ISENTAS_OUTRAS while the table's is
    // BASE_ICMS_ISENTO_OUTRAS; the save carries one into the other, rounding 1234.5678 to 1234.57.
    EXPECT_DOUBLE_EQ(banco("SELECT BASE_ICMS_ISENTO_OUTRAS" + linha), 1234.57);
    EXPECT_DOUBLE_EQ(banco("SELECT VALOR_DESCONTO_ICMS_ISENTO" + linha), 61.73);
    // The other figures keep what the recalculation gave them.
    EXPECT_DOUBLE_EQ(banco("SELECT BASE_CALCULO_ICMS" + linha), 1234.5678);
}

TEST_F(ItensNota, FromTheModuleEntryASpeciesAndAServiceItemAreEditedAndSaved) {
    // As a user meets the demo: the first calculation finds the stored rates out of date and says so once.
    exec("UPDATE KORVA.CONFIG_KORVA SET INICIO_REFORMA_TRIBUTARIA = '01/01/2026'");
    // One driver serves the whole chain of nested windows: the list opens the note editor, which
    // opens an item editor. The handlers must all be in place before the module entry runs,
    // because that call returns only after the list closes.
    ui::ModalDriver driver;
    auto editaItem = [&](TF_NotasEntradaDetalhe& d, int lista) {
        // The notice comes up while the item editor is being opened, so its answer is queued
        // before modificaItem, once for each item edited.
        prompts->answer(ui::mrOk, "parametrização de IBS e CBS atual está diferente");
        d.modificaItem(lista);
    };
    driver.on("F_NotasEntradaDetalheItemEspecie", [&](ui::Form& f) {
        auto& e = static_cast<TF_NotasEntradaDetalheItemEspecie&>(f);
        // The tax reform page shows because the start date was put back above; SetUp clears it for
        // the other tests.
        EXPECT_TRUE(e.IBSCBS->tbsReformaTributaria->tabVisible());
        set(e, "VALOR_PIS_NFE", 10);
        hands::pressOnPage(e.B_Grava);
        return e.modalResult();
    });
    driver.on("F_NotasEntradaDetalheItemNota", [&](ui::Form& f) {
        auto& e = static_cast<TF_NotasEntradaDetalheItemNota&>(f);
        set(e, "VALOR_TOTAL_ITEM", 300);
        hands::pressOnPage(e.B_Grava);
        return e.modalResult();
    });
    driver.on("F_NotasEntradaDetalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_NotasEntradaDetalhe&>(f);
        // The same handler runs for both notes, so the note's key decides the list: 2 for the
        // species item of 67308, 1 for the service item of 67307.
        if (d.MainTable->fieldByName("SEQUENCIAL_NOTA_ENTRADA").asInteger() == 67308)
            editaItem(d, 2);
        else
            editaItem(d, 1);
        // The note is saved after its item, and its own IBS and CBS totals are checked at the end.
        hands::pressOnPage(d.B_Grava);
        return d.modalResult();
    });
    driver.on("F_NotasEntrada", [&](ui::Form& f) {
        auto& j = static_cast<TF_NotasEntrada&>(f);
        // The list has to be run first, since locate looks for the note among the rows the query
        // returned.
        hands::press(j.b_executa);
        for (int nota : {67308, 67307}) {
            EXPECT_TRUE(j.qryGrid->locate("SEQUENCIAL_NOTA_ENTRADA", nota));
            hands::press(j.B_Altera);
        }
        return int(ui::mrOk);
    });
    // This goes through the module's entry instead of abre(), so the list window is created there
    // and janela stays empty.
    korva::module::exibeJanelaPrincipal(F_NotasEntrada, true);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    // The checks read the database after all windows have closed, so they see only what was really
    // stored.
    for (auto [tabela, chave, nota] : {std::tuple{"KORVA_PEC.ITEM_ESPECIE_NOTA", 673081, 67308},
                                       std::tuple{"KORVA_PEC.ITEM_DESCRICAO_NOTA", 673071, 67307}}) {
        SCOPED_TRACE(tabela);
        const QString k = QString(tabela).contains("ESPECIE") ? "ID_ITEM_ESPECIE_NOTA" : "ID_ITEM_DESCRICAO_NOTA";
        const double ibs = banco(QString("SELECT VALOR_IBS FROM %1 WHERE %2 = %3").arg(tabela, k).arg(chave));
        const double cbs = banco(QString("SELECT VALOR_CBS FROM %1 WHERE %2 = %3").arg(tabela, k).arg(chave));
        // Live cattle defer the whole tax; the service pays it.
        EXPECT_GT(banco(QString("SELECT VALOR_CBS + VALOR_DIFERIMENTO_CBS FROM %1 WHERE %2 = %3").arg(tabela, k).arg(chave)), 0);
        // A rate above zero shows that the calculation ran even where deferral leaves no tax to
        // pay.
        EXPECT_GT(banco(QString("SELECT ALIQUOTA_CBS FROM %1 WHERE %2 = %3").arg(tabela, k).arg(chave)), 0);
        // The note's stored total must equal the value of the item just edited, so saving the item
        // and the note has to leave the two in agreement.
        EXPECT_DOUBLE_EQ(banco(QString("SELECT VALOR_TOTAL_IBS FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = %1").arg(nota)),
                         ibs);
        EXPECT_DOUBLE_EQ(banco(QString("SELECT VALOR_TOTAL_CBS FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = %1").arg(nota)),
                         cbs);
    }
    // The service item's save regenerated the note's tax lines.
    EXPECT_GT(banco("SELECT COUNT(*) FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 67307"), 0);
}

}  // namespace notas_entrada_test
