/*
 * Drives a real editor window and checks that tables reach the configuration, and leave it,
 * through the controls a person uses: Ctrl+V on a grid, and the import and export actions of a
 * grid's view. Each test builds its own Editor, puts the answers and file names into the scripted
 * dialogs before the key or action that opens them, and lets the events settle. It then compares
 * the configuration, the boxes shown and the number of undo steps with what they were before.
 */
#include "SectionFixture.h"
#include "editor/EditorWindow.h"
#include "editor/logic/CommUserMessages.h"
#include "editor/logic/EditHistory.h"
#include "editor/logic/TableTexts.h"
#include "editor/pages/UsersPage.h"
#include "editor/pages/ZonesPage.h"
#include "editor/widgets/RecordGrid.h"
#include "support/FakeVolumes.h"
#include "support/RecordingProgress.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

using namespace olvec;
using olvec::test::u8;

namespace {

namespace tt = texts::table;

// Searches by ID instead of taking the ID as a position in the table. The ID has to exist, as the
// index found goes straight to at().
const User &userAt(const Configuration &c, int id)
{
    return c.mtUsers.at(c.mtUsers.indexWhere([id](const User &u) { return u.ID == id; }));
}

// An 8-zone editor as the program makes it, offscreen.
struct Editor {
    test::ScriptedDialogs dialogs;
    test::RecordingProgress progress;
    test::FakeVolumes volumes;
    // A folder of its own for each Editor, removed with its files when the test ends.
    QTemporaryDir files;
    // Becomes null if the window is destroyed by other means, and the delete in the destructor
    // then does nothing.
    QPointer<EditorWindow> window;

    Editor()
    {
        window = new EditorWindow(newConfiguration(8, Language::UA), dialogs, progress, volumes);
        window->resize(1000, 700);
        window->show();
        // Focus and key presses need a window that is really up, so nothing goes on before it is
        // exposed.
        QVERIFY(QTest::qWaitForWindowExposed(window.data()));
        settle();
    }
    ~Editor() { delete window.data(); }

    static void settle()
    {
        // Handling one event can post another, so a single pass may leave work waiting; the
        // further passes pick it up.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    Configuration &c() { return window->configuration(); }
    EditHistory &history() { return window->history(); }
    QTreeView *zonesView() { return window->zonesPage()->grid()->view(); }
    QString name(int zone) { return test::zoneAt(c(), zone).NAMEZONE.str(); }
    QStringList names()
    {
        // Zone z lands at index z - 1, which is how the tests address single names in the list.
        QStringList out;
        for (int z = 1; z <= 8; ++z)
            out << name(z);
        return out;
    }
    QAction *action(QWidget *view, const char *name)
    {
        // Looks only at the actions added to the view itself, not at those of its child widgets or
        // of the window.
        for (QAction *a : view->actions())
            if (a->objectName() == QLatin1String(name))
                return a;
        return nullptr;
    }
    // Rows copied from a spreadsheet, pasted with Ctrl+V on zone `zone`'s row.
    void paste(int zone, const QString &rows)
    {
        // The paste starts at the current record. Record numbers count from 1 here, so the zone's
        // number serves as one, and the events settle before the key so that the window has
        // followed the move.
        c().mtZone.setRecNo(zone);
        settle();
        QApplication::clipboard()->setText(rows);
        // Qt matches shortcuts against the widget in focus, so the focus is set before the key is
        // sent.
        zonesView()->setFocus();
        QTest::keyClick(zonesView(), Qt::Key_V, Qt::ControlModifier);
        settle();
    }
};

} // namespace

class TableEditorTest : public QObject {
    Q_OBJECT

private slots:
    // Three rows copied from a spreadsheet fill zones 2 to 4 after the change
    // list, as one step that one undo takes back.
    void pasteThreeRowsIsOneStep_data()
    {
        // The column "zone" is the row the paste starts on and "first" the first zone expected to
        // change. From zone 6 the three rows fill 6, 7 and 8, the last start at which all of them
        // fit.
        QTest::addColumn<int>("zone");
        QTest::addColumn<int>("first");
        QTest::newRow("from the first zone") << 1 << 1;
        QTest::newRow("from zone 2") << 2 << 2;
        QTest::newRow("from the sixth, the last three") << 6 << 6;
    }
    void pasteThreeRowsIsOneStep()
    {
        QFETCH(int, zone);
        QFETCH(int, first);
        Editor e;
        const QStringList before = e.names();
        // Only the difference is compared, so the steps a new window may already hold do not
        // matter.
        const int steps = e.history().undoCount();
        e.dialogs.answers = {true};
        // One column without a header is taken as names. The line break at the end closes the
        // third row and must not count as a fourth, which would find no record when the paste
        // starts at zone 6.
        e.paste(zone, u8("Хол\nСклад\nКотельня\n"));
        QCOMPARE(e.dialogs.shown.size(), size_t(1));
        const auto &box = e.dialogs.shown.front();
        QCOMPARE(box.kind, QStringLiteral("question"));
        QVERIFY2(box.text.contains(u8("Котельня")), qPrintable(box.text));
        QVERIFY(box.text.startsWith(tt::previewQuestion(Language::UA)));
        QStringList expected = before;
        // Zones count from 1 and the list from 0: with first = 2 the indexes 1, 2 and 3 change,
        // which are zones 2 to 4.
        expected[first - 1] = u8("Хол");
        expected[first] = u8("Склад");
        expected[first + 1] = u8("Котельня");
        QCOMPARE(e.names(), expected);
        QCOMPARE(e.history().undoCount(), steps + 1);
        // The grid shows the new names.
        const QAbstractItemModel *m = e.zonesView()->model();
        // Any cell will do, so the test does not depend on the order of the grid's columns.
        bool shown = false;
        for (int r = 0; r < m->rowCount(); ++r)
            for (int col = 0; col < m->columnCount(); ++col)
                shown = shown || m->index(r, col).data().toString().contains(u8("Котельня"));
        QVERIFY(shown);
        QVERIFY(e.history().undo());
        Editor::settle();
        QCOMPARE(e.names(), before);
    }

