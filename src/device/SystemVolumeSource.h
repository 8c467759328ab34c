#pragma once

#include "VolumeSource.h"

#include <QString>

namespace olvec {

// The volumes of the running system, read from the kernel's mount table.
// A volume counts as removable only when its block device's disk carries
// the kernel's removable flag; pseudo and network file systems never do.
class SystemVolumeSource : public VolumeSource {
public:
    SystemVolumeSource();
    // Another mount table and sysfs root; for tests.
    SystemVolumeSource(QString mountInfoPath, QString sysRoot);

    // Sorted by mount point.
    std::vector<Volume> volumes() const override;

private:
    QString m_mountInfoPath;
    QString m_sysRoot;
};

} // namespace olvec
