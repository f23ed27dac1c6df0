#pragma once
// The element tree a TX2 text is turned into: each element knows its node of the published layout, so
// children are kept in the layout's order whatever order the text gives them in. Shared by the
// converters of every document kind.
#include <QList>
#include <QPair>
#include <QString>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/fiscal/schema_model.h"
#include "platform/fiscal/tx2_converter.h"

namespace fiscal {

struct Out {
    const SchemaNode* schema = nullptr;
    QString text;
    QList<QPair<QString, QString>> attrs;
    std::vector<std::unique_ptr<Out>> children;

    // Children stay in the schema's order; repeated elements (a note's items) come one after another, so
    // the place of a new child and the child of a node are found by halving, whatever the count.
    Out* add(const SchemaNode* node) {
        // Room at once for as many children as the layout gives the element (most hold several of them).
        if (children.empty() && schema) children.reserve(size_t(schema->children.size()));
        auto child = std::make_unique<Out>();
        child->schema = node;
        Out* raw = child.get();
        const auto at = std::upper_bound(children.begin(), children.end(), node->index,
                                         [](int index, const std::unique_ptr<Out>& c) { return index < c->schema->index; });
        children.insert(at, std::move(child));
        return raw;
    }
    // The first child of that node, or null.
    Out* find(const SchemaNode* node) const {
        const auto at = std::lower_bound(children.begin(), children.end(), node->index,
                                         [](const std::unique_ptr<Out>& c, int index) { return c->schema->index < index; });
        for (auto it = at; it != children.end() && (*it)->schema->index == node->index; ++it)
            if ((*it)->schema == node) return it->get();
        return nullptr;
    }
    const Out* at(const QString& path) const {
        const Out* o = this;
        for (const QString& step : path.split(QLatin1Char('/'))) {
            const Out* next = nullptr;
            for (const auto& c : o->children)
                if (c->schema->name == step) next = c.get();
            if (!next) return nullptr;
            o = next;
        }
        return o;
    }
    QString textAt(const QString& path) const {
        const Out* o = at(path);
        return o ? o->text : QString();
    }
    QString attr(const QString& name) const {
        for (const auto& [n, v] : attrs)
            if (n == name) return v;
        return {};
    }
    void setAttr(const QString& name, const QString& value) {
        for (auto& a : attrs)
            if (a.first == name) {
                a.second = value;
                return;
            }
        attrs.append({name, value});
    }

    // The element as UTF-8; the root (given its namespace) declares it. ASCII is copied as it is and any
    // other text converted on its own, which gives the bytes of the whole text converted at once: every
    // value stands between ASCII markup.
    void writeUtf8(std::string& out, const QString& ns = {}) const {
        out += '<';
        appendUtf8(out, schema->name, false);
        if (!ns.isEmpty()) {
            out.append(" xmlns=\"");
            appendUtf8(out, ns, false);
            out += '"';
        }
        for (const auto& [n, v] : attrs) {
            out += ' ';
            appendUtf8(out, n, false);
            out.append("=\"");
            appendUtf8(out, v, true);
            out += '"';
        }
        out += '>';
        appendUtf8(out, text, true);
        for (const auto& c : children) c->writeUtf8(out);
        out.append("</");
        appendUtf8(out, schema->name, false);
        out += '>';
    }
    // `value` in UTF-8, escaped as xmlEscape escapes when `escaped`. Most values are ASCII with nothing to
    // escape: copied in the same pass that tells so.
    static void appendUtf8(std::string& out, const QString& value, bool escaped) {
        const char16_t* p = reinterpret_cast<const char16_t*>(value.constData());
        const qsizetype n = value.size();
        const size_t at = out.size();
        out.resize(at + size_t(n));
        char* d = out.data() + at;
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = p[i];
            if (c >= 0x80 || (escaped && (c == u'&' || c == u'<' || c == u'>' || c == u'"'))) {
                out.resize(at);
                appendUtf8Other(out, value, escaped);
                return;
            }
            d[i] = char(c);
        }
    }
    // A value beyond ASCII converted whole (escaped first), or an ASCII one escaped character by character.
    static void appendUtf8Other(std::string& out, const QString& value, bool escaped) {
        const char16_t* p = reinterpret_cast<const char16_t*>(value.constData());
        const qsizetype n = value.size();
        for (qsizetype i = 0; i < n; ++i)
            if (p[i] >= 0x80) {
                QString copy;
                if (escaped)
                    appendEscaped(copy, value);
                else
                    copy = value;
                const QByteArray utf8 = copy.toUtf8();
                out.append(utf8.constData(), size_t(utf8.size()));
                return;
            }
        for (qsizetype i = 0; i < n; ++i) {
            switch (p[i]) {
                case u'&': out.append("&amp;"); break;
                case u'<': out.append("&lt;"); break;
                case u'>': out.append("&gt;"); break;
                case u'"': out.append("&quot;"); break;
                default: out += char(p[i]);
            }
        }
    }
    // As xmlEscape, appended; most values have nothing to escape and are appended as they are.
    static void appendEscaped(QString& xml, const QString& value) {
        for (const QChar c : value)
            if (c == u'&' || c == u'<' || c == u'>' || c == u'"') {
                xml.append(xmlEscape(value));
                return;
            }
        xml.append(value);
    }
};

// The element or attribute `tag` inside `group`: the nearest one (fewest levels down), in the schema's
// order at the same level; case is not significant (database column names come back upper case).
struct Target {
    const SchemaNode* node = nullptr;  // the element, or the owner of the attribute
    QString attribute;
};

inline std::optional<Target> findIn(const SchemaNode* group, const QString& tag, bool directOnly = false) {
    QList<const SchemaNode*> level{group};
    for (const QString& a : group->attributes)
        if (a.compare(tag, Qt::CaseInsensitive) == 0) return Target{group, a};
    while (!level.isEmpty()) {
        QList<const SchemaNode*> next;
        for (const SchemaNode* node : level) {
            for (const SchemaNode* c : node->children) {
                if (c->name.compare(tag, Qt::CaseInsensitive) == 0) return Target{c, {}};
                for (const QString& a : c->attributes)
                    if (a.compare(tag, Qt::CaseInsensitive) == 0) return Target{c, a};
                next << c;
            }
        }
        if (directOnly) break;
        level = next;
    }
    return std::nullopt;
}

}  // namespace fiscal
