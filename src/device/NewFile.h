#pragma once

#include <QByteArray>
#include <QString>

namespace olvec {

// A new file `name` of the open folder `dir`, readable by its owner only
// and durable when this returns; never over a file or a link that is
// already there. Returns 0 or the system's error number.
int writeNewFile(int dir, const QString &name, const QByteArray &bytes);

} // namespace olvec
