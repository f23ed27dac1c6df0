#pragma once
// What the stand-alone note editors' lookups and exits share: the row-in-edit test, the focus that moves only
// to a control that can take it, F3 wired to a lookup, and the lookup dialogs over SQL whose parameters are
// bound at every opening of their query (Null when the user cancels).
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>

class QWidget;
namespace db {
class Query;
}
namespace ui {
class DBEdit;
}

bool editando(const db::Query* q);
void focaSePuder(QWidget* w);
// F3 in `edit` runs `clique`.
void ligaF3(ui::DBEdit* edit, std::function<void()> clique);

// Centres the dialog on the screen that holds `janela` (the primary screen without one) when it is next shown.
void centraNaTela(QWidget& dialogo, const QWidget* janela);

using ParametrosPesquisa = QList<QPair<QString, QVariant>>;
// The module's first lookup dialog (F_PesquisaGlobal); with `porPalavra` the SQL holds :WordSearch.
QVariant PesquisaGlobalParametros(const QString& sql, int resultado, bool porPalavra, const ParametrosPesquisa& parametros = {});
// The newer lookup dialog, single selection or word search.
QVariant PesquisaGlobal5Parametros(QWidget* dono, const QString& sql, int resultado, bool porPalavra,
                                   const ParametrosPesquisa& parametros);
// The word-search lookup window, preset on column `campo` and operator `operador`, centred on its owner's
// window, or with `naTela` on the screen that holds it.
QVariant PesquisaGlobal2Parametros(QWidget* dono, const QString& sql, int resultado, const ParametrosPesquisa& parametros,
                                   int campo = 1, int operador = 1, bool naTela = false);
