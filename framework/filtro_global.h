#pragma once
// Selection-criterion editor of the older browse windows: the user writes a condition over the fields of
// the list (helped by buttons that type comparisons, ranges, patterns and connectives) and chooses an
// ordering; the dialog validates the result against the database and hands back the new SQL text.
//
// The condition is the user's own text, but it may do no more than filter the list: it is read as a
// condition over the query's own columns (comparisons, LIKE, IN, BETWEEN, IS [NOT] NULL, AND/OR/NOT,
// parentheses, literals and a few functions), its literals become bound parameters, and anything else is
// refused with a message, the user's text kept.
#include <QString>
#include <QStringList>

#include "platform/db/params.h"
#include "platform/ui/form.h"

class QListWidget;

namespace db {
class Query;
}

namespace ui {
class CheckBox;
class Memo;
class PageControl;
class SpeedButton;
class TabSheet;
}  // namespace ui

// Reads a condition over `colunas` and rewrites it with every column quoted and every literal bound as a
// new parameter added to `valores` (names that `ocupados` does not use). Raises std::runtime_error
// explaining what is not accepted.
QString CondicaoFiltroSegura(const QString& condicao, const QStringList& colunas, const QStringList& ocupados,
                             db::Params& valores);

class TF_FiltroGlobal : public ui::Form {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal(QWidget* owner = nullptr);
    ~TF_FiltroGlobal() override;

    ui::PageControl* PageControl1 = nullptr;
    ui::TabSheet* TabSheet1 = nullptr;  // "Critério de Seleção"
    ui::TabSheet* TabSheet2 = nullptr;  // "Classificação"
    QListWidget* ListFieldWhere = nullptr;
    ui::Memo* MemoWhere = nullptr;
    ui::SpeedButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr,
                    *SpeedButton4 = nullptr, *SpeedButton5 = nullptr, *SpeedButton6 = nullptr,
                    *SpeedButton7 = nullptr, *SpeedButton8 = nullptr, *SpeedButton9 = nullptr,
                    *SpeedButton10 = nullptr, *SpeedButton11 = nullptr, *SpeedButton12 = nullptr,
                    *SpeedButton13 = nullptr, *SpeedButton14 = nullptr, *SpeedButton15 = nullptr,
                    *SpeedButton16 = nullptr;
    QListWidget* ListFieldOrder = nullptr;
    QListWidget* ListFieldOrderSelect = nullptr;
    ui::SpeedButton* B_adiciona = nullptr;
    ui::SpeedButton* B_Remove = nullptr;
    ui::CheckBox* ckDesc = nullptr;
    ui::SpeedButton* B_OK = nullptr;
    ui::SpeedButton* B_Cancela = nullptr;
    db::Query* Query1 = nullptr;

    QString ResultCommand;
    // One entry per parameter of the browse query (value, name, type), then the condition's bound literals.
    db::Params ParametersValues;
    int ParametersCount = 0;
    QString SQL_MAINTABLE;
    QString CONDICAO_EXTRA;

    // The ordering list as comma text (an item with a blank in double quotes).
    QString ordemCommaText() const;
    void setOrdemCommaText(const QString& texto);

    QString Filtro(db::Query& MTable, bool Oculto);
    QString Expressao(const QString& titulo, const QString& operador);
    QString ExpressaoLike(int modo);
    void Periodo();
    void B_OKClick();
    void B_adicionaClick();
    void B_RemoveClick();

private:
    QString campoSelecionado() const;
    QString formataValor(const QString& valor);
    void acrescenta(const QString& texto);
    db::Query* MTable = nullptr;
    QString StrWhere;
};