    // The users grid: its first and last listed user, and one row past them.
    void pasteIntoUsers()
    {
        Editor e;
        QTreeView *view = e.window->usersPage()->grid()->view();
        // Moving the menu's current record is what brings the users page to the front; its view
        // has to be visible before it can take the focus.
        e.c().mtMenu.locate([](const MenuRecord &r) { return r.ID == int(EditorSection::Users); });
        Editor::settle();
        QVERIFY(view->isVisible());
        e.c().mtUsers.setRecNo(1);
        Editor::settle();
        // User 3 is in the table but not VISIBLE, so the third row falls past the listed users. It
        // has to be refused, not switch user 3 on.
        QApplication::clipboard()->setText(u8("Директор\nОхорона\nЗайвий\n"));
        e.dialogs.answers = {true};
        const int steps = e.history().undoCount();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
        Editor::settle();
        QCOMPARE(e.dialogs.shown.size(), size_t(1));
        // Without a header the first pasted line is row 1, so the refused one is named as row 3.
        QVERIFY2(e.dialogs.shown.front().text.contains(tt::rowRefused(Language::UA).arg(3).arg(
                     tt::beyondRecords(Language::UA))),
                 qPrintable(e.dialogs.shown.front().text));
        QCOMPARE(userAt(e.c(), 1).NAMEUSER.str(), u8("Директор"));
        QCOMPARE(userAt(e.c(), 2).NAMEUSER.str(), u8("Охорона"));
        QVERIFY(!userAt(e.c(), 3).VISIBLE);
        QCOMPARE(e.history().undoCount(), steps + 1);
    }

