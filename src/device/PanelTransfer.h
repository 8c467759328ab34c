#pragma once

#include "PanelBackup.h"
#include "PanelDrive.h"
#include "TransferSystem.h"
#include "VolumeRoot.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace olvec {

class VolumeSource;

// The one way to and from the panel's drive, for the program and the
// command line alike: the search, the read of its document (never through
// a link, never beyond the volume, never more than a document can be) and
// the safe write. Each step ends in a typed outcome; the front ends only
// ask and word.
class PanelTransfer {
public:
    explicit PanelTransfer(const VolumeSource &volumes);

    // The system calls a transfer makes; null: the running system's.
    void setSystem(TransferSystem *system) { m_system = system ? system : &TransferSystem::real(); }
    TransferSystem &system() const { return *m_system; }

    // Called once a copy of the panel's old document is made and BEFORE
    // anything is written to the panel, with the drive, the old bytes and
    // the copy's path; returning false (with a message in `why`) stops the
    // write with that message: nothing is written.
    std::function<bool(const PanelDrive &drive, const QByteArray &old, const QString &copy, QString *why)> afterBackup;
    // Called after a write read back the same, with the bytes written.
    std::function<void(const PanelDrive &drive, const QByteArray &bytes)> afterWrite;
    // Called after a read of the panel's document for the person (not the
    // reads a write makes), with the bytes read.
    std::function<void(const PanelDrive &drive, const QByteArray &bytes)> afterRead;

    // Every removable volume holding the document, in mount-point order.
    std::vector<PanelDrive> find() const;

    // A folder the person named as the panel's drive.
    struct Named {
        enum Outcome {
            Found,
            Unopened,   // the folder could not be opened; see `error`
            NotRegular, // something named like the document, but no regular file of the volume
            Missing,    // no document
        };
        Outcome outcome = Missing;
        int error = 0;
        PanelDrive drive;
    };
    Named named(const QString &folder) const;

    // The document as the drive holds it now.
    struct Read {
        enum Outcome {
            Ok,
            Gone,       // the volume's root is no longer there (taken away, or another volume shows there)
            Unopened,   // the root could not be opened for another reason; see `error`
            NotRegular, // a link, folder, pipe or device under its name
            TooLarge,   // larger than a document can be (so it cannot be copied either)
            Failed,     // missing, or the system refused; see `error`
        };
        Outcome outcome = Failed;
        int error = 0;
        QByteArray bytes;
        bool ok() const { return outcome == Ok; }
    };
    enum class Purpose {
        Compare, // to compare or to write over: no hook
        Take,    // the person's read from the panel: afterRead follows
        Open,    // the person's read, taken only once the caller accepts it: see taken()
    };
    Read read(const PanelDrive &drive, Purpose purpose = Purpose::Compare) const;
    // An Open read was accepted (the editor holds it): afterRead follows.
    void taken(const PanelDrive &drive, const QByteArray &bytes) const
    {
        if (afterRead)
            afterRead(drive, bytes);
    }

    // A write the person confirmed after seeing `asked` compared.
    struct WriteRequest {
        PanelDrive drive;
        Read asked;       // what the drive held when asked about
        QByteArray bytes; // the new document
        QString backupFolder;
    };
    struct Written {
        enum Outcome {
            Done,       // written, flushed, read back the same
            Replaced,   // the volume is no longer the one asked about (mount check): nothing done
            Unopened,   // its root could not be opened; see `error`: nothing done
            Unasked,    // the document could not be read when asked about: nothing done
            Changed,    // the document no longer holds what was asked about: nothing done
            Unread,     // the document could not be read again (`failedRead`, `error`): nothing done
            NoBackup,   // the old document could not be copied: nothing written
            Stopped,    // afterBackup refused, saying `stopped`: nothing written, no copy kept
            NotWritten, // the system refused the write: the old document stays, and no copy of it
            NotFlushed, // written, but the volume could not be flushed: not safe to pull
            NotRead,    // written, but it could not be read back
            Mismatch,   // written, but what was read back differs
        };
        Outcome outcome = Changed;
        int error = 0;                       // the system's error number, where there is one
        Read::Outcome failedRead = Read::Ok; // for Unread and NotRead: how that read failed
        QString backupPath;                  // the copy of the old document, once written over
        PanelBackup::Result backup;          // the copy's making, for NoBackup
        QString stopped;                     // afterBackup's message
        bool isWritten() const { return outcome >= NotFlushed; }
    };
    // Replaces the drive's document with `bytes`, as safely as the volume
    // allows: only on the same mounting of the same volume as asked about
    // (device number and mount id), only while the document still holds
    // the bytes asked about, after copying them; then flushes the volume
    // and reads the document back from it.
    Written write(const WriteRequest &request) const;

    // Whether the drive still shows as the same mounting of its volume:
    // a searched drive in the mount table, a named folder by its device
    // and mount numbers.
    bool isStillMounted(const PanelDrive &drive) const;

private:
    const VolumeSource &m_volumes;
    TransferSystem *m_system;
};

// Errors that say the volume's root is no longer there: taken away, or
// another file system now shows at its mount point.
bool isVolumeGone(int error);

} // namespace olvec
