#pragma once

#include "model/Configuration.h"
#include "model/Records.h"

#include <QStringList>

// The whole configuration as lines of text: every field of every record of
// every table, the settings without a table, the remembered serial numbers
// and the start-method count; for comparing two states of a configuration.
namespace olvec::test {

template <class R>
void dumpTable(QStringList &out, const char *name, const Table<R> &t, const char *skip = nullptr)
{
    for (int i = 0; i < t.size(); ++i) {
        QStringList fields;
        for (const auto &f : fieldsOf<R>())
            if (!skip || qstrcmp(f.name, skip) != 0)
                fields << QString::fromLatin1(f.name) + QLatin1Char('=') + f.get(t.at(i)).toString();
        out << QString::fromLatin1(name) + QLatin1Char(' ') + fields.join(QLatin1Char(' '));
    }
}

inline QStringList dumpConfiguration(const Configuration &c)
{
    QStringList out;
    dumpTable(out, "mtZone", c.mtZone);
    // Which outputs an open action panel has ticked is the panel's.
    dumpTable(out, "mtOuts", c.mtOuts, "CHECKOUTS");
    dumpTable(out, "mtDevice", c.mtDevice);
    dumpTable(out, "mtUsers", c.mtUsers);
    dumpTable(out, "mtScenario", c.mtScenario);
    dumpTable(out, "mtStage", c.mtStage);
    dumpTable(out, "mtComm", c.mtComm);
    dumpTable(out, "mtGenRun", c.mtGenRun);
    dumpTable(out, "mtCIDCodes", c.mtCIDCodes);
    const Settings &s = c.settings;
    out << QStringLiteral("settings %1 %2 %3 %4 %5 %6 %7 %8 %9 %10")
               .arg(s.upTimeFire)
               .arg(s.upTimeAlarmComm)
               .arg(s.upTimeDisrep)
               .arg(s.upTiomeNetwork)
               .arg(s.cbGroundControl)
               .arg(s.cbNotifNewFires)
               .arg(s.upTimeDayhour)
               .arg(s.upTimeDayMinute)
               .arg(s.upTimeNightHour)
               .arg(s.upTimeNightMinute);
    out << QStringList{QString::number(s.cbTypeCommunicator), s.edTestInterval.str(),
                       QString::number(s.cbWorkWebServer), QString::number(s.rgModeWork), s.edHiddenNum.str(),
                       s.edObjectNum.str(), s.edAccessPointSIM1.str(), s.edPINSIM1.str(), s.edAccessPointSIM2.str(),
                       s.edPINSIM2.str()}
               .join(QLatin1Char('|'));
    for (const auto &serial : c.rememberedSerials)
        out << QStringLiteral("serial ") + serial.str();
    out << QStringLiteral("startMethodCount %1").arg(c.startMethodCount);
    return out;
}

} // namespace olvec::test
