#pragma once
// "Parâmetros para o Acerto": which of the rancher's advances a settlement deducts and by how much, and
// the settlement's extra expense; OK recalculates the settlement from these choices (gross value and
// Funrural from the slaughter lots, advances, expense, Fundesa, reimbursement) and stores it in one
// transaction through the calling window's posting. The chosen advances are staged in the session's
// KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA until the posting turns them into links.
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

#include "framework/form5.h"
#include "platform/ui/form.h"

namespace db {
class DataSource;
class Query;
}  // namespace db
namespace ui {
class DBGrid;
class NumericEdit;
class SpeedButton;
}  // namespace ui

// What the dialog reads of the window that opens it and of the billing main window. The rest of what the
// recalculation needs (the property's state, the item count, the legal-person flag, incentive, ICMS of origin,
// the note's value and its advances, the company's parameters) it reads itself from the settlement row and
// the database, the same in both modes.
struct PortaParametrosAcerto {
    db::Query* acerto = nullptr;  // the settlement row: S of the settlement document ("C") or O ("R")
    QString modo = "C";
    double ordem = 0, codigoPecuarista = 0, empresa = 0;
    QString ressarcimentoAutomatico = "N";  // RESSARCIMENTO_AUTOMATICO of the main window's parameters
    double notaEntrada = 0;                 // incoming note of the detail window's current note of the settlement
    double numeroLote = 0;                  // NumeroLote of the calling window
    // Stores the settlement row: mode "C" the settlement posting (post, apply, commit in the transaction
    // the dialog opened); mode "R" the situation settlement's post.
    std::function<void()> posta;
    // Receives "Despesa", "Adiantamento de ICMS" and "Adiantamento de Compra" after a confirmed OK.
    std::function<void(double despesa, double adiantamentoIcms, double adiantamentoCompra)> confirmados;
};

// Gross value and Funrural of a settlement from its slaughter lots (the calculation behind OK): the
// settlement detail's subtotal over the settlement's own lots, settled heads.
struct SubTotalAcerto {
    double subTotal = 0, funrural = 0;
};
SubTotalAcerto CalculaSubTotalAcerto(double idAcerto, double empresa, double ordem, double adiantamentoIcms,
                                     double aliquotaFunrural, const QString& uf, double despesa, double quantidadeItens,
                                     double valorIncentivo);

// The session's staged-advances table with the columns this dialog writes.
void PreparaTempAdiantamentos();

// The rancher's advances still free to deduct, as this dialog offers them (parameters ORDEM, CODIGO_EMPRESA,
// CODIGO_FORNECEDOR, EXIBIR_SOMENTE_ADIANTAMENTO_OC).
const char* SqlAdiantamentosDisponiveis();

class TF_FaturamentoDetalheDesconto : public TF_Single_Form5 {
    Q_OBJECT
  public:
    TF_FaturamentoDetalheDesconto(QWidget* owner, PortaParametrosAcerto porta);
    ~TF_FaturamentoDetalheDesconto() override;

    QString situacao_lote;
    double V_Valor_Fundesa = 0;
    double V_ValorBrutoRessarcimento = 0;
    int v_exibir_somente_adiantamento_ordem_compra = 0;
    static int ParametrosConfirmados;

    db::Query *Q_Adiantamento, *Q_TempAdiantamentoNotaEntrada;
    db::DataSource *DS_Adiantamento, *DS_TempAdiantamentoNotaEntrada;
    ui::DBGrid *DBGrid1 /* advances of the order */, *DBGrid2 /* advances of the note */;
    ui::NumericEdit *NumEdit1 /* Despesa */, *NumEdit2 /* Adiantamento de ICMS */, *NumEdit3 /* Adiantamento de Compra */;
    ui::SpeedButton *B_Ok, *B_Adiciona, *B_Remove;

    void FormShow() override;
    void B_AdicionaClick();
    void B_RemoveClick();
    // The amount typed for a staged advance (only with the parameter at 0); false when refused.
    void B_OkClick();
    // The close step: false keeps the dialog open.
    bool Fecha();

  private:
    void reabre();
    void recusaValorAcimaDoMaximo(db::Query& q);
    void gravaValor(db::Query& q);
    void postaValorPendente();
    void recalculaModoC();
    void recalculaModoR();
    // The reimbursement each picked advance receives (its payable and the amount).
    struct Ressarcimento {
        QVariant titulo;
        double valor = 0;
    };
    QList<Ressarcimento> ressarcimentos();
    void distribuiRessarcimento(const QList<Ressarcimento>& partes);
    // What the recalculation reads of the settlement row and the database.
    struct Dados {
        double idAcerto = 0;
        int pessoaJuridica = 0;
        double valorIncentivo = 0, icmsOrigem = 0, valorLiquidoAcerto = 0;
        QString uf;
        double quantidadeItens = 0;
        int imprimeDespesasAcessorias = 0;
        double valorLiquidoNotaPJ = 0, adiantamentosNotaPJ = 0;
    };
    Dados dados(db::Query& linha);
    // The refusals of OK: advances above the gross value, or above the legal-person note.
    void verificaAdiantamentos(db::Query& linha, const Dados& d, double G, double C, double I, double D, double P, bool modoC);
    PortaParametrosAcerto p_;
};
