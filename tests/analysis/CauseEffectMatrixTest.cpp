// The cause-and-effect matrix of small configurations, each against the
// matrix it must give, and its JSON, CSV and HTML forms.
#include "analysis/CauseEffectFormats.h"
#include "analysis/CauseEffectMatrix.h"
#include "document/FactoryTemplate.h"
#include "model/Configuration.h"
#include "model/Defaults.h"
#include "support/ScenarioFixture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <array>
#include <functional>
#include <set>

using namespace olvec;
using test::startMethod;
using Steps = std::vector<test::ActionStep>;

using Setup = std::function<void(Configuration &)>;
// QTest passes a row's values from the _data slot to QFETCH as metatypes, so a std::function and a
// vector of steps must be declared before a column can hold them. The macro has to stand outside
// any namespace.
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(Steps)

namespace {

// The matrix in one line per row: "zone/condition: output on|off delay, ...";
// zone 0 is a panel-wide cause.
QStringList compact(const CauseEffectMatrix &m)
{
    // Rows keep the order of causes() and columns that of effects(), so a comparison of this text
    // checks the order as well as the content. A cell with two entries gives two items: "2/0: 3 on
    // 10, 3 off 40" is output 3 switched at 10 s and again at 40 s after a fire in zone 2.
    QStringList rows;
    for (size_t r = 0; r < m.causes().size(); ++r) {
        QStringList effects;
        for (size_t col = 0; col < m.effects().size(); ++col)
            if (const auto *cell = m.cellAt(int(r), int(col)))
                for (const auto &e : cell->entries)
                    effects << QStringLiteral("%1 %2 %3")
                                   .arg(m.effects()[col].output)
                                   .arg(e.on ? QStringLiteral("on") : QStringLiteral("off"))
                                   .arg(e.delay);
        rows << QStringLiteral("%1/%2: %3").arg(m.causes()[r].zone).arg(m.causes()[r].condition)
                    .arg(effects.join(QStringLiteral(", ")));
    }
    return rows;
}

// Ends the whole run when the template gives no configuration or reports an error, so callers use
// the result without checking it.
std::unique_ptr<Configuration> make(int model, Language lang = Language::UA)
{
    QString error;
    auto c = newConfiguration(model, lang, &error);
    if (!c || !error.isEmpty())
        qFatal("no configuration: %s", qPrintable(error));
    return c;
}

// QVERIFY returns from this helper alone: an unknown id marks the test as failed, but the caller
// goes on with the output unchanged. editZone() behaves the same way.
void editOutput(Configuration &c, int id, const std::function<void(Output &)> &f)
{
    const int i = c.mtOuts.indexOfId(id);
    QVERIFY(i >= 0);
    c.mtOuts.editAt(i, f);
}

void editZone(Configuration &c, int id, const std::function<void(Zone &)> &f)
{
    const int i = c.mtZone.indexOfId(id);
    QVERIFY(i >= 0);
    c.mtZone.editAt(i, f);
}

// Every output off: a fixture switches on only what it shows.
void allOutputsOff(Configuration &c)
{
    c.mtOuts.editAll([](Output &o) { o.CHECK = false; });
}

// Output `id` of type "used in scenario", on.
void scenarioOutput(Configuration &c, int id)
{
    // Clearing the zones leaves the output without a binding, so it is switched by scenario
    // actions and adds no "/-1" row.
    editOutput(c, id, [](Output &o) {
        o.CHECK = true;
        o.IDTYPEOUTS = 3;
        o.ADDEDZONE = 0;
    });
}

} // namespace

// Slots ending in _data fill the table that the slot of the same name is then run over, once per
// row. The class has no fields: each run makes its own configuration, changes it through the
// helpers above and only then builds the matrix, so no case depends on another.
class CauseEffectMatrixTest : public QObject {
    Q_OBJECT

private slots:
    void matrix_data();
    void matrix();
    void labelsInTheConfigurationsLanguage_data();
    void labelsInTheConfigurationsLanguage();
    void clickSourcesNameTheBindingAndTheAction();
    void jsonShape();
    void csvCellsAreGuarded();
    void htmlEscapesNames();
    void cellSummary_data();
    void cellSummary();
    void sharedLists_data();
    void sharedLists();
    void summariesAskedInTurn_data();
    void summariesAskedInTurn();
    void cellOfAnotherMatrix();
};

