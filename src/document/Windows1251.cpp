#include "Windows1251.h"

#include <libxml/encoding.h>
#include <libxml/parser.h>

#include <cstdint>
#include <cstring>

namespace olvec::windows1251 {

namespace {

// Bytes 0x80 to 0xFF; 0: no character.
constexpr char16_t upper[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// The byte of `u` (at least 0x80), or 0.
unsigned char byteOf(char32_t u)
{
    if (u >= 0x0410 && u <= 0x044F) // the Cyrillic alphabet, in order from 0xC0
        return (unsigned char)(0xC0 + (u - 0x0410));
    for (int k = 0; k < 64; ++k)
        if (upper[k] == u)
            return (unsigned char)(0x80 + k);
    return 0;
}

// Copies the ASCII bytes ahead, eight at a time: most of a document.
void copyAscii(const unsigned char *&in, const unsigned char *inEnd, unsigned char *&out, unsigned char *outEnd)
{
    while (inEnd - in >= 8 && outEnd - out >= 8) {
        uint64_t word;
        std::memcpy(&word, in, 8);
        if (word & 0x8080808080808080ULL)
            return;
        std::memcpy(out, in, 8);
        in += 8;
        out += 8;
    }
}

// libxml2's frame of a conversion: ASCII taken over as it is, and `step`
// for a byte of the upper half, which converts what stands at `in`; 0 to
// go on, 1 when the room is used up, or the error.
template <typename Step>
int convert(unsigned char *out, int *outlen, const unsigned char *in, int *inlen, Step step)
{
    if (!out || !outlen || !inlen)
        return -1;
    if (!in) {
        *outlen = *inlen = 0;
        return 0;
    }
    const unsigned char *const inStart = in;
    const unsigned char *const inEnd = in + *inlen;
    unsigned char *const outStart = out;
    unsigned char *const outEnd = out + *outlen;
    int result = 0;
    while (in < inEnd && out < outEnd) {
        copyAscii(in, inEnd, out, outEnd);
        if (in == inEnd || out == outEnd)
            break;
        if (*in < 0x80) {
            *out++ = *in++;
            continue;
        }
        result = step(in, inEnd, out, outEnd);
        if (result != 0)
            break;
    }
    *outlen = int(out - outStart);
    *inlen = int(in - inStart);
    return result < 0 ? result : *outlen;
}

} // namespace

int toUtf8(unsigned char *out, int *outlen, const unsigned char *in, int *inlen)
{
    return convert(out, outlen, in, inlen,
                   [](const unsigned char *&in, const unsigned char *, unsigned char *&out, unsigned char *outEnd) {
                       const char16_t u = upper[*in - 0x80];
                       if (u == 0)
                           return -2;
                       const int n = u < 0x800 ? 2 : 3;
                       if (outEnd - out < n)
                           return 1;
                       if (n == 2) {
                           *out++ = (unsigned char)(0xC0 | (u >> 6));
                       } else {
                           *out++ = (unsigned char)(0xE0 | (u >> 12));
                           *out++ = (unsigned char)(0x80 | ((u >> 6) & 0x3F));
                       }
                       *out++ = (unsigned char)(0x80 | (u & 0x3F));
                       ++in;
                       return 0;
                   });
}

int fromUtf8(unsigned char *out, int *outlen, const unsigned char *in, int *inlen)
{
    return convert(out, outlen, in, inlen,
                   [](const unsigned char *&in, const unsigned char *inEnd, unsigned char *&out, unsigned char *) {
                       // One character of two or three bytes; longer ones are
                       // beyond the code page, as are malformed and overlong ones.
                       const unsigned char lead = *in;
                       const int n = lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3 : 0;
                       if (n == 0)
                           return -2;
                       if (inEnd - in < n)
                           return -3;
                       char32_t u = lead & (n == 2 ? 0x1F : 0x0F);
                       bool wellFormed = true;
                       for (int k = 1; k < n; ++k) {
                           wellFormed = wellFormed && (in[k] & 0xC0) == 0x80;
                           u = (u << 6) | (in[k] & 0x3F);
                       }
                       const unsigned char b = wellFormed && u >= 0x80 ? byteOf(u) : 0;
                       if (b == 0)
                           return -2;
                       *out++ = b;
                       in += n;
                       return 0;
                   });
}

void useForLibxml()
{
    // libxml2 looks among the converters registered with it before it asks
    // the system, and keeps this one for the life of the process.
    static const bool registered = [] {
        xmlInitParser();
        return xmlNewCharEncodingHandler("Windows-1251", toUtf8, fromUtf8) != nullptr;
    }();
    (void)registered;
}

} // namespace olvec::windows1251
