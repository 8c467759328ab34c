#pragma once

#include "Progress.h"
#include "model/Language.h"

#include <QByteArray>
#include <QString>

namespace olvec {

class Configuration;

// Builds the whole configuration document of `c` in memory (Windows-1251,
// tab indentation, CR LF). Sets and clears the loading flag; advances
// `progress` from 0 towards 1000.
QByteArray exportDocument(Configuration &c, const ProgressFn &progress = {});

struct WriteResult {
    bool ok = true;
    QString error; // the system's message
};

// Writes `bytes` to `path` atomically: the previous file stays intact when
// anything fails. Refuses a `path` that exists but is not a regular file. A
// new file is readable and writable by its owner only; an existing one keeps
// its mode. Messages of its own are worded in `lang`.
WriteResult writeDocumentFile(const QString &path, const QByteArray &bytes, Language lang = Language::EN);

// Appends ".xml" to a file name without extension.
QString withXmlExtension(const QString &path);

} // namespace olvec
