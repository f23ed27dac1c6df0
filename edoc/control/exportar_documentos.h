#pragma once
// Export of the XML or the DANFE of the notes listed under KORVA.CLAUSULA_IN key 25: into a folder (one file
// per note, or a zip archive for several) or, for viewing, merged into one PDF that opens.
#include <QString>

// modo 1 exports into `pasta` with a closing message, 0 merges and opens; tipo 0 XML, 1 DANFE; `modelo` empty
// uses the component's "Danfe/retrato.rtm" of its template folder.
void exportarDocumentos(int modo, int tipo, int empresa, int quantidade, const QString& pasta, const QString& modelo);
