/*
 * Multiplies the demo rows of a plant database inside one transaction, working straight on the
 * SQLite handle. Template rows are read into memory as duplicated SQLite values, then inserted
 * again with their keys, references and dates moved while the other values stay as they were.
 * Grower copies cattle orders with the rows that hang from them and fills each copied lot with
 * carcasses; SideGrower copies notes and finance tables whole. Some tables belong to both, so the
 * side's templates are loaded before Grower writes and its key bases are read afterwards. Both
 * finish by moving the sequences past the new keys, and the result is a count of the tables.
 */
#include "bench/plant/plant_generator.h"

#include <sqlite3.h>

#include "platform/db/connection.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace plant {

namespace {

// The tables copied with the orders and the column that keys each.
struct Copied {
    const char* table;
    const char* key;
};
// The order matters: Grower takes the first entry as the orders table, and owners() resolves a row
// through parents that were visited before it.
const Copied kCopied[] = {
    {"KORVA_PEC.ORDEM_COMPRA_GADO", "ID_ORDEM_COMPRA_GADO"},
    {"KORVA_PEC.ITEM_ORDEM_COMPRA_GADO", "ID_ITEM_ORDEM_COMPRA_GADO"},
    {"KORVA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA", "ID_FORMA_PAGAMEN_ORDEM_COMPRA"},
    {"KORVA_PEC.ORDEM_COMPRA_MONITORAMENTO", "ID_ORDEM_COMPRA_MONITORAMENTO"},
    {"KORVA_PEC.ORDEM_COMPRA_GADO_CONTRATO", "ID_ORDEM_COMPRA_GADO_CONTRATO"},
    {"KORVA_PEC.PESAGEM_GADO", "ID_PESAGEM_GADO"},
    {"KORVA_PEC.RECEBIMENTO_GADO", "ID_RECEBIMENTO_GADO"},
    {"KORVA_PEC.ADIANTAMENTO_COMPRA_GADO", "ID_ADIANTAMENTO_COMPRA_GADO"},
    {"KORVA_PEC.LOTE_ABATE", "ID_LOTE_ABATE"},
    {"KORVA_PEC.LOTE_ABATE_PRECO", "ID_LOTE_ABATE_PRECO"},
    {"KORVA_PEC.LOTE_ABATE_CURRAL", "ID_LOTE_ABATE_CURRAL"},
    {"KORVA_PEC.NOTA_FISCAL_PRODUTOR", "ID_NOTA_FISCAL_PRODUTOR"},
    {"KORVA_PEC.ITEM_NOTA_FISCAL_PRODUTOR", "ID_ITEM_NOTA_FISCAL_PRODUTOR"},
    {"KORVA_PEC.ACERTO", "ID_ACERTO"},
    {"KORVA_PEC.ACERTO_LOTE", "ID_ACERTO_LOTE"},
    {"KORVA_PEC.ACERTO_NOTA_FISCAL", "ID_ACERTO_NOTA_FISCAL"},
    {"KORVA_PEC.ACERTO_FORMA_PAGAMENTO", "ID_ACERTO_FORMA_PAGAMENTO"},
    {"KORVA_MAT.NOTA_ENTRADA", "SEQUENCIAL_NOTA_ENTRADA"},
    {"KORVA_MAT.ITEM_ENTRADA", "SEQUENCIAL_ITEM_ENTRADA"},
    {"KORVA_MAT.TRIBUTACAO_ENTRADA", "SEQUENCIAL_TRIBUTACAO_ENTRADA"},
    {"KORVA_FIN.TITULO_PAGAR", "SEQUENCIAL_TITULO_PAGAR"},
};
// These two are kept out of kCopied because their row count follows headsPerLot and not the
// template, so weighLot() writes them and numbers them one by one.
const char* const kCarcasses = "KORVA_PEC.CARCACA_PESAGEM";
const char* const kRecords = "KORVA_PEC.REGISTRO_ABATE";

// Columns holding another copied row's key under a name of their own.
const std::map<QString, QString> kAliases = {
    {"ID_ORDEM_RECEBIMENTO", "ID_ORDEM_COMPRA_GADO"},
    {"ID_MODIFICA_OC", "ID_ORDEM_COMPRA_GADO"},
    {"ID_LOTE_ABATE_PRECO_CONDENACAO", "ID_LOTE_ABATE_PRECO"},
    {"SEQUENCIAL_NOTA_COMPLEMENTO", "SEQUENCIAL_NOTA_ENTRADA"},
    {"SEQ_NOTA_ENTRADA_DEVOLUCAO", "SEQUENCIAL_NOTA_ENTRADA"},
};
// The incoming note's number is unique per company, kind and series: each copy numbers its notes apart.
const char* const kNoteNumber = "KORVA_MAT.NOTA_ENTRADA.NOTA_ENTRADA";

// Row and done count as success as well as OK, so the same check serves both preparing and
// stepping a statement.
void check(sqlite3* h, int rc, const char* what) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(h));
}

void exec(sqlite3* h, const QString& sql) {
    char* err = nullptr;
    if (sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        // The message is copied before SQLite's buffer is freed, since the exception outlives it.
        const std::string text = err ? err : sqlite3_errmsg(h);
        sqlite3_free(err);
        throw std::runtime_error(text + " in " + sql.toStdString());
    }
}

