#pragma once

#include "book/SiteBook.h"

namespace olvec {

// `version` with its bytes, to be recorded in another book as it is.
NewVersion versionCopy(const Version &version, const QByteArray &document);

struct BookCopyResult {
    bool ok = false;
    int sites = 0;    // made in the target
    int copied = 0;   // versions
    int already = 0;  // versions the target had
    QString error;
};
// Every site, version (byte for byte, at its time) and pin of `from` into
// `to`; what `to` has already is left as it is, so that a copy repeated
// copies nothing more. Sites are matched by name.
BookCopyResult copyBook(SiteBook &from, SiteBook &to);

} // namespace olvec
