#pragma once
// The payment-form lines of a settlement's note: the checks and completion of a line before it is written
// (the 100 % ceiling, the value ceiling, the percentage from a typed value, the shares of advances and
// occurrences, the business-day due date, the account under the unified chart), the due date and default
// commitment of the line editor, and the comparison with the forms negotiated in the purchase order.
#include <QDate>
#include <QString>
#include <QVariant>
#include <stdexcept>

namespace db {
class Connection;
}

namespace calculo {

// A check that refuses what the user did; the text is the message shown to him.
class Recusa : public std::runtime_error {
  public:
    explicit Recusa(const QString& texto) : std::runtime_error(texto.toStdString()) {}
    QString texto() const { return QString::fromUtf8(what()); }
};

// One line as the editor leaves it, before it is written.
struct LinhaPagamento {
    double id = 0;  // 0 for a new line
    double idAcerto = 0;
    double sequencialNota = 0;        // the incoming note the line pays
    double idAcertoNotaFiscal = 0;    // the settlement's note
    double codigoFormaPagamento = 0;
    double especieTitulo = 0;
    QDate data;
    double percentagem = 0;
    double valor = 0;
    double valorAdiantamento = 0;
    double valorOcorrencia = 0;
    QVariant codigoEmpenho;
    QString formaPagamento, dadosPagamento;
};

// What the editor remembered when it was shown and when the percentage was entered and left.
struct EstadoEditor {
    double porcentagemAnterior = 0;
    double valorAnterior = 0;
    bool porcentagemAlterada = false;  // New_Porcentagem differs from Old_Porcentagem
    double valorOcorrenciaAcerto = 0;  // the settlement's occurrence balance (credits minus debits)
    bool planoContasUnificado = false;
};

// Checks and completes the line (percentage, value, shares, due date, account). Raises Recusa with the
// message of the first check that fails.
void validaLinha(db::Connection& c, double codigoEmpresa, LinhaPagamento& l, const EstadoEditor& e);

// Writes the line (insert for a new one, with its key from the sequence; update otherwise).
void gravaLinha(db::Connection& c, LinhaPagamento& l);

// The editor leaving the payment-form code: the due date (the form's days from the slaughter date when the
// parameter says 'A', else from the settlement's date, moved to a business day when the purchase cash is
// active; code 99 keeps the typed date) and the default commitment.
QDate vencimento(db::Connection& c, double codigoEmpresa, double codigoForma, const QDate& dataAbate,
                 const QDate& dataAcerto, const QDate& atual);
QVariant empenhoPadrao(db::Connection& c, double codigoEmpresa, double codigoForma, bool compraTransferencia);

// The editor leaving the percentage: the value of the line for the percentage on the base amount plus the
// occurrence balance; a typed value is kept while the percentage is unchanged.
double valorDaPorcentagem(double percentagem, double base, double valorOcorrencia);

// The settlement's payment forms fall short of the 'PR' and 'VI' forms negotiated in the order.
bool FormaPagamentoDivergeOrdemCompra(db::Connection& c, double idOrdem, double idAcerto, double sequencialNota);

// The supplier's payment preference lacks what a payment needs.
bool dadosPagamentoIncompletos(const QString& formaLancamento, const QVariant& tipoConta, const QString& tipoChave,
                               const QString& codigoBanco, const QString& agencia, const QString& conta,
                               const QString& digitoConta, const QString& chavePix);

// The payment preference `sequencial` of the rancher chosen for a payment-form line: read again by its keys
// (bound, never pasted into the statement), refused when incomplete with the rancher named as given, and
// written to the line as its payment means and data.
void aplicaDadosFormaPagamento(db::Connection& c, double idFormaPagamento, double idEntidade, double sequencial,
                               const QString& pecuarista);

}  // namespace calculo
