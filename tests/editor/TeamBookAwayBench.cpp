// Times a panel write with a team's book whose server is away, from the
// write's command to its end, the copies kept in the local book: a port
// nobody listens on, a listener that never answers, and each address given
// (a non-routable one, postgresql://tech@10.255.255.1/book, drops the
// connection's packets). The goal: a few seconds at most.
// Usage: bench_team_book_away [rounds] [ADDRESS...]
#include "editor/logic/SiteBookStep.h"
#include "editor/logic/ToolbarLogic.h"
#include "model/Configuration.h"

#include "document/FactoryTemplate.h"
#include "support/BenchSpread.h"
#include "support/FakeVolumes.h"
#include "support/FileBytes.h"
#include "support/RecordingProgress.h"
#include "support/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

using namespace olvec;

namespace {

// A port of 127.0.0.1 that takes connections and never answers: 0 when
// none could be made.
int silentPort(int *fd)
{
    *fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    if (*fd < 0 || ::bind(*fd, reinterpret_cast<sockaddr *>(&a), size) != 0 || ::listen(*fd, 1) != 0
        || ::getsockname(*fd, reinterpret_cast<sockaddr *>(&a), &size) != 0)
        return 0;
    return ntohs(a.sin_port);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    int listener = -1;
    const int silent = silentPort(&listener);
    QStringList addresses{QStringLiteral("postgresql://tech@127.0.0.1:1/book"),
                          QStringLiteral("postgresql://tech@127.0.0.1:%1/book").arg(silent)};
    for (int i = 2; i < argc; ++i)
        addresses << QString::fromLocal8Bit(argv[i]);

    QTemporaryDir tmp;
    const QString stick = tmp.filePath(QStringLiteral("stick"));
    QDir().mkpath(stick);
    auto c = newConfiguration(8, Language::EN);
    test::put(stick + QStringLiteral("/CONFIG.XML"), QByteArray("<document/>"));
    test::ScriptedDialogs dialogs;
    test::RecordingProgress progress;
    test::FakeVolumes volumes;
    volumes.add(stick, true, QStringLiteral("PANEL"));
    std::printf("panel write, the team's book away, %d rounds each, min / median / max; copies kept locally\n", rounds);
    for (const QString &address : addresses) {
        ToolbarLogic logic(*c, dialogs, progress, volumes);
        logic.setBackupFolder(tmp.filePath(QStringLiteral("backups")));
        const QString local = tmp.filePath(QStringLiteral("local-%1.sqlite").arg(addresses.indexOf(address)));
        SiteBookStep::attach(logic, std::make_shared<SiteBookStep>(dialogs, *c, address, local));
        std::vector<double> seconds;
        size_t kept = 0;
        for (int r = 0; r < rounds; ++r) {
            // Yes to the write; a new site the first time, then the one
            // recognised; no reason.
            dialogs.answers = {true, true};
            dialogs.choices = {0};
            dialogs.inputs = {QStringLiteral("Hotel"), QString()};
            if (r > 0) {
                dialogs.choices.clear();
                dialogs.inputs.pop_front();
            }
            QElapsedTimer t;
            t.start();
            logic.writeToDevice();
            seconds.push_back(t.nsecsElapsed() / 1e9);
        }
        SiteBook book(local);
        if (book.open())
            kept = book.unshared(SiteBook(address).shownLocation()).size();
        const bench::Spread s = bench::spread(seconds);
        std::printf("  %-50s %6.2f / %6.2f / %6.2f s   kept %zu of %d\n", qPrintable(address), s.min, s.median, s.max,
                    kept, 2 * rounds);
    }
    if (listener >= 0)
        ::close(listener);
    return 0;
}
