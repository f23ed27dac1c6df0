#pragma once
// Client of the instant-payment (PIX) charge API the central bank publishes and the banks serve: OAuth 2.0
// client credentials at "<base>/oauth/token", then the charge with due date "PUT <base>/v2/cobv/<txid>".
// The service address comes from the settings ("PIX/URL_<bank>", else "PIX/URL"; the homologation
// addresses "PIX/URL_HOMOLOGACAO_<bank>" and "PIX/URL_HOMOLOGACAO" when the environment is 2). The
// client secret, key and certificate paths are never logged or shown.
#include <QString>

#include "platform/slip/titulo.h"

namespace slip {

class PixCliente {
  public:
    // The address of the bank's service for that environment (1 production, 2 homologation); "" when none
    // is configured.
    static QString enderecoServico(const QString& codigoBanco, int ambiente);

    // Registers the charge of the title's QR settings. Failure (no address, refused, 401, 4xx with error
    // JSON, dropped connection, an answer without copy-and-paste code or location) returns blank fields and
    // leaves the reason in `ultimoErro`.
    TQRCodePix registrar(const TEmissaoQrCode& qr, const QString& nossoNumero);

    QString ultimoErro;
};

}  // namespace slip
