// The configuration report: sections in the editor's order, the records in
// use in table order, codes and PINs masked unless asked, and every text
// from the configuration escaped in the HTML.
#include "analysis/ReportFixtures.h"

#include "analysis/CauseEffectMatrix.h"
#include "analysis/CauseEffectTexts.h"
#include "analysis/ConfigurationReport.h"
#include "model/FactoryCodes.h"
#include "model/ModelTexts.h"
#include "support/ScenarioFixture.h"

#include <QTest>

using namespace olvec;
using test::RichNames;

// Checks the printed report of a configuration at two levels: the sections, tables and rows that
// buildConfigurationReport returns, and the HTML that configurationReportHtml makes of them. A
// slot builds a new or rich configuration, edits it where the case needs that, builds the report
// and compares cells with fixed texts or with values read from the same configuration. The helpers
// find a section by its translated menu title and a column by its translated heading, so one check
// serves every language. No configuration is shared between slots. Declaring Language as a
// metatype lets it travel through the data columns to QFETCH.
Q_DECLARE_METATYPE(olvec::Language)

namespace {

// Held as a QString so that whole cells can be compared with it and counted.
const QString masked = QString::fromUtf8(maskedCode);

// An editor column's title without its group.
QString columnTitleOf(texts::Grid grid, const char *field, Language lang)
{
    // Grid titles may carry a group before a bar, as in "Group|Name"; section -1 takes what
    // follows the last bar, here "Name". A title without a bar comes back whole.
    return gridTitle(grid, field, lang).section(QLatin1Char('|'), -1);
}

// The result points into `r`, so the report must outlive it. Sections are matched by their exact
// title, in the language the report was built in, and the first match wins.
const ReportSection *sectionTitled(const ConfigurationReport &r, const QString &title)
{
    for (const ReportSection &s : r.sections)
        if (s.title == title)
            return &s;
    return nullptr;
}

// The text is trimmed because the section titles carry no padding. An id the menu does not have
// gives an empty string.
QString menuTitle(int id, Language lang)
{
    for (const auto &e : texts::menu)
        if (e.ID == id)
            return e.name(lang).trimmed();
    return {};
}

// The texts of column `title` over every table of a section.
QStringList column(const ReportSection &s, const QString &title)
{
    // Values come table by table, and within a table from top to bottom, so a section split over
    // several tables reads as one list. That lets the callers check the order of records across
    // tables as well as inside one.
    QStringList out;
    for (const ReportTable &t : s.tables)
        for (size_t c = 0; c < t.columns.size(); ++c)
            if (t.columns[c].title == title)
                for (const QStringList &row : t.rows)
                    out << row.at(int(c));
    return out;
}

// Flattens the rows alone: captions, column titles and the texts of empty tables are not in the
// result. Searches in it compare whole cells, so a text that is just part of a longer cell is not
// found.
QStringList allCells(const ConfigurationReport &r)
{
    QStringList out;
    for (const ReportSection &s : r.sections)
        for (const ReportTable &t : s.tables)
            for (const QStringList &row : t.rows)
                out += row;
    return out;
}

// Fixed source and print time, so that no check depends on the clock or on a real file. Codes stay
// masked unless the caller asks for them.
ReportOptions options(bool showCodes = false)
{
    ReportOptions o;
    o.source = QStringLiteral("site.xml");
    o.printedAt = QDateTime(QDate(2026, 3, 14), QTime(9, 26));
    o.showCodes = showCodes;
    return o;
}

// Both branches give the caller a configuration of its own, which it may edit without touching
// another test.
std::unique_ptr<Configuration> configurationFor(bool rich, int model, Language lang)
{
    return rich ? test::richConfiguration(model, lang) : newConfiguration(model, lang);
}

} // namespace

// Qt Test runs the private slots in the order declared here. A slot whose name ends in _data is
// not a test itself: it runs before the slot of the same name and fills the rows that one is
// repeated for.
class ConfigurationReportTest : public QObject {
    Q_OBJECT

private slots:
    void everySectionInTheEditorsOrder_data();
    void everySectionInTheEditorsOrder();
    void recordsInUseInTableOrder_data();
    void recordsInUseInTableOrder();
    void codesAndPinsMaskedUnlessAsked_data();
    void codesAndPinsMaskedUnlessAsked();
    void richSectionsSplitTheSummaries();
    void adjacentZoneOfEachVerification_data();
    void adjacentZoneOfEachVerification();
    void onlyChangedContactIdCodes();
    void emptySectionSaysSoInOneLine();
    void hostileNamesAreEscaped_data();
    void hostileNamesAreEscaped();
    void headerNamesModelSourceTimeAndVersion();
    void causeAndEffectEndsTheReport_data();
    void causeAndEffectEndsTheReport();
    void causeAndEffectWithNothingSwitched();
    void causeAndEffectSumsUpManySwitchings();
};

