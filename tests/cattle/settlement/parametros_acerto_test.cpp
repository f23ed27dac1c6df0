// Settlement parameters and the recalculation behind their OK.
#include "cattle/settlement/parametros_acerto.h"
#include "platform/db/data_source.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "tests/cattle/settlement/notas_fixture.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace notas_test {

class Parametros : public Notas {
  protected:
    void SetUp() override {
        Notas::SetUp();
        PreparaTempAdiantamentos();
        // Settlement 600 of order 1: one lot of ten oxen, 4500 kg at 150.00 the arroba = 45,000.00; Funrural 1.5 %.
        exec("INSERT INTO KORVA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE) VALUES (600, 1, 600)");
        exec("INSERT INTO KORVA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, ID_ESPECIE_GADO, QUANTIDADE,\n"
             " QUANTIDADE_ACERTO, PESO, PESO_LIQUIDO, VALOR_UNITARIO, TIPO_PESO) VALUES (600, 600, 1, 10, 10, 5000, 4500, 150, 'M')");
        exec("INSERT INTO KORVA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, SITUACAO_ACERTO, ALIQUOTA_FUNRURAL, VALOR_DESPESAS,\n"
             " VALOR_ADIANTAMENTO, ADIANTAMENTO_COMPRA, ICMS_ORIGEM, VALOR_LIQUIDO) VALUES (600, 1, 'C', 1.5, 0, 0, 0, 0, 0)");
        exec("INSERT INTO KORVA_PEC.ACERTO_LOTE (ID_ACERTO_LOTE, ID_ACERTO, ID_LOTE_ABATE) VALUES (600, 600, 600)");
        exec("DELETE FROM KORVA_PEC.ADIANTAMENTO_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 1");
        // A settled purchase advance of 10,000.00 and an unsettled one.
        exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, ORIGEM, VALOR, DATA_BAIXA, DATA_VENCIMENTO)\n"
             "VALUES (601, 1, 'A', 10000, TRUNC(SYSDATE), TRUNC(SYSDATE))");
        exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, ORIGEM, VALOR, DATA_VENCIMENTO)\n"
             "VALUES (602, 1, 'A', 500, TRUNC(SYSDATE) - 1)");
        exec("INSERT INTO KORVA_PEC.ADIANTAMENTO_COMPRA_GADO (ID_ADIANTAMENTO_COMPRA_GADO, ID_ORDEM_COMPRA_GADO, VALOR, TIPO,\n"
             " SEQUENCIAL_TITULO_PAGAR) VALUES (601, 1, 10000, 'COMPRA', 601)");
        exec("INSERT INTO KORVA_PEC.ADIANTAMENTO_COMPRA_GADO (ID_ADIANTAMENTO_COMPRA_GADO, ID_ORDEM_COMPRA_GADO, VALOR, TIPO,\n"
             " SEQUENCIAL_TITULO_PAGAR) VALUES (602, 1, 500, 'ICMS COMPRA', 602)");
        acerto = std::make_unique<db::Query>();
        acerto->setSql("SELECT * FROM KORVA_PEC.ACERTO WHERE ID_ACERTO = 600");
        upd.modifySQL.setText(
            "UPDATE KORVA_PEC.ACERTO SET VALOR_BRUTO = :VALOR_BRUTO, VALOR_LIQUIDO = :VALOR_LIQUIDO, VALOR_FUNRURAL = :VALOR_FUNRURAL,\n"
            " VALOR_DESPESAS = :VALOR_DESPESAS, VALOR_ADIANTAMENTO = :VALOR_ADIANTAMENTO, ADIANTAMENTO_COMPRA = :ADIANTAMENTO_COMPRA,\n"
            " VALOR_RESSARCIMENTO = :VALOR_RESSARCIMENTO, ICMS_ORIGEM_FRETE = :ICMS_ORIGEM_FRETE WHERE ID_ACERTO = :OLD_ID_ACERTO");
        acerto->cachedUpdates = true;
        acerto->updateObject = &upd;
        acerto->open();
    }
    void TearDown() override {
        acerto.reset();
        Notas::TearDown();
    }
    PortaParametrosAcerto porta(const QString& modo = "C") {
        PortaParametrosAcerto p;
        p.acerto = acerto.get();
        p.modo = modo;
        p.ordem = 1;
        p.codigoPecuarista = 2001;
        p.empresa = 1;
        p.posta = [this] {
            acerto->post();
            acerto->applyUpdates();
            acerto->commitUpdates();
        };
        return p;
    }
    // Runs the dialog: picks the advances whose keys are given, types the expense, presses OK.
    void executa(const PortaParametrosAcerto& p, const QList<int>& chaves, double despesa,
                 const std::function<void(TF_FaturamentoDetalheDesconto&)>& depois = {}) {
        TF_FaturamentoDetalheDesconto d(nullptr, p);
        ui::ModalDriver driver;
        driver.on("F_FaturamentoDetalheDesconto", [&](ui::Form&) -> int {
            for (int c : chaves) {
                EXPECT_TRUE(d.Q_Adiantamento->locate("CHAVE", c)) << c;
                d.DBGrid1->selectRow(d.Q_Adiantamento->recNo() - 1);
            }
            hands::press(d.B_Adiciona);
            d.NumEdit1->setValue(despesa);
            try {
                hands::press(d.B_Ok);
            } catch (const std::exception& e) {
                erros << ui::exceptionText(e);
            }
            if (depois) depois(d);
            return d.modalResult() ? d.modalResult() : int(ui::mrCancel);
        });
        d.situacao_lote = p.modo;
        d.showModal();
    }
    double valor(const char* coluna) {
        return scalar(QString("SELECT %1 FROM KORVA_PEC.ACERTO WHERE ID_ACERTO = 600").arg(coluna)).toDouble();
    }
    std::unique_ptr<db::Query> acerto;
    db::UpdateSql upd;
};

