#pragma once

#include "FieldLimits.h"
#include "FixedText.h"

#include <QString>

namespace olvec {

// The parts of a configuration that no table holds: the communicator,
// protocol, SIM, delay and panel-wide settings. Members carry the names of
// the controls that show them.
struct Settings {
    // General settings: delays and panel-wide switches.
    int upTimeFire = 0;          // FIRE output delay, limits::fireDelay
    int upTimeAlarmComm = 0;     // alarm transmission delay, limits::alarmCommDelay
    int upTimeDisrep = 0;        // fault output delay, limits::faultDelay
    int upTiomeNetwork = 5;      // mains fault detection, limits::mainsFailure
    bool cbGroundControl = false;
    bool cbNotifNewFires = false;
    // Day/night times as the four arrow controls hold them.
    int upTimeDayhour = 0;
    int upTimeDayMinute = 0;
    int upTimeNightHour = 0;
    int upTimeNightMinute = 0;

    // Communication.
    int cbTypeCommunicator = 0;  // 0 none, 1 K-GSM, 2 K-PSTN
    // The texts are as wide as their fields, as the table fields are.
    FixedText<limits::testIntervalLength> edTestInterval = QStringLiteral("10");
    bool cbWorkWebServer = false;
    int rgModeWork = 0;          // -1 nothing selected, 0 BRIX, 1 KELT, 2 CID
    FixedText<limits::protocolNumberLength> edHiddenNum;
    FixedText<limits::protocolNumberLength> edObjectNum;
    FixedText<limits::accessPointLength> edAccessPointSIM1 = QStringLiteral("internet");
    FixedText<limits::pinLength> edPINSIM1;
    FixedText<limits::accessPointLength> edAccessPointSIM2 = QStringLiteral("internet");
    FixedText<limits::pinLength> edPINSIM2;

    bool operator==(const Settings &) const = default;
};

} // namespace olvec