// Defaults of every model and language, and the rich configuration.
static void configurationTable()
{
    // The column names and types must match the QFETCH calls of the slots that use this table. It
    // has 13 rows: three models by three languages for new configurations, then the rich one with
    // 16 zones in three languages and with 8 zones in one.
    QTest::addColumn<bool>("rich");
    QTest::addColumn<int>("model");
    QTest::addColumn<Language>("lang");
    for (int model : {4, 8, 16})
        for (Language lang : {Language::UA, Language::RU, Language::EN})
            QTest::addRow("new-%d-%s", model, qPrintable(languageCode(lang))) << false << model << lang;
    for (Language lang : {Language::UA, Language::RU, Language::EN})
        QTest::addRow("rich-16-%s", qPrintable(languageCode(lang))) << true << 16 << lang;
    QTest::addRow("rich-8-UA") << true << 8 << Language::UA;
}

void ConfigurationReportTest::everySectionInTheEditorsOrder_data()
{
    configurationTable();
}

void ConfigurationReportTest::everySectionInTheEditorsOrder()
{
    QFETCH(bool, rich);
    QFETCH(int, model);
    QFETCH(Language, lang);
    const auto c = configurationFor(rich, model, lang);
    const ConfigurationReport r = buildConfigurationReport(*c, options());
    QStringList titles;
    for (const ReportSection &s : r.sections)
        titles << s.title;
    // The menu's order: zones, outputs, modules, users, scenarios,
    // communicator, general settings.
    QStringList expected;
    // Menu ids do not follow the order of display, so they are listed by hand: 7 (modules) comes
    // third and 3 (general settings) last.
    for (int id : {1, 2, 7, 6, 5, 4, 3})
        expected << menuTitle(id, lang);
    // Then the cause-and-effect matrix of them all.
    expected << causeEffectTexts::title(lang);
    // Comparing the complete lists catches a missing, extra or repeated section as well as a
    // swapped one.
    QCOMPARE(titles, expected);
    const QString html = configurationReportHtml(r);
    // The titles are escaped here just as the HTML must do it, so a title with a special character
    // would still be found.
    for (const QString &t : expected)
        QVERIFY2(html.contains(QStringLiteral("<h2>") + t.toHtmlEscaped() + QStringLiteral("</h2>")), qPrintable(t));
    QVERIFY(html.startsWith(QStringLiteral("<!DOCTYPE html>")));
    QVERIFY(html.contains(QStringLiteral("Olvec VORNE %1").arg(model)));
    // Every table's header names the editor's columns.
    for (const ReportSection &s : r.sections)
        for (const ReportTable &t : s.tables)
            for (const QStringList &row : t.rows)
                QCOMPARE(row.size(), int(t.columns.size()));
    // One name per zone in use: a zone counts when its CHECK is set, so this fails if a zone is
    // dropped or an unused one gets in. The lambda is called on the spot to give the expected
    // number.
    QCOMPARE(column(*sectionTitled(r, menuTitle(1, lang)), columnTitleOf(texts::Grid::Zones, "NAME", lang)).size(),
             [&] {
                 int n = 0;
                 for (const Zone &z : c->mtZone)
                     n += z.CHECK ? 1 : 0;
                 return n;
             }());
}

void ConfigurationReportTest::recordsInUseInTableOrder_data()
{
    configurationTable();
}

