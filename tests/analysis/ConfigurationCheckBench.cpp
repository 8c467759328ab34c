// Times the configuration check over the largest configuration a panel can
// hold: 16 zones, 16 modules with their relays, 32 scenarios with every
// start method on and 32 output actions each, 8 users with SMS, 4 channels.
// Usage: bench_configuration_check [rounds]
#include "analysis/ConfigurationCheck.h"
#include "document/FactoryTemplate.h"
#include "model/Configuration.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <ctime>
#include <vector>

using namespace olvec;

namespace {

// This thread's processor time: what the check costs, without the time
// other processes of a busy machine take meanwhile.
qint64 threadCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    // The seconds are widened to 64 bits before the multiplication, which would overflow 32 bits
    // from 3 seconds on. 2 s and 5 ns give 2000000005.
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Fills the tables of a new 16-zone configuration in place and appends the rows it lacks: module
// relays and scenario actions.
std::unique_ptr<Configuration> fullest()
{
    auto c = newConfiguration(16, Language::UA);
    c->mtZone.editAll([](Zone &z) {
        z.CHECK = true;
        z.IDTYPEZONE = 1;
        // Odd zones get version 3 and even ones 2, so both kinds that need an adjacent zone occur.
        z.IDVER = 2 + z.ID % 2;
        // CONZONE counts zones from 0 while ID counts from 1, so each zone names the next one:
        // zone 1 stores 1, which is zone 2, and zone 16 wraps to 0, which is zone 1.
        z.CONZONE = z.ID % 16;
    });
    c->mtOuts.editAll([](Output &o) {
        o.CHECK = true;
        // Sixteen set bits, one for each zone.
        o.ADDEDZONE = 0xFFFF;
    });
    std::vector<Output> relays;
    for (int m = 1; m <= 16; ++m) {
        c->mtDevice.editAt(m - 1, [m](Device &d) {
            d.VISIBLE = true;
            d.CHECK = true;
            d.DEVADDR = QStringLiteral("000-000-%1").arg(m, 3, 10, QLatin1Char('0'));
        });
        for (int i = 1; i <= 8; ++i) {
            Output o;
            // Relay IDs follow on from the panel's own outputs: module 1 has 9 to 16, module 16
            // has 129 to 136.
            o.ID = 8 * m + i;
            o.NAME = QStringLiteral("REL%1").arg(i);
            o.CHECK = true;
            o.IDTYPEOUTS = 3;
            o.IDDEV = m;
            relays.push_back(o);
        }
    }
    c->mtOuts.appendAll(std::move(relays));
    c->mtScenario.editAll([](Scenario &s) {
        s.VISIBLE = true;
        s.CHECK = true;
        s.NUMZONES = 0xFFFF;
    });
    // 32 scenarios with 32 actions make 1024 rows, gathered here and handed to the table in one
    // call.
    std::vector<Stage> actions;
    for (int id = 1; id <= 32; ++id)
        for (int a = 1; a <= 32; ++a) {
            Stage st;
            st.ID = a;
            st.IDSCENARIO = id;
            st.VISIBLE = true;
            st.IDPARAM = 1 + a % 2;
            // One bit per action, from bit 9 to bit 24: action 1 sets bit 10, action 15 bit 24 and
            // action 16 wraps to bit 9. These are relay IDs of the first two modules.
            st.NUMOUTS = 1 << (9 + a % 16);
            actions.push_back(st);
        }
    c->mtStage.appendAll(std::move(actions));
    c->mtUsers.editAll([](User &u) {
        u.VISIBLE = true;
        u.CHECK = true;
        // Codes run from 4001 upwards, so no two users share one.
        u.PASSW = QStringLiteral("%1").arg(4000 + u.ID);
        u.CHECKSMS = true;
        u.NUMPHONE = QStringLiteral("+38050123456%1").arg(u.ID);
    });
    c->settings.cbTypeCommunicator = 1;
    c->mtComm.editAll([](Channel &ch) {
        ch.VISIBLE = true;
        ch.IDTYPECAN = 1;
        ch.GSMIPADDR = QStringLiteral("192.168.001.%1").arg(ch.ID, 3, 10, QLatin1Char('0'));
        ch.GSMPORT = QStringLiteral("5000");
    });
    return c;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // At least one round is forced, because the average divides by the count and the percentiles
    // index into the samples.
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 200;
    auto c = fullest();
    QTextStream out(stdout);
    // This first check is not timed; it lets caches and one-time setup settle before the measured
    // rounds.
    size_t findings = checkConfiguration(*c).size();
    std::vector<qint64> ns;
    ns.reserve(size_t(rounds));
    // Processor time is read once around the whole loop and divided by the rounds, so it includes
    // the small cost of the stopwatch and of storing samples. The per-round samples are elapsed
    // time instead, and can show interruptions by other processes.
    const qint64 cpuStart = threadCpuNs();
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        findings = checkConfiguration(*c).size();
        ns.push_back(t.nsecsElapsed());
    }
    const double cpuMs = double(threadCpuNs() - cpuStart) / 1e6 / rounds;
    // The percentiles below are positions in the sorted samples: with 200 rounds the median is
    // index 100 and the 99th percentile index 198. With one round both are index 0.
    std::sort(ns.begin(), ns.end());
    out << "configuration: 16 zones, " << c->mtOuts.size() << " outputs, " << c->mtScenario.size()
        << " start methods, " << c->mtStage.size() << " actions; " << findings << " findings\n"
        << "check, " << rounds << " rounds: median " << double(ns[ns.size() / 2]) / 1e6 << " ms, 99th percentile "
        << double(ns[ns.size() * 99 / 100]) / 1e6 << " ms, max " << double(ns.back()) / 1e6 << " ms\n"
        << "processor time per check: " << cpuMs << " ms\n";
    return 0;
}
