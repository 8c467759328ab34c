#pragma once

#include "FixedText.h"

#include <QString>
#include <QVariant>

#include <vector>

// The records of the configuration tables. Field names are the panel's own
// column names; lookup fields are not stored (Configuration computes them).
namespace olvec {

// mtZone: one record per zone of the model.
struct Zone {
    int ID = 0;
    FixedText<8> NAME;
    FixedText<25> NAMEZONE;
    bool CHECK = false;
    int IDTYPEZONE = 0;    // 0 manual, 1 automatic, 2 technical input
    int IDVER = 0;         // 0 none, 1 type A, 2 type B, 3 type C
    int CONTZONE = 0;      // not used
    int TIMEVER = 0;       // verification time, minutes
    int IDINPUT = 0;       // input kind, 0 to 6
    int CONZONE = 0;       // adjacent zone number - 1
    FixedText<100> ZNEINFO;
    FixedText<10> NAMEDEV;
    int BUSYOUT = 0;       // bit k-1: output k has this zone
    int BUSYSCENARIO = 0;  // bit s-1: scenario s starts from this zone
    int BUSYZONE = 0;      // bit z-1: zone z uses this zone as adjacent zone

    bool operator==(const Zone &) const = default;
};

// mtOuts: panel outputs 1 to 8, then eight relays per assigned module.
struct Output {
    int ID = 0;
    FixedText<20> NAME;
    FixedText<25> NAMEOUTS;
    bool CHECK = false;
    int IDTYPEOUTS = 0;    // 0 general, 1 siren, 2 extinguishing, 3 scenario
    int ZONEOUTS = 0;      // not used
    int TIMEOUTS = 0;      // delay, minutes
    int ADDEDZONE = 0;     // zone mask
    FixedText<100> OUTSINFO;
    bool ZONETYPEC = false; // not used
    int IDDEV = 0;         // carrying module, 0 = panel
    FixedText<10> NAMEDEV;
    bool CHECKOUTS = false; // output chosen for the action being edited
    int CHECKZONEC = 0;    // assigned zones with verification type C
    int BUSYSCENARIO = 0;  // not used

    bool operator==(const Output &) const = default;
};

// mtDevice: extension module slots.
struct Device {
    int ID = 0;
    bool CHECK = false;
    FixedText<12> NAME;
    FixedText<25> DEVICENAME;
    int IDDEVTYPE = 0;     // 0 KAVEN-4, 1 KAVEN-8
    FixedText<11> DEVADDR; // serial number "000-000-000"
    bool VISIBLE = false;
    FixedText<100> DEVINFO;

    bool operator==(const Device &) const = default;
};

// mtUsers: eight user slots; user 1 is the administrator.
struct User {
    int ID = 0;
    FixedText<15> NAME;
    FixedText<25> NAMEUSER;
    bool CHECK = false;
    int IDSECUR = 0;       // 0 administrator, 1 user
    FixedText<12> PASSW;
    FixedText<15> NUMPHONE;
    bool CHECKSMS = false;
    bool VISIBLE = false;
    int IDLEVELINF = 0;    // bits: 1 high, 2 middle, 4 low
    FixedText<100> USERINFO;

    bool operator==(const User &) const = default;
};

// mtScenario: 32 scenarios x 12 start methods.
struct Scenario {
    int ID = 0;
    bool CHECK = false;
    FixedText<30> NAME;
    FixedText<25> SNAME;
    int IDACTION = 0;      // start condition 0 to 11
    int NUMZONES = 0;      // zone mask
    int NUMOUTS = 0;       // not used
    bool VISIBLE = false;
    FixedText<100> SCENARINFO;

    bool operator==(const Scenario &) const = default;
};

// mtStage: 32 actions per created scenario.
struct Stage {
    int ID = 0;
    FixedText<30> NAME;
    int IDPARAM = 0;       // 0 delay, 1 on, 2 off, 3 repeat, 4 pause
    int TIMEDELAY = 0;     // seconds
    int NUMDEV = 0;        // not used
    int NUMOUTS = 0;       // bit k: output ID k
    bool VISIBLE = false;
    FixedText<100> STAGEINFO;
    int IDSCENARIO = 0;

