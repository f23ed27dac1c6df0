#pragma once
// Edit masks as the windows write them: "picture;saveLiterals;blank", e.g. "!99/99/9999;1;_" (a date whose
// slashes are kept in the value) or "aaa 9a99;0;_" (a plate whose space is shown but not saved).
// Picture characters: L/l letter, A/a letter or digit, C/c any character, 0/9 digit, # digit or sign
// (upper case: required, lower case and 9/#: optional); > upper case, < lower case, <> neither from there
// on; \x the literal x; "!" trims leading rather than trailing blanks; "_" shows a space; anything else is
// a literal. The second section "0" saves the input characters only; the third is the blank character.
#include <QString>
#include <QVector>

namespace db {

class EditMask {
  public:
    explicit EditMask(const QString& mask);

    bool isEmpty() const { return slots_.isEmpty(); }
    bool saveLiterals() const { return saveLiterals_; }
    QChar blank() const { return blank_; }

    // A stored value (with or without the literals) laid out on the mask: the text a control shows.
    // Missing input positions show the blank character when `forEditing`, else a space.
    QString format(const QString& value, bool forEditing = false) const;
    // What is stored from a masked text: with the literals or the input characters only, blanks as
    // spaces, outer blanks trimmed; "" when nothing was typed.
    QString strip(const QString& text) const;
    // Every required position holds an acceptable character, and every typed one is acceptable.
    bool isComplete(const QString& text) const;

  private:
    struct Slot {
        bool literal = false;
        QChar ch;          // the literal, or the picture character of an input position
        int caseMode = 0;  // 1 upper, -1 lower
    };
    // One entry per input position: the typed character, or a null QChar.
    QVector<QChar> inputs(const QString& text) const;
    static bool accepts(QChar picture, QChar c);

    QVector<Slot> slots_;
    bool saveLiterals_ = true;
    bool leadingBlanks_ = false;
    QChar blank_ = '_';
};

// FormatMaskText: the value shown through the mask.
QString formatMaskText(const QString& mask, const QString& value);
// The value stored from a masked text.
QString stripMaskText(const QString& mask, const QString& text);

}  // namespace db
