#pragma once
// TX2 texts of complete notes for the fiscal tests and the benchmark: every ICMS and ICMSSN group, the
// PIS/COFINS/IPI variants, referenced documents, billing and payment.
#include <QString>
#include <QStringList>

namespace samples {

struct TaxVariant {
    QString name;
    QStringList lines;  // the item's ICMS, IPI, PIS and COFINS lines
};

// One variant per ICMS/ICMSSN group, with the PIS, COFINS and IPI variants spread over them.
QList<TaxVariant> taxVariants();

struct NoteOptions {
    int number = 78;
    int items = 3;
    int model = 55;
    QString cnpj = QStringLiteral("33009911002506");
    bool references = true;  // an Nref group
    bool billing = true;     // invoice and two instalments
    int firstVariant = 0;    // the items take the variants from this one on, in turn
};

// The note's access key for the options (state 35, January 2024, series 1, emission type 1).
QString sampleKey(const NoteOptions& options);
// "INCLUIR" ... "SALVAR", the header fields deliberately out of the schema's order.
QString noteTx2(const NoteOptions& options = {});

}  // namespace samples
