#include "platform/slip/cobrebemx.h"

#include <QStringList>

namespace slip {

ComponenteCobreBemX::ComponenteCobreBemX(const QString& c) : classe(c) {
    call(QStringLiteral("CreateOleObject"), c);
}

void ComponenteCobreBemX::put(const QString& caminho, const QVariant& valor) {
    registros.append({QStringLiteral("put"), caminho, valor});
}

QVariant ComponenteCobreBemX::get(const QString& caminho) const {
    for (auto it = registros.crbegin(); it != registros.crend(); ++it)
        if (it->tipo == QLatin1String("put") && it->caminho == caminho) return it->valor;
    // The component's own number mask: ten digits of our number.
    if (caminho == QLatin1String("MascaraNossoNumero")) return 10;
    return {};
}

void ComponenteCobreBemX::call(const QString& metodo, const QVariant& argumento) {
    if (metodo == QLatin1String("DocumentosCobranca.Clear")) documentos = 0;
    if (metodo == QLatin1String("DocumentosCobranca.Add")) ++documentos;
    registros.append({QStringLiteral("call"), metodo, argumento});
}

QStringList ComponenteCobreBemX::chamadas() const {
    QStringList r;
    for (const Registro& x : registros)
        if (x.tipo == QLatin1String("call")) r << x.caminho;
    return r;
}

}  // namespace slip
