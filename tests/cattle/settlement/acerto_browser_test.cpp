// The settlements of an order opened from its detail window, and their payment-form lines.
#include <QApplication>

#include "cattle/orders/portas_faturamento.h"
#include "cattle/settlement/acerto.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/ui/grids.h"
#include "tests/cattle/settlement/acerto_fixture.h"
#include "tests/support/painted.h"

namespace acerto_test {

// The settlement's notes grid paints each note in its legend's colour: the day's issued note in that of
// "* Emitidas".
TEST_F(Acerto, TheNotesGridPaintsANoteInItsLegendsColour) {
    TF_FaturamentoDetalhe& d = abreDocumento(81);
    ASSERT_TRUE(d.Q_Acerto->locate("ID_ACERTO", 810));
    ASSERT_TRUE(d.Q_ExibeNF->locate("SEQUENCIAL_NOTA", 8101));
    ASSERT_EQ(d.Q_ExibeNF->fieldByName("SITUACAO").asString(), "A");
    const int linha = d.Q_ExibeNF->recNo() - 1;
    d.DBGridDevolucoes->clearSelection();
    d.DBGrid1->setFocus();
    QApplication::processEvents();
    const QColor emitidas = d.legendaNotas.emitidas;
    ASSERT_NE(emitidas, QColor(Qt::black));
    EXPECT_GT(korva::test::pixelsInRow(*d.DBGridDevolucoes, linha, emitidas), 0);
}

// The header shows the order's codes, property, distances, opening, closing and approval, with its three
// look-up buttons disabled.
TEST_F(Acerto, TheHeaderShowsTheOrdersCodesDistancesAndItsOpeningClosingAndApproval) {
    exec("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET DATA_FECHAMENTO = TO_DATE('03/12/2026', 'DD/MM/YYYY'), "
         "USUARIO_FECHAMENTO = 'FECHOU', DATA_APROVACAO = TO_DATE('04/12/2026', 'DD/MM/YYYY'), USUARIO_APROVACAO = 'APROVOU', "
         "DATA_COMPRA = TO_DATE('01/12/2026', 'DD/MM/YYYY'), USUARIO = 'COMPROU' WHERE ID_ORDEM_COMPRA_GADO = 71");
    exec("UPDATE KORVA_PEC.PROPRIEDADE_RURAL SET DISTANCIA_ASFALTO = 35, DISTANCIA_TERRA = 12 WHERE ID_PROPRIEDADE_RURAL = "
         "(SELECT ID_PROPRIEDADE_RURAL FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 71)");
    const db::ResultSet o = db_->host().select(
        "SELECT A.CODIGO_ENTIDADE, P.CODIGO_ENTIDADE, PR.DESCRICAO FROM KORVA_PEC.ORDEM_COMPRA_GADO O "
        "JOIN KORVA_VEN.ENTIDADE A ON A.ID_ENTIDADE = O.ID_ENTIDADE_ACESSOR JOIN KORVA_VEN.ENTIDADE P "
        "ON P.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO JOIN KORVA_PEC.PROPRIEDADE_RURAL PR "
        "ON PR.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL WHERE O.ID_ORDEM_COMPRA_GADO = 71");
    ASSERT_EQ(o.rows.size(), 1);
    TF_FaturamentoDetalhe& d = abreDocumento();
    auto texto = [&](const char* nome) {
        auto* e = d.findChild<ui::DBEdit*>(nome);
        return e ? e->text().trimmed() : QString("<" + QString(nome) + " ausente>");
    };
    const std::pair<const char*, QString> campos[] = {
        {"DBEdit9", o.rows[0][0].toString()}, {"DBEdit10", o.rows[0][1].toString()}, {"DBEdit11", o.rows[0][2].toString()},
        {"DBEdit12", "35,00"}, {"DBEdit13", "12,00"}, {"DBEdit14", "47,00"}, {"DBEdit15", "01/12/2026"}, {"DBEdit16", "COMPROU"},
        {"DBEdit17", "03/12/2026"}, {"DBEdit18", "FECHOU"}, {"DBEdit19", "04/12/2026"}, {"DBEdit20", "APROVOU"}};
    for (const auto& [nome, esperado] : campos) EXPECT_EQ(texto(nome), esperado) << nome;
    for (ui::SpeedButton* b : {d.SpeedButton10, d.SpeedButton11, d.SpeedButton12}) {
        EXPECT_TRUE(b->isVisible()) << b->objectName().toStdString();
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    }
    d.grab().save("/tmp/faturamento_detalhe_cabecalho.png");
    EXPECT_LE(d.width(), 1366);
    EXPECT_LE(d.height(), 768);
}

// Deleting the order's settlements inside a transaction someone else opened leaves that transaction open:
// rolled back, every settlement is still there.
TEST_F(Acerto, DeletingTheSettlementsLeavesTheCallersTransactionToTheCaller) {
    TF_FaturamentoDetalhe& d = abreDocumento(81);
    const int antes = conta("KORVA_PEC.ACERTO", "ID_ORDEM_COMPRA_GADO = 81");
    ASSERT_GT(antes, 0);
    db::Database& base = *db::defaultDatabase();
    base.startTransaction();
    d.ExcluiAcerto();
    ASSERT_TRUE(base.inTransaction());
    base.rollback();
    EXPECT_EQ(conta("KORVA_PEC.ACERTO", "ID_ORDEM_COMPRA_GADO = 81"), antes);
}

TEST_F(Acerto, TheOrderSettlementsListItsPaymentLinesAndANewLineIsASettlementLine) {
    TF_FaturamentoDetalhe& d = abreDocumento();
    novaLinha(d, 1000.00, 15.00, 985.00);
    d.GravaAcerto("N", 1.5, 71);
    ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    const QVariant acerto = scalar("SELECT ID_ACERTO FROM KORVA_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = 71");
    exec("UPDATE KORVA_PEC.ACERTO SET VALOR_LIQUIDO = 0.25 WHERE ID_ACERTO = :A", {{"A", acerto}});
    RegistraJanelasFaturamento();
    ui::ModalDriver m;
    int linhas = -1;
    m.on("F_Acerto", [&](ui::Form& f) {
        auto& a = static_cast<TF_Acerto&>(f);
        EXPECT_EQ(a.MainTable->recordCount(), 1);
        hands::press(a.B_Altera);
        return int(ui::mrOk);
    });
    m.on("F_AcertoDetalhe", [&](ui::Form& f) {
        auto& det = static_cast<TF_AcertoDetalhe&>(f);
        linhas = det.Q_FormaPagamento->recordCount();
        hands::press(det.SpeedButton1);
        return int(ui::mrCancel);
    });
    m.on("F_AcertoDetalheItem", [&](ui::Form& f) {
        auto& item = static_cast<TF_AcertoDetalheItem&>(f);
        db::Query& l = *item.MainTable;
        hands::type(item.DBEdit1, "2");
        EXPECT_EQ(l.fieldByName("DATA").asString(), db::serverToday().addDays(30).toString("dd/MM/yyyy"));
        EXPECT_EQ(l.fieldByName("CODIGO_EMPENHO").asInteger(), 402) << "30 days: term commitment";
        EXPECT_FALSE(item.DBDateEdit1->isEnabled());
        hands::choose(item.DBLookupComboBox1, "DP");
        EXPECT_EQ(l.fieldByName("SEQUENCIAL_ESPECIE_TITULO").asInteger(), 1);
        hands::type(item.DBEdit3, "50");
        EXPECT_DOUBLE_EQ(l.fieldByName("VALOR").asFloat(), 0.12) << "0.125 goes to the even neighbour";
        hands::press(item.B_Grava);
        return int(ui::mrOk);
    });
    faturamento::abreAcerto(nullptr, 71);
    ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_EQ(linhas, 2);
    const db::ResultSet rs = db_->host().select(
        "SELECT ID_ACERTO_FORMA_PAGAMENTO, SITUACAO_PAGAMENTO, VALOR, SEQUENCIAL_TITULO_PAGAR FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO "
        "WHERE ID_ACERTO = :A ORDER BY ID_ACERTO_FORMA_PAGAMENTO DESC",
        {{"A", acerto}});
    ASSERT_EQ(rs.rows.size(), 3);
    EXPECT_GT(rs.rows[0][0].toDouble(), 0);
    EXPECT_EQ(rs.rows[0][1].toString(), "C");
    EXPECT_DOUBLE_EQ(rs.rows[0][2].toDouble(), 0.12);
    EXPECT_FALSE(rs.rows[0][3].isNull()) << "the database gave the new line its payable";
}

}  // namespace acerto_test

