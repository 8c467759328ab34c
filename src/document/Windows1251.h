#pragma once

namespace olvec::windows1251 {

// The code page of the panel's documents, converted by a table of its 128
// upper characters rather than by the system's converter, which libxml2
// opens anew for every document and which goes through UCS-4 for every
// character. Byte for byte what the system's converter gives; 0x98 is no
// character.

// Makes libxml2 take these conversions for "Windows-1251", in any letter
// case, when it reads and writes. Once per process; safe to call again.
void useForLibxml();

// libxml2's converter conventions: `*inlen` and `*outlen` hold the room
// given and receive what was taken and made. -2 at a byte (or character)
// the other side has no character for, with everything before it
// converted; -3 when UTF-8 ends inside a character; else the bytes made.
int toUtf8(unsigned char *out, int *outlen, const unsigned char *in, int *inlen);
int fromUtf8(unsigned char *out, int *outlen, const unsigned char *in, int *inlen);

} // namespace olvec::windows1251
