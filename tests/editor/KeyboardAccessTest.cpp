#include "device/VolumeSource.h"
#include "editor/EditorWindow.h"
#include "editor/logic/ToolbarLogic.h"
#include "editor/pages/ScenariosPage.h"
#include "editor/pages/ZonesPage.h"
#include "editor/widgets/RecordGrid.h"
#include "document/FactoryTemplate.h"
#include "model/Configuration.h"
#include "support/FakeVolumes.h"
#include "support/RecordingProgress.h"
#include "support/ScriptedDialogs.h"
#include "support/WarningGuard.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <memory>

using namespace olvec;

Q_DECLARE_METATYPE(olvec::Language)

namespace {

// A zones grid with the keyboard's focus on zone 1's row.
struct Editor {
    test::ScriptedDialogs dialogs;
    test::RecordingProgress progress;
    test::FakeVolumes volumes; // none
    QPointer<EditorWindow> window;

    explicit Editor(Language lang = Language::UA)
    {
        window = new EditorWindow(newConfiguration(8, lang), dialogs, progress, volumes);
        window->resize(1000, 700);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.data()));
        window->configuration().mtZone.setRecNo(1);
        view()->setFocus();
        QCOMPARE(QApplication::focusWidget(), view());
    }
    ~Editor() { delete window.data(); }

    RecordGrid *grid() const { return window->zonesPage()->grid(); }
    QTreeView *view() const { return grid()->view(); }
    QLineEdit *name() const { return window->zonesPage()->findChild<QLineEdit *>(QStringLiteral("edNameZone")); }
    QString storedName() const { return window->configuration().mtZone.at(0).NAMEZONE.str(); }
    static QWidget *focus() { return QApplication::focusWidget(); }
};

} // namespace

class KeyboardAccessTest : public QObject {
    Q_OBJECT
    test::WarningGuard m_warnings;

private slots:
    void enterOrSpaceOpensTheRowsPanel_data();
    void enterOrSpaceOpensTheRowsPanel();
    void enterPressesOkAndTheFocusReturnsToTheRow();
    void escapePressesCancelAndTheFocusReturnsToTheRow();
    void toolbarButtonsAreNamed();
    void fieldsAreNamedByTheirLabels();
    void tabFromTheMenuReachesTheGrid();
    void unlabelledZoneFieldsAreNamed_data();
    void unlabelledZoneFieldsAreNamed();
    void openPanelIsInTheAccessibilityTree();
    void focusAfterABox();
    void pictureButtonsAreNamedByTheirHints();
    void arrowsWalkTheMenuBothWays();
};

void KeyboardAccessTest::enterOrSpaceOpensTheRowsPanel_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void KeyboardAccessTest::enterOrSpaceOpensTheRowsPanel()
{
    QFETCH(int, key);
    Editor e;
    QTest::keyClick(e.view(), Qt::Key(key));
    QVERIFY(e.grid()->isDetailOpen());
    // The keys go on in the panel.
    QVERIFY(e.focus() && e.grid()->isAncestorOf(e.focus()) && e.focus() != e.view());
}

void KeyboardAccessTest::enterPressesOkAndTheFocusReturnsToTheRow()
{
    Editor e;
    QTest::keyClick(e.view(), Qt::Key_Return);
    QVERIFY(e.grid()->isDetailOpen());
    e.name()->setFocus();
    e.name()->selectAll();
    QTest::keyClicks(e.name(), QStringLiteral("Hall"));
    QTest::keyClick(e.name(), Qt::Key_Return);
    QVERIFY(!e.grid()->isDetailOpen());
    QCOMPARE(e.storedName(), QStringLiteral("Hall"));
    QCOMPARE(e.focus(), static_cast<QWidget *>(e.view()));
    QVERIFY(!qobject_cast<QToolButton *>(e.focus()));
}

void KeyboardAccessTest::escapePressesCancelAndTheFocusReturnsToTheRow()
{
    Editor e;
    const QString before = e.storedName();
    QTest::keyClick(e.view(), Qt::Key_Space);
    e.name()->setFocus();
    e.name()->selectAll();
    QTest::keyClicks(e.name(), QStringLiteral("Lost"));
    QTest::keyClick(e.name(), Qt::Key_Escape);
    QVERIFY(!e.grid()->isDetailOpen());
    QCOMPARE(e.storedName(), before);
    QCOMPARE(e.focus(), static_cast<QWidget *>(e.view()));
}

void KeyboardAccessTest::toolbarButtonsAreNamed()
{
    Editor e;
    QWidget *strip = e.window->findChild<QWidget *>(QStringLiteral("Panel2"));
    QVERIFY(strip);
    QStringList named;
    for (QToolButton *b : strip->findChildren<QToolButton *>()) {
        if (b->isHidden())
            continue;
        // A picture only, named by its hint.
        QCOMPARE(b->toolButtonStyle(), Qt::ToolButtonIconOnly);
        QVERIFY2(!b->toolTip().isEmpty(), qPrintable(b->objectName()));
        QCOMPARE(b->text(), b->toolTip());
        named << b->objectName();
    }
    named.sort();
    QCOMPARE(named, (QStringList{"SpeedButton2", "SpeedButton3", "SpeedButton4", "SpeedButton5", "SpeedButton6",
                                 "SpeedButtonCompare", "btnCauseEffect", "btnCheckConfiguration", "btnRedo",
                                 "btnUndo"}));
}

