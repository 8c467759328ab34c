// Document import for every model size, caller and language: the first
// input byte chooses them, the rest is the document. Filling the defaults
// costs more than most imports, so each of the 27 choices keeps one
// configuration and documents are merged into it one after another, as an
// editor reads file after file; -runs=1 on a saved input starts fresh.
// Every configuration the import leaves is also checked, turned into its
// cause-and-effect matrix and its report, and every document is compared with
// the defaults of its choice, as the panel write compares the panel's file
// with what it writes.
#include "ComparisonInvariants.h"
#include "analysis/CauseEffectFormats.h"
#include "analysis/CauseEffectMatrix.h"
#include "analysis/ConfigurationCheck.h"
#include "analysis/ConfigurationReport.h"
#include "document/Exporter.h"
#include "document/FactoryTemplate.h"
#include "document/Importer.h"
#include "model/Configuration.h"
#include "model/Defaults.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

using namespace olvec;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    static constexpr int sizes[] = {4, 8, 16};
    static constexpr ImportCaller callers[] = {ImportCaller::Template, ImportCaller::UserFile, ImportCaller::Device};
    static constexpr Language languages[] = {Language::UA, Language::RU, Language::EN};
    const unsigned choice = data[0];
    const int zones = sizes[choice % 3];
    const ImportCaller caller = callers[(choice / 3) % 3];
    const Language lang = languages[(choice / 9) % 3];

    static Configuration *pool[27] = {};
    Configuration *&slot = pool[choice % 27];
    if (!slot) {
        slot = new Configuration(zones, lang);
        fillDefaults(*slot);
    }
    Configuration &c = *slot;
    const QByteArray doc = QByteArray::fromRawData(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    int last = -1;
    const ImportResult r = importDocument(c, doc, caller, [&](int v) {
        // The bar only moves forward.
        if (v < last)
            __builtin_trap();
        last = v;
    });
    // An import ends with the loading flag cleared and a failure explained.
    if (c.isLoading() || (!r.ok && r.error.isEmpty()))
        __builtin_trap();
    // The values changed are listed up to a bound and all counted.
    if (r.changes.size() > maxListedChanges || r.changeCount < r.changes.size())
        __builtin_trap();
    // Every finding names its rule and record and has its words.
    const std::vector<CheckFinding> findings = checkConfiguration(c);
    for (const CheckFinding &f : findings)
        if (!f.rule || f.message(lang).isEmpty() || f.recordText(lang).isEmpty())
            __builtin_trap();
    if (checkFindingLines(findings, lang).size() != qsizetype(findings.size()))
        __builtin_trap();
    // Whatever was read, the cause-and-effect matrix is built and written:
    // its cells lie within its rows and columns and hold something.
    const CauseEffectMatrix m(c);
    for (const auto &cell : m.cells())
        if (cell.entries.empty() || m.cellAt(cell.row, cell.column) != &cell || cell.entries.front().delay < 0)
            __builtin_trap();
    if (causeEffect::toJson(m).size() != qsizetype(m.causes().size()))
        __builtin_trap();
    (void)causeEffect::toCsv(m);

    // The document against a new editor's, both read as the panel holds them.
    static QByteArray defaults[27];
    QByteArray &base = defaults[choice % 27];
    if (base.isEmpty())
        base = exportDocument(*newConfiguration(zones, lang));
    const ConfigurationComparison cmp = compareDocuments(base, doc, lang, zones);
    if (!fuzzcheck::comparisonHolds(cmp, lang))
        __builtin_trap();
    // And the configuration the imports made of it so far, as it stands.
    static Configuration *fresh[27] = {};
    Configuration *&start = fresh[choice % 27];
    if (!start) {
        start = new Configuration(zones, lang);
        fillDefaults(*start);
    }
    const ConfigurationComparison merged{true, {}, compareConfigurations(*start, c, lang)};
    if (!fuzzcheck::comparisonHolds(merged, lang))
        __builtin_trap();
    // The report escapes every text: no tag of a name reaches the page.
    ReportOptions options;
    options.printedAt = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
    const QString html = configurationReportHtml(buildConfigurationReport(c, options));
    if (html.contains(QLatin1String("<script")) || html.contains(QLatin1String("<img")))
        __builtin_trap();
    return 0;
}
