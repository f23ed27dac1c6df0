/*
 * Turns a mask string into a row of slots and lays text along them. The constructor cuts the mask
 * into picture, literal flag and blank character, and makes one slot per literal or input
 * position. Formatting, stripping and the completeness test then send their text through the same
 * walk, which gives one character per input slot, and read those back in slot order.
 */
#include "platform/db/edit_mask.h"

namespace db {

namespace {

bool isInputChar(QChar c) { return QStringLiteral("LlAaCc09#").contains(c); }
bool isRequired(QChar c) { return QStringLiteral("LAC0").contains(c); }

// Splits the mask into its three sections; a backslash protects a ';' of the picture.
QStringList sections(const QString& mask) {
    // Starting with one empty section means the picture can be read as parts[0] even from an empty
    // mask.
    QStringList out{QString()};
    for (int i = 0; i < mask.size(); ++i) {
        if (mask[i] == '\\' && i + 1 < mask.size()) {
            // The backslash stays with its character, because the constructor still has to see it
            // to make a literal.
            out.last() += mask[i];
            out.last() += mask[++i];
        } else if (mask[i] == ';' && out.size() < 3) {
            out << QString();
        } else {
            out.last() += mask[i];
        }
    }
    return out;
}

}  // namespace

EditMask::EditMask(const QString& mask) {
    const QStringList parts = sections(mask);
    if (parts.size() > 1) saveLiterals_ = parts[1].trimmed() != "0";
    if (parts.size() > 2 && !parts[2].isEmpty()) blank_ = parts[2][0];
    const QString& picture = parts[0];
    int caseMode = 0;
    for (int i = 0; i < picture.size(); ++i) {
        const QChar c = picture[i];
        if (c == '!') {
            leadingBlanks_ = true;
        } else if (c == '<' && i + 1 < picture.size() && picture[i + 1] == '>') {
            // Tested before the lone '<', or '<>' would switch to lower and then to upper case.
            caseMode = 0;
            ++i;
        } else if (c == '>') {
            caseMode = 1;
        } else if (c == '<') {
            caseMode = -1;
        } else if (c == '\\' && i + 1 < picture.size()) {
            // An escaped character skips the tests below, so \9 is a literal 9 and \_ a real
            // underscore.
            slots_.push_back({true, picture[++i], 0});
        } else if (isInputChar(c)) {
            slots_.push_back({false, c, caseMode});
        } else {
            slots_.push_back({true, c == '_' ? QChar(' ') : c, 0});
        }
    }
}

bool EditMask::accepts(QChar picture, QChar c) {
    switch (picture.unicode()) {
        case 'L':
        case 'l':
            return c.isLetter();
        case 'A':
        case 'a':
            return c.isLetterOrNumber();
        case '0':
        case '9':
            return c.isDigit();
        case '#':
            return c.isDigit() || c == '+' || c == '-';
        default:
            return true;
    }
}

QVector<QChar> EditMask::inputs(const QString& text) const {
    // Walks the text along the mask: a literal is skipped where the text has it (values may be given with
    // or without their literals); every input position takes the next character.
    QVector<QChar> out;
    // j moves only over characters used: with 99/99/9999, both 01022026 and 01/02/2026 give the
    // eight digits 01022026, as a slash is passed over only where the text has one.
    int j = 0;
    for (const Slot& s : slots_) {
        if (s.literal) {
            if (j < text.size() && text[j] == s.ch) ++j;
            continue;
        }
        QChar c;
        if (j < text.size()) {
            c = text[j++];
            // A blank still uses up its position, so later characters stay in place.
            if (c == blank_ || c == ' ')
                c = QChar();
            else if (s.caseMode > 0)
                c = c.toUpper();
            else if (s.caseMode < 0)
                c = c.toLower();
        }
        // Past the end of the text this adds a null, so the result has one entry per input slot
        // and callers can index it without a bounds check.
        out << c;
    }
    return out;
}

QString EditMask::format(const QString& value, bool forEditing) const {
    if (slots_.isEmpty()) return value;
    const QVector<QChar> typed = inputs(value);
    QString out;
    int k = 0;
    for (const Slot& s : slots_) {
        if (s.literal) {
            out += s.ch;
        } else {
            const QChar c = typed[k++];
            out += c.isNull() ? (forEditing ? blank_ : QChar(' ')) : c;
        }
    }
    return out;
}

QString EditMask::strip(const QString& text) const {
    if (slots_.isEmpty()) return text;
    const QVector<QChar> typed = inputs(text);
    bool any = false;
    QString out;
    int k = 0;
    for (const Slot& s : slots_) {
        if (s.literal) {
            if (saveLiterals_) out += s.ch;
            continue;
        }
        const QChar c = typed[k++];
        any = any || !c.isNull();
        out += c.isNull() ? QChar(' ') : c;
    }
    // Literals alone do not count as a value: an untouched date mask gives an empty string, not
    // its slashes.
    if (!any) return QString();
    if (leadingBlanks_) {
        int i = 0;
        while (i < out.size() && out[i] == ' ') ++i;
        out.remove(0, i);
    }
    while (out.endsWith(' ')) out.chop(1);
    return out;
}

bool EditMask::isComplete(const QString& text) const {
    const QVector<QChar> typed = inputs(text);
    int k = 0;
    for (const Slot& s : slots_) {
        if (s.literal) continue;
        const QChar c = typed[k++];
        if (c.isNull() ? isRequired(s.ch) : !accepts(s.ch, c)) return false;
    }
    return true;
}

QString formatMaskText(const QString& mask, const QString& value) { return EditMask(mask).format(value); }
QString stripMaskText(const QString& mask, const QString& text) { return EditMask(mask).strip(text); }

}  // namespace db
