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

// `EnviarEmailTransportadora`: the loads that hold an authorised note of the list; log lines in black.
void enviarEmailTransportadora(const QList<NotaEnviada>& notas, const std::function<void(const QString&)>& log);

}  // namespace edoc::manager
