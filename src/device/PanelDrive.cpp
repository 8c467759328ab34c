#include "PanelDrive.h"

#include "VolumeSource.h"

#include <QDir>

#include <algorithm>

namespace olvec {

QString PanelDrive::documentIn(const QString &folder)
{
    const QString wanted = QLatin1String(panelDocumentName);
    const QDir dir(folder);
    // The names as the volume stores them: on a FAT volume the exact
    // spelling would also open a lower-case file, but the path returned
    // must be the real one. Sorted, so the choice among several spellings
    // does not depend on the order the file system lists them in.
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    if (names.contains(wanted))
        return dir.filePath(wanted);
    for (const QString &name : names)
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    return {};
}

PanelDrive PanelDrive::find(const VolumeSource &volumes)
{
    std::vector<Volume> list = volumes.volumes();
    std::stable_sort(list.begin(), list.end(),
                     [](const Volume &a, const Volume &b) { return a.mountPoint < b.mountPoint; });
    for (const Volume &v : list) {
        if (!v.removable)
            continue;
        const QString path = documentIn(v.mountPoint);
        if (!path.isEmpty())
            return {v.mountPoint, path};
    }
    return {};
}

} // namespace olvec
