#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Searches over the short lines of data and report files. A library search
// (memchr) looks for one byte and costs a call per line; these look for
// several kinds of byte in one pass, 16 bytes at a time where SSE2 is there.
namespace ByteSearch {

inline bool IsBreak(char c) { return c == '\r' || c == '\n'; }

// The first byte from `at` on that is a CR or LF, or with `nul` also a NUL;
// `end` when there is none.
inline const char *FindStop(const char *at, const char *const end, bool nul)
{
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    // Without `nul`, the third compare looks for a CR again.
    const __m128i zero = _mm_set1_epi8(nul ? '\0' : '\r');
    for (; end - at >= 16; at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
        const __m128i stops = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)),
                                           _mm_cmpeq_epi8(bytes, zero));
        if (const int hits = _mm_movemask_epi8(stops); hits != 0)
            return at + __builtin_ctz(unsigned(hits));
    }
#endif
    while (at != end && !IsBreak(*at) && !(nul && *at == '\0'))
        ++at;
    return at;
}

// The first control byte (below ' ': a TAB, CR, LF, NUL, ...) from `at` on,
// or `end` when there is none.
inline const char *FindControl(const char *at, const char *const end)
{
#if defined(__SSE2__)
    const __m128i highest = _mm_set1_epi8(' ' - 1);
    for (; end - at >= 16; at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
        // Unsigned bytes: b <= ' ' - 1 exactly when min(b, ' ' - 1) == b.
        const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(bytes, highest), bytes);
        if (const int hits = _mm_movemask_epi8(control); hits != 0)
            return at + __builtin_ctz(unsigned(hits));
    }
#endif
    while (at != end && static_cast<unsigned char>(*at) >= ' ')
        ++at;
    return at;
}

} // namespace ByteSearch
