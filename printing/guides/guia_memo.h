#pragma once
// The memo's part of the guides that print its lines after the items (Gorvanta, Halmir): the asterisk line
// that closes the items, the memo's lines with "OBS:" on the first and on every new sheet's first row, and
// the memo given back its entry text however the print ends.
#include <QString>
#include <QStringList>
#include <functional>

#include "printing/guides/cursor_pagina.h"

namespace ui {
class Memo;
}

namespace guia {

// Gives the memo back the text it held when this was made (trimmed when `aparado`), also when a print fails.
class RestauraMemo {
  public:
    RestauraMemo(ui::Memo& memo, bool aparado);
    ~RestauraMemo();
    RestauraMemo(const RestauraMemo&) = delete;
    RestauraMemo& operator=(const RestauraMemo&) = delete;

  private:
    ui::Memo& memo_;
    QString texto_;
    bool aparado_;
};

struct FormaMemo {
    int colunaAsteriscos, asteriscos;  // the closing asterisks, in font normal
    int colunaObs, colunaTexto;        // "OBS:" and the line, in comp17
    std::function<QString(const QString&)> texto;  // the printed text of a memo line (after one blank)
};

// When the memo has lines or the sheet has room: a full sheet is closed, then the asterisk line unless the
// row is the sheet's first. Then each line, each sheet closed once full.
void imprimeLinhasMemo(report::TextPrinter& p, CursorPagina& c, const QStringList& linhas, const FormaMemo& f);

}  // namespace guia
