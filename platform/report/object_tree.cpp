/*
 * Reads the designer's object text by recursive descent and answers typed lookups on the resulting
 * tree. Parser moves forward through the string with one position and one line counter: object()
 * reads a header, then properties and nested objects up to the closing word, and value() picks the
 * kind of a value from its first character. The first mismatch throws ObjectTreeError, so a
 * partial tree is not returned. ObjectNode's accessors search the properties by name and give a
 * fallback when the property is absent.
 */
#include "platform/report/object_tree.h"

namespace report {

namespace {

bool identStart(QChar c) { return c.isLetter() || c == u'_'; }
// A dot continues a name, so Font.Name is read as one property name and not as a nested structure.
bool identPart(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'.'; }

class Parser {
  public:
    explicit Parser(const QString& text) : s_(text) {}

    ObjectNode root() {
        skipBlanks();
        ObjectNode node = object();
        skipBlanks();
        // Blanks and comments may follow the last "end"; other text is refused.
        if (pos_ < s_.size()) fail(QStringLiteral("texto após o fim do objeto principal"));
        return node;
    }

  private:
    [[noreturn]] void fail(const QString& what) const {
        throw ObjectTreeError(QStringLiteral("Modelo ilegível na linha %1: %2").arg(line_).arg(what).toStdString());
    }

    // Gives a null QChar past the end. It matches no token, so callers can compare it without a
    // bounds check of their own.
    QChar peek(int ahead = 0) const { return pos_ + ahead < s_.size() ? s_[pos_ + ahead] : QChar(); }
    // Characters are consumed only through here, which keeps line_ right for fail(). The caller
    // must know that pos_ is still inside the text.
    QChar take() {
        const QChar c = s_[pos_++];
        if (c == u'\n') ++line_;
        return c;
    }
    // Skips white space, a byte order mark and // comments. A comment stops before its newline,
    // which the next turn takes as a blank and counts.
    void skipBlanks() {
        while (pos_ < s_.size()) {
            if (peek().isSpace() || peek() == QChar(0xFEFF))
                take();
            else if (peek() == u'/' && peek(1) == u'/')
                while (pos_ < s_.size() && peek() != u'\n') take();
            else
                break;
        }
    }
    QString word() {
        skipBlanks();
        if (!identStart(peek())) fail(QStringLiteral("um nome era esperado"));
        const qsizetype start = pos_;
        while (pos_ < s_.size() && identPart(peek())) take();
        return s_.mid(start, pos_ - start);
    }
    // Tests for a word without consuming it, though blanks before it are consumed. The character
    // after it must not continue a name, so "end" does not match EndDate.
    bool atWord(const char* w) {
        skipBlanks();
        const QString ww = QString::fromLatin1(w);
        if (s_.mid(pos_, ww.size()).compare(ww, Qt::CaseInsensitive) != 0) return false;
        const QChar after = peek(int(ww.size()));
        return after.isNull() || !identPart(after);
    }
    void expect(QChar c) {
        skipBlanks();
        if (peek() != c) fail(QStringLiteral("\"%1\" era esperado").arg(c));
        take();
    }

    ObjectNode object() {
        if (!atWord("object") && !atWord("inherited") && !atWord("inline"))
            fail(QStringLiteral("\"object\" era esperado"));
        // Consumes the keyword. The three keywords are treated alike and the tree does not record
        // which one was written.
        word();
        ObjectNode node;
        node.name = word();
        skipBlanks();
        if (peek() == u':') {
            take();
            node.className = word();
        } else {
            // "object TClass" without a name.
            node.className = node.name;
            node.name.clear();
        }
        skipBlanks();
        if (peek() == u'[') {  // the position of an inherited child
            while (pos_ < s_.size() && peek() != u']') take();
            expect(u']');
        }
        for (;;) {
            skipBlanks();
            if (pos_ >= s_.size()) fail(QStringLiteral("\"end\" do objeto %1 não encontrado").arg(node.name));
            // "end" and the object keywords are tested before a property is read, because word()
            // would accept them as property names. A nested object() consumes its own "end", so
            // the one seen here closes this node.
            if (atWord("end")) {
                word();
                return node;
            }
            if (atWord("object") || atWord("inherited") || atWord("inline")) {
                node.children << object();
                continue;
            }
            const QString name = word();
            expect(u'=');
            node.properties.append({name, value()});
        }
    }

    // 'text' pieces and #nn characters.
    QString stringValue() {
        QString out;
        for (;;) {
            skipBlanks();
            if (peek() == u'\'') {
                take();
                for (;;) {
                    if (pos_ >= s_.size() || peek() == u'\n') fail(QStringLiteral("texto sem o apóstrofo final"));
                    const QChar c = take();
                    if (c == u'\'') {
                        // A doubled apostrophe stands for one and the text goes on: 'it''s' gives
                        // it's. A single one closes the piece.
                        if (peek() == u'\'') {
                            take();
                            out += u'\'';
                            continue;
                        }
                        break;
                    }
                    out += c;
                }
            } else if (peek() == u'#') {
                take();
                const qsizetype start = pos_;
                while (peek().isDigit()) take();
                bool ok = false;
                const uint code = s_.mid(start, pos_ - start).toUInt(&ok);
                // toUInt fails on an empty run of digits too, so a # without a decimal number
                // after it ends here.
                if (!ok) fail(QStringLiteral("código de caractere inválido"));
                out += QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
            } else {
                break;
            }
            // Pieces written together ('a'#13#10'b') are one text; across blanks only with "+" (in a list,
            // texts apart are items of their own).
            if (peek() == u'\'' || peek() == u'#') continue;
            skipBlanks();
            if (peek() != u'+') return out;
            take();
            skipBlanks();
            if (peek() != u'\'' && peek() != u'#') fail(QStringLiteral("texto esperado após \"+\""));
        }
        return out;
    }

