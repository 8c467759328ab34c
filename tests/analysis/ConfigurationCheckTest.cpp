// The configuration check: per rule a configuration that shows the fault
// and one close to it that does not; the configurations a new editor gets;
// the texts of findings.
#include "analysis/ConfigurationCheck.h"
#include "document/FactoryTemplate.h"
#include "model/Configuration.h"
#include "model/FactoryCodes.h"

#include <QFile>
#include <QSet>
#include <QTest>

#include <functional>
#include <limits>

using namespace olvec;

// Lets Language travel through QTest::addColumn and QFETCH. The macro has to stand outside any
// namespace and before the first use of the type as a column.
Q_DECLARE_METATYPE(olvec::Language)

namespace {

using K = CheckRecord::Kind;
using Setup = std::function<void(Configuration &)>;

// Edits the first record that satisfies p. A missing record aborts the whole run, since a case
// that silently changed nothing would test an untouched configuration and could pass for the wrong
// reason.
template <class R>
void editWhere(Table<R> &t, const std::function<bool(const R &)> &p, const std::function<void(R &)> &f)
{
    const int i = t.indexWhere(p);
    if (i < 0)
        qFatal("no such record");
    t.editAt(i, f);
}

// Takes the zone's ID, counted from 1, and not its row. Fields that refer to other zones count
// differently: CONZONE holds the ID less one.
void zone(Configuration &c, int id, const std::function<void(Zone &)> &f)
{
    // The record type is written out because a lambda cannot be matched to a std::function
    // parameter while R is still being deduced.
    editWhere<Zone>(c.mtZone, [id](const Zone &z) { return z.ID == id; }, f);
}
void output(Configuration &c, int id, const std::function<void(Output &)> &f)
{
    editWhere<Output>(c.mtOuts, [id](const Output &o) { return o.ID == id; }, f);
}
void user(Configuration &c, int id, const std::function<void(User &)> &f)
{
    editWhere<User>(c.mtUsers, [id](const User &u) { return u.ID == id; }, f);
}
void channel(Configuration &c, int id, const std::function<void(Channel &)> &f)
{
    editWhere<Channel>(c.mtComm, [id](const Channel &ch) { return ch.ID == id; }, f);
}
void module(Configuration &c, int id, const std::function<void(Device &)> &f)
{
    editWhere<Device>(c.mtDevice, [id](const Device &d) { return d.ID == id; }, f);
}
void genRun(Configuration &c, int id, const std::function<void(GenRun &)> &f)
{
    editWhere<GenRun>(c.mtGenRun, [id](const GenRun &g) { return g.ID == id; }, f);
}

// Scenario `id` in use with start condition `condition` on (zones `zones`)
// and, unless `actions` is 0, that many delay actions.
void scenario(Configuration &c, int id, int condition, int zones, int actions = 1)
{
    // A scenario has several rows in mtScenario, one per start condition, all with the scenario's
    // ID. All of them become visible but only the row of the wanted condition is switched on, so a
    // condition of -1 matches no row and leaves the scenario without a start method.
    c.mtScenario.editAll([&](Scenario &s) {
        if (s.ID != id)
            return;
        s.VISIBLE = true;
        if (s.IDACTION == condition) {
            s.CHECK = true;
            // Bit n-1 stands for zone n: 1 is zone 1, 0b10 is zone 2 and 1 << 7 is zone 8.
            s.NUMZONES = zones;
        }
    });
    // All 32 action rows are appended whatever the count, and those past it stay hidden, so
    // action() can later bring one to life. Call this once per scenario: a second call would
    // append a second set with the same IDs, and lookups would find only the first.
    for (int a = 1; a <= 32; ++a) {
        Stage st;
        st.ID = a;
        st.IDSCENARIO = id;
        st.TIMEDELAY = 1;
        st.VISIBLE = a <= actions;
        c.mtStage.append(st);
    }
}

// Rewrites an action row that scenario() has already appended; without that call the lookup aborts
// the run. In outs, bit n stands for output n, so 1 << 5 is output 5, unlike the zone masks, where
// the bit is one lower than the number.
void action(Configuration &c, int scenarioId, int id, int kind, int outs)
{
    editWhere<Stage>(
        c.mtStage, [&](const Stage &s) { return s.IDSCENARIO == scenarioId && s.ID == id; },
        [&](Stage &s) {
            s.VISIBLE = true;
            s.IDPARAM = kind;
            s.NUMOUTS = outs;
        });
}

// Output 5 used by scenarios, on; the base of the action cases.
void scenarioOutput(Configuration &c, bool on, int type = 3)
{
    // With ADDEDZONE cleared the output relies on no zone, which leaves its switch and its type as
    // the things a case varies.
    output(c, 5, [&](Output &o) {
        o.CHECK = on;
        o.IDTYPEOUTS = type;
        o.ADDEDZONE = 0;
    });
    // Condition 3, panel start-up, needs no zone, and the one visible action is a delay that needs
    // no output. The scenario therefore raises no finding by itself, and action 2 is free for the
    // case.
    scenario(c, 1, 3, 0);
}

// Users 1 and 2 with codes of their own, so that only the case's fault shows.
void ownCodes(Configuration &c)
{
    // In a new configuration these two users still carry the factory codes and would be reported.
    // Cases on shared codes also count on user 2 having 9012.
    user(c, 1, [](User &u) { u.PASSW = QStringLiteral("5678"); });
    user(c, 2, [](User &u) { u.PASSW = QStringLiteral("9012"); });
}

// Sets the communicator and the channel type to values that match each other, so only the address
// or the port can be at fault.
void gprs(Configuration &c, const QString &address, const QString &port)
{
    c.settings.cbTypeCommunicator = 1;
    channel(c, 1, [&](Channel &ch) {
        ch.VISIBLE = true;
        ch.IDTYPECAN = 1;
        ch.GSMIPADDR = address;
        ch.GSMPORT = port;
    });
}

// Type 2 fits communicator 2; passing 1 makes the mismatch that the channel type rule looks for.
void pstn(Configuration &c, const QString &number, int type = 2)
{
    c.settings.cbTypeCommunicator = 2;
    channel(c, 1, [&](Channel &ch) {
        ch.VISIBLE = true;
        ch.IDTYPECAN = type;
        ch.PSTNPHONENUM = number;
    });
}

void typeCZoneOnOutput1(Configuration &c)
{
    zone(c, 1, [](Zone &z) {
        z.IDTYPEZONE = 1;
        z.IDVER = 3;
        // Counted from 0, so this names zone 2. Zone 1 does not name itself, which a type C zone
        // must not do.
        z.CONZONE = 1;
    });
}

// One row of the table behind rules(): a change to a new configuration and whether the named rule
// must then report. Findings of other rules are ignored, so a setup has to be clean only with
// regard to its own rule.
struct Case {
    // Must equal the id of a CheckRule exactly, as everyRuleHasCases() and the filter in rules()
    // match by text.
    const char *rule;
    const char *name;
    bool fires;
    // Left at its default in quiet cases, where it is not read. A label is compared only if one is
    // given here.
    CheckRecord where; // the record of the finding when it fires
    Setup setup;
};

// The table is built on the first call and kept, so the indices handed out by rules_data() still
// point to the same cases when rules() looks them up. A new rule needs at least one firing and one
// quiet case here.
const std::vector<Case> &cases()
{
    static const std::vector<Case> all{
        // Zones.
        {"zone-adjacent-missing", "type C naming itself", true, {K::Zone, 3},
         [](Configuration &c) { zone(c, 3, [](Zone &z) { z.IDTYPEZONE = 1; z.IDVER = 3; z.CONZONE = 2; }); }},
        {"zone-adjacent-missing", "type B naming none", true, {K::Zone, 3},
         [](Configuration &c) { zone(c, 3, [](Zone &z) { z.IDTYPEZONE = 1; z.IDVER = 2; z.CONZONE = -1; }); }},
        {"zone-adjacent-missing", "type B naming a number beyond every zone", true, {K::Zone, 3},
         [](Configuration &c) {
             // Adding one to the largest int to turn it into a zone ID would overflow, so this
             // case covers the far end of the range.
             zone(c, 3, [](Zone &z) { z.IDTYPEZONE = 1; z.IDVER = 2; z.CONZONE = std::numeric_limits<int>::max(); });
         }},
        {"zone-adjacent-missing", "type B naming itself", false, {},
         [](Configuration &c) { zone(c, 3, [](Zone &z) { z.IDTYPEZONE = 1; z.IDVER = 2; z.CONZONE = 2; }); }},
        {"zone-adjacent-missing", "type C naming another zone", false, {},
         [](Configuration &c) { zone(c, 3, [](Zone &z) { z.IDTYPEZONE = 1; z.IDVER = 3; z.CONZONE = 4; }); }},
        {"zone-adjacent-missing", "type C zone that is off", false, {},
         [](Configuration &c) {
             // The same self-reference as in the first case, made harmless only by the zone being
             // off.
             zone(c, 3, [](Zone &z) { z.CHECK = false; z.IDTYPEZONE = 1; z.IDVER = 3; z.CONZONE = 2; });
         }},
        {"zone-adjacent-off", "adjacent zone off", true, {K::Zone, 3},
         [](Configuration &c) {
             // Zone 3 names number 4, which is zone 5 counted from 0, and the next step switches
             // that zone off.
             zone(c, 3, [](Zone &z) { z.IDTYPEZONE = 1; z.IDVER = 2; z.CONZONE = 4; });
             zone(c, 5, [](Zone &z) { z.CHECK = false; });
         }},
        {"zone-adjacent-off", "adjacent zone on", false, {},
         [](Configuration &c) { zone(c, 3, [](Zone &z) { z.IDTYPEZONE = 1; z.IDVER = 2; z.CONZONE = 4; }); }},
        {"zone-adjacent-off", "type A beside a zone that is off", false, {},
         [](Configuration &c) {
             // Version 1 is type A, which uses no adjacent zone, so the number left in CONZONE
             // must have no effect.
             zone(c, 3, [](Zone &z) { z.IDTYPEZONE = 1; z.IDVER = 1; z.CONZONE = 4; });
             zone(c, 5, [](Zone &z) { z.CHECK = false; });
         }},
        // Outputs.
        {"output-zone-off", "assigned zone off", true, {K::Output, 2},
         [](Configuration &c) { zone(c, 5, [](Zone &z) { z.CHECK = false; }); }},
        {"output-zone-off", "zone off, its outputs off too", false, {},
         [](Configuration &c) {
             // In a new configuration outputs 2 and 4 both rely on zone 5. Both have to go off,
             // since a finding on either would fail a quiet case.
             zone(c, 5, [](Zone &z) { z.CHECK = false; });
             for (int id : {2, 4})
                 output(c, id, [](Output &o) { o.CHECK = false; });
         }},
        {"output-type-not-allowed", "siren of type general", true, {K::Output, 1},
         [](Configuration &c) { output(c, 1, [](Output &o) { o.IDTYPEOUTS = 0; }); }},
        {"output-type-not-allowed", "relay of type notification", true, {K::Output, 3},
         [](Configuration &c) { output(c, 3, [](Output &o) { o.IDTYPEOUTS = 1; }); }},
        {"output-type-not-allowed", "relay of type extinguishing", false, {},
         [](Configuration &c) { output(c, 3, [](Output &o) { o.IDTYPEOUTS = 2; }); }},
        // Scenarios.
        {"scenario-no-start", "no start method on", true, {K::Scenario, 1},
         [](Configuration &c) { scenario(c, 1, -1, 0); }},
        {"scenario-no-start", "panel start-up on", false, {}, [](Configuration &c) { scenario(c, 1, 3, 0); }},
        {"scenario-no-action", "no action", true, {K::Scenario, 1},
         [](Configuration &c) { scenario(c, 1, 3, 0, 0); }},
        {"scenario-no-action", "one action", false, {}, [](Configuration &c) { scenario(c, 1, 3, 0, 1); }},
        {"start-no-zone", "fire without zone", true, {K::StartMethod, 1, 0},
         [](Configuration &c) { scenario(c, 1, 0, 0); }},
        {"start-no-zone", "fire with zone 1", false, {}, [](Configuration &c) { scenario(c, 1, 0, 1); }},
        {"start-no-zone", "mains fault without zone", false, {}, [](Configuration &c) { scenario(c, 1, 4, 0); }},
        {"start-zone-off", "fire from a zone that is off", true, {K::StartMethod, 1, 0},
         [](Configuration &c) {
             // Only bit 1 is set, which is zone 2, the zone switched off next.
             scenario(c, 1, 0, 0b10);
             zone(c, 2, [](Zone &z) { z.CHECK = false; });
         }},
        {"start-zone-off", "fire from a zone that is on", false, {},
         [](Configuration &c) { scenario(c, 1, 0, 0b10); }},
        {"start-zone-kind", "pre-fire from a manual zone", true, {K::StartMethod, 2, 1},
         [](Configuration &c) {
             // Type 0 makes zone 8 manual, and bit 7 of the mask selects it. The quiet case after
             // this one keeps zone and mask and changes only the start condition from 1 to 0.
             zone(c, 8, [](Zone &z) { z.IDTYPEZONE = 0; });
             scenario(c, 2, 1, 1 << 7);
         }},
        {"start-zone-kind", "fire from a manual zone", false, {},
         [](Configuration &c) {
             zone(c, 8, [](Zone &z) { z.IDTYPEZONE = 0; });
             scenario(c, 2, 0, 1 << 7);
         }},
        {"start-zone-kind", "input triggered from an input not for scenarios", true, {K::StartMethod, 2, 9},
         [](Configuration &c) {
             // Input kind 5 is not meant for scenarios while 6 is; the two cases differ in nothing
             // else.
             zone(c, 8, [](Zone &z) { z.IDTYPEZONE = 2; z.IDINPUT = 5; });
             scenario(c, 2, 9, 1 << 7);
         }},
        {"start-zone-kind", "input triggered from an input for scenarios", false, {},
         [](Configuration &c) {
             zone(c, 8, [](Zone &z) { z.IDTYPEZONE = 2; z.IDINPUT = 6; });
             scenario(c, 2, 9, 1 << 7);
         }},
        {"start-method-limit", "33 start methods on", true, {K::StartMethod, 3, 8},
         [](Configuration &c) {
             // Makes the rows of three scenarios visible with no start method on, so that the edit
             // below alone decides how many are on.
             for (int id = 1; id <= 3; ++id)
                 scenario(c, id, -1, 0);
             // Scenarios 1 and 2 have all 12 of their methods on and scenario 3 those from 0 to 8,
             // which gives 12 + 12 + 9 = 33. The finding is expected at the method that passes the
             // limit, condition 8 of scenario 3.
             c.mtScenario.editAll([](Scenario &s) { s.CHECK = s.VISIBLE && (s.ID < 3 || s.IDACTION <= 8); });
         }},
        {"start-method-limit", "32 start methods on", false, {},
         [](Configuration &c) {
             for (int id = 1; id <= 3; ++id)
                 scenario(c, id, -1, 0);
             // One condition fewer in scenario 3: 12 + 12 + 8 = 32, exactly at the limit and still
             // allowed.
             c.mtScenario.editAll([](Scenario &s) { s.CHECK = s.VISIBLE && (s.ID < 3 || s.IDACTION <= 7); });
         }},
        {"action-no-output", "activation without output", true, {K::Action, 1, 2},
         [](Configuration &c) {
             scenarioOutput(c, true);
             // Kind 1 is an activation and the mask 0 names no output.
             action(c, 1, 2, 1, 0);
         }},
        {"action-no-output", "delay without output", false, {},
         [](Configuration &c) {
             scenarioOutput(c, true);
             // Kind 0 is a delay, for which an empty mask is correct.
             action(c, 1, 2, 0, 0);
         }},
        {"action-several-outputs", "outputs 5 and 6", true, {K::Action, 1, 2},
         [](Configuration &c) {
             scenarioOutput(c, true);
             // Output 6 is switched on and given the scenario type as well, so that the number of
             // outputs is the one thing wrong with the action. The mask is 32 + 64 = 96.
             output(c, 6, [](Output &o) { o.CHECK = true; o.IDTYPEOUTS = 3; });
             action(c, 1, 2, 1, 1 << 5 | 1 << 6);
         }},
        {"action-several-outputs", "output 5", false, {},
         [](Configuration &c) {
             scenarioOutput(c, true);
             action(c, 1, 2, 1, 1 << 5);
         }},
        {"action-output-missing", "module output without module", true, {K::Action, 1, 2},
         [](Configuration &c) {
             scenarioOutput(c, true);
             // Bit 9 is the first number after the panel's own outputs. It belongs to a module,
             // and this configuration has none in use.
             action(c, 1, 2, 2, 1 << 9);
         }},
        {"action-output-missing", "panel output", false, {},
         [](Configuration &c) {
             scenarioOutput(c, true);
             action(c, 1, 2, 2, 1 << 5);
         }},
        {"action-output-off", "output off", true, {K::Action, 1, 2},
         [](Configuration &c) {
             // Passing false leaves the output in the table with the right type but switched off,
             // which separates this rule from the one on missing outputs.
             scenarioOutput(c, false);
             action(c, 1, 2, 1, 1 << 5);
         }},
        {"action-output-off", "output on", false, {},
         [](Configuration &c) {
             scenarioOutput(c, true);
             action(c, 1, 2, 1, 1 << 5);
         }},
        {"action-output-off", "hidden action naming an output that is off", false, {},
         [](Configuration &c) {
             scenarioOutput(c, false);
             action(c, 1, 2, 1, 1 << 5);
             // Has to come after action(), which makes the row visible again.
             editWhere<Stage>(
                 c.mtStage, [](const Stage &s) { return s.IDSCENARIO == 1 && s.ID == 2; },
                 [](Stage &s) { s.VISIBLE = false; });
         }},
        {"action-output-not-scenario", "output of type general", true, {K::Action, 1, 2},
         [](Configuration &c) {
             // Type 0 is general; the helper's default of 3 is the type used in scenarios.
             scenarioOutput(c, true, 0);
             action(c, 1, 2, 1, 1 << 5);
         }},
        {"action-output-not-scenario", "output of type used in scenario", false, {},
         [](Configuration &c) {
             scenarioOutput(c, true, 3);
             action(c, 1, 2, 1, 1 << 5);
         }},
        // Users.
        {"user-factory-code", "user 3 with the administrator's factory code", true, {K::User, 3},
         [](Configuration &c) {
             // Moves users 1 and 2 off the factory codes first, so that the finding can come only
             // from user 3.
             ownCodes(c);
             user(c, 3, [](User &u) { u.VISIBLE = true; u.CHECK = true; u.PASSW = FactoryCodes::current().admin; });
         }},
        {"user-factory-code", "codes of their own", false, {}, [](Configuration &c) { ownCodes(c); }},
        {"user-factory-code", "free slot with the reset code", false, {},
         [](Configuration &c) {
             // The code stands in a slot that is not visible, so it belongs to no user and must
             // not be reported.
             ownCodes(c);
             user(c, 3, [](User &u) { u.VISIBLE = false; u.PASSW = FactoryCodes::current().user; });
         }},
        {"user-code-empty", "user on without code", true, {K::User, 2},
         [](Configuration &c) { user(c, 2, [](User &u) { u.PASSW = QString(); }); }},
        {"user-code-empty", "user off without code", false, {},
         [](Configuration &c) { user(c, 2, [](User &u) { u.CHECK = false; u.PASSW = QString(); }); }},
        {"user-code-shared", "users 2 and 3 share a code", true, {K::User, 3},
         [](Configuration &c) {
             ownCodes(c);
             // 9012 is what ownCodes() gave user 2. Of two users with one code the later is
             // reported, hence user 3.
             user(c, 3, [](User &u) { u.VISIBLE = true; u.CHECK = true; u.PASSW = QStringLiteral("9012"); });
         }},
        {"user-code-shared", "the code in a free slot", false, {},
         [](Configuration &c) {
             ownCodes(c);
             user(c, 3, [](User &u) { u.VISIBLE = false; u.PASSW = QStringLiteral("9012"); });
         }},
        {"user-sms-no-phone", "SMS to \"12\"", true, {K::User, 2},
         [](Configuration &c) { user(c, 2, [](User &u) { u.CHECKSMS = true; u.NUMPHONE = QStringLiteral("12"); }); }},
        {"user-sms-no-phone", "SMS to \"123\"", false, {},
         [](Configuration &c) { user(c, 2, [](User &u) { u.CHECKSMS = true; u.NUMPHONE = QStringLiteral("123"); }); }},
        {"user-sms-no-level", "SMS without level", true, {K::User, 2},
         [](Configuration &c) {
             // The number is a valid one, so the missing level is the only thing wrong with the
             // SMS settings.
             user(c, 2, [](User &u) { u.CHECKSMS = true; u.NUMPHONE = QStringLiteral("+380501234567"); u.IDLEVELINF = 0; });
         }},
        {"user-sms-no-level", "SMS of low level", false, {},
         [](Configuration &c) {
             user(c, 2, [](User &u) { u.CHECKSMS = true; u.NUMPHONE = QStringLiteral("+380501234567"); u.IDLEVELINF = 4; });
         }},
        // Communication.
        {"communicator-no-channel", "K-GSM without channel", true, {K::Communicator},
         [](Configuration &c) { c.settings.cbTypeCommunicator = 1; }},
        {"communicator-no-channel", "K-GSM with a channel", false, {},
         [](Configuration &c) { gprs(c, QStringLiteral("192.168.001.010"), QStringLiteral("5000")); }},
        {"communicator-no-channel", "no communicator, no channel", false, {},
         [](Configuration &c) { c.settings.cbTypeCommunicator = 0; }},
        {"channel-type-mismatch", "GPRS channel with K-PSTN", true, {K::Channel, 1},
         [](Configuration &c) { pstn(c, QStringLiteral("0441234567"), 1); }},
        {"channel-type-mismatch", "PSTN channel with K-PSTN", false, {},
         [](Configuration &c) { pstn(c, QStringLiteral("0441234567"), 2); }},
        {"channel-no-address", "address unset", true, {K::Channel, 1},
         [](Configuration &c) { gprs(c, QStringLiteral("000.000.000.000"), QStringLiteral("5000")); }},
        {"channel-no-address", "address set", false, {},
         [](Configuration &c) { gprs(c, QStringLiteral("010.000.000.001"), QStringLiteral("5000")); }},
        {"channel-no-address", "address unset, no communicator", false, {},
         [](Configuration &c) {
             // The order matters: gprs() selects a communicator itself, so it is set back to none
             // only afterwards. The unset address then has no effect.
             gprs(c, QStringLiteral("000.000.000.000"), QStringLiteral("5000"));
             c.settings.cbTypeCommunicator = 0;
         }},
        {"channel-bad-address", "group above 255", true, {K::Channel, 1},
         [](Configuration &c) { gprs(c, QStringLiteral("300.000.000.001"), QStringLiteral("5000")); }},
        {"channel-bad-address", "all groups 255", false, {},
         [](Configuration &c) { gprs(c, QStringLiteral("255.255.255.255"), QStringLiteral("5000")); }},
        {"channel-bad-port", "port 70000", true, {K::Channel, 1},
         [](Configuration &c) { gprs(c, QStringLiteral("010.000.000.001"), QStringLiteral("70000")); }},
        {"channel-bad-port", "port empty", true, {K::Channel, 1},
         [](Configuration &c) { gprs(c, QStringLiteral("010.000.000.001"), QString()); }},
        {"channel-bad-port", "port 65535", false, {},
         [](Configuration &c) { gprs(c, QStringLiteral("010.000.000.001"), QStringLiteral("65535")); }},
        {"channel-no-number", "number \"12\"", true, {K::Channel, 1},
         [](Configuration &c) { pstn(c, QStringLiteral("12")); }},
        {"channel-no-number", "number \"123\"", false, {}, [](Configuration &c) { pstn(c, QStringLiteral("123")); }},
        {"cid-code-malformed", "code \"31a\"", true, {K::CidCode, 0, 0, QStringLiteral("ZONE_NO_AL")},
         [](Configuration &c) { c.mtCIDCodes.editAt(0, [](CidCode &k) { k.ID = QStringLiteral("31a"); }); }},
        {"cid-code-malformed", "code emptied", false, {},
         [](Configuration &c) { c.mtCIDCodes.editAt(0, [](CidCode &k) { k.ID = QString(); }); }},
        // General settings.
        {"day-night-same-time", "day and night at 00:00", true, {K::DayNight, 2},
         [](Configuration &c) { genRun(c, 2, [](GenRun &g) { g.DEYNIGHT = true; }); }},
        {"day-night-same-time", "night at 22:00", false, {},
         [](Configuration &c) {
             genRun(c, 2, [](GenRun &g) { g.DEYNIGHT = true; });
             // Both times are 00:00 in a new configuration, so turning the mode on is enough to
             // fire the rule in the case above. Moving the night hour sets them apart.
             c.settings.upTimeNightHour = 22;
         }},
        {"day-night-same-time", "mode off", false, {}, [](Configuration &c) { genRun(c, 2, [](GenRun &g) { g.DEYNIGHT = false; }); }},
        {"delays-without-type-c", "delays without type C zone", true, {K::Delays, 1},
         [](Configuration &c) { genRun(c, 1, [](GenRun &g) { g.TIMEACTION = true; }); }},
        {"delays-without-type-c", "delays with a type C zone on output 1", false, {},
         [](Configuration &c) {
             // The delay setting is in record 1 of this table and the day and night mode in record
             // 2.
             genRun(c, 1, [](GenRun &g) { g.TIMEACTION = true; });
             typeCZoneOnOutput1(c);
         }},
        // Modules.
        {"module-no-serial", "serial unset", true, {K::Module, 1},
         [](Configuration &c) { module(c, 1, [](Device &d) { d.VISIBLE = true; d.DEVADDR = QStringLiteral("000-000-000"); }); }},
        {"module-no-serial", "serial set", false, {},
         [](Configuration &c) { module(c, 1, [](Device &d) { d.VISIBLE = true; d.DEVADDR = QStringLiteral("012-345-678"); }); }},
        {"module-serial-shared", "modules 1 and 2 alike", true, {K::Module, 2},
         [](Configuration &c) {
             // Both modules get the same serial, and the finding is expected at the second one.
             for (int id : {1, 2})
                 module(c, id, [](Device &d) { d.VISIBLE = true; d.DEVADDR = QStringLiteral("012-345-678"); });
         }},
        {"module-serial-shared", "modules 1 and 2 differ", false, {},
         [](Configuration &c) {
             // The serials differ in the last digit alone, so a comparison of only part of the
             // text would fail here.
             module(c, 1, [](Device &d) { d.VISIBLE = true; d.DEVADDR = QStringLiteral("012-345-678"); });
             module(c, 2, [](Device &d) { d.VISIBLE = true; d.DEVADDR = QStringLiteral("012-345-679"); });
         }},
    };
    return all;
}

// Keeps the order of the findings, so front() is the first one the check produced for the rule.
std::vector<CheckFinding> findingsOf(const std::vector<CheckFinding> &all, const QString &rule)
{
    std::vector<CheckFinding> out;
    for (const CheckFinding &f : all)
        if (f.ruleId() == rule)
            out.push_back(f);
    return out;
}

} // namespace