// A row holds the model, the change made to its factory configuration and the text compact() must
// give. Condition -1 stands for the outputs assigned to a zone, 0 and above for the start methods
// of scenarios. Zones come in number order, the assigned outputs before the conditions, and
// panel-wide causes come last.
void CauseEffectMatrixTest::matrix_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QStringList>("expected");

    const Setup none = [](Configuration &) {};
    // The defaults: sirens and relays follow their zones; within the model.
    QTest::newRow("defaults 4") << 4 << none
                                << QStringList{"1/-1: 1 on 0, 3 on 0", "2/-1: 1 on 0, 3 on 0", "3/-1: 1 on 0, 3 on 0",
                                               "4/-1: 1 on 0, 3 on 0"};
    QStringList eight;
    // Outputs 1 and 3 follow zones 1 to 4, outputs 2 and 4 follow zones 5 to 8. The 16-zone model
    // gives the same eight rows from its defaults.
    for (int z = 1; z <= 8; ++z)
        eight << (z <= 4 ? QStringLiteral("%1/-1: 1 on 0, 3 on 0").arg(z) : QStringLiteral("%1/-1: 2 on 0, 4 on 0").arg(z));
    QTest::newRow("defaults 8") << 8 << none << eight;
    QTest::newRow("defaults 16") << 16 << none << eight;

    // Bit z - 1 of ADDEDZONE stands for zone z: 0b1010 has bits 1 and 3 set, hence one row for
    // zone 2 and one for zone 4.
    QTest::newRow("output bound to two zones") << 8 << Setup([](Configuration &c) {
        allOutputsOff(c);
        editOutput(c, 5, [](Output &o) {
            o.CHECK = true;
            o.IDTYPEOUTS = 0;
            o.ADDEDZONE = 0b1010; // zones 2 and 4
        });
    }) << QStringList{"2/-1: 5 on 0", "4/-1: 5 on 0"};

    // Type 2 is bound through ADDEDZONE just as type 0 is: 0b100 gives the one row of zone 3.
    QTest::newRow("extinguishing output") << 8 << Setup([](Configuration &c) {
        allOutputsOff(c);
        editOutput(c, 6, [](Output &o) {
            o.CHECK = true;
            o.IDTYPEOUTS = 2;
            o.ADDEDZONE = 0b100;
        });
    }) << QStringList{"3/-1: 6 on 0"};

    // Both rows share this setup and differ in the TIMEACTION of the GenRun row with ID 1.
    // TIMEOUTS is in minutes and the matrix in seconds: 2 becomes 120 for zone 3, while zone 2,
    // which is not of Type C, stays at 0. With the flag off, zone 3 is at 0 too.
    const auto typeC = [](bool delaysInUse) {
        return Setup([delaysInUse](Configuration &c) {
            allOutputsOff(c);
            editZone(c, 3, [](Zone &z) {
                z.IDTYPEZONE = 1;
                z.IDVER = 3;
                z.CONZONE = 1;
            });
            editOutput(c, 3, [](Output &o) {
                o.CHECK = true;
                o.IDTYPEOUTS = 0;
                o.ADDEDZONE = 0b110; // zones 2 and 3, zone 3 of Type C
                o.CHECKZONEC = 0b100;
                o.TIMEOUTS = 2;
            });
            c.mtGenRun.editAll([delaysInUse](GenRun &g) {
                if (g.ID == 1)
                    g.TIMEACTION = delaysInUse;
            });
        });
    };
    QTest::newRow("Type C zone with its delay") << 8 << typeC(true) << QStringList{"2/-1: 3 on 0", "3/-1: 3 on 120"};
    QTest::newRow("Type C zone, delays not in use") << 8 << typeC(false)
                                                    << QStringList{"2/-1: 3 on 0", "3/-1: 3 on 0"};

    // A step is a kind and its parameter: 0 waits that many seconds, 1 switches the output on, 2
    // switches it off. Waits add up from the start: 10 s, on at 10, 30 s more, off at 40. The mask
    // 0b10010 starts the scenario from zones 2 and 5, each with a row of its own.
    QTest::newRow("scenario on a fire in zones 2 and 5") << 8 << Setup([](Configuration &c) {
        allOutputsOff(c);
        scenarioOutput(c, 3);
        startMethod(c, 1, 0, 0b10010);
        test::scenarioActions(c, 1, Steps{{0, 10}, {1, 3}, {0, 30}, {2, 3}});
    }) << QStringList{"2/0: 3 on 10, 3 off 40", "5/0: 3 on 10, 3 off 40"};

    // Condition 4 belongs to the panel, not to a zone, so the zone mask is 0 and the row reads
    // "0/4". With no wait before the first step the output goes on at 0.
    QTest::newRow("scenario on a mains fault") << 8 << Setup([](Configuration &c) {
        allOutputsOff(c);
        scenarioOutput(c, 4);
        startMethod(c, 2, 4, 0);
        test::scenarioActions(c, 2, Steps{{1, 4}, {0, 5}, {2, 4}});
    }) << QStringList{"0/4: 4 on 0, 4 off 5"};

    // The zones keep their rows, because outputs 1 and 2 are still on and bound to them; just the
    // items of outputs 3 and 4 disappear.
    QTest::newRow("output that is off: no column") << 8 << Setup([](Configuration &c) {
        editOutput(c, 3, [](Output &o) { o.CHECK = false; });
        editOutput(c, 4, [](Output &o) { o.CHECK = false; });
    }) << QStringList{"1/-1: 1 on 0", "2/-1: 1 on 0", "3/-1: 1 on 0", "4/-1: 1 on 0",
                      "5/-1: 2 on 0", "6/-1: 2 on 0", "7/-1: 2 on 0", "8/-1: 2 on 0"};

    // The last argument switches the start method off. Condition 5 still starts the same scenario,
    // which shows that the methods of one scenario are judged separately.
    QTest::newRow("start method switched off: no row") << 8 << Setup([](Configuration &c) {
        allOutputsOff(c);
        scenarioOutput(c, 3);
        startMethod(c, 1, 0, 0b10, false);
        startMethod(c, 1, 5, 0);
        test::scenarioActions(c, 1, Steps{{1, 3}});
    }) << QStringList{"0/5: 3 on 0"};

    // Output 1 alone stays on, and it follows zones 1 to 4. Zone 4 is off, and zones 5 to 8 have
    // no output left to switch, so three rows remain: a cause without effects gets no row.
    QTest::newRow("zone that is off: no row") << 8 << Setup([](Configuration &c) {
        editZone(c, 4, [](Zone &z) { z.CHECK = false; });
        editOutput(c, 3, [](Output &o) { o.CHECK = false; });
        editOutput(c, 2, [](Output &o) { o.CHECK = false; });
        editOutput(c, 4, [](Output &o) { o.CHECK = false; });
    }) << QStringList{"1/-1: 1 on 0", "2/-1: 1 on 0", "3/-1: 1 on 0"};

    // The start method is on, but its one action names output 7, which is off. The cause is left
    // without effects, so the whole matrix is empty.
    QTest::newRow("action on an output that is off: nothing") << 8 << Setup([](Configuration &c) {
        allOutputsOff(c);
        startMethod(c, 1, 3, 0);
        test::scenarioActions(c, 1, Steps{{1, 7}});
    }) << QStringList{};

    // Pre-fire in zone 2 starts both scenarios, and their switchings of output 5 meet in one cell
    // sorted by delay: scenario 2 at 0 comes before scenario 1 at 3. Condition 7 starts scenario 1
    // alone, hence the single "5 on 3". Output 1 keeps its factory binding to zones 1 to 4 and
    // stays in rows of its own.
    QTest::newRow("scenarios and bindings meet in one zone") << 8 << Setup([](Configuration &c) {
        allOutputsOff(c);
        editOutput(c, 1, [](Output &o) { o.CHECK = true; });
        scenarioOutput(c, 5);
        editZone(c, 2, [](Zone &z) {
            z.IDTYPEZONE = 1;
            z.IDVER = 0;
        });
        startMethod(c, 1, 1, 0b10);
        startMethod(c, 1, 7, 0);
        test::scenarioActions(c, 1, Steps{{0, 3}, {1, 5}});
        startMethod(c, 2, 1, 0b10);
        test::scenarioActions(c, 2, Steps{{1, 5}});
    }) << QStringList{"1/-1: 1 on 0", "2/-1: 1 on 0", "2/1: 5 on 0, 5 on 3", "3/-1: 1 on 0", "4/-1: 1 on 0",
                      "0/7: 5 on 3"};

    // The mask 1 << 6 sets bit 6, which is zone 7. Two start methods of one scenario give two rows
    // with the same effects, as a row is a zone together with a condition.
    QTest::newRow("input conditions") << 8 << Setup([](Configuration &c) {
        allOutputsOff(c);
        scenarioOutput(c, 6);
        editZone(c, 7, [](Zone &z) {
            z.IDTYPEZONE = 2;
            z.IDINPUT = 6;
        });
        startMethod(c, 3, 9, 1 << 6);
        startMethod(c, 3, 11, 1 << 6);
        test::scenarioActions(c, 3, Steps{{1, 6}});
    }) << QStringList{"7/9: 6 on 0", "7/11: 6 on 0"};

    // Kind 3 is a repeat and kind 4 a pause of unknown length; neither moves the clock. Traced:
    // wait 2, pause, on at 2, repeat, wait 1, off at 3.
    QTest::newRow("repeat and pause add no time") << 8 << Setup([](Configuration &c) {
        allOutputsOff(c);
        scenarioOutput(c, 3);
        startMethod(c, 1, 6, 0);
        test::scenarioActions(c, 1, Steps{{0, 2}, {4, 0}, {1, 3}, {3, 0}, {0, 1}, {2, 3}});
    }) << QStringList{"0/6: 3 on 2, 3 off 3"};

    // The hidden action 2 is the wait of 4 s. Were it counted, the output would go off at 4;
    // without it both switchings fall at 0. Scenario 4 has its start method on but is hidden, so
    // there is no "0/3" row.
    QTest::newRow("hidden actions and scenarios count for nothing") << 8 << Setup([](Configuration &c) {
        allOutputsOff(c);
        scenarioOutput(c, 3);
        startMethod(c, 1, 2, 0);
        test::scenarioActions(c, 1, Steps{{1, 3}, {0, 4}, {2, 3}});
        c.mtStage.editAll([](Stage &s) {
            if (s.IDSCENARIO == 1 && s.ID == 2)
                s.VISIBLE = false;
        });
        startMethod(c, 4, 3, 0);
        test::scenarioActions(c, 4, Steps{{1, 3}});
        c.mtScenario.editAll([](Scenario &s) {
            if (s.ID == 4)
                s.VISIBLE = false;
        });
    }) << QStringList{"0/2: 3 on 0, 3 off 0"};
}

