// Replays every input of the fuzz corpus, found faults included, through the
// same readers and checks as the fuzz targets, on a fresh configuration, in
// the ordinary and the checked build alike.
#include "AppSettings.h"
#include "analysis/ConfigurationCheck.h"
#include "analysis/CauseEffectFormats.h"
#include "analysis/CauseEffectMatrix.h"
#include "ComparisonInvariants.h"
#include "analysis/ConfigurationReport.h"
#include "device/CatalogFile.h"
#include "device/EventLogReader.h"
#include "document/Exporter.h"
#include "document/FactoryTemplate.h"
#include "document/Importer.h"
#include "model/Configuration.h"
#include "model/Defaults.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace olvec;

namespace {

// One row per corpus file of `target`.
void addCorpusRows(const QString &target)
{
    QTest::addColumn<QByteArray>("input");
    const QDir dir(QStringLiteral(OLVEC_FUZZ_CORPUS) + u'/' + target);
    const QStringList names = dir.entryList(QDir::Files, QDir::Name);
    QVERIFY2(!names.isEmpty(), qPrintable(dir.path()));
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << test::bytesOf(dir.filePath(name));
}

} // namespace

class FuzzCorpusTest : public QObject {
    Q_OBJECT
private slots:
    void import_data() { addCorpusRows("fuzz_import"); }
    // The first byte chooses model size, caller and language.
    void import()
    {
        QFETCH(QByteArray, input);
        QVERIFY(!input.isEmpty());
        static constexpr int sizes[] = {4, 8, 16};
        static constexpr ImportCaller callers[] = {ImportCaller::Template, ImportCaller::UserFile,
                                                   ImportCaller::Device};
        const unsigned choice = uchar(input[0]);
        Configuration c(sizes[choice % 3], Language((choice / 9) % 3));
        fillDefaults(c);
        int last = -1;
        bool backwards = false;
        const ImportResult r = importDocument(c, input.mid(1), callers[(choice / 3) % 3], [&](int v) {
            backwards = backwards || v < last;
            last = v;
        });
        QVERIFY(!backwards);
        QVERIFY(!c.isLoading());
        QVERIFY(r.ok || !r.error.isEmpty());
        QCOMPARE(c.mtZone.size(), c.modelSize());
        // The report keeps a bounded list and counts every value it changed.
        QVERIFY(r.changes.size() <= maxListedChanges);
        QVERIFY(r.changeCount >= r.changes.size());
        QCOMPARE(r.changeCount == 0, changedValuesMessage(r, c.language()).isEmpty());
        // The configuration check takes whatever the import leaves.
        const std::vector<CheckFinding> findings = checkConfiguration(c);
        for (const CheckFinding &f : findings) {
            QVERIFY(f.rule);
            QVERIFY(!f.message(c.language()).isEmpty());
            QVERIFY(!f.recordText(c.language()).isEmpty());
        }
        QCOMPARE(checkFindingLines(findings, c.language()).size(), qsizetype(findings.size()));
        // The cause-and-effect matrix of what was read.
        const CauseEffectMatrix m(c);
        for (const auto &cell : m.cells()) {
            QVERIFY(!cell.entries.empty());
            QCOMPARE(m.cellAt(cell.row, cell.column), &cell);
        }
        QCOMPARE(causeEffect::toJson(m).size(), qsizetype(m.causes().size()));
        // Compared with the defaults as the fuzz target compares it.
        auto base = newConfiguration(c.modelSize(), c.language());
        const ConfigurationComparison cmp =
            compareDocuments(exportDocument(*base), input.mid(1), c.language(), c.modelSize());
        QVERIFY(fuzzcheck::comparisonHolds(cmp, c.language()));
        Configuration fresh(c.modelSize(), c.language());
        fillDefaults(fresh);
        QVERIFY(fuzzcheck::comparisonHolds({true, {}, compareConfigurations(fresh, c, c.language())}, c.language()));
        // Whatever was read is reported with every text escaped.
        const QString html = configurationReportHtml(buildConfigurationReport(c, {}));
        QVERIFY(html.endsWith(QLatin1String("</html>\n")));
        QCOMPARE(html.count(QLatin1String("<td>")), html.count(QLatin1String("</td>")));
    }

