#pragma once

#include "device/VolumeSource.h"

#include <QFile>

#include <sys/stat.h>

namespace olvec::test {

// Volumes given by the test, in the order given.
class FakeVolumes : public VolumeSource {
public:
    std::vector<Volume> list;
    std::vector<Volume> volumes() const override { return list; }

    // Lists the existing folder `root` as the system lists a mounted volume:
    // with the device number its files show and a mounting number of its own.
    Volume &add(const QString &root, bool removable = true, const QString &label = {})
    {
        Volume v;
        v.mountPoint = root;
        v.removable = removable;
        v.label = label;
        struct stat st {};
        if (::stat(QFile::encodeName(root).constData(), &st) == 0)
            v.device = quint64(st.st_dev);
        v.mountId = m_nextMountId++;
        list.push_back(v);
        return list.back();
    }

    // The listed volume mounted at `root`, or null.
    Volume *at(const QString &root)
    {
        for (Volume &v : list)
            if (v.mountPoint == root)
                return &v;
        return nullptr;
    }

private:
    qint64 m_nextMountId = 100;
};

} // namespace olvec::test
