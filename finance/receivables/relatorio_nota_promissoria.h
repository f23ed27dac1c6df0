#pragma once
// "NOTA PROMISSÓRIA": one promissory note per receivable listed under id list 0, with the amount and the due
// date written out in words (each line of words filled to the margin with " *"), and under each note the
// titles whose write-offs it settled.
#include <QDate>
#include <QStringList>

#include "platform/report/document.h"

class QWidget;

class TF_RRelatorioNotaPromissoria {
public:
    // The notes of the titles under id list 0 (none: a document without notes).
    static report::Document Monta();
    // Builds and previews them.
    static void Visualiza(QWidget* dono);

    // "<day in words> dia(s) do mês de <month> do ano de <year in words>".
    static QString DataPorExtenso(const QDate& vencimento);
    // The two label lines of a text in words: the text wrapped at the label's width, each line followed by
    // " *" repeated so that the label, which clips at its width, is filled to its margin.
    static QStringList DuasLinhas(const QString& texto, const report::FontSpec& fonte, double larguraMm);
};
