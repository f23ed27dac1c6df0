// The settlement command's checks and refusals, the checks of a settlement row before it posts, its
// deletion, and the services other settlement windows call.
#include <QApplication>
#include <QKeyEvent>

#include "platform/db/dates.h"
#include "platform/ui/grids.h"
#include "tests/cattle/settlement/acerto_fixture.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace acerto_test {

TEST_F(Acerto, PaymentMeansRules) {
    struct Caso {
        QString codigo, descricao;
        bool valido;
        int avisos;
    };
    // The length counts the description as typed; a blank one is empty.
    const Caso casos[] = {{"99", "", false, 2},   {"99", "  ", false, 1},     {"99", " A", true, 0},
                          {"99", "PIX EXTERNO", true, 0}, {"99", "outras", false, 1}, {"99", "OUTROS", false, 1},
                          {"01", "", true, 0},    {"03", "", true, 0}};
    for (const Caso& c : casos) {
        const int antes = int(prompts->prompts().size());
        for (int i = 0; i < c.avisos; ++i) prompts->answer(ui::mrOk);
        EXPECT_EQ(TF_FaturamentoDetalhe::ValidaCodFormaPgtoSefaz(c.codigo, c.descricao), c.valido)
            << c.codigo.toStdString() << "+" << c.descricao.toStdString();
        EXPECT_EQ(int(prompts->prompts().size()) - antes, c.avisos) << c.codigo.toStdString() << "+" << c.descricao.toStdString();
    }
    EXPECT_TRUE(prompts->texts().last().contains("deverá ser diferente de \"OUTROS\""));
    // A settlement without its note has no payment means to show.
    TF_FaturamentoDetalhe& d = abreDocumento();
    QString codigo = "x", descricao = "x";
    d.BuscaPgtoSefazNota(0, codigo, descricao);
    EXPECT_TRUE(codigo.isEmpty() && descricao.isEmpty()) << codigo.toStdString();
}

