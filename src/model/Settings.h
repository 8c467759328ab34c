#pragma once

#include <QString>

namespace olvec {

// The parts of a configuration that no table holds: the communicator,
// protocol, SIM, delay and panel-wide settings. Members carry the names of
// the controls that show them.
struct Settings {
    // General settings: delays and panel-wide switches.
    int upTimeFire = 0;          // FIRE output delay, minutes 0..10
    int upTimeAlarmComm = 0;     // alarm transmission delay, minutes 0..10
    int upTimeDisrep = 0;        // fault output delay, seconds 0..100
    int upTiomeNetwork = 5;      // mains fault detection, minutes 0..10
    bool cbGroundControl = false;
    bool cbNotifNewFires = false;
    // Day/night times as the four arrow controls hold them.
    int upTimeDayhour = 0;
    int upTimeDayMinute = 0;
    int upTimeNightHour = 0;
    int upTimeNightMinute = 0;

    // Communication.
    int cbTypeCommunicator = 0;  // 0 none, 1 K-GSM, 2 K-PSTN
    QString edTestInterval = QStringLiteral("10");
    bool cbWorkWebServer = false;
    int rgModeWork = 0;          // -1 nothing selected, 0 BRIX, 1 KELT, 2 CID
    QString edHiddenNum;
    QString edObjectNum;
    QString edAccessPointSIM1 = QStringLiteral("internet");
    QString edPINSIM1;
    QString edAccessPointSIM2 = QStringLiteral("internet");
    QString edPINSIM2;
};

} // namespace olvec