void CauseEffectMatrixTest::matrix()
{
    QFETCH(int, model);
    QFETCH(Setup, setup);
    QFETCH(QStringList, expected);
    auto c = make(model);
    setup(*c);
    // The whole list is compared, so a row too many, a missing one or a changed order fails the
    // case as surely as a wrong delay.
    QCOMPARE(compact(CauseEffectMatrix(*c)), expected);
}

// The Ukrainian and Russian rows quote the factory name after the zone's number; the English one
// expects no quoted name for the zone, though the siren's is still quoted. The cell text checks
// the units as well: 10 s stays in seconds and 120 s is given as 2 minutes.
void CauseEffectMatrixTest::labelsInTheConfigurationsLanguage_data()
{
    QTest::addColumn<Language>("lang");
    QTest::addColumn<QString>("zoneFire");
    QTest::addColumn<QString>("mains");
    QTest::addColumn<QString>("siren");
    QTest::addColumn<QString>("cell");
    QTest::newRow("UA") << Language::UA << "ЗОНА 3 «ZONE 3»: Пожежа (приписані виходи)" << "Несправність 220 В"
                        << "S1 «SIREN1»" << "● 10 с; ○ 2 хв";
    QTest::newRow("RU") << Language::RU << "ЗОНА 3 «ZONE 3»: Пожар (приписанные выходы)" << "Неисправность 220 В"
                        << "S1 «SIREN1»" << "● 10 с; ○ 2 мин";
    QTest::newRow("EN") << Language::EN << "ZONE 3: Fire (assigned outputs)" << "Malfunction 220 V"
                        << "S1 «SIREN1»" << "● 10 s; ○ 2 min";
}

