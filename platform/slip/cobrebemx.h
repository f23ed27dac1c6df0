#pragma once
// Stand-in for the outside COM bank-slip component, which has no counterpart here. It keeps every property
// put and every call, in order, by its path ("PadroesBoleto.PadroesBoletoImpresso.LayoutBoleto",
// "DocumentosCobranca[0].NossoNumero"), answers the gets the callers make from what was put (and
// `MascaraNossoNumero` from its own default), and prints nothing: `ImprimeBoletosSemPreview` only records
// that it was asked.
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace slip {

class ComponenteCobreBemX {
  public:
    explicit ComponenteCobreBemX(const QString& classe);

    QString classe;
    struct Registro {
        QString tipo;  // "put", "call"
        QString caminho;
        QVariant valor;
    };
    QList<Registro> registros;

    void put(const QString& caminho, const QVariant& valor);
    QVariant get(const QString& caminho) const;
    void call(const QString& metodo, const QVariant& argumento = {});
    // The documents added so far ("DocumentosCobranca.Add" calls since the last "Clear").
    int documentos = 0;

    // The value put last at this path; invalid when none.
    QVariant valor(const QString& caminho) const { return get(caminho); }
    QStringList chamadas() const;  // the calls, in order
};

}  // namespace slip
