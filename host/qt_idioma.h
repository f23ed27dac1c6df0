#pragma once
// Qt's own texts (message-box buttons, file and print dialogs) in the session's language.
#include <QString>

namespace host {

// Installs Qt's translation for the session's language (1 Portuguese of Brazil, 2 Spanish, 3 English) from
// `folder`, by default Qt's translations folder. Returns the file installed; empty when none is there, and
// Qt then keeps its texts. A later call replaces the translation an earlier one installed.
QString installQtTranslation(int language, const QString& folder = {});

}  // namespace host
