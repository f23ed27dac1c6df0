#pragma once
// The order's bonus typed in the "Bônus" window: a new row with its fidelity percentage, then one row per lot,
// saved by the window itself.
#include <QList>

#include "cattle/settlement/bonus.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/modal.h"
#include "tests/support/user_hands.h"

namespace bonus_test {

struct BonusLote {
    int lote;
    double peso, acabamento;
};

// Answers the bonus list and its editor. `ordem`, when given, is the order the billing window would have
// current (the list takes it from that window when shown).
inline void respondeBonus(ui::ModalDriver& m, double fidelidade, const QList<BonusLote>& lotes, double ordem = 0) {
    m.on("F_Bonus", [ordem](ui::Form& f) {
        auto& b = static_cast<TF_Bonus&>(f);
        if (ordem != 0) b.ordem = ordem;
        korva::test::press(b.B_Novo);
        return int(ui::mrOk);
    });
    m.on("F_BonusDetalhe", [fidelidade, lotes](ui::Form& f) {
        auto& e = static_cast<TF_BonusDetalhe&>(f);
        korva::test::type(e.DBEdit1, QString::number(fidelidade).replace('.', ','));
        korva::test::type(e.DBMemo1, "Programa de fidelidade");
        for (const BonusLote& l : lotes) {
            korva::test::press(e.SpeedButton1);
            e.Q_BonusLote->fieldByName("ID_LOTE_ABATE").setAsFloat(l.lote);
            e.Q_BonusLote->fieldByName("BONUS_PESO").setAsFloat(l.peso);
            e.Q_BonusLote->fieldByName("BONUS_ACABAMENTO").setAsFloat(l.acabamento);
            e.Q_BonusLote->post();
        }
        korva::test::press(e.B_Grava);
        return int(ui::mrOk);
    });
}

}  // namespace bonus_test
