// Draws the README's picture of the cause-and-effect window: an 8-zone
// configuration with named zones, a Type C zone with its delay and two
// scenarios. Usage: matrix-picture OUT.png (run offscreen by
// tools/editor/matrix-picture.sh).
#include "document/FactoryTemplate.h"
#include "editor/pages/CauseEffectWindow.h"
#include "model/Configuration.h"
#include "model/Defaults.h"
#include "support/ScenarioFixture.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace olvec;

namespace {

void example(Configuration &c)
{
    const char *names[] = {"Hall", "Office", "Store", "Stairs", "Kitchen", "Server room", "Garage", "Attic"};
    c.mtZone.editAll([&](Zone &z) {
        z.NAMEZONE = QString::fromLatin1(names[(z.ID - 1) % 8]);
        if (z.ID == 6) {
            z.IDTYPEZONE = 1;
            z.IDVER = 3;
            z.CONZONE = 4;
        }
    });
    c.mtGenRun.editAll([](GenRun &g) { g.TIMEACTION = g.ID == 1; });
    c.mtOuts.editAll([](Output &o) {
        if (o.ID == 4) {
            o.IDTYPEOUTS = 2; // extinguishing for the server room
            o.ADDEDZONE = 1 << 5;
            o.CHECKZONEC = 1 << 5;
            o.TIMEOUTS = 1;
        } else if (o.ID == 5 || o.ID == 6) {
            o.CHECK = true;
            o.IDTYPEOUTS = 3;
            o.ADDEDZONE = 0;
        }
    });
    c.mtScenario.editAll([](Scenario &s) {
        if (s.ID == 1)
            s.SNAME = QStringLiteral("Ventilation");
    });
    test::startMethod(c, 1, 0, 0b10010);
    test::startMethod(c, 2, 4, 0);
    test::scenarioActions(c, 1, {{0, 10}, {1, 5}, {0, 30}, {2, 5}});
    test::scenarioActions(c, 2, {{1, 6}});
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    auto c = newConfiguration(8, Language::EN);
    example(*c);
    CauseEffectWindow w(*c);
    // What the English catalog makes of the window's own texts.
    w.setWindowTitle(QStringLiteral("Cause and effect"));
    w.findChild<QPushButton *>(QStringLiteral("btnPrintCauseEffect"))->setText(QStringLiteral("Print the matrix"));
    w.resize(900, 660);
    w.show();
    app.processEvents();
    // The cell a person would click: the scenario behind zone 2's fire.
    QTableWidget *grid = w.grid();
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->verticalHeaderItem(r)->text().startsWith(QLatin1String("ZONE 2")) && w.matrix().causes()[size_t(r)].condition == 0)
            for (int col = 0; col < grid->columnCount(); ++col)
                if (grid->item(r, col))
                    grid->setCurrentCell(r, col);
    app.processEvents();
    return w.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
