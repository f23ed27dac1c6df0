#pragma once
// Atalhos para o Faturamento de Entrada: hidden commands of the billing main window, reached after a
// login confirmation. Every command checks the confirmed user's right itself, since its menu shortcut
// runs it whatever the state of its button.
#include "framework/form5.h"
#include "platform/ui/form.h"

namespace ui {
class CheckBox;
class MenuItem;
class PopupMenu;
class SpeedButton;
}  // namespace ui

class TF_FaturamentoEntradaAtalhos : public ui::Form {
    Q_OBJECT
  public:
    explicit TF_FaturamentoEntradaAtalhos(QWidget* owner = nullptr);

    ui::CheckBox* CheckBox1;
    ui::SpeedButton *SpeedButton2, *SpeedButton3, *SpeedButton4, *SpeedButton5, *B_Sair;
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem *VisualizaTodos1, *InsereAcertoReal1, *Recalcular1, *VisualizaAliquota1, *Utilizar221, *Sair1;
    // The user whose login opened the dialog (the session's user when none did).
    QString usuarioAutorizado;

    void FormShow();
    void SpeedButton3Click();
    void SpeedButton5Click();
    void SpeedButton2Click();
    void SpeedButton4Click();

    // The situation settlement window and the recalculation window (other units install them).
    static std::function<void(TF_FaturamentoEntradaAtalhos&)> AbreAcertoReal;
    static std::function<void(TF_FaturamentoEntradaAtalhos&, double lote)> AbreRecalculo;
};

// True when the user's employee row (matched by equality) has the named right set to 1; the right is a
// column name the caller fixes, never text from outside.
bool FuncionarioTemDireito(const QString& usuario, const QString& direito);