TEST_F(Parametros, OkRecalculatesTheSettlementFromTheLotsAndThePickedAdvances) {
    executa(porta(), {601}, 0);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    // 45,000.00 less 1.5 % Funrural; the purchase advance comes off the net value.
    EXPECT_DOUBLE_EQ(valor("VALOR_BRUTO"), 44325);
    EXPECT_DOUBLE_EQ(valor("VALOR_FUNRURAL"), 675);
    EXPECT_DOUBLE_EQ(valor("VALOR_LIQUIDO"), 34325);
    EXPECT_DOUBLE_EQ(valor("ADIANTAMENTO_COMPRA"), 10000);
    EXPECT_EQ(TF_FaturamentoDetalheDesconto::ParametrosConfirmados, 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA WHERE ID_ADIANTAMENTO_COMPRA_GADO = 601").toInt(), 1);
}

TEST_F(Parametros, AdvancesAboveTheGrossValueAreRefusedWithTheirAmounts) {
    exec("UPDATE KORVA_FIN.TITULO_PAGAR SET VALOR = 50000 WHERE SEQUENCIAL_TITULO_PAGAR = 601");
    exec("UPDATE KORVA_PEC.ADIANTAMENTO_COMPRA_GADO SET VALOR = 50000 WHERE ID_ADIANTAMENTO_COMPRA_GADO = 601");
    const QString ajuste = "! Ajuste a coluna \"Valor\" em Adiantamentos - Nota Fiscal de Entrada";
    struct Caso {
        double despesa;
        QString mensagem;
    } casos[] = {{0, "Operação não permitida! O Valor do Adiantamento (50.000,00) é maior que o Valor Bruto do Acerto (44.325,00)" + ajuste},
                 {100, "Operação não permitida! O Valor do Adiantamento (50.000,00) mais o Valor das Despesas (100,00) é maior que o "
                       "Valor Bruto do Acerto (44.226,50)" + ajuste}};
    for (const Caso& c : casos) {
        erros.clear();
        exec("DELETE FROM KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA");
        executa(porta(), {601}, c.despesa);
        EXPECT_EQ(erros, QStringList{c.mensagem});
        EXPECT_DOUBLE_EQ(valor("NVL(VALOR_BRUTO, 0)"), 0);
        EXPECT_EQ(TF_FaturamentoDetalheDesconto::ParametrosConfirmados, 0);
    }
    // A legal-person settlement is checked against its note instead: (c), then (d). The dialog reads the note's
    // value less Funrural and the advances already deducted in it itself.
    exec("UPDATE KORVA_PEC.ACERTO SET ACERTO_PESSOA_JURIDICA = 1 WHERE ID_ACERTO = 600");
    exec("INSERT INTO KORVA_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO_NOTA_FISCAL, ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA, VALOR, VALOR_LIQUIDO)\n"
         "VALUES (600, 600, 6001, 5100, 5000)");
    struct CasoPJ {
        double notaLiquido, liquidoAcerto, adiantamentoNota;
        QString inicio;
    } pj[] = {
        // P = 50,000.00 picked > the note's 5,000.00: (c).
        {5000, 0, 0, "Operação não permitida! O Valor do Adiantamento (50.000,00) é maior que o Valor da Nota Fiscal Pessoa Jurídica "
                     "menos Valor Funrural (5.000,00)"},
        // Within the note's 60,000.00 but above the settlement's net 8,000.00: (d).
        {60000, 8000, 0, "Operação não permitida! O Valor do Adiantamento (50.000,00) é maior que o Valor da Nota Fiscal Pessoa "
                         "Jurídica menos valor Funrural (60.000,00) e/ou maior que o valor liquido do Acerto (8.000,00)"},
        // 20,000.00 already deducted in the note count as well: 70,000.00 > 60,000.00, (c).
        {60000, 80000, 20000, "Operação não permitida! O Valor do Adiantamento (70.000,00) é maior que o Valor da Nota Fiscal "
                              "Pessoa Jurídica menos Valor Funrural (60.000,00)"},
    };
    for (const CasoPJ& c : pj) {
        exec("UPDATE KORVA_PEC.ACERTO_NOTA_FISCAL SET VALOR_LIQUIDO = :V WHERE ID_ACERTO_NOTA_FISCAL = 600", {{"V", c.notaLiquido}});
        exec("UPDATE KORVA_PEC.ACERTO SET VALOR_LIQUIDO = :V WHERE ID_ACERTO = 600", {{"V", c.liquidoAcerto}});
        exec("DELETE FROM KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 6001");
        if (c.adiantamentoNota > 0)
            exec("INSERT INTO KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA (ID_ADIANTAMENTO_NOTA_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, VALOR)\n"
                 "VALUES (6001, 6001, :V)",
                 {{"V", c.adiantamentoNota}});
        acerto->close();
        acerto->open();
        erros.clear();
        exec("DELETE FROM KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA");
        PortaParametrosAcerto p = porta();
        p.notaEntrada = 6001;
        executa(p, {601}, 0);
        ASSERT_EQ(erros.size(), 1);
        EXPECT_TRUE(erros[0].startsWith(c.inicio)) << erros[0].toStdString();
    }
}

TEST_F(Parametros, AdvancesAreAddedOnceAndOnlyWhenSettledOrNotYetDue) {
    TF_FaturamentoDetalheDesconto d(nullptr, porta());
    ui::ModalDriver driver;
    driver.on("F_FaturamentoDetalheDesconto", [&](ui::Form&) -> int {
        EXPECT_TRUE(d.Q_Adiantamento->locate("CHAVE", 602));
        d.DBGrid1->selectRow(d.Q_Adiantamento->recNo() - 1);
        prompts->answer(ui::mrOk, "O adiantamento está vencido! Efetue a liquidação do título 602");
        hands::press(d.B_Adiciona);
        exec("UPDATE KORVA_FIN.TITULO_PAGAR SET DATA_VENCIMENTO = TRUNC(SYSDATE) WHERE SEQUENCIAL_TITULO_PAGAR = 602");
        EXPECT_TRUE(d.Q_Adiantamento->locate("CHAVE", 602));
        d.DBGrid1->selectRow(d.Q_Adiantamento->recNo() - 1);
        hands::press(d.B_Adiciona);
        EXPECT_DOUBLE_EQ(d.NumEdit2->value(), 500);
        // An amount typed above the advance's maximum is refused on leaving its cell and stays pending; a
        // lower one is staged.
        EXPECT_TRUE(d.Q_TempAdiantamentoNotaEntrada->locate("ID_ADIANTAMENTO_COMPRA_GADO", 602));
        const int linha = d.Q_TempAdiantamentoNotaEntrada->recNo() - 1, coluna = d.DBGrid2->columnOfField("VALOR");
        for (int c : {0, 1, 3})
            EXPECT_FALSE(d.DBGrid2->model()->flags(d.DBGrid2->model()->index(linha, c)) & Qt::ItemIsEditable) << c;
        EXPECT_EQ(d.DBGrid2->column(coluna).color, QColor(Qt::yellow));
        prompts->answer(ui::mrOk, "O Valor informado 600,00 é maior que o valor máximo 500,00");
        hands::typeCell(d.DBGrid2, linha, coluna, "600");
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        EXPECT_EQ(d.Q_TempAdiantamentoNotaEntrada->state(), db::DataSetState::Edit);
        EXPECT_DOUBLE_EQ(d.NumEdit2->value(), 500);
        hands::typeCell(d.DBGrid2, linha, coluna, "200");
        EXPECT_DOUBLE_EQ(d.NumEdit2->value(), 200);
        EXPECT_DOUBLE_EQ(scalar("SELECT VALOR FROM KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA WHERE ID_ADIANTAMENTO_COMPRA_GADO = 602")
                             .toDouble(),
                         200);
        return int(ui::mrCancel);
    });
    d.showModal();
    // Closed without OK: the staged advances are gone.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA").toInt(), 0);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Parametros, AskedReimbursementAndTheSituationMode) {
    exec("UPDATE KORVA_PEC.PARAMETROS SET ADIANTAMENTO_ORDEM_COMPRA = 1 WHERE CODIGO_EMPRESA = 1");
    PortaParametrosAcerto p = porta();
    p.ressarcimentoAutomatico = "P";
    // With the order's advances only, the whole gross value is left for them: no balance, nothing asked.
    executa(p, {601}, 0);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_DOUBLE_EQ(valor("VALOR_RESSARCIMENTO"), 0);
    EXPECT_DOUBLE_EQ(valor("VALOR_LIQUIDO"), 34325);
    // Advances above the gross value leave a balance: asked, and the answer decides.
    exec("DELETE FROM KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA");
    exec("UPDATE KORVA_PEC.ADIANTAMENTO_COMPRA_GADO SET VALOR = 50000 WHERE ID_ADIANTAMENTO_COMPRA_GADO = 601");
    exec("UPDATE KORVA_PEC.ACERTO SET VALOR_ADIANTAMENTO = 0, ADIANTAMENTO_COMPRA = 0 WHERE ID_ACERTO = 600");
    acerto->close();
    acerto->open();
    prompts->answer(ui::mrYes, "possui(em) um saldo de (R$ 5.675,00)");
    executa(p, {601}, 0);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_DOUBLE_EQ(valor("VALOR_RESSARCIMENTO"), 5675);
    EXPECT_DOUBLE_EQ(valor("VALOR_LIQUIDO"), 0);
    EXPECT_DOUBLE_EQ(scalar("SELECT VALOR_RESSARCIMENTO FROM KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA").toDouble(), 5675);

    // Mode "R": the situation settlement gets the same gross value, advances C + I.
    exec("DELETE FROM KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA");
    exec("UPDATE KORVA_PEC.ADIANTAMENTO_COMPRA_GADO SET VALOR = 10000 WHERE ID_ADIANTAMENTO_COMPRA_GADO = 601");
    exec("UPDATE KORVA_PEC.ACERTO SET SITUACAO_ACERTO = 'R', VALOR_ADIANTAMENTO = 0, ADIANTAMENTO_COMPRA = 0 WHERE ID_ACERTO = 600");
    acerto->close();
    acerto->open();
    executa(porta("R"), {601}, 0);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_DOUBLE_EQ(valor("VALOR_BRUTO"), 44325);
    EXPECT_DOUBLE_EQ(valor("VALOR_ADIANTAMENTO"), 10000);
    EXPECT_DOUBLE_EQ(valor("VALOR_LIQUIDO"), 34325);
}

TEST_F(Parametros, OtherSettledOrdersOfTheRancherOfferTheirAdvancesAndTheFreeBalanceIsReimbursed) {
    // Order 6 of the same rancher: a settled purchase advance offered, an ICMS one not; order 8 is another rancher's.
    for (auto [id, ordem, valor, tipo] : {std::tuple{603, 6, 3000, "COMPRA"}, {604, 6, 700, "ICMS COMPRA"}, {605, 8, 900, "COMPRA"}}) {
        exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, ORIGEM, VALOR, DATA_BAIXA, DATA_VENCIMENTO)\n"
             "VALUES (:I, 1, 'A', :V, TRUNC(SYSDATE), TRUNC(SYSDATE))", {{"I", id}, {"V", valor}});
        exec("INSERT INTO KORVA_PEC.ADIANTAMENTO_COMPRA_GADO (ID_ADIANTAMENTO_COMPRA_GADO, ID_ORDEM_COMPRA_GADO, VALOR, TIPO,\n"
             " SEQUENCIAL_TITULO_PAGAR) VALUES (:I, :O, :V, :T, :I)", {{"I", id}, {"O", ordem}, {"V", valor}, {"T", tipo}});
    }
    exec("INSERT INTO KORVA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, SITUACAO_ACERTO) VALUES (608, 8, 'C')");
    exec("UPDATE KORVA_PEC.PARAMETROS SET ADIANTAMENTO_ORDEM_COMPRA = 0 WHERE CODIGO_EMPRESA = 1");
    PortaParametrosAcerto p = porta();
    p.ressarcimentoAutomatico = "S";
    TF_FaturamentoDetalheDesconto d(nullptr, p);
    ui::ModalDriver driver;
    driver.on("F_FaturamentoDetalheDesconto", [&](ui::Form&) -> int {
        // Offered only once the other order has a settlement.
        EXPECT_FALSE(d.Q_Adiantamento->locate("CHAVE", 603));
        exec("INSERT INTO KORVA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, SITUACAO_ACERTO) VALUES (606, 6, 'C')");
        hands::press(d.B_Remove);
        EXPECT_TRUE(d.Q_Adiantamento->locate("CHAVE", 603));
        EXPECT_EQ(d.Q_Adiantamento->fieldByName("DESC_TIPO").asString(), "ORDEM COMPRA - 6");
        EXPECT_FALSE(d.Q_Adiantamento->locate("CHAVE", 604));
        EXPECT_FALSE(d.Q_Adiantamento->locate("CHAVE", 605));
        EXPECT_DOUBLE_EQ(d.Q_Adiantamento->fieldByName("VALOR_TOTAL").asFloat(), 13500);
        // 6,000.00 of the 10,000.00 advance deducted: the free 4,000.00 of it is reimbursed, nothing of order 6's.
        EXPECT_TRUE(d.Q_Adiantamento->locate("CHAVE", 601));
        d.DBGrid1->selectRow(d.Q_Adiantamento->recNo() - 1);
        hands::press(d.B_Adiciona);
        EXPECT_TRUE(d.Q_TempAdiantamentoNotaEntrada->locate("ID_ADIANTAMENTO_COMPRA_GADO", 601));
        // The amount typed and Enter pressed in the cell: the amount is posted and OK runs.
        try {
            hands::typeCell(d.DBGrid2, d.Q_TempAdiantamentoNotaEntrada->recNo() - 1, d.DBGrid2->columnOfField("VALOR"), "6000",
                            hands::CellLeave::Enter);
        } catch (const std::exception& e) {
            erros << ui::exceptionText(e);
        }
        return d.modalResult() ? d.modalResult() : int(ui::mrCancel);
    });
    d.situacao_lote = "C";
    d.showModal();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_DOUBLE_EQ(valor("VALOR_RESSARCIMENTO"), 4000);
    EXPECT_DOUBLE_EQ(valor("VALOR_LIQUIDO"), 38325);
    EXPECT_EQ(scalar("SELECT ID_ADIANTAMENTO_COMPRA_GADO || '/' || VALOR || '/' || VALOR_RESSARCIMENTO\n"
                     "  FROM KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA").toString(), "601/6000/4000");
}

