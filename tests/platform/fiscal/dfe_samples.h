#pragma once
// TX2 texts of a road CT-e 4.00 and of a road MDF-e 3.00, written as the consoles write them (the
// header between its words, then one block per group row), for the fiscal tests.
#include <QString>

namespace samples {

struct CteOptions {
    int number = 41;
    int emissionType = 1;  // 1 normal, 3 NFF, 4 EPEC, 5 FS-DA, 7 SVC-RS, 8 SVC-SP
    QString cnpj = QStringLiteral("33009911002506");
    QString csrt{};  // when set, the technical responsible's idCSRT and hashCSRT are written
};
QString cteKey(const CteOptions& options = {});
QString cteTx2(const CteOptions& options = {});

struct MdfeOptions {
    int number = 12;
    int emissionType = 1;  // 1 normal, 2 contingency
    QString cnpj = QStringLiteral("33009911002506");
};
QString mdfeKey(const MdfeOptions& options = {});
QString mdfeTx2(const MdfeOptions& options = {});

// The NF-e the transport documents carry.
QString carriedNoteKey();

}  // namespace samples
