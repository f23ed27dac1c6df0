#pragma once
// "Calculo do Faturamento de Entrada": an open settlement compared with the state price list. Per cattle
// species of its slaughter lots (of the settlement, or of the whole order) the window shows the price-list
// values, the note's net total and the gap to the weighed value; on demand the calculation that embeds a
// percentage of that gap into the note; the value with today's surcharges; and the settlement's promissory-
// note lines, which it edits, deletes and prints. Its update buttons write the price-list or the calculated
// values into the settlement, its note and the note's items, and add a promissory-note line for the gap.
#include <QString>

#include "cattle/calculation/pauta_acerto.h"
#include "framework/form5.h"

namespace db {
class DataSource;
class Query;
class UpdateSql;
}  // namespace db
namespace ui {
class CheckBox;
class DBGrid;
class GroupBox;
class Label;
class MenuItem;
class NumericEdit;
class SpeedButton;
}  // namespace ui
class QRadioButton;
class TF_CalculoDetalheAcertoFormaPagamento;

class TF_CalculoFaturamentoEntrada : public TF_Single_Form5 {
    Q_OBJECT
  public:
    // `utiliza23`: the shortcuts dialog's option "Utilizar 2.3 para a Alíquota" is ticked.
    TF_CalculoFaturamentoEntrada(QWidget* owner, double idAcerto, double lote, bool utiliza23);
    ~TF_CalculoFaturamentoEntrada() override;

    // The settlement as the window reads it.
    struct Acerto {
        double idAcerto = 0, ordem = 0, empresa = 0, codigoEntidade = 0, idEntidade = 0;
        QString tipoEntidade, uf, ufEmpresa, descricaoFunrural;
        bool encerrado = false, funruralLivre = false;
        double adiantamento = 0, adiantamentoCompra = 0, despesas = 0;
        double notaEntrada = 0;  // the settlement's incoming note
        int destacaFunrural = 0;
    };

    double lote = 0;
    double id_entidade = 0;
    double ValorCalc = 0;  // Funrural rate of a natural-person rancher
    int situacao = 0, situacao_atual = 0;
    bool atualizaPauta = false;  // the update writes the price-list result (else the calculation's)
    bool linhaCalculo = false;   // a new promissory-note line takes the calculation's "NP"

    QRadioButton *RadioButton1 /* por ordem */, *RadioButton2 /* por lote */;
    ui::CheckBox* CheckBox1;    // "&Integral"
    ui::NumericEdit* NumEdit1;  // percentage to embed
    ui::SpeedButton *SpeedButton1 /* executa */, *SpeedButton6 /* acréscimo */, *SpeedButton5 /* altera */,
        *SpeedButton3 /* exclui */, *SpeedButton8 /* imprime */;
    ui::SpeedButton *SpeedButton4 /* atualiza com a pauta */, *SpeedButton7 /* atualiza com acréscimo */,
        *SpeedButton2 /* atualiza com o cálculo */;
    ui::MenuItem *Executa1, *InsereAcrescimo1, *ImprimeFormaPagamento1;
    ui::MenuItem *AtualizaAcerto1 /* pauta */, *AtualizaAcertoAcrescimo1, *AtualizaAcerto2 /* cálculo */;
    ui::DBGrid *DBGrid1 /* pauta */, *DBGrid2 /* cálculo */, *DBGrid3 /* pagamento */;
    ui::Label *LabelIcms, *LabelAliquotaIcms, *LabelAliquotaFunrural, *LabelAdiantamento, *LabelTotalLiquido,
        *LabelRomaneio, *LabelAcrescimo;
    ui::Label *LabelProdutosNF, *LabelCalcIcms, *LabelCalcSubtotal, *LabelCalcAliquota, *LabelCalcFunrural,
        *LabelCalcAdiantamento, *LabelCalcLiquido, *LabelNP;
    db::Query *Q_ValoresPauta, *Q_Calculo, *Q_AcertoFormaPagamento;

    const Acerto& acerto() const { return a_; }
    const calculo::ResultadoPauta& pauta() const { return pauta_; }
    const calculo::ResultadoEmbutido& embutido() const { return embutido_; }
    bool temAcrescimo() const { return acrescimo_; }
    const calculo::ResultadoPauta& pautaComAcrescimo() const { return pautaAcrescimo_; }

    void FormShow() override;
    void AtivaQueryValoresPauta();
    void AtivaQueryPagamento();
    void CheckBox1Click();
    void SpeedButton1Click();  // the calculation
    void SpeedButton6Click();  // surcharges
    void SpeedButton5Click();  // alter a promissory-note line
    void SpeedButton3Click();  // delete it
    void SpeedButton8Click();  // print them
    void SpeedButton4Click();  // settlement updated with the price list (by order)
    void SpeedButton7Click();  // with today's surcharges, and a line for the gap
    void SpeedButton2Click();  // with the calculation, and a line for its "NP"

  private:
    void carrega();
    calculo::EntradaPauta entrada(bool comAcrescimo) const;
    QList<double> lotesExibidos() const;
    void mostraAcrescimo();
    enum class Linha { Nova, Altera, Exclui };
    void editaLinha(Linha comando);
    void AtualizaAcerto();
    Acerto a_;
    bool utiliza23_ = false;
    calculo::ResultadoPauta pauta_, pautaAcrescimo_;
    calculo::ResultadoEmbutido embutido_;
    bool acrescimo_ = false;
    db::DataSource *DS_ValoresPauta, *DS_Calculo, *DS_AcertoFormaPagamento;
    db::UpdateSql *Upd_Memoria, *Upd_AcertoFormaPagamento;
    TF_CalculoDetalheAcertoFormaPagamento* editor_ = nullptr;
};

namespace calculo {
// The Funrural rate of the price-list window: with the company's discount rate, that of the rancher's
// person type; otherwise 2.3 when the shortcuts dialog asks for it, else the rancher's configured rate.
double aliquotaCalculoPauta(db::Connection& c, double empresa, double codigoEntidade,
                            const QString& tipoEntidade, bool utiliza23);
// Installs the price-list window behind the shortcut "Recalcular", the situation detail window behind the
// situation settlements and the financial documents behind their print button.
void registraJanelasAcertoPauta();
}  // namespace calculo