// The settlements grid's hidden items answer their key combinations: Ctrl+P opens the settlement
// parameters, Ctrl+I the financial documents' checks.
TEST_F(Acerto, TheSettlementsGridAnswersTheHiddenItemsKeys) {
    TF_FaturamentoDetalhe& d = abreDocumento();
    int parametros = 0;
    auto anterior = TF_FaturamentoDetalhe::AbreParametrosAcerto;
    TF_FaturamentoDetalhe::AbreParametrosAcerto = [&](TF_FaturamentoDetalhe&) { ++parametros; };
    QApplication::setActiveWindow(&d);
    d.DBGrid1->setFocus();
    QKeyEvent ctrlP(QEvent::KeyPress, Qt::Key_P, Qt::ControlModifier);
    QApplication::sendEvent(d.DBGrid1, &ctrlP);
    TF_FaturamentoDetalhe::AbreParametrosAcerto = anterior;
    EXPECT_EQ(parametros, 1);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// The negotiated value of a settlement is the price of its own lots, also for a settlement whose notes the
// rancher issues (no own-note link): lot 71 (5727.5 kg x 318 / 15 + 2668.5 kg x 298 / 15), not the order's
// second lot (150 kg x 300 / 15 = 3000.00).
TEST_F(Acerto, TheNegotiatedValueCountsOnlyTheSettlementsLots) {
    exec("INSERT INTO KORVA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, SEQUENCIA, DATA_LIBERACAO_FAT)\n"
         "VALUES (7102, 71, 7102, 2, TRUNC(SYSDATE))");
    exec("INSERT INTO KORVA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, ID_ESPECIE_GADO, TIPO_PESO, QUANTIDADE,\n"
         " QUANTIDADE_ACERTO, PESO, PESO_LIQUIDO, ID_ESPECIE_GADO_NOTA, VALOR_UNITARIO) VALUES (71021, 7102, 1, 'M', 1, 1, 150,\n"
         " 150, 1, 300)");
    exec("INSERT INTO KORVA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, ID_PROPRIEDADE_RURAL, SITUACAO_ACERTO, DATA,\n"
         " ACERTO_PESSOA_JURIDICA, VALOR_BRUTO, VALOR_LIQUIDO) VALUES (7190, 71, 201, 'C', TRUNC(SYSDATE), 1, 0, 0)");
    exec("INSERT INTO KORVA_PEC.ACERTO_LOTE (ID_ACERTO, ID_LOTE_ABATE) VALUES (7190, 71)");
    TF_FaturamentoDetalhe& d = abreDocumento();
    ASSERT_TRUE(d.Q_Acerto->locate("ID_ACERTO", 7190));
    EXPECT_DOUBLE_EQ(d.Q_Acerto->fieldByName("TOTAL_PRECO_OC").asFloat(), 174437.20);
}

TEST_F(Acerto, RoundingHalvesToEvenOnTheDecimalValue) {
    const std::pair<double, double> casos[] = {{0.125, 0.12}, {0.375, 0.38}, {1.015, 1.02}, {2.675, 2.68},
                                               {-0.125, -0.12}, {1151.265, 1151.26}, {0.1 + 0.2, 0.3}, {10.0, 10.0}};
    for (const auto& [v, esperado] : casos) EXPECT_DOUBLE_EQ(TF_FaturamentoDetalhe::Redonda(2, v), esperado) << v;
}

// Each check of "Novo Acerto" stops the command with its own message before any window opens.
TEST_F(Acerto, SettlementCommandRefusals) {
    struct Caso {
        const char* nome;
        QString preparo;
        QString mensagem;
    };
    const Caso casos[] = {
        {"payment forms below 100 %",
         "UPDATE KORVA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA SET PORCENTAGEM = 39.99 WHERE ID_FORMA_PAGAMEN_ORDEM_COMPRA = 712",
         "Atenção! A Ordem de Compra não possui Forma de Pagamento cadastrada!"},
        {"producer note ICMS differs from its items",
         "UPDATE KORVA_PEC.NOTA_FISCAL_PRODUTOR SET VALOR_ICMS = 20000 WHERE ID_NOTA_FISCAL_PRODUTOR = 71",
         "possui Notas do Produtor com divergência de valor na Base e Valor de ICMS"},
        {"rancher is not a supplier",
         "DELETE FROM KORVA_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = 101 AND ID_TIPO_ENTIDADE = 3",
         "É necessário cadastrar o Pecuarista como Fornecedor! "},
    };
    for (const Caso& c : casos) {
        documento.reset();
        principal.reset();
        db_.reset();
        db_ = std::make_unique<korva::test::TempDatabase>(true, "FATURISTA");
        exec(c.preparo);
        TF_FaturamentoDetalhe& d = abreDocumento();
        prompts->answer(ui::mrOk);
        hands::press(d.SpeedButton4);
        ASSERT_FALSE(prompts->texts().isEmpty()) << c.nome;
        EXPECT_TRUE(prompts->texts().last().contains(c.mensagem)) << c.nome << ": " << prompts->texts().last().toStdString();
        EXPECT_EQ(conta("KORVA_PEC.ACERTO", "ID_ORDEM_COMPRA_GADO = 71"), 0) << c.nome;
    }
}

TEST_F(Acerto, AClosedSettlementIsNotDeletedAndAnOpenOneGoesWithItsNoteInOneTransaction) {
    TF_FaturamentoDetalhe& d = abreDocumento();
    novaLinha(d, 1000.00, 15.00, 985.00);
    d.GravaAcerto("N", 1.5, 71);
    ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    const double n = scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = 71").toDouble();
    exec("UPDATE KORVA_PEC.ACERTO SET ENCERRADO = 1 WHERE ID_ORDEM_COMPRA_GADO = 71");
    d.AtivaQueryAcerto();
    d.Q_Acerto->first();
    prompts->answer(ui::mrOk, "Exclusão não permitida! Nota já impressa!");
    hands::press(d.ExcluiAcerto1);
    EXPECT_EQ(conta("KORVA_PEC.ACERTO", "ID_ORDEM_COMPRA_GADO = 71"), 1);

    exec("UPDATE KORVA_PEC.ACERTO SET ENCERRADO = 0 WHERE ID_ORDEM_COMPRA_GADO = 71");
    d.AtivaQueryAcerto();
    d.Q_Acerto->first();
    hands::press(d.ExcluiAcerto1);
    ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    const QString n_ = "SEQUENCIAL_NOTA_ENTRADA = " + QString::number(qint64(n));
    EXPECT_EQ(conta("KORVA_PEC.ACERTO", "ID_ORDEM_COMPRA_GADO = 71"), 0);
    EXPECT_EQ(conta("KORVA_MAT.NOTA_ENTRADA", n_), 0);
    EXPECT_EQ(conta("KORVA_PEC.ITEM_ESPECIE_NOTA", n_), 0);
    EXPECT_EQ(conta("KORVA_PEC.ACERTO_FORMA_PAGAMENTO", n_), 0);
    EXPECT_EQ(conta("KORVA_MAT.VENCIMENTOS_NOTA", n_), 0);
    EXPECT_EQ(conta("KORVA_FIN.TITULO_PAGAR", n_), 0) << "the payables of the lines go with them";
    EXPECT_TRUE(d.Q_Acerto->isEmpty());
}

// The grid's "&Exclui" skips the buttons' lot check: a settlement that still holds a lot is refused with the
// database's message, and nothing of it goes.
TEST_F(Acerto, TheMenuDeletionOfASettlementWithLotsIsRefusedWhole) {
    TF_FaturamentoDetalhe& d = abreDocumento();
    novaLinha(d, 1000.00, 15.00, 985.00);
    d.GravaAcerto("N", 1.5, 71);
    ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    const QString acerto = "ID_ACERTO = (SELECT ID_ACERTO FROM KORVA_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = 71)";
    exec("INSERT INTO KORVA_PEC.ACERTO_LOTE (ID_ACERTO_LOTE, ID_ACERTO, ID_LOTE_ABATE) SELECT 9971, ID_ACERTO, 71 FROM "
         "KORVA_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = 71");
    const int linhas = conta("KORVA_PEC.ACERTO_FORMA_PAGAMENTO", acerto);
    d.AtivaQueryAcerto();
    d.Q_Acerto->first();
    hands::press(d.ExcluiAcerto1);
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].contains("Erro ao excluir o acerto") && erros[0].contains("ORA-02292")) << erros[0].toStdString();
    EXPECT_EQ(conta("KORVA_PEC.ACERTO", "ID_ORDEM_COMPRA_GADO = 71"), 1);
    EXPECT_EQ(conta("KORVA_PEC.ACERTO_LOTE", acerto), 1);
    EXPECT_EQ(conta("KORVA_PEC.ACERTO_FORMA_PAGAMENTO", acerto), linhas);
}

