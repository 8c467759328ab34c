#include "PanelDrive.h"

#include "VolumeRoot.h"

#include <QDir>

#include <algorithm>

namespace olvec {

QString PanelDrive::documentPath() const
{
    return isFound() ? QDir(volume.mountPoint).filePath(documentName) : QString();
}

QString PanelDrive::displayName() const
{
    const QString root = QDir::toNativeSeparators(volume.mountPoint);
    const QString label = volume.label.trimmed();
    return label.isEmpty() ? root : label + QStringLiteral(" (") + root + QLatin1Char(')');
}

QString PanelDrive::documentIn(const VolumeRoot &root)
{
    if (!root.isOpen())
        return {};
    const QString wanted = QLatin1String(panelDocumentName);
    // The names as the volume stores them: on a FAT volume the exact
    // spelling would also open a lower-case file, but the name kept must be
    // the real one. Sorted, so the choice among several spellings does not
    // depend on the order the file system lists them in; the exact spelling
    // first.
    QStringList names = root.namesLike(wanted);
    if (names.removeAll(wanted) > 0)
        names.prepend(wanted);
    for (const QString &name : names)
        if (root.check(name) == VolumeRoot::Status::Ok)
            return name;
    return {};
}

std::vector<PanelDrive> PanelDrive::findAll(const VolumeSource &volumes)
{
    std::vector<Volume> list = volumes.volumes();
    std::stable_sort(list.begin(), list.end(),
                     [](const Volume &a, const Volume &b) { return a.mountPoint < b.mountPoint; });
    std::vector<PanelDrive> out;
    for (Volume &v : list) {
        if (!v.removable)
            continue;
        const VolumeRoot root(v.mountPoint, v.device);
        QString name = documentIn(root);
        if (!name.isEmpty())
            out.push_back({std::move(v), std::move(name)});
    }
    return out;
}

bool PanelDrive::isStillMounted(const VolumeSource &volumes) const
{
    const std::vector<Volume> list = volumes.volumes();
    return std::any_of(list.begin(), list.end(),
                       [this](const Volume &v) { return v.removable && v.isSameMount(volume); });
}

} // namespace olvec