void CauseEffectMatrixTest::labelsInTheConfigurationsLanguage()
{
    QFETCH(Language, lang);
    QFETCH(QString, zoneFire);
    QFETCH(QString, mains);
    QFETCH(QString, siren);
    QFETCH(QString, cell);
    // The matrix is built from the configuration and nothing else, so the language given here is
    // what its labels must follow.
    auto c = make(8, lang);
    scenarioOutput(*c, 5);
    startMethod(*c, 1, 4, 0);
    test::scenarioActions(*c, 1, Steps{{0, 10}, {1, 5}, {0, 110}, {2, 5}});
    const CauseEffectMatrix m(*c);
    // The factory outputs stay on here: eight rows for the zones' assigned outputs and one for the
    // mains fault, which is therefore row 8. Index 2 is zone 3. Output 5 has the highest number of
    // those in use and takes the last column.
    QCOMPARE(m.causes().size(), size_t(9));
    QCOMPARE(m.causes()[2].label, zoneFire);
    QCOMPARE(m.causes().back().label, mains);
    QCOMPARE(m.effects().front().label, siren);
    QCOMPARE(m.effects().back().output, 5);
    const auto *mainsCell = m.cellAt(8, int(m.effects().size()) - 1);
    QVERIFY(mainsCell);
    QCOMPARE(m.cellText(*mainsCell), cell);
    QCOMPARE(m.legend().size(), 5);
}

