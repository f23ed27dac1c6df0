#include "framework/pesquisa_global5.h"

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* owner) : ui::Form(owner, "F_PesquisaGlobal5") {
    setCaption("Pesquisa");
    finishCreate();
}
