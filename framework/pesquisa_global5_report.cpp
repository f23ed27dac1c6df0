#include "framework/pesquisa_global5_report.h"

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* owner) : ui::Form(owner, "F_PesquisaGlobal5Report") {
    setCaption("Pesquisa");
    finishCreate();
}
