// The report command end to end: the built tool writes a PDF whose text
// (as pdftotext reads it) holds the zone names and no access code, and
// HTML; bad input leaves nothing behind.
#include "analysis/ReportFixtures.h"

#include "analysis/ConfigurationFingerprint.h"
#include "analysis/ConfigurationReport.h"
#include "document/Exporter.h"
#include "model/FactoryCodes.h"
#include "support/ContactIdDocuments.h"
#include "support/FileBytes.h"
#include "support/PdfText.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace olvec;
using test::pdfPages;
using test::RichNames;

namespace {

// Runs the built tool as a child process inside one temporary folder and judges it by its exit
// status, its error stream and the files it leaves. initTestCase fills that folder with sample
// documents before the other tests run. The folder is also the child's working directory, so the
// tests can pass bare file names. PDFs are read back through pdfPages as a list of page texts, so
// a check can look at the whole text or at one numbered page.
struct Run {
    // Stays -1 when the tool could not start, crashed or ran out of time. The tests expect 0, 1 or
    // 2, so such a run fails their status check.
    int status = -1;
    QByteArray err;
};

// Blocks until the program ends. Only the exit code and the error stream are handed back; standard
// output is not kept.
Run runTool(const QString &program, const QStringList &args, const QString &dir)
{
    QProcess p;
    p.setWorkingDirectory(dir);
    p.start(program, args);
    Run r;
    // A crash also ends the wait with true, so the exit status has to be asked as well: an exit
    // code means something only after a normal exit.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit) {
        p.kill();
        // After a timeout the child may still be running; it has to be gone before p is destroyed.
        p.waitForFinished();
        return r;
    }
    r.status = p.exitCode();
    r.err = p.readAllStandardError();
    return r;
}

Run cli(const QStringList &args, const QString &dir)
{
    return runTool(QStringLiteral(OLVEC_CLI_PATH), args, dir);
}

} // namespace

// QtTest runs the slots in the order they are declared, and a slot ending in _data fills the rows
// for the slot it is named after. m_dir lives as long as the test object, so files written by one
// test or row are still there for the next.
class CliReportTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // False when the file cannot be opened or takes fewer bytes than given. The file is closed on
    // return, before the tool is started to read it.
    static bool write(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }

private slots:
    // If this fails, QtTest runs none of the tests that follow.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
                 "pdftotext is missing: install poppler-utils (tools/deps.sh)");
        // Gives rich-8.xml and rich-16.xml, both built with Language::UA, so the RU and EN rows
        // ask for a language other than the one given here.
        for (int model : {8, 16}) {
            auto c = test::richConfiguration(model, Language::UA);
            QVERIFY(write(path(QStringLiteral("rich-%1.xml").arg(model)), exportDocument(*c)));
        }
        // The text stops inside the zones element, so it is not well-formed XML: a file that
        // exists but fails on reading.
        QVERIFY(write(path("broken.xml"), "<?xml version=\"1.0\"?><document ppkp=\"Olvec-8\" ver=\"1\"><zones>"));
    }

    // The document must stand last in each row's options, because the test takes its fingerprint
    // from options.last().
    void pdfHoldsZoneNamesAndNoCode_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("page"); // the page label of the language
        // Neither --lang nor --model is given here, so the 8 has to come from the document itself.
        QTest::newRow("model of the document, UA") << QStringList{"rich-8.xml"} << 8 << QStringLiteral("Сторінка");
        QTest::newRow("RU") << QStringList{"--lang", "RU", "rich-16.xml"} << 16 << QStringLiteral("Страница");
        QTest::newRow("EN, model given") << QStringList{"--lang", "EN", "--model", "16", "rich-16.xml"} << 16
                                         << QStringLiteral("Page");
    }
    void pdfHoldsZoneNamesAndNoCode()
    {
        QFETCH(QStringList, options);
        QFETCH(int, model);
        QFETCH(QString, page);
        const QString out = path("report.pdf");
        // The rows share one output name; a PDF left by the row before would hide a run that wrote
        // nothing.
        QFile::remove(out);
        const Run r = cli(QStringList{"report", "-o", out} + options, m_dir.path());
        QCOMPARE(r.status, 0);
        QVERIFY(test::bytesOf(out).startsWith("%PDF-"));
        const QStringList pages = pdfPages(out);
        // With no pages the footer loop below would not run once, and it would check nothing.
        QVERIFY(!pages.isEmpty());
        const QString text = pages.join(u'\n');
        for (const QString &name : {RichNames::storeZone, RichNames::pumpZone, RichNames::dutyUser,
                                    RichNames::scenario, RichNames::serial})
            QVERIFY2(text.contains(name), qPrintable(name));
        // This and the code checks below mean something only after the names above were found:
        // from an empty text everything would be absent.
        QVERIFY(!text.contains(RichNames::unusedZone));
        for (const QString &secret : {FactoryCodes::current().admin, RichNames::dutyCode, RichNames::pin1,
                                      RichNames::pin2})
            QVERIFY2(!text.contains(secret), qPrintable(secret + u'\n' + text));
        // The model, the configuration's fingerprint and the page number at
        // the foot of every page.
        const QString fingerprint = configurationFingerprint(test::bytesOf(path(options.last())));
        // contains() finds an empty string in any text, so an empty fingerprint would seem to
        // stand on every page.
        QVERIFY(!fingerprint.isEmpty());
        for (int i = 0; i < pages.size(); ++i) {
            QVERIFY2(pages[i].contains(QStringLiteral("Olvec VORNE %1").arg(model)), qPrintable(pages[i]));
            QVERIFY2(pages[i].contains(fingerprint), qPrintable(pages[i]));
            QVERIFY2(pages[i].contains(QStringLiteral("%1 %2").arg(page).arg(i + 1)), qPrintable(pages[i]));
        }
    }

    // Looks for the same four codes that pdfHoldsZoneNamesAndNoCode wants absent. This shows that
    // they are in the document and readable in a PDF, so their absence there is the masking at
    // work.
    void showCodesPrintsThem()
    {
        const QString out = path("codes.pdf");
        const Run r = cli({"report", "--show-codes", "rich-8.xml", "-o", out}, m_dir.path());
        QCOMPARE(r.status, 0);
        const QString text = pdfPages(out).join(u'\n');
        for (const QString &secret : {FactoryCodes::current().admin, RichNames::dutyCode, RichNames::pin1,
                                      RichNames::pin2})
            QVERIFY2(text.contains(secret), qPrintable(secret));
    }

    void html()
    {
        const QString out = path("report.html");
        const Run r = cli({"report", "rich-16.xml", "-o", out}, m_dir.path());
        QCOMPARE(r.status, 0);
        // A report that succeeds must leave the error stream empty, so even a warning fails the
        // test.
        QVERIFY2(r.err.isEmpty(), r.err.constData());
        const QString text = QString::fromUtf8(test::bytesOf(out));
        QVERIFY(text.startsWith(QStringLiteral("<!DOCTYPE html>")));
        QVERIFY(text.contains(QStringLiteral("<td>") + RichNames::storeZone + QStringLiteral("</td>")));
        QVERIFY(text.contains(QStringLiteral("Olvec VORNE 16")));
        QVERIFY(text.contains(QString::fromUtf8(maskedCode)));
        // Looked for as a whole table cell, so the same characters inside some other text do not
        // count.
        QVERIFY(!text.contains(QStringLiteral("<td>") + RichNames::dutyCode + QStringLiteral("</td>")));
    }

    // The reference document is always built with 66 entries: the first row compares equal counts,
    // 67 is the first count above it, and 130,000 is more than a 16-bit counter can hold.
    void contactIdDocuments_data()
    {
        QTest::addColumn<int>("entries");
        QTest::newRow("66") << 66;
        QTest::newRow("67") << 67;
        QTest::newRow("130,000") << 130000;
    }
    // However many Contact-ID entries a document carries, what the tool
    // writes and prints is what the panel holds: the factory document and
    // its report, on as many pages, none of them blank; and what it wrote
    // it reads again.
    void contactIdDocuments()
    {
        QFETCH(int, entries);
        // Under the same name, so that the reports name the same source.
        QVERIFY(QDir().mkpath(path("factory")) && QDir().mkpath(path("codes")));
        QVERIFY(write(path("factory/doc.xml"), test::contactIdDocument(66)));
        QVERIFY(write(path("codes/doc.xml"), test::contactIdDocument(entries)));
        QCOMPARE(cli({"convert", "factory/doc.xml", "-o", "factory/out.xml"}, m_dir.path()).status, 0);
        QCOMPARE(cli({"convert", "codes/doc.xml", "-o", "codes/out.xml"}, m_dir.path()).status, 0);
        // The sizes go first because a mismatch then shows as two numbers rather than as two long
        // documents.
        QCOMPARE(test::bytesOf(path("codes/out.xml")).size(), test::bytesOf(path("factory/out.xml")).size());
        QCOMPARE(test::bytesOf(path("codes/out.xml")), test::bytesOf(path("factory/out.xml")));
        // Only the exit status matters here; again.xml is not compared.
        QCOMPARE(cli({"convert", "codes/out.xml", "-o", "codes/again.xml"}, m_dir.path()).status, 0);

        // English is asked for because the checks below look for "Page" and "Printed on".
        QCOMPARE(cli({"report", "--lang", "EN", "factory/doc.xml", "-o", "factory/doc.pdf"}, m_dir.path()).status, 0);
        QCOMPARE(cli({"report", "--lang", "EN", "codes/doc.xml", "-o", "codes/doc.pdf"}, m_dir.path()).status, 0);
        const QStringList factory = pdfPages(path("factory/doc.pdf"));
        const QStringList pages = pdfPages(path("codes/doc.pdf"));
        QVERIFY(factory.size() >= 2);
        // Has to come before the loop, which uses the page numbers of one list to index the other.
        QCOMPARE(pages.size(), factory.size());
        // The same pages but for the time they were printed.
        const auto same = [](QString page) {
            // Cuts from "Printed on" to the end of that line only, so the rest of the page is
            // still compared.
            return page.remove(QRegularExpression(QStringLiteral("Printed on [^\n]*")));
        };
        for (int i = 0; i < pages.size(); ++i) {
            QVERIFY2(pages[i].contains(QStringLiteral("Page %1").arg(i + 1)), qPrintable(pages[i]));
            QCOMPARE(same(pages[i]), same(factory[i]));
        }
    }

    // Status 1 stands for a document that cannot be read, 2 for a command line that is refused.
    // The last column is a fragment that the error stream must contain.
    void badInputWritesNothing_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("err");
        QTest::newRow("broken, PDF") << QStringList{"report", "broken.xml", "-o", "out.pdf"} << 1
                                     << QByteArray("broken.xml");
        QTest::newRow("broken, HTML") << QStringList{"report", "broken.xml", "-o", "out.html"} << 1
                                      << QByteArray("broken.xml");
        QTest::newRow("missing") << QStringList{"report", "missing.xml", "-o", "out.pdf"} << 1
                                 << QByteArray("missing.xml");
        QTest::newRow("no output") << QStringList{"report", "rich-8.xml"} << 2 << QByteArray("-o OUT");
        QTest::newRow("other output") << QStringList{"report", "rich-8.xml", "-o", "out.txt"} << 2
                                      << QByteArray(".html or .pdf");
        QTest::newRow("no file") << QStringList{"report", "-o", "out.pdf"} << 2 << QByteArray("needs a file");
        QTest::newRow("as device") << QStringList{"report", "--as", "device", "rich-8.xml", "-o", "out.pdf"} << 2
                                   << QByteArray("--as");
        // The one row that does not call report: dump has to refuse --show-codes.
        QTest::newRow("codes elsewhere") << QStringList{"dump", "--model", "8", "--show-codes"} << 2
                                         << QByteArray("--show-codes");
    }
    void badInputWritesNothing()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QByteArray, err);
        const Run r = cli(args, m_dir.path());
        QCOMPARE(r.status, status);
        QVERIFY2(r.err.contains(err), r.err.constData());
        // All three names are checked in every row. This works because the other tests write no
        // file of these names directly in the folder.
        QVERIFY(!QFile::exists(path("out.pdf")));
        QVERIFY(!QFile::exists(path("out.html")));
        QVERIFY(!QFile::exists(path("out.txt")));
    }
};

QTEST_GUILESS_MAIN(CliReportTest)
#include "CliReportTest.moc"