TEST_F(Parametros, WithEarlierLinksOfTheBudgetItemTheOrdersStagedRowsTakeTheAdvance) {
    // A situation settlement of order 1 already deducted 200.00 of budget item 310; order 2 stages its own row.
    exec("UPDATE KORVA_PEC.ADIANTAMENTO_COMPRA_GADO SET CODIGO_EMPENHO = 310 WHERE ID_ORDEM_COMPRA_GADO = 1");
    exec("INSERT INTO KORVA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, SITUACAO_ACERTO) VALUES (610, 1, 'R')");
    exec("INSERT INTO KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA (ID_ADIANTAMENTO_NOTA_ENTRADA, ID_ACERTO, CODIGO_EMPENHO, VALOR)\n"
         "VALUES (610, 610, 310, 200)");
    exec("INSERT INTO KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA (ID_ORDEM_COMPRA_GADO, CODIGO_EMPENHO, VALOR, TIPO,\n"
         " ID_ADIANTAMENTO_COMPRA_GADO) VALUES (2, 310, 50, 'COMPRA', 99)");
    exec("INSERT INTO KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA (ID_ORDEM_COMPRA_GADO, CODIGO_EMPENHO, VALOR, TIPO,\n"
         " ID_ADIANTAMENTO_COMPRA_GADO, SEQUENCIAL_TITULO_PAGAR) VALUES (1, 310, 70, 'COMPRA', 98, 98)");
    TF_FaturamentoDetalheDesconto d(nullptr, porta());
    ui::ModalDriver driver;
    driver.on("F_FaturamentoDetalheDesconto", [&](ui::Form&) -> int {
        EXPECT_TRUE(d.Q_Adiantamento->locate("CHAVE", 601));
        const double livre = d.Q_Adiantamento->fieldByName("VALOR").asFloat();
        d.DBGrid1->selectRow(d.Q_Adiantamento->recNo() - 1);
        hands::press(d.B_Adiciona);
        EXPECT_EQ(scalar("SELECT COUNT(*) || '/' || MAX(VALOR) FROM KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA\n"
                         " WHERE ID_ORDEM_COMPRA_GADO = 1").toString(),
                  QString("1/%1").arg(livre + 200));
        EXPECT_EQ(scalar("SELECT VALOR FROM KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA WHERE ID_ORDEM_COMPRA_GADO = 2").toInt(), 50);
        return int(ui::mrCancel);
    });
    d.showModal();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace notas_test