// The table of cases drives rules(), while the other slots guard what a single case cannot show:
// that the table, the texts and the README cover each rule, and that whole lists of findings and
// reports come out exactly as expected.
class ConfigurationCheckTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this after each test function and each data row, also after a failed comparison
    // has left the function early. Factory codes are shared by the whole process, so without it
    // one failure could spread to later tests.
    void cleanup() { FactoryCodes::set(FactoryCodes::factoryValues()); }

    void rules_data();
    void rules();
    void everyRuleHasCases();
    void rulesAreDescribedInThreeLanguages();
    void readmeListsEveryRule();

    void newConfigurationsWarnOnlyOfFactoryCodes_data();
    void newConfigurationsWarnOnlyOfFactoryCodes();
    void factoryCodesComeFromTheirSettings();

    void findingLinesNameSeveritySectionRecordAndMessage();
    void valuesInMessagesAreShownAsTheyAre();
    void reportIsEmptyWithoutFindings();
};

// Passes only an index, so that Case does not have to be known to Qt's type system. The row name
// joins rule and case, as in "zone-adjacent-off: adjacent zone on", and tells which case failed.
void ConfigurationCheckTest::rules_data()
{
    QTest::addColumn<int>("index");
    const auto &all = cases();
    for (int i = 0; i < int(all.size()); ++i)
        QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(all[size_t(i)].rule),
                                                              QLatin1String(all[size_t(i)].name))))
            << i;
}