// Owns one prepared statement for its scope. When preparing fails the constructor throws and the
// destructor does not run, but SQLite leaves the handle null in that case, so nothing is leaked.
struct Stmt {
    sqlite3_stmt* s = nullptr;
    Stmt(sqlite3* h, const QString& sql) {
        const QByteArray u = sql.toUtf8();
        check(h, sqlite3_prepare_v2(h, u.constData(), int(u.size()), &s, nullptr), u.constData());
    }
    ~Stmt() { sqlite3_finalize(s); }
};

QString quoted(const QString& table) { return "\"" + table + "\""; }

// A deterministic generator (the same numbers on every platform for a seed).
struct Random {
    quint64 state;
    explicit Random(quint64 seed) : state(seed * 6364136223846793005ULL + 1442695040888963407ULL) {}
    quint32 next() {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The unsigned product wraps by design. Dropping 33 of the 64 bits leaves a number from 0
        // to 2147483647, which is why unit() divides by 2147483648 and stays below 1.
        return quint32(state >> 33);
    }
    double unit() { return next() / 2147483648.0; }  // [0, 1)
};

// One table's template rows, values kept as the engine gave them.
struct Table {
    QString name;
    QStringList columns;
    QVector<bool> isDate;
    // Filled in by Grower::run() only. SideGrower works out its own mapping in copyTable(), so
    // bindShifted() must not be given one of its tables.
    QStringList keyOfColumn;  // the copied key each column holds, "" when it keeps its value
    // Each value is a duplicate owned by the table and freed in its destructor; the inner vectors
    // run parallel to columns.
    std::vector<std::vector<sqlite3_value*>> rows;
    ~Table() {
        for (auto& r : rows)
            for (sqlite3_value* v : r) sqlite3_value_free(v);
    }
    // Gives -1 for a column the table lacks. load() stores the names in upper case, so the name
    // asked for has to be in upper case too.
    int column(const QString& c) const { return int(columns.indexOf(c)); }
};

// Column names and declared types come from the table's own description, so a column added to the
// schema is copied without a change here. A table without columns does not exist, and that is an
// error.
std::unique_ptr<Table> load(sqlite3* h, const QString& name) {
    auto t = std::make_unique<Table>();
    t->name = name;
    {
        Stmt info(h, QString("SELECT name, type FROM pragma_table_info('%1')").arg(name));
        while (sqlite3_step(info.s) == SQLITE_ROW) {
            t->columns << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info.s, 0))).toUpper();
            const QString type = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info.s, 1))).toUpper();
            t->isDate << (type.startsWith("DATE") || type.startsWith("TIMESTAMP"));
        }
    }
    if (t->columns.isEmpty()) throw std::runtime_error("no table " + name.toStdString());
    // A fixed row order keeps the seeded choices, the carcass rotation and the key ranks the same
    // from run to run.
    Stmt all(h, "SELECT * FROM " + quoted(name) + " ORDER BY ROWID");
    while (sqlite3_step(all.s) == SQLITE_ROW) {
        std::vector<sqlite3_value*> row;
        // The value SQLite hands out lasts only until the next step, so it has to be duplicated to
        // be kept.
        for (int c = 0; c < t->columns.size(); ++c) row.push_back(sqlite3_value_dup(sqlite3_column_value(all.s, c)));
        t->rows.push_back(std::move(row));
    }
    return t;
}

bool isNull(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }
// Rounds to the nearest integer, because a key may be stored as a float: 12.0 becomes 12.5 and is
// cut to 12, and -3.0 becomes -3.5 and is cut to -3. A null would read as 0, so callers test
// isNull() first.
qint64 asKey(sqlite3_value* v) { return qint64(sqlite3_value_double(v) + (sqlite3_value_double(v) >= 0 ? 0.5 : -0.5)); }

// Copies the orders and what belongs to them until the database holds the number of orders asked
// for. Copy n of a key is the demo's value plus n strides, so a row and the rows that refer to it
// move together without a lookup table.
class Grower {
public:
    Grower(sqlite3* h, const GrowOptions& o) : h_(h), o_(o) {}

