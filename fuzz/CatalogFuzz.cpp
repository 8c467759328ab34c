// A language catalog as the program reads it, then a missing key added and
// the file read back: every byte of the input is kept, the new key is there
// and no earlier entry changed. Then the same bytes as the catalog file of
// a language, read, a key added, saved and read again.
#include "device/CatalogFile.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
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
    // The first line, escaped, is a key and a value that read back as it
    // was.
    if (!text.isEmpty()) {
        const QByteArray entry = "[Eng]\n" + CatalogFile::escaped(text, true).toUtf8() + '='
                                 + CatalogFile::escaped(text, false).toUtf8() + '\n';
        const CatalogFile escaped = CatalogFile::fromData(entry);
        if (escaped.keys(QStringLiteral("Eng")) != QStringList{text}
            || escaped.value(QStringLiteral("Eng"), text) != text)
            __builtin_trap();
    }
    // A section named by the first line takes a key only when it can be a
    // section's name.
    CatalogFile named = CatalogFile::fromData(input);
    if (named.addKey(text, added) && (!CatalogFile::canBeKey(text) || text.contains(QLatin1Char(']'))))
        __builtin_trap();

    // The file of a language: read as the bytes were, saved with the key
    // added, read back with it; a folder in its place is never read.
    static QTemporaryDir dir;
    const Language lang = Language(size % 3);
    const QString path = dir.filePath(CatalogFile::fileName(lang));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(input) != input.size())
        __builtin_trap();
    f.close();
    CatalogFile onDisk(path);
    if (!onDisk.exists() || !onDisk.readable() || onDisk.toData() != input)
        __builtin_trap();
    const QString langSection = CatalogFile::sectionName(lang);
    onDisk.translate(added, langSection);
    if (!onDisk.save())
        __builtin_trap();
    const CatalogFile saved(path);
    if (!saved.contains(langSection, added) || saved.toData() != onDisk.toData())
        __builtin_trap();
    const CatalogFile folder(dir.path());
    if (!folder.exists() || folder.readable())
        __builtin_trap();
    return 0;
}