    void documentIdentity_data() { addCorpusRows("fuzz_document_identity"); }
    void documentIdentity()
    {
        QFETCH(QByteArray, input);
        const DocumentIdentity id = readDocumentIdentity(input, Language::EN);
        QCOMPARE(id.error.isEmpty(), id.ok);
        if (!id.ok) {
            QVERIFY(id.ppkp.isEmpty() && id.ver.isEmpty());
            QVERIFY(!id.configuration);
            return;
        }
        // What a second, independent reader finds on the root; it is the
        // stricter one (a name that starts with ':', a byte order mark that
        // contradicts the declaration), and where it refuses there is
        // nothing to compare with.
        QXmlStreamReader xml(input);
        while (!xml.atEnd() && !xml.isStartElement())
            xml.readNext();
        if (!xml.isStartElement())
            return;
        QCOMPARE(id.configuration, xml.name() == QLatin1String("document"));
        QCOMPARE(id.ppkp, xml.attributes().value(QLatin1String("ppkp")).toString());
        QCOMPARE(id.ver, xml.attributes().value(QLatin1String("ver")).toString());
    }

    void eventLog_data() { addCorpusRows("fuzz_event_log"); }
    void eventLog()
    {
        QFETCH(QByteArray, input);
        const EventLogReadResult r = parseEventLog(input);
        QVERIFY(r.ok);
        int expected = 0;
        for (const EventLogRecord &rec : r.records) {
            QCOMPARE(rec.ID, ++expected);
            QVERIFY(rec.LOGDATE.str().size() <= 20);
            QVERIFY(rec.LOGNAME.str().size() <= 34);
            QVERIFY(rec.LOGEVENT.str().size() <= 100);
        }
        QVERIFY(eventLogCsv(r.records).startsWith("ID,LOGDATE,LOGNAME,LOGEVENT\r\n"));
    }

    void appSettings_data() { addCorpusRows("fuzz_app_settings"); }
    // Whatever the file holds, a language comes out, and a switch sticks.
    void appSettings()
    {
        QFETCH(QByteArray, input);
        QTemporaryDir dir;
        const QString path = dir.filePath("OlvecVORNE.ini");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(input);
        f.close();
        AppSettings s(path);
        const Language lang = s.readLanguage();
        const Language other = lang == Language::EN ? Language::RU : Language::EN;
        QVERIFY(s.writeLanguage(other));
        QCOMPARE(AppSettings(path).readLanguage(), other);
    }

    void catalog_data() { addCorpusRows("fuzz_catalog"); }
    // Read back byte for byte; an added key is there afterwards; the first
    // line, escaped, reads back as a key and a value.
    void catalog()
    {
        QFETCH(QByteArray, input);
        CatalogFile c = CatalogFile::fromData(input);
        QCOMPARE(c.toData(), input);
        c.translate(QStringLiteral("Нове"), QStringLiteral("Eng"));
        QVERIFY(CatalogFile::fromData(c.toData()).contains(QStringLiteral("Eng"), QStringLiteral("Нове")));
        const QString text = QString::fromUtf8(input.left(input.indexOf('\n')));
        if (!text.isEmpty()) {
            const CatalogFile e = CatalogFile::fromData("[Eng]\n" + CatalogFile::escaped(text, true).toUtf8() + '='
                                                        + CatalogFile::escaped(text, false).toUtf8());
            QCOMPARE(e.keys(QStringLiteral("Eng")), QStringList{text});
            QCOMPARE(e.value(QStringLiteral("Eng"), text), text);
        }
    }
};

QTEST_GUILESS_MAIN(FuzzCorpusTest)
#include "FuzzCorpusTest.moc"