    void cancelChangesNothing_data()
    {
        QTest::addColumn<bool>("paste");
        QTest::newRow("paste") << true;
        QTest::newRow("import") << false;
    }
    void cancelChangesNothing()
    {
        QFETCH(bool, paste);
        Editor e;
        const QStringList before = e.names();
        const int steps = e.history().undoCount();
        e.dialogs.answers = {false};
        if (paste) {
            e.paste(1, u8("Хол\nСклад\n"));
        } else {
            const QString path = e.files.filePath(QStringLiteral("t.csv"));
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(u8("Зона;Назва зони\n1;Хол\n").toUtf8());
            // Closing writes out what is still buffered, so the import reads the whole file.
            f.close();
            e.dialogs.openNames = {path};
            e.action(e.zonesView(), "actTableImport")->trigger();
            Editor::settle();
        }
        // The one box is the question that was answered No; choosing the file does not count among
        // the boxes shown.
        QCOMPARE(e.dialogs.shown.size(), size_t(1));
        QCOMPARE(e.names(), before);
        QCOMPARE(e.history().undoCount(), steps);
        QVERIFY(!e.window->isModified());
    }

    // The import from a file through the section's menu: the refused row is
    // named beside the change list, and Yes applies the rest.
    void importFromFile()
    {
        Editor e;
        const QString path = e.files.filePath(QStringLiteral("users.csv"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // User 2 comes twice, once with an empty code and once with the code user 1 holds, and
        // both rows are refused. That code is read from the configuration, so the clash does not
        // rest on a fixed number. The row for user 3 is good and switches the user on.
        f.write(QStringLiteral("user,name,on,code\n2,Охорона,,\n2,Охорона,,%1\n3,Варта,1,4321\n")
                    .arg(userAt(e.c(), 1).PASSW.str())
                    .toUtf8());
        f.close();
        QTreeView *view = e.window->usersPage()->grid()->view();
        e.dialogs.openNames = {path};
        e.dialogs.answers = {true};
        const int steps = e.history().undoCount();
        // The users page is not brought to the front first: trigger() needs neither focus nor a
        // visible view, unlike a key press.
        e.action(view, "actTableImport")->trigger();
        Editor::settle();
        QCOMPARE(e.dialogs.shown.size(), size_t(1));
        const auto &box = e.dialogs.shown.front();
        QVERIFY2(box.text.contains(tt::refusedHeading(Language::UA)), qPrintable(box.text));
        QVERIFY2(box.text.contains(texts::userMessages::codeEmpty(Language::UA)), qPrintable(box.text));
        QVERIFY2(box.text.contains(texts::userMessages::duplicateCode(Language::UA)), qPrintable(box.text));
        QVERIFY(!box.concern.isEmpty());
        QCOMPARE(userAt(e.c(), 3).NAMEUSER.str(), u8("Варта"));
        QVERIFY(userAt(e.c(), 3).VISIBLE);
        // A refused row is dropped whole: its name was acceptable, yet it must not get in beside
        // the bad code.
        QVERIFY(userAt(e.c(), 2).NAMEUSER.str() != u8("Охорона"));
        QCOMPARE(e.history().undoCount(), steps + 1);
    }

    // Export asks for the access codes only on the users section.
    void exportToFile_data()
    {
        QTest::addColumn<bool>("users");
        QTest::addColumn<bool>("codes");
        QTest::newRow("zones") << false << false;
        QTest::newRow("users without codes") << true << false;
        QTest::newRow("users with codes") << true << true;
    }
    void exportToFile()
    {
        QFETCH(bool, users);
        QFETCH(bool, codes);
        Editor e;
        const QString path = e.files.filePath(QStringLiteral("out.csv"));
        e.dialogs.saveNames = {path};
        // An answer is set only where a question is expected; the last check holds the zones
        // export to no box at all.
        if (users)
            e.dialogs.answers = {codes};
        QTreeView *view = users ? e.window->usersPage()->grid()->view() : e.zonesView();
        e.action(view, "actTableExport")->trigger();
        Editor::settle();
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        // The mark at the start takes three bytes; they are skipped so that the header begins with
        // its first title.
        const QString header = QString::fromUtf8(bytes.mid(3)).section(u'\n', 0, 0);
        QCOMPARE(header.contains(tt::accessCode(Language::UA)), codes);
        QCOMPARE(header.startsWith(users ? tt::user(Language::UA) : tt::zone(Language::UA)), true);
        QCOMPARE(e.dialogs.shown.size(), size_t(users ? 1 : 0));
    }
};

// The window needs a full QApplication, which this macro creates. The moc output is included below
// because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TableEditorTest)
#include "TableEditorTest.moc"
