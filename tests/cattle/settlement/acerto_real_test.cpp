// Situation settlements: the list per slaughter lot, the first store with its payment-form lines, later
// stores with the staged advances, and the release.
#include <QApplication>
#include <QKeyEvent>

#include "cattle/orders/ordem_compra_detalhe.h"
#include "cattle/settlement/acerto_real.h"
#include "cattle/settlement/parametros_acerto.h"
#include "tests/support/user_hands.h"
#include "tests/cattle/settlement/notas_fixture.h"

namespace hands = korva::test;

namespace notas_test {

class Situacao : public Notas {
  protected:
    OrdemSituacao ordem() {
        OrdemSituacao o;
        o.ordem = 1;
        o.empresa = 1;
        o.codigoPecuarista = 2001;
        o.pecuarista = "João Batista Ferreira";
        o.idEntidadeProprietario = 101;
        o.idPropriedade = 201;
        o.propriedade = "Fazenda São João";
        o.linhaProducao = 1;
        return o;
    }
};

TEST_F(Situacao, ANewSituationSettlementGetsItsPaymentLinesAndLaterStoresTakeTheStagedAdvances) {
    exec("INSERT INTO KORVA_VEN.TIPO_ENTIDADE (ID_TIPO_ENTIDADE, CODIGO_TIPO_ENTIDADE) SELECT 3, 3 FROM DUAL\n"
         " WHERE NOT EXISTS (SELECT 1 FROM KORVA_VEN.TIPO_ENTIDADE WHERE ID_TIPO_ENTIDADE = 3)");
    exec("INSERT INTO KORVA_VEN.RELACIONAMENTO_ENTIDADE (ID_ENTIDADE, ID_TIPO_ENTIDADE) SELECT 101, 3 FROM DUAL\n"
         " WHERE NOT EXISTS (SELECT 1 FROM KORVA_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = 101 AND ID_TIPO_ENTIDADE = 3)");
    exec("UPDATE KORVA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA SET DIAS = CASE WHEN PORCENTAGEM = 60 THEN 0 ELSE 30 END\n"
         " WHERE ID_ORDEM_COMPRA_GADO = 1");
    exec("UPDATE KORVA.CONFIG_KORVA SET EMPENHO_A_VISTA = 401, EMPENHO_A_PRAZO = 402");
    TF_FaturamentoDetalheSituacao j(nullptr, ordem());
    int acerto = 0;
    TF_FaturamentoDetalheSituacao::AbreDetalhe anterior = TF_FaturamentoDetalheSituacao::abreDetalhe();
    TF_FaturamentoDetalheSituacao::abreDetalhe() = [&](TF_FaturamentoDetalheSituacao& janela, int comando) {
        db::Query& q = *janela.Q_OutroAcerto;
        if (comando == 0) q.insert();
        else q.edit();
        acerto = int(q.fieldByName("ID_ACERTO").asInteger());
        q.fieldByName("VALOR_LIQUIDO").setValue(comando == 0 ? 10000 : 20000);
        q.post();
        q.applyUpdates();
        q.commitUpdates();
    };
    j.show();
    EXPECT_TRUE(j.Q_OutroAcerto->isEmpty());
    hands::press(j.SpeedButton4);  // Inclui
    EXPECT_EQ(j.situacao_outroacerto, "A");
    // One row per slaughter lot of the order.
    EXPECT_EQ(j.Q_OutroAcerto->recordCount(), 1);
    EXPECT_EQ(scalar("SELECT SITUACAO_ACERTO || ENCERRADO FROM KORVA_PEC.ACERTO WHERE ID_ACERTO = :A", {{"A", acerto}}).toString(), "R0");
    EXPECT_EQ(scalar("SELECT COUNT(*) || '/' || SUM(VALOR) || '/' || MIN(CODIGO_EMPENHO) || '/' || MAX(CODIGO_EMPENHO)\n"
                     "  FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO = :A", {{"A", acerto}}).toString(),
              "2/10000/401/402");

    // Altered with a staged advance: the advance becomes a link of the settlement, the lines follow the value.
    PreparaTempAdiantamentos();
    exec("INSERT INTO KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA (ID_ORDEM_COMPRA_GADO, CODIGO_EMPENHO, VALOR, TIPO,\n"
         " ID_ADIANTAMENTO_COMPRA_GADO, TITULO_PAGAR) VALUES (1, 310, 700, 'COMPRA', 77, 0)");
    hands::press(j.SpeedButton5);  // Altera
    EXPECT_EQ(scalar("SELECT VALOR || '/' || NVL(SEQUENCIAL_NOTA_ENTRADA, 0) || '/' || ID_ADIANTAMENTO_COMPRA_GADO\n"
                     "  FROM KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA WHERE ID_ACERTO = :A", {{"A", acerto}}).toString(),
              "700/0/77");
    EXPECT_EQ(scalar("SELECT SUM(VALOR) FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO = :A", {{"A", acerto}}).toDouble(), 20000);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA").toInt(), 0);

    // A closed situation settlement is released on the question alone: no right of the settlement window asked.
    exec("UPDATE KORVA_PEC.ACERTO SET ENCERRADO = 1 WHERE ID_ACERTO = :A", {{"A", acerto}});
    j.AtivaQueryAcerto();
    j.show();
    exec("UPDATE KORVA_RH.FUNCIONARIO SET LIBERAR_ACERTO = 0 WHERE USERNAME = 'FATURISTA'");
    prompts->answer(ui::mrNo, "Deseja liberar o Acerto selecionado?");
    EXPECT_TRUE(korva::test::press(j, "SpeedButton3"));
    EXPECT_EQ(scalar("SELECT ENCERRADO FROM KORVA_PEC.ACERTO WHERE ID_ACERTO = :A", {{"A", acerto}}).toInt(), 1);
    prompts->answer(ui::mrYes, "Deseja liberar o Acerto selecionado?").answer(ui::mrOk, "Acerto Liberado!");
    EXPECT_TRUE(korva::test::press(j, "SpeedButton3"));
    EXPECT_EQ(scalar("SELECT ENCERRADO FROM KORVA_PEC.ACERTO WHERE ID_ACERTO = :A", {{"A", acerto}}).toInt(), 0);
    TF_FaturamentoDetalheSituacao::abreDetalhe() = anterior;
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The grid's menu: Ctrl+P opens the settlement parameters on the situation settlement, Ctrl+I the
// financial documents, Ctrl+Delete the delete action.
TEST_F(Situacao, TheGridMenuKeysReachTheParametersDocumentsAndActions) {
    TF_FaturamentoDetalheSituacao j(nullptr, ordem());
    j.show();
    int documentos = 0, comandos = 0;
    auto docAnterior = TF_FaturamentoDetalheSituacao::abreDocumentos();
    auto detAnterior = TF_FaturamentoDetalheSituacao::abreDetalhe();
    TF_FaturamentoDetalheSituacao::abreDocumentos() = [&](TF_FaturamentoDetalheSituacao&) { ++documentos; };
    TF_FaturamentoDetalheSituacao::abreDetalhe() = [&](TF_FaturamentoDetalheSituacao&, int) { ++comandos; };
    exec("INSERT INTO KORVA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, ID_PROPRIEDADE_RURAL, SITUACAO_ACERTO, ENCERRADO,\n"
         " VALOR_LIQUIDO, DATA) VALUES (880, 1, 201, 'R', 0, 100, TRUNC(SYSDATE))");
    j.AtivaQueryAcerto();
    ASSERT_FALSE(j.Q_OutroAcerto->isEmpty());
    ui::ModalDriver m;
    int parametros = 0;
    m.on("F_FaturamentoDetalheDesconto", [&](ui::Form&) {
        ++parametros;
        return int(ui::mrCancel);
    });
    auto tecla = [&](Qt::Key k, Qt::KeyboardModifiers mods) {
        QApplication::setActiveWindow(&j);
        j.DBGrid1->setFocus();
        QKeyEvent e(QEvent::KeyPress, k, mods);
        QApplication::sendEvent(j.DBGrid1, &e);
    };
    tecla(Qt::Key_P, Qt::ControlModifier);
    tecla(Qt::Key_I, Qt::ControlModifier);
    tecla(Qt::Key_Delete, Qt::ControlModifier);
    TF_FaturamentoDetalheSituacao::abreDocumentos() = docAnterior;
    TF_FaturamentoDetalheSituacao::abreDetalhe() = detAnterior;
    EXPECT_EQ(parametros, 1);
    EXPECT_EQ(documentos, 1);
    EXPECT_EQ(comandos, 1);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Situacao, WithoutSupplierRegistrationNoSettlementIsAdded) {
    exec("DELETE FROM KORVA_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = 101");
    TF_FaturamentoDetalheSituacao j(nullptr, ordem());
    j.show();
    prompts->answer(ui::mrOk, "É necessário cadastrar o Pecuarista como Fornecedor!");
    hands::press(j.SpeedButton4);  // Inclui
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.ACERTO WHERE SITUACAO_ACERTO = 'R'").toInt(), 0);
}

TEST_F(Situacao, DetailsOpensThePurchaseOrderInItsEditor) {
    TF_FaturamentoDetalheSituacao j(nullptr, ordem());
    j.show();
    ui::ModalDriver m;
    QVariant mostrada;
    m.on("F_OrdemCompraDetalhe", [&](ui::Form& f) {
        auto& o = static_cast<TF_OrdemCompraDetalhe&>(f);
        mostrada = o.MainTable->fieldByName("Número Ordem Compra").value();
        if (o.MainTable->state() != db::DataSetState::Browse) o.MainTable->cancel();
        return int(ui::mrCancel);
    });
    EXPECT_EQ(j.B_Grava->caption(), "&Detalhes");
    hands::press(j.B_Grava);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_EQ(mostrada.toInt(), 1);
}

}  // namespace notas_test
