#pragma once

#include "device/VolumeSource.h"

namespace olvec {

// Lists no volumes: the drive search then reports the panel as missing.
class EmptyVolumeSource : public VolumeSource {
public:
    std::vector<Volume> volumes() const override { return {}; }
};

} // namespace olvec
