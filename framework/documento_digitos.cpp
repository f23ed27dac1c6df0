#include "framework/documento_digitos.h"

#include "platform/db/query.h"

QString documentoEmDigitos(const QString& digitado) {
    QString digitos;
    bool pontuado = false;
    for (QChar c : digitado) {
        if (c.isDigit()) digitos += c;
        else if (c == '.' || c == '/' || c == '-' || c == ' ') pontuado = true;
        else return digitado;
    }
    return pontuado ? digitos : digitado;
}

void guardaDocumentoEmDigitos(db::Field& documento) {
    if (documento.isNull()) return;
    const QString digitado = documento.asString();
    const QString digitos = documentoEmDigitos(digitado);
    if (digitos != digitado) documento.setValue(digitos.isEmpty() ? QVariant() : QVariant(digitos));
}