    void run() {
        for (const Copied& c : kCopied) {
            tables_.push_back(load(h_, c.table));
            keyOf_[c.table] = c.key;
        }
        carcasses_ = load(h_, kCarcasses);
        records_ = load(h_, kRecords);
        std::vector<Table*> all{carcasses_.get(), records_.get()};
        for (const auto& t : tables_) all.push_back(t.get());
        // Has to come before strides() and any binding, which both read keyOfColumn. The carcass
        // and record tables need it as well, for the columns weighLot() leaves to bindShifted().
        for (Table* t : all)
            for (int c = 0; c < t->columns.size(); ++c) t->keyOfColumn << keyName(*t, c);
        strides();
        owners();
        const Table& orders = *tables_.front();
        const int templates = int(orders.rows.size());
        // The option is a total that includes the demo's own orders. When the demo already has
        // that many, nothing is written and the sequences stay as they are.
        const int toAdd = o_.orders - templates;
        if (templates == 0 || toAdd <= 0) return;
        // With 10 demo orders and 25 wanted, 15 are missing: copy 1 takes all 10, copy 2 takes 5,
        // and the loop stops because 20 is not below 15.
        for (int copy = 1; (copy - 1) * templates < toAdd; ++copy) {
            // Which of the demo's orders this copy takes: all but on the last, a seeded choice there.
            QVector<qint64> ids;
            for (const auto& r : orders.rows) ids << asKey(r[orders.column("ID_ORDEM_COMPRA_GADO")]);
            // Each copy has a generator of its own, so its draws do not depend on how many numbers
            // earlier copies used.
            Random rnd(o_.seed * 7919u + quint32(copy));
            // A shuffle from the end down; the first `take` ids are then the chosen ones. On a
            // full copy the order makes no difference, but the draws still come before those for
            // the carcass weights.
            for (int i = int(ids.size()) - 1; i > 0; --i) std::swap(ids[i], ids[int(rnd.next() % quint32(i + 1))]);
            const int take = std::min(templates, toAdd - (copy - 1) * templates);
            const QSet<qint64> chosen(ids.begin(), ids.begin() + take);
            copyRows(copy, chosen, rnd);
        }
        advanceSequences();
    }

private:
    // Each key's copies are numbered apart by one more than the largest value the demo holds.
    void strides() {
        auto widen = [this](const QString& key, sqlite3_value* v) {
            // References are measured along with the keys themselves, so a reference above the
            // largest key widens the stride too. With 37 as the largest value the stride is 38,
            // and key 5 becomes 43 in copy 1 and 81 in copy 2.
            if (!isNull(v)) stride_[key] = std::max(stride_.value(key, 1), asKey(v) + 1);
        };
        for (const auto& t : tables_)
            for (int c = 0; c < t->columns.size(); ++c) {
                const QString& key = t->keyOfColumn[c];
                if (key.isEmpty()) continue;
                for (const auto& r : t->rows) widen(key, r[c]);
            }
        for (const auto& [id, table] : {std::pair{"ID_CARCACA_PESAGEM", carcasses_.get()}, std::pair{"ID_REGISTRO_ABATE", records_.get()}}) {
            // On an empty table MAX is null, which reads as 0, and numbering starts at 1.
            Stmt max(h_, QString("SELECT MAX(%1) FROM %2").arg(id, quoted(table->name)));
            sqlite3_step(max.s);
            nextId_[id] = sqlite3_column_int64(max.s, 0) + 1;
        }
    }

    // The copied key a column holds, or "" when it keeps its value.
    QString keyName(const Table& t, int c) const {
        const QString& col = t.columns[c];
        // Compared with the table name in front, so that a column of the same name in another
        // table is not taken for the note's number.
        if (t.name + "." + col == kNoteNumber) return kNoteNumber;
        if (auto a = kAliases.find(col); a != kAliases.end()) return a->second;
        // Carcass and record ids are not in kCopied and come back as "", so weighLot() has to set
        // them before it falls back on bindShifted().
        for (const Copied& c : kCopied)
            if (col == c.key) return c.key;
        return {};
    }

    // The demo order each template row belongs to (through its lot, settlement or note), -1 for none.
    void owners() {
        QHash<QString, QHash<qint64, qint64>> orderOf;  // key name -> key value -> order
        // Tried in this order, the order's own column first. Only these exact names are followed;
        // the columns in kAliases do not decide who owns a row.
        const QStringList via = {"ID_ORDEM_COMPRA_GADO", "ID_LOTE_ABATE", "ID_ACERTO", "ID_NOTA_FISCAL_PRODUTOR",
                                 "SEQUENCIAL_NOTA_ENTRADA"};
        // Parents come before their children in kCopied; one more pass settles notes named by settlements.
        for (int pass = 0; pass < 2; ++pass)
            for (const auto& t : tables_) {
                auto& owner = owner_[t->name];
                // Owners are worked out afresh in the second pass, while orderOf keeps what the
                // first pass learned; that is how a row can find a parent listed after it.
                owner.assign(t->rows.size(), -1);
                const int keyCol = t->column(keyOf_.value(t->name));
                for (size_t r = 0; r < t->rows.size(); ++r) {
                    qint64 o = -1;
                    for (const QString& v : via) {
                        const int c = t->column(v);
                        if (c < 0 || isNull(t->rows[r][c])) continue;
                        const qint64 k = asKey(t->rows[r][c]);
                        // The order's own column settles the matter at once. Any other link gives
                        // the order of the parent row, and an unknown parent gives -1, so the next
                        // link gets its turn.
                        if (v == "ID_ORDEM_COMPRA_GADO") o = k;
                        else o = orderOf[v].value(k, -1);
                        if (o >= 0) break;
                    }
                    owner[r] = o;
                    // Recorded under the table's key name so that children visited later can find
                    // their order through this row.
                    if (o >= 0 && keyCol >= 0 && !isNull(t->rows[r][keyCol]))
                        orderOf[keyOf_.value(t->name)][asKey(t->rows[r][keyCol])] = o;
                }
            }
    }

