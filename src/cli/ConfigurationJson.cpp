#include "ConfigurationJson.h"

#include "model/Configuration.h"

#include <QJsonArray>

namespace olvec::cli {

namespace {

template <class R>
QJsonArray tableToJson(const Table<R> &t)
{
    const auto &fields = fieldsOf<R>();
    QJsonArray rows;
    for (const R &r : t) {
        QJsonObject o;
        for (const auto &f : fields) {
            const QVariant v = f.get(r);
            const QString name = QString::fromLatin1(f.name);
            switch (f.kind) {
            case FieldKind::Int: o.insert(name, v.toInt()); break;
            case FieldKind::Bool: o.insert(name, v.toBool()); break;
            case FieldKind::Text: o.insert(name, v.toString()); break;
            }
        }
        rows.append(o);
    }
    return rows;
}

QJsonObject settingsToJson(const Settings &s)
{
    return QJsonObject{
        {QStringLiteral("upTimeFire"), s.upTimeFire},
        {QStringLiteral("upTimeAlarmComm"), s.upTimeAlarmComm},
        {QStringLiteral("upTimeDisrep"), s.upTimeDisrep},
        {QStringLiteral("upTiomeNetwork"), s.upTiomeNetwork},
        {QStringLiteral("upTimeDayhour"), s.upTimeDayhour},
        {QStringLiteral("upTimeDayMinute"), s.upTimeDayMinute},
        {QStringLiteral("upTimeNightHour"), s.upTimeNightHour},
        {QStringLiteral("upTimeNightMinute"), s.upTimeNightMinute},
        {QStringLiteral("cbGroundControl"), s.cbGroundControl},
        {QStringLiteral("cbNotifNewFires"), s.cbNotifNewFires},
        {QStringLiteral("cbTypeCommunicator"), s.cbTypeCommunicator},
        {QStringLiteral("edTestInterval"), s.edTestInterval.str()},
        {QStringLiteral("cbWorkWebServer"), s.cbWorkWebServer},
        {QStringLiteral("rgModeWork"), s.rgModeWork},
        {QStringLiteral("edHiddenNum"), s.edHiddenNum.str()},
        {QStringLiteral("edObjectNum"), s.edObjectNum.str()},
        {QStringLiteral("edAccessPointSIM1"), s.edAccessPointSIM1.str()},
        {QStringLiteral("edPINSIM1"), s.edPINSIM1.str()},
        {QStringLiteral("edAccessPointSIM2"), s.edAccessPointSIM2.str()},
        {QStringLiteral("edPINSIM2"), s.edPINSIM2.str()},
    };
}

} // namespace

QJsonObject configurationToJson(const Configuration &c)
{
    QJsonArray serials;
    for (const auto &s : c.rememberedSerials)
        serials.append(s.str());
    return QJsonObject{
        {QStringLiteral("mtZone"), tableToJson(c.mtZone)},
        {QStringLiteral("mtOuts"), tableToJson(c.mtOuts)},
        {QStringLiteral("mtDevice"), tableToJson(c.mtDevice)},
        {QStringLiteral("mtUsers"), tableToJson(c.mtUsers)},
        {QStringLiteral("mtScenario"), tableToJson(c.mtScenario)},
        {QStringLiteral("mtStage"), tableToJson(c.mtStage)},
        {QStringLiteral("mtComm"), tableToJson(c.mtComm)},
        {QStringLiteral("mtGenRun"), tableToJson(c.mtGenRun)},
        {QStringLiteral("mtCIDCodes"), tableToJson(c.mtCIDCodes)},
        {QStringLiteral("settings"), settingsToJson(c.settings)},
        {QStringLiteral("startMethodCount"), c.startMethodCount},
        {QStringLiteral("rememberedSerials"), serials},
    };
}

} // namespace olvec::cli
