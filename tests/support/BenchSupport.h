#pragma once

// What the benchmarks share: the largest configuration a panel can hold and
// a timer of the thread's CPU time.

#include "support/BenchSpread.h"

#include "document/FactoryTemplate.h"
#include "model/Configuration.h"
#include "model/Summary.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

namespace olvec::bench {

// 32 scenarios of 32 actions, one start condition each (32 connections),
// 8 users with SMS, 4 channels, 16 modules, 66 codes, 16 zones.
inline std::unique_ptr<Configuration> largest()
{
    auto c = newConfiguration(16, Language::UA);
    for (int k = 0; k < 16; ++k)
        c->mtZone.editAt(k, [k](Zone &z) {
            z.CHECK = true;
            z.NAMEZONE = QStringLiteral("Зона складу %1").arg(k + 1);
            z.IDTYPEZONE = 1;
            z.IDVER = k % 2 ? 1 : 3; // zones 1, 3, 5, ... verify type C
            z.CONZONE = (k + 1) % 16;
            z.TIMEVER = 10;
        });
    for (int k = 0; k < 8; ++k)
        c->mtOuts.editAt(k, [](Output &o) {
            o.CHECK = true;
            o.ADDEDZONE = 0xFFFF;
            o.CHECKZONEC = 0x5555; // the assigned zones with type C
            o.TIMEOUTS = 3;
        });
    for (int id = 1; id <= 32; ++id) {
        for (int k = 0; k < 12; ++k)
            c->mtScenario.editAt((id - 1) * 12 + k, [&](Scenario &s) {
                s.VISIBLE = true;
                s.SNAME = QStringLiteral("Сценарій %1").arg(id);
                if (k == 0) {
                    s.CHECK = true;
                    s.NUMZONES = 0xFFFF;
                }
            });
        for (int a = 1; a <= 32; ++a) {
            Stage st;
            st.ID = a;
            st.IDSCENARIO = id;
            st.VISIBLE = true;
            st.IDPARAM = a % 3;
            st.TIMEDELAY = a;
            st.NUMOUTS = int(0x1FFFFF8u); // outputs 3 to 24
            c->mtStage.append(st);
        }
    }
    for (int k = 0; k < 8; ++k)
        c->mtUsers.editAt(k, [k](User &u) {
            u.VISIBLE = true;
            u.CHECK = true;
            u.NAMEUSER = QStringLiteral("Користувач %1").arg(k + 1);
            u.PASSW = QStringLiteral("%1").arg(100000 + k);
            u.CHECKSMS = true;
            u.NUMPHONE = QStringLiteral("+38050000000%1").arg(k);
            u.IDLEVELINF = 7;
        });
    for (int k = 0; k < 4; ++k)
        c->mtComm.editAt(k, [k](Channel &ch) {
            ch.VISIBLE = true;
            ch.CHECK = true;
            ch.IDTYPECAN = 1 + k % 2;
            ch.GSMIPADDR = QStringLiteral("10.0.0.%1").arg(k + 1);
            ch.GSMPORT = QStringLiteral("5000");
            ch.PSTNPHONENUM = QStringLiteral("044000000%1").arg(k);
        });
    for (int k = 0; k < 16; ++k)
        c->mtDevice.editAt(k, [k](Device &d) {
            d.VISIBLE = true;
            d.CHECK = true;
            d.DEVADDR = QStringLiteral("000-000-%1").arg(k + 1, 3, 10, QLatin1Char('0'));
        });
    c->settings.cbTypeCommunicator = 1;
    c->mtGenRun.editAt(0, [](GenRun &g) { g.TIMEACTION = true; });
    c->mtGenRun.editAt(1, [](GenRun &g) { g.DEYNIGHT = true; });
    return c;
}

// The eight relays of each of the sixteen modules, on, as their section
// makes them: 136 outputs in all.
inline void addEveryModuleRelay(Configuration &c)
{
    for (int slot = 1; slot <= 16; ++slot)
        for (int relay = 1; relay <= 8; ++relay) {
            Output o;
            o.ID = 8 * slot + relay;
            o.NAME = QStringLiteral("REL%1").arg(relay);
            o.NAMEOUTS = summary::moduleOutputName(c.language(), o.ID, relay);
            o.CHECK = true;
            o.IDTYPEOUTS = 3;
            o.IDDEV = slot;
            o.NAMEDEV = QStringLiteral("KAVEN8 %1").arg(slot);
            c.mtOuts.append(o);
        }
}

// CPU time of this thread: on a busy machine wall time measures the others.
class CpuTimer {
public:
    void start() { m_start = now(); }
    double micros() const { return (now() - m_start) / 1000.0; }

private:
    static double now()
    {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return double(ts.tv_sec) * 1e9 + double(ts.tv_nsec);
    }
    double m_start = 0;
};

// The allocator merges the small blocks freed so far at the next larger
// request. Done here, untimed, so that no operation pays for the blocks its
// predecessor freed (a parsed tree is thousands of them).
inline void settleHeap()
{
    void *volatile p = std::malloc(64 * 1024);
    std::free(p);
}

// A timer whose reading leaves the heap settled for what is timed next.
class SettlingTimer : public CpuTimer {
public:
    double micros() const
    {
        const double t = CpuTimer::micros();
        settleHeap();
        return t;
    }
};

inline double median(std::vector<double> t)
{
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

} // namespace olvec::bench
