// The settings file as the program reads it at start-up, then written back.
#include "AppSettings.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

using namespace olvec;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Each write is synced to disk; memory-backed files keep runs fast.
    static QTemporaryDir dir(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                 ? QStringLiteral("/dev/shm/olvec-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/olvec-fuzz-XXXXXX"));
    if (!dir.isValid())
        __builtin_trap();
    // A fresh name per run: QSettings caches what it read per file name.
    static unsigned run = 0;
    const QString path = dir.filePath(QStringLiteral("OlvecVORNE-%1.ini").arg(run++));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
            __builtin_trap();
    }
    {
        AppSettings s(path);
        const Language lang = s.readLanguage();
        if (lang != Language::UA && lang != Language::RU && lang != Language::EN)
            __builtin_trap();
        // A switch writes the key, whatever the file held; reading it back
        // gives that language.
        const Language other = lang == Language::EN ? Language::RU : Language::EN;
        if (!s.writeLanguage(other))
            __builtin_trap();
        AppSettings again(path);
        if (again.readLanguage() != other)
            __builtin_trap();
    }
    QFile::remove(path);
    return 0;
}
