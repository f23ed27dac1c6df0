#pragma once
// The payment types each first-generation and CNAB 240 page lists, in the order of its choice (the index
// is the item chosen), with the bank's code stored in MODALIDADE_PAGAMENTO. Texts are stored as they stand,
// trailing characters included.
#include <QString>
#include <QStringList>
#include <QVector>

namespace modalidade {

struct Tipo {
    QString texto;
    QString codigo;
};

const QVector<Tipo>& tiposBradescoPagfor();
const QVector<Tipo>& tiposHSBC();
const QVector<Tipo>& tiposBB();
const QVector<Tipo>& tiposReal();
const QVector<Tipo>& tiposUnibanco();
const QVector<Tipo>& tiposCitibank();
const QVector<Tipo>& tiposItau();
const QVector<Tipo>& tiposSantander();
const QVector<Tipo>& tiposBradescoCnab240();

QStringList textos(const QVector<Tipo>& tipos);
// The item whose text is `texto`, -1 when none.
int indiceDoTexto(const QVector<Tipo>& tipos, const QString& texto);

// The social-security GPS payment codes (code, description, kind of identifier) and Citibank's branches.
struct CodigoGps {
    int codigo;
    QString descricao;
    int tipoDocumento;
};
const QVector<CodigoGps>& codigosGps();
const QVector<QPair<QString, QString>>& filiaisCitibank();

// A type is in a list when its text occurs within the list's text; an empty type is in no list.
inline bool naLista(const QString& tipo, const QString& lista) {
    return !tipo.isEmpty() && lista.contains(tipo);
}

}  // namespace modalidade
