// The collection instructions window: two titles instructed with one dialog, the species change that
// recomputes interest and fine, the return mode's instruction choice, complements, links and closing check,
// the complement dialog's checks and the rounding of the return complements.
#include "finance/receivables/aprovacao_titulo_pagar_detalhe.h"
#include "finance/receivables/instrucao_titulo.h"
#include "finance/receivables/instrucao_titulo_detalhe.h"
#include "finance/receivables/titulo_receber_inconsistencias.h"
#include "platform/db/data_source.h"
#include "platform/ui/grids.h"
#include "tests/finance/receivables/titulo_receber_fixture.h"

namespace receber_test {

namespace {
// Selects the titles in the grid; the first of them becomes the current one.
void selecionaTitulos(TF_Instrucao_Titulo& w, const QList<int>& chaves) {
    w.DBGrid1->clearSelectedRows();
    db::Query& t = *w.Q_Titulo;
    for (t.first(); !t.eof(); t.next())
        if (chaves.contains(int(t.fieldByName("Chave").asInteger()))) w.DBGrid1->selectRow(t.recNo() - 1);
    t.locate("Chave", chaves.first());
}
// The window in return mode over some titles (their value as the open value), instruction 95 preset.
void modoDevolucao(TF_Instrucao_Titulo& w, const QString& titulos) {
    w.devolucao = true;
    w.Q_Titulo->setSql("SELECT T.SEQUENCIAL_TITULO_RECEBER \"Chave\", T.NUMERO_TITULO \"Numero\", T.NUMERO_TITULO_BANCO,\n"
                       " T.DATA_VENCIMENTO \"Vencimento\", T.VALOR \"Valor\", T.FAVORECIDO \"Favorecido\", T.ABATIMENTO,\n"
                       " T.VALOR AS VALOR_ABERTO FROM KORVA_FIN.V_TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER IN (" +
                       titulos + ")");
    w.Q_Titulo->open();
    w.Edit_Instrucao->setText("95");
}
}  // namespace

TEST(Truncar, TheThirdDecimalDecidesAndLaterDigitsNever) {
    struct Caso {
        double valor, esperado;
    } casos[] = {{12.345, 12.35}, {12.3449, 12.34}, {0.125, 0.13}, {1151.265, 1151.27}, {10.0, 10.0}, {2.0049, 2.0}};
    for (const Caso& k : casos) EXPECT_DOUBLE_EQ(Truncar(k.valor), k.esperado) << k.valor;
}

TEST_F(Receber, TwoTitlesInstructedOnceGetTheSameDateComplementAndObservation) {
    TF_Instrucao_Titulo w;
    ui::ModalDriver driver;
    driver.on("F_Instrucao_Titulo_Detalhe", [&](ui::Form& f) {
        auto& dlg = static_cast<TF_Instrucao_Titulo_Detalhe&>(f);
        EXPECT_FALSE(dlg.DBE_Data->isEnabled());
        db::Query& l = *w.Q_Lista;
        l.fieldByName("COMPLEMENTO").setValue("-5");
        prompts->answer(ui::mrOk, "Não são permitidos valores negativos!");
        EXPECT_THROW(dlg.B_OKClick(), ui::Abort);
        l.fieldByName("COMPLEMENTO").setValue("0");
        l.fieldByName("OBSERVACAO").setValue("acordo comercial");
        dlg.B_OKClick();
        return int(ui::mrOk);
    });
    driver.on("F_Instrucao_Titulo", [&](ui::Form&) {
        w.Edit_Instrucao->setText("95");
        w.InstrucaoExit();
        EXPECT_EQ(w.Lb_Instrucao->caption(), "Abatimento sem envio ao banco");
        selecionaTitulos(w, {7001, 7004});
        w.B_AdicionaClick();
        EXPECT_EQ(w.Q_Lista->recordCount(), 2);
        EXPECT_EQ(w.Lb_Total->caption(), "2050.00");
        // The listed titles leave the search.
        EXPECT_FALSE(w.Q_Titulo->locate("Chave", 7001));
        prompts->answer(ui::mrOk, "Operação confirmada !");
        w.B_ConfirmarClick();
        EXPECT_EQ(w.Lb_Total->caption(), "0.00");
        EXPECT_FALSE(w.B_Confirmar->isEnabled());
        return int(ui::mrCancel);
    });
    w.showModal();
    const db::ResultSet r = c().select(
        "SELECT SEQUENCIAL_TITULO_RECEBER, COMPLEMENTO, OBSERVACAO, DATA, USUARIO FROM KORVA_FIN.INSTRUCAO_TITULO ORDER BY 1");
    ASSERT_EQ(r.rows.size(), 2);
    for (const auto& l : r.rows) {
        EXPECT_EQ(l[1].toString(), "0");
        EXPECT_EQ(l[2].toString(), "acordo comercial");
        EXPECT_EQ(db::fromJulian(l[3].toDouble()).date(), DataHoraServidor().date());
        EXPECT_EQ(l[4].toInt(), 41);
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Receber, ASpeciesChangeToAnotherBankRecomputesInterestAndFine) {
    exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_MORA = 'METODO_C', CALCULO_MULTA = 'METODO_C'");
    exec("UPDATE KORVA_FIN.INSTRUCAO_COBRANCA SET ATUALIZA_TITULO = 0 WHERE ID_INSTRUCAO_COBRANCA = 96");
    TF_Instrucao_Titulo w;
    ui::ModalDriver driver;
    driver.on("F_Instrucao_Titulo", [&](ui::Form&) {
        w.Edit_Instrucao->setText("96");
        w.InstrucaoExit();
        EXPECT_TRUE(w.Edit_Especie->isEnabled());
        w.Edit_Especie->setText("32");  // Itaú, 2 % fine and 0.033 a day
        w.EspecieExit();
        EXPECT_TRUE(w.pnlConta->isVisible());
        EXPECT_TRUE(w.pnlMoraMulta->isVisible());
        EXPECT_EQ(w.Lb_Multa->caption(), "2,00");
        w.Edit_Local->setText("1");
        w.ValidarEmpresaLocal();
        w.Edit_Conta->setText("12345");
        selecionaTitulos(w, {7001});
        w.B_AdicionaClick();
        EXPECT_EQ(w.Q_Lista->fieldByName("COMPLEMENTO").asString(), "32");
        EXPECT_EQ(w.Q_Lista->fieldByName("SEQUENCIAL_CONTA_CORRENTE").asInteger(), 20);
        EXPECT_EQ(w.Q_Lista->fieldByName("ID_ESPECIE_COBRANCA").asInteger(), 32);
        prompts->answer(ui::mrOk, "Operação confirmada !");
        w.B_ConfirmarClick();
        return int(ui::mrCancel);
    });
    w.showModal();
    EXPECT_TRUE(erros.isEmpty()) << prompts->texts().join("|").toStdString();
    const db::ResultSet r = c().select("SELECT MORA_DIARIA, MULTA FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 7001");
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
    d.totalDesconto = 1050;
    d.totalDesconto2 = 1000;
    d.totalValorIcmsSt = 50;
    d.codigoInstrucaoIntegral = 94;
    vendas::devolucaoEmCurso = [&] { return d; };
    exec("UPDATE KORVA_FIN.ESPECIE_COBRANCA SET COBRANCA_ELETRONICA = 1 WHERE ID_ESPECIE_COBRANCA = 39");
    TF_Instrucao_Titulo w;
    w.devolucao = true;
    w.Q_Titulo->setSql(
        "SELECT T.SEQUENCIAL_TITULO_RECEBER \"Chave\", T.NUMERO_TITULO \"Numero\", T.NUMERO_TITULO_BANCO, T.DATA_VENCIMENTO \"Vencimento\",\n"
        " T.VALOR \"Valor\", T.FAVORECIDO \"Favorecido\", T.ABATIMENTO, KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO\n"
        "FROM KORVA_FIN.V_TITULO_RECEBER T WHERE T.DATA_BAIXA IS NULL AND T.SEQUENCIAL_TITULO_RECEBER IN\n"
        " (SELECT R.SEQUENCIAL_TITULO_RECEBER FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R WHERE R.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)");
    w.Q_Titulo->paramByName("SEQUENCIAL_PEDIDO").setValue(7777);
    w.Q_Titulo->open();
    QStringList complementos;
    ui::ModalDriver driver;
    driver.on("F_Instrucao_Titulo_Detalhe", [&](ui::Form& f) {
        complementos << w.Q_Lista->fieldByName("COMPLEMENTO").asString();
        static_cast<TF_Instrucao_Titulo_Detalhe&>(f).B_OKClick();
        return int(ui::mrOk);
    });
    driver.on("F_Instrucao_Titulo", [&](ui::Form&) {
        // An electronic collection species picks the integral instruction of the parameters.
        w.Edit_Especie->setEnabled(true);
        w.Edit_Especie->setText("39");
        w.EspecieExit();
        EXPECT_EQ(w.Edit_Instrucao->text(), "94");
        // 1200.00 open: the complement is the return's 1.050,00; 850.00 open: the title's 850.
        for (int chave : {7004, 7001}) {
            selecionaTitulos(w, {chave});
            EXPECT_TRUE(w.Q_Titulo->locate("Chave", chave));
            w.B_AdicionaClick();
        }
        prompts->answer(ui::mrOk, "Operação confirmada !");
        w.B_ConfirmarClick();
        EXPECT_TRUE(w.Q_Titulo->isEmpty());
        // 1050,00 + 850 differs from 1050: No deletes this return's instructions only.
        exec("INSERT INTO KORVA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, ID_INSTRUCAO_COBRANCA,\n"
             " SEQUENCIAL_TITULO_RECEBER, COMPLEMENTO) VALUES (900, 91, 91, 7001, '.')");
        prompts->answer(ui::mrNo, "Valor da Instrução (R$ 1.900,00) não confere com o Valor Total da Devolução (R$ 1.050,00)");
        EXPECT_FALSE(w.VerificaFechamento());
        // Closing now: the order's remaining instruction still differs; Yes lets the window close.
        prompts->answer(ui::mrYes, "não confere");
        return int(ui::mrCancel);
    });
    w.showModal();
    EXPECT_EQ(complementos, (QStringList{"1.050,00", "850"}));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.INSTRUCAO_TITULO").toInt(), 1);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO").toInt(), 0);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Receber, ReturnComplementsOfTheSurchargeAndTheGroupedOrder) {
    struct Caso {
        QString composicao;
        int agrupado;
        double sobrepreco, totalDesconto, abatimento;
        QString esperado;
    } casos[] = {{"O", 0, 12.345, 0, 0, "12,35"}, {"O", 0, 12.3449, 0, 0, "12,34"}, {"", 1, 0, 450, 100, "400"},
                 {"", 1, 0, 300, 100, "300"}};
    for (const Caso& k : casos) {
        exec("UPDATE KORVA_FIN.TITULO_RECEBER SET VALOR = 500, ABATIMENTO = :A WHERE SEQUENCIAL_TITULO_RECEBER = 7004",
             {{"A", k.abatimento}});
        vendas::DevolucaoEmCurso d;
        d.composicao = k.composicao;
        d.pedidoAgrupado = k.agrupado;
        d.descontoSobrepreco = k.sobrepreco;
        d.totalDesconto = k.totalDesconto;
        vendas::devolucaoEmCurso = [d] { return d; };
        TF_Instrucao_Titulo w;
        modoDevolucao(w, "7004");
        QString visto;
        ui::ModalDriver driver;
        driver.on("F_Instrucao_Titulo_Detalhe", [&](ui::Form&) {
            visto = w.Q_Lista->fieldByName("COMPLEMENTO").asString();
            return int(ui::mrCancel);
        });
        w.B_AdicionaClick();
        EXPECT_EQ(visto, k.esperado) << k.composicao.toStdString() << k.sobrepreco << k.totalDesconto;
        EXPECT_TRUE(w.Q_Lista->isEmpty());
    }
}

