#pragma once

// Event logs for the benchmarks: lines of 66 characters in the panel's
// columns, Windows-1251 Cyrillic in the name.

#include <QByteArray>

namespace olvec::bench {

inline QByteArray eventLogOf(int lines)
{
    QByteArray out;
    out.reserve(qsizetype(lines) * 67);
    for (int i = 1; i <= lines; ++i) {
        QByteArray line = "12:00:01 01.02.2026  \xC7\xEE\xED\xE0 " + QByteArray::number(i % 16 + 1);
        line = line.leftJustified(56, ' ');
        line += "Fire alarm";
        out += line.leftJustified(66, ' ', true);
        out += '\n';
    }
    return out;
}

} // namespace olvec::bench
