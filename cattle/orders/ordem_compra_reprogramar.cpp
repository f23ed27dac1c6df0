#include "cattle/orders/ordem_compra_reprogramar.h"

#include <QVBoxLayout>

#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/error.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

TF_OrdemCompraReprogramar::TF_OrdemCompraReprogramar(QWidget* owner, double idOrdemCompraGado)
    : ui::Form(owner, "F_OrdemCompraReprogramar"), FIDOrdemCompraGado(idOrdemCompraGado) {
    setCaption("Reprogramar para Nova Data de Abate");
    auto* col = new QVBoxLayout(this);
    auto* barra = ui::addRow(col);
    btnReprogramar = new ui::SpeedButton(this, "btnReprogramar", "&Reprogramar");
    B_Sair = new ui::SpeedButton(this, "B_Sair", "&Sair");
    barra->addWidget(btnReprogramar);
    barra->addWidget(B_Sair);
    auto* datas = ui::addRow(col);
    edtDataAbate = ui::labelled(datas, "Nova Data de Abate", new ui::DateEdit(this, "edtDataAbate"));
    edtDataEmbarque = ui::labelled(datas, "Data Embarque", new ui::DateEdit(this, "edtDataEmbarque"));
    btnReprogramar->onClick = [this](QObject*) { btnReprogramarClick(); };
    B_Sair->onClick = [this](QObject*) { setModalResult(ui::mrCancel); };
    finishCreate();
}

bool TF_OrdemCompraReprogramar::ValidaReprogramacao() {
    const QDate hoje = db::serverToday();
    auto erro = [](const QString& t) {
        ui::showMessage(t, ui::MessageKind::Error);
        return false;
    };
    if (!edtDataAbate->date().isValid()) return erro("É obrigatório informar a Nova Data de Abate!");
    if (edtDataAbate->date() < hoje) return erro("A Nova Data de Abate não pode ser menor que HOJE!");
    if (!edtDataEmbarque->date().isValid()) return erro("É obrigatório informar a Data Embarque!");
    if (edtDataEmbarque->date() < hoje) return erro("A Data Embarque não pode ser menor que HOJE!");
    const db::ResultSet rs = db::defaultDatabase()->connection().select(
        "SELECT O.CODIGO_EMPRESA, NVL(P.ACEITE_NEGOCIACAO_FUTURA, 0), NVL(O.NEGOCIACAO_MERCADO_FUTURO, 0), "
        "NVL(O.SITUACAO_NEGOCIACAO_M_FUTURO, 'P'), CASE WHEN EXISTS (SELECT 1 FROM KORVA_PEC.REGISTRO_ABATE "
        "R, "
        "KORVA_PEC.LOTE_ABATE L WHERE L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO AND R.ID_LOTE_ABATE = "
        "L.ID_LOTE_ABATE) "
        "THEN 1 ELSE 0 END FROM KORVA_PEC.ORDEM_COMPRA_GADO O LEFT JOIN "
        "KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO P "
        "ON P.CODIGO_EMPRESA = O.CODIGO_EMPRESA WHERE O.ID_ORDEM_COMPRA_GADO = :ID",
        {{"ID", FIDOrdemCompraGado}});
    if (rs.rows.isEmpty()) return true;
    const auto& r = rs.rows[0];
    if (r.value(4).toInt() == 1)
        return erro("Operação não permitida! O Abate da Ordem de Compra já foi iniciado!");
    if (r.value(1).toInt() == 1 && r.value(2).toInt() == 1 && r.value(3).toString() == "A")
        return erro("Operação não permitida! A Negociação Mercado Futuro já foi aceita pelo produtor!");
    return true;
}

void TF_OrdemCompraReprogramar::btnReprogramarClick() {
    if (!ValidaReprogramacao()) return;
    if (ui::ask("Deseja mover a ordem de compra para nova data informada?") != ui::mrYes) return;
    auto& conn = db::defaultDatabase()->connection();
    try {
        const QVariant alcada = conn.scalar(
            "SELECT NVL(P.ATIVA_ALCADA_COMPRA, 0) FROM KORVA_PEC.ORDEM_COMPRA_GADO O, KORVA_PEC.PARAMETROS P "
            "WHERE O.ID_ORDEM_COMPRA_GADO = :ID AND P.CODIGO_EMPRESA = O.CODIGO_EMPRESA",
            {{"ID", FIDOrdemCompraGado}});
        conn.execute(
            "BEGIN KORVA_PEC.PKG_ORDEM_COMPRA_GADO.ATUALIZA_ORDEM_COMPRA_REPROC(:ID_ORDEM_COMPRA_GADO, "
            ":DATA_ABATE, "
            ":DATA_EMBARQUE, :ATIVA_ALCADA_COMPRA); END;",
            {{"ID_ORDEM_COMPRA_GADO", FIDOrdemCompraGado},
             {"DATA_ABATE", edtDataAbate->date()},
             {"DATA_EMBARQUE", edtDataEmbarque->date()},
             {"ATIVA_ALCADA_COMPRA", alcada.toInt()}});
    } catch (const db::DatabaseError& e) {
        ui::showMessage("Falha ao Reprogramar a Ordem de Compra!\rErro: " + e.text(), ui::MessageKind::Error);
        return;
    }
    setModalResult(ui::mrOk);
}
