#include "framework/pesquisa_global2.h"

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* owner) : ui::Form(owner, "F_PesquisaGlobal2") {
    setCaption("Pesquisa");
    finishCreate();
}
