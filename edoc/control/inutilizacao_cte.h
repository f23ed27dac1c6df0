#pragma once
// Voiding of CT-e number ranges of a chosen company and carrier (emitter) through the document manager; the
// ranges are kept in KORVA_FIS.CTE_INUTILIZACAO with the returned protocol.
#include "edoc/control/inutilizacao_edoc.h"

namespace ui {
class Label;
class NumericEdit;
class SpeedButton;
}  // namespace ui

class TF_Inutilizacao_CTe : public TInutilizacaoBase {
    Q_OBJECT
public:
    explicit TF_Inutilizacao_CTe(QWidget* owner = nullptr);
    ~TF_Inutilizacao_CTe() override;

    db::Query* Q_inutilizacaoCTe = nullptr;
    db::UpdateSql* UPD_inutilizacaoCTe = nullptr;
    db::DataSource* DS_inutilizacoesCTe = nullptr;
    db::Query* Q_Empresa = nullptr;
    ui::ComboBox* DBLookupComboBox1 = nullptr;
    ui::NumericEdit* edtEmitente = nullptr;
    ui::SpeedButton* sbEmitente = nullptr;
    ui::Label* lblEmitente = nullptr;

    void fncSetEmitente(double pEmitente) { emitentePreset_ = pEmitente; }
    int empresaEscolhida() const;
    void FormShow() override;
    void setarEmitenteDefault();
    void edtEmitenteExit();
    void sbEmitenteClick();
    void DBLookupComboBox1CloseUp();
    void atualizaGrid();
    void inutiliza() override;

private:
    void inutilizaFaixaCTe(const QString& ctIni, const QString& ctFin, const QString& justificativa, const QString& serie,
                           int empresa);
    double emitentePreset_ = 0;
    double emitenteDefault_ = 0;
};
