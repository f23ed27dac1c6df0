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

// The note's text for the fiscal component: the manager's own lines (printer, the e-mail's recipients,
// subject, text and attachment: a name without an underscore that is IMPRESSORA, ASSUNTO, TEXTO, ANEXAPDF or
// begins with EMAIL) are not part of the NF-e, and the component refuses unknown fields.
QStringList textoParaComponente(const QStringList& linhas);

// No access key is referenced twice in one note: a later reference block (INCLUIRPARTE=NREF ...
// SALVARPARTE=NREF) with a key already written is left out, since the references come from several sources
// that may name the same note. A block left open at the end is kept as it is.
QStringList semReferenciaRepetida(const QStringList& linhas);

// `gerarNumeroLote`: appends "NumLote=" with the next batch number and returns the number.
qint64 gerarNumeroLote(QStringList& linhas);

}  // namespace edoc::manager
