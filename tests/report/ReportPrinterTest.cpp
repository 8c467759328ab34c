// The report on pages: names of the longest length without a blank, empty
// names and every script a document carries stay within the page width,
// and every laid-out page is painted.
#include "analysis/ReportFixtures.h"

#include "analysis/ConfigurationReport.h"
#include "report/ReportPrinter.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPdfWriter>
#include <QTest>
#include <QTextDocument>

using namespace olvec;

namespace {

// Every name of the configuration that the report prints set to `name`
// (cut to the field's width).
void nameEverything(Configuration &c, const QString &name)
{
    c.mtZone.editAll([&](Zone &z) { z.NAMEZONE = name; });
    c.mtOuts.editAll([&](Output &o) { o.NAMEOUTS = name; });
    c.mtDevice.editAll([&](Device &d) { d.DEVICENAME = name; });
    c.mtUsers.editAll([&](User &u) { u.NAMEUSER = name; });
    c.mtScenario.editAll([&](Scenario &s) { s.SNAME = name; });
    c.mtComm.editAll([&](Channel &ch) { ch.NAMECAN = name; });
}

} // namespace

class ReportPrinterTest : public QObject {
    Q_OBJECT

private slots:
    void namesKeepWithinThePage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("longest, no blank") << QString(25, QChar(0x0429)); // Щ
        QTest::newRow("latin, no blank") << QString(25, QLatin1Char('W'));
        QTest::newRow("empty") << QString();
        QTest::newRow("every script") << QStringLiteral("ҐЄЇІЎЂЉЊЋЏ ґєїіўђљњћџ ÀÉ€№§©±");
        QTest::newRow("markup") << QStringLiteral("<table><tr><td>x</td>");
        QTest::newRow("long digits") << QStringLiteral("0123456789012345678901234");
    }
    void namesKeepWithinThePage()
    {
        QFETCH(QString, name);
        auto c = test::richConfiguration(16, Language::UA);
        nameEverything(*c, name);
        const ConfigurationReport report = buildConfigurationReport(*c, {});

        QBuffer buffer;
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        const std::unique_ptr<QTextDocument> doc = ReportPrinter(report).layOut(writer);
        QVERIFY(doc->pageSize().width() <= writer.width());
        QVERIFY(doc->pageSize().height() < writer.height());
        // Nothing wider than the page: the tables kept their width (to a
        // thousandth, the rounding of the cell borders).
        QVERIFY2(doc->documentLayout()->documentSize().width() <= doc->pageSize().width() * 1.001,
                 qPrintable(QStringLiteral("%1 > %2").arg(doc->documentLayout()->documentSize().width()).arg(doc->pageSize().width())));
        // Markup in a name is text, never a table of its own.
        QVERIFY(!name.contains(QLatin1String("<table")) || doc->toPlainText().contains(name.left(8)));
        const int pages = doc->pageCount();
        QVERIFY(pages >= 2);
        QCOMPARE(ReportPrinter(report).paint(writer), pages);
    }

    void pdfStartsAsAPdf()
    {
        auto c = test::richConfiguration(8, Language::EN);
        const QByteArray pdf = ReportPrinter(buildConfigurationReport(*c, {})).pdf();
        QVERIFY(pdf.startsWith("%PDF-"));
        QVERIFY(pdf.trimmed().endsWith("%%EOF"));
    }
};

QTEST_MAIN(ReportPrinterTest)
#include "ReportPrinterTest.moc"