// Builds one cell from a binding and one from a scenario action, both caused by zone 3, and checks
// the sentence that tells where each comes from. The rows are zone 2 assigned, zone 3 assigned and
// zone 3 fire; the columns are output 3 and output 5.
void CauseEffectMatrixTest::clickSourcesNameTheBindingAndTheAction()
{
    auto c = make(8);
    allOutputsOff(*c);
    editOutput(*c, 3, [](Output &o) {
        o.CHECK = true;
        o.IDTYPEOUTS = 0;
        o.ADDEDZONE = 0b110;
        o.TIMEOUTS = 3;
    });
    editZone(*c, 3, [](Zone &z) {
        z.IDTYPEZONE = 1;
        z.IDVER = 3;
        z.NAMEZONE = QStringLiteral("Склад");
    });
    c->mtGenRun.editAll([](GenRun &g) { g.TIMEACTION = g.ID == 1; });
    scenarioOutput(*c, 5);
    startMethod(*c, 3, 0, 0b100);
    // mtScenario has a row for each start method of a scenario, so the name is written to every
    // row with ID 3.
    c->mtScenario.editAll([](Scenario &s) {
        if (s.ID == 3)
            s.SNAME = QStringLiteral("Двері");
    });
    // The action that switches is the third step, and the source must call it action 3: the wait
    // and the pause before it are counted too. A delay reached after a pause carries an asterisk
    // in the cell text, as the pause has no known length.
    test::scenarioActions(*c, 3, Steps{{0, 10}, {4, 0}, {1, 5}});
    const CauseEffectMatrix m(*c);

    QCOMPARE(m.causes()[1].label, QStringLiteral("ЗОНА 3 «Склад»: Пожежа (приписані виходи)"));
    const auto *binding = m.cellAt(1, 0);
    QVERIFY(binding);
    QCOMPARE(m.cellSource(*binding),
             QStringLiteral("REL1: приписані зони 2,3 (Загальний), затримка 3 хв для зони 3 з "
                            "верифікацією типу С"));
    QCOMPARE(m.cellText(*binding), QStringLiteral("● 3 хв"));
    QCOMPARE(m.causes()[2].label, QStringLiteral("ЗОНА 3 «Склад»: Пожежа"));
    const auto *action = m.cellAt(2, 1);
    QVERIFY(action);
    QCOMPARE(m.cellSource(*action), QStringLiteral("СЦЕНАРІЙ 3 «Двері», Спосіб запуску 1 (Пожежа), ДІЯ 3: "
                                                   "Активація виходу C1, через 10 с (після кроку «Пауза»)"));
    QCOMPARE(m.cellText(*action), QStringLiteral("● 10 с*"));
    // An empty crossing gives null, and so does row 5, which lies beyond the three rows of this
    // matrix.
    QVERIFY(!m.cellAt(1, 1));
    QVERIFY(!m.cellAt(2, 0));
    QVERIFY(!m.cellAt(5, 0));
}

void CauseEffectMatrixTest::jsonShape()
{
    auto c = make(8);
    allOutputsOff(*c);
    editOutput(*c, 1, [](Output &o) {
        o.CHECK = true;
        o.ADDEDZONE = 0b1;
    });
    scenarioOutput(*c, 3);
    startMethod(*c, 1, 4, 0);
    test::scenarioActions(*c, 1, Steps{{0, 10}, {1, 3}, {0, 30}, {2, 3}});
    // QJsonObject keeps its keys sorted, so the compact form is stable and can be compared byte
    // for byte. A panel-wide cause has null for its zone, where compact() prints 0.
    const QByteArray json = QJsonDocument(causeEffect::toJson(CauseEffectMatrix(*c))).toJson(QJsonDocument::Compact);
    // The raw strings need the delimiter j: the labels contain a closing parenthesis followed by a
    // quote, which would end a plain raw string early.
    QCOMPARE(json, QByteArray(R"j([{"condition":-1,"effects":[{"delay":0,"on":true,"output":1}],"label":"ЗОНА 1 «ZONE 1»: )j"
                              R"j(Пожежа (приписані виходи)","zone":1},{"condition":4,"effects":[{"delay":10,"on":)j"
                              R"j(true,"output":3},{"delay":40,"on":false,"output":3}],"label":"Несправність 220 В",)j"
                              R"j("zone":null}])j"));
}

