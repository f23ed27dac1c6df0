// The collection instructions window: two titles instructed with one dialog, the species change that
// recomputes interest and fine, the return mode's instruction choice, complements, links and closing check,
// the complement dialog's checks and the rounding of the return complements.
#include <QTest>
#include <algorithm>

#include "finance/receivables/aprovacao_titulo_pagar_detalhe.h"
#include "finance/receivables/instrucao_titulo.h"
#include "finance/receivables/instrucao_titulo_detalhe.h"
#include "finance/receivables/titulo_receber_inconsistencias.h"
#include "framework/pesquisa_global.h"
#include "platform/db/data_source.h"
#include "platform/ui/grids.h"
#include "platform/ui/menu.h"
#include "platform/ui/query_model.h"
#include "tests/finance/receivables/titulo_receber_fixture.h"

namespace receber_test {

namespace {
// Selects the titles in the grid; the first of them becomes the current one.
void selecionaTitulos(TF_Instrucao_Titulo& w, const QList<int>& chaves) {
    // The grid adds to its selection, so rows picked by an earlier call would otherwise be
    // instructed too.
    w.DBGrid1->clearSelectedRows();
    db::Query& t = *w.Q_Titulo;
    // The scan reads the query in its present order, so the rows are found even after the grid was
    // sorted. recNo counts from 1 and selectRow from 0, hence the minus one.
    for (t.first(); !t.eof(); t.next())
        if (chaves.contains(int(t.fieldByName("Chave").asInteger()))) w.DBGrid1->selectRow(t.recNo() - 1);
    // The loop leaves the query at its end, so the cursor has to be brought back to a title. The
    // result of locate is not reported; a test that depends on the title being there checks that
    // itself.
    t.locate("Chave", chaves.first());
}
// The window in return mode over some titles (their value as the open value), instruction 95 preset.
void modoDevolucao(TF_Instrucao_Titulo& w, const QString& titulos) {
    w.devolucao = true;
    // The text in titulos goes straight into the IN list, so it must be one or more keys parted by
    // commas, as in "7001, 7004". The quoted aliases keep their mixed case, which the lookups by
    // "Chave" rely on.
    w.Q_Titulo->setSql("SELECT T.SEQUENCIAL_TITULO_RECEBER \"Chave\", T.NUMERO_TITULO \"Numero\", T.NUMERO_TITULO_BANCO,\n"
                       " T.DATA_VENCIMENTO \"Vencimento\", T.VALOR \"Valor\", T.FAVORECIDO \"Favorecido\", T.ABATIMENTO,\n"
                       " T.VALOR AS VALOR_ABERTO FROM KORVA_FIN.V_TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER IN (" +
                       titulos + ")");
    w.Q_Titulo->open();
    w.Edit_Instrucao->setText("95");
    // Shown without a modal loop, so the test goes on and presses the window's buttons itself
    // instead of working from a driver handler.
    w.show();
}
}  // namespace

// 12.3449 must give 12.34: rounding digit by digit from the right would first make it 12.345 and
// then 12.35. 0.125 is exact in binary and must go up to 0.13, which rounding half to even would
// not do. 12.345 and 1151.265 have no exact double, so their third decimal must still be taken as
// a 5.
TEST(Truncar, TheThirdDecimalDecidesAndLaterDigitsNever) {
    struct Caso {
        double valor, esperado;
    } casos[] = {{12.345, 12.35}, {12.3449, 12.34}, {0.125, 0.13}, {1151.265, 1151.27}, {10.0, 10.0}, {2.0049, 2.0}};
    for (const Caso& k : casos) EXPECT_DOUBLE_EQ(Truncar(k.valor), k.esperado) << k.valor;
}

TEST_F(Receber, TwoTitlesInstructedOnceGetTheSameDateComplementAndObservation) {
    TF_Instrucao_Titulo w;
    ui::ModalDriver driver;
    // Both handlers are registered before showModal, which does not return until the window
    // closes. This one plays the user in the dialog that B_Adiciona opens from inside the other
    // handler.
    driver.on("F_Instrucao_Titulo_Detalhe", [&](ui::Form& f) {
        auto& dlg = static_cast<TF_Instrucao_Titulo_Detalhe&>(f);
        // The date cannot be typed here; the rows read back at the end must carry the server's
        // current day.
        EXPECT_FALSE(dlg.DBE_Data->isEnabled());
        // Not a number: refused in Portuguese naming the field, the text kept and the dialog open.
        hands::type(dlg.DBE_Complemento, "abc");
        hands::press(dlg.B_OK);
        EXPECT_EQ(erros, QStringList{QString::fromUtf8("Valor inválido em Complemento: abc")});
        // The expected error is taken out, so that the check at the end of the test sees just the
        // unexpected ones.
        erros.clear();
        EXPECT_EQ(dlg.modalResult(), int(ui::mrNone));
        EXPECT_EQ(dlg.DBE_Complemento->text(), "abc");
        hands::type(dlg.DBE_Complemento, "-5");
        // The answer is queued before the press because the message is modal and would be waiting
        // for it. That no answer is pending afterwards proves the message was really shown.
        prompts->answer(ui::mrOk, "Não são permitidos valores negativos!");
        hands::press(dlg.B_OK);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        // Zero is the boundary: negative values are refused, but 0 is accepted and must be stored
        // as "0".
        hands::type(dlg.DBE_Complemento, "0");
        hands::type(dlg.DBM_Observacao, "acordo comercial");
        // Insert on the pop-up menu is the OK button.
        EXPECT_TRUE(hands::pressKey(dlg, "Ins"));
        EXPECT_EQ(dlg.modalResult(), int(ui::mrOk));
        return int(ui::mrOk);
    });
    driver.on("F_Instrucao_Titulo", [&](ui::Form&) {
        hands::type(w.Edit_Instrucao, "95");
        EXPECT_EQ(w.Lb_Instrucao->caption(), "Abatimento sem envio ao banco");
        // A click on the "Valor" title orders the titles by their value.
        hands::clickTitle(w.DBGrid1, w.DBGrid1->columnOfField("Valor"));
        QList<double> valores;
        // The query itself is walked, not the grid's cells, so the click on the title must have
        // reordered the records beneath the grid.
        for (w.Q_Titulo->first(); !w.Q_Titulo->eof(); w.Q_Titulo->next()) valores << w.Q_Titulo->fieldByName("Valor").asFloat();
        // Without several rows the sorted check would prove nothing, since a list of one or none
        // is always in order.
        EXPECT_GT(valores.size(), 2);
        EXPECT_TRUE(std::is_sorted(valores.begin(), valores.end()));
        // Picked last to first, the titles are listed in the grid's order.
        QList<int> linhas, naGrade;
        // After the sort the row positions depend on the values, so they are looked up here.
        // naGrade keeps the keys in grid order, the order expected of the list later on.
        for (w.Q_Titulo->first(); !w.Q_Titulo->eof(); w.Q_Titulo->next())
            if (QList<int>{7001, 7004}.contains(int(w.Q_Titulo->fieldByName("Chave").asInteger())))
                linhas << w.Q_Titulo->recNo() - 1, naGrade << int(w.Q_Titulo->fieldByName("Chave").asInteger());
        // ASSERT_EQ cannot be used in a lambda that returns int, because it leaves with a plain
        // return. The failure is recorded by hand and the window closed, which also keeps
        // linhas[1] below from reading past the end.
        if (linhas.size() != 2) {
            ADD_FAILURE() << "titles 7001 and 7004 not both in the grid";
            return int(ui::mrCancel);
        }
        w.DBGrid1->clearSelectedRows();
        // The lower row is selected first, so a list built in the order of the clicks would come
        // out reversed and fail the comparison with naGrade.
        w.DBGrid1->selectRow(linhas[1]);
        w.DBGrid1->selectRow(linhas[0]);
        hands::press(w.B_Adiciona);
        EXPECT_EQ(w.Q_Lista->recordCount(), 2);
        QList<int> listados;
        for (w.Q_Lista->first(); !w.Q_Lista->eof(); w.Q_Lista->next())
            listados << int(w.Q_Lista->fieldByName("SEQUENCIAL_TITULO_RECEBER").asInteger());
        EXPECT_EQ(listados, naGrade);
        // 850 for title 7001 and 1200 for title 7004.
        EXPECT_EQ(w.Lb_Total->caption(), "2050.00");
        // The listed titles leave the search.
        EXPECT_FALSE(w.Q_Titulo->locate("Chave", 7001));
        prompts->answer(ui::mrOk, "Operação confirmada !");
        hands::press(w.B_Confirmar);
        // Confirming empties the total and turns the button off, so the same list cannot be
        // confirmed a second time.
        EXPECT_EQ(w.Lb_Total->caption(), "0.00");
        EXPECT_FALSE(w.B_Confirmar->isEnabled());
        return int(ui::mrCancel);
    });
    w.showModal();
    // Read from the table after the window has closed, so the checks cover what was written and
    // not what the window still held.
    const db::ResultSet r = c().select(
        "SELECT SEQUENCIAL_TITULO_RECEBER, COMPLEMENTO, OBSERVACAO, DATA, USUARIO FROM KORVA_FIN.INSTRUCAO_TITULO ORDER BY 1");
    ASSERT_EQ(r.rows.size(), 2);
    for (const auto& l : r.rows) {
        EXPECT_EQ(l[1].toString(), "0");
        EXPECT_EQ(l[2].toString(), "acordo comercial");
        // The date comes back as a Julian day number and has to be converted. The days alone are
        // compared, as the time of day differs from run to run.
        EXPECT_EQ(db::fromJulian(l[3].toDouble()).date(), DataHoraServidor().date());
        EXPECT_EQ(l[4].toInt(), 41);
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Receber, ASpeciesChangeToAnotherBankRecomputesInterestAndFine) {
    // The interest and fine expected at the end are those of METODO_C, so both settings are
    // written before the window exists.
    exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_MORA = 'METODO_C', CALCULO_MULTA = 'METODO_C'");
    // With this flag at 0 the title is still expected to end up with the new species' interest and
    // fine.
    exec("UPDATE KORVA_FIN.INSTRUCAO_COBRANCA SET ATUALIZA_TITULO = 0 WHERE ID_INSTRUCAO_COBRANCA = 96");
    TF_Instrucao_Titulo w;
    ui::ModalDriver driver;
    driver.on("F_Instrucao_Titulo", [&](ui::Form&) {
        hands::type(w.Edit_Instrucao, "96");
        EXPECT_TRUE(w.Edit_Especie->isEnabled());
        hands::type(w.Edit_Especie, "32");  // Itaú, 2 % fine and 0.033 a day
        // Choosing a species of another bank brings up the panel for the new account and the one
        // with its interest and fine.
        EXPECT_TRUE(w.pnlConta->isVisible());
        EXPECT_TRUE(w.pnlMoraMulta->isVisible());
        // The label shows the fine as a percentage with a decimal comma; what is stored in the
        // title in the end is an amount.
        EXPECT_EQ(w.Lb_Multa->caption(), "2,00");
        // The local company through its lookup.
        driver.on("F_PesquisaGlobal", [&](ui::Form& f) {
            auto& p = static_cast<TF_PesquisaGlobal&>(f);  // no typed search: the list is read as it opens
            EXPECT_TRUE(p.Query->locate("Código", 1));
            return int(ui::mrOk);
        });
        // The lookup opens modally within this press, so its handler had to be registered first.
        // The record it leaves current, code 1, is the one that comes back into Edit_Local.
        hands::press(w.b_local);
        EXPECT_EQ(w.Edit_Local->text(), "1");
        EXPECT_FALSE(w.Lb_Local->caption().isEmpty());
        hands::type(w.Edit_Conta, "12345");
        selecionaTitulos(w, {7001});
        hands::press(w.B_Adiciona);
        // For a species change the complement carries the new species' code, not an amount. The
        // row also holds the account's key, 20, found from the typed number 12345.
        EXPECT_EQ(w.Q_Lista->fieldByName("COMPLEMENTO").asString(), "32");
        EXPECT_EQ(w.Q_Lista->fieldByName("SEQUENCIAL_CONTA_CORRENTE").asInteger(), 20);
        EXPECT_EQ(w.Q_Lista->fieldByName("ID_ESPECIE_COBRANCA").asInteger(), 32);
        EXPECT_FALSE(w.Lb_Banco->caption().isEmpty());
        prompts->answer(ui::mrOk, "Operação confirmada !");
        hands::press(w.B_Confirmar);
        // Confirmed, the account panel keeps nothing of the chosen account.
        for (ui::Label* l : {w.Lb_Conta, w.Lb_Banco, w.Lb_Agencia}) EXPECT_TRUE(l->caption().isEmpty()) << l->caption().toStdString();
        return int(ui::mrCancel);
    });
    w.showModal();
    EXPECT_TRUE(erros.isEmpty()) << prompts->texts().join("|").toStdString();
    const db::ResultSet r = c().select("SELECT MORA_DIARIA, MULTA FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 7001");
    // The daily interest goes into the title as the species' rate, whereas the fine is worked out
    // on the title's value.
    EXPECT_DOUBLE_EQ(r.rows[0][0].toDouble(), 0.033);
    EXPECT_DOUBLE_EQ(r.rows[0][1].toDouble(), 17);  // 850 x 2 / 100
    EXPECT_EQ(valor("SELECT SEQ_CONTA_CORRENTE FROM KORVA_FIN.INSTRUCAO_TITULO").toInt(), 20);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Receber, ReturnModeChoosesTheInstructionComputesComplementsAndLinksTheRows) {
    // The order's titles: 7001 and 7004 belong to order 7777.
    exec("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) VALUES (7001, 7777)");
    exec("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) VALUES (7004, 7777)");
    vendas::DevolucaoEmCurso d;
    d.tipo = 0;
    d.parcialIntegral = 1;
    d.sequencialPedido = 7777;
    d.idDevolucaoPedido = 55;
    // The figures agree with each other: 1000 plus 50 of ICMS-ST make the 1050 that the
    // complements and the closing check are measured against.
    d.totalDesconto = 1050;
    d.totalDesconto2 = 1000;
    d.totalValorIcmsSt = 50;
    d.codigoInstrucaoIntegral = 94;
    // The lambda holds a reference to d, so d must outlive the window that asks for it. Being
    // declared before w, it is destroyed after it.
    vendas::devolucaoEmCurso = [&] { return d; };
    // Species 39 must be marked as electronic before it is typed, or the choice of instruction 94
    // below would have no ground.
    exec("UPDATE KORVA_FIN.ESPECIE_COBRANCA SET COBRANCA_ELETRONICA = 1 WHERE ID_ESPECIE_COBRANCA = 39");
    // An earlier return's integral instruction on the order's title 7001.
    exec("INSERT INTO KORVA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, ID_INSTRUCAO_COBRANCA,\n"
         " SEQUENCIAL_TITULO_RECEBER, COMPLEMENTO) VALUES (900, 94, 94, 7001, '300')");
    TF_Instrucao_Titulo w;
    w.devolucao = true;
    w.Q_Titulo->setSql(
        "SELECT T.SEQUENCIAL_TITULO_RECEBER \"Chave\", T.NUMERO_TITULO \"Numero\", T.NUMERO_TITULO_BANCO, T.DATA_VENCIMENTO \"Vencimento\",\n"
        " T.VALOR \"Valor\", T.FAVORECIDO \"Favorecido\", T.ABATIMENTO, KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO\n"
        "FROM KORVA_FIN.V_TITULO_RECEBER T WHERE T.DATA_BAIXA IS NULL AND T.SEQUENCIAL_TITULO_RECEBER IN\n"
        " (SELECT R.SEQUENCIAL_TITULO_RECEBER FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R WHERE R.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)");
    // The parameter needs its value before the query is opened. Through the order it yields titles
    // 7001 and 7004.
    w.Q_Titulo->paramByName("SEQUENCIAL_PEDIDO").setValue(7777);
    w.Q_Titulo->open();
    QStringList complementos;
    ui::ModalDriver driver;
    driver.on("F_Instrucao_Titulo_Detalhe", [&](ui::Form& f) {
        // The list's current row is already filled when the dialog opens, so the complement can be
        // read here as computed, before anyone edits it.
        complementos << w.Q_Lista->fieldByName("COMPLEMENTO").asString();
        hands::press(static_cast<TF_Instrucao_Titulo_Detalhe&>(f).B_OK);
        return int(ui::mrOk);
    });
    driver.on("F_Instrucao_Titulo", [&](ui::Form&) {
        // An electronic collection species picks the integral instruction of the parameters.
        w.Edit_Especie->setEnabled(true);
        hands::type(w.Edit_Especie, "39");
        EXPECT_EQ(w.Edit_Instrucao->text(), "94");
        // 1200.00 open: the complement is the return's 1.050,00; 850.00 open: the title's 850.
        for (int chave : {7004, 7001}) {
            selecionaTitulos(w, {chave});
            // selecionaTitulos ignores a failed search, so the title's presence is asserted here
            // before it is added.
            EXPECT_TRUE(w.Q_Titulo->locate("Chave", chave));
            hands::press(w.B_Adiciona);
        }
        prompts->answer(ui::mrOk, "Operação confirmada !");
        hands::press(w.B_Confirmar);
        EXPECT_TRUE(w.Q_Titulo->isEmpty());
        // This return's 1.050,00 + 850 differ from its 1.050,00 (the earlier 300 is not its own): leaving, No
        // deletes this return's instructions only and keeps the window open.
        prompts->answer(ui::mrNo, "Valor da Instrução (R$ 1.900,00) não confere com o Valor Total da Devolução (R$ 1.050,00)");
        // The press returns after the question was answered No; the window must then still be
        // visible.
        EXPECT_TRUE(hands::press(w.B_Sair));
        EXPECT_TRUE(w.isVisible());
        // Instructed again on 7004 alone, the return's instruction meets its total: it leaves without a question.
        selecionaTitulos(w, {7004});
        // The search was empty after the first confirmation. Finding 7004 again shows that
        // deleting the instructions brought its title back.
        EXPECT_TRUE(w.Q_Titulo->locate("Chave", 7004));
        hands::press(w.B_Adiciona);
        prompts->answer(ui::mrOk, "Operação confirmada !");
        hands::press(w.B_Confirmar);
        // No answer is queued this time: the single instruction of 1.050,00 equals the return's
        // total, so the closing check has nothing to ask.
        EXPECT_TRUE(hands::press(w.B_Sair));
        return int(ui::mrCancel);
    });
    w.showModal();
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    // One entry for each time the dialog opened. The return's total arrives formatted as
    // "1.050,00", while the title's own value comes as plain "850".
    EXPECT_EQ(complementos, (QStringList{"1.050,00", "850", "1.050,00"}));
    // Earlier instruction 900 and the last one on 7004. The two from the first confirmation were
    // deleted, and the single link row below shows that their links went with them.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.INSTRUCAO_TITULO").toInt(), 2);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_INSTRUCAO_RECEBER = 900").toInt(), 1);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO").toInt(), 1);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// With composition "O" the complement is the surcharge, rounded by its third decimal. For a
// grouped order it is the smaller of the return's total and the title's value less its abatement:
// 500 - 100 leaves 400, so 450 is cut to 400 and 300 stays as it is.
TEST_F(Receber, ReturnComplementsOfTheSurchargeAndTheGroupedOrder) {
    struct Caso {
        QString composicao;
        int agrupado;
        double sobrepreco, totalDesconto, abatimento;
        QString esperado;
    } casos[] = {{"O", 0, 12.345, 0, 0, "12,35"}, {"O", 0, 12.3449, 0, 0, "12,34"}, {"", 1, 0, 450, 100, "400"},
                 {"", 1, 0, 300, 100, "300"}};
    for (const Caso& k : casos) {
        // The title is rewritten for each case, so an abatement from the case before cannot leak
        // into the next.
        exec("UPDATE KORVA_FIN.TITULO_RECEBER SET VALOR = 500, ABATIMENTO = :A WHERE SEQUENCIAL_TITULO_RECEBER = 7004",
             {{"A", k.abatimento}});
        vendas::DevolucaoEmCurso d;
        d.composicao = k.composicao;
        d.pedidoAgrupado = k.agrupado;
        d.descontoSobrepreco = k.sobrepreco;
        d.totalDesconto = k.totalDesconto;
        // Captured by value, because d ends with each turn of the loop while the hook stays set
        // until it is replaced.
        vendas::devolucaoEmCurso = [d] { return d; };
        TF_Instrucao_Titulo w;
        modoDevolucao(w, "7004");
        QString visto;
        ui::ModalDriver driver;
        driver.on("F_Instrucao_Titulo_Detalhe", [&](ui::Form&) {
            // The row is in the list while the dialog is open. Cancelling must take it out again,
            // which the check for an empty list after the press confirms.
            visto = w.Q_Lista->fieldByName("COMPLEMENTO").asString();
            return int(ui::mrCancel);
        });
        hands::press(w.B_Adiciona);
        EXPECT_EQ(visto, k.esperado) << k.composicao.toStdString() << k.sobrepreco << k.totalDesconto;
        EXPECT_TRUE(w.Q_Lista->isEmpty());
    }
}

TEST_F(Receber, ReturnDetailsOfATitleAndItsInconsistencies) {
    exec("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) VALUES (7001, 7777)");
    // The two entries differ in their release type: the C entry of 30 must show up as commission,
    // the D entry of 6 as its reversal.
    exec("INSERT INTO KORVA_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, SEQUENCIAL_PEDIDO, TIPO_LIBERACAO, VALOR_BASE, VALOR)\n"
         " VALUES (1, 7777, 'C', 1000, 30)");
    exec("INSERT INTO KORVA_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, SEQUENCIAL_PEDIDO, TIPO_LIBERACAO, VALOR_BASE, VALOR)\n"
         " VALUES (2, 7777, 'D', 200, 6)");
    TF_AprovacaoTituloPagarDetalhe w;
    // The window is told its title and order before it is shown, as its queries depend on them.
    w.titulo_historico = 1;
    w.sequencialTituloReceber = 7001;
    w.sequencialPedido = 7777;
    ui::ModalDriver driver;
    driver.on("F_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
        EXPECT_EQ(d.MainTable->fieldByName("CHAVE").asInteger(), 7001);
        EXPECT_FALSE(d.B_Grava->isEnabled());
        EXPECT_TRUE(d.B_Sair->isEnabled());
        EXPECT_FALSE(d.b_parcela->isVisible());
        EXPECT_FALSE(d.MovrenDBRadioGroup1->isEnabled());
        EXPECT_EQ(d.MovrenDBRadioGroup1->value(), d.MainTable->fieldByName("ORIGEM").asString());
        EXPECT_EQ(d.MovrenDBRadioGroup1->value(), "D");
        // The editor's show and its tabs leave the title's fields locked, and leaving asks nothing.
        for (ui::DBEdit* e : {d.DBE_Valor, d.DBE_Cliente}) EXPECT_TRUE(!e->isEnabled() || e->isReadOnly()) << e->objectName().toStdString();
        EXPECT_TRUE(hands::pickTab(d, "TabComentarios"));
        // Checked again after the change of tab, since switching pages could have unlocked the
        // fields.
        EXPECT_TRUE(d.DBE_Valor->isReadOnly());
        EXPECT_TRUE(hands::press(d.B_Sair));
        return int(ui::mrCancel);
    });
    driver.on("F_AprovacaoTituloPagarDetalhe", [&](ui::Form&) {
        EXPECT_FALSE(w.b_imprime->isEnabled());
        EXPECT_EQ(w.Q_Detalhes->fieldByName("NUMERO_TITULO").asString(), "M100/1");
        EXPECT_TRUE(w.Q_Detalhes->fieldByName("REPRESENTANTE").asString().endsWith(" - Carlos Representações"));
        EXPECT_EQ(w.Q_ContaCorrente->fieldByName("VALOR_COMISSAO").asFloat(), 30);
        EXPECT_EQ(w.Q_ContaCorrente->fieldByName("EXTORNO_COMISSAO").asFloat(), 6);
        // The two grids show their own columns, each on a field of its query.
        for (ui::DBGrid* g : {w.gridItens, w.gridConta})
            for (int i = 0; i < g->columnCount(); ++i)
                EXPECT_GE(g->queryModel()->fieldIndex(i), 0) << g->column(i).fieldName.toStdString();
        ui::DBGrid& conta = *w.gridConta;
        EXPECT_EQ(conta.queryModel()->columnCaption(conta.columnOfField("VALOR")), "Comissão");
        EXPECT_EQ(conta.queryModel()->columnCaption(conta.columnOfField("DATA")), "Liberação");
        EXPECT_EQ(w.gridItens->queryModel()->columnCaption(w.gridItens->columnOfField("Qtd Devolvida")), "Qtde Devolvida");
        // "&Título Receber" (here through the window's Ctrl+T): the title in its editor, every control locked
        // but "Sair".
        EXPECT_TRUE(hands::pressKey(w, "Ctrl+T"));
        return int(ui::mrCancel);
    });
    w.showModal();
    // The checks inside a handler pass unnoticed if it never runs; the count proves that Ctrl+T
    // did open the editor, and just once.
    EXPECT_EQ(driver.runs().count("F_Titulo_Receber_Novo_Detalhe"), 1);
    EXPECT_TRUE(prompts->texts().isEmpty()) << prompts->texts().join(" | ").toStdString();
    // Opening and leaving the locked editor must not have touched the stored value.
    EXPECT_EQ(valor("SELECT VALOR FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 7001").toDouble(), 850);
    // The inconsistencies of the list's current title, in the order recorded.
    TF_Titulo_Receber_Novo& l = lista(7001);
    l.InsereInconsistencia("Somente é permitido gerar boletos para títulos de Espécie Cobrança do Tipo Cobrança!", 7001);
    l.InsereInconsistencia("Não é permitido gerar boleto de títulos liquidados!", 7001);
    driver.on("F_Titulo_Receber_Inconsistencias", [&](ui::Form& f) {
        auto& i = static_cast<TF_Titulo_Receber_Inconsistencias&>(f);
        // Both messages belong to one title, so the second must be added beside the first and not
        // replace it.
        EXPECT_EQ(i.Q_Inconsistencias->recordCount(), 2);
        i.Q_Inconsistencias->first();
        EXPECT_TRUE(i.Q_Inconsistencias->fieldByName("MENSAGEM").asString().startsWith("Somente"));
        // The window's menu "&Sair" closes it, as its tool bar's button does.
        EXPECT_TRUE(hands::chooseMenu(i, "&Sair"));
        EXPECT_FALSE(i.isVisible());
        return int(ui::mrCancel);
    });
    lista(7001);
    EXPECT_EQ(l.Q_Titulo_Receber->fieldByName("GERADO").asString(), "Não");
    // A click on the list's "Gerado" cell opens them; another cell of the row does not.
    ui::GridView& g = *l.view_TituloReceber;
    // A real mouse click is sent to the middle of the cell in the first row. The cell is scrolled
    // into view beforehand, because a click outside the visible viewport would not reach it.
    const auto clica = [&](const char* campo) {
        const QModelIndex celula = g.model()->index(0, g.columnOfField(campo));
        g.scrollTo(celula);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::NoModifier, g.visualRect(celula).center());
    };
    clica("GERADO");
    EXPECT_EQ(driver.runs().count("F_Titulo_Receber_Inconsistencias"), 1);
    clica("NUMERO_TITULO");
    // The count stays at 1 after the click on the number and rises to 2 with the next one on
    // "Gerado", so the window can be opened again.
    EXPECT_EQ(driver.runs().count("F_Titulo_Receber_Inconsistencias"), 1);
    clica("GERADO");
    EXPECT_EQ(driver.runs().count("F_Titulo_Receber_Inconsistencias"), 2);
}

TEST_F(Receber, RemovingARowInReturnModeDropsThatRowOnly) {
    exec("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) VALUES (7001, 7777)");
    exec("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) VALUES (7004, 7777)");
    vendas::DevolucaoEmCurso d;
    d.totalGeral = 10;
    // A copy of d is kept in the hook. Fields other than totalGeral stay at their defaults.
    vendas::devolucaoEmCurso = [d] { return d; };
    TF_Instrucao_Titulo w;
    modoDevolucao(w, "7001, 7004");
    ui::ModalDriver driver;
    // Each of the three additions opens the dialog, and it is accepted unchanged so that the row
    // stays in the list.
    driver.on("F_Instrucao_Titulo_Detalhe", [&](ui::Form& f) {
        hands::press(static_cast<TF_Instrucao_Titulo_Detalhe&>(f).B_OK);
        return int(ui::mrOk);
    });
    // Two rows of one title, one of the other: removing the current row leaves the other two.
    // The titles grid's Insert adds as Adiciona does; the list grid's Ctrl+Del removes as Remove does.
    for (int chave : {7001, 7001, 7004}) {
        // Title 7001 is added twice on purpose. In return mode a listed title must remain
        // available, whereas in the ordinary mode it leaves the search.
        selecionaTitulos(w, {chave});
        hands::pressKey(w.DBGrid1, "Ins");
    }
    // The removal makes sense with all three rows present, so the test stops here if one is
    // missing.
    ASSERT_EQ(w.Q_Lista->recordCount(), 3);
    hands::clickRow(w.DBGrid2, 0);
    hands::pressKey(w.DBGrid2, "Ctrl+Del");
    EXPECT_EQ(w.Q_Lista->recordCount(), 2);
    // The three rows made 850 + 850 + 1200 = 2900, and one 850 is gone. Had the removal gone by
    // title instead of by row, one row and 1200.00 would be left.
    EXPECT_EQ(w.Lb_Total->caption(), "2050.00");
}

TEST_F(Receber, TheSearchColumnMustBeOneOfTheQuerysOwn) {
    TF_Instrucao_Titulo w;
    ui::ModalDriver driver;
    driver.on("F_Instrucao_Titulo", [&](ui::Form&) {
        // Taken before a filter is applied, this is the count the refused column must bring back.
        const int todos = w.Q_Titulo->recordCount();
        hands::choose(w.ComboBox1, "Numero");
        hands::choose(w.ComboBox2, "=");
        hands::type(w.Edit_Pesquisa, "M100/1");
        hands::press(w.B_Pesquisa);
        EXPECT_EQ(w.Q_Titulo->recordCount(), 1);
        // A column that is not the query's own filters nothing and reaches no SQL text.
        w.ComboBox1->addItem("Numero\" = 'x' OR \"Numero");
        hands::choose(w.ComboBox1, "Numero\" = 'x' OR \"Numero");
        hands::press(w.B_Pesquisa);
        // The text "M100/1" is still in the search field, so a filter that was kept would again
        // give one row. The full count shows that the condition was dropped altogether.
        EXPECT_EQ(w.Q_Titulo->recordCount(), todos);
        return int(ui::mrCancel);
    });
    w.showModal();
}

}  // namespace receber_test
