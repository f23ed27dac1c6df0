// KORVA: the fiscal-document helpers of the base schema (state codes, state registrations, CNPJ/CPF text).
#include "platform/dbroutines/routines.h"

namespace dbroutines {

namespace {

QString digitsOf(const QString& text) {
    QString d;
    for (QChar ch : text)
        if (ch >= '0' && ch <= '9') d += ch;
    return d;
}

}  // namespace

void registerKorvaDocumentosFiscais(db::RoutineRegistry& r) {
    // IBGE code of a state, null for anything that is not one of the 27.
    r.add(onlyReads(function("KORVA.CODIGO_UF_IBGE", 1, 1, [](RoutineCall& c) -> QVariant {
        static const QHash<QString, int> codes = {
            {"RO", 11}, {"AC", 12}, {"AM", 13}, {"RR", 14}, {"PA", 15}, {"AP", 16}, {"TO", 17},
            {"MA", 21}, {"PI", 22}, {"CE", 23}, {"RN", 24}, {"PB", 25}, {"PE", 26}, {"AL", 27},
            {"SE", 28}, {"BA", 29}, {"MG", 31}, {"ES", 32}, {"RJ", 33}, {"SP", 35}, {"PR", 41},
            {"SC", 42}, {"RS", 43}, {"MS", 50}, {"MT", 51}, {"GO", 52}, {"DF", 53},
        };
        const QString uf = c.text(0).trimmed().toUpper();
        return codes.contains(uf) ? QVariant(codes.value(uf)) : QVariant();
    })));

    // The state registration as the NF-e wants it: "ISENTO" stays, otherwise its digits. State and person
    // type are accepted for the callers' sake; no state pads its registration here.
    r.add(onlyReads(function("KORVA.COMPLETAR_IE", 1, 3, [](RoutineCall& c) -> QVariant {
        const QString ie = c.text(0).trimmed();
        if (ie.compare("ISENTO", Qt::CaseInsensitive) == 0) return QString("ISENTO");
        const QString d = digitsOf(ie);
        return d.isEmpty() ? QVariant() : QVariant(d);
    })));

}

}  // namespace dbroutines
