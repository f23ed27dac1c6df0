#pragma once

#include <QtGlobal>
#include <cstddef>

namespace db {

// Qt's seeded hash of a text or of bytes (its AES path, on processors that have one) returns with the upper
// halves of the AVX registers in use, and nothing else in the process clears them: the C library's string
// functions on a processor with AVX-512 use registers that need no clearing. Until they are cleared, every
// SSE instruction after it (SQLite's, Qt's, ours) runs slowed: a join of a note's 256 lines took 30 µs
// instead of 7, and a text's comparison with the key the hash found was a seventh of a TX2 conversion.
inline void clearVectorUpperHalves() noexcept {
#if defined(__x86_64__) && defined(__GNUC__)
    if (__builtin_cpu_supports("avx")) __asm__ volatile("vzeroupper");
#endif
}

// A hash's key hashed as Qt hashes its value, with the registers cleared right after it (before the hash
// compares the keys it finds): for the hashes looked up on every statement, value and line.
template <class T>
struct CleanKey {
    T value;
    CleanKey(const T& v) : value(v) {}  // NOLINT: a key is looked up by its value
    friend bool operator==(const CleanKey& a, const CleanKey& b) { return a.value == b.value; }
    friend size_t qHash(const CleanKey& k, size_t seed) noexcept {
        const size_t h = qHash(k.value, seed);
        clearVectorUpperHalves();
        return h;
    }
};

}  // namespace db
