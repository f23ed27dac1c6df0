// The justification of advances left out of settlement 9801, typed and confirmed as a user would.
#include <gtest/gtest.h>

#include <memory>

#include "cattle/calculation/justificativa_adiantamento.h"
#include "platform/ui/controls.h"
#include "platform/ui/prompter.h"
#include "tests/support/temp_database.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace {

// Drives the justification window the way a clerk does: a two-letter text is confirmed and
// refused, then a full sentence is confirmed and recorded. The window reports the outcome through
// gravouJustificativa, while the log table in the temporary database shows what was really
// written. The scripted prompter stands in for message boxes and keeps their texts.
TEST(Justificativa, ThreeCharactersAtLeastThenRecorded) {
    korva::test::TempDatabase db(true, "FATURISTA");
    auto p = std::make_unique<ui::ScriptedPrompter>();
    // The pointer is taken before the move empties p, since the answers and texts are reached
    // through it later.
    ui::ScriptedPrompter* prompts = p.get();
    ui::ScopedPrompter scope(std::move(p));
    TF_ItemFaturamentoDetalheJustificativaAdiantamento janela(nullptr, 9801);
    janela.show();
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Justificativa Adiantamento Acerto"));
    hands::type(janela.edtJustificativa, QStringLiteral("ok"), hands::Leave::Stay);
    prompts->answer(ui::mrOk, QStringLiteral("ao menos 3 caracteres"));
    hands::press(janela.b_Confirmar);
    EXPECT_FALSE(janela.gravouJustificativa);
    EXPECT_EQ(db.host().scalar("SELECT COUNT(*) FROM KORVA_PEC.LOG_ADIANTAMENTO").toInt(), 0);
    hands::type(janela.edtJustificativa, QStringLiteral("adiantamento sera descontado no proximo acerto"),
                hands::Leave::Stay);
    hands::press(janela.b_Confirmar);
    EXPECT_TRUE(janela.gravouJustificativa);
    EXPECT_EQ(db.host().scalar("SELECT JUSTIFICATIVA || '|' || USUARIO FROM KORVA_PEC.LOG_ADIANTAMENTO WHERE ID_ACERTO = 9801")
                  .toString(),
              QStringLiteral("adiantamento sera descontado no proximo acerto|FATURISTA"));
    // A single text also proves that the accepted confirmation asked nothing.
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("É necessário informar uma justificativa contendo ao menos 3 caracteres.")});
}

}  // namespace
