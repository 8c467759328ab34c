#pragma once

#include <QString>

#include <vector>

namespace olvec {

// A mounted volume as the drive search sees it.
struct Volume {
    QString mountPoint;
    // Only a whole removable file system may be the panel: one on a block
    // device of a disk the kernel marks removable, mounted from its own root.
    bool removable = false;
    QString label;       // the file system's label, or empty
    quint64 device = 0;  // the device number its files show (st_dev); 0 when unknown
    qint64 mountId = -1; // the kernel's number of this mounting; -1 when unknown

    // The same mounting of the same file system at the same place: a stick
    // taken out and another put in its place is another volume.
    bool isSameMount(const Volume &other) const
    {
        return mountPoint == other.mountPoint && device == other.device && mountId == other.mountId;
    }
};

// Lists the mounted volumes. The program reads the system's mount table;
// tests give fake volumes.
class VolumeSource {
public:
    virtual ~VolumeSource() = default;
    virtual std::vector<Volume> volumes() const = 0;
};

} // namespace olvec