// Covers three rules of the CSV form: a cell with a comma or a quote is quoted and its quotes
// doubled, a control character becomes a space, and a cell that starts like a formula gets an
// apostrophe.
void CauseEffectMatrixTest::csvCellsAreGuarded()
{
    auto c = make(8);
    allOutputsOff(*c);
    editOutput(*c, 1, [](Output &o) {
        o.CHECK = true;
        o.ADDEDZONE = 0b1;
        o.NAMEOUTS = QStringLiteral("=HYPERLINK(\"x\")");
    });
    editZone(*c, 1, [](Zone &z) { z.NAMEZONE = QStringLiteral("a\x1b[2Jb, c"); });
    const QByteArray csv = causeEffect::toCsv(CauseEffectMatrix(*c));
    // Lines end in CR LF, so splitting at the line feed leaves the CR on each expected line. The
    // equals sign in the first header gets no apostrophe, because the cell itself begins with the
    // output's name S1.
    const QList<QByteArray> lines = csv.split('\n');
    QCOMPARE(lines[0], QByteArray("Причина,\"S1 «=HYPERLINK(\"\"x\"\")»\"\r"));
    QCOMPARE(lines[1], QByteArray("\"ЗОНА 1 «a [2Jb, c»: Пожежа (приписані виходи)\",●\r"));
    QVERIFY(!csv.contains('\x1b'));

    // A name that would start a formula gets the apostrophe.
    editOutput(*c, 1, [](Output &o) { o.NAME = QStringLiteral("-1"); o.NAMEOUTS = QString(); });
    QVERIFY(causeEffect::toCsv(CauseEffectMatrix(*c)).startsWith("Причина,'-1\r\n"));
}

void CauseEffectMatrixTest::htmlEscapesNames()
{
    auto c = make(4);
    editZone(*c, 2, [](Zone &z) { z.NAMEZONE = QStringLiteral("<b>&</b>"); });
    const QString html = causeEffect::toHtml(CauseEffectMatrix(*c), QStringLiteral("Olvec-4"));
    QVERIFY(html.contains(QStringLiteral("ЗОНА 2 «&lt;b&gt;&amp;&lt;/b&gt;»: Пожежа (приписані виходи)")));
    QVERIFY(!html.contains(QStringLiteral("<b>&")));
    QVERIFY(html.contains(QStringLiteral("<title>Olvec-4</title>")));
    // Four zones with two outputs each make eight cells. A switching without delay is shown as the
    // bare mark, so all eight read alike.
    QCOMPARE(html.count(QStringLiteral("<td class=\"cell\">●</td>")), 8);
    QVERIFY(html.contains(QStringLiteral("<p class=\"legend\">● вмикає")));
}


// A cell of many switchings summed up: how many on and off, the first and
// the last delay; up to the limit the cell's own text.
void CauseEffectMatrixTest::cellSummary_data()
{
    // The limit is compared with the number of switchings in the cell, not with the length of its
    // text: two switchings at limit 2 are written out, at limit 1 they are summed up.
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("summary");
    const Steps two{{0, 5}, {1, 3}, {0, 55}, {2, 3}};
    QTest::newRow("two switchings, limit 2") << two << 2 << QStringLiteral("● 5 с; ○ 1 хв");
    QTest::newRow("two switchings, limit 1") << two << 1 << QStringLiteral("1 ● / 1 ○, 5 с – 1 хв");
    Steps many;
    // Each round waits 10 s and then switches on and off at the same moment, which gives pairs at
    // 10, 20, 30, 40 and 50 s: ten switchings in all.
    for (int k = 0; k < 5; ++k)
        many.insert(many.end(), {{0, 10}, {1, 3}, {2, 3}});
    QTest::newRow("ten switchings, limit 8") << many << 8 << QStringLiteral("5 ● / 5 ○, 10 с – 50 с");
    QTest::newRow("ten switchings, limit 10") << many << 10
                                              << QStringLiteral("● 10 с; ○ 10 с; ● 20 с; ○ 20 с; ● 30 с; ○ 30 с; "
                                                                "● 40 с; ○ 40 с; ● 50 с; ○ 50 с");
    // Three switchings, all at 0 as the pause adds no time. The last one comes after the pause, so
    // the asterisk stands at the end of the range and not at its start.
    Steps afterPause{{1, 3}, {4, 0}, {2, 3}, {1, 3}};
    QTest::newRow("after a pause, limit 2") << afterPause << 2 << QStringLiteral("2 ● / 1 ○, 0 с – 0 с*");
}

