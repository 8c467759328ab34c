// Times the fingerprint of a panel's file, as recognising a panel and
// recording a transfer take it: the largest configuration a panel can hold
// and a new 16-zone one, each as this program writes it and as another
// program lays it out (no indentation, Windows line ends). Medians.
// Usage: bench_fingerprint [rounds]

#include "analysis/ConfigurationFingerprint.h"
#include "document/Exporter.h"
#include "document/FactoryTemplate.h"
#include "support/BenchSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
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
    for (const auto &[name, doc] : cases) {
        std::vector<double> t;
        for (int i = 0; i < rounds; ++i) {
            QElapsedTimer timer;
            timer.start();
            if (configurationFingerprint(doc).isEmpty())
                return 1;
            t.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        out << QStringLiteral("%1 (%2 bytes): %3 ms\n")
                   .arg(QLatin1String(name))
                   .arg(doc.size())
                   .arg(median(t), 0, 'f', 1);
    }
    return 0;
}
