#pragma once

#include "PanelBackup.h"
#include "VolumeRoot.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace olvec {

// How a safe write of the panel's document ended.
struct PanelWriteResult {
    enum Step {
        Done,       // written, on the volume, read back the same
        Changed,    // the document no longer holds what was compared: nothing done
        NoBackup,   // the old document could not be copied: nothing written
        NotWritten, // the system refused the write: the old document stays, and no copy of it
        NotFlushed, // written, but the volume could not be flushed
        NotRead,    // written, but it could not be read back
        Mismatch,   // written, but what was read back differs
    };
    Step step = Changed;
    int error = 0;                            // the system's error number, where there is one
    VolumeRoot::Status status = VolumeRoot::Status::Ok; // of the read that failed
    QString backupPath;                                 // the copy of the old document, once written over
    QString backupError;                      // why there is none
};

// Replaces the document `name` of the volume with `bytes`, as safely as the
// volume allows: only when it still holds `old` (the bytes the person saw
// compared), after copying them with `backup`; then flushes the volume and
// reads the document back from it. `beforeReadBack` runs between the write
// and the check.
PanelWriteResult writePanelDocument(const VolumeRoot &root, const QString &name, const QByteArray &old,
                                    const QByteArray &bytes, const PanelBackup &backup,
                                    const std::function<void()> &beforeReadBack = {});

} // namespace olvec
