// KORVA_NFE: texts of the e-document situations.
#include "platform/dbroutines/routines.h"

namespace dbroutines {

namespace {

QString situationText(const QString& letter) {
    static const QHash<QString, QString> texts = {
        {"D", "Digitação"},  {"P", "Processamento"}, {"A", "Autorizada"}, {"C", "Cancelada"},
        {"G", "Denegada"},   {"E", "Fechada"},       {"X", "Bloqueada"},  {"I", "Inutilizada"},
    };
    return texts.value(letter.trimmed().toUpper());
}

// Emission forms of the NF-e (tpEmis of the published layout) as the console names them.
QString emissionFormText(int code) {
    switch (code) {
        case 1: return "Normal";
        case 2: return "FS";
        case 3: return "SCAN";
        case 4: return "EPEC";
        case 5: return "FS-DA";
        case 6: return "SVC-AN";
        case 7: return "SVC-RS";
        case 9: return "Off-line NFC-e";
        default: return {};
    }
}

}  // namespace

void registerKorvaNfe(db::RoutineRegistry& r) {
    // Called with the letter alone, or with the letter and the document kind in either order: the
    // argument that is one letter long and known is the situation.
    r.add(function("KORVA_NFE.DESCRICAO_SITUACAO", 1, 2, [](RoutineCall& c) -> QVariant {
        for (int i = 0; i < c.count(); ++i) {
            const QString t = situationText(c.text(i));
            if (c.text(i).trimmed().size() == 1 && !t.isEmpty()) return t;
        }
        return QVariant();
    }));
    r.add(function("KORVA_NFE.DESCRICAO_FORMA_EMISSAO", 1, 1, [](RoutineCall& c) -> QVariant {
        if (c.isNull(0)) return QVariant();
        const QString t = emissionFormText(int(c.number(0)));
        return t.isEmpty() ? QVariant() : QVariant(t);
    }));
}

}  // namespace dbroutines
