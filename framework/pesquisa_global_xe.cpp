#include "framework/pesquisa_global_xe.h"

TF_PesquisaGlobalXE* F_PesquisaGlobalXE = nullptr;

TF_PesquisaGlobalXE::TF_PesquisaGlobalXE(QWidget* owner) : ui::Form(owner, "F_PesquisaGlobalXE") {
    setCaption("Pesquisa");
    finishCreate();
}