TEST_F(Receber, ReturnDetailsOfATitleAndItsInconsistencies) {
    exec("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) VALUES (7001, 7777)");
    exec("INSERT INTO KORVA_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, SEQUENCIAL_PEDIDO, TIPO_LIBERACAO, VALOR_BASE, VALOR)\n"
         " VALUES (1, 7777, 'C', 1000, 30)");
    exec("INSERT INTO KORVA_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, SEQUENCIAL_PEDIDO, TIPO_LIBERACAO, VALOR_BASE, VALOR)\n"
         " VALUES (2, 7777, 'D', 200, 6)");
    TF_AprovacaoTituloPagarDetalhe w;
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
        return int(ui::mrCancel);
    });
    driver.on("F_AprovacaoTituloPagarDetalhe", [&](ui::Form&) {
        EXPECT_FALSE(w.b_imprime->isEnabled());
        EXPECT_EQ(w.Q_Detalhes->fieldByName("NUMERO_TITULO").asString(), "M100/1");
        EXPECT_TRUE(w.Q_Detalhes->fieldByName("REPRESENTANTE").asString().endsWith(" - Carlos Representações"));
        EXPECT_EQ(w.Q_ContaCorrente->fieldByName("VALOR_COMISSAO").asFloat(), 30);
        EXPECT_EQ(w.Q_ContaCorrente->fieldByName("EXTORNO_COMISSAO").asFloat(), 6);
        // "&Título Receber": the title in its editor, every control locked but "Sair".
        w.b_detalhe->click();
        return int(ui::mrCancel);
    });
    w.showModal();
    // The inconsistencies of the list's current title, in the order recorded.
    TF_Titulo_Receber_Novo& l = lista(7001);
    l.InsereInconsistencia("Somente é permitido gerar boletos para títulos de Espécie Cobrança do Tipo Cobrança!", 7001);
    l.InsereInconsistencia("Não é permitido gerar boleto de títulos liquidados!", 7001);
    driver.on("F_Titulo_Receber_Inconsistencias", [&](ui::Form& f) {
        auto& i = static_cast<TF_Titulo_Receber_Inconsistencias&>(f);
        EXPECT_EQ(i.Q_Inconsistencias->recordCount(), 2);
        i.Q_Inconsistencias->first();
        EXPECT_TRUE(i.Q_Inconsistencias->fieldByName("MENSAGEM").asString().startsWith("Somente"));
        return int(ui::mrCancel);
    });
    lista(7001);
    EXPECT_EQ(l.Q_Titulo_Receber->fieldByName("GERADO").asString(), "Não");
    l.GeradoButtonClick();
    EXPECT_EQ(driver.runs().count("F_Titulo_Receber_Inconsistencias"), 1);
    // A click on the list's "Gerado" cell opens them too; another cell of the row does not.
    ui::GridView& g = *l.view_TituloReceber;
    emit g.clicked(g.model()->index(0, g.columnOfField("NUMERO_TITULO")));
    EXPECT_EQ(driver.runs().count("F_Titulo_Receber_Inconsistencias"), 1);
    emit g.clicked(g.model()->index(0, g.columnOfField("GERADO")));
    EXPECT_EQ(driver.runs().count("F_Titulo_Receber_Inconsistencias"), 2);
}

