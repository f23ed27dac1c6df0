// Weighing generation: weights, numbering, classes, qualities, replace, add, undo and the head-count cap.
#include <random>

#include "cattle/weighing/gera_pesagem_carcaca.h"
#include "platform/db/dates.h"
#include "platform/ui/controls.h"
#include "tests/cattle/weighing/pesagem_fixture.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

using namespace pesagem_test;

namespace {

class GeraPesagem : public Pesagem {
  protected:
    std::unique_ptr<TF_GeraPesagemCarcaca> janela(int previstas = 50) {
        loteVazio(previstas);
        // The lot's planned heads are those of its order's items.
        exec("UPDATE KORVA_PEC.ITEM_ORDEM_COMPRA_GADO SET QUANTIDADE = DECODE(ID_ESPECIE_GADO, 1, :Q, 0) WHERE "
             "ID_ORDEM_COMPRA_GADO = 1",
             {{"Q", previstas}});
        auto j = std::make_unique<TF_GeraPesagemCarcaca>(nullptr, lotePorId(70));
        auto gerador = std::make_shared<std::mt19937>(20261218u);
        j->aleatorio = [gerador](int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(*gerador); };
        j->show();
        return j;
    }
    static void parametros(TF_GeraPesagemCarcaca& j, double cabecas, double media, double especie = 1) {
        for (auto [campo, valor] : {std::pair{j.NumEdit1, cabecas}, {j.NumEdit2, media}, {j.NumEdit3, especie}})
            hands::type(campo, QString::number(valor).replace('.', ','));
    }
    db::ResultSet linhas() {
        return select("SELECT CARCACA1, CARCACA2, PESO1, PESO2, ID_QUALIDADE_CARCACA, ID_TIPIFICACAO_GADO, "
                      "ID_CLASSIFICACAO_PESAGEM, ORIGEM, MODIFICADO, ID_CARCACA_PESAGEM FROM KORVA_PEC.CARCACA_PESAGEM "
                      "WHERE ID_LOTE_ABATE = 70 ORDER BY ID_CARCACA_PESAGEM");
    }
};

TEST(ArredondaMeioQuilo, RaisesToTheNextHalfKilogram) {
    const std::pair<double, double> casos[] = {{120.0, 120.0}, {120.2, 120.5}, {120.5, 120.5}, {120.7, 121.0},
                                              {96.01, 96.5},   {139.5, 139.5}};
    for (auto [x, esperado] : casos) EXPECT_DOUBLE_EQ(arredondaMeioQuilo(x), esperado) << x;
}

TEST_F(GeraPesagem, TenHeadsNumberedWithWeightsAroundTheAverageAndTheLightestGetTheFirstQualities) {
    auto j = janela();
    parametros(*j, 10, 120);
    prompts->answer(ui::mrYes, "Deseja Gerar Pesagens").answer(ui::mrOk, "Processamento Concluído");
    hands::press(j->B_Sair);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    const db::ResultSet rs = linhas();
    ASSERT_EQ(rs.rows.size(), 10);
    for (int i = 0; i < 10; ++i) {
        const auto& r = rs.rows[i];
        EXPECT_EQ(r[0].toInt(), 2 * i + 1);
        EXPECT_EQ(r[1].toInt(), 2 * i + 2);
        const double p1 = r[2].toDouble(), p2 = r[3].toDouble();
        EXPECT_GE(p1, 96);
        EXPECT_LE(p1, 139.5);
        EXPECT_DOUBLE_EQ(std::fmod(p1 * 2, 1.0), 0.0) << p1;
        EXPECT_GE(p2, p1);
        EXPECT_LE(p2, p1 * 1.011 + 0.5) << p1;
        EXPECT_EQ(r[5].toInt(), 54);
        EXPECT_EQ(r[7].toString(), "M");
        EXPECT_EQ(r[8].toInt(), 0);
    }
    // The three lightest by half B got qualities 1, 2, 3 (the list without 24); the others keep 24.
    const db::ResultSet leves = select("SELECT ID_QUALIDADE_CARCACA FROM KORVA_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = 70 "
                                       "ORDER BY PESO2, ID_CARCACA_PESAGEM");
    EXPECT_EQ(leves.rows[0][0].toInt(), 1);
    EXPECT_EQ(leves.rows[1][0].toInt(), 2);
    EXPECT_EQ(leves.rows[2][0].toInt(), 3);
    for (int i = 3; i < 10; ++i) EXPECT_EQ(leves.rows[i][0].toInt(), 24);
    EXPECT_TRUE(j->SpeedButton2->isEnabled());
}

TEST_F(GeraPesagem, OneHeadWeighsTheAverageAndAClassOutsideEveryRangeIsZero) {
    auto j = janela();
    parametros(*j, 1, 120.3);
    prompts->answer(ui::mrYes).answer(ui::mrOk);
    hands::press(j->B_Sair);
    // A cow of 2 x 170 kg lies above every cow class of the demo (up to 320 kg).
    parametros(*j, 1, 170, 2);
    prompts->answer(ui::mrYes).answer(ui::mrNo, "substituí-las").answer(ui::mrOk);
    hands::press(j->B_Sair);
    const db::ResultSet rs = linhas();
    ASSERT_EQ(rs.rows.size(), 2);
    EXPECT_DOUBLE_EQ(rs.rows[0][2].toDouble(), 120.3);
    EXPECT_DOUBLE_EQ(rs.rows[0][3].toDouble(), 120.3);
    EXPECT_EQ(rs.rows[0][6].toInt(), 1);  // 240.6 kg: "Boi padrão" (240 to 400)
    EXPECT_EQ(rs.rows[1][6].toInt(), 0);
    EXPECT_EQ(rs.rows[1][0].toInt(), 3);
}

TEST_F(GeraPesagem, AddingContinuesTheNumberingReplacingRestartsItAndUndoRemovesOnlyGeneratedRows) {
    auto j = janela(60);
    pesagem(1, 39, 40, 120, 121);
    parametros(*j, 2, 130);
    prompts->answer(ui::mrYes).answer(ui::mrNo, "substituí-las").answer(ui::mrOk);
    hands::press(j->B_Sair);
    db::ResultSet rs = linhas();
    ASSERT_EQ(rs.rows.size(), 3);
    EXPECT_EQ(rs.rows[1][0].toInt(), 41);
    EXPECT_EQ(rs.rows[1][1].toInt(), 42);
    EXPECT_EQ(rs.rows[2][0].toInt(), 43);

    // Replace: the first row's larger half number less one, so 39/40 again, ids and origin kept.
    parametros(*j, 3, 110);
    prompts->answer(ui::mrYes).answer(ui::mrYes, "substituí-las").answer(ui::mrOk);
    hands::press(j->B_Sair);
    rs = linhas();
    ASSERT_EQ(rs.rows.size(), 3);
    EXPECT_EQ(rs.rows[0][0].toInt(), 39);
    EXPECT_EQ(rs.rows[0][1].toInt(), 40);
    EXPECT_EQ(rs.rows[0][7].toString(), "B");
    EXPECT_EQ(rs.rows[2][1].toInt(), 44);
    EXPECT_EQ(rs.rows[0][5].toInt(), 54);

    // Undo of 3 heads: only the two rows this window wrote go, newest first.
    prompts->answer(ui::mrYes, "Desfazer").answer(ui::mrOk);
    hands::press(j->SpeedButton2);
    rs = linhas();
    ASSERT_EQ(rs.rows.size(), 1);
    EXPECT_EQ(rs.rows[0][9].toInt(), 1);
    EXPECT_FALSE(j->SpeedButton2->isEnabled());
}

TEST_F(GeraPesagem, WhenTheQualityListRunsOutItsLastQualityIsReused) {
    auto j = janela(30);
    parametros(*j, 30, 120);
    prompts->answer(ui::mrYes).answer(ui::mrOk);
    hands::press(j->B_Sair);
    QList<int> qualidades;
    for (const auto& r : select("SELECT ID_QUALIDADE_CARCACA FROM KORVA_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = 70 "
                                "ORDER BY PESO2, ID_CARCACA_PESAGEM")
                             .rows)
        qualidades << r[0].toInt();
    // The demo has four qualities besides 24: the lightest nine take 1, 2, 3, then 4 six times.
    EXPECT_EQ(qualidades.mid(0, 9), (QList<int>{1, 2, 3, 4, 4, 4, 4, 4, 4}));
    EXPECT_EQ(qualidades.count(24), 21);
}

// Lot 6201 of the demo plant holds eight weighed heads of the 36 its order bought: the window offers the 36,
// its field takes them and 28 more are added to the eight; it shows the order's slaughter date, and the slaughter's start keeps its time.
TEST_F(GeraPesagem, ThePlannedHeadsAreTheOrdersAndTheStartKeepsItsTime) {
    exec("UPDATE KORVA_PEC.LOTE_ABATE SET DATA_INICIO = NULL WHERE ID_LOTE_ABATE = 6201");
    const LotePesagem l = lotePorId(6201);
    const int cabecas = scalar("SELECT SUM(I.QUANTIDADE) FROM KORVA_PEC.ITEM_ORDEM_COMPRA_GADO I, KORVA_PEC.LOTE_ABATE L WHERE "
                               "L.ID_LOTE_ABATE = 6201 AND I.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO").toInt();
    ASSERT_EQ(cabecas, 36);
    TF_GeraPesagemCarcaca j(nullptr, l);
    j.show();
    EXPECT_EQ(j.NumEdit1->value(), 36);
    EXPECT_EQ(j.lblDataAbate->caption(), l.dataAbate.toString("dd/MM/yyyy"));
    EXPECT_FALSE(j.lblDataAbate->caption().isEmpty());
    EXPECT_TRUE(hands::type(j.NumEdit1, "36"));  // the field takes the order's heads
    // Added to the eight weighed: 28 more reach the 36.
    hands::type(j.NumEdit1, "28");
    hands::type(j.NumEdit2, "120");
    hands::type(j.NumEdit3, "1");
    hands::type(j.MovrenDateTimeEdit1, db::serverToday().toString("dd/MM/yyyy"));
    hands::type(j.edtHoraAbate, "06:45");
    prompts->answer(ui::mrYes, "Deseja Gerar Pesagens")
        .answer(ui::mrNo, "deseja substituí-las?")
        .answer(ui::mrOk, "Processamento Concluído");
    hands::press(j.B_Sair);
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = 6201").toInt(), 36);
    const QDateTime inicio =
        db::fromJulian(scalar("SELECT DATA_INICIO FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 6201").toDouble());
    EXPECT_EQ(inicio, QDateTime(db::serverToday(), QTime(6, 45)));
}

// The lot's weighings are one save: a head the database refuses takes back the heads written before it.
TEST_F(GeraPesagem, AHeadTheDatabaseRefusesLeavesNoWeighingOfTheRun) {
    auto j = janela();
    db_->host().executeNative("CREATE TEMP TRIGGER RECUSA_PESAGEM BEFORE INSERT ON \"KORVA_PEC.CARCACA_PESAGEM\"\n"
                              "WHEN NEW.CARCACA1 = 7 BEGIN SELECT RAISE(ABORT, 'pesagem recusada'); END");
    parametros(*j, 10, 120);
    prompts->answer(ui::mrYes, "Deseja Gerar Pesagens");
    hands::press(j->B_Sair);
    EXPECT_EQ(erros.size(), 1);
    EXPECT_EQ(linhas().rows.size(), 0);
    EXPECT_EQ(prompts->pendingAnswers(), 0);
}

TEST_F(GeraPesagem, RefusalsWriteNothing) {
    auto j = janela(5);
    parametros(*j, 0, 120);
    prompts->answer(ui::mrOk, "É necessário informar os parâmetros!");
    hands::press(j->B_Sair);
    // More heads than the lot has: the field refuses them as it is left.
    prompts->answer(ui::mrOk, "Valor ultrapassa");
    EXPECT_FALSE(hands::type(j->NumEdit1, "6"));
    // The button refuses them too; no user reaches it past the field, so it is called directly.
    prompts->answer(ui::mrYes).answer(ui::mrOk, "Valor ultrapassa a Quantidade de Cabeças existente no Lote!");
    EXPECT_THROW(j->B_SairClick(nullptr), ui::Abort);
    EXPECT_EQ(linhas().rows.size(), 0);
    EXPECT_EQ(prompts->pendingAnswers(), 0);
}

}  // namespace
