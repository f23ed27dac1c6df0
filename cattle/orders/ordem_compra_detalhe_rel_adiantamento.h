#pragma once
// Relatório de Acerto: the settlement report of a cattle purchase order (what the rancher is paid for the
// chosen lots after taxes, contributions, expenses and advances) in the company's layout A, B or C, or the
// contract report for an order under contract; previewed, printed, or e-mailed to the rancher through the
// notification queue with the slaughter list of the lots attached.
#include <memory>

#include "framework/print_form5.h"
#include "platform/report/document.h"

namespace db {
class Query;
}
namespace ui {
class CheckBox;
class NumericEdit;
}  // namespace ui

class TF_OrdemCompraDetalheRelAdiantamento : public TF_Print_Form5 {
    Q_OBJECT
  public:
    explicit TF_OrdemCompraDetalheRelAdiantamento(QWidget* owner = nullptr);
    ~TF_OrdemCompraDetalheRelAdiantamento() override;

    // Set by the caller before showing the window.
    double vORDEM_COMPRA = 0;
    double vFILTRA_LOTE_ABATE = 0;  // 1: only the lots under key 1 of KORVA.CLAUSULA_IN
    double vIMPRIME_RECIBO_UNICO = 0;
    bool vPOSSUI_CONTRATO = false;
    double vINFORMA_ADTO = 1;
    double vVALOR_ADIANTAMENTO = 0;
    double vIMPRIME_GRAXARIA = 1;
    // What the order window knows: the age column, its Funrural rate in percent (layout A) and the number of
    // its Funrural rate label (layouts B, C and the contract report; 0 when the label does not hold a number).
    bool agruparPorIdade = false;
    double aliquotaFunrural = 0;
    double aliquotaFunruralRotulo = 0;
    // Attachment names of the last e-mail.
    QString nomeArquivoRomaneio, nomeArquivoRomaneioLotes;

    ui::NumericEdit* edtValorAdiantamento = nullptr;
    ui::CheckBox *ckbInformaValorAdiantamento = nullptr, *chkRomaneioDoAbate = nullptr, *ckbImprimirGraxaria = nullptr,
                 *ckbImprimirContasBancarias = nullptr;
    db::Query *Q_Parametros = nullptr, *Q_Parametro_Compra = nullptr, *Q_Adiantamento = nullptr,
              *Q_ParametrosEmail = nullptr;

    void FormShow();
    void B_VisualizaClick(QObject* Sender) override;
    void B_ImprimeClick(QObject* Sender) override;
    void B_EnviaClick();
    void ckbInformaValorAdiantamentoClick();
    void edtValorAdiantamentoChange();
    // Asks, then queues the e-mail to the rancher with the report and the slaughter lists attached.
    void EnviarEmail();
    // Opened from the settlement: e-mail only, the advance from the settlements, all lots.
    void somenteEmail();

    // The report the window would print now ("" when the company's layout selects none).
    QString relatorioEscolhido() const;
    // The report as printed (no pages when the layout selects none).
    report::Document documento();

  private:
    void abrirRelatorioAcerto(double ordem, double adiantamento, double filtraLote, double informaAdto,
                              double reciboUnico, double graxaria);
    QList<double> lotesEscolhidos() const;
    bool layoutConfigurado() const;
    QString layoutAcerto() const;
    struct Dados;
    std::unique_ptr<Dados> dados_;
};

extern TF_OrdemCompraDetalheRelAdiantamento* F_OrdemCompraDetalheRelAdiantamento;