void ConfigurationReportTest::recordsInUseInTableOrder()
{
    QFETCH(bool, rich);
    QFETCH(int, model);
    QFETCH(Language, lang);
    const auto c = configurationFor(rich, model, lang);
    const ConfigurationReport r = buildConfigurationReport(*c, options());

    // The expected names are gathered from the configuration itself. Zones and outputs are in use
    // by CHECK, users and modules by VISIBLE. For outputs the table is walked once per device
    // number, 0 to 32, so an output of device 9 comes after those of device 0 even if it stands
    // earlier in the table.
    QStringList zones, outputs, users, modules;
    for (const Zone &z : c->mtZone)
        if (z.CHECK)
            zones << z.NAME.str();
    // Outputs by carrying device, then in table order.
    for (int dev = 0; dev <= 32; ++dev)
        for (const Output &o : c->mtOuts)
            if (o.CHECK && o.IDDEV == dev)
                outputs << o.NAME.str();
    for (const User &u : c->mtUsers)
        if (u.VISIBLE)
            users << u.NAME.str();
    for (const Device &d : c->mtDevice)
        if (d.VISIBLE)
            modules << d.NAME.str();
    QCOMPARE(column(*sectionTitled(r, menuTitle(1, lang)), columnTitleOf(texts::Grid::Zones, "NAME", lang)), zones);
    QCOMPARE(column(*sectionTitled(r, menuTitle(2, lang)), columnTitleOf(texts::Grid::Outputs, "NAME", lang)),
             outputs);
    QCOMPARE(column(*sectionTitled(r, menuTitle(6, lang)), columnTitleOf(texts::Grid::Users, "NAME", lang)), users);
    QCOMPARE(column(*sectionTitled(r, menuTitle(7, lang)), columnTitleOf(texts::Grid::Modules, "NAME", lang)),
             modules);
    // Looks through the cells of all sections, so an unused zone that slipped into the matrix
    // would be caught as well as one in the zones' table.
    QVERIFY(!allCells(r).contains(RichNames::unusedZone));

    const ReportSection &scenarios = *sectionTitled(r, menuTitle(5, lang));
    // New configurations stop here, since the remaining checks look for values that belong to the
    // rich one.
    if (!rich) {
        // No scenario is in use: one line says so.
        QCOMPARE(scenarios.tables.size(), size_t(1));
        QVERIFY(scenarios.tables.front().rows.empty());
        QVERIFY(!scenarios.tables.front().emptyText.isEmpty());
        return;
    }
    // The start methods that are on, then the actions by number.
    QCOMPARE(column(scenarios, columnTitleOf(texts::Grid::Scenarios, "NAME", lang)),
             QStringList({texts::startMethodLabel(lang) + QStringLiteral("1"),
                          texts::startMethodLabel(lang) + QStringLiteral("5")}));
    QCOMPARE(column(scenarios, columnTitleOf(texts::Grid::Actions, "NAME", lang)),
             QStringList({texts::actionLabel(lang) + QStringLiteral("1"), texts::actionLabel(lang) + QStringLiteral("2"),
                          texts::actionLabel(lang) + QStringLiteral("3")}));
    // Samples from other sections, each of which has to fill a cell alone: "1,3" inside a longer
    // text would not count.
    const QStringList cells = allCells(r);
    QVERIFY(cells.contains(QStringLiteral("1,3")));
    QVERIFY(cells.contains(RichNames::serial));
    QVERIFY(cells.contains(QStringLiteral("10.20.30.40")));
    QVERIFY(cells.contains(QStringLiteral("0442223300")));
}

void ConfigurationReportTest::codesAndPinsMaskedUnlessAsked_data()
{
    QTest::addColumn<bool>("show");
    QTest::addColumn<Language>("lang");
    // Two rows per language, six in all, so that the masked and the shown report go through the
    // same checks.
    for (Language lang : {Language::UA, Language::RU, Language::EN}) {
        QTest::addRow("masked-%s", qPrintable(languageCode(lang))) << false << lang;
        QTest::addRow("shown-%s", qPrintable(languageCode(lang))) << true << lang;
    }
}

void ConfigurationReportTest::codesAndPinsMaskedUnlessAsked()
{
    QFETCH(bool, show);
    QFETCH(Language, lang);
    const auto c = test::richConfiguration(16, lang);
    const ConfigurationReport r = buildConfigurationReport(*c, options(show));
    const QString html = configurationReportHtml(r);
    const QString admin = FactoryCodes::current().admin;
    // An empty code would match any empty cell, and the checks below would then say nothing about
    // the code.
    QVERIFY(!admin.isEmpty());
    for (const QString &secret : {admin, RichNames::dutyCode, RichNames::pin1, RichNames::pin2}) {
        // `show` is the expected answer itself: the secret must be found when codes are asked for
        // and must be absent when they are not. The same rule is then checked in the HTML, where a
        // secret would be the whole content of a cell.
        QCOMPARE(allCells(r).contains(secret), show);
        QCOMPARE(html.contains(QStringLiteral("<td>") + secret + QStringLiteral("</td>")), show);
    }
    const QStringList codes = column(*sectionTitled(r, menuTitle(6, lang)), columnTitleOf(texts::Grid::Users, "NAME", lang));
    // Three users are in use, which the count of masks below builds on.
    QCOMPARE(codes.size(), 3);
    // Three user codes and two PINs make five masked cells. With codes shown there must be none,
    // so a mask left beside a shown code fails too.
    QCOMPARE(allCells(r).count(masked), show ? 0 : 3 + 2);
}

