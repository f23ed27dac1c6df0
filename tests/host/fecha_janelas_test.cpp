// The host's end of an offscreen run: every window on show is closed, including one a closing window opens,
// without touching a window a closing one deleted, and without looping on a window that refuses to close.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "host/fecha_janelas.h"

namespace {

class Janela : public QWidget {
public:
    std::function<void()> aoFechar;
    bool recusa = false;
    int fechamentos = 0;

protected:
    void closeEvent(QCloseEvent* e) override {
        ++fechamentos;
        if (recusa) {
            e->ignore();
            return;
        }
        if (aoFechar) aoFechar();
        e->accept();
    }
};

TEST(FechaJanelas, EveryWindowOnShowIsClosedEvenOnesOpenedOrDeletedByAClosingWindow) {
    auto principal = std::make_unique<Janela>();
    std::unique_ptr<Janela> seguinte;  // made and shown only when the main window closes
    auto nuncaAberta = std::make_unique<Janela>();  // made and never shown
    QPointer<Janela> dona = new Janela;
    QPointer<Janela> dependente = new Janela;  // deleted by its owner's closing
    dona->aoFechar = [&] { delete dependente.data(); };
    principal->aoFechar = [&] {
        seguinte = std::make_unique<Janela>();
        seguinte->show();
    };
    for (QWidget* w : std::initializer_list<QWidget*>{principal.get(), dona.data(), dependente.data()}) w->show();
    // The dependent window comes after its owner whichever order the application lists them in: if it comes
    // first it is simply closed before being deleted.
    host::closeShownWindows();
    EXPECT_FALSE(principal->isVisible());
    ASSERT_TRUE(seguinte);
    EXPECT_FALSE(seguinte->isVisible());
    EXPECT_EQ(seguinte->fechamentos, 1);
    EXPECT_EQ(nuncaAberta->fechamentos, 0);
    EXPECT_TRUE(dependente.isNull() || !dependente->isVisible());
    ASSERT_FALSE(dona.isNull());
    EXPECT_FALSE(dona->isVisible());
    delete dona.data();
    delete dependente.data();
}

TEST(FechaJanelas, AWindowThatRefusesStaysWithoutStoppingTheOthers) {
    Janela teimosa, outra;
    teimosa.recusa = true;
    teimosa.show();
    outra.show();
    host::closeShownWindows();
    EXPECT_TRUE(teimosa.isVisible());
    EXPECT_FALSE(outra.isVisible());
    teimosa.recusa = false;
    teimosa.close();
}

}  // namespace
