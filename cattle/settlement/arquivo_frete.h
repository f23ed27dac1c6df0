#pragma once
// The freight file FRETENFE.TXT of the incoming notes selected in the note browser: one CP1252 line with
// CRLF, the first note's data (or "DIVERSOS" in place of the supplier for several notes) and the sums of
// weight and value of all of them, for the freight importer.
#include <QByteArray>
#include <QString>

namespace db {
class Query;
}

// The export query's designed text; the selection (id list key 0) and the order are appended to it.
QString SqlExportacaoFrete();
// The export folder: the installation's setting "notas_entrada/pasta_arquivo_frete", by default a folder
// under the user's data folder.
QString PastaArquivoFrete();
// The record of the export query's current row (the first note) for `notas` notes and the sums.
QByteArray LinhaArquivoFrete(db::Query& q, int notas);
// Opens the export query for the selection and writes the file into `pasta`. The new file is written under
// a temporary name and takes the place of FRETENFE.TXT (the previous one kept as FRETENFE.OLD) only once
// it is complete; without rows nothing is touched. True when the file was written.
bool GeraArquivoFrete(db::Query& q, const QString& sqlDesenhado, const QString& pasta);