void ConfigurationReportTest::richSectionsSplitTheSummaries()
{
    const auto c = test::richConfiguration(16, Language::EN);
    const ConfigurationReport r = buildConfigurationReport(*c, options());
    const ReportSection &zones = *sectionTitled(r, menuTitle(1, Language::EN));
    // Name, type, verification, time, adjacent zone, input type.
    const QStringList store = [&] {
        for (const QStringList &row : zones.tables.front().rows)
            if (row.contains(RichNames::storeZone))
                return row;
        return QStringList();
    }();
    // mid(2) skips the two cells before the name, which leaves the six listed above. The empty
    // last cell is part of the expectation: a blank value still takes its place in the row.
    QCOMPARE(store.mid(2), QStringList({RichNames::storeZone, texts::typeZone[1](Language::EN),
                                        texts::typeVer[1](Language::EN), QStringLiteral("7"), QStringLiteral("4"),
                                        QString()}));
    // Column 2 is the name column, the first of the six compared above; the group is kept apart
    // from the column's own title.
    QCOMPARE(zones.tables.front().columns[2].group, QStringLiteral("Parameters zone"));
    // The panel's outputs and the module's relays in tables of their own.
    const ReportSection &outputs = *sectionTitled(r, menuTitle(2, Language::EN));
    QCOMPARE(outputs.tables.size(), size_t(2));
    QVERIFY(outputs.tables[1].caption.contains(QStringLiteral("KAVEN8 1")));
    QCOMPARE(outputs.tables[1].rows.size(), size_t(2));
    const QStringList cells = allCells(r);
    QVERIFY(cells.contains(QStringLiteral("45 s")));
    QVERIFY(cells.contains(QStringLiteral("REL1 ") + summary::moduleOutputName(Language::EN, 9, 1)));
    QVERIFY(cells.contains(QStringLiteral("high, low")));
}

// Zone 4, automatic, with adjacent zone 5: the zone's row as the print
// preview and the command line show it.
void ConfigurationReportTest::adjacentZoneOfEachVerification_data()
{
    // The zone holds the same time and adjacent zone in all four rows; just the verification
    // differs. The blanks therefore show what the report must leave out although it is stored:
    // both values for 0, and the time for 3.
    QTest::addColumn<int>("verification");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("adjacent");
    QTest::newRow("none") << 0 << QString() << QString();
    QTest::newRow("type A") << 1 << QStringLiteral("3") << QStringLiteral("5");
    QTest::newRow("type B") << 2 << QStringLiteral("3") << QStringLiteral("5");
    QTest::newRow("type C") << 3 << QString() << QStringLiteral("5");
}

void ConfigurationReportTest::adjacentZoneOfEachVerification()
{
    QFETCH(int, verification);
    QFETCH(QString, time);
    QFETCH(QString, adjacent);
    const auto c = newConfiguration(8, Language::EN);
    // editAt takes a position in the table, not an ID, so the ID is turned into a position first.
    const int i = c->mtZone.indexOfId(4);
    c->mtZone.editAt(i, [&](Zone &z) {
        z.CHECK = true;
        z.NAMEZONE = QStringLiteral("Hall");
        z.IDTYPEZONE = 1;
        z.IDVER = verification;
        z.TIMEVER = 3;
        // The adjacent zone is stored one lower than it is shown: 4 here is "5" in the report.
        z.CONZONE = 4;
    });
    const ConfigurationReport r = buildConfigurationReport(*c, options());
    const ReportSection &zones = *sectionTitled(r, menuTitle(1, Language::EN));
    // Looked up by the name given above; an empty list, when the zone is absent, fails the
    // comparison.
    const QStringList row = [&] {
        for (const QStringList &cells : zones.tables.front().rows)
            if (cells.contains(QStringLiteral("Hall")))
                return cells;
        return QStringList();
    }();
    // Name, type, verification, time, adjacent zone, input type.
    QCOMPARE(row.mid(2), QStringList({QStringLiteral("Hall"), texts::typeZone[1](Language::EN),
                                      texts::typeVer[size_t(verification)](Language::EN), time, adjacent,
                                      QString()}));
}