// The checks of a settlement row before it is posted.
TEST_F(Acerto, ARowIsRefusedBeforePostingForABillingDateBehindIssuedNotesAndForAnAdvanceAboveTheGrossValue) {
    TF_FaturamentoDetalhe& d = abreDocumento();
    exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, DATA_EMISSAO, ORIGEM, SITUACAO) VALUES "
         "(99001, 1, TRUNC(SYSDATE), 'F', 'F')");
    d.cxDateEdit1->setDate(db::serverToday().addDays(-1));
    novaLinha(d, 1000.00, 15.00, 985.00);
    prompts->answer(ui::mrOk, "Data de Faturamento não permitida!  Já existem notas emitidas com data superior a " +
                                  db::serverToday().addDays(-1).toString("dd/MM/yyyy") + "!");
    EXPECT_THROW(d.Q_Acerto->post(), ui::Abort);
    EXPECT_EQ(d.Q_Acerto->state(), db::DataSetState::Insert) << "the row stays for the user to correct";
    d.Q_Acerto->cancel();
    d.cxDateEdit1->setDate(db::serverToday());

    // Advance 1000.00 over a gross value of 800.00 with no net value.
    struct Caso {
        int lotesSemAcerto;
        double despesas;
        QString texto;  // empty: the post passes
    };
    const Caso casos[] = {
        {1, 0, "Operação não permitida! O Valor do Adiantamento (1.000,00) é maior que o Valor Bruto do Acerto (800,00)!"},
        {1, 50, "Operação não permitida! O Valor do Adiantamento (1.000,00) mais o Valor das Despesas (50,00) é maior que o "
                "Valor Bruto do Acerto (800,00)!"},
        {2, 0, "Operação não permitida! O Valor do Adiantamento (1.000,00) é maior que o Valor Bruto do Acerto (800,00)! Tente "
               "deduzir o Adiantamento somente na inclusão dos próximos lotes desta Ordem de Compra! "},
    };
    for (const Caso& c : casos) {
        exec("DELETE FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 7999");
        if (c.lotesSemAcerto == 2)
            exec("INSERT INTO KORVA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, SITUACAO_LOTE) VALUES (7999, 71, 'C')");
        novaLinha(d, 800.00, 0, 0, 201, 1000.00);
        d.Q_Acerto->fieldByName("VALOR_DESPESAS").setAsFloat(c.despesas);
        prompts->answer(ui::mrOk, c.texto);
        EXPECT_THROW(d.Q_Acerto->post(), ui::Abort) << c.texto.toStdString();
        EXPECT_EQ(prompts->texts().last(), c.texto);
        d.Q_Acerto->cancel();
    }
}

