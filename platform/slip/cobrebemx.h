#pragma once
// Stand-in for the outside COM bank-slip component, which has no counterpart here. It keeps every property
// put and every call, in order, by its path ("PadroesBoleto.PadroesBoletoImpresso.LayoutBoleto",
// "DocumentosCobranca[0].NossoNumero"), and answers the gets the callers make from what was put (and
// `MascaraNossoNumero` from its own default). `ImprimeBoletosSemPreview` prints each document through this
// system's own slip (bar code, typeable line, page), as the component prints its documents.
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>

#include "platform/slip/titulo.h"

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

    // What the workstation's component reads from its own account file rather than from a property: the
    // account's bank (three digits) and the portfolio its slips are printed with. A slip cannot be laid out
    // without the bank: printing then fails with the component's error, before any slip.
    QString banco, carteira;

    void put(const QString& caminho, const QVariant& valor);
    QVariant get(const QString& caminho) const;
    void call(const QString& metodo, const QVariant& argumento = {});
    // The documents added so far ("DocumentosCobranca.Add" calls since the last "Clear").
    int documentos = 0;

    // The value put last at this path; invalid when none.
    QVariant valor(const QString& caminho) const { return get(caminho); }
    QStringList chamadas() const;  // the calls, in order

    // Document `i` as the slip it prints.
    TgbTitulo titulo(int i) const;
    // Where a printed slip goes: the printer unless set (a test keeps the slips instead).
    static std::function<void(TgbTitulo&)>& impressora();
};

}  // namespace slip