    // Chooses how one value is carried into a copy: null stays null, a key or reference moves by
    // the copy's strides, a numeric date moves back, and anything else is bound unchanged. Null is
    // tested first because asKey() would turn it into 0 and then into a made-up key.
    void bindShifted(sqlite3_stmt* s, int idx, const Table& t, int c, sqlite3_value* v, int copy) {
        if (isNull(v)) {
            sqlite3_bind_null(s, idx);
            return;
        }
        const QString& key = t.keyOfColumn[c];
        if (!key.isEmpty()) {
            const qint64 value = asKey(v) + qint64(copy) * stride_.value(key, 1);
            sqlite3_bind_int64(s, idx, value);
            // The highest value bound under each key, references included, is what
            // advanceSequences() works from.
            maxKey_[key] = std::max(maxKey_.value(key), value);
            return;
        }
        if (t.isDate[c] && (sqlite3_value_type(v) == SQLITE_FLOAT || sqlite3_value_type(v) == SQLITE_INTEGER)) {
            // Dates are day numbers, so copy 3 lies three days before the demo. A date stored as
            // text does not get here and keeps its value.
            sqlite3_bind_double(s, idx, sqlite3_value_double(v) - copy);
            return;
        }
        sqlite3_bind_value(s, idx, v);
    }

    // The numbered marks follow the column order, so column c is always bound at c + 1.
    static QString insertFor(const Table& t) {
        QStringList marks;
        for (int i = 0; i < t.columns.size(); ++i) marks << QString("?%1").arg(i + 1);
        return QString("INSERT INTO %1 (%2) VALUES (%3)").arg(quoted(t.name), t.columns.join(", "), marks.join(", "));
    }

    // Writes one copy, table by table in kCopied's order, leaving out rows that belong to an order
    // not chosen.
    void copyRows(int copy, const QSet<qint64>& chosen, Random& rnd) {
        for (const auto& t : tables_) {
            Stmt ins(h_, insertFor(*t));
            const auto& owner = owner_[t->name];
            for (size_t r = 0; r < t->rows.size(); ++r) {
                if (owner[r] >= 0 && !chosen.contains(owner[r])) continue;
                // Rows that lead to no order are copied only when every demo order is taken; a
                // partial last copy leaves them out.
                if (owner[r] < 0 && chosen.size() < int(tables_.front()->rows.size())) continue;
                for (int c = 0; c < t->columns.size(); ++c) bindShifted(ins.s, c + 1, *t, c, t->rows[r][c], copy);
                check(h_, sqlite3_step(ins.s), "insert");
                // A stepped statement must be reset before it accepts new values. The old bindings
                // survive the reset, which is harmless because every column is bound again for
                // each row.
                sqlite3_reset(ins.s);
                // The lot's new row is in place before its carcasses are written. The template's
                // key is passed, not the copy's, because the carcasses are looked up by it.
                if (t->name == "KORVA_PEC.LOTE_ABATE") weighLot(copy, asKey(t->rows[r][t->column("ID_LOTE_ABATE")]), rnd);
            }
        }
    }

    // The copied lot's carcasses: the template lot's in turn, as many as a lot has heads, each with its
    // slaughter record when the template carcass has one.
    void weighLot(int copy, qint64 templateLot, Random& rnd) {
        // The demo's carcasses are searched once per template lot. An empty result is remembered
        // as well, and such a lot gets no carcasses in any copy.
        if (!carcassesOf_.contains(templateLot)) {
            const int lotCol = carcasses_->column("ID_LOTE_ABATE");
            QVector<int>& list = carcassesOf_[templateLot];
            for (size_t r = 0; r < carcasses_->rows.size(); ++r)
                if (!isNull(carcasses_->rows[r][lotCol]) && asKey(carcasses_->rows[r][lotCol]) == templateLot) list << int(r);
        }
        const QVector<int>& list = carcassesOf_[templateLot];
        if (list.isEmpty()) return;
        // Prepared when the first lot with carcasses turns up, along with the index from a carcass
        // to its slaughter record. If several records name one carcass, the last one read is used.
        if (!insertCarcass_) {
            insertCarcass_ = std::make_unique<Stmt>(h_, insertFor(*carcasses_));
            insertRecord_ = std::make_unique<Stmt>(h_, insertFor(*records_));
            const int carcassCol = records_->column("ID_CARCACA_PESAGEM");
            for (size_t r = 0; r < records_->rows.size(); ++r)
                if (!isNull(records_->rows[r][carcassCol])) recordOf_[asKey(records_->rows[r][carcassCol])] = int(r);
        }
        // The same sum as in bindShifted(), so the carcasses point at the lot row that copyRows()
        // has just inserted.
        const qint64 lot = templateLot + qint64(copy) * stride_.value("ID_LOTE_ABATE");
        const Table& c = *carcasses_;
        const Table& g = *records_;
        for (int head = 0; head < o_.headsPerLot; ++head) {
            // Three template carcasses and five heads give the rows 0, 1, 2, 0, 1.
            const auto& row = c.rows[size_t(list[head % list.size()])];
            const qint64 id = nextId_["ID_CARCACA_PESAGEM"]++;
            sqlite3_stmt* s = insertCarcass_->s;
            for (int col = 0; col < c.columns.size(); ++col) {
                const QString& name = c.columns[col];
                if (name == "ID_CARCACA_PESAGEM") sqlite3_bind_int64(s, col + 1, id);
                else if (name == "ID_LOTE_ABATE") sqlite3_bind_int64(s, col + 1, lot);
                else if ((name == "PESO1" || name == "PESO2") && !isNull(row[col]))
                    sqlite3_bind_double(s, col + 1, std::round(sqlite3_value_double(row[col]) * (0.9 + 0.2 * rnd.unit()) * 10) / 10);
                else bindShifted(s, col + 1, c, col, row[col], copy);
            }
            check(h_, sqlite3_step(s), "insert carcass");
            sqlite3_reset(s);
            const qint64 templateCarcass = asKey(row[c.column("ID_CARCACA_PESAGEM")]);
            // Without a template record the carcass stays without one, and the slaughter sequence
            // below skips its position, since it is taken from the head and not from a count of
            // records.
            if (!recordOf_.contains(templateCarcass)) continue;
            const auto& rec = g.rows[size_t(recordOf_[templateCarcass])];
            sqlite3_stmt* r = insertRecord_->s;
            for (int col = 0; col < g.columns.size(); ++col) {
                const QString& name = g.columns[col];
                if (name == "ID_REGISTRO_ABATE") sqlite3_bind_int64(r, col + 1, nextId_["ID_REGISTRO_ABATE"]++);
                else if (name == "ID_CARCACA_PESAGEM") sqlite3_bind_int64(r, col + 1, id);
                else if (name == "ID_LOTE_ABATE") sqlite3_bind_int64(r, col + 1, lot);
                else if (name == "SEQUENCIA_ABATE") sqlite3_bind_int64(r, col + 1, head + 1);
                else bindShifted(r, col + 1, g, col, rec[col], copy);
            }
            check(h_, sqlite3_step(r), "insert slaughter record");
            sqlite3_reset(r);
        }
    }

