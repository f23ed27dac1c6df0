#pragma once
// The bank slips of the selected notes' receivables, for both consoles: the remittance type of their
// default account decides the way. Printed slips ("SM") are generated and mailed through the invoice-slip
// dialog; accounts at the outside slip service ("PG", and the types "PM" and "PA") get their bank numbers,
// are included there and the ready slips fetched and printed.
#include <QColor>
#include <QString>
#include <QVariant>
#include <functional>

#include "edoc/control/edoc_impressao_boleto.h"

class QWidget;
namespace db {
class Query;
}

namespace edoc {

struct ContextoBoletos {
    QWidget* dono = nullptr;   // owner of the slip dialog
    bool abaRomaneio = false;  // the load tab: the receivables of every note of the loads under key 14
    // Otherwise the receivables of this note (the list's current row).
    std::function<QVariant()> notaAtual = [] { return QVariant(0); };
    std::function<void(const QString& texto, const QColor& cor)> log;
    // The outside service's way of the component console: its own log texts, time for the service to
    // produce the slips (unless the log holds exactly one line), and every included slip printed.
    bool servicoComPausa = false;
    std::function<int()> linhasLog = [] { return 0; };
};

// "PG" with an account at the outside slip service, else the account's type, "SM" when there is none.
QString tipoRemessaBoleto(const ContextoBoletos& contexto);
bool devolucaoEntradaBoleto(double codigo_empresa);
// The receivable's our number (korva_fin.pkg_titulo_receber.geranossonumero), in a transaction of its own
// when none is open; "" when given, else the database's message (the work rolled back).
QString gerarNossoNumeroTitulo(double sequencial_titulo_receber);
// The accounts of the receivables of the notes under key 7 may issue slips; none at all is false.
bool boletosHomologadosNotas();
// Keys 8 (collected in house) and 9 (through a bank) from the outgoing notes of the notes under key 7;
// `bancoApenas` leaves key 8 alone.
void separarDocumentosFinanceiros(db::Query& Q_Documentos_Financeiros, bool bancoApenas);
// The slips after an emission: by the remittance type, generated (resent when the first note already has a
// typeable line) or taken by the outside service.
void gerarBoletosAposEmissao(db::Query& Q_Notas, const ContextoBoletos& contexto);
// The slips of the authorised notes of `Q_Notas` generated and mailed through the invoice-slip dialog.
void gerarBoletosNotasAutorizadas(db::Query& Q_Notas, TOperacaoBoleto operacao, const ContextoBoletos& contexto);
// The receivables handed to the outside slip service, which keeps its id on each; then the first one's slip
// fetched and shown (every included one, merged, with `servicoComPausa`). The waits that give the service
// time are the settings plugBoleto/pausaInclusao (150 ms) and plugBoleto/pausaProcessamento (3500 ms).
void integrarPlugBoleto(const ContextoBoletos& contexto);
// Waits `ms` milliseconds with the window still painting.
void aguardarServicoBoletos(int ms);

}  // namespace edoc
