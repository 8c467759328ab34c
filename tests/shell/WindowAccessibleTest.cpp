// The program's own windows reach screen readers as windows; the widgets
// inside them and Qt's own windows keep their roles.

#include "ProgressWindow.h"
#include "SelectionWindow.h"
#include "SitesWindow.h"
#include "WindowAccessible.h"

#include "book/SiteBook.h"
#include "support/ScriptedDialogs.h"

#include <QAccessible>
#include <QDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace olvec;

// Asks Qt for the accessible interface of each widget and compares its role, first for a table of
// widgets and then for the Sites window.
class WindowAccessibleTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first interface is asked for, so that every test below sees the
    // installed handling.
    void initTestCase() { installWindowAccessible(); }

    // Each row holds a function rather than a widget, so the widget is made inside the test that
    // uses it. Roles are kept as int to fit a plain column.
    void roles_data()
    {
        QTest::addColumn<std::function<QWidget *(QWidget *holder)>>("make");
        QTest::addColumn<int>("role");
        using Make = std::function<QWidget *(QWidget *)>;
        const int window = int(QAccessible::Window);
        QTest::newRow("model choice") << Make([](QWidget *) { return new SelectionWindow; }) << window;
        QTest::newRow("progress") << Make([](QWidget *) { return new ProgressWindow; }) << window;
        QTest::newRow("a plain window") << Make([](QWidget *) { return new QWidget(nullptr, Qt::Window); }) << window;
        // The parent makes this an inner widget and not a window, so the role must stay Client.
        QTest::newRow("a plain widget inside one")
            << Make([](QWidget *holder) { return new QWidget(holder); }) << int(QAccessible::Client);
        QTest::newRow("a line edit") << Make([](QWidget *) { return new QLineEdit; }) << int(QAccessible::EditableText);
        QTest::newRow("a dialog") << Make([](QWidget *) { return new QDialog; }) << int(QAccessible::Dialog);
    }
    void roles()
    {
        QFETCH(std::function<QWidget *(QWidget *)>, make);
        QFETCH(int, role);
        QWidget holder(nullptr, Qt::Window);
        std::unique_ptr<QWidget> owned;
        QWidget *w = make(&holder);
        // A widget made inside the holder is deleted by it; one without a parent is taken over
        // here. Owning both kinds would delete the child twice.
        if (!w->parent())
            owned.reset(w);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        QVERIFY(iface);
        QCOMPARE(int(iface->role()), role);
    }

    // The Sites window, over a real book: a window, named by its caption.
    void sitesWindow()
    {
        QTemporaryDir dir;
        // Locals are destroyed in reverse order: the window goes before the dialogs and the book
        // it refers to, and the folder with the database goes last.
        SiteBook book(dir.filePath("sites.sqlite"));
        QVERIFY(book.open());
        test::ScriptedDialogs dialogs;
        SitesWindow w(book, dialogs, Language::UA);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&w);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Window);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Об'єкти"));
    }
};

QTEST_MAIN(WindowAccessibleTest)
#include "WindowAccessibleTest.moc"
