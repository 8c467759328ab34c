#pragma once

#include "VolumeSource.h"

#include <QByteArray>

#include <vector>

namespace olvec {

// The system calls of a transfer that can fail, each named by its step, so
// that every failure can be brought about where it is handled. The
// program uses real(); tests derive a system that fails a chosen step.
class TransferSystem {
public:
    enum class Step {
        MountCheck,  // the mount table read again before writing
        BackupWrite, // the copy of the old document written
        BackupSync,  // the copy made durable
        Write,       // the new document written beside the old one
        WriteSync,   // the new document made durable before its rename
        Rename,      // the new document put in the old one's place
        Flush,       // the volume's cache written out
        ReadBack,    // the new document read from the volume
    };

    virtual ~TransferSystem() = default;

    // Told as a transfer starts the step `step` of those it takes in turn
    // (MountCheck, BackupWrite, Write, Flush, ReadBack); the running system
    // has nothing to do then.
    virtual void starting(Step step) { (void)step; }

    // All of `bytes` to the descriptor; 0 or the system's error number.
    virtual int write(Step step, int fd, const QByteArray &bytes);
    // fsync(2) of the descriptor; 0 or the error number.
    virtual int sync(Step step, int fd);
    // syncfs(2) of the volume holding the descriptor; 0 or the error number.
    virtual int flush(int fd);
    // renameat(2) within the folder `dir`; 0 or the error number.
    virtual int rename(int dir, const char *from, const char *to);
    // read(2); the count read, or -1 with errno set.
    virtual long read(Step step, int fd, char *buffer, unsigned long size);
    // The volumes `source` lists now.
    virtual std::vector<Volume> volumes(const VolumeSource &source);

    // The running system.
    static TransferSystem &real();
};

} // namespace olvec
