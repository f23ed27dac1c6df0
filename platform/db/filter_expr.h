#pragma once
// The client filter of a dataset: a text such as "qtd_itens_leitor >= 1" or
// "SITUACAO = 'A' and (VALOR > 10 or OBS IS NULL)" compiled once and evaluated on every row.
// Operands are field names (plain or in double quotes), quoted strings, numbers and NULL; comparisons
// = <> != < > <= >=, IS [NOT] NULL; AND, OR, NOT and parentheses. As in SQL, a comparison with a null
// side is unknown and only rows for which the whole expression is true pass.
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace db {

// Filter texts longer than this are refused before they are read: no condition a person writes comes near
// it, and reading megabytes of IN list or comparisons would hold the window for minutes and gigabytes.
inline constexpr int kMaxFilterTextLength = 256 * 1024;

// The first few dozen characters of a text that a message repeats, marked with "..." when cut.
QString echoedText(const QString& text);

class FilterExpr {
  public:
    // Names are resolved once through `fieldIndex` (-1: unknown, which raises). Raises on a syntax error and
    // on a text longer than kMaxFilterTextLength.
    static std::shared_ptr<const FilterExpr> compile(const QString& text,
                                                     const std::function<int(const QString&)>& fieldIndex);
    // `value(i)` gives field i of the row being tested.
    bool matches(const std::function<QVariant(int)>& value, bool caseInsensitive = false) const;

    struct Node;
    ~FilterExpr();

  private:
    std::unique_ptr<Node> root_;
};

}  // namespace db
