#pragma once
// The carrier e-mail of a load: per load and carrier, one notification (per address of the carrier) listing
// the load's notes, at most ten per e-mail, queued in KORVA.NOTIFICACAO for the notification service.
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

namespace edoc::manager {

struct NotaEnviada {
    QVariant id_nota_fiscal;
    QString situacao;
};

// A notification's attachment: the file name and its bytes.
using AnexoNotificacao = std::pair<QString, QByteArray>;
// The attachments of one e-mail, given the access keys of the notes it lists.
using AnexosNotificacao = std::function<QList<AnexoNotificacao>(const QStringList& chaves)>;

// `EnviarEmailTransportadora`: the loads that hold an authorised note of the list; log lines in black.
// With `anexos`, each notification row is written with its attachments in one transaction: an attachment
// that cannot be made leaves no row for that address.
void enviarEmailTransportadora(const QList<NotaEnviada>& notas, const std::function<void(const QString&)>& log,
                               const AnexosNotificacao& anexos = {});

}  // namespace edoc::manager