void ConfigurationReportTest::onlyChangedContactIdCodes()
{
    const auto c = test::richConfiguration(8, Language::UA);
    const ConfigurationReport r = buildConfigurationReport(*c, options());
    const ReportSection &comm = *sectionTitled(r, menuTitle(4, Language::UA));
    const ReportTable &cid = comm.tables.back();
    // One row out of the whole code table: codes left at their default are not listed.
    QCOMPARE(cid.rows.size(), size_t(1));
    // The row gives the code now set, the event's name and the default code it replaces. Name and
    // default are both taken at index 2, the entry the rich configuration changes.
    QCOMPARE(cid.rows.front(), QStringList({RichNames::changedCid, c->mtCIDCodes.at(2).NAME.str(),
                                            QString::fromLatin1(texts::cidCodes[2].code)}));

    const auto plain = newConfiguration(8, Language::UA);
    plain->settings.cbTypeCommunicator = 2;
    const ConfigurationReport p = buildConfigurationReport(*plain, options());
    // A reference into `p`, which stays alive to the end of the slot. With no code changed, the
    // table itself remains but holds a text in place of rows.
    const ReportTable &none = sectionTitled(p, menuTitle(4, Language::UA))->tables.back();
    QVERIFY(none.rows.empty());
    QVERIFY(!none.emptyText.isEmpty());
}

void ConfigurationReportTest::emptySectionSaysSoInOneLine()
{
    const auto c = newConfiguration(4, Language::RU);
    // A new configuration has zones in use, so they are switched off before the report is built.
    c->mtZone.editAll([](Zone &z) { z.CHECK = false; });
    const ConfigurationReport r = buildConfigurationReport(*c, options());
    const ReportSection &zones = *sectionTitled(r, menuTitle(1, Language::RU));
    // The table stays even without rows, because it carries the text that the HTML then prints as
    // a paragraph.
    QCOMPARE(zones.tables.size(), size_t(1));
    QVERIFY(zones.tables.front().rows.empty());
    const QString html = configurationReportHtml(r);
    QVERIFY(html.contains(QStringLiteral("<p>") + zones.tables.front().emptyText +
                          QStringLiteral("</p>")));
}

void ConfigurationReportTest::hostileNamesAreEscaped_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("escaped");
    // Each row pairs a raw name with the exact text the HTML must hold. In "entity" the ampersands
    // are escaped again, so "&amp;" becomes "&amp;amp;" and is read as it was typed. In "line
    // break" the CR and the LF turn into one space each, which is why two spaces are expected.
    QTest::newRow("script") << QStringLiteral("<script>x()</script>") << QStringLiteral("&lt;script&gt;x()&lt;/script&gt;");
    QTest::newRow("tag") << QStringLiteral("<b onclick=\"y\">Б</b>") << QStringLiteral("&lt;b onclick=&quot;y&quot;&gt;Б&lt;/b&gt;");
    QTest::newRow("entity") << QStringLiteral("&amp; &#60;") << QStringLiteral("&amp;amp; &amp;#60;");
    QTest::newRow("comment") << QStringLiteral("<!-- x -->") << QStringLiteral("&lt;!-- x --&gt;");
    QTest::newRow("line break") << QStringLiteral("A\r\n<br>B") << QStringLiteral("A  &lt;br&gt;B");
}

