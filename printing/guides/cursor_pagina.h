#pragma once
// The item area of a guide sheet as the layouts walk it: the next row, the rows a sheet holds, the sheet's
// subtotals, and what a full sheet prints before the next one begins (its closing block, and on some forms
// "CONTINUA..."). A sheet is full once the row reaches the first row plus the capacity; the check is written
// as "reached or passed", so a step of more than one row can never jump over it.
#include <QString>
#include <functional>

#include "platform/report/text_printer.h"

namespace guia {

class CursorPagina {
  public:
    CursorPagina(report::TextPrinter& p, int primeira, int capacidade, std::function<void()> fechamento)
        : p_(p), primeira_(primeira), capacidade_(capacidade), fechamento_(std::move(fechamento)), linha(primeira) {}

    bool cheia() const { return linha >= primeira_ + capacidade_; }
    // A full sheet is closed: the closing block, a new page, the first row and subtotals of 0.
    bool quebraSeCheia() {
        if (!cheia()) return false;
        quebra();
        return true;
    }
    // The same against a form's own limit for a kind of line (observation lines may go one row further).
    bool quebraEm(int limiteLinha) {
        if (linha < limiteLinha) return false;
        quebra();
        return true;
    }
    void quebra() {
        if (fechamento_) fechamento_();
        p_.Novapagina();
        linha = primeira_;
        quantidade = peso = 0;
    }
    void soma(double q, double w) {
        quantidade += q;
        peso += w;
    }
    // Cross-out rows over the item rows the sheet leaves empty.
    void riscaResto(int coluna, const QString& texto, report::Styles estilo) {
        for (; !cheia(); ++linha) p_.ImpF(linha, coluna, texto, estilo);
    }
    int primeira() const { return primeira_; }
    int limite() const { return primeira_ + capacidade_; }

  private:
    report::TextPrinter& p_;
    int primeira_, capacidade_;
    std::function<void()> fechamento_;

  public:
    int linha;
    double quantidade = 0, peso = 0;
};

}  // namespace guia