// The occurrence balance by itself, with no settlement document open (the payment-form line editor asks
// for it that way).
TEST_F(Acerto, OccurrenceBalanceCountsCreditsLessDebitsButNotComplementCredits) {
    exec("INSERT INTO KORVA_PEC.OCORRENCIA (ID_OCORRENCIA, TIPO, GERA_NOTA_COMPLEMENTO) VALUES (11, 'C', 0)");
    exec("INSERT INTO KORVA_PEC.OCORRENCIA (ID_OCORRENCIA, TIPO, GERA_NOTA_COMPLEMENTO) VALUES (12, 'D', 0)");
    exec("INSERT INTO KORVA_PEC.OCORRENCIA (ID_OCORRENCIA, TIPO, GERA_NOTA_COMPLEMENTO) VALUES (13, 'C', 1)");
    exec("INSERT INTO KORVA_PEC.OCORRENCIA (ID_OCORRENCIA, TIPO, GERA_NOTA_COMPLEMENTO) VALUES (14, 'X', 0)");
    exec("INSERT INTO KORVA_PEC.OCORRENCIA (ID_OCORRENCIA, TIPO) VALUES (15, 'C')");
    struct Caso {
        double acerto;
        QList<std::pair<int, double>> linhas;
        double saldo;
    };
    const Caso casos[] = {
        {9901, {{11, 50}, {12, 20}, {13, 40}}, 30.00},  // credit 50 - debit 20; the complement credit counts 0
        {9902, {{13, 40}}, 0},                          // only a complement credit
        {9903, {}, 0},                                  // no occurrences
        {9904, {{14, 99}, {12, 20}}, -20},              // another type counts nothing
        {9905, {{15, 10}}, 10},                         // an empty complement flag is an ordinary credit
    };
    int id = 9900;
    for (const Caso& c : casos) {
        for (const auto& [ocorrencia, valor] : c.linhas)
            exec("INSERT INTO KORVA_PEC.OCORRENCIA_ACERTO (ID_OCORRENCIA_ACERTO, ID_ACERTO, ID_OCORRENCIA, VALOR) VALUES "
                 "(:I, :A, :O, :V)",
                 {{"I", ++id}, {"A", c.acerto}, {"O", ocorrencia}, {"V", valor}});
        EXPECT_DOUBLE_EQ(TF_FaturamentoDetalhe::ValorOcorrencia(c.acerto), c.saldo) << c.acerto;
    }
}

