/*
 * Hashes with the x86 SHA instructions when the processor reports them, and with
 * QCryptographicHash otherwise. sha256() asks sha256ByProcessor() first, because compress() may
 * only run where those instructions exist. byProcessor() then feeds the whole blocks to
 * compress(), builds the padded end in a buffer of its own and feeds that too, with `state`
 * carrying the result from one call to the next.
 */
#include "Sha256.h"

#include <QCryptographicHash>

#include <cstdint>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <cpuid.h>
#include <immintrin.h>
#define OLVEC_SHA_X86 1
#endif

namespace olvec {

#ifdef OLVEC_SHA_X86
namespace {

// compress() reads these four at a time with an aligned load, which faults without the 16-byte
// alignment.
alignas(16) constexpr uint32_t roundConstants[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

// SSSE3 and SSE4.1 are required as well, since compress() also uses their byte shuffles and
// blends.
bool processorHasSha()
{
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d) || !(c & bit_SSE4_1) || !(c & bit_SSSE3))
        return false;
    return __get_cpuid_count(7, 0, &a, &b, &c, &d) && (b & bit_SHA);
}

// `blocks` blocks of 64 bytes into `state` (a to h).
__attribute__((target("sha,sse4.1,ssse3"))) void compress(uint32_t state[8], const unsigned char *data,
                                                          size_t blocks)
{
    // Reverses the bytes of each 32-bit word, as SHA-256 reads words big-endian: bytes 01 02 03 04
    // become 0x01020304.
    const __m128i byteOrder = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);
    // The instructions take the state as ABEF and CDGH.
    __m128i t = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(state)), 0xB1);
    __m128i s1 = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(state + 4)), 0x1B);
    __m128i s0 = _mm_alignr_epi8(t, s1, 8);
    s1 = _mm_blend_epi16(s1, t, 0xF0);
    for (; blocks > 0; --blocks, data += 64) {
        const __m128i abef = s0;
        const __m128i cdgh = s1;
        __m128i w[4];
        for (int k = 0; k < 4; ++k)
            w[k] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(data + 16 * k)), byteOrder);
        // Each pass does four rounds, and `w` is a ring of the latest 16 schedule words.
        for (int g = 0; g < 16; ++g) {
            __m128i m = _mm_add_epi32(w[g & 3], _mm_load_si128(reinterpret_cast<const __m128i *>(roundConstants + 4 * g)));
            // Two rounds yield the new ABEF, while the old ABEF becomes CDGH. So s0 and s1 swap
            // roles here and swap back in the second call.
            s1 = _mm_sha256rnds2_epu32(s1, s0, m);
            // The instruction reads only the low two words, so the upper two are moved down.
            m = _mm_shuffle_epi32(m, 0x0E);
            s0 = _mm_sha256rnds2_epu32(s0, s1, m);
            // Words made in pass g are used in pass g + 4, so pass 11 makes the last ones.
            if (g < 12) {
                // The next four words of the schedule, in place of the oldest.
                __m128i x = _mm_sha256msg1_epu32(w[g & 3], w[(g + 1) & 3]);
                // Adds the words seven places back: for words 16 to 19 these are 9 to 12.
                x = _mm_add_epi32(x, _mm_alignr_epi8(w[(g + 3) & 3], w[(g + 2) & 3], 4));
                w[g & 3] = _mm_sha256msg2_epu32(x, w[(g + 3) & 3]);
            }
        }
        s0 = _mm_add_epi32(s0, abef);
        s1 = _mm_add_epi32(s1, cdgh);
    }
    // Back from ABEF and CDGH to the order a to h.
    t = _mm_shuffle_epi32(s0, 0x1B);
    s1 = _mm_shuffle_epi32(s1, 0xB1);
    s0 = _mm_blend_epi16(t, s1, 0xF0);
    s1 = _mm_alignr_epi8(s1, t, 8);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(state), s0);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(state + 4), s1);
}

QByteArray byProcessor(QByteArrayView data)
{
    uint32_t state[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                         0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    const auto *bytes = reinterpret_cast<const unsigned char *>(data.data());
    const size_t n = size_t(data.size());
    compress(state, bytes, n / 64);
    // The rest, the bit 1, zeros and the length in bits: one or two blocks.
    unsigned char tail[128] = {};
    const size_t rest = n % 64;
    // Skips the copy when nothing is left, as `bytes` may then be null.
    if (rest)
        std::memcpy(tail, bytes + n - rest, rest);
    tail[rest] = 0x80;
    // The 0x80 byte and the 8-byte length must fit: 55 + 1 + 8 = 64 fills one block, 56 needs a
    // second.
    const size_t tailBlocks = rest < 56 ? 1 : 2;
    const uint64_t bits = uint64_t(n) * 8;
    // The length is stored big-endian at the very end: 3 bytes are 24 bits, so the last byte is
    // 0x18.
    for (int k = 0; k < 8; ++k)
        tail[tailBlocks * 64 - 1 - k] = (unsigned char)(bits >> (8 * k));
    compress(state, tail, tailBlocks);
    QByteArray digest(32, Qt::Uninitialized);
    for (int k = 0; k < 8; ++k)
        for (int b = 0; b < 4; ++b)
            digest[4 * k + b] = char(state[k] >> (24 - 8 * b));
    return digest;
}

} // namespace
#endif

bool sha256ByProcessor()
{
#ifdef OLVEC_SHA_X86
    // The processor is queried once, on the first call.
    static const bool has = processorHasSha();
    return has;
#else
    return false;
#endif
}

QByteArray sha256(QByteArrayView data)
{
#ifdef OLVEC_SHA_X86
    if (sha256ByProcessor())
        return byProcessor(data);
#endif
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256);
}

} // namespace olvec
