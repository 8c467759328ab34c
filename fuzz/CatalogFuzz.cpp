// A language catalog as the program reads it, then a missing key added and
// the file read back: every byte of the input is kept, the new key is there
// and no earlier entry changed.
#include "device/CatalogFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace olvec;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    CatalogFile c = CatalogFile::fromData(input);
    if (c.toData() != input)
        __builtin_trap();

    const QString sections[] = {QStringLiteral("Ukr"), QStringLiteral("Rus"), QStringLiteral("Eng")};
    struct Entry {
        QString section, key, value;
    };
    std::vector<Entry> before;
    for (const QString &s : sections)
        for (const QString &k : c.keys(s))
            before.push_back({s, k, c.value(s, k)});

    const QString section = sections[size % 3];
    const QString added = QStringLiteral("Налаштування зв'язку \"SIM\":");
    const QString shown = c.translate(added, section);
    const bool hadIt = c.contains(section, added);
    if (!hadIt)
        __builtin_trap();
    if (shown.isEmpty())
        __builtin_trap();

    const CatalogFile back = CatalogFile::fromData(c.toData());
    if (!back.contains(section, added))
        __builtin_trap();
    for (const Entry &e : before)
        if (back.value(e.section, e.key) != e.value)
            __builtin_trap();

    // The input's first line as a text to translate: a key when it can be
    // one, and no earlier entry changes either way.
    const QString text = QString::fromUtf8(input.left(input.indexOf('\n')));
    CatalogFile again = CatalogFile::fromData(back.toData());
    again.translate(text, section);
    if (CatalogFile::canBeKey(text) && !again.contains(section, text.trimmed())
        && !text.trimmed().startsWith(QLatin1String("Not applicable")))
        __builtin_trap();
    const CatalogFile last = CatalogFile::fromData(again.toData());
    for (const Entry &e : before)
        if (last.value(e.section, e.key) != e.value)
            __builtin_trap();
    return 0;
}