void ConfigurationReportTest::hostileNamesAreEscaped()
{
    QFETCH(QString, name);
    QFETCH(QString, escaped);
    const auto c = test::richConfiguration(16, Language::UA);
    // The same name is put into a zone, a user, a scenario and a channel, so that it reaches the
    // page by several routes.
    c->mtZone.editAt(0, [&](Zone &z) { z.NAMEZONE = name; });
    c->mtUsers.editAt(0, [&](User &u) { u.NAMEUSER = name; });
    // Several records can share a scenario's ID, so the name is set on every one with ID 2 rather
    // than at one position.
    c->mtScenario.editAll([&](Scenario &s) {
        if (s.ID == 2)
            s.SNAME = name;
    });
    // The channel gets just the first ten characters, so for a longer name the full escaped text
    // is not expected from it.
    c->mtComm.editAt(0, [&](Channel &ch) { ch.NAMECAN = name.left(10); });
    const QString html = configurationReportHtml(buildConfigurationReport(*c, options()));
    QVERIFY2(!html.contains(name), qPrintable(name));
    // Zone and user names in cells, the scenario name in the caption.
    QVERIFY(html.contains(QStringLiteral("<td>") + escaped + QStringLiteral("</td>")));
    // At least three: the zone, the user and the scenario. The number is a lower bound because a
    // name may be shown in more than one section.
    QVERIFY(html.count(escaped) >= 3);
    // Only the report's own tags: as many opened as closed.
    QCOMPARE(html.count(QStringLiteral("<td>")), html.count(QStringLiteral("</td>")));
    // The tag is searched without its closing bracket, so one with attributes would be found too.
    QCOMPARE(html.count(QStringLiteral("<script")), 0);
}

void ConfigurationReportTest::headerNamesModelSourceTimeAndVersion()
{
    const auto c = newConfiguration(8, Language::EN);
    ReportOptions o = options();
    // The ampersand is there on purpose: the header keeps it as it is, and the HTML at the end of
    // this slot must escape it.
    o.source = reportSourceFile(Language::EN, QStringLiteral("/site/a&b.xml"));
    o.programVersion = QStringLiteral("9.8.7");
    const ConfigurationReport r = buildConfigurationReport(*c, o);
    QCOMPARE(r.model, QStringLiteral("Olvec VORNE 8"));
    QStringList values;
    // Just the values are kept, so the checks do not depend on the labels or on the order of the
    // header's rows.
    for (const auto &[label, value] : r.header)
        values << value;
    QVERIFY(values.contains(QStringLiteral("Olvec VORNE 8")));
    QVERIFY(values.contains(QStringLiteral("file /site/a&b.xml")));
    QVERIFY(values.contains(QStringLiteral("2026-03-14 09:26")));
    QVERIFY(values.contains(QStringLiteral("9.8.7")));
    // Joined, because this text may be part of a longer value, while the checks above need a value
    // of its own.
    QVERIFY(values.join(u' ').contains(QStringLiteral("VORNE8_1")));
    QCOMPARE(r.pageFooter(2, 5), QStringLiteral("Olvec VORNE 8 \u00b7 Page 2 of 5"));
    // The configuration's fingerprint, when given, in the header and on every page.
    o.fingerprint = QStringLiteral("3f2a-91c0-7be4-d215");
    // `r` was built before the fingerprint was set, so the two reports show the footer without it
    // and with it.
    const ConfigurationReport printed = buildConfigurationReport(*c, o);
    QVERIFY(std::any_of(printed.header.begin(), printed.header.end(),
                        [&](const auto &row) { return row.second == o.fingerprint; }));
    QCOMPARE(printed.pageFooter(2, 5), QStringLiteral("Olvec VORNE 8 \u00b7 Fingerprint 3f2a-91c0-7be4-d215 \u00b7 Page 2 of 5"));
    QVERIFY(configurationReportHtml(r).contains(QStringLiteral("file /site/a&amp;b.xml")));
}

// Gives a main() with a QCoreApplication and no GUI, so the test needs no display. The slots
// defined below it still run, as they are declared in the class. The .moc is included at the end
// because the Q_OBJECT class lives in this source file.
QTEST_GUILESS_MAIN(ConfigurationReportTest)
void ConfigurationReportTest::causeAndEffectEndsTheReport_data()
{
    configurationTable();
}

