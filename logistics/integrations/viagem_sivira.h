#pragma once
// The Ravex trip service over SOAP (layout 'R'): a load whose invoices were issued is registered as a
// trip (ImportarViagem) with its deliveries, invoices and items, and cancelled (CancelarViagem) when its
// invoices are cancelled. The service speaks document/literal UTF-8 at the company's WEB_SERVICE_URL, in
// the namespace of the setting "ravex/namespace". The load keeps a copy of what was sent (without the
// password) and answered, and the trip's status, number, date and user.
#include <QString>
#include <QStringList>

struct ResultadoIntegracaoViagem {
    QString xmlEnvio, xmlRetorno;
    int codigo = -1;  // the Id answered; -1 when no answer was obtained or the outcome was not recorded
    QString mensagem;
};

ResultadoIntegracaoViagem enviarIntegracaoViagem(double romaneio, int empresa);
ResultadoIntegracaoViagem cancelarIntegracaoViagem(int viagem, const QString& romaneio, int empresa);

// The service's operations in its order; only ImportarViagem and CancelarViagem are called.
const QStringList& operacoesSivira();
