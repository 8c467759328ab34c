#pragma once

// Helpers of the import and template tests: small documents, a way to name
// one stored value in a table row, and a dump of everything a configuration
// holds (to show that a refused document changed nothing).

#include "model/Configuration.h"
#include "model/Defaults.h"
#include "support/ConfigurationDump.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace olvec::test {

inline std::unique_ptr<Configuration> defaults(int size = 8, Language lang = Language::UA)
{
    auto c = std::make_unique<Configuration>(size, lang);
    fillDefaults(*c);
    return c;
}

// A UTF-8 document whose root holds `body`.
inline QByteArray document(const QString &body, const char *ppkp = "Olvec-8")
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<document ppkp=\"") + ppkp +
           "\" ver=\"1\" rev=\"1\">" + body.toUtf8() + "</document>";
}

// Every stored value of the configuration, one line per record.
inline QStringList dump(const Configuration &c)
{
    return dumpConfiguration(c, true);
}

// Each table's view: filtered or not, the current record, the records shown.
template <class R>
QString viewOf(const QString &name, const Table<R> &t)
{
    return QStringLiteral("%1 filtered=%2 current=%3 eof=%4 shown=%5")
        .arg(name)
        .arg(t.isFiltered())
        .arg(t.currentIndex())
        .arg(t.eof())
        .arg(t.recordCount());
}

inline QStringList views(const Configuration &c)
{
    QStringList out;
    c.forEachDocumentTable([&](const char *name, const auto &t) { out << viewOf(QString::fromLatin1(name), t); });
    return out;
}

template <class R>
QVariant fieldOf(const Table<R> &t, const QList<int> &key, const QString &field)
{
    const auto *f = fieldNamed<R>(field.toLatin1().constData());
    if (!f)
        return QStringLiteral("<no field %1>").arg(field);
    // Rows with two-part keys are found by ID and the second key field.
    const char *second = std::is_same_v<R, Scenario> ? "IDACTION" : std::is_same_v<R, Stage> ? "IDSCENARIO" : nullptr;
    for (int i = 0; i < t.size(); ++i) {
        const R &r = t.at(i);
        if (fieldNamed<R>("ID")->get(r).toInt() != key.value(0))
            continue;
        if (second && key.size() > 1 && fieldNamed<R>(second)->get(r).toInt() != key.value(1))
            continue;
        return f->get(r);
    }
    return QStringLiteral("<no record>");
}

// One stored value named by a path: "mtZone[3].CONZONE", "mtScenario[1,10].CHECK"
// (scenario 1, start condition 10), "mtStage[2,1].NUMOUTS" (action 2 of scenario 1),
// "settings.upTimeDayMinute", "count.mtCIDCodes", "startMethodCount".
inline QVariant probe(const Configuration &c, const QString &path)
{
    static const QRegularExpression row(QStringLiteral("^(\\w+)\\[([\\d,]+)\\]\\.(\\w+)$"));
    if (const auto m = row.match(path); m.hasMatch()) {
        QList<int> key;
        for (const QString &k : m.captured(2).split(QLatin1Char(',')))
            key << k.toInt();
        const QString table = m.captured(1), field = m.captured(3);
        if (table == QLatin1String("mtZone")) return fieldOf(c.mtZone, key, field);
        if (table == QLatin1String("mtOuts")) return fieldOf(c.mtOuts, key, field);
        if (table == QLatin1String("mtDevice")) return fieldOf(c.mtDevice, key, field);
        if (table == QLatin1String("mtUsers")) return fieldOf(c.mtUsers, key, field);
        if (table == QLatin1String("mtScenario")) return fieldOf(c.mtScenario, key, field);
        if (table == QLatin1String("mtStage")) return fieldOf(c.mtStage, key, field);
        if (table == QLatin1String("mtComm")) return fieldOf(c.mtComm, key, field);
        if (table == QLatin1String("mtGenRun")) return fieldOf(c.mtGenRun, key, field);
    }
    if (path == QLatin1String("count.mtCIDCodes")) return c.mtCIDCodes.size();
    if (path == QLatin1String("count.mtStage")) return c.mtStage.size();
    if (path == QLatin1String("count.mtOuts")) return c.mtOuts.size();
    if (path == QLatin1String("startMethodCount")) return c.startMethodCount;
    const Settings &s = c.settings;
    if (path == QLatin1String("settings.upTimeFire")) return s.upTimeFire;
    if (path == QLatin1String("settings.upTimeAlarmComm")) return s.upTimeAlarmComm;
    if (path == QLatin1String("settings.upTimeDisrep")) return s.upTimeDisrep;
    if (path == QLatin1String("settings.upTiomeNetwork")) return s.upTiomeNetwork;
    if (path == QLatin1String("settings.cbGroundControl")) return s.cbGroundControl;
    if (path == QLatin1String("settings.cbNotifNewFires")) return s.cbNotifNewFires;
    if (path == QLatin1String("settings.upTimeDayhour")) return s.upTimeDayhour;
    if (path == QLatin1String("settings.upTimeDayMinute")) return s.upTimeDayMinute;
    if (path == QLatin1String("settings.upTimeNightHour")) return s.upTimeNightHour;
    if (path == QLatin1String("settings.upTimeNightMinute")) return s.upTimeNightMinute;
    if (path == QLatin1String("settings.cbTypeCommunicator")) return s.cbTypeCommunicator;
    if (path == QLatin1String("settings.edTestInterval")) return s.edTestInterval.str();
    if (path == QLatin1String("settings.cbWorkWebServer")) return s.cbWorkWebServer;
    if (path == QLatin1String("settings.rgModeWork")) return s.rgModeWork;
    if (path == QLatin1String("settings.edHiddenNum")) return s.edHiddenNum.str();
    if (path == QLatin1String("settings.edObjectNum")) return s.edObjectNum.str();
    if (path == QLatin1String("settings.edAccessPointSIM1")) return s.edAccessPointSIM1.str();
    if (path == QLatin1String("settings.edPINSIM1")) return s.edPINSIM1.str();
    if (path == QLatin1String("settings.edAccessPointSIM2")) return s.edAccessPointSIM2.str();
    if (path == QLatin1String("settings.edPINSIM2")) return s.edPINSIM2.str();
    return QStringLiteral("<bad path %1>").arg(path);
}

} // namespace olvec::test
