/*
 * Builds one fixed configuration in memory, starting from the factory one for the given model and
 * language. Rows that the factory tables already hold are changed in place through editWhere,
 * while the module's relays and the scenario's steps are appended as new rows. The strings that
 * mark these rows are kept in RichNames, so a test can look for the very values written here. The
 * caller owns the returned configuration and may change it further.
 */
#pragma once

// Configurations for the report tests: a rich one with a module and its
// relays, a second user with SMS, a scenario with start methods and
// actions, a GSM communicator with channels and PINs and a changed
// Contact-ID code.
#include "document/FactoryTemplate.h"
#include "model/Configuration.h"
#include "model/Defaults.h"
#include "model/Summary.h"

#include <memory>

namespace olvec::test {

// The members are static inline so that several sources can include this header and still share
// one definition of each string.
struct RichNames {
    static inline const QString storeZone = QStringLiteral("Склад 3");
    static inline const QString pumpZone = QStringLiteral("Насосна");
    static inline const QString unusedZone = QStringLiteral("NOTINUSE");
    static inline const QString dutyUser = QStringLiteral("Черговий");
    static inline const QString dutyCode = QStringLiteral("9731");
    static inline const QString pin1 = QStringLiteral("4321");
    static inline const QString pin2 = QStringLiteral("8765");
    static inline const QString scenario = QStringLiteral("НАСОС");
    static inline const QString serial = QStringLiteral("012-345-678");
    static inline const QString changedCid = QStringLiteral("777");
};

// Passes each row that p accepts to f through editAt. Without a match the table stays as it was
// and nothing is reported, so the IDs used below have to exist in the factory tables.
template <class R, class P, class F>
void editWhere(Table<R> &t, P p, F f)
{
    for (int i = 0; i < t.size(); ++i)
        if (p(t.at(i)))
            t.editAt(i, f);
}

inline std::unique_ptr<Configuration> richConfiguration(int model = 16, Language lang = Language::UA)
{
    auto c = newConfiguration(model, lang);
    using N = RichNames;
    // The inner lambda holds id by value, as it outlives the call that made it.
    auto zone = [](int id) { return [id](const Zone &z) { return z.ID == id; }; };
    editWhere(c->mtZone, zone(3), [](Zone &z) {
        z.NAMEZONE = N::storeZone;
        z.CHECK = true;
        z.IDTYPEZONE = 1;
        z.IDVER = 1;
        z.TIMEVER = 7;
        z.CONZONE = 3;
    });
    editWhere(c->mtZone, zone(2), [](Zone &z) {
        z.NAMEZONE = N::unusedZone;
        z.CHECK = false;
    });
    editWhere(c->mtZone, zone(4), [](Zone &z) {
        z.NAMEZONE = N::pumpZone;
        z.CHECK = true;
        z.IDTYPEZONE = 2;
        z.IDINPUT = 6;
    });

    // Module 1 with its eight relays, two of them on.
    editWhere(c->mtDevice, [](const Device &d) { return d.ID == 1; }, [](Device &d) {
        d.VISIBLE = true;
        d.CHECK = true;
        d.DEVADDR = N::serial;
    });
    // Relays get the output IDs 9 to 16: relay 1 is 8 + 1 = 9. IDDEV ties each of them to module 1
    // above.
    for (int relay = 1; relay <= 8; ++relay) {
        Output o;
        o.ID = 8 + relay;
        o.NAME = QStringLiteral("REL") + QString::number(relay);
        o.NAMEOUTS = summary::moduleOutputName(lang, o.ID, relay);
        o.CHECK = relay <= 2;
        o.IDTYPEOUTS = 3;
        o.IDDEV = 1;
        o.NAMEDEV = QStringLiteral("KAVEN8 1");
        c->mtOuts.append(o);
    }

    editWhere(c->mtUsers, [](const User &u) { return u.ID == 3; }, [](User &u) {
        u.VISIBLE = true;
        u.CHECK = true;
        u.NAMEUSER = N::dutyUser;
        u.PASSW = N::dutyCode;
        u.CHECKSMS = true;
        u.NUMPHONE = QStringLiteral("+380509998877");
        u.IDLEVELINF = 5;
    });

    // Scenario 2: fire in zones 1 and 3, mains fault; on, wait, repeat.
    editWhere(c->mtScenario, [](const Scenario &s) { return s.ID == 2; }, [](Scenario &s) {
        s.VISIBLE = true;
        s.SNAME = N::scenario;
        // The predicate looks at the ID alone, so the start method is told apart here by IDACTION.
        // In the mask 0b101 bits 0 and 2 are set, which stand for zones 1 and 3.
        s.CHECK = s.IDACTION == 0 || s.IDACTION == 4;
        s.NUMZONES = s.IDACTION == 0 ? 0b101 : 0;
    });
    // Appends 32 steps, of which the first three are visible: on, a wait of 45, repeat. Steps 4 to
    // 32 get parameter 0, no outputs and a delay of 1.
    for (int n = 1; n <= 32; ++n) {
        Stage st = newAction(lang, n, 2);
        st.VISIBLE = n <= 3;
        st.IDPARAM = n == 1 ? 1 : n == 2 ? 0 : n == 3 ? 3 : 0;
        st.NUMOUTS = n == 1 ? 1 << 9 : 0;
        st.TIMEDELAY = n == 2 ? 45 : 1;
        c->mtStage.append(st);
    }

    Settings &g = c->settings;
    g.cbTypeCommunicator = 1;
    g.rgModeWork = 2;
    g.edObjectNum = QStringLiteral("5555");
    g.edPINSIM1 = N::pin1;
    g.edPINSIM2 = N::pin2;
    editWhere(c->mtComm, [](const Channel &ch) { return ch.ID == 1; }, [](Channel &ch) {
        ch.VISIBLE = true;
        ch.CHECK = true;
        ch.IDTYPECAN = 1;
        ch.GSMIPADDR = QStringLiteral("10.20.30.40");
        ch.GSMPORT = QStringLiteral("5000");
    });
    // CHECK is not set for this channel, so it keeps its factory value, unlike channel 1.
    editWhere(c->mtComm, [](const Channel &ch) { return ch.ID == 2; }, [](Channel &ch) {
        ch.VISIBLE = true;
        ch.IDTYPECAN = 2;
        ch.PSTNPHONENUM = QStringLiteral("0442223300");
        ch.PSTNTONESET = 1;
    });
    // The 2 is a position in the table, the third entry, and not a code's ID.
    c->mtCIDCodes.editAt(2, [](CidCode &k) { k.ID = N::changedCid; });
    return c;
}

} // namespace olvec::test
