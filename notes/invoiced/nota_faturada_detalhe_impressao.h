#pragma once
// "Detalhe Nota Faturada": the bank slips of the notes of a load (or of one stand-alone note) whose open
// receivables are of a charging species of type "CO". The text path hands the prepared slip query and a
// text printer to the routine the bank names; the laser path gives each title its our-number, checks the
// account's range and prints the slip with the slip title or the COM slip component.
#include <QVariant>
#include <memory>

#include "framework/filter.h"
#include "platform/slip/cobrebemx.h"
#include "platform/slip/titulo.h"

namespace db {
class DataSource;
}
namespace report {
class TextPrinter;
}
namespace ui {
class CheckBox;
class DateEdit;
class DBGrid;
class Label;
class NumericEdit;
}  // namespace ui

// The text path's routine: the slip query (prepared, not opened) and the text printer.
using RotinaImpressaoBoleto = void (*)(db::Query** consulta, report::TextPrinter** impressora);

class TF_Nota_Faturada_Detalhe_Impressao : public TFilter {
    Q_OBJECT
  public:
    explicit TF_Nota_Faturada_Detalhe_Impressao(QWidget* owner);
    ~TF_Nota_Faturada_Detalhe_Impressao() override;

    double Empresa = 0;
    QString Metodo_Faturamento, Calculo_Mora, Calculo_Multa, RamoAtividade, clausula_in;
    QString sql_impressao_boleto, sql_boleto_laser, sql_boleto_avulso;
    double banco = 0;
    QString NumeroBoletoTitulo;
    double Codigo_Banco = 0;
    QVariant Banco_Correspondente;
    double banco_NN = 0, sequencial_conta = 0;
    QVariant CaminhoExe;
    std::unique_ptr<slip::ComponenteCobreBemX> CobreBemX;
    slip::TgbTitulo gbBoleto;

    db::Query *Q_Nota, *Q_NotaMarchant, *Q_Nota_Avulsa, *Q_Indice, *Q_Impressao_Boleto, *Q_Impressao_Boleto_Laser,
        *Q_AgenciaBoleto, *Q_Parametros, *Q_DadosCedente, *Q_ParametrosFinanceiro, *Q_Observacao_Banco;
    db::DataSource* DS_Nota = nullptr;
    report::TextPrinter* RDprint = nullptr;

    ui::DBGrid* DBGrid1 = nullptr;
    ui::SpeedButton *b_Sair, *b_imprime, *B_ImpressaoLaser, *b_banco;
    ui::CheckBox* CheckBox1 = nullptr;
    ui::NumericEdit *CurrencyEdit1, *boleto_1, *boleto_2;
    ui::Label* Label5 = nullptr;
    ui::DateEdit* DataBase = nullptr;

    void FormShow();
    void CurrencyEdit1Exit();
    void b_bancoClick();
    void CheckBox1Click();
    void b_imprimeClick();
    void B_ImpressaoLaserClick();
    void GeraNossoNumero(const QVariant& titulo);
    bool AcabouFaixaNN(const QVariant& CodigoBanco, const QVariant& SeqContaCorrente);
    // The range message for a counter N, an end F, a warning margin and its switch; empty when none.
    static QString MensagemFaixa(double N, double F, double resta, int flag, const QString& tipo, const QString& conta,
                                 const QString& nomeBanco);
    // Bank-slip component path: fills the slip title from the current laser row and prints it.
    void PreencheBoleto();
    QStringList Instrucoes(bool& observacao);
    // COM component path.
    void ImprimeBoletoCobreBemX();
    void ConfiguraContaCobreBemX();
    void AdicionaDocumentoCobreBemX();
    QString HTMLBoletoBanco(double banco);
    QString SubstituiNumeroNota(const QString& texto, double titulo);
    QString SubstituiNumeroPedido(const QString& texto, double titulo);
    QString SubstituiCodigoClienteAgente(const QString& texto, double titulo);
    static QString SubstituiValorAbatimento(const QString& texto, double valor);
    static QString SubstituiValorMulta(const QString& texto, double valor);
    // The stored image folder `pasta` as a path under `base` ("." for the base itself); it starts with ".."
    // when it climbs out of the base.
    static QString pastaSobBase(QString pasta, const QString& base);
    // The base folder the COM component's images must lie under (setting "Boletos/PastaImagens").
    static QString PastaBaseImagens();

    // Where the slip title goes (the action's batch by default; tests and the PDF run record it).
    static std::function<void(slip::TgbTitulo&)>& impressor();

  private:
    // The slips laid out by one laser action, printed together where the print dialog says.
    report::Document loteBoletos_;
    void imprimeLote();
    // Lays out the slip of every row of the laser query whose note may print its slips.
    void imprimeLaser(const QList<double>& permitidas);
    QString observacao(double bancoObs);
    // The portfolio the current laser row's slip is printed with, by its bank.
    QString carteiraDaLinha();
    void reabreNotas();
};

extern TF_Nota_Faturada_Detalhe_Impressao* F_Nota_Faturada_Detalhe_Impressao;

class TF_Nota_Avulsa;
// The stand-alone note window, while it exists (its slips use the stand-alone slip queries).
extern TF_Nota_Avulsa* F_Nota_Avulsa;
