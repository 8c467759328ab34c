// Times import and export of the largest document a panel can hold against
// libxml2's own parse and serialisation of the same bytes, in the same run.
// Usage: bench_document [rounds]

#include "document/Exporter.h"
#include "document/FactoryTemplate.h"
#include "document/Importer.h"
#include "model/Configuration.h"
#include "support/CpuTimer.h"
#include "support/LargestConfiguration.h"

#include <QCoreApplication>
#include <QTextStream>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <vector>

using namespace olvec;

namespace {

// The allocator merges the small blocks freed so far at the next larger
// request. Done here, untimed, so that no operation pays for the blocks its
// predecessor freed (a parsed tree is thousands of them).
void settleHeap()
{
    void *volatile p = std::malloc(64 * 1024);
    std::free(p);
}

double median(std::vector<double> t)
{
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(3, atoi(argv[1])) : 101;
    QTextStream out(stdout);

    auto c = test::largestConfiguration();
    const QByteArray doc = exportDocument(*c);

    // Import: each round reads into its own new configuration, built beforehand.
    std::vector<std::unique_ptr<Configuration>> targets;
    for (int r = 0; r < rounds; ++r)
        targets.push_back(newConfiguration(16, Language::UA));
    xmlDocPtr parsed = xmlReadMemory(doc.constData(), int(doc.size()), nullptr, nullptr, XML_PARSE_NONET);
    bool importOk = true;
    // The four operations alternate round by round, so that the load of the
    // machine weighs on each alike.
    std::vector<double> importT, parseT, exportT, dumpT;
    test::CpuTimer timer;
    auto micros = [&]() {
        const double t = timer.micros();
        settleHeap();
        return t;
    };
    settleHeap();
    for (int r = 0; r < rounds; ++r) {
        timer.start();
        importOk = importDocument(*targets[size_t(r)], doc, ImportCaller::UserFile).ok && importOk;
        importT.push_back(micros());
        timer.start();
        xmlFreeDoc(xmlReadMemory(doc.constData(), int(doc.size()), nullptr, nullptr, XML_PARSE_NONET));
        parseT.push_back(micros());
        timer.start();
        exportDocument(*c);
        exportT.push_back(micros());
        timer.start();
        xmlChar *mem = nullptr;
        int size = 0;
        xmlDocDumpFormatMemoryEnc(parsed, &mem, &size, "Windows-1251", 1);
        xmlFree(mem);
        dumpT.push_back(micros());
    }
    xmlFreeDoc(parsed);
    const double importUs = median(importT);
    const double parseUs = median(parseT);
    const double exportUs = median(exportT);
    const double dumpUs = median(dumpT);

    // Sanity: what was read writes the same document again.
    const bool same = importOk && exportDocument(*targets.front()) == doc;

    out << "document: " << doc.size() << " bytes, " << rounds << " rounds, medians of thread CPU time\n";
    out << QStringLiteral("import  %1 us   bare parse          %2 us   ratio %3 (aim <= 2)\n")
               .arg(importUs, 0, 'f', 1)
               .arg(parseUs, 0, 'f', 1)
               .arg(importUs / parseUs, 0, 'f', 2);
    out << QStringLiteral("export  %1 us   bare serialisation  %2 us   ratio %3 (aim <= 2)\n")
               .arg(exportUs, 0, 'f', 1)
               .arg(dumpUs, 0, 'f', 1)
               .arg(exportUs / dumpUs, 0, 'f', 2);
    out << "round trip reproduces the document: " << (same ? "yes" : "NO") << "\n";
    return same ? 0 : 1;
}