    // The sequences of the copied tables ("SCHEMA.SQ_TABLE", or the one the windows number a table by
    // when its name differs) start past the keys written.
    void advanceSequences() {
        static const QHash<QString, QString> otherNames = {
            {"KORVA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA", "KORVA_PEC.SQ_FORMA_PAGAMENTO_COMPRA"},
        };
        // MAX keeps a sequence that is already further on from being moved back. A name that is
        // not in the table updates no row and raises no error.
        Stmt up(h_, "UPDATE SYS_SEQUENCES SET LAST_VALUE = MAX(LAST_VALUE, ?2) WHERE NAME = ?1");
        auto advance = [&](const QString& table, qint64 last) {
            const int dot = int(table.indexOf('.'));
            // KORVA_PEC.LOTE_ABATE gives KORVA_PEC.SQ_LOTE_ABATE, unless the table is listed above
            // under another name.
            const QByteArray name =
                otherNames.value(table, table.left(dot) + ".SQ_" + table.mid(dot + 1)).toUtf8();
            sqlite3_bind_text(up.s, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(up.s, 2, last);
            check(h_, sqlite3_step(up.s), "sequence");
            sqlite3_reset(up.s);
        };
        for (const Copied& c : kCopied) advance(c.table, maxKey_.value(c.key));
        // nextId_ holds the next free id, so the last one used is one less.
        advance(kCarcasses, nextId_["ID_CARCACA_PESAGEM"] - 1);
        advance(kRecords, nextId_["ID_REGISTRO_ABATE"] - 1);
    }

    sqlite3* h_;
    GrowOptions o_;
    std::vector<std::unique_ptr<Table>> tables_;
    std::unique_ptr<Table> carcasses_, records_;
    QHash<QString, QString> keyOf_;
    // All three are looked up by key name: the distance between copies, the highest value written,
    // and the next free id of the two tables numbered one by one.
    QHash<QString, qint64> stride_, maxKey_, nextId_;
    // Per table name, one order per template row, in the same order as Table::rows.
    QHash<QString, std::vector<qint64>> owner_;
    // This and recordOf_ hold positions in the template rows of carcasses_ and records_, not
    // database ids.
    QHash<qint64, QVector<int>> carcassesOf_;
    QHash<qint64, int> recordOf_;
    std::unique_ptr<Stmt> insertCarcass_, insertRecord_;
};

// The notes and finance side: each table's demo rows copied whole. A table with `rows` is copied until it
// holds about that many rows at share 1; one with `follows` is copied as often as the table it hangs from,
// copy for copy, so that the rows of one copy belong together. `key` is the column numbering the table's rows
// (none when nothing refers to them).
struct SideTable {
    const char* table;
    const char* key;
    qint64 rows;
    const char* follows;
};
// A table has to stand after the one it follows, because run() settles the number of copies from
// top to bottom and a name not yet seen gives 0 copies.
const SideTable kSide[] = {
    {"KORVA_MAT.NOTA_ENTRADA", "SEQUENCIAL_NOTA_ENTRADA", 200000, nullptr},
    {"KORVA_MAT.ITEM_ENTRADA", "SEQUENCIAL_ITEM_ENTRADA", 1000000, nullptr},
    {"KORVA_MAT.TRIBUTACAO_ENTRADA", "SEQUENCIAL_TRIBUTACAO_ENTRADA", 0, "KORVA_MAT.NOTA_ENTRADA"},
    {"KORVA_MAT.HISTORICO_ALTERACAO_NF_ENTRADA", nullptr, 0, "KORVA_MAT.NOTA_ENTRADA"},
    {"KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA", "ID_NOTA_ENTRADA_DIVERGENCIA", 0, "KORVA_MAT.NOTA_ENTRADA"},
    {"KORVA_MAT.VENCIMENTOS_NOTA", nullptr, 0, "KORVA_MAT.NOTA_ENTRADA"},
    // One e-document per note: the incoming notes outnumber the outgoing ones at every share.
    {"KORVA_NFE.NOTA_FISCAL", "ID_NOTA_FISCAL", 0, "KORVA_MAT.NOTA_ENTRADA"},
    {"KORVA_NFE.ITEM_NOTA", "ID_ITEM_NOTA", 0, "KORVA_NFE.NOTA_FISCAL"},
    {"KORVA_NFE.DUPLICATA", nullptr, 0, "KORVA_NFE.NOTA_FISCAL"},
    {"KORVA_NFE.NOTA_FISCAL_CCE", "ID_NOTA_FISCAL_CCE", 0, "KORVA_NFE.NOTA_FISCAL"},
    {"KORVA_MAT.NOTA_SAIDA", "SEQUENCIAL_NOTA_SAIDA", 300000, nullptr},
    {"KORVA_VEN.ITEM_SAIDA_PRODUTO", "ID_ITEM_SAIDA_PRODUTO", 0, "KORVA_MAT.NOTA_SAIDA"},
    {"KORVA_MAT.NOTA_SAIDA_DESCONTO", "ID_NOTA_SAIDA_DESCONTO", 0, "KORVA_MAT.NOTA_SAIDA"},
    {"KORVA_MAT.NOTA_SAIDA_CANHOTO", nullptr, 0, "KORVA_MAT.NOTA_SAIDA"},
    {"KORVA_MAT.HISTORICO_ALTERACAO_NF_SAIDA", "ID_HISTORICO_ALTERACAO_NF_SAIDA", 0, "KORVA_MAT.NOTA_SAIDA"},
    {"KORVA_MAT.NOTA_DEVOLUCAO", "ID_NOTA_DEVOLUCAO", 0, "KORVA_MAT.NOTA_SAIDA"},
    {"KORVA_MAT.ENTRADA_NOTA_DEVOLUCAO", "ID_ENTRADA_NOTA_DEVOLUCAO", 0, "KORVA_MAT.NOTA_SAIDA"},
    {"KORVA_MAT.ITEM_NOTA_DEVOLUCAO", "ID_ITEM_NOTA_DEVOLUCAO", 0, "KORVA_MAT.NOTA_SAIDA"},
    {"KORVA_MAT.ITEM_DEVOLUCAO", "SEQUENCIAL_ITEM", 0, "KORVA_MAT.NOTA_SAIDA"},
    {"KORVA_FIN.TITULO_RECEBER", "SEQUENCIAL_TITULO_RECEBER", 500000, nullptr},
    {"KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", "ID_RELACIONAMENTO_TITULO_RECEB", 0, "KORVA_FIN.TITULO_RECEBER"},
    {"KORVA_FIN.COMENTARIO_TITULO_RECEBER", "ID_COMENTARIO_TITULO_RECEBER", 0, "KORVA_FIN.TITULO_RECEBER"},
    {"KORVA_FIN.TITULO_PAGAR", "SEQUENCIAL_TITULO_PAGAR", 300000, nullptr},
    {"KORVA_FIN.CUSTO_TITULO_PAGAR", "ID_CUSTO_TITULO_PAGAR", 0, "KORVA_FIN.TITULO_PAGAR"},
    {"KORVA_FIN.TITULO_PAGAR_MODALIDADE", "ID_TITULO_PAGAR_MODALIDADE", 0, "KORVA_FIN.TITULO_PAGAR"},
    {"KORVA_PEC.FRETE_CTRC", "ID_FRETE_CTRC", 60000, nullptr},
    {"KORVA_PEC.FRETE_CTRC_NOTA", "ID_FRETE_CTRC_NOTA", 0, "KORVA_PEC.FRETE_CTRC"},
};
// Columns holding a copied row's key under a name of their own.
const std::map<QString, QString> kSideAliases = {
    {"ID_NOTA_FISCAL_REFERENCIA", "ID_NOTA_FISCAL"},
    {"SEQUENCIAL_NOTA_SAIDA_FRETE", "SEQUENCIAL_NOTA_SAIDA"},
    {"ID_TITULO_PAGAR", "SEQUENCIAL_TITULO_PAGAR"},
    {"ID_TITULO_RECEBER", "SEQUENCIAL_TITULO_RECEBER"},
    {"SEQUENCIAL_NOTA_COMPLEMENTO", "SEQUENCIAL_NOTA_ENTRADA"},
    {"SEQ_NOTA_ENTRADA_DEVOLUCAO", "SEQUENCIAL_NOTA_ENTRADA"},
};
// A note's number is unique per company, kind and series: each copy numbers its notes past the demo's.
const char* const kNumbered[] = {"KORVA_MAT.NOTA_ENTRADA.NOTA_ENTRADA", "KORVA_MAT.NOTA_SAIDA.NOTA_SAIDA"};
constexpr int kFiveYears = 1826;  // days over which the copies' dates are spread

// Copies whole tables, with the new keys packed closely behind the existing ones. A key is
// replaced by its rank among the demo's rows, so wide gaps in the demo's numbering are not
// repeated in each copy as they would be with strides.
class SideGrower {
public:
    SideGrower(sqlite3* h, const GrowOptions& o) : h_(h), o_(o) {}

