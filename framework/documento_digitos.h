#pragma once
// CNPJs and CPFs as the plant keeps them: their digits alone.
#include <QString>

namespace db {
class Field;
}

// A document typed with its dots, slash, dash or spaces, as its digits; a text with any other character (a
// foreign document with letters) or with none of those marks, as it stands.
QString documentoEmDigitos(const QString& digitado);

// Puts the field's document in its digits (empty: null) when it was typed with its marks.
void guardaDocumentoEmDigitos(db::Field& documento);
