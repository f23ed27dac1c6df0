#pragma once
// The purchase-order printout: its preview, the approval attachment stored for the workflow, the PDF of an
// accepted futures negotiation, and the e-mail of the order's PDF to the rancher.
#include <QString>

#include "platform/report/document.h"

class TF_OrdemCompra;

namespace OrdemCompraRelatorio {

// The order's document; `anexo` adds the table prices, the justification and the payment forms.
report::Document documento(double idOrdem, bool anexo);
void visualiza(TF_OrdemCompra& janela);
void gerarAnexoParaAprovacao(TF_OrdemCompra& janela);
void gravaPDFOrdemCompra(TF_OrdemCompra& janela, double idOrdem);
void enviar(TF_OrdemCompra& janela);

// The remembered mail password as stored (AES-256-GCM under the key of the setting
// "ordemCompra/chaveSenhaEmail") and back; Decrypt(Encrypt(x)) == x, an unreadable text gives "".
QString Encrypt(const QString& senha);
QString Decrypt(const QString& cifrada);

}  // namespace OrdemCompraRelatorio
