#pragma once
// The nature of operation (CFOP) of an outgoing item, as every item editor of an outgoing note checks and
// offers it: only outgoing natures, and, where the note detail asks for the check, the kind that fits the
// states of company and partner ("DE" in the same state, "EI" for a partner abroad, "FE" otherwise).
#include <QString>
#include <QVariant>

#include <functional>

class IDetalheItensSaida;
class TPainelTributosItem;
namespace ui {
class DBEdit;
}

struct NaturezaSaida {
    QString tipo, nome, operacao;
};

// The nature with that code; refused (message, focus back on `edit`, ui::Abort) when it does not exist or
// does not fit the states.
NaturezaSaida validaNaturezaSaida(IDetalheItensSaida& detalhe, ui::DBEdit* edit, const QVariant& codigo,
                                  double sequencialNotaSaida);
// Runs an item editor's nature-of-operation exit; the DIFAL tab of `painel` then follows the nature, also when
// the exit fails (the failure is then the one reported).
void reavaliaDifalDepois(TPainelTributosItem& painel, const std::function<void()>& saida);
// The lookup of natures the item may take, its search starting on column `colunaPadrao`; the chosen code, or
// null when cancelled. `nomeSemFiltro`: without the state check the first column is captioned "Nome", not
// "Descrição".
QVariant pesquisaNaturezaSaida(IDetalheItensSaida& detalhe, double sequencialNotaSaida, int colunaPadrao = 1,
                               bool nomeSemFiltro = false);

namespace db {
class DataSource;
}
namespace ui {
class DBText;
class GroupBox;
class PageControl;
class SpeedButton;
}  // namespace ui
class QBoxLayout;
class QWidget;

// The "Tributação" group of an outgoing item editor: the nature-of-operation edit with its lookup button and
// name, over the page control that receives the tax tabs. The button offers the natures the item may take,
// writes the chosen one into `coluna` and runs the edit's exit; F3 in the edit presses it.
struct GrupoTributacao {
    ui::GroupBox* grupo = nullptr;
    ui::DBEdit* natureza = nullptr;
    ui::SpeedButton* botao = nullptr;
    ui::DBText* nome = nullptr;
    ui::PageControl* paginas = nullptr;
};
GrupoTributacao montaGrupoTributacao(QWidget* janela, QBoxLayout* corpo, db::DataSource* itens,
                                     IDetalheItensSaida& detalhe, const char* nomeEdit, const QString& rotulo,
                                     const char* coluna, const char* nomeBotao, int colunaPadrao = 1);
