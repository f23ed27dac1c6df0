#include "edoc/manager/status_manager.h"

namespace edoc::manager {

namespace {

// The text after `marca` up to `fim` (the rest when `fim` is missing); empty when `marca` is missing.
QString entre(const QString& texto, const QString& marca, const QString& fim) {
    const int inicio = texto.indexOf(marca);
    if (inicio < 0) return {};
    const QString resto = texto.mid(inicio + marca.size());
    const int ate = resto.indexOf(fim);
    return ate < 0 ? resto : resto.left(ate);
}

QString limpo(QString valor) { return valor.replace(u'|', u' ').replace(u';', u' ').trimmed(); }

// "107|Servico em operacao" → code and text.
void codigoTexto(const QString& valor, const QString& delimitador, QString& codigo, QString& texto) {
    const QString v = valor.trimmed();
    const int d = delimitador.isEmpty() ? -1 : v.indexOf(delimitador);
    if (d < 0) {
        codigo = v.left(3).trimmed();
        texto = limpo(v.mid(3));
        return;
    }
    codigo = limpo(v.left(d));
    texto = limpo(v.mid(d + delimitador.size()));
}

}  // namespace

StatusManager lerStatusManager(const QString& retorno, const QString& delimitador) {
    const QString texto = QString(retorno).replace("\r\n", " ").trimmed();
    StatusManager s;
    s.ambiente = limpo(entre(texto, "AMBIENTE=", "MODOATUAL"));
    // The mode runs to the next key: an answer without the SCAN line goes straight on to NORMAL=.
    QString modo = entre(texto, "MODOATUAL=", "SCAN=");
    const int normal = modo.indexOf("NORMAL=");
    if (normal >= 0) modo = modo.left(normal);
    s.modo = limpo(modo);
    codigoTexto(entre(texto, "SCAN=", "NORMAL="), delimitador, s.codigoScan, s.situacaoScan);
    codigoTexto(entre(texto, "NORMAL=", "[Estatística]"), delimitador, s.codigoSefaz, s.situacaoSefaz);
    return s;
}

QString certificadoVencido(const QString& retorno) {
    const int pos = retorno.toUpper().indexOf("CERTIFICADO VENCIDO EM");
    return pos < 0 ? QString() : retorno.mid(pos, 43);
}

}  // namespace edoc::manager
