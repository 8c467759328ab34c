#pragma once

#include <QString>

#include <vector>

namespace olvec {

// A mounted volume as the drive search sees it.
struct Volume {
    QString mountPoint;
    bool removable = false;
};

// Lists the mounted volumes. The program reads the system's mount table;
// tests give fake volumes.
class VolumeSource {
public:
    virtual ~VolumeSource() = default;
    virtual std::vector<Volume> volumes() const = 0;
};

} // namespace olvec
