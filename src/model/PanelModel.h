#pragma once

#include <QString>

namespace olvec {

// The panel models, by their number of zones.
inline constexpr int panelModels[] = {4, 8, 16};

// The document version every model reads and writes.
inline constexpr char panelDocumentVersion[] = "1";

// How documents name a model: "Olvec-4", "Olvec-8" or "Olvec-16".
QString panelIdentifier(int model);

// The model the identifier `ppkp` names, or 0.
int modelNamed(const QString &ppkp);

} // namespace olvec