void KeyboardAccessTest::fieldsAreNamedByTheirLabels()
{
    Editor e;
    // A labelled field of a panel and a filter box of the event log.
    auto *time = e.window->findChild<QLabel *>(QStringLiteral("lbTimeVerZone"));
    QVERIFY(time);
    QVERIFY(time->buddy());
    int filters = 0;
    for (QLineEdit *edit : e.window->findChildren<QLineEdit *>())
        if (edit->objectName().startsWith(QLatin1String("filter_"))) {
            QVERIFY2(!edit->accessibleName().isEmpty(), qPrintable(edit->objectName()));
            ++filters;
        }
    QVERIFY(filters > 0);
}

// From the section menu, Tab goes on to the section's grid, where Enter
// opens the row's panel: the editor is used from the keyboard alone.
void KeyboardAccessTest::tabFromTheMenuReachesTheGrid()
{
    Editor e;
    auto *menu = e.window->findChild<RecordGrid *>(QStringLiteral("DBGridEh1"));
    QVERIFY(menu);
    menu->view()->setFocus();
    QCOMPARE(e.focus(), static_cast<QWidget *>(menu->view()));
    QStringList passed;
    for (int i = 0; i < 12 && e.focus() != e.view(); ++i) {
        QTest::keyClick(e.focus(), Qt::Key_Tab);
        passed << (e.focus() ? e.focus()->objectName() : QStringLiteral("(none)"));
    }
    QVERIFY2(e.focus() == e.view(), qPrintable(passed.join(u' ')));
    QTest::keyClick(e.focus(), Qt::Key_Return);
    QVERIFY(e.grid()->isDetailOpen());
}

// The zone panel's name and type fields have no label beside them: they
// carry names of their own, in the editor's language.
void KeyboardAccessTest::unlabelledZoneFieldsAreNamed_data()
{
    QTest::addColumn<Language>("lang");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    QTest::newRow("UA") << Language::UA << "Назва зони" << "Тип зони";
    QTest::newRow("RU") << Language::RU << "Название зоны" << "Тип зоны";
    QTest::newRow("EN") << Language::EN << "Zone name" << "Zone type";
}

void KeyboardAccessTest::unlabelledZoneFieldsAreNamed()
{
    QFETCH(Language, lang);
    QFETCH(QString, name);
    QFETCH(QString, type);
    Editor e(lang);
    auto *edit = e.window->findChild<QLineEdit *>(QStringLiteral("edNameZone"));
    auto *box = e.window->findChild<QComboBox *>(QStringLiteral("cbTypeZone"));
    QVERIFY(edit && box);
    QCOMPARE(QAccessible::queryAccessibleInterface(edit)->text(QAccessible::Name), name);
    QCOMPARE(box->accessibleName(), type);
    QCOMPARE(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Description), type);
}

// An item view reports only its cells to screen readers; the open panel is
// reported as one more child of its grid, and its fields lead back to it.
void KeyboardAccessTest::openPanelIsInTheAccessibilityTree()
{
    Editor e;
    QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(e.grid());
    QVERIFY(grid);
    QTest::keyClick(e.view(), Qt::Key_Return);
    QVERIFY(e.grid()->isDetailOpen());
    const int last = grid->childCount() - 1;
    QAccessibleInterface *holder = grid->child(last);
    QVERIFY(holder && holder->isValid());
    QCOMPARE(holder->object(), e.grid()->detailHolder());
    QCOMPARE(grid->indexOfChild(holder), last);
    QCOMPARE(holder->parent(), grid);
    QVERIFY(!holder->state().invisible);
    QVERIFY(holder->rect().width() > 0 && holder->rect().height() > 0);

    // The name field is found going down from the grid, and going up from
    // the field reaches the grid.
    QAccessibleInterface *field = QAccessible::queryAccessibleInterface(e.name());
    QList<QAccessibleInterface *> todo{holder};
    bool found = false;
    while (!todo.isEmpty() && !found) {
        QAccessibleInterface *n = todo.takeFirst();
        found = n->object() == e.name();
        for (int i = 0; i < n->childCount(); ++i)
            todo << n->child(i);
    }
    QVERIFY(found);
    QVERIFY(!field->state().invisible);
    QVERIFY(field->rect().width() > 0);
    QAccessibleInterface *up = field;
    while (up && up->object() != e.grid())
        up = up->parent();
    QVERIFY(up);

    // Closed, the panel is the grid's own hidden child again.
    QTest::keyClick(e.name(), Qt::Key_Escape);
    QVERIFY(!e.grid()->isDetailOpen());
    QVERIFY(!e.grid()->detailHolder());
    QAccessibleInterface *panel = QAccessible::queryAccessibleInterface(e.grid()->detailPanel());
    QCOMPARE(panel->parent(), grid);
    QVERIFY(panel->state().invisible);
}

