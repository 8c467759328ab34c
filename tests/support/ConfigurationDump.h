#pragma once

#include "model/Configuration.h"
#include "model/Records.h"

#include <QStringList>

// The whole configuration as lines of text: every field of every record of
// every document table, the settings without a table, the remembered serial
// numbers and the start-method count; for comparing two states of a
// configuration. A record's line starts with its table and raw index,
// "mtZone[0] ID=1 NAME=...".
namespace olvec::test {

template <class R>
QString fieldsLine(const R &r, const char *skip = nullptr)
{
    QStringList fields;
    for (const auto &f : fieldsOf<R>())
        if (!skip || qstrcmp(f.name, skip) != 0)
            fields << QString::fromLatin1(f.name) + QLatin1Char('=') + f.get(r).toString();
    return fields.join(QLatin1Char(' '));
}

// Which outputs an open action panel has ticked (CHECKOUTS) is the panel's
// and left out, unless `withActionPanelMarks`.
inline QStringList dumpConfiguration(const Configuration &c, bool withActionPanelMarks = false)
{
    QStringList out;
    c.forEachDocumentTable([&](const char *name, const auto &t) {
        using R = typename std::decay_t<decltype(t)>::Record;
        const char *skip = std::is_same_v<R, Output> && !withActionPanelMarks ? "CHECKOUTS" : nullptr;
        for (int i = 0; i < t.size(); ++i)
            out << QStringLiteral("%1[%2] ").arg(QLatin1String(name)).arg(i) + fieldsLine(t.at(i), skip);
    });
    out << QStringLiteral("settings ") + fieldsLine(c.settings);
    QStringList serials;
    for (const auto &serial : c.rememberedSerials)
        serials << serial.str();
    out << QStringLiteral("serials ") + serials.join(QLatin1Char('|'));
    out << QStringLiteral("startMethodCount %1").arg(c.startMethodCount);
    return out;
}

} // namespace olvec::test
