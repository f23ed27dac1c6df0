#pragma once
// The entry window of a correction letter: the user types the correction and follows the send in the
// progress log. One per module, created by the letters window and released with it.
#include <QColor>

#include "framework/detail_grid5.h"

namespace ui {
class LogView;
class Memo;
}  // namespace ui

class TF_CartaCorrecaoEletronicaDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_CartaCorrecaoEletronicaDetalhe(QWidget* owner = nullptr);
    ~TF_CartaCorrecaoEletronicaDetalhe() override;

    ui::Memo* cxMemoTextoCorrecao = nullptr;
    ui::LogView* logProgresso = nullptr;
    int vEmpresa = 0;

    void habilitarControles(bool habilitar);
    void limparFormulario();
    void exibirLog(const QString& texto, const QColor& cor);
    void B_GravaClick() override;
};

extern TF_CartaCorrecaoEletronicaDetalhe* F_CartaCorrecaoEletronicaDetalhe;
