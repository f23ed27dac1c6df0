/*
 * Puts a thin SQLite file layer over the default one and makes it the default. Opening a file
 * places the lower layer's file object behind a small header, and each file method forwards to
 * that object; only the write method first looks at the "full" flag. Flag, counter and method
 * table are global to the process, so one DiscoCheio may live at a time, and it must exist before
 * the connections it is to affect are opened.
 */
#include "tests/support/disco_cheio.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <new>

namespace korva::test {

namespace {

// Atomic because a write reads the flag on whatever thread uses the connection, which need not be
// the one that sets it.
std::atomic<bool> g_cheio{false};
std::atomic<int> g_recusadas{0};
sqlite3_vfs* g_base = nullptr;
sqlite3_vfs g_vfs;
sqlite3_io_methods g_metodos;

// The file as the layer below opened it follows this header.
struct Arquivo {
    // Must stay the first member: SQLite hands over a sqlite3_file pointer, which is cast to
    // Arquivo.
    sqlite3_file base;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<Arquivo*>(f)->real(); }

int xClose(sqlite3_file* f) { return real(f)->pMethods ? real(f)->pMethods->xClose(real(f)) : SQLITE_OK; }
int xRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return real(f)->pMethods->xRead(real(f), b, n, o); }
// A refused write is counted and changes nothing on disk; the flag is read at each write, so files
// already open are affected at once.
int xWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    if (g_cheio) {
        ++g_recusadas;
        return SQLITE_FULL;
    }
    return real(f)->pMethods->xWrite(real(f), b, n, o);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 s) { return real(f)->pMethods->xTruncate(real(f), s); }
int xSync(sqlite3_file* f, int fl) { return real(f)->pMethods->xSync(real(f), fl); }
int xFileSize(sqlite3_file* f, sqlite3_int64* s) { return real(f)->pMethods->xFileSize(real(f), s); }
int xLock(sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); }
int xUnlock(sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); }
int xCheckReservedLock(sqlite3_file* f, int* r) { return real(f)->pMethods->xCheckReservedLock(real(f), r); }
int xFileControl(sqlite3_file* f, int op, void* a) { return real(f)->pMethods->xFileControl(real(f), op, a); }
int xSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int xShmMap(sqlite3_file* f, int i, int s, int e, void volatile** p) { return real(f)->pMethods->xShmMap(real(f), i, s, e, p); }
int xShmLock(sqlite3_file* f, int o, int n, int fl) { return real(f)->pMethods->xShmLock(real(f), o, n, fl); }
void xShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int xShmUnmap(sqlite3_file* f, int d) { return real(f)->pMethods->xShmUnmap(real(f), d); }
int xFetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return real(f)->pMethods->xFetch(real(f), o, n, p); }
int xUnfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return real(f)->pMethods->xUnfetch(real(f), o, p); }

int xOpen(sqlite3_vfs*, sqlite3_filename nome, sqlite3_file* f, int flags, int* saida) {
    auto* a = reinterpret_cast<Arquivo*>(f);
    std::memset(a->real(), 0, size_t(g_base->szOsFile));
    // Stays null unless the open succeeds, as SQLite calls xClose only on a file whose pMethods is
    // set.
    a->base.pMethods = nullptr;
    // Passes g_base, not the layer SQLite called, so the lower layer works with its own structure.
    const int rc = g_base->xOpen(g_base, nome, a->real(), flags, saida);
    if (rc == SQLITE_OK && a->real()->pMethods) {
        // Claims no newer interface than the file below has; otherwise SQLite could call
        // shared-memory or fetch methods that are missing there.
        g_metodos.iVersion = a->real()->pMethods->iVersion;
        a->base.pMethods = &g_metodos;
    }
    return rc;
}

}  // namespace

DiscoCheio::DiscoCheio() {
    g_base = sqlite3_vfs_find(nullptr);
    // The copy keeps the lower layer's other functions, such as delete and access, so only opening
    // needs replacing.
    g_vfs = *g_base;
    g_vfs.zName = "korva_disco_cheio";
    // SQLite allocates this many bytes per file: with an 8-byte header and 120 bytes below, 128.
    g_vfs.szOsFile = int(sizeof(Arquivo)) + g_base->szOsFile;
    g_vfs.xOpen = xOpen;
    // Filled by position, so the order must be that of sqlite3_io_methods; the 3 is replaced at
    // each successful open.
    g_metodos = {3,      xClose,     xRead,         xWrite,   xTruncate,
                 xSync,  xFileSize,  xLock,         xUnlock,  xCheckReservedLock,
                 xFileControl, xSectorSize, xDeviceCharacteristics, xShmMap, xShmLock,
                 xShmBarrier,  xShmUnmap,   xFetch,        xUnfetch};
    g_cheio = false;
    g_recusadas = 0;
    sqlite3_vfs_register(&g_vfs, 1);
}

DiscoCheio::~DiscoCheio() {
    g_cheio = false;
    sqlite3_vfs_unregister(&g_vfs);
    // Registering the old layer again with 1 makes it the default once more.
    sqlite3_vfs_register(g_base, 1);
}

void DiscoCheio::enche() { g_cheio = true; }
void DiscoCheio::esvazia() { g_cheio = false; }
int DiscoCheio::escritasRecusadas() const { return g_recusadas; }

}  // namespace korva::test
