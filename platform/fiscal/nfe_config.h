#pragma once
// The component's configuration file (nfeConfig.ini, nfceConfig.ini, cteConfig.ini, mdfeConfig.ini):
// environment, folders, the trusted authorities of the tax authority's servers, time-out and the
// services' addresses per model, authoriser and environment. Production addresses are configuration like any other; nothing is
// downloaded.
//
//   [Geral]
//   Ambiente=2                      ; 1 production, 2 homologation
//   DiretorioEsquemas=              ; the published layouts (empty: the build's copy)
//   DiretorioTemplates=             ; report layouts and logos
//   DiretorioXmlDestinatario=       ; where authorised notes and events are written
//   ArquivoCA=ca.pem                ; trusted authorities of the servers (PEM); empty: the system's
//   TimeOut=12000                   ; milliseconds per call
//   [NFe]
//   IntervaloConsulta=5000
//   NumeroTentativas=2
//   [Email]
//   ArquivoCA=                      ; trusted authorities of the mail server; empty: the system's
//   [Servidores]
//   NFe_SP_2_NFeAutorizacao4=https://...   ; <kind>_<authoriser>_<environment>_<service>
//   NFe_Padrao_2_NFeStatusServico4=https://...  ; "Padrao": any authoriser without its own address
//   CTe_SVC-RS_2_CTeRecepcaoSincV4=https://...  ; the CT-e's (cteConfig.ini) and MDF-e's (mdfeConfig.ini)
//   MDFe_Padrao_2_QRCode=https://...            ; the address the CT-e and MDF-e QR codes consult
//
// Relative paths are taken from the file's folder.
#include <QHash>
#include <QString>

namespace fiscal {

class NFeConfig {
  public:
    // Raises std::runtime_error naming the file when it is missing, unreadable or has no servers.
    static NFeConfig load(const QString& path);

    QString path;
    int ambiente = 2;
    QString schemaDir;
    QString templatesDir;
    QString recipientDir;
    QString caFile;
    QString mailCaFile;  // [Email] ArquivoCA: trusted authorities of the mail server; empty: the system's
    int timeoutMs = 12000;
    int intervaloConsulta = 5000;
    int numeroTentativas = 2;
    QHash<QString, QString> servers;  // upper-cased "<kind>_<authoriser>_<env>_<service>" → URL

    // The address of a service; "" when none is configured.
    QString url(const QString& kind, const QString& authoriser, int environment, const QString& service) const;
};

}  // namespace fiscal
