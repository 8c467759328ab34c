/*
 * Maps models to document identifiers and back; the match is exact, case included.
 */
#include "PanelModel.h"

namespace olvec {

QString panelIdentifier(int model)
{
    return QStringLiteral("Olvec-%1").arg(model);
}

int modelNamed(const QString &ppkp)
{
    for (const int model : panelModels)
        if (ppkp == panelIdentifier(model))
            return model;
    return 0;
}

} // namespace olvec
