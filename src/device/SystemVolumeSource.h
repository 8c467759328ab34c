#pragma once

#include "VolumeSource.h"

#include <QByteArray>
#include <QString>

namespace olvec {

// The volumes of the running system, read from the kernel's mount table.
// A volume counts as removable only when it is mounted from its own root
// (not a bind mount of a folder) and its block device's disk carries the
// kernel's removable flag; pseudo, network and FUSE file systems never do,
// except FUSE on a block device ("fuseblk").
class SystemVolumeSource : public VolumeSource {
public:
    SystemVolumeSource();
    // Another mount table and sysfs root; for tests.
    SystemVolumeSource(QString mountInfoPath, QString sysRoot, qint64 maxTableSize = defaultMaxTableSize);
    // The system as seen under the folder `root`: its proc/self/mountinfo
    // and its sys; for tests.
    static SystemVolumeSource under(const QString &root);

    // More than any real mount table holds; a table beyond it is read up
    // to its last whole line before the limit.
    static constexpr qint64 defaultMaxTableSize = 8 * 1024 * 1024;

    // Sorted by mount point.
    std::vector<Volume> volumes() const override;

private:
    QByteArray readTable() const;
    bool isRemovable(const QByteArray &type, const QByteArray &devNumber, const QString &source) const;

    QString m_mountInfoPath;
    QString m_sysRoot;
    qint64 m_maxTableSize;
};

} // namespace olvec
