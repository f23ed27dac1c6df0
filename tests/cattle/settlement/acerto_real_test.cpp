// Situation settlements: the grid's menu, the refusal without a supplier registration and the order's
// details. The stores through the detail window, their payment lines, staged advances and the release are
// driven through that window in its own tests.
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