void CauseEffectMatrixTest::cellSummary()
{
    QFETCH(Steps, steps);
    QFETCH(int, limit);
    QFETCH(QString, summary);
    auto c = make(8);
    allOutputsOff(*c);
    scenarioOutput(*c, 3);
    startMethod(*c, 1, 6, 0);
    test::scenarioActions(*c, 1, steps);
    const CauseEffectMatrix m(*c);
    // One output and one panel-wide start method make a single cell, so front() below is the cell
    // meant.
    QCOMPARE(m.cells().size(), size_t(1));
    QCOMPARE(m.cellSummary(m.cells().front(), limit), summary);
}

// Causes started by the same start methods share one list of switchings
// (as do fires that switch a bound output alike); cells that share a list
// read alike in every way.
void CauseEffectMatrixTest::sharedLists_data()
{
    // The columns are the change to the configuration, the number of cells and the number of
    // distinct lists behind them.
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<int>("cells");
    QTest::addColumn<int>("lists");

    // Start methods as {scenario, condition, zones}, each scenario switching output 3.
    using Starts = std::vector<std::array<int, 3>>;
    // Both scenarios get their actions in every row; one that no start method names adds nothing.
    // Scenario 1 switches on at 0 and off at 5, scenario 2 on at 2, so their lists cannot be
    // mistaken for each other.
    const auto started = [](const Starts &starts) {
        return Setup([starts](Configuration &c) {
            allOutputsOff(c);
            scenarioOutput(c, 3);
            test::scenarioActions(c, 1, Steps{{1, 3}, {0, 5}, {2, 3}});
            test::scenarioActions(c, 2, Steps{{0, 2}, {1, 3}});
            for (const auto &[n, condition, zones] : starts)
                startMethod(c, n, condition, zones);
        });
    };
    QTest::newRow("one scenario from every zone") << started({{1, 0, 0xFFFF}}) << 16 << 1;
    QTest::newRow("from the first and the last zone") << started({{1, 0, 0x8001}}) << 2 << 1;
    // Zone 1 starts both scenarios and needs a list of its own; the other fifteen zones share one.
    // The next row does the same with the last zone, so that the odd cell is met both first and
    // last.
    QTest::newRow("a second scenario from the first zone") << started({{1, 0, 0xFFFF}, {2, 0, 0x0001}}) << 16 << 2;
    QTest::newRow("a second scenario from the last zone") << started({{1, 0, 0xFFFF}, {2, 0, 0x8000}}) << 16 << 2;
    QTest::newRow("two scenarios, each from half the zones") << started({{1, 0, 0x00FF}, {2, 0, 0xFF00}}) << 16 << 2;
    // The switchings are equal, but a cell's source names the start method. Fire and pre-fire
    // therefore keep separate lists, each shared by 16 zones.
    QTest::newRow("the same scenario by fire and pre-fire") << started({{1, 0, 0xFFFF}, {1, 1, 0xFFFF}}) << 32 << 2;
    QTest::newRow("panel-wide, two scenarios") << started({{1, 4, 0}, {2, 4, 0}}) << 1 << 1;

    // Output 3 bound to every zone, with a delay for the zones of Type C in `typeC`.
    const auto bound = [](int typeC) {
        return Setup([typeC](Configuration &c) {
            allOutputsOff(c);
            editOutput(c, 3, [](Output &o) {
                o.CHECK = true;
                o.IDTYPEOUTS = 0;
                o.ADDEDZONE = 0xFFFF;
                o.TIMEOUTS = 2;
            });
            c.mtZone.editAll([typeC](Zone &z) {
                z.IDTYPEZONE = 1;
                // The mask test binds before the conditional: a zone whose bit is set gets 3,
                // which is Type C, and the others get 1.
                z.IDVER = typeC & (1 << (z.ID - 1)) ? 3 : 1;
            });
            c.mtGenRun.editAll([](GenRun &g) { g.TIMEACTION = g.ID == 1; });
        });
    };
    QTest::newRow("bound, no zone of Type C") << bound(0) << 16 << 1;
    // The source of a delayed binding names the zone the delay is for, so no two Type C zones can
    // share a list. With two such zones, as in the next row, their two lists and the one shared by
    // the other fourteen make three.
    QTest::newRow("bound, every zone of Type C") << bound(0xFFFF) << 16 << 16;
    QTest::newRow("bound, the first and the last zone of Type C") << bound(0x8001) << 16 << 3;
}

