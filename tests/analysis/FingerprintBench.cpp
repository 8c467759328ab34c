// Times the fingerprint of a panel's file, as recording a transfer takes
// it: the largest configuration a panel can hold and a new 16-zone one,
// each as this program writes it and as another program lays it out (no
// indentation, Windows line ends); then recognising the panel of the
// largest file in a book that holds it, by the book's copy of the same
// bytes and, for the other layout, by reading the file. Medians of the
// wall clock and of the thread's CPU time (the machine may be shared).
// Usage: bench_fingerprint [rounds]

#include "analysis/ConfigurationFingerprint.h"
#include "bookkeeping/TransferRecording.h"
#include "document/Exporter.h"
#include "document/FactoryTemplate.h"
#include "support/BenchSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

using namespace olvec;
using namespace olvec::bench;

namespace {

QByteArray relaidOut(QByteArray doc)
{
    doc.replace('\t', "");
    doc.replace("\r\n", "\n");
    doc.replace("\n", "\r\n");
    return doc;
}

// Medians of wall and CPU time in ms; false when `f` failed once.
template <typename F>
bool timed(int rounds, F &&f, double *wall, double *cpu)
{
    std::vector<double> w, c;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        CpuTimer cpuTimer;
        timer.start();
        cpuTimer.start();
        if (!f())
            return false;
        c.push_back(cpuTimer.micros() / 1000.0);
        w.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    *wall = median(w);
    *cpu = median(c);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const int rounds = argc > 1 ? std::max(3, atoi(argv[1])) : 21;
    const QByteArray biggest = exportDocument(*largest());
    const QByteArray typical = exportDocument(*newConfiguration(16, Language::UA));
    const std::pair<const char *, QByteArray> cases[] = {
        {"largest, as written", biggest},
        {"largest, laid out anew", relaidOut(biggest)},
        {"new 16 zones, as written", typical},
        {"new 16 zones, laid out anew", relaidOut(typical)},
    };
    const QString expected = configurationFingerprint(biggest);
    if (configurationFingerprint(relaidOut(biggest)) != expected) {
        out << "the fingerprint depends on the layout\n";
        return 1;
    }
    double wall = 0, cpu = 0;
    for (const auto &[name, doc] : cases) {
        if (!timed(rounds, [&doc = doc] { return !configurationFingerprint(doc).isEmpty(); }, &wall, &cpu))
            return 1;
        out << QStringLiteral("%1 (%2 bytes): %3 ms (CPU %4 ms)\n")
                   .arg(QLatin1String(name))
                   .arg(doc.size())
                   .arg(wall, 0, 'f', 1)
                   .arg(cpu, 0, 'f', 1);
    }

    // A book whose one site's panel was last written with the largest file.
    QTemporaryDir tmp;
    SiteBook book(tmp.filePath(QStringLiteral("sites.sqlite")));
    Site site;
    site.name = QStringLiteral("Склад");
    const auto id = book.open() ? book.addSite(site) : std::nullopt;
    if (!id || !recordTransfer(book, {*id, {}, {}}, VersionKind::Written, biggest).isEmpty()) {
        out << book.error() << Qt::endl;
        return 1;
    }
    const std::pair<const char *, QByteArray> panels[] = {
        {"recognising the largest file, by the book's copy of its bytes", biggest},
        {"recognising the largest file laid out anew, by reading it", relaidOut(biggest)},
    };
    for (const auto &[name, doc] : panels) {
        const auto recognised = [&book, &doc = doc, id] {
            const PanelRecognition r = recognisePanel(book, doc, Language::UA);
            return r.found && r.found->site.id == *id;
        };
        if (!timed(rounds, recognised, &wall, &cpu)) {
            out << name << ": not recognised\n";
            return 1;
        }
        out << QStringLiteral("%1: %2 ms (CPU %3 ms)\n").arg(QLatin1String(name)).arg(wall, 0, 'f', 1).arg(cpu, 0, 'f', 1);
    }
    return 0;
}
