#pragma once
// "Motivo Devolução": the reasons a sales return may give, listed active or inactive, with their editor.
// A weight-break reason stays one: its box is locked once stored.
#include "framework/detail_grid2.h"
#include "framework/entry_grid2.h"

namespace db {
class DataSource;
class UpdateSql;
}  // namespace db
namespace ui {
class DBCheckBox;
class DBEdit;
class DBLookupComboBox;
class RadioGroup;
}  // namespace ui

class TF_MotivoDevolucaoDetalhe;

class TF_MotivoDevolucao : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_MotivoDevolucao(QWidget* owner = nullptr);
    ~TF_MotivoDevolucao() override;

    db::Query* Q_MotivoDevolucao = nullptr;
    db::UpdateSql* UpdateSQL1 = nullptr;
    db::DataSource* DS_MainTable = nullptr;
    ui::RadioGroup* RG_Ativo = nullptr;  // "Ativo" (1), "Inativo" (0)
    TF_MotivoDevolucaoDetalhe* detalhe() const { return detalhe_; }

    void FormShow() override;
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void reabre();

private:
    TF_MotivoDevolucaoDetalhe* detalhe_ = nullptr;
};

class TF_MotivoDevolucaoDetalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_MotivoDevolucaoDetalhe(TF_MotivoDevolucao* lista);
    ~TF_MotivoDevolucaoDetalhe() override;

    ui::DBEdit *dbCodigo = nullptr, *dbDescricao = nullptr;
    ui::DBCheckBox *cbQuebraPeso = nullptr, *cbConfirmar = nullptr, *cbAtivo = nullptr;
    ui::DBLookupComboBox* cbSetor = nullptr;
    db::Query* Q_Setor = nullptr;
    db::DataSource* DS_Setor = nullptr;

    void FormShow() override;

private:
    TF_MotivoDevolucao* lista_;
};

extern TF_MotivoDevolucao* F_MotivoDevolucao;
extern TF_MotivoDevolucaoDetalhe* F_MotivoDevolucaoDetalhe;
