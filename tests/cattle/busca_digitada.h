#pragma once
// The look-up dialog searched as a user does: the word typed into its search field and Enter pressed there.
#include <QString>

#include "framework/pesquisa_global2.h"
#include "tests/support/user_hands.h"

namespace cattle_test {

inline void digitaBusca(TPesquisaBase& p, const QString& texto) {
    bool ascii = true;
    for (QChar c : texto) ascii = ascii && c.unicode() < 0x80;
    // The test keyboard has ASCII keys only: a word with accents is put into the field as pasted.
    if (ascii) korva::test::type(p.Word_Search, texto, korva::test::Leave::Stay);
    else p.Word_Search->setText(texto);
    korva::test::pressKey(p.Word_Search, "Enter");
}

}  // namespace cattle_test