#include <QTest>

#include "cattle/settlement/bonus.h"
#include "framework/pesquisa_global5.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace acerto_test {

TEST_F(Acerto, TheBonusNeedsItsJustificationAndItsLotRowsAreWrittenAsPosted) {
    // "Bônus" shows for an order in the bonus programme of a company that runs it.
    exec("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET PARTICIPA_PROGRAMA_BONUS = 1 WHERE ID_ORDEM_COMPRA_GADO = 71");
    exec("UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET PROGRAMA_BONUS = 1");
    TF_FaturamentoDetalhe& d = abreDocumento();
    ui::ModalDriver m;
    m.on("F_Bonus", [&](ui::Form& f) {
        auto& b = static_cast<TF_Bonus&>(f);
        hands::press(b.B_Novo);
        hands::press(b.B_Altera);  // the bonus saved, changed again
        return int(ui::mrOk);
    });
    m.on("F_PesquisaGlobal5", [&](ui::Form& f) {
        auto& p = static_cast<TF_PesquisaGlobal5&>(f);
        EXPECT_TRUE(p.Query->locate(p.Query->field(0).fieldName(), 71));
        return int(ui::mrOk);
    });
    int vez = 0;
    m.on("F_BonusDetalhe", [&](ui::Form& f) {
        auto& e = static_cast<TF_BonusDetalhe&>(f);
        ui::DBGrid* g = e.cxGrid1;
        auto coluna = [g](const char* campo) { return g->columnOfField(campo); };
        if (++vez == 1) {
            hands::type(e.DBEdit1, "1500,00");
            prompts->answer(ui::mrOk, "É necessário informar a justificativa! ");
            hands::press(e.SpeedButton1);  // the bonus row is saved first: refused without justification
            EXPECT_EQ(e.Q_BonusLote->recordCount(), 0);
            hands::type(e.DBMemo1, "Fidelidade de dez anos");
            hands::press(e.SpeedButton1);
            // The lot is chosen with the button of its cell; a new lot row needs no justification.
            const QRect botao = g->cellButtonRect(g->model()->index(0, coluna("NUMERO_LOTE")));
            EXPECT_FALSE(botao.isEmpty());
            QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, botao.center());
            EXPECT_EQ(e.Q_BonusLote->fieldByName("ID_LOTE_ABATE").asInteger(), 71);
            hands::typeCell(g, 0, coluna("BONUS_PESO"), "2,5");
            hands::press(e.B_Grava);  // the lot row typed is posted on closing
        } else {
            hands::typeCell(g, 0, coluna("BONUS_PESO"), "3");
            prompts->answer(ui::mrOk, "É necessário informar a justificativa! ");
            hands::press(e.B_Grava);  // refused: a changed lot row needs its justification
            EXPECT_TRUE(e.isVisible());
            hands::typeCell(g, 0, coluna("JUSTIFICATIVA"), QString(1024, 'x'));
            hands::press(e.B_Grava);
        }
        return int(ui::mrOk);
    });
    hands::press(d.B_Bonus);
    ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_EQ(scalar("SELECT JUSTIFICATIVA FROM KORVA_PEC.BONUS_PECUARISTA WHERE ID_ORDEM_COMPRA_GADO = 71").toString(),
              "Fidelidade de dez anos");
    EXPECT_EQ(scalar("SELECT LENGTH(JUSTIFICATIVA) FROM KORVA_PEC.BONUS_PECUARISTA_LOTE WHERE ID_LOTE_ABATE = 71").toInt(), 1024);
    EXPECT_DOUBLE_EQ(scalar("SELECT BONUS_PESO FROM KORVA_PEC.BONUS_PECUARISTA_LOTE WHERE ID_LOTE_ABATE = 71").toDouble(), 3);

    exec("UPDATE KORVA_RH.FUNCIONARIO SET ALTERAR_PROGRAMA_BONUS = 0 WHERE USERNAME = 'FATURISTA'");
    prompts->answer(ui::mrOk, "Funcionário sem permissão para esta Operação!");
    hands::press(d.B_Bonus);
}

}  // namespace acerto_test
