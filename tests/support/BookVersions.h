#pragma once

// A version for the site book's tests: model 8, an engineer and a reason
// in Ukrainian.
#include "book/SiteBook.h"

namespace olvec::test {

inline NewVersion bookVersion(VersionKind kind, const QByteArray &bytes, const QString &fingerprint = {},
                              const QDateTime &when = QDateTime::currentDateTimeUtc())
{
    NewVersion v;
    v.kind = kind;
    v.document = bytes;
    v.fingerprint = fingerprint;
    v.model = 8;
    v.engineer = QStringLiteral("Петро Коваль");
    v.reason = QStringLiteral("річне обслуговування");
    v.when = when;
    return v;
}

} // namespace olvec::test