    // The demo's rows, read before anything else is added to these tables.
    void load() {
        for (const SideTable& s : kSide) {
            // Qualified because the member of the same name hides the free function.
            entries_.push_back({s, plant::load(h_, s.table), 0});
        }
    }

    void run() {
        if (o_.notesShare <= 0) return;
        QHash<QString, qint64> copiesOf;
        for (Entry& e : entries_) {
            const qint64 n = qint64(e.t->rows.size());
            if (e.side.follows) e.copies = copiesOf.value(e.side.follows);
            else if (n > 0) e.copies = std::max<qint64>(0, (qint64(e.side.rows * o_.notesShare) - n + n - 1) / n);
            copiesOf[e.side.table] = e.copies;
        }
        // Each key's copies are numbered densely past the largest key the table holds now.
        for (Entry& e : entries_) {
            if (!e.side.key) continue;
            Key& k = keys_[e.side.key];
            k.copies = e.copies;
            const int col = e.t->column(e.side.key);
            if (col < 0) throw std::runtime_error(std::string("no key column ") + e.side.key);
            Stmt max(h_, QString("SELECT MAX(%1) FROM %2").arg(e.side.key, quoted(e.side.table)));
            sqlite3_step(max.s);
            k.base = sqlite3_column_int64(max.s, 0) + 1;
            for (const auto& r : e.t->rows)
                if (!isNull(r[col]) && !k.rank.contains(asKey(r[col]))) k.rank.insert(asKey(r[col]), int(k.rank.size()));
        }
        for (const char* n : kNumbered) {
            const QString full = n;
            const int dot = int(full.lastIndexOf('.'));
            // Stored under the full table and column name, which copyTable() looks for first, so
            // only the note table's own column is renumbered.
            Key& k = keys_[full];
            k.number = true;
            Stmt max(h_, QString("SELECT MAX(%1) FROM %2").arg(full.mid(dot + 1), quoted(full.left(dot))));
            sqlite3_step(max.s);
            k.base = sqlite3_column_int64(max.s, 0) + 1;
        }
        for (Entry& e : entries_) copyTable(e);
        advance();
    }

private:
    struct Entry {
        SideTable side;
        std::unique_ptr<Table> t;
        qint64 copies;
    };
    struct Key {
        qint64 base = 0, copies = 0;
        bool number = false;      // a note's number: each row of each copy gets the next
        QHash<qint64, int> rank;  // the demo row's place among the table's rows
    };