// Applies one case to a new 8-zone configuration, runs the full check and looks only at the
// findings of the case's rule. Each run makes its own configuration, so cases cannot influence one
// another.
void ConfigurationCheckTest::rules()
{
    QFETCH(int, index);
    const Case &k = cases()[size_t(index)];
    auto c = newConfiguration(8, Language::UA);
    QVERIFY(c);
    k.setup(*c);
    const auto found = findingsOf(checkConfiguration(*c), QString::fromLatin1(k.rule));
    if (!k.fires) {
        // A quiet case fails on a finding of its rule at any record, and the failure message names
        // the first such record.
        QVERIFY2(found.empty(), qPrintable(found.empty() ? QString() : found.front().recordText(Language::EN)));
        return;
    }
    QVERIFY(!found.empty());
    // One finding at the expected record is enough, as a single change can affect several: with
    // zone 5 off, outputs 2 and 4 are both reported and the case names output 2.
    bool atRecord = false;
    for (const CheckFinding &f : found) {
        QCOMPARE(f.rule->id, k.rule);
        atRecord = atRecord
                   || (f.record.kind == k.where.kind && f.record.id == k.where.id && f.record.sub == k.where.sub
                       && (k.where.label.isEmpty() || f.record.label == k.where.label));
        for (Language l : {Language::UA, Language::RU, Language::EN}) {
            QVERIFY(!f.message(l).isEmpty());
            // A percent sign left in the text would be a placeholder that got no value. No setup
            // in the table puts one into a value, so the test is exact here.
            QVERIFY2(!f.message(l).contains(u'%'), qPrintable(f.message(l)));
        }
    }
    QVERIFY2(atRecord, qPrintable(found.front().recordText(Language::EN)));
}

