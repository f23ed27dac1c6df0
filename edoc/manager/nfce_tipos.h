#pragma once
// The point-of-sale coupon record and its enumerations, shared by the NFC-e operations of the console and
// the CF-e SAT client.
#include <QString>
#include <QStringList>
#include <optional>

enum class TTipoEnvioNFCe { teNFCE, TeNFE, TeCFE };

// Which connection a point-of-sale operation uses: the module's database (tcBDE) or the point-of-sale
// connection conexaoFireDAC (tcDBE).
enum class TTipoConexao { tcBDE, tcDBE };

enum class TOrigemEnvio_Log { oePDV, oeGerenciadoreDOC, oeThreadEnvio };

struct TNFCe {
    double id_NFCe = 0;
    std::optional<QStringList> NFCe;  // the document text, once written
    QString chave_acesso;
    QString situacao;
    QString descricao_situacao;
    TTipoEnvioNFCe TipoEnvio = TTipoEnvioNFCe::teNFCE;
};