    ObjectValue value() {
        skipBlanks();
        ObjectValue v;
        const QChar c = peek();
        if (c == u'\'' || c == u'#') {
            v.kind = ObjectValue::Kind::String;
            v.text = stringValue();
        } else if (c == u'[') {
            take();
            v.kind = ObjectValue::Kind::Set;
            // Commas are merely skipped. At the end of the text value() fails on the null
            // character, so an unclosed set ends in an error and not in an endless loop.
            for (;;) {
                skipBlanks();
                if (peek() == u']') {
                    take();
                    break;
                }
                if (peek() == u',') {
                    take();
                    continue;
                }
                v.items << (identStart(peek()) ? word() : value().text);
            }
        } else if (c == u'(') {
            take();
            v.kind = ObjectValue::Kind::List;
            for (;;) {
                skipBlanks();
                if (peek() == u')') {
                    take();
                    break;
                }
                if (pos_ >= s_.size()) fail(QStringLiteral("lista sem \")\""));
                // Only the text of each element is kept: 10 becomes "10", while a nested set or
                // list leaves an empty string.
                v.items << value().text;
            }
        } else if (c == u'{') {
            take();
            v.kind = ObjectValue::Kind::Binary;
            QByteArray hex;
            while (pos_ < s_.size() && peek() != u'}') {
                const QChar h = take();
                // Line breaks and blanks between the digits are dropped, so {0A 1B} becomes the
                // two bytes 0x0A and 0x1B.
                if (h.isLetterOrNumber()) hex += char(h.toLatin1());
            }
            expect(u'}');
            v.data = QByteArray::fromHex(hex);
        } else if (c == u'<') {
            take();
            v.kind = ObjectValue::Kind::Collection;
            // Items ("item ... end") are read for their properties' sake and left: no element uses them.
            for (;;) {
                skipBlanks();
                if (peek() == u'>') {
                    take();
                    break;
                }
                if (!atWord("item")) fail(QStringLiteral("\"item\" era esperado"));
                word();
                // The values are parsed in full although they are dropped, so an "end" inside a
                // quoted text does not close the item. At the end of the text word() fails.
                while (!atWord("end")) {
                    word();
                    expect(u'=');
                    value();
                }
                word();
            }
        } else if (c.isDigit() || c == u'-' || c == u'+' || c == u'$') {
            v.kind = ObjectValue::Kind::Number;
            const qsizetype start = pos_;
            take();
            // A sign continues the number only after an exponent's E and not in a hexadecimal
            // value: 1E-5 is read whole, while $1E-5 stops at $1E, which is 30. Letters are taken
            // as well, so 12abc reaches the conversion in one piece and is reported as invalid.
            while (peek().isLetterOrNumber() || peek() == u'.' ||
                   ((peek() == u'-' || peek() == u'+') && (s_[pos_ - 1] == u'E' || s_[pos_ - 1] == u'e') &&
                    !s_.mid(start, pos_ - start).startsWith(u'$')))
                take();
            v.text = s_.mid(start, pos_ - start);
            bool ok = false;
            v.number = v.text.startsWith(u'$') ? double(v.text.mid(1).toLongLong(&ok, 16)) : v.text.toDouble(&ok);
            if (!ok) fail(QStringLiteral("número inválido: %1").arg(v.text));
        } else if (identStart(c)) {
            v.kind = ObjectValue::Kind::Identifier;
            v.text = word();
        } else {
            fail(QStringLiteral("valor inválido"));
        }
        return v;
    }

    // A reference, not a copy: the text must outlive the parser, as it does in parseObjectTree.
    const QString& s_;
    qsizetype pos_ = 0;
    int line_ = 1;
};

}  // namespace

// The first match wins when a name is written twice. The pointer leads into this node's list and
// holds only while the node lives and the list is unchanged.
const ObjectValue* ObjectNode::property(const QString& n) const {
    for (const auto& [nome, valor] : properties)
        if (nome.compare(n, Qt::CaseInsensitive) == 0) return &valor;
    return nullptr;
}

QString ObjectNode::text(const QString& n, const QString& fallback) const {
    const ObjectValue* v = property(n);
    if (!v) return fallback;
    // A list becomes lines: ('a' 'b') gives "a", a line break, "b". Sets, binary data and
    // collections have no text and give an empty string, not the fallback.
    if (v->kind == ObjectValue::Kind::List) return v->items.join(u'\n');
    return v->text;
}

double ObjectNode::number(const QString& n, double fallback) const {
    const ObjectValue* v = property(n);
    // The kind decides, not the content: a string '12' gives the fallback.
    return v && v->kind == ObjectValue::Kind::Number ? v->number : fallback;
}

bool ObjectNode::flag(const QString& n, bool fallback) const {
    const ObjectValue* v = property(n);
    if (!v || v->kind != ObjectValue::Kind::Identifier) return fallback;
    // An identifier other than True counts as false; values of another kind have already returned
    // the fallback.
    return v->text.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
}

QStringList ObjectNode::set(const QString& n) const {
    const ObjectValue* v = property(n);
    return v && v->kind == ObjectValue::Kind::Set ? v->items : QStringList();
}

bool looksLikeObjectTree(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i].isSpace() || text[i] == QChar(0xFEFF))) ++i;
    // Ten characters is the length of "inherited " with its blank, the longest of the three
    // openings. Unlike the parser, this test does not skip a leading // comment.
    const QString start = text.mid(i, 10).toLower();
    return start.startsWith(QLatin1String("object ")) || start.startsWith(QLatin1String("inherited ")) ||
           start.startsWith(QLatin1String("inline "));
}

ObjectNode parseObjectTree(const QString& text) { return Parser(text).root(); }

}  // namespace report
