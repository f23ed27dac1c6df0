#include "framework/pesquisa_global.h"

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* owner) : ui::Form(owner, "F_PesquisaGlobal") {
    setCaption("Pesquisa");
    finishCreate();
}