    bool operator==(const Stage &) const = default;
};

// mtComm: four channel slots; record order is the priority.
struct Channel {
    int ID = 0;
    FixedText<10> NAMECAN;
    bool CHECK = false;
    int IDTYPECAN = 0;     // 0 none, 1 GPRS, 2 PSTN
    FixedText<15> GSMIPADDR;
    FixedText<5> GSMPORT;
    FixedText<13> PSTNPHONENUM;
    int PSTNTONESET = 0;   // 0 tone, 1 pulse
    bool PSTNSENDLINE = false;
    bool VISIBLE = false;
    FixedText<100> CANINFO;
    int GSMSIMCARD = 0;

    bool operator==(const Channel &) const = default;
};

// mtGenRun: 1 delays, 2 day/night mode, 3 event-log language.
struct GenRun {
    int ID = 0;
    FixedText<100> GENRUNINFO;
    bool TIMEACTION = false;
    bool FILTOUTS = false;
    bool DEYNIGHT = false;
    int LANGUAGE = 0;      // 0 UA, 1 RU, 2 EN
    int DAYHOUR = 0;
    int NIGHTHOUR = 0;
    int DAYMINUTE = 0;
    int NIGHTMINUTE = 0;

    bool operator==(const GenRun &) const = default;
};

struct Settings;
// The day/night entry keeps a copy of the times the settings hold, which
// the export writes and the page shows. True when the copy changed.
bool keepDayNightTimes(GenRun &g, const Settings &s);

// mtCIDCodes: Contact-ID code (ID) per panel event (NAME).
struct CidCode {
    FixedText<4> ID;
    FixedText<20> NAME;

    bool operator==(const CidCode &) const = default;
};

// mtEventsLog: one line of the panel's event log.
struct EventLogRecord {
    int ID = 0;
    FixedText<20> LOGDATE;
    FixedText<40> LOGNAME;
    FixedText<100> LOGEVENT;
};

// mtMenu: the editor's navigation menu.
struct MenuRecord {
    int ID = 0;            // section 1 to 8; 0 heading or separator
    FixedText<50> NAME;
    int IDCOLOR = 0;       // 1 group heading (green)
    int IDREC = 0;         // section to go to
};

// Generic access to the stored fields of a record kind, in field order:
// for grids, the command-line dump and tests.
enum class FieldKind { Int, Bool, Text };

template <class R>
struct FieldDef {
    const char *name;
    FieldKind kind;
    int width; // text fields only
    QVariant (*get)(const R &);
    void (*set)(R &, const QVariant &);
};

template <class R>
const std::vector<FieldDef<R>> &fieldsOf();

template <> const std::vector<FieldDef<Zone>> &fieldsOf<Zone>();
template <> const std::vector<FieldDef<Output>> &fieldsOf<Output>();
template <> const std::vector<FieldDef<Device>> &fieldsOf<Device>();
template <> const std::vector<FieldDef<User>> &fieldsOf<User>();
template <> const std::vector<FieldDef<Scenario>> &fieldsOf<Scenario>();
template <> const std::vector<FieldDef<Stage>> &fieldsOf<Stage>();
template <> const std::vector<FieldDef<Channel>> &fieldsOf<Channel>();
template <> const std::vector<FieldDef<GenRun>> &fieldsOf<GenRun>();
template <> const std::vector<FieldDef<CidCode>> &fieldsOf<CidCode>();
template <> const std::vector<FieldDef<EventLogRecord>> &fieldsOf<EventLogRecord>();
template <> const std::vector<FieldDef<MenuRecord>> &fieldsOf<MenuRecord>();
// The settings without a table, in the order Settings declares them.
template <> const std::vector<FieldDef<Settings>> &fieldsOf<Settings>();

// The definition of field `name` of R, or nullptr.
template <class R>
const FieldDef<R> *fieldNamed(const char *name)
{
    for (const auto &f : fieldsOf<R>())
        if (qstrcmp(f.name, name) == 0)
            return &f;
    return nullptr;
}

} // namespace olvec