void ConfigurationCheckTest::everyRuleHasCases()
{
    // Each rule is shown to fire and to stay quiet on a configuration close to it.
    for (const CheckRule &r : configurationCheckRules()) {
        // Both flags must end up true, so a rule with only firing cases fails too. Adding a rule
        // without cases makes this test fail with the rule's id.
        bool fires = false;
        bool quiet = false;
        for (const Case &k : cases())
            if (qstrcmp(k.rule, r.id) == 0)
                (k.fires ? fires : quiet) = true;
        QVERIFY2(fires && quiet, r.id);
    }
}

void ConfigurationCheckTest::rulesAreDescribedInThreeLanguages()
{
    QSet<QString> ids;
    for (const CheckRule &r : configurationCheckRules()) {
        // Ids must be unique because findings and cases are matched to rules by that text alone.
        QVERIFY2(!ids.contains(QLatin1String(r.id)), r.id);
        ids.insert(QLatin1String(r.id));
        for (const Tr *t : {&r.message, &r.description}) {
            const QString ua = (*t)(Language::UA), ru = (*t)(Language::RU), en = (*t)(Language::EN);
            QVERIFY2(!ua.isEmpty() && !ru.isEmpty() && !en.isEmpty(), r.id);
            // Catches English text copied into another language. Ukrainian and Russian are not
            // compared with each other, since a sentence may read the same in both.
            QVERIFY2(ua != en && ru != en, r.id);
        }
    }
}

