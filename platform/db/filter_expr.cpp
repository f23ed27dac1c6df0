/*
 * Compiles a filter text into a tree and tests rows against it. Compiling checks the length,
 * splits the text into tokens and parses them by recursive descent, turning field names into
 * indexes; a syntax error, an unknown field or too deep nesting throws. Matching walks the tree
 * for one row, fetches field values by index through a callback and combines the results with
 * three-valued logic. The indexes given at compile time and the ones the row callback understands
 * must therefore follow the same numbering.
 */
#include "platform/db/filter_expr.h"

#include <QDateTime>
#include <vector>

#include "platform/db/error.h"
#include "platform/db/format.h"
#include "platform/db/params.h"
#include "platform/db/sql_lexer.h"

namespace db {

// One tree node; kind decides which members count. Not and IsNull use left alone, Compare uses
// left, right and op, Field uses field, Literal uses literal, And and Or use terms.
struct FilterExpr::Node {
    enum class Kind { And, Or, Not, Compare, IsNull, Field, Literal };
    Kind kind;
    QString op;           // comparison operator
    bool negate = false;  // IS NOT NULL
    int field = -1;
    QVariant literal;
    std::unique_ptr<Node> left, right;
    std::vector<std::unique_ptr<Node>> terms;  // And, Or: every operand of one run of the same connective
};

namespace {

using Node = FilterExpr::Node;
using Tokens = QVector<SqlToken>;

// Parentheses and NOTs nest at most this deep: parsing and evaluating recurse once per level. A run of
// ANDs or ORs is one node, however long.
constexpr int kMaxDepth = 200;

bool isNull(const QVariant& v) { return v.isNull() || !v.isValid(); }

// -1, 0, 1; `ok` false when the two values cannot be compared.
int compareValues(const QVariant& a, const QVariant& b, bool caseInsensitive, bool* ok) {
    *ok = true;
    auto order = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    // A date on either side decides first, then a number on either side; the other value is
    // converted to match. So the text '10' against the number 9 compares as 10 > 9, while two
    // texts compare as text, where '10' comes before '9'.
    if (a.typeId() == QMetaType::QDateTime || b.typeId() == QMetaType::QDateTime) {
        auto asDate = [&](const QVariant& v) {
            if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
            QDateTime dt;
            if (!strToDateTime(v.toString(), &dt)) *ok = false;
            return dt;
        };
        const QDateTime x = asDate(a), y = asDate(b);
        return *ok ? order(x, y) : 0;
    }
    if (isNumericValue(a) || isNumericValue(b)) {
        auto asNumber = [&](const QVariant& v) {
            if (isNumericValue(v)) return v.toDouble();
            double d = 0;
            if (!strToFloat(v.toString(), &d)) *ok = false;
            return d;
        };
        const double x = asNumber(a), y = asNumber(b);
        return *ok ? order(x, y) : 0;
    }
    const int c = QString::compare(a.toString(), b.toString(),
                                   caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return order(c, 0);
}

// Each precedence level has its own method: orExpr calls andExpr, which calls notExpr, which calls
// comparison. A method that returns has consumed its tokens; one that cannot go on throws.
class Parser {
  public:
    Parser(const QString& text, const std::function<int(const QString&)>& fieldIndex)
        : text_(text), fieldIndex_(fieldIndex) {
        for (const SqlToken& t : lexSql(text))
            if (!t.isBlank()) toks_ << t;
    }

    std::unique_ptr<Node> parse() {
        auto n = orExpr();
        if (pos_ < toks_.size()) fail();
        return n;
    }

  private:
    [[noreturn]] void fail() const {
        const QString near = pos_ < toks_.size() ? toks_[pos_].text : QString("end");
        throw DatabaseError(0, QString("Invalid filter expression '%1' near '%2'").arg(echoedText(text_), echoedText(near)));
    }
    const SqlToken* peek() const { return pos_ < toks_.size() ? &toks_[pos_] : nullptr; }
    bool word(const char* w) {
        if (peek() && peek()->isIdent(w)) {
            ++pos_;
            return true;
        }
        return false;
    }
    bool punct(const char* p) {
        if (peek() && peek()->isPunct(p)) {
            ++pos_;
            return true;
        }
        return false;
    }
    static std::unique_ptr<Node> make(Node::Kind k, std::unique_ptr<Node> l = {},
                                      std::unique_ptr<Node> r = {}) {
        auto n = std::make_unique<Node>();
        n->kind = k;
        n->left = std::move(l);
        n->right = std::move(r);
        return n;
    }

    // One level deeper for the span of a parenthesis or a NOT.
    struct Level {
        explicit Level(Parser& p) : p_(p) {
            if (++p_.depth_ > kMaxDepth)
                throw DatabaseError(0, QString("Filter expression nested deeper than %1 levels").arg(kMaxDepth));
        }
        ~Level() { --p_.depth_; }
        Parser& p_;
    };

    // A lone operand comes back as it is, without a wrapping node. A = 1 AND B = 2 AND C = 3
    // becomes one And node with three terms, built in a loop, so a long run adds no recursion
    // depth.
    std::unique_ptr<Node> run(Node::Kind kind, const char* connective, std::unique_ptr<Node> (Parser::*next)()) {
        auto first = (this->*next)();
        if (!word(connective)) return first;
        auto n = make(kind);
        n->terms.push_back(std::move(first));
        do n->terms.push_back((this->*next)());
        while (word(connective));
        return n;
    }
    // AND binds tighter: A = 1 OR B = 2 AND C = 3 gives an Or of the first comparison and an And
    // of the other two.
    std::unique_ptr<Node> orExpr() { return run(Node::Kind::Or, "OR", &Parser::andExpr); }
    std::unique_ptr<Node> andExpr() { return run(Node::Kind::And, "AND", &Parser::notExpr); }
    // NOT takes the whole comparison after it, so NOT A = 1 means NOT (A = 1).
    std::unique_ptr<Node> notExpr() {
        if (word("NOT")) {
            Level level(*this);
            return make(Node::Kind::Not, notExpr());
        }
        return comparison();
    }
    std::unique_ptr<Node> comparison() {
        // A parenthesis here holds a whole condition, not an operand: (A) = 1 fails at the closing
        // parenthesis, where a comparison operator is expected.
        if (punct("(")) {
            Level level(*this);
            auto n = orExpr();
            if (!punct(")")) fail();
            return n;
        }
        auto left = operand();
        if (word("IS")) {
            auto n = make(Node::Kind::IsNull, std::move(left));
            n->negate = word("NOT");
            if (!word("NULL")) fail();
            return n;
        }
        static const char* ops[] = {"=", "<>", "!=", "<=", ">=", "<", ">"};
        for (const char* op : ops) {
            if (punct(op)) {
                auto n = make(Node::Kind::Compare, std::move(left), operand());
                n->op = op;
                // Without this, != would fall through to the last branch in evaluate and act as
                // >=.
                if (n->op == "!=") n->op = "<>";
                return n;
            }
        }
        fail();
    }
    std::unique_ptr<Node> operand() {
        const SqlToken* t = peek();
        if (!t) fail();
        auto lit = [&](const QVariant& v) {
            auto n = make(Node::Kind::Literal);
            n->literal = v;
            return n;
        };
        if (t->kind == SqlToken::Kind::String) {
            ++pos_;
            // The outer quotes go and a doubled quote becomes one: 'it''s' gives it's.
            QString s = t->text.mid(1, t->text.size() - 2);
            return lit(s.replace("''", "'"));
        }
        // A sign is taken only before a number, so -5 is a literal and -A fails.
        const bool minus = t->isPunct("-");
        if (minus || t->isPunct("+")) {
            ++pos_;
            t = peek();
            if (!t || t->kind != SqlToken::Kind::Number) fail();
        }
        if (t->kind == SqlToken::Kind::Number) {
            ++pos_;
            const double d = t->text.toDouble();
            return lit(minus ? -d : d);
        }
        // A NULL literal is allowed but makes a comparison unknown, so A = NULL passes no row; IS
        // NULL is the test for that.
        if (t->isIdent("NULL")) {
            ++pos_;
            return lit(QVariant());
        }
        if (t->kind == SqlToken::Kind::Ident || t->kind == SqlToken::Kind::QuotedIdent) {
            ++pos_;
            QString name = t->text;
            if (t->kind == SqlToken::Kind::QuotedIdent) name = name.mid(1, name.size() - 2);
            auto n = make(Node::Kind::Field);
            n->field = fieldIndex_(name);
            if (n->field < 0) throw DatabaseError(0, QString("Field '%1' not found").arg(echoedText(name)));
            return n;
        }
        fail();
    }

    QString text_;
    // Held by reference: the callable must outlive the parser, as it does inside compile.
    const std::function<int(const QString&)>& fieldIndex_;
    Tokens toks_;
    int pos_ = 0;
    int depth_ = 0;
};

QVariant operandValue(const Node& n, const std::function<QVariant(int)>& value) {
    return n.kind == Node::Kind::Field ? value(n.field) : n.literal;
}

// Three-valued, as in SQL: a comparison with a null side is unknown, NOT unknown stays unknown, and only
// rows for which the whole expression is true pass.
enum class Truth { False, True, Unknown };

Truth evaluate(const Node& n, const std::function<QVariant(int)>& value, bool ci) {
    switch (n.kind) {
        case Node::Kind::And: {
            // False if any term is false, else unknown if any is unknown.
            Truth r = Truth::True;
            for (const auto& t : n.terms) {
                const Truth a = evaluate(*t, value, ci);
                if (a == Truth::False) return a;
                // Unknown does not end the loop, because a later false term still decides the
                // result.
                if (a == Truth::Unknown) r = a;
            }
            return r;
        }
        case Node::Kind::Or: {
            Truth r = Truth::False;
            for (const auto& t : n.terms) {
                const Truth a = evaluate(*t, value, ci);
                // One true term is enough, even after an unknown one: with A null and B holding 2,
                // A = 1 OR B = 2 is true.
                if (a == Truth::True) return a;
                if (a == Truth::Unknown) r = a;
            }
            return r;
        }
        case Node::Kind::Not: {
            const Truth a = evaluate(*n.left, value, ci);
            return a == Truth::Unknown ? a : (a == Truth::True ? Truth::False : Truth::True);
        }
        case Node::Kind::IsNull:
            // The != flips the answer for IS NOT NULL; this test is never unknown.
            return isNull(operandValue(*n.left, value)) != n.negate ? Truth::True : Truth::False;
        case Node::Kind::Compare: {
            const QVariant a = operandValue(*n.left, value), b = operandValue(*n.right, value);
            if (isNull(a) || isNull(b)) return Truth::Unknown;
            bool ok = true;
            const int c = compareValues(a, b, ci, &ok);
            bool r;
            // Values that cannot be converted count as different: 'abc' against 5 is true for <>
            // and false for the other operators.
            if (!ok)
                r = n.op == "<>";
            else if (n.op == "=")
                r = c == 0;
            else if (n.op == "<>")
                r = c != 0;
            else if (n.op == "<")
                r = c < 0;
            else if (n.op == ">")
                r = c > 0;
            else if (n.op == "<=")
                r = c <= 0;
            else
                r = c >= 0;
            return r ? Truth::True : Truth::False;
        }
        default:
            // Field and Literal are operands, which the parser never returns as a condition on
            // their own.
            return Truth::Unknown;
    }
}

}  // namespace

QString echoedText(const QString& text) {
    constexpr int kEchoed = 40;
    if (text.size() <= kEchoed) return text;
    return text.left(kEchoed) + "...";
}

FilterExpr::~FilterExpr() = default;

std::shared_ptr<const FilterExpr> FilterExpr::compile(const QString& text,
                                                      const std::function<int(const QString&)>& fieldIndex) {
    if (text.size() > kMaxFilterTextLength)
        throw DatabaseError(0, QString("Filter expression longer than %1 characters (%2 given): '%3'")
                                   .arg(kMaxFilterTextLength)
                                   .arg(text.size())
                                   .arg(echoedText(text)));
    auto e = std::make_shared<FilterExpr>();
    // Empty text does not mean no filter: the parser finds no operand and throws.
    e->root_ = Parser(text, fieldIndex).parse();
    return e;
}

bool FilterExpr::matches(const std::function<QVariant(int)>& value, bool caseInsensitive) const {
    // Without a tree every row passes. An unknown result counts as no match.
    return !root_ || evaluate(*root_, value, caseInsensitive) == Truth::True;
}

}  // namespace db
