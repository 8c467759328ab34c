/*
 * Converts between a comma-separated zone list and a bit mask.
 */
#include "ZoneList.h"

#include <QStringList>

namespace olvec {

QString zoneListText(int mask, int modelSize)
{
    QStringList items;
    // The limit of 32 keeps the shift within the mask's width.
    for (int z = 1; z <= modelSize && z <= 32; ++z)
        if (mask & (1u << (z - 1)))
            items << QString::number(z);
    return items.join(QLatin1Char(','));
}

int parseZoneList(const QString &text, int modelSize)
{
    int mask = 0;
    for (const QString &item : text.split(QLatin1Char(','))) {
        bool ok = false;
        const int z = item.toInt(&ok);
        // A repeated number changes nothing: "1,3,3" gives 5.
        if (ok && z >= 1 && z <= modelSize && z <= 32)
            mask |= int(1u << (z - 1));
    }
    return mask;
}

} // namespace olvec