void ConfigurationCheckTest::readmeListsEveryRule()
{
    // OLVEC_README has to be defined by the build as a string literal, because QStringLiteral
    // accepts nothing else.
    QFile f(QStringLiteral(OLVEC_README));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString readme = QString::fromUtf8(f.readAll());
    for (const CheckRule &r : configurationCheckRules()) {
        // The row is searched for as exact text, for example one starting with "|
        // `user-factory-code` | warning |", so spacing, severity and the English section name all
        // count. Rows for rules that no longer exist go unnoticed.
        const QString row = QStringLiteral("| `%1` | %2 | %3 |")
                                .arg(QLatin1String(r.id),
                                     r.severity == CheckSeverity::Error ? QStringLiteral("error")
                                                                        : QStringLiteral("warning"),
                                     checkSectionName(r.section, Language::EN));
        QVERIFY2(readme.contains(row), qPrintable(row));
    }
}

void ConfigurationCheckTest::newConfigurationsWarnOnlyOfFactoryCodes_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<Language>("lang");
    // Three panel sizes in three languages give nine rows, named by size and language code.
    for (int model : {4, 8, 16})
        for (Language l : {Language::UA, Language::RU, Language::EN})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(model).arg(languageCode(l)))) << model << l;
}

void ConfigurationCheckTest::newConfigurationsWarnOnlyOfFactoryCodes()
{
    QFETCH(int, model);
    QFETCH(Language, lang);
    auto c = newConfiguration(model, lang);
    QVERIFY(c);
    const auto found = checkConfiguration(*c);
    // Looks at each finding before the count is compared, so an unexpected rule is named in the
    // failure instead of showing up as a wrong number.
    for (const CheckFinding &f : found) {
        QCOMPARE(f.ruleId(), QStringLiteral("user-factory-code"));
        QCOMPARE(f.severity(), CheckSeverity::Warning);
    }
    // The administrator and the first user.
    QCOMPARE(found.size(), size_t(2));
    QCOMPARE(found[0].record, (CheckRecord{K::User, 1}));
    QCOMPARE(found[1].record, (CheckRecord{K::User, 2}));
    // Warnings alone must not count as errors, or a newly made configuration would already be
    // taken as faulty.
    QVERIFY(!hasCheckErrors(found));
}

