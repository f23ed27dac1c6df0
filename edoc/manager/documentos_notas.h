#pragma once
// "Documentos" of the selected notes, for both consoles: trade bills for sales collected in house, bank
// slips for sales collected through a bank, the credit voucher of a return, the delivery-receipt stubs
// still pending and the pallet voucher. Which notes go where is decided here; the slips themselves are
// made by the invoice-slip dialog. The consoles differ in a few points, given by `OpcoesDocumentosNotas`.
#include <QColor>
#include <QString>
#include <functional>

class TF_eDocImpressaoBoleto;
namespace db {
class Query;
}
namespace ui {
class Form;
}

namespace edoc {

struct OpcoesDocumentosNotas {
    ui::Form* console = nullptr;  // owner of the slip dialog, title of the warnings, window of a print routine
    // The selected notes (their first row current); read again after each step.
    std::function<db::Query*()> selecao;
    // Keeps the chosen trade-bill text for a print routine named in the configuration.
    QString* sql_impressao_duplicata = nullptr;
    // Return notes ("DE") get their documents only when their company's switch says so, and the slips
    // then are return slips.
    bool filtrarDevolucoes = false;
    // The credit and pallet vouchers of the last selected note (else of the first).
    bool voucherDaUltimaNota = false;
    // Asked before the slips when some receivable has none yet: false refuses them; `somenteLinhaDigitavel`
    // set when the missing slips are left for later. Empty: no question.
    std::function<bool(bool& somenteLinhaDigitavel)> confirmarBoletos;
    // Where a failing slip generation is written; empty: the failure reaches the user.
    std::function<void(const QString& texto, const QColor& cor)> logFalhaBoletos;
};

// Keys 7 to 9 filled from the selection and the documents produced; keys 7, 8 and 9 are cleared and the
// slip dialog released at the end, also after a failure.
void imprimirDocumentosNotas(const OpcoesDocumentosNotas& opcoes);

// The trade-bill text by the line of business of the first financial row's company (and, for meat
// packers, the marchant of its load); left as it is when there is no row.
void escolherSqlDuplicata(db::Query& Q_Documentos_Financeiros, QString& sql_impressao_duplicata);
// The configured trade-bill layout: "PADRAO" previewed, one of the accepted routine names called with the
// console's window, empty nothing; any other name warns and aborts.
void imprimirDuplicatas(TF_eDocImpressaoBoleto& boletos, ui::Form& console);
// No receivable of the outgoing notes under key 9 is open.
bool titulosReceberBaixados();
// Some receivable of the outgoing notes under key 9 has no slip yet.
bool titulosSemBoleto();
// The delivery-receipt stubs still pending, previewed with the company logo when there are any.
void imprimirCanhotosPendentes();

}  // namespace edoc
