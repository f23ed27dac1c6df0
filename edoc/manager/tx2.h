#pragma once
// TX2 text: lines name=value between command lines. The generic writer turns the current row of a tag
// query into field lines; the batch header takes its number from korva_nfe.sq_numero_lote.
#include <QStringList>

namespace db {
class Query;
}

namespace edoc::manager {

// `adicionarCamposTX2`: one line per column of the current row except the last (the key), in column
// order. A null value writes no line; any other value is its text with line breaks folded into single
// blanks and trimmed (a value of blanks writes "NAME="). A result of fewer than two columns writes nothing.
void adicionarCamposTX2(QStringList& linhas, db::Query& query);

// `gerarNumeroLote`: appends "NumLote=" with the next batch number and returns the number.
qint64 gerarNumeroLote(QStringList& linhas);

}  // namespace edoc::manager