// After a box closes the focus is back on the row the person worked on,
// never on the button that opened the box, where the next Space would press
// it again; a field of an open panel keeps it.
void KeyboardAccessTest::focusAfterABox()
{
    Editor e;
    // The toolbar's write to the panel, with no panel there: a message.
    auto *write = e.window->findChild<QToolButton *>(QStringLiteral("SpeedButton6"));
    QVERIFY(write);
    write->setFocus(Qt::TabFocusReason);
    QCOMPARE(e.focus(), static_cast<QWidget *>(write));
    QTest::keyClick(write, Qt::Key_Space);
    QCOMPARE(e.dialogs.shown.size(), size_t(1));
    QCOMPARE(e.focus(), static_cast<QWidget *>(e.view()));

    // A scenario's delete button, the question answered No: back on the
    // scenarios grid, where the person was.
    e.window->configuration().mtMenu.locateId(5);
    QCoreApplication::processEvents();
    RecordGrid *scenarios = e.window->scenariosPage()->scenarioGrid();
    QVERIFY(scenarios->isVisible());
    QTest::mouseClick(e.window->findChild<QPushButton *>(QStringLiteral("btnAddRecScenario")), Qt::LeftButton);
    scenarios->closeDetail();
    scenarios->view()->setFocus();
    auto *del = e.window->findChild<QPushButton *>(QStringLiteral("btnDelRecScenario"));
    QVERIFY(del && del->isEnabled());
    del->setFocus(Qt::TabFocusReason);
    e.dialogs.answers.push_back(false);
    QTest::keyClick(del, Qt::Key_Space);
    QCOMPARE(e.dialogs.shown.back().kind, QStringLiteral("question"));
    QCOMPARE(e.focus(), static_cast<QWidget *>(scenarios->view()));

    // A field of an open panel keeps the focus through a box.
    e.window->showZones();
    QCoreApplication::processEvents();
    e.view()->setFocus();
    QTest::keyClick(e.view(), Qt::Key_Return);
    QVERIFY(e.grid()->isDetailOpen());
    e.name()->setFocus();
    e.window->toolbar().writeToDevice();
    QCOMPARE(e.dialogs.shown.back().kind, QStringLiteral("message"));
    QCOMPARE(e.focus(), static_cast<QWidget *>(e.name()));
}

// Buttons that show a picture only (the channel priority arrows) are named
// by their hints; a button with a caption keeps the caption as its name.
void KeyboardAccessTest::pictureButtonsAreNamedByTheirHints()
{
    Editor e;
    for (const char *name : {"sbHigherPrior", "sbLowerPrior"}) {
        auto *b = e.window->findChild<QToolButton *>(QLatin1String(name));
        QVERIFY2(b && !b->toolTip().isEmpty(), name);
        QCOMPARE(QAccessible::queryAccessibleInterface(b)->text(QAccessible::Name), b->toolTip());
    }
    for (QAbstractButton *b : e.window->findChildren<QAbstractButton *>())
        if (!b->toolTip().isEmpty() || !b->text().isEmpty())
            QVERIFY2(!QAccessible::queryAccessibleInterface(b)->text(QAccessible::Name).isEmpty(),
                     qPrintable(b->objectName()));
    auto *add = e.window->findChild<QPushButton *>(QStringLiteral("btnAddRecScenario"));
    QVERIFY(add);
    QCOMPARE(QAccessible::queryAccessibleInterface(add)->text(QAccessible::Name), add->text());
}

// The arrows walk the section menu down to the event log and back up to the
// zones, each section once: a heading (which leads to the section below it)
// never sends Up back down.
void KeyboardAccessTest::arrowsWalkTheMenuBothWays()
{
    Editor e;
    QTreeView *menu = e.window->menuGrid()->view();
    menu->setFocus();
    Configuration &c = e.window->configuration();
    QCOMPARE(c.mtMenu.current().ID, 1);
    QList<int> down, up;
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(menu, Qt::Key_Down);
        down << c.mtMenu.current().ID;
    }
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(menu, Qt::Key_Up);
        up << c.mtMenu.current().ID;
    }
    QCOMPARE(down, (QList<int>{2, 7, 6, 5, 4, 3, 8}));
    QCOMPARE(up, (QList<int>{3, 4, 5, 6, 7, 2, 1}));
    QCOMPARE(e.window->navigation().currentSection(), EditorSection::Zones);
    QCOMPARE(e.focus(), static_cast<QWidget *>(menu));
}

QTEST_MAIN(KeyboardAccessTest)
#include "KeyboardAccessTest.moc"
