// KORVA_NFE: texts of the e-document situations and emission forms.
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

// An outgoing note's own letters (kind "NS"): a note in emission is not a denied NF-e.
QString noteSituationText(const QString& letter) {
    static const QHash<QString, QString> texts = {
        {"P", "Digitação"}, {"D", "Divergência"}, {"G", "Em Emissão"},
        {"I", "Emitida"},   {"C", "Cancelada"},   {"R", "Denegada"},
    };
    return texts.value(letter.trimmed().toUpper());
}

}  // namespace

void registerKorvaNfe(db::RoutineRegistry& r) {
    // Called with the letter alone, or with the letter and the document kind in either order: the
    // argument that is one letter long and known is the situation; kind "NS" reads an outgoing note's own
    // letters, any other kind an NF-e's.
    r.add(onlyReads(function("KORVA_NFE.DESCRICAO_SITUACAO", 1, 2, [](RoutineCall& c) -> QVariant {
        bool nota = false;
        for (int i = 0; i < c.count(); ++i) nota = nota || c.text(i).trimmed().toUpper() == "NS";
        for (int i = 0; i < c.count(); ++i) {
            const QString t = nota ? noteSituationText(c.text(i)) : situationText(c.text(i));
            if (c.text(i).trimmed().size() == 1 && !t.isEmpty()) return t;
        }
        return QVariant();
    })));
    // The text of an NF-e emission form (tpEmis); null for an unknown form.
    r.add(onlyReads(function("KORVA_NFE.DESCRICAO_FORMA_EMISSAO", 1, 1, [](RoutineCall& c) -> QVariant {
        static const QHash<int, QString> formas = {
            {1, "Normal"}, {2, "Contingência FS-IA"}, {3, "Contingência SCAN"}, {4, "Contingência EPEC"},
            {5, "Contingência FS-DA"}, {6, "Contingência SVC-AN"}, {7, "Contingência SVC-RS"},
            {9, "Contingência Off-line NFC-e"}};
        if (c.isNull(0)) return QVariant();
        const QString t = formas.value(int(c.number(0)));
        return t.isEmpty() ? QVariant() : QVariant(t);
    })));
}

}  // namespace dbroutines