void ConfigurationCheckTest::factoryCodesComeFromTheirSettings()
{
    auto c = newConfiguration(8, Language::UA);
    QVERIFY(c);
    // Codes that were the factory's before the setting changed are not reported;
    // the new factory codes are.
    const FactoryCodes before = FactoryCodes::current();
    // The configuration was made before this change and still carries the earlier codes, so the
    // check has to read the current setting when it runs.
    FactoryCodes::set({QStringLiteral("8642"), QStringLiteral("7")});
    QVERIFY(findingsOf(checkConfiguration(*c), QStringLiteral("user-factory-code")).empty());
    // Only user 2 takes the new user code, so exactly one finding must follow.
    user(*c, 2, [](User &u) { u.PASSW = QStringLiteral("7"); });
    const auto found = findingsOf(checkConfiguration(*c), QStringLiteral("user-factory-code"));
    QCOMPARE(found.size(), size_t(1));
    QCOMPARE(found[0].record, (CheckRecord{K::User, 2}));
    // Restores the codes on the normal path; cleanup() covers the paths where a comparison fails
    // and returns earlier.
    FactoryCodes::set(before);
}

void ConfigurationCheckTest::findingLinesNameSeveritySectionRecordAndMessage()
{
    auto c = newConfiguration(8, Language::UA);
    QVERIFY(c);
    // Removes the two factory code warnings, so the lists below hold only what switching off zone
    // 5 causes.
    ownCodes(*c);
    zone(*c, 5, [](Zone &z) { z.CHECK = false; });
    const auto found = checkConfiguration(*c);
    QCOMPARE(found.size(), size_t(2)); // outputs 2 and 4 rely on zone 5
    // Compares whole lines, so the separators, the order and the output names are all part of the
    // expected result.
    QCOMPARE(checkFindingLines(found, Language::EN),
             QStringList({QStringLiteral("Error · Outputs · Output 2 (S2): Assigned zones are off: 5"),
                          QStringLiteral("Error · Outputs · Output 4 (REL2): Assigned zones are off: 5")}));
    QCOMPARE(checkFindingLines(found, Language::UA).first(),
             QStringLiteral("Помилка · Виходи · Вихід 2 (S2): Приписані зони вимкнені: 5"));
    QCOMPARE(checkFindingLines(found, Language::RU).first(),
             QStringLiteral("Ошибка · Выходы · Выход 2 (S2): Приписанные зоны выключены: 5"));
    // The report is the count line followed by the same finding lines, joined by line breaks with
    // none at the end.
    QCOMPARE(configurationCheckReport(*c, Language::EN),
             QStringLiteral("Configuration check: 2 errors, 0 warnings.\n") + checkFindingLines(found, Language::EN).join(u'\n'));
}

