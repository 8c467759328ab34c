// Times the report of the largest configuration a panel can hold: the
// report built, its HTML, and its PDF as the command line writes it.
// Usage: bench_report [rounds] [out.pdf]

#include "support/LargestConfiguration.h"

#include "analysis/ConfigurationReport.h"
#include "model/Summary.h"
#include "report/ReportPrinter.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

#include <algorithm>
#include <cstdlib>
#include <vector>

using namespace olvec;

namespace {

double median(std::vector<double> t)
{
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

// Every relay of the sixteen modules on, and every Contact-ID code changed.
void fillModulesAndCodes(Configuration &c)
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
    for (int i = 0; i < c.mtCIDCodes.size(); ++i)
        c.mtCIDCodes.editAt(i, [i](CidCode &k) { k.ID = QStringLiteral("%1").arg(900 + i % 99); });
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(3, atoi(argv[1])) : 11;
    QTextStream out(stdout);

    auto c = test::largestConfiguration();
    fillModulesAndCodes(*c);

    std::vector<double> build, html, pdf;
    QByteArray bytes;
    int pages = 0;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        const ConfigurationReport r = buildConfigurationReport(*c, {});
        build.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        const QString h = configurationReportHtml(r);
        html.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        bytes = ReportPrinter(r).pdf();
        pdf.push_back(t.nsecsElapsed() / 1e6);
        pages = int(bytes.count("/Type /Page\n") + bytes.count("/Type /Page ") + bytes.count("/Type /Page>"));
        if (i == 0) {
            int rows = 0;
            for (const ReportSection &s : r.sections)
                for (const ReportTable &tb : s.tables)
                    rows += int(tb.rows.size());
            out << "report rows: " << rows << ", HTML: " << h.size() << " characters\n";
        }
    }
    if (argc > 2) {
        QFile f(QString::fromLocal8Bit(argv[2]));
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }
    out << "median of " << rounds << " rounds (wall time, ms):\n"
        << "  build " << median(build) << "\n  HTML " << median(html) << "\n  PDF " << median(pdf) << " ("
        << bytes.size() << " bytes, " << pages << " pages)\n"
        << "  whole report to PDF (build + PDF, which lays the HTML out) " << median(build) + median(pdf) << "\n";
    return 0;
}
