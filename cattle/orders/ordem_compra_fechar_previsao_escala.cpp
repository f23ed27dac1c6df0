/*
 * Closes or reopens the slaughter forecast of one production line for one day by calling a stored
 * procedure of korva_pec.pkg_escala_ordem_compra. The opener sets vIdLinhaProducao and vDataAbate
 * first; showing the window copies the date into the editor, and from then on the editor's date
 * counts. A single button serves both directions, told apart by its caption. Checks on the day's
 * orders come before the procedure, and mrOk is set only once it has run without a database error.
 */
#include "cattle/orders/ordem_compra_fechar_previsao_escala.h"

#include <QVBoxLayout>

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/ui/controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

TF_OrdemCompraFecharPrevisaoEscala::TF_OrdemCompraFecharPrevisaoEscala(QWidget* owner)
    : ui::Form(owner, "F_OrdemCompraFecharPrevisaoEscala") {
    setCaption("Fechar Previsão de Abate");
    auto* col = new QVBoxLayout(this);
    auto* barra = ui::addRow(col);
    btnFechar = new ui::SpeedButton(this, "btnFechar", "&Fechar Escala");
    B_Sair = new ui::SpeedButton(this, "B_Sair", "&Sair");
    barra->addWidget(btnFechar);
    barra->addWidget(B_Sair);
    edtDataAbate = ui::labelled(ui::addRow(col), "Data Abate", new ui::DateEdit(this, "edtDataAbate"));
    onShow = [this](ui::Form&) { edtDataAbate->setDate(vDataAbate); };
    btnFechar->onClick = [this](QObject*) { btnFecharClick(); };
    B_Sair->onClick = [this](QObject*) { setModalResult(ui::mrCancel); };
    finishCreate();
}

void TF_OrdemCompraFecharPrevisaoEscala::btnFecharClick() {
    const QDate data = edtDataAbate->date();
    if (!data.isValid()) {
        ui::showMessage("É Necessário informar a Data do Abate!", ui::MessageKind::Warning);
        return;
    }
    auto& conn = db::defaultDatabase()->connection();
    const std::initializer_list<std::pair<QString, QVariant>> chave = {{"L", vIdLinhaProducao}, {"D", data}};
    // The caption is the mode switch: this exact text, ampersand included, closes, and any other
    // text reopens, so rewording the button changes what it does.
    if (btnFechar->caption() == "&Fechar Previsão Abate") {
        if (ui::ask("Deseja Fechar a Previsão da Escala de Abate?") != ui::mrYes) return;
        // A blank status reads as PE, which is not among the four accepted codes, so one such
        // order stops the closing: with AP, FE and a blank, the loop stops at the third.
        const db::ResultSet rs = conn.select(
            "SELECT NVL(TRIM(SITUACAO), 'PE') FROM KORVA_PEC.ORDEM_COMPRA_GADO "
            "WHERE ID_LINHA_PRODUCAO = :L AND DATA_ABATE = :D AND TIPO_REGISTRO = 'C'",
            chave);
        if (rs.rows.isEmpty()) {
            ui::showMessage("Não possui ordem de compra para esta data informada!", ui::MessageKind::Warning);
            return;
        }
        for (const auto& r : rs.rows)
            if (!QStringList{"AP", "FE", "RE", "CA"}.contains(r.value(0).toString())) {
                ui::showMessage(
                    "É Necessário que todas as Ordens de Compra estejam fechadas, aprovadas ou recebidas! ",
                    ui::MessageKind::Warning);
                return;
            }
        // The COMMIT sits in the same block, so an exception in the procedure skips it. On error
        // the handler returns before setting a modal result, and the user can try again.
        try {
            conn.execute(
                "BEGIN korva_pec.pkg_escala_ordem_compra.fechar_previsao_escala(:L, :D); COMMIT; END;",
                chave);
        } catch (const db::DatabaseError& e) {
            ui::showMessage("Erro ao Fechar Escala: " + e.text(), ui::MessageKind::Warning);
            return;
        }
        setModalResult(ui::mrOk);
        return;
    }
    if (ui::ask("Deseja Reabrir a Previsão da Escala de Abate?") != ui::mrYes) return;
    // One lot with a closing date among the day's orders is enough to refuse the reopening.
    if (conn.scalar("SELECT COUNT(*) FROM KORVA_PEC.LOTE_ABATE L, KORVA_PEC.ORDEM_COMPRA_GADO O WHERE "
                    "L.ID_ORDEM_COMPRA_GADO = "
                    "O.ID_ORDEM_COMPRA_GADO AND O.ID_LINHA_PRODUCAO = :L AND O.DATA_ABATE = :D AND "
                    "L.DATA_FECHAMENTO IS NOT NULL",
                    chave)
            .toInt() > 0) {
        ui::showMessage("Não é permitido reabrir a previsão de abate, pois a escala já está fechada! ",
                        ui::MessageKind::Warning);
        return;
    }
    if (conn.scalar("SELECT COUNT(*) FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_LINHA_PRODUCAO = :L AND "
                    "DATA_ABATE = :D "
                    "AND TIPO_REGISTRO = 'C'",
                    chave)
            .toInt() == 0) {
        ui::showMessage("Não possui ordem de compra para esta data informada!", ui::MessageKind::Warning);
        return;
    }
    try {
        conn.execute("BEGIN korva_pec.pkg_escala_ordem_compra.reabrir_previsao_escala(:L, :D); COMMIT; END;",
                     chave);
    } catch (const db::DatabaseError& e) {
        ui::showMessage("Erro ao Fechar Escala: " + e.text(), ui::MessageKind::Warning);
        return;
    }
    setModalResult(ui::mrOk);
}
