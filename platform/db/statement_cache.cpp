#include "platform/db/statement_cache.h"

#include "platform/db/sql_mapper.h"

namespace db {

StatementCache::StatementCache(sqlite3* handle, int capacity)
    : handle_(handle), seenGeneration_(SqlMapper::schemaGeneration()), capacity_(capacity) {}

StatementCache::~StatementCache() {
    for (Entry& e : entries_) sqlite3_finalize(e.stmt);
}

StatementCache::Lease::Lease(Lease&& other) noexcept
    : owner_(other.owner_), stmt_(other.stmt_), cached_(other.cached_), columns_(other.columns_) {
    other.stmt_ = nullptr;
}

StatementCache::Lease::~Lease() {
    if (stmt_) owner_->release(stmt_, cached_);
}

void StatementCache::checkGeneration() {
    const int now = SqlMapper::schemaGeneration();
    if (now == seenGeneration_) return;
    seenGeneration_ = now;
    clear();
}

void StatementCache::clear() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->busy) {
            ++it;
            continue;
        }
        sqlite3_finalize(it->stmt);
        index_.remove(it->sql);
        byStatement_.remove(it->stmt);
        it = entries_.erase(it);
    }
    // Statements still running are forgotten by their text: a new one is prepared for the next use, and
    // each running one is finalized when it comes back.
    for (Entry& e : entries_) {
        index_.remove(e.sql);
        e.indexed = false;
    }
}

void StatementCache::evict() {
    for (auto it = entries_.end(); int(entries_.size()) > capacity_ && it != entries_.begin();) {
        --it;
        if (it->busy) continue;
        sqlite3_finalize(it->stmt);
        index_.remove(it->sql);
        byStatement_.remove(it->stmt);
        it = entries_.erase(it);
    }
}

StatementCache::Lease StatementCache::acquire(const QByteArray& sql, int* rc) {
    checkGeneration();
    *rc = SQLITE_OK;
    auto found = index_.constFind(sql);
    if (found != index_.constEnd()) {
        auto it = *found;
        if (!it->busy) {
            it->busy = true;
            entries_.splice(entries_.begin(), entries_, it);
            return Lease(this, it->stmt, true, &it->columns);
        }
    }
    sqlite3_stmt* stmt = nullptr;
    ++prepares_;
    *rc = sqlite3_prepare_v3(handle_, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (*rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return Lease(this, nullptr, false);
    }
    if (!stmt) return Lease(this, nullptr, false);  // only blanks or a comment: nothing to run
    if (found != index_.constEnd()) return Lease(this, stmt, false);  // the kept one is running
    entries_.push_front(Entry{sql, stmt, true, true, {}});
    index_.insert(sql, entries_.begin());
    byStatement_.insert(stmt, entries_.begin());
    evict();
    return Lease(this, stmt, true, &entries_.front().columns);
}

void StatementCache::release(sqlite3_stmt* stmt, bool cached) {
    if (!cached) {
        sqlite3_finalize(stmt);
        return;
    }
    auto found = byStatement_.find(stmt);
    if (found == byStatement_.end()) {
        sqlite3_finalize(stmt);
        return;
    }
    auto it = *found;
    // A kept statement holds no lock and no bound copy between uses.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    it->busy = false;
    // Dropped meanwhile by a schema change (no longer findable by its text).
    if (!it->indexed) {
        sqlite3_finalize(stmt);
        byStatement_.erase(found);
        entries_.erase(it);
        return;
    }
    evict();
}

}  // namespace db
