/*
 * Cuts Oracle SQL and PL/SQL text into tokens in one forward pass, and joins tokens back into
 * text. lexSql moves a cursor over the text, and the first branch that fits the character takes
 * it, so the order of the branches decides between readings such as "::" and a parameter. Tokens
 * hold their text and no positions, so a rewriter can insert or remove them and hand the result to
 * joinTokens. Nothing is reported as an error: an unclosed literal, comment or quoted name runs to
 * the end of the text.
 */
#include "platform/db/sql_lexer.h"

namespace db {

namespace {
bool identStart(QChar c) { return c.isLetter() || c == '_'; }
// Digits, "$" and "#" continue a name but cannot begin one, so V$X is one Ident while $X is Punct
// "$" and Ident X. Parameters use this test from their first character, which admits :1.
bool identPart(QChar c) { return c.isLetterOrNumber() || c == '_' || c == '$' || c == '#'; }
}  // namespace

bool SqlToken::isIdent(const char* upperWord) const {
    return kind == Kind::Ident && text.compare(QLatin1String(upperWord), Qt::CaseInsensitive) == 0;
}

// ":NAME", or ':"Name with blanks"' for a field whose name is a quoted alias.
QString SqlToken::paramName() const {
    QString name = text.mid(1);
    // :"Total Geral" gives TOTAL GERAL, and :"Id" and :ID give the same name.
    if (name.size() >= 2 && name.startsWith('"') && name.endsWith('"')) name = name.mid(1, name.size() - 2);
    return name.toUpper();
}

QVector<SqlToken> lexSql(const QString& s) {
    QVector<SqlToken> out;
    const int n = s.size();
    int i = 0;
    auto push = [&](SqlToken::Kind k, int from, int to) { out.push_back({k, s.mid(from, to - from)}); };
    while (i < n) {
        const QChar c = s[i];
        const int start = i;
        if (c.isSpace()) {
            while (i < n && s[i].isSpace()) ++i;
            push(SqlToken::Kind::Space, start, i);
        } else if (c == '-' && i + 1 < n && s[i + 1] == '-') {
            while (i < n && s[i] != '\n') ++i;
            push(SqlToken::Kind::Comment, start, i);
        } else if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            const int end = s.indexOf("*/", i + 2);
            i = end < 0 ? n : end + 2;
            push(SqlToken::Kind::Comment, start, i);
        } else if (c == '\'') {
            ++i;
            while (i < n) {
                if (s[i] == '\'') {
                    // A doubled quote is a quote inside the literal: 'it''s' stays one token, with
                    // both quotes still in its text.
                    if (i + 1 < n && s[i + 1] == '\'') {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            push(SqlToken::Kind::String, start, i);
        } else if (c == '"') {
            const int end = s.indexOf('"', i + 1);
            i = end < 0 ? n : end + 1;
            push(SqlToken::Kind::QuotedIdent, start, i);
        } else if (c == ':' && i + 1 < n && s[i + 1] == ':') {
            // Taken before the parameter branches, so the second colon of "::NAME" cannot start a
            // parameter; NAME becomes an Ident.
            i += 2;
            push(SqlToken::Kind::Colon2, start, i);
        } else if (c == ':' && i + 2 < n && s[i + 1] == '"' && (i == 0 || s[i - 1] != ':')) {
            const int end = s.indexOf('"', i + 2);
            i = end < 0 ? n : end + 1;
            push(SqlToken::Kind::Param, start, i);
        } else if (c == ':' && i + 1 < n && (identPart(s[i + 1]))) {
            ++i;
            while (i < n && identPart(s[i])) ++i;
            push(SqlToken::Kind::Param, start, i);
        } else if (c.isDigit() || (c == '.' && i + 1 < n && s[i + 1].isDigit())) {
            while (i < n && (s[i].isDigit() || s[i] == '.')) {
                // "1..2" never occurs in SQL; a second dot ends the number (e.g. "t.1" is not a number).
                if (s[i] == '.' && s.mid(start, i - start).contains('.')) break;
                ++i;
            }
            // An exponent counts when a digit follows, with or without a sign: 2e-3 is one Number,
            // while 2e gives Number 2 and Ident e.
            if (i < n && (s[i] == 'e' || s[i] == 'E') && i + 1 < n &&
                (s[i + 1].isDigit() || ((s[i + 1] == '+' || s[i + 1] == '-') && i + 2 < n && s[i + 2].isDigit()))) {
                i += 2;
                while (i < n && s[i].isDigit()) ++i;
            }
            push(SqlToken::Kind::Number, start, i);
        } else if (identStart(c)) {
            while (i < n && identPart(s[i])) ++i;
            push(SqlToken::Kind::Ident, start, i);
        } else {
            static const char* two[] = {"||", "<=", ">=", "<>", "!=", ":=", "=>", "(+"};
            bool matched = false;
            for (const char* t : two) {
                if (s.mid(i, 2) == QLatin1String(t)) {
                    if (QLatin1String(t) == QLatin1String("(+")) {
                        // Oracle's outer-join mark "(+)" is one token.
                        int j = i + 2;
                        while (j < n && s[j].isSpace()) ++j;
                        if (j < n && s[j] == ')') {
                            i = j + 1;
                            push(SqlToken::Kind::Punct, start, i);
                            // Normalised, so that isPunct("(+)") also matches a mark written "(+
                            // )"; the blanks inside it are not kept.
                            out.last().text = "(+)";
                            matched = true;
                        }
                        // "(+" with no ")" after it, as in "(+5)", leaves matched false, so the
                        // "(" goes out alone below.
                        break;
                    }
                    i += 2;
                    push(SqlToken::Kind::Punct, start, i);
                    matched = true;
                    break;
                }
            }
            if (!matched) {
                ++i;
                push(SqlToken::Kind::Punct, start, i);
            }
        }
    }
    return out;
}

QString joinTokens(const QVector<SqlToken>& tokens, int from, int to) {
    if (to < 0) to = tokens.size();
    QString out;
    for (int i = from; i < to; ++i) out += tokens[i].text;
    return out;
}

}  // namespace db