    // The days a copy's dates move back: the same for every table's copy of that number.
    qint64 shift(qint64 copy) const {
        Random r(quint64(o_.seed) * 104729u + quint64(copy));
        return 1 + qint64(r.next() % quint32(kFiveYears - 1));
    }

    void copyTable(Entry& e) {
        const Table& t = *e.t;
        if (t.rows.empty() || e.copies <= 0) return;
        // Settled once per table, before the row loop: the note's number by its full name, then
        // the aliases, then a column named like a key. An empty entry means the column is not a
        // key.
        QStringList keyOf;
        for (int c = 0; c < t.columns.size(); ++c) {
            const QString& col = t.columns[c];
            const QString full = t.name + "." + col;
            if (keys_.contains(full)) keyOf << full;
            else if (auto a = kSideAliases.find(col); a != kSideAliases.end()) keyOf << a->second;
            else keyOf << (keys_.contains(col) ? col : QString());
        }
        QStringList marks;
        for (int i = 0; i < t.columns.size(); ++i) marks << QString("?%1").arg(i + 1);
        Stmt ins(h_, QString("INSERT INTO %1 (%2) VALUES (%3)").arg(quoted(t.name), t.columns.join(", "), marks.join(", ")));
        for (qint64 copy = 1; copy <= e.copies; ++copy) {
            const double days = double(shift(copy));
            for (size_t r = 0; r < t.rows.size(); ++r) {
                for (int c = 0; c < t.columns.size(); ++c) {
                    sqlite3_value* v = t.rows[r][c];
                    const int idx = c + 1;
                    if (isNull(v)) {
                        sqlite3_bind_null(ins.s, idx);
                    } else if (!keyOf[c].isEmpty()) {
                        const Key& k = keys_[keyOf[c]];
                        if (k.number) {
                            // Counts on through all rows of all copies: with base 501 and 30 rows,
                            // the first row of copy 2 gets 501 + 30 + 0 = 531.
                            sqlite3_bind_int64(ins.s, idx, k.base + (copy - 1) * qint64(t.rows.size()) + qint64(r));
                            continue;
                        }
                        const auto rank = k.rank.find(asKey(v));
                        // Also taken when the table referred to gets no copies at all, so the new
                        // row points at the demo's row and the division below never meets a zero.
                        if (rank == k.rank.end() || k.copies == 0) {
                            sqlite3_bind_value(ins.s, idx, v);  // a row the copies do not copy
                            continue;
                        }
                        // A table may be copied more often than the one it refers to, and then
                        // starts over: with 4 copies of the notes, copy 5 of the items goes to the
                        // notes of copy 1. For a table's own key the copy number never exceeds the
                        // count, so its keys stay distinct.
                        const qint64 of = (copy - 1) % k.copies;
                        sqlite3_bind_int64(ins.s, idx, k.base + of * qint64(k.rank.size()) + rank.value());
                    } else if (t.isDate[c] && (sqlite3_value_type(v) == SQLITE_FLOAT || sqlite3_value_type(v) == SQLITE_INTEGER)) {
                        sqlite3_bind_double(ins.s, idx, sqlite3_value_double(v) - days);
                    } else {
                        sqlite3_bind_value(ins.s, idx, v);
                    }
                }
                check(h_, sqlite3_step(ins.s), t.name.toUtf8().constData());
                sqlite3_reset(ins.s);
            }
        }
    }

