/*
 * Closes a guide's item area with asterisks and prints the memo below it, while a scope guard
 * holds the memo's earlier text for its destructor.
 */
#include "printing/guides/guia_memo.h"

#include "framework/rotinas.h"
#include "platform/ui/controls.h"

namespace guia {

RestauraMemo::RestauraMemo(ui::Memo& memo, bool aparado) : memo_(memo), texto_(memo.text()), aparado_(aparado) {}

RestauraMemo::~RestauraMemo() { memo_.setText(aparado_ ? texto_.trimmed() : texto_); }

void imprimeLinhasMemo(report::TextPrinter& p, CursorPagina& c, const QStringList& linhas, const FormaMemo& f) {
    // No lines and a full sheet: nothing is printed, so no sheet is opened for asterisks alone.
    if (!linhas.isEmpty() || !c.cheia()) {
        c.quebraSeCheia();
        if (c.linha != c.primeira())
            p.ImpF(c.linha++, f.colunaAsteriscos, ReplicaCaractere('*', f.asteriscos), report::Style::normal);
    }
    for (int i = 0; i < linhas.size(); ++i) {
        c.quebraSeCheia();
        if (i == 0 || c.linha == c.primeira()) p.ImpF(c.linha, f.colunaObs, QStringLiteral("OBS:"), report::Style::comp17);
        p.ImpF(c.linha++, f.colunaTexto, " " + f.texto(linhas[i]), report::Style::comp17);
    }
}

}  // namespace guia
