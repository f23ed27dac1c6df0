#pragma once
// A small lexer for Oracle SQL and PL/SQL text, shared by the mapper, the parameter parser and the block
// runner. Every character of the input belongs to exactly one token, so joining token texts gives the
// input back.
#include <QString>
#include <QVector>

namespace db {

struct SqlToken {
    enum class Kind { Space, Comment, String, QuotedIdent, Number, Ident, Param, Colon2, Punct };
    Kind kind;
    QString text;

    bool isIdent(const char* upperWord) const;  // identifier equal to the word, any case
    bool isPunct(const char* p) const { return kind == Kind::Punct && text == QLatin1String(p); }
    bool isBlank() const { return kind == Kind::Space || kind == Kind::Comment; }
    QString paramName() const;  // for Param tokens: the name without ':' in upper case
};

QVector<SqlToken> lexSql(const QString& text);
QString joinTokens(const QVector<SqlToken>& tokens, int from = 0, int to = -1);

}  // namespace db
