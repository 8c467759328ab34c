#pragma once

#include "VolumeSource.h"

#include <QString>

#include <vector>

namespace olvec {

class VolumeRoot;

// A drive that may be the panel: a removable volume whose root holds the
// configuration document as a regular file (never a link). FAT volumes may
// show the name in lower case, so it is matched without regard to letter
// case.
struct PanelDrive {
    Volume volume;
    QString documentName; // the document's name as the volume spells it
    // A folder the person named rather than a volume the search found: its
    // volume is known by the numbers its root showed, not by the mount table.
    bool named = false;

    bool isFound() const { return !documentName.isEmpty(); }
    QString documentPath() const;
    // How the person knows the drive: "LABEL (/media/stick)", or the mount
    // point alone when the volume has no label.
    QString displayName() const;

    // Every such drive, in mount-point order; searched anew on every call,
    // no drive is remembered.
    static std::vector<PanelDrive> findAll(const VolumeSource &volumes);
    // The name of the regular file named like the panel's document at the
    // root, or empty text.
    static QString documentIn(const VolumeRoot &root);

    // Whether `volumes` still lists this drive's volume as the same
    // removable mounting.
    bool isStillMounted(const VolumeSource &volumes) const;
};

// The document's name as the panel writes it.
inline constexpr char panelDocumentName[] = "CONFIG.XML";

} // namespace olvec
