#pragma once

#include <QString>

namespace olvec {

class VolumeSource;

// The panel's drive: the first removable volume, in mount-point order, whose
// root holds the configuration document. FAT volumes may show the name in
// lower case, so it is matched without regard to letter case.
struct PanelDrive {
    QString mountPoint;
    QString documentPath; // the document's actual path on the volume

    bool isFound() const { return !documentPath.isEmpty(); }

    // Searches anew on every call; no drive is remembered.
    static PanelDrive find(const VolumeSource &volumes);
    // The file named like the panel's document at the root of `folder`, or
    // empty text.
    static QString documentIn(const QString &folder);
};

// The document's name as the panel writes it.
inline constexpr char panelDocumentName[] = "CONFIG.XML";

} // namespace olvec
