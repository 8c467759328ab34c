#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace olvec {

// SHA-256 of `data`, the 32 bytes of the digest: QCryptographicHash's, by
// the processor's SHA instructions where it has them (about ten times as
// fast on a panel's largest file, hashed each time a panel is recognised).
QByteArray sha256(QByteArrayView data);
// Whether sha256() uses the processor's instructions.
bool sha256ByProcessor();

} // namespace olvec