TEST_F(Receber, RemovingARowInReturnModeDropsThatRowOnly) {
    exec("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) VALUES (7001, 7777)");
    exec("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) VALUES (7004, 7777)");
    vendas::DevolucaoEmCurso d;
    d.totalGeral = 10;
    vendas::devolucaoEmCurso = [d] { return d; };
    TF_Instrucao_Titulo w;
    modoDevolucao(w, "7001, 7004");
    ui::ModalDriver driver;
    driver.on("F_Instrucao_Titulo_Detalhe", [&](ui::Form& f) {
        static_cast<TF_Instrucao_Titulo_Detalhe&>(f).B_OKClick();
        return int(ui::mrOk);
    });
    // Two rows of one title, one of the other: removing the current row leaves the other two.
    for (int chave : {7001, 7001, 7004}) {
        selecionaTitulos(w, {chave});
        w.B_AdicionaClick();
    }
    ASSERT_EQ(w.Q_Lista->recordCount(), 3);
    w.Q_Lista->first();
    w.B_RemoveClick();
    EXPECT_EQ(w.Q_Lista->recordCount(), 2);
    EXPECT_EQ(w.Lb_Total->caption(), "2050.00");
}

TEST_F(Receber, TheSearchColumnMustBeOneOfTheQuerysOwn) {
    TF_Instrucao_Titulo w;
    ui::ModalDriver driver;
    driver.on("F_Instrucao_Titulo", [&](ui::Form&) {
        const int todos = w.Q_Titulo->recordCount();
        w.ComboBox1->setItemIndex(w.ComboBox1->findText("Numero"));
        w.ComboBox2->setItemIndex(w.ComboBox2->findText("="));
        w.Edit_Pesquisa->setText("M100/1");
        w.B_PesquisaClick();
        EXPECT_EQ(w.Q_Titulo->recordCount(), 1);
        // A column that is not the query's own filters nothing and reaches no SQL text.
        w.ComboBox1->addItem("Numero\" = 'x' OR \"Numero");
        w.ComboBox1->setItemIndex(w.ComboBox1->count() - 1);
        w.B_PesquisaClick();
        EXPECT_EQ(w.Q_Titulo->recordCount(), todos);
        return int(ui::mrCancel);
    });
    w.showModal();
}

}  // namespace receber_test