void CauseEffectMatrixTest::sharedLists()
{
    QFETCH(Setup, setup);
    QFETCH(int, cells);
    QFETCH(int, lists);
    auto c = make(16);
    // By default the 16-zone model yields rows for eight zones, so all are switched on before the
    // setup; the counts of 16 and 32 cells rest on this.
    c->mtZone.editAll([](Zone &z) { z.CHECK = true; });
    setup(*c);
    const CauseEffectMatrix m(*c);
    QCOMPARE(int(m.cells().size()), cells);
    std::set<int> used;
    for (const auto &a : m.cells()) {
        used.insert(a.list);
        // Compares each pair of cells under one list, at most 32 by 32. Text, source and summary
        // must all agree, or sharing the list would show one cell with the words of another.
        for (const auto &b : m.cells()) {
            if (a.list != b.list)
                continue;
            QCOMPARE(a.column, b.column);
            QCOMPARE(m.cellText(a), m.cellText(b));
            QCOMPARE(m.cellSource(a), m.cellSource(b));
            QCOMPARE(m.cellSummary(a, 1), m.cellSummary(b, 1));
        }
    }
    QCOMPARE(int(used.size()), lists);
    // Together with the line above: the matrix holds no list that no cell uses.
    QCOMPARE(m.listCount(), size_t(lists));
}

// A cell's summary is the same whatever was asked of the matrix before.
void CauseEffectMatrixTest::summariesAskedInTurn_data()
{
    // Each row is a sequence of limits asked of one matrix. The cells have three switchings, so
    // limit 3 still gives the full text and 2 is the first to sum up.
    QTest::addColumn<QList<int>>("limits");
    QTest::newRow("short, then full") << QList<int>{1, 10, 1};
    QTest::newRow("full, then short") << QList<int>{10, 1, 10};
    QTest::newRow("two shorts in turn") << QList<int>{1, 2, 1, 2};
    QTest::newRow("at the edge and past it") << QList<int>{3, 2, 3, 2};
}

void CauseEffectMatrixTest::summariesAskedInTurn()
{
    QFETCH(QList<int>, limits);
    auto c = make(8);
    allOutputsOff(*c);
    scenarioOutput(*c, 3);
    // All eight zones start the same scenario, so their cells share a list and every limit is
    // asked of that list eight times in a row.
    startMethod(*c, 1, 0, 0xFF);
    test::scenarioActions(*c, 1, Steps{{1, 3}, {0, 5}, {2, 3}, {0, 60}, {1, 3}});
    const CauseEffectMatrix asked(*c);
    for (int limit : limits)
        for (const auto &cell : asked.cells()) {
            // A matrix of its own for each answer: nothing asked before it.
            const CauseEffectMatrix fresh(*c);
            // The counterpart is looked up by row and column, so that the fresh matrix is asked
            // about a cell of its own; cells of another matrix are tried in cellOfAnotherMatrix().
            const auto *same = fresh.cellAt(cell.row, cell.column);
            QVERIFY(same);
            QCOMPARE(asked.cellSummary(cell, limit), fresh.cellSummary(*same, limit));
        }
}

// A cell handed to another matrix reads as its own entries, not as what
// the other matrix keeps under the same list.
void CauseEffectMatrixTest::cellOfAnotherMatrix()
{
    auto a = make(8);
    allOutputsOff(*a);
    scenarioOutput(*a, 3);
    startMethod(*a, 1, 0, 0xFF);
    test::scenarioActions(*a, 1, Steps{{1, 3}, {0, 5}, {2, 3}});
    auto b = make(8);
    allOutputsOff(*b);
    scenarioOutput(*b, 3);
    startMethod(*b, 1, 0, 0xFF);
    test::scenarioActions(*b, 1, Steps{{0, 120}, {1, 3}});
    const CauseEffectMatrix ma(*a);
    const CauseEffectMatrix mb(*b);
    const auto &cellA = ma.cells().front();
    const auto &cellB = mb.cells().front();
    // The case rests on this: both cells carry the same list number although their switchings
    // differ. With different numbers the checks below would prove nothing.
    QCOMPARE(cellA.list, cellB.list);
    // The second round repeats the questions once mb has answered for both cells, so an answer
    // kept for one must not turn up for the other. Limit 0 sums up even the single switching of
    // cellB, with the same first and last delay.
    for (int round = 0; round < 2; ++round) {
        QCOMPARE(mb.cellText(cellA), QStringLiteral("●; ○ 5 с"));
        QCOMPARE(mb.cellSummary(cellA, 1), QStringLiteral("1 ● / 1 ○, 0 с – 5 с"));
        QCOMPARE(mb.cellText(cellB), QStringLiteral("● 2 хв"));
        QCOMPARE(mb.cellSummary(cellB, 0), QStringLiteral("1 ● / 0 ○, 2 хв – 2 хв"));
    }
}

// The matrix and its text forms need no windows, so the tests run on a QCoreApplication. The moc
// output is included below because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(CauseEffectMatrixTest)
#include "CauseEffectMatrixTest.moc"