// Each cause that switches something is one row: its label, then every
// output it switches with the matrix's own cell text; the legend follows.
void ConfigurationReportTest::causeAndEffectEndsTheReport()
{
    QFETCH(bool, rich);
    QFETCH(int, model);
    QFETCH(Language, lang);
    const auto c = configurationFor(rich, model, lang);
    const ConfigurationReport r = buildConfigurationReport(*c, options());
    const ReportSection &part = r.sections.back();
    QCOMPARE(part.title, causeEffectTexts::title(lang));
    // The rows of the causes come first and the legend second; the checks below use front() and
    // back() on that footing.
    QCOMPARE(part.tables.size(), size_t(2));

    // A second matrix of the same configuration serves as the reference, so the test checks how
    // the report lays the matrix out, not whether the matrix is right.
    const CauseEffectMatrix m(*c);
    std::vector<QStringList> expected;
    for (int row = 0; row < int(m.causes().size()); ++row) {
        QStringList effects;
        for (int col = 0; col < int(m.effects().size()); ++col)
            if (const CauseEffectMatrix::Cell *cell = m.cellAt(row, col))
                effects << m.effects()[size_t(col)].label + QStringLiteral(": ") + m.cellText(*cell);
        if (!effects.isEmpty())
            expected.push_back({m.causes()[size_t(row)].label, effects.join(QStringLiteral("; "))});
    }
    // Without this, two empty lists would compare equal and prove nothing.
    QVERIFY(!expected.empty());
    QCOMPARE(part.tables.front().rows, expected);
    QCOMPARE(part.tables.back().rows.size(), size_t(m.legend().size()));
    QCOMPARE(part.tables.back().rows.front().front(), m.legend().front());
    // A new configuration's sirens follow their zones.
    if (!rich)
        QVERIFY(part.tables.front().rows.front().at(1).contains(QStringLiteral("\u25CF")));
}

// Every output off: the part says in one line that nothing is switched.
void ConfigurationReportTest::causeAndEffectWithNothingSwitched()
{
    const auto c = configurationFor(false, 8, Language::EN);
    for (int i = 0; i < c->mtOuts.size(); ++i)
        c->mtOuts.editAt(i, [](Output &o) { o.CHECK = false; });
    const ConfigurationReport r = buildConfigurationReport(*c, options());
    const ReportSection &part = r.sections.back();
    // One table and not two: with nothing switched, the legend is left out as well.
    QCOMPARE(part.tables.size(), size_t(1));
    QVERIFY(part.tables.front().rows.empty());
    QCOMPARE(part.tables.front().emptyText, QStringLiteral("No cause switches anything on or off."));
    QVERIFY(configurationReportHtml(r).contains(QStringLiteral("<p>No cause switches anything on or off.</p>")));
}

// An output switched many times by one cause is one short entry of the
// cause's row, not one per switching; an output switched a few times keeps
// every switching.
void ConfigurationReportTest::causeAndEffectSumsUpManySwitchings()
{
    const auto c = configurationFor(false, 8, Language::UA);
    // With all outputs off but two, the single row expected below can have no effects other than
    // those of outputs 3 and 4.
    c->mtOuts.editAll([](Output &o) { o.CHECK = false; });
    for (int id : {3, 4})
        c->mtOuts.editAt(c->mtOuts.indexOfId(id), [](Output &o) {
            o.CHECK = true;
            o.IDTYPEOUTS = 3;
            o.ADDEDZONE = 0;
        });
    test::startMethod(*c, 1, 6, 0);
    std::vector<test::ActionStep> steps;
    // Steps of kind 0 wait, 1 switch on and 2 switch off. Six rounds of a 10 s wait followed by on
    // and off switch output 3 at 10, 20 and so on up to 60 s: 12 switchings, enough to be summed
    // up.
    for (int k = 0; k < 6; ++k)
        steps.insert(steps.end(), {{0, 10}, {1, 3}, {2, 3}});
    // Output 4 goes on at 60 s, where the rounds end, and off 20 s later, at 80 s.
    steps.insert(steps.end(), {{1, 4}, {0, 20}, {2, 4}});
    test::scenarioActions(*c, 1, steps);
    const ConfigurationReport r = buildConfigurationReport(*c, options());
    const ReportTable &t = r.sections.back().tables.front();
    QCOMPARE(t.rows.size(), size_t(1));
    const CauseEffectMatrix m(*c);
    QCOMPARE(t.rows.front().front(), m.causes().front().label);
    // Output 3 is reduced to its counts and the span from first to last, 10 s to 1 min. Output 4,
    // with two switchings, keeps both times. A whole minute is written in minutes, while 80 s
    // stays in seconds.
    QCOMPARE(t.rows.front().at(1), m.effects()[0].label + QStringLiteral(": 6 ● / 6 ○, 10 с – 1 хв; ")
                                       + m.effects()[1].label + QStringLiteral(": ● 1 хв; ○ 80 с"));
}

#include "ConfigurationReportTest.moc"
