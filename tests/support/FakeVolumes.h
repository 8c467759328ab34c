#pragma once

#include "device/VolumeSource.h"

namespace olvec::test {

// Volumes given by the test, in the order given.
class FakeVolumes : public VolumeSource {
public:
    std::vector<Volume> list;
    std::vector<Volume> volumes() const override { return list; }
};

} // namespace olvec::test
