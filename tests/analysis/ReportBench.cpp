// Times the report of the largest configuration a panel can hold: the
// report built, its HTML, and its PDF as the command line writes it.
// Usage: bench_report [rounds] [out.pdf|out.html]

#include "support/BenchSupport.h"

#include "analysis/ConfigurationReport.h"
#include "model/Summary.h"
#include "report/ReportPrinter.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTextStream>

#include <algorithm>
#include <cstdlib>
#include <vector>

using namespace olvec;
using bench::median;

namespace {

// Every relay of the sixteen modules on, and every Contact-ID code changed.
void fillModulesAndCodes(Configuration &c)
{
    bench::addEveryModuleRelay(c);
    // Codes cycle from 900 to 998, as i % 99 is at most 98: index 98 gives 998 and index 99 starts
    // again at 900, so each code keeps three digits.
    for (int i = 0; i < c.mtCIDCodes.size(); ++i)
        c.mtCIDCodes.editAt(i, [i](CidCode &k) { k.ID = QStringLiteral("%1").arg(900 + i % 99); });
}

} // namespace

int main(int argc, char **argv)
{
    // Must come before the application object, whose constructor picks the Qt platform plugin; the
    // run then needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // An argument of 1, or text that atoi reads as 0, still gives 3 rounds, so the figures below
    // never come from empty lists.
    const int rounds = argc > 1 ? std::max(3, atoi(argv[1])) : 11;
    QTextStream out(stdout);

    auto c = bench::largest();
    fillModulesAndCodes(*c);

    std::vector<double> build, html, layout, pdf;
    QByteArray bytes;
    QString lastHtml;
    int pages = 0;
    for (int i = 0; i < rounds; ++i) {
        bench::CpuTimer t;
        t.start();
        const ConfigurationReport r = buildConfigurationReport(*c, {});
        build.push_back(t.micros() / 1000);
        t.start();
        const QString h = configurationReportHtml(r);
        html.push_back(t.micros() / 1000);
        lastHtml = h;
        t.start();
        {
            // The inner block ends before the clock is read, so closing the writer and the buffer
            // counts as layout time too.
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            QPdfWriter writer(&buffer);
            writer.setPageSize(QPageSize(QPageSize::A4));
            pages = ReportPrinter(r).layOut(writer)->pageCount();
        }
        layout.push_back(t.micros() / 1000);
        t.start();
        bytes = ReportPrinter(r).pdf();
        pdf.push_back(t.micros() / 1000);
        // Counted after the last reading of the round, so the loop adds nothing to any time; one
        // round is enough, as the configuration stays the same.
        if (i == 0) {
            int rows = 0;
            for (const ReportSection &s : r.sections)
                for (const ReportTable &tb : s.tables)
                    rows += int(tb.rows.size());
            out << "report rows: " << rows << ", HTML: " << h.size() << " characters\n";
        }
    }
    if (argc > 2) {
        const QString name = QString::fromLocal8Bit(argv[2]);
        QFile f(name);
        if (f.open(QIODevice::WriteOnly))
            f.write(name.endsWith(QLatin1String(".html")) ? lastHtml.toUtf8() : bytes);
    }
    std::vector<double> whole;
    // Adds times of the same round, so the spread is that of whole rounds and not a sum of
    // separate medians. HTML and layout times stay out, because making the PDF includes that work.
    for (size_t i = 0; i < build.size(); ++i)
        whole.push_back(build[i] + pdf[i]);
    const auto row = [&out](const char *what, const std::vector<double> &v) {
        const bench::Spread s = bench::spread(v);
        // The width of -58 pads the label on its right, which lines the figures up.
        out << QStringLiteral("  %1 %2 / %3 / %4\n")
                   .arg(QLatin1String(what), -58)
                   .arg(s.min, 0, 'f', 1)
                   .arg(s.median, 0, 'f', 1)
                   .arg(s.max, 0, 'f', 1);
    };
    out << rounds << " rounds, CPU time of the thread in ms, min / median / max:\n";
    row("build", build);
    row("HTML", html);
    row("layout alone", layout);
    row("PDF (lays the HTML out and paints it)", pdf);
    row("whole report to PDF, build + PDF (goal: under 1000)", whole);
    out << "  " << bytes.size() << " bytes, " << pages << " pages\n";
    return 0;
}
