// Times opening the largest document a panel can hold in an editor, as the
// toolbar's "open a file" does it (read, identity check, import), against a
// bare libxml2 parse of the same bytes, in the same run.
// Usage: bench_document_open [rounds]

#include "support/BenchSupport.h"
#include "support/FakeVolumes.h"
#include "support/RecordingProgress.h"
#include "support/ScriptedDialogs.h"

#include "document/Exporter.h"
#include "editor/logic/ToolbarLogic.h"
#include "model/Configuration.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <libxml/parser.h>

#include <cstdio>
#include <cstdlib>

using namespace olvec;
using namespace olvec::bench;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // A numeric argument is used from 3 upwards; atoi gives 0 for text, so "abc" and "1" both run
    // 3 rounds, and no argument runs 51.
    const int rounds = argc > 1 ? std::max(3, atoi(argv[1])) : 51;
    const QByteArray doc = exportDocument(*largest());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("site.xml"));
    {
        // The block ends the life of f, which closes the file, so its buffered bytes are on disk
        // before the first round opens the path.
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(doc) != doc.size())
            return 1;
    }
    std::vector<double> open, parse;
    bool ok = true;
    for (int r = 0; r < rounds; ++r) {
        // Each round imports into a newly created configuration with its own dialogs, so ok judges
        // that round's messages and scenario name alone.
        auto c = newConfiguration(16, Language::UA);
        test::ScriptedDialogs dialogs;
        test::RecordingProgress progress;
        test::FakeVolumes volumes;
        ToolbarLogic logic(*c, dialogs, progress, volumes);
        settleHeap();
        SettlingTimer t;
        t.start();
        logic.openUserFile(path);
        open.push_back(t.micros() / 1000);
        ok = ok && dialogs.shown.empty() && c->mtScenario.at(0).SNAME == QStringLiteral("Сценарій 1");
        t.start();
        // The tree is freed inside the timed span, so the parse figure includes both building and
        // releasing it.
        xmlFreeDoc(xmlReadMemory(doc.constData(), int(doc.size()), nullptr, nullptr, XML_PARSE_NONET));
        parse.push_back(t.micros() / 1000);
    }
    const Spread o = spread(open), p = spread(parse);
    std::vector<double> ratio;
    // Pairs times of the same round, so the median ratio need not equal the ratio of the medians:
    // opens 2, 4, 9 over parses 1, 4, 3 give 2, 1, 3, median 2, while the medians give 4/3.
    for (size_t i = 0; i < open.size(); ++i)
        ratio.push_back(open[i] / parse[i]);
    const Spread q = spread(ratio);
    std::printf("largest document, %lld bytes, %d rounds, thread CPU time, min / median / max\n", qint64(doc.size()),
                rounds);
    std::printf("  open in an editor  %7.2f / %7.2f / %7.2f ms\n", o.min, o.median, o.max);
    std::printf("  bare libxml2 parse %7.2f / %7.2f / %7.2f ms\n", p.min, p.median, p.max);
    std::printf("  ratio              %7.2f / %7.2f / %7.2f\n", q.min, q.median, q.max);
    std::printf("opened without a message: %s\n", ok ? "yes" : "NO");
    return ok ? 0 : 1;
}
