#pragma once
// The Supplier Pay credit platform around a load's NF-e, shared by both consoles, through the database
// package KORVA_VEN.PKG_SUPPLIER_PAY: before a send the pre-authorisations of the selected notes
// (KORVA.CLAUSULA_IN key 1) are revalidated; after it the authorised ones are billed and their slips
// asked for; a cancelled note is cancelled at the platform too. Only notes of customers the platform
// analyses (FORMA_ANALISE_CREDITO 2) take part. Each request runs in a transaction of its own.
#include <QColor>
#include <QString>
#include <functional>

namespace edoc {

struct PassosSupplierPay {
    std::function<void(const QString& texto, const QColor& cor)> log;
    std::function<void(double id_nota_fiscal)> setarEmProcessamento;
};

// Every selected note of such a customer; the first refusal stops the send (raised with the package's
// message).
void revalidarPreAutorizacaoSupplierPay(const PassosSupplierPay& passos);
// Each selected authorised note billed; a refusal puts that note back in processing, logged in red, and
// the next note follows.
void enviarFaturamentoSupplierPay(const PassosSupplierPay& passos);
// Each selected authorised note's slips asked for; a refusal is logged in red.
void solicitarBoletosSupplierPay(const PassosSupplierPay& passos);
// A note cancelled here but not at the platform, of an order with a platform transaction: its billing
// cancelled there. A refusal puts the note in processing and is raised with the package's message.
void cancelarFaturamentoSupplierPay(double id_nota_fiscal, const PassosSupplierPay& passos);

}  // namespace edoc