TEST_F(Acerto, SettlementValueServices) {
    TF_FaturamentoDetalhe& d = abreDocumento();
    novaLinha(d, 1000.00, 15.00, 985.00);
    d.GravaAcerto("N", 1.5, 71);
    const double acerto = scalar("SELECT ID_ACERTO FROM KORVA_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = 71").toDouble();
    exec("INSERT INTO KORVA_PEC.OCORRENCIA (ID_OCORRENCIA, TIPO, GERA_NOTA_COMPLEMENTO) VALUES (1, 'D', 1)");
    exec("INSERT INTO KORVA_PEC.OCORRENCIA (ID_OCORRENCIA, TIPO, GERA_NOTA_COMPLEMENTO) VALUES (2, 'C', 1)");
    exec("INSERT INTO KORVA_PEC.OCORRENCIA (ID_OCORRENCIA, TIPO, GERA_NOTA_COMPLEMENTO) VALUES (3, 'C', 0)");
    exec("INSERT INTO KORVA_PEC.OCORRENCIA_ACERTO (ID_OCORRENCIA_ACERTO, ID_ACERTO, ID_OCORRENCIA, VALOR) VALUES (1, :A, 1, 40)",
         {{"A", acerto}});
    exec("INSERT INTO KORVA_PEC.OCORRENCIA_ACERTO (ID_OCORRENCIA_ACERTO, ID_ACERTO, ID_OCORRENCIA, VALOR) VALUES (2, :A, 2, 70)",
         {{"A", acerto}});
    exec("INSERT INTO KORVA_PEC.OCORRENCIA_ACERTO (ID_OCORRENCIA_ACERTO, ID_ACERTO, ID_OCORRENCIA, VALOR) VALUES (3, :A, 3, 25)",
         {{"A", acerto}});
    // A credit that generates a complement note counts 0 in the balance.
    EXPECT_DOUBLE_EQ(d.ValorOcorrencia(acerto), 25 - 40);
    EXPECT_DOUBLE_EQ(d.ValorOcorrenciaNFComplementoDebito(acerto), 40);
    // A paid payable blocks changes and is listed.
    EXPECT_FALSE(d.TituloBaixadoAcerto(acerto, true));
    exec("UPDATE KORVA_FIN.TITULO_PAGAR SET DATA_BAIXA = TO_DATE('10/03/2026', 'DD/MM/YYYY') WHERE SEQUENCIAL_TITULO_PAGAR = "
         "(SELECT MIN(SEQUENCIAL_TITULO_PAGAR) FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO = :A)",
         {{"A", acerto}});
    prompts->answer(ui::mrOk, "O Acerto não pode ser modificado. Existem títulos a pagar baixados.");
    EXPECT_TRUE(d.TituloBaixadoAcerto(acerto, true));
    EXPECT_TRUE(prompts->texts().last().contains("10/03/2026"));
    // The Funrural rate of the rancher: the company's natural-person rate, or the rancher's own.
    d.Q_Acerto->first();
    EXPECT_DOUBLE_EQ(d.BuscaAliquotaFunrural(), 1.5);
    exec("UPDATE KORVA_PEC.PECUARISTA SET INCIDENCIA_FUNRURAL = 'P', ALIQUOTA_FUNRURAL = NULL WHERE ID_ENTIDADE = 101");
    EXPECT_DOUBLE_EQ(d.BuscaAliquotaFunrural(), 0);
    // Only the tables the settlement locks.
    EXPECT_NO_THROW(d.BloqueiaTabela("KORVA_MAT.NOTA_SAIDA"));
    EXPECT_THROW(d.BloqueiaTabela("KORVA_MAT.NOTA_SAIDA IN EXCLUSIVE MODE; DROP TABLE X"), std::runtime_error);
}

TEST_F(Acerto, DefaultObservationsComeFromNotesOfTheSameCompany) {
    exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, OBSERVACOES) VALUES (99101, 2, 'ZZZ outra empresa')");
    exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, OBSERVACOES) VALUES (99102, 1, 'Gado para abate')");
    exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA) VALUES (99103, 1)");
    TF_FaturamentoDetalhe& d = abreDocumento();
    db::Query q;
    q.setSql("SELECT SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, OBSERVACOES, OBSERVACOES_ADICIONAIS FROM KORVA_MAT.NOTA_ENTRADA "
             "WHERE SEQUENCIAL_NOTA_ENTRADA = 99103");
    q.open();
    d.inserirObservacoesNota(q);
    EXPECT_TRUE(q.fieldByName("OBSERVACOES").isNull()) << "browse state: nothing changes";
    q.edit();
    d.inserirObservacoesNota(q);
    EXPECT_EQ(q.fieldByName("OBSERVACOES").asString(), "Gado para abate");
    q.cancel();
}

}  // namespace acerto_test
