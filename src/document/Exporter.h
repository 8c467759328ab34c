#pragma once

#include "Progress.h"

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
// anything fails.
WriteResult writeDocumentFile(const QString &path, const QByteArray &bytes);

// Appends ".xml" to a file name without extension.
QString withXmlExtension(const QString &path);

} // namespace olvec