void ConfigurationCheckTest::valuesInMessagesAreShownAsTheyAre()
{
    auto c = newConfiguration(8, Language::UA);
    QVERIFY(c);
    // The address looks like two placeholders. If the message were filled by repeated
    // substitution, a later value could be put into the address itself; the expected text shows it
    // unchanged.
    gprs(*c, QStringLiteral("%2.%1"), QStringLiteral("5000"));
    const auto found = findingsOf(checkConfiguration(*c), QStringLiteral("channel-bad-address"));
    QCOMPARE(found.size(), size_t(1));
    QCOMPARE(found[0].message(Language::EN), QStringLiteral("Incorrect PCN IP address \"%2.%1\""));
}

void ConfigurationCheckTest::reportIsEmptyWithoutFindings()
{
    auto c = newConfiguration(16, Language::RU);
    QVERIFY(c);
    // Checked first with the factory codes in place, so that the empty report at the end is known
    // to come from their removal.
    QVERIFY(!configurationCheckReport(*c, Language::RU).isEmpty());
    ownCodes(*c);
    QVERIFY(checkConfiguration(*c).empty());
    // With nothing found there is not even a count line: the result is an empty string that a
    // caller can test for.
    QCOMPARE(configurationCheckReport(*c, Language::RU), QString());
}

// Starts the tests with a core application only, so no display is needed. The moc output is
// included below because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(ConfigurationCheckTest)
#include "ConfigurationCheckTest.moc"
