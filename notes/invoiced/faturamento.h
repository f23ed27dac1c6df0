#pragma once
// "Faturamento de Saída": the loads (romaneios) whose orders were invoiced, the window the user opens the
// notes of a load from ("Notas &Faturadas"). Each row is a load with its company, the number of its orders
// whose representative earns by a commission of composition "R" (`MARCHANT`) and its distribution mark.
#include "framework/entry_grid5.h"

namespace ui {
class DBGrid;
class SpeedButton;
}  // namespace ui

class TF_Nota_Faturada;

class TF_Faturamento : public TF_EntryGrid5 {
    Q_OBJECT
  public:
    explicit TF_Faturamento(QWidget* owner = nullptr);
    ~TF_Faturamento() override;

    // The current load row (MainTable): SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, MARCHANT, DISTRIBUIR.
    db::Query* Q_Romaneio = nullptr;
    // The company of the current load (CODIGO_EMPRESA).
    db::Query* Q_Empresa = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    ui::SpeedButton* B_NotasFaturadas = nullptr;

    // 1 forbids adding notes to a plant company's load (the load's TRAVA_ADICIONA_NOTA, read per load).
    quint8 TravaAdicionaNota = 0;

    void FormShow() override;
    // Moves the company row along with the load.
    void AtualizaEmpresa();
    void B_NotasFaturadasClick();

  private:
    TF_Nota_Faturada* notas_ = nullptr;
};

extern TF_Faturamento* F_Faturamento;
// Deleting the notes of a load whose batches were distributed: no window of the system sets it.
extern bool ExcluiNotaAposDistribuicao;

// Registers the windows of this folder that are opened by name: "F_Faturamento" (with `comFaturamento`)
// and "F_LayoutNotaFiscal".
void RegistraJanelasNotasFaturadas(bool comFaturamento);
