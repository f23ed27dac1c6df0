#pragma once
// Small helpers the payables windows share: the module's connection, a one-value query, the database user
// as the grants store it, a refused check (message, focus, silent abort) and a window's query.
#include <QString>
#include <QVariant>
#include <QWidget>
#include <initializer_list>
#include <utility>

#include "framework/korva.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/form.h"
#include "platform/ui/controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/menu.h"
#include "platform/ui/prompter.h"

namespace pagar {

inline db::Connection& conexao() { return db::defaultDatabase()->connection(); }

inline QVariant valor(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> p = {}) {
    return conexao().scalar(sql, p);
}

inline QString usuario() { return UsuarioBanco().trimmed().toUpper(); }

// The cost objects the connected database user may use.
inline const QString kObjetosDoUsuario =
    "SELECT OCF.CODIGO_OBJETO_CUSTO FROM KORVA_GER.OBJETO_CUSTO_FUNCIONARIO OCF\n"
    "  JOIN KORVA_RH.FUNCIONARIO FU ON FU.ID_FUNCIONARIO = OCF.ID_FUNCIONARIO WHERE FU.USERNAME = USER";
// The accounts of the unified chart whose number is the commitment :E, of the company :EMP or of its head company.
inline const QString kContasDoEmpenho =
    "SELECT CC.CODIGO_CONTA_CONTABIL FROM KORVA_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = :E AND (CC.CODIGO_EMPRESA = :EMP\n"
    "  OR CC.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL FI WHERE FI.CODIGO_EMPRESA_FILIAL = :EMP))";

inline const QString kCustoDaNota =
    "Operação não permitida ! Para ajustar a Distribuição Financeira de Títulos originados de Notas de Entrada, é "
    "necessário ajustar a Distribuição Financeira da Nota!";

[[noreturn]] inline void recusa(const QString& texto, ui::MessageKind tipo = ui::MessageKind::Error, QWidget* foco = nullptr) {
    ui::showMessage(texto, tipo);
    if (foco && foco->isEnabled() && foco->isVisible()) foco->setFocus();
    ui::silentAbort();
}

// A pop-up item that does what its button does, and only while that button is enabled.
inline void ligaAoBotao(ui::MenuItem* item, ui::SpeedButton* botao) {
    item->onClick = [botao](QObject*) {
        if (botao->isEnabled()) botao->click();
    };
}
inline ui::MenuItem* itemDoBotao(ui::PopupMenu* menu, const char* nome, const QString& legenda, const QString& atalho,
                                 ui::SpeedButton* botao) {
    ui::MenuItem* item = menu->addItem(nome, legenda, ui::textToShortCut(atalho));
    ligaAoBotao(item, botao);
    return item;
}

// A query of the window on the module's database, registered with it.
inline db::Query* novaQuery(ui::Form* f, const char* nome, const QString& sql) {
    auto* q = new db::Query(db::defaultDatabase());
    q->objectName = nome;
    q->setSql(sql);
    f->registerDataSet(q);
    return q;
}

}  // namespace pagar
