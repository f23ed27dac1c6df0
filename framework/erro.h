#pragma once
// The application's exception window: every exception that escapes a handler of the module ends here.
#include <QString>
#include <exception>

#include "platform/ui/form.h"

class QTextEdit;
class QMenu;
class QAction;

namespace ui {
class Image;
class SpeedButton;
class PopupMenu;
class MenuItem;
}

class TF_Erro : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* owner = nullptr);

    ui::Image* Image2 = nullptr;  // the message icon
    QTextEdit* Memo1 = nullptr;
    ui::SpeedButton* SpeedButton1 = nullptr;
    ui::PopupMenu* PopupMenu1 = nullptr;
    ui::MenuItem* Copiarinformaestcnicas1 = nullptr;
    ui::MenuItem* Fechar1 = nullptr;

    QString sMensagemTecnica;

    void Translate(QObject* sender, const std::exception& e);
    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();

private:
    // Errors of the database's online accounting posting (their message holds "CTB_ONLINE") are not shown
    // as messages: the inconsistencies the posting recorded are listed, then cleared.
    static void ProcessarErroContabil();
};

extern TF_Erro* F_Erro;
