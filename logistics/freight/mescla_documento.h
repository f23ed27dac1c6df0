#pragma once
// The one word-processing merge of the system: a copy of a DOCX or ODT template with every placeholder
// "<<NAME>>" replaced by its value. Placeholders are found in the document's text as the reader sees it,
// so one that the editor split across runs ("<<CLI" in one run, "ENTE>>" in the next) is found too; the
// value goes where the placeholder began and the split's other pieces are emptied. Each text is scanned
// once: a value that itself holds "<<NAME>>" is never replaced again.
#include <QMap>
#include <QString>

// The program a template belongs to, by its extension: "WORD" (.docx, and the older .doc and .rtf),
// "OPENOFFICE" (.odt), "NENHUM".
QString EditorDoModelo(const QString& arquivo);
// Whether the template is of an older word-processing format (.doc, .rtf) that is merged only after the
// office suite's converter turned it into a DOCX.
bool ModeloPrecisaConversao(const QString& arquivo);

// Writes `destino` from the template `modelo` (never touched) with the values by name; names compare as
// `caixa` says. Raises with the system's message when the template cannot be read or the copy written.
void MesclaDocumento(const QString& modelo, const QString& destino, const QMap<QString, QString>& valores,
                     Qt::CaseSensitivity caixa = Qt::CaseSensitive);

// The text of one XML part with the placeholders replaced (values escaped for XML).
QString SubstituiMarcadoresXml(const QString& xml, const QMap<QString, QString>& valores, Qt::CaseSensitivity caixa);
