// The payable detail: net value, rounding, field rules, control states by opener and origin, saving and
// closing.
#include "finance/payables/titulo_pagar_detalhe.h"

#include "platform/db/dates.h"
#include "platform/dbroutines/pkg_titulo_pagar.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "tests/finance/payables/pagar_fixture.h"

namespace pagar_test {

// Each case copies one overdue title, changes a few of its values and compares the net value on a
// given day. The base is worth 1000 with a fine of 20 and daily interest of 1, and fell due on a
// Saturday: on the Monday it is still worth 1000, on the Tuesday 1000 + 20 + 3 x 1 = 1023.
TEST(ValorLiquido, FinesInterestDiscountsAndRebateOnTheDay) {
    // A due date on the weekend is still met on the Monday after it. Once that day has passed, the
    // interest runs from the Saturday itself, which makes the Tuesday three days late and not one.
    static const QDate sabado(2024, 3, 2), segunda(2024, 3, 4), terca(2024, 3, 5);
    dbroutines::ValoresTitulo base;
    base.valor = 1000;
    base.vencimentoOriginal = sabado;
    base.moraDiaria = 1;
    base.multa = 20;
    struct Caso {
        const char* nome;
        // Works on a copy of the base title. What a case leaves alone keeps the base's fine and
        // daily interest, but these stay out of the result when the due date is moved past the day
        // asked.
        std::function<void(dbroutines::ValoresTitulo&)> ajusta;
        QDate hoje;
        double esperado;
    };
    const QList<Caso> casos = {
        {"vencido no sábado, segunda", [](auto&) {}, segunda, 1000},
        {"terça: três dias desde o sábado", [](auto&) {}, terca, 1023},
        {"taxa de boleto", [](auto& v) { v.taxaBoleto = 3.5; }, segunda, 1003.5},
        {"pago", [](auto& v) { v.liquidado = true; }, terca, 0},
        {"sem vencimento original não vence", [](auto& v) { v.vencimentoOriginal = QDate(); }, terca, 1000},
        {"desconto percentual até a data",
         [](auto& v) {
             // Due in ten days, so neither fine nor interest counts. The limit of the discount is
             // the very day asked, and that day still earns the 10 percent: 1000 - 100 = 900.
             v.vencimentoOriginal = terca.addDays(10);
             v.desconto = 10;
             v.dataDesconto = terca;
         },
         terca, 900},
        {"desconto vencido não vale",
         [](auto& v) {
             v.vencimentoOriginal = terca.addDays(10);
             v.desconto = 10;
             // The limit is the Monday and the value is asked for on the Tuesday: one day late
             // loses the whole discount.
             v.dataDesconto = segunda;
         },
         terca, 1000},
        {"desconto diário antes do vencimento",
         [](auto& v) {
             v.vencimentoOriginal = terca.addDays(4);
             // The daily discount is earned for the days still to run: 4 days x 2 = 8, which
             // leaves 992.
             v.descontoDiario = 2;
         },
         terca, 992},
        {"com abatimento só o desconto fixo",
         [](auto& v) {
             v.vencimentoOriginal = terca.addDays(4);
             v.abatimento = 100;
             v.desconto = 50;
             // Makes the 50 an amount instead of a percentage. Rebate and fixed discount both come
             // off, and the fixed discount shuts out the daily one: 1000 - 100 - 50 = 850, without
             // the further 4 x 2.
             v.descontoPercentual = false;
             v.dataDesconto = terca;
             v.descontoDiario = 2;
         },
         terca, 850},
        {"com abatimento e sem desconto fixo, o diário",
         [](auto& v) {
             v.vencimentoOriginal = terca.addDays(4);
             v.abatimento = 100;
             // With no fixed discount the daily one joins the rebate: 1000 - 100 - 4 x 2 = 892.
             v.descontoDiario = 2;
         },
         terca, 892},
        {"juros em valor", [](auto& v) { v.valorJuros = 7; }, segunda, 1007},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        dbroutines::ValoresTitulo v = base;
        c.ajusta(v);
        // The day is passed in, so the result does not depend on the date on which the test runs.
        EXPECT_DOUBLE_EQ(dbroutines::ValorLiquidoTitulo(v, c.hoje), c.esperado);
    }
}

TEST(ArredondaValor, HalvesToEvenOnTheCents) {
    // The half is judged on the decimal amount, not on the double that holds it: 2.675 is stored
    // slightly below the half and must still give 2.68, because 267.5 cents goes to the even 268.
    // The sign changes nothing, so -1.015 mirrors 1.015.
    const std::pair<double, double> casos[] = {{1.015, 1.02}, {10.005, 10.00}, {0.125, 0.12}, {0.375, 0.38}, {2.675, 2.68},
                                               {-1.015, -1.02}, {1151.265, 1151.26}, {3.3333, 3.33}};
    for (const auto& [v, e] : casos) EXPECT_DOUBLE_EQ(TF_Titulo_Pagar_Detalhe::ArredondaValor(v), e) << v;
}

// The cleaning replaces character by character and keeps the length: accented letters lose their
// accent, the symbols tried here become full stops, and the hyphen and the slash stay as they are.
TEST(NumeroTitulo, AccentsAndSymbolsAreCleaned) {
    EXPECT_EQ(TF_Titulo_Pagar_Detalhe::LimpaNumeroTitulo("NF-123/ÁÉ"), "NF-123/AE");
    EXPECT_EQ(TF_Titulo_Pagar_Detalhe::LimpaNumeroTitulo("x$y@z^`~"), "x.y.z...");
    // The ordinal signs and an acute accent standing alone become full stops and the small letters
    // lose their marks, while the capital C with cedilla passes unchanged.
    EXPECT_EQ(TF_Titulo_Pagar_Detalhe::LimpaNumeroTitulo(QString::fromUtf8("\u00aa\u00b4\u00ba\u00f5\u00fc\u00c7")),
              QString::fromUtf8("...ou\u00c7"));
}

// The title is worth 1500, and the percentages typed are turned into amounts of that value. Fields
// that exclude each other are then filled in turn, and the one typed last must win.
TEST_F(Pagar, FineInterestAndDiscountFieldsClearEachOther) {
    using korva::test::type;
    noNovo(1500, [&](TF_Titulo_Pagar_Detalhe& d) {
        type(d.dbMultaPerc, "10");
        EXPECT_DOUBLE_EQ(q().fieldByName("MULTA").asFloat(), 150);
        // A percentage of zero does not recalculate: the 150 that came from 10 percent of 1500
        // stays in the fine.
        type(d.dbMultaPerc, "0");
        EXPECT_DOUBLE_EQ(q().fieldByName("MULTA").asFloat(), 150);
        // An interest value clears the daily interest and its percentage, and the other way round.
        type(d.dbMoraPerc, "1");
        // One percent of 1500 is 15 a day. The 2 percent typed further down gives 30 in the same
        // way.
        EXPECT_DOUBLE_EQ(q().fieldByName("MORA_DIARIA").asFloat(), 15);
        type(d.DBEdit12, "30");
        EXPECT_DOUBLE_EQ(q().fieldByName("MORA_DIARIA").asFloat(), 0);
        EXPECT_DOUBLE_EQ(q().fieldByName("JUROS_MORA").asFloat(), 0);
        type(d.dbMoraPerc, "2");
        EXPECT_DOUBLE_EQ(q().fieldByName("MORA_DIARIA").asFloat(), 30);
        EXPECT_DOUBLE_EQ(q().fieldByName("VALOR_JUROS").asFloat(), 0);
        // A daily discount clears a fixed discount and its limit, and a fixed discount the daily one.
        type(d.MovrenDBCalcEdit4, "5");
        type(d.DBDateEdit4, db::serverToday().toString("ddMMyyyy"));
        // The daily discount is typed after the fixed discount and its limit, so both must go. The
        // limit becomes null and does not keep today's date, since it has no meaning without a
        // fixed discount.
        type(d.DBEdit16, "1");
        EXPECT_DOUBLE_EQ(q().fieldByName("DESCONTO").asFloat(), 0);
        EXPECT_TRUE(q().fieldByName("DATA_DESCONTO").isNull());
        type(d.MovrenDBCalcEdit4, "5");
        EXPECT_DOUBLE_EQ(q().fieldByName("DESCONTO_DIARIO").asFloat(), 0);
        // The limit of the discount cannot pass the due date.
        prompts->answer(ui::mrOk, "ATENÇÃO: A Data Limite para o Desconto não pode ser maior que a Data de Vencimento do Título!");
        // Ninety days ahead lies past the title's due date. The date is refused with the message
        // queued above and the field is emptied; it is not pulled back to the due date.
        type(d.DBDateEdit4, db::serverToday().addDays(90).toString("ddMMyyyy"));
        EXPECT_TRUE(q().fieldByName("DATA_DESCONTO").isNull());
    });
    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("|").toStdString();
}

// Leaving a field runs its check, and type returns false when the check refuses the text. The
// species is checked against the user's grants, the supplier against its situation in the supplier
// table.
TEST_F(Pagar, TheSpeciesAndSupplierExitsCheckTheGrantsAndTheSupplierState) {
    using korva::test::type;
    noNovo(1000, [&](TF_Titulo_Pagar_Detalhe& d) {
        prompts->answer(ui::mrOk, "Espécie de título não permitida para o usuário! Por favor, verifique!");
        EXPECT_FALSE(type(d.DBEdit15, "XX"));
        EXPECT_TRUE(q().fieldByName("CODIGO_ESPECIE").isNull());
        // An accepted code also brings in the description of the species, so the two fields stay
        // in step.
        EXPECT_TRUE(type(d.DBEdit15, "TIT"));
        EXPECT_EQ(q().fieldByName("DESCRICAO_ESPECIE_TITULO").asString(), "Título");
        exec("UPDATE KORVA_MAT.FORNECEDOR SET SITUACAO = 'B' WHERE CODIGO_FORNECEDOR = 310");
        prompts->answer(ui::mrOk, "Não é possível realizar esta operação com um fornecedor bloqueado");
        EXPECT_FALSE(type(d.DBEdit2, "310"));
        // The supplier is released again, so that the next entry tests an unknown code and nothing
        // of the block is left behind.
        exec("UPDATE KORVA_MAT.FORNECEDOR SET SITUACAO = 'A' WHERE CODIGO_FORNECEDOR = 310");
        type(d.DBEdit2, "999");
        // A code that no supplier has leaves the name empty, and the empty name is what the save
        // later refuses.
        EXPECT_TRUE(q().fieldByName("RAZAO_SOCIAL_FORNECEDOR").isNull());
    });
    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("|").toStdString();
}

// The extra item C goes in at place 5 and pushes O and L one place on, from 5 and 6 to 6 and 7.
// Places in the group therefore depend on the configuration and have to be asked of indiceOrigem,
// never written as numbers.
TEST_F(Pagar, TheOriginGroupHasTheAcademicItemOnlyWhereItIsUsed) {
    EXPECT_EQ(detalhe().RG_Origem->items().size(), 7);
    EXPECT_EQ(detalhe().indiceOrigem("O"), 5);
    EXPECT_EQ(detalhe().indiceOrigem("L"), 6);
    // The list is destroyed and built again around the change of configuration, so that the group
    // is filled under the new setting.
    lista.reset();
    exec("UPDATE KORVA.CONFIG_KORVA SET UTILIZA_ACADEMICO = 1");
    lista = std::make_unique<TF_Titulo_Pagar>(nullptr);
    EXPECT_EQ(detalhe().RG_Origem->items().size(), 8);
    EXPECT_EQ(detalhe().indiceOrigem("C"), 5);
    EXPECT_EQ(detalhe().indiceOrigem("O"), 6);
    EXPECT_EQ(detalhe().indiceOrigem("L"), 7);
}

// Each row sets who opens the title, its origin and whether its note is closed, runs FormShow, and
// compares which fields accept input. The two rows of origin M differ in the closed note alone,
// and that takes away the value and the fine as well.
TEST_F(Pagar, WhatAnOpeningCanChangeDependsOnTheOpenerAndTheOrigin) {
    struct Caso {
        const char* nome;
        const char* origem;
        // The first three describe the opening, the five below what must be open after it:
        // company, value, supplier, fine and the button for a new title.
        bool novo, listaVisivel, notaFechada;
        bool empresa, valor, fornecedor, multa, novoBotao;
    };
    const Caso casos[] = {
        {"novo pelo opener", "D", true, false, false, true, true, true, true, true},
        {"alteração pela lista", "D", false, true, false, false, false, false, true, true},
        {"alteração por outra janela", "D", false, false, false, true, true, true, true, true},
        {"nota de entrada", "M", false, false, false, false, true, false, true, true},
        {"adiantamento", "A", false, false, false, true, true, false, true, true},
        {"folha de pagamento", "L", false, false, false, false, false, false, false, true},
        {"contrato", "T", false, false, false, true, true, true, true, false},
        {"nota fechada", "M", false, false, true, false, false, false, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec("UPDATE KORVA_FIN.TITULO_PAGAR SET ORIGEM = :O WHERE SEQUENCIAL_TITULO_PAGAR = 4900", {{"O", c.origem}});
        if (c.novo) {
            novo();
            // The row inserted is new, so the update of title 4900 above does not reach it and the
            // origin has to be set on the field.
            q().fieldByName("ORIGEM").setValue(c.origem);
        } else {
            abre(4900);
            q().edit();
        }
        // Must come before FormShow: the same title of origin D has its company, value and
        // supplier locked when the list is on screen and open when it is not.
        if (c.listaVisivel) lista->show();
        TF_Titulo_Pagar_Detalhe& d = detalhe();
        d.AtivaOuDesativa = true;
        d.v_nota_entrada_fechado = c.notaFechada;
        // The button is put back to visible and enabled for each row, because the contract row
        // closes it and the row after expects it open.
        d.B_Novo->setVisible(true);
        d.B_Novo->setEnabled(true);
        d.FormShow();
        // A field can be closed by being disabled or by being read-only, so both are asked before
        // it counts as open.
        EXPECT_EQ(d.DBEdit20->isEnabled() && !d.DBEdit20->isReadOnly(), c.empresa);
        EXPECT_EQ(d.DBEdit7->isEnabled() && !d.DBEdit7->isReadOnly(), c.valor);
        EXPECT_EQ(d.DBEdit2->isEnabled() && !d.DBEdit2->isReadOnly(), c.fornecedor);
        EXPECT_EQ(d.DBEdit8->isEnabled() && !d.DBEdit8->isReadOnly(), c.multa);
        // FormShow is called without showing the window, and isVisible would then be false for
        // every control. isHidden tells whether the button itself was hidden.
        EXPECT_EQ(d.B_Novo->isEnabled() && !d.B_Novo->isHidden(), c.novoBotao);
        // The item for advances cannot be picked by hand in any of the rows, not even for a title
        // that has that origin.
        EXPECT_FALSE(d.RG_Origem->button(d.indiceOrigem("A"))->isEnabled());
        lista->hide();
        bool fecha = true;
        // The edit is dropped before FormClose, so that closing finds no changes to ask about and
        // the next row starts from a clean data set.
        q().cancel();
        d.FormClose(fecha);
        q().close();
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// Two saves are refused in turn on the same new title: first for the missing number, then, with a
// number typed, for the missing species. After both the row must still be in insert, with the
// user's entries in it.
TEST_F(Pagar, SavingNeedsANumberAndASpecies) {
    using korva::test::press;
    using korva::test::type;
    noNovo(1000, [&](TF_Titulo_Pagar_Detalhe& d) {
        type(d.DBEdit1, "");
        prompts->answer(ui::mrOk, "Numero do Titulo Precisa Ser Preenchido !");
        press(d.B_Grava);
        // No answer left over proves that the message was really shown. A save that stopped
        // without a word would otherwise look the same.
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        type(d.DBEdit1, "NF-55");
        q().fieldByName("CODIGO_ESPECIE").setValue(QVariant());  // no species given
        prompts->answer(ui::mrOk, "Espécie de Título não permitida para o usuário! Por favor, verifique!");
        press(d.B_Grava);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        EXPECT_EQ(q().state(), db::DataSetState::Insert);
    });
    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("|").toStdString();
}

// The collection company allows due dates up to 10 days after the emission on titles that carry cost lines.
TEST_F(Pagar, ADueDateBeyondTheLimitIsRefusedOnlyWhileTheTitleHasCostLines) {
    using korva::test::press;
    using korva::test::type;
    exec("UPDATE KORVA_FIN.PARAMETROS SET DIAS_VENCIMENTO_FUTURO_PAGAR = 10 WHERE CODIGO_EMPRESA = 1");
    const QDate longe = db::serverToday().addDays(200);
    // Reads the due date from the table and not from the form, so it tells what was really saved.
    // The database hands the date over as a Julian day number, which is turned back into a
    // calendar date.
    auto vencimento = [&](const QVariant& chave) {
        return db::fromJulian(
                   scalar("SELECT DATA_VENCIMENTO FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T", {{"T", chave}})
                       .toDouble())
            .date();
    };
    const QDate antes = vencimento(4900);
    ASSERT_TRUE(antes.isValid());
    // The last argument, false, opens the title without showing the list, which leaves more of its
    // fields open to change.
    noAltera(
        4900,
        [&](TF_Titulo_Pagar_Detalhe& d) {
            // The limit applies because of the cost lines. Without any, the save would go through
            // and the refusal below would test nothing.
            ASSERT_FALSE(d.Q_Custo_Titulo_Pagar->isEmpty());
            type(d.DBDateEdit3, longe.toString("ddMMyyyy"));
            prompts->answer(ui::mrOk, "Data vencimento maior que 10 dias!");
            press(d.B_Grava);
            EXPECT_EQ(prompts->pendingAnswers(), 0);
            EXPECT_EQ(q().state(), db::DataSetState::Edit);
            EXPECT_EQ(q().fieldByName("DATA_VENCIMENTO").asDateTime().date(), longe);  // kept for the user to correct
            // The user gives up: the changes are dropped and the window closes.
            prompts->answer(ui::mrNo, "Dados alterados. Deseja gravar o registro?");
            press(d.B_Sair);
            EXPECT_FALSE(d.isVisible());
        },
        false);
    EXPECT_EQ(vencimento(4900), antes);
    // A new title has no cost lines yet: the same due date is saved.
    QVariant nova;
    noNovo(1000, [&](TF_Titulo_Pagar_Detalhe& d) {
        type(d.DBDateEdit3, longe.toString("ddMMyyyy"));
        // The key is already there before the save, and it is kept here because the row is read
        // back after the form's steps have ended.
        nova = q().fieldByName("SEQUENCIAL_TITULO_PAGAR").value();
        press(d.B_Grava);
    });
    EXPECT_EQ(vencimento(nova), longe);
    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("|").toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The new title falls due after one day where three are asked. The first close answers No to
// saving and is stopped by the term; the second, once the title is the destination of a
// conversion, goes through with the same short term.
TEST_F(Pagar, ClosingChecksTheMinimumTermOnlyWhileChangesAreUnapplied) {
    // Company 1 asks for 3 days from emission to due date; in return mode a "No" keeps the changes unapplied.
    TF_Titulo_Pagar_Detalhe& d = detalhe();
    d.AtivaOuDesativa = true;
    lista->utiliza_devolucao = 1;
    novo();
    q().fieldByName("DATA_VENCIMENTO").setValue(db::serverToday().addDays(1));
    q().post();  // posted, not applied
    // FormClose takes this by reference and sets it to false to keep the window open. It has to be
    // true again before the second call, or the earlier refusal would still be standing in it.
    bool fecha = true;
    prompts->answer(ui::mrNo, "Dados alterados. Deseja gravar o registro?");
    prompts->answer(ui::mrOk, "O prazo de vencimento deve ser maior que 3 dias!");
    d.FormClose(fecha);
    EXPECT_FALSE(fecha);
    // A refused close brings the first page forward.
    EXPECT_EQ(d.PageControl1->activePage(), d.TabSheet1);
    // Destination of a conversion: it closes.
    exec("INSERT INTO KORVA_FIN.ITEM_CONVERSAO_PAGAR (ID_ITEM_CONVERSAO_PAGAR, SEQUENCIAL_TITULO_DESTINO) VALUES (1, :T)",
         {{"T", q().fieldByName("SEQUENCIAL_TITULO_PAGAR").value()}});
    fecha = true;
    prompts->answer(ui::mrNo, "Dados alterados. Deseja gravar o registro?");
    d.FormClose(fecha);
    EXPECT_TRUE(fecha);
    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("|").toStdString();
}

// An opening locks what it must (the approved title's header, the closed note's fields) and the close
// frees it for the next opening, but the edits that only show a value are never made writable.
TEST_F(Pagar, TheEditsThatOnlyShowAValueStayReadOnlyFromOneOpeningToTheNext) {
    // Returns the names of the edits that can be written to, not a yes or no, so that a failed
    // comparison names the culprits. The expected result is an empty list.
    auto somenteLeitura = [](TF_Titulo_Pagar_Detalhe& d) {
        QStringList escreviveis;
        for (QWidget* e : QList<QWidget*>{d.DBEditChave, d.DBEditLiquido, d.edtCGCFavorecido,
                                          d.findChild<ui::DBEdit*>("DBEditAbatimento")})
            if (!static_cast<ui::DBEdit*>(e)->isReadOnly()) escreviveis << e->objectName();
        return escreviveis;
    };
    // The second pass is the one that matters: the close in between unlocks fields, and an edit
    // unlocked by mistake would show up as writable on the next opening.
    for (int abertura = 1; abertura <= 2; ++abertura) {
        SCOPED_TRACE(abertura);
        noAltera(4900, [&](TF_Titulo_Pagar_Detalhe& d) {
            EXPECT_EQ(somenteLeitura(d), QStringList());
            prompts->answer(ui::mrNo, "Dados alterados. Deseja gravar o registro?");  // the closing panel's value set to 0
            korva::test::press(d.B_Sair);
        });
    }
    noNovo(1000, [&](TF_Titulo_Pagar_Detalhe& d) { EXPECT_EQ(somenteLeitura(d), QStringList()); });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The discount's kind is picked from its list and the net value follows it, on every opening.
TEST_F(Pagar, TheDiscountKindIsChosenFromItsList) {
    using korva::test::type;
    for (int abertura = 1; abertura <= 2; ++abertura) {
        SCOPED_TRACE(abertura);
        // On a title of 1000 a discount of 10 is worth 100 as a percentage and 10 as an amount, so
        // the net value goes from 900 to 990 when the kind changes.
        noNovo(1000, [&](TF_Titulo_Pagar_Detalhe& d) {
            EXPECT_EQ(d.DBComboBox1->items(), (QStringList{"%", "$"}));
            EXPECT_EQ(d.DBComboBox1->text(), "%");
            type(d.MovrenDBCalcEdit4, "10");
            type(d.DBDateEdit4, db::serverToday().toString("ddMMyyyy"));
            EXPECT_DOUBLE_EQ(q().fieldByName("VALOR_LIQUIDO").asFloat(), 900);
            korva::test::choose(d.DBComboBox1, "$");
            EXPECT_EQ(q().fieldByName("DESC_TIPO_DESCONTO").asString(), "$");
            // The field takes the new kind at the choice itself; the net value is compared once
            // the Tab has left the box.
            korva::test::pressKey(d.DBComboBox1, "Tab");
            EXPECT_DOUBLE_EQ(q().fieldByName("VALOR_LIQUIDO").asFloat(), 990);
        });
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// A new title in a foreign currency typed with an earlier emission date: its exchange rate is that day's,
// its updated value today's.
TEST_F(Pagar, ANewTitlesExchangeRateIsTheEmissionDays) {
    using korva::test::type;
    const QDate emissao = db::serverToday().addDays(-10);
    // Allows emission dates up to 30 days back, so that the date of ten days ago typed below is
    // accepted.
    exec("INSERT INTO KORVA_FIS.PARAMETRO_CONTABIL (NOME, VALOR_N) VALUES ('p$dias_emissao_titulo_avulso', 30)");
    exec("INSERT INTO KORVA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, :D, 4.8)", {{"D", emissao}});
    noNovo(100, [&](TF_Titulo_Pagar_Detalhe& d) {
        // The date goes in before the currency and the value, so the rate is looked up for the
        // emission day. Both rate fields then hold 4.8, while the updated value of 525 on 100
        // works out at 5.25, today's rate.
        type(d.DBDateEdit1, emissao.toString("ddMMyyyy"));
        type(d.DBEdit4, "2");
        type(d.DBEdit7, "100");
        EXPECT_DOUBLE_EQ(q().fieldByName("VALOR_CAMBIO").asFloat(), 4.8);
        EXPECT_DOUBLE_EQ(q().fieldByName("COTACAO_HOJE").asFloat(), 4.8);
        EXPECT_DOUBLE_EQ(q().fieldByName("VALOR_ATUALIZADO").asFloat(), 525);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// In a replicated installation an existing title keeps its company, whichever origin the user clicks.
TEST_F(Pagar, AnOriginClickFollowsTheReplicationRuleForTheCompany) {
    for (const char* replica : {"0", "1"}) {
        SCOPED_TRACE(replica);
        exec("UPDATE KORVA.CONFIG_KORVA SET UTILIZA_REPLICACAO_DADOS = :R", {{"R", replica}});
        noAltera(
            4900,
            [&](TF_Titulo_Pagar_Detalhe& d) {
                korva::test::choose(d.RG_Origem, d.RG_Origem->items().at(d.indiceOrigem("P")));
                // With replication off the company can be edited and searched after the click.
                // With it on, the edit is both disabled and read-only, and the search button is
                // disabled too.
                const bool livre = QString(replica) != "1";
                EXPECT_EQ(d.DBEdit20->isEnabled(), livre);
                EXPECT_EQ(d.DBEdit20->isReadOnly(), !livre);
                EXPECT_EQ(d.b_Empresa->isEnabled(), livre);
            },
            false);
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// A title opened to be viewed only (a visa, changes not allowed by the company): the user's right to change
// the distribution opens its cost buttons for an approved or visaed title only, whatever was shown before.
TEST_F(Pagar, TheDistributionRightOpensTheCostButtonsOfApprovedTitlesOnly) {
    exec("UPDATE KORVA.CONFIG_KORVA SET APROVACAO_PAGAMENTO = '1'");
    exec("UPDATE KORVA_FIN.PARAMETROS SET ALTERA_TITULO_PAGAR = 0 WHERE CODIGO_EMPRESA = 1");
    exec("UPDATE KORVA_RH.FUNCIONARIO SET ALTERAR_DISTRIBUICAO = 1 WHERE USERNAME = 'FATURISTA'");
    exec("INSERT INTO KORVA_FIN.TITULO_PAGAR_APROVACAO (SEQUENCIAL_TITULO_PAGAR, TIPO, USUARIO) VALUES (4900, 'V', 'CHEFE')");
    // The vote is the same in all three openings and only the title's approval situation changes,
    // so it alone decides. The last N repeats the first, to show that buttons opened for a V do
    // not stay open.
    for (const auto& [situacao, liberado] : {std::pair{"N", false}, {"V", true}, {"N", false}}) {
        SCOPED_TRACE(situacao);
        exec("UPDATE KORVA_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = :S WHERE SEQUENCIAL_TITULO_PAGAR = 4900", {{"S", situacao}});
        noAltera(4900, [&](TF_Titulo_Pagar_Detalhe& d) {
            ASSERT_FALSE(d.AtivaOuDesativa);
            ASSERT_TRUE(korva::test::pickTab(d.TabSheet2));
            EXPECT_EQ(d.b_adiciona->isEnabled(), liberado);
            EXPECT_EQ(d.b_modifica->isEnabled(), liberado);
        });
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The line grids answer their pop-up keys with what their buttons do, and not while the buttons are disabled.
TEST_F(Pagar, TheLineGridsKeysDoWhatTheirButtonsDo) {
    // The page and the grid are given as functions because they are looked up on the form that
    // each opening hands over.
    struct Caso {
        const char* nome;
        std::function<ui::TabSheet*(TF_Titulo_Pagar_Detalhe&)> aba;
        std::function<QWidget*(TF_Titulo_Pagar_Detalhe&)> grade;
        const char* tecla;
        const char* janela;  // the window the key opens (none: a question or nothing)
    };
    const QList<Caso> casos = {
        {"custo, novo", [](auto& d) { return d.TabSheet2; }, [](auto& d) { return d.DBGrid2; }, "Ins", "F_Titulo_Pagar_Detalhe_Custo"},
        {"custo, altera", [](auto& d) { return d.TabSheet2; }, [](auto& d) { return d.DBGrid2; }, "Alt+Enter",
         "F_Titulo_Pagar_Detalhe_Custo"},
        {"modalidade, nova", [](auto& d) { return d.TabSheet4; }, [](auto& d) { return d.DBGrid3; }, "Ins",
         "F_Titulo_Pagar_Detalhe_Modalidade"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList abertas;
        noAltera(4900, [&](TF_Titulo_Pagar_Detalhe& d) {
            ASSERT_TRUE(korva::test::pickTab(c.aba(d)));
            ui::ModalDriver driver;
            // Takes whichever window the key opens, notes its name and closes it as cancelled. An
            // editor that has begun a line is taken out of its edit first, so nothing is left
            // pending in the data set.
            driver.otherwise([&](ui::Form& f) {
                abertas << f.objectName();
                auto* editor = dynamic_cast<TDetailGridBase*>(&f);
                if (editor && editor->MainTable && editor->MainTable->state() != db::DataSetState::Browse)
                    editor->MainTable->cancel();
                return int(ui::mrCancel);
            });
            korva::test::pressKey(c.grade(d), c.tecla);
        });
        // Compares the whole list, so a second window or none at all fails as well as a wrong one.
        EXPECT_EQ(abertas, QStringList{c.janela});
    }
    // The cost line is deleted with its question; a title opened to be viewed only answers no key.
    noAltera(4900, [&](TF_Titulo_Pagar_Detalhe& d) {
        ASSERT_TRUE(korva::test::pickTab(d.TabSheet2));
        // Answered with No: the question proves that the key reached the deletion, and the cost
        // line stays.
        prompts->answer(ui::mrNo, "Deseja excluir registro?");
        korva::test::pressKey(d.DBGrid2, "Ctrl+Del");
        EXPECT_EQ(prompts->pendingAnswers(), 0);
    });
    // An approval vote and a company that does not allow changes make the title view-only. The Ins
    // that opened the cost window above must now open nothing.
    exec("INSERT INTO KORVA_FIN.TITULO_PAGAR_APROVACAO (SEQUENCIAL_TITULO_PAGAR, TIPO, USUARIO) VALUES (4900, 'A', 'CHEFE')");
    exec("UPDATE KORVA_FIN.PARAMETROS SET ALTERA_TITULO_PAGAR = 0 WHERE CODIGO_EMPRESA = 1");
    noAltera(4900, [&](TF_Titulo_Pagar_Detalhe& d) {
        ASSERT_FALSE(d.AtivaOuDesativa);
        ASSERT_TRUE(korva::test::pickTab(d.TabSheet2));
        ASSERT_FALSE(d.b_adiciona->isEnabled());
        ui::ModalDriver driver;
        korva::test::pressKey(d.DBGrid2, "Ins");
        EXPECT_TRUE(driver.runs().isEmpty());
    });
    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("|").toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// Title 4900, of hand-typed origin, linked to note 777 and its due-date row.
class OrigemPagar : public Pagar {
protected:
    void SetUp() override {
        Pagar::SetUp();
        exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, VALOR_TOTAL) VALUES (777, 1, 77, 1200)");
        exec("UPDATE KORVA_FIN.TITULO_PAGAR SET ORIGEM = 'M', SEQUENCIAL_NOTA_ENTRADA = 777 WHERE SEQUENCIAL_TITULO_PAGAR = 4900");
        exec("INSERT INTO KORVA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, VALOR) VALUES (777, 4900, 1200)");
    }
    // The links left: the due-date row and the title's note (2 while linked).
    int ligada() {
        return scalar("SELECT COUNT(*) FROM KORVA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_TITULO_PAGAR = 4900").toInt() +
               scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 4900 AND SEQUENCIAL_NOTA_ENTRADA = 777")
                   .toInt();
    }
    // Changes the shown title's origin to a return, confirming the links' removal.
    void trocaOrigem(TF_Titulo_Pagar_Detalhe& d) {
        prompts->answer(ui::mrYes, "As notas relacionadas ao título serão excluidas!");
        korva::test::choose(d.RG_Origem, d.RG_Origem->items().at(d.indiceOrigem("D")));
    }
};

// The origin is locked while the list is shown; the windows that open a title through the unshown list let
// it change.
TEST_F(OrigemPagar, AConfirmedOriginChangeDropsTheNoteLinksWithTheSaveOnly) {
    // The run that leaves without saving must come first: the one that saves removes the links for
    // good, and there would be nothing left to keep.
    for (bool grava : {false, true}) {
        SCOPED_TRACE(grava);
        noAltera(
            4900,
            [&](TF_Titulo_Pagar_Detalhe& d) {
                trocaOrigem(d);
                EXPECT_EQ(ligada(), 2);  // nothing happens before the save
                if (grava) {
                    korva::test::press(d.B_Grava);
                } else {
                    prompts->answer(ui::mrNo, "Dados alterados. Deseja gravar o registro?");
                    korva::test::press(d.B_Sair);
                }
            },
            false);
        EXPECT_EQ(ligada(), grava ? 0 : 2);
    }
    noAltera(4900, [&](TF_Titulo_Pagar_Detalhe& d) { EXPECT_FALSE(d.RG_Origem->isEnabled()); });
    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("|").toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// With returns in use the title's save drops the note links in its own transaction: when the links cannot be
// dropped, the title keeps its note too.
TEST_F(OrigemPagar, WithReturnsAnOriginChangeThatFailsKeepsTheTitleAndItsNoteLinks) {
    // The trigger makes the database refuse to delete the due-date rows, which fails the save
    // halfway. Title and links must then both be as before, which holds only if they share one
    // transaction.
    db_->host().executeNative("CREATE TRIGGER falha_vencimentos BEFORE DELETE ON \"KORVA_MAT.VENCIMENTOS_NOTA\"\n"
                              " BEGIN SELECT RAISE(ABORT, 'vencimentos recusados'); END");
    // The title shown as the return wizard shows it, with its company, customer and value.
    lista->utiliza_devolucao = 1;
    lista->v_EmpresaDevolucao = 1;
    lista->v_ClienteDevolucao = 310;
    lista->v_ValorDevolucao = 1200;
    naDevolucao(4900, [&](TF_Titulo_Pagar_Detalhe& d) {
        trocaOrigem(d);
        korva::test::press(d.B_Grava);
        ASSERT_FALSE(erros.isEmpty());
        EXPECT_TRUE(erros[0].contains("vencimentos recusados")) << erros[0].toStdString();
        // Still 2, and the origin in the table still M: neither the note of the title nor its row
        // was changed by the failed save.
        EXPECT_EQ(ligada(), 2);
        EXPECT_EQ(scalar("SELECT ORIGEM FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 4900").toString(), "M");
        // Left without saving.
        prompts->answer(ui::mrNo, "Dados alterados. Deseja gravar o registro?");
        korva::test::press(d.B_Sair);
    });
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_EQ(ligada(), 2);
}


// The observation box holds what its column holds (2 000 characters) and says so when more is typed.
TEST_F(Pagar, TheObservationHoldsNoMoreThanItsColumn) {
    noAltera(4900, [&](TF_Titulo_Pagar_Detalhe& d) {
        prompts->answer(ui::mrOk, "comporta no máximo 2000 caracteres");
        // Of the 2005 characters typed the first 2000 stay and the last five are dropped with the
        // message; the typing as a whole still counts as accepted.
        EXPECT_TRUE(korva::test::typeOnPage(d.edmObservacao, QString(2005, 'x')));
        EXPECT_EQ(d.edmObservacao->text().size(), 2000);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
    });
    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("|").toStdString();
}

// A title whose observation is longer than the list's columns show keeps it whole when another field is
// changed and the title saved again.
TEST_F(Pagar, ASaveKeepsALongObservationWhole) {
    QString longa;
    // The pieces are numbered, so a text that was cut, repeated or joined wrongly cannot compare
    // equal. The 1800 characters stay below the 2000 that the box holds.
    for (int i = 0; longa.size() < 1800; ++i) longa += QString("linha %1 do historico; ").arg(i);
    longa.truncate(1800);
    exec("UPDATE KORVA_FIN.TITULO_PAGAR SET OBSERVACAO = :O WHERE SEQUENCIAL_TITULO_PAGAR = 4900", {{"O", longa}});
    noAltera(4900, [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_EQ(d.edmObservacao->text(), longa);
        EXPECT_TRUE(korva::test::typeOnPage(d.edmObservacaoPagEletronico, "TED agendada"));
        korva::test::press(d.B_Grava);
    });
    // Shows that the save really wrote the title. Without it an observation left untouched would
    // prove nothing.
    EXPECT_EQ(scalar("SELECT OBSERVACAO_PAGFOR FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 4900").toString(),
              "TED agendada");
    EXPECT_EQ(scalar("SELECT OBSERVACAO FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 4900").toString(), longa);
    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("|").toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace pagar_test