    // The tables' sequences ("SCHEMA.SQ_TABLE") start past the keys written.
    void advance() {
        Stmt up(h_, "UPDATE SYS_SEQUENCES SET LAST_VALUE = MAX(LAST_VALUE, ?2) WHERE NAME = ?1");
        for (const Entry& e : entries_) {
            if (!e.side.key || e.copies == 0) continue;
            const Key& k = keys_[e.side.key];
            const QString table = e.side.table;
            const int dot = int(table.indexOf('.'));
            const QByteArray name = (table.left(dot) + ".SQ_" + table.mid(dot + 1)).toUtf8();
            sqlite3_bind_text(up.s, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            // The last key written: base 5000 with 2 copies of 3 rows gives 5000 + 6 - 1 = 5005.
            sqlite3_bind_int64(up.s, 2, k.base + k.copies * qint64(k.rank.size()) - 1);
            check(h_, sqlite3_step(up.s), "sequence");
            sqlite3_reset(up.s);
        }
    }

    sqlite3* h_;
    GrowOptions o_;
    std::vector<Entry> entries_;
    // Holds plain key column names next to the full names of the two note numbers; the dots keep
    // them apart.
    QHash<QString, Key> keys_;
};

qint64 countOf(sqlite3* h, const char* table) {
    Stmt s(h, QString("SELECT COUNT(*) FROM %1").arg(quoted(table)));
    sqlite3_step(s.s);
    return sqlite3_column_int64(s.s, 0);
}

// A session on the file: the schema's triggers call this system's SQL functions.
struct Handle {
    // Has to be declared before h, since members are initialized in the order of declaration and h
    // is read from it.
    db::ConnectionPtr conn;
    sqlite3* h;
    explicit Handle(const QString& path) : conn(db::Connection::open(path)), h(conn->handle()) {}
};

}  // namespace

// Either everything is added or nothing is: both growers work in one transaction, and an exception
// from either undoes it and goes on to the caller.
Grown grow(const QString& path, const GrowOptions& options) {
    Handle db(path);
    // Set before BEGIN because SQLite does not change this setting inside a transaction.
    exec(db.h, "PRAGMA synchronous = OFF");
    exec(db.h, "BEGIN");
    try {
        SideGrower side(db.h, options);
        // Read now, while the shared tables hold only the demo's rows; after Grower has run, its
        // copies would be taken for templates and multiplied again.
        side.load();
        // The temporary is gone at the end of this line, and with it the template values and the
        // prepared statements.
        Grower(db.h, options).run();
        side.run();
        exec(db.h, "COMMIT");
    } catch (...) {
        // Called directly because exec() throws on failure, which would replace the error that
        // brought us here.
        sqlite3_exec(db.h, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    return count(path);
}

// Opens a session of its own and counts whole tables, so the figures include the demo's rows and
// not just those added.
Grown count(const QString& path) {
    Handle db(path);
    Grown g;
    g.orders = countOf(db.h, "KORVA_PEC.ORDEM_COMPRA_GADO");
    g.lots = countOf(db.h, "KORVA_PEC.LOTE_ABATE");
    g.weighings = countOf(db.h, kCarcasses);
    g.slaughterRecords = countOf(db.h, kRecords);
    g.priceLines = countOf(db.h, "KORVA_PEC.LOTE_ABATE_PRECO");
    g.settlements = countOf(db.h, "KORVA_PEC.ACERTO");
    g.incomingNotes = countOf(db.h, "KORVA_MAT.NOTA_ENTRADA");
    g.payables = countOf(db.h, "KORVA_FIN.TITULO_PAGAR");
    g.incomingItems = countOf(db.h, "KORVA_MAT.ITEM_ENTRADA");
    g.outgoingNotes = countOf(db.h, "KORVA_MAT.NOTA_SAIDA");
    g.receivables = countOf(db.h, "KORVA_FIN.TITULO_RECEBER");
    g.freightBills = countOf(db.h, "KORVA_PEC.FRETE_CTRC");
    return g;
}

}  // namespace plant
