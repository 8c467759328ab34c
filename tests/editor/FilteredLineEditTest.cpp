/*
 * Types and pastes into a real FilteredLineEdit on an exposed window and compares the text, the
 * refusals and the textEdited signals with what the chosen filter should let through. Field builds
 * the window and installs a filter that hands each key to one of three check functions and keeps
 * the refusals they return. The typing and paste tests then act on the edit and read both its text
 * and that list. The count tells a rejected key from one dropped in silence, which the text alone
 * cannot.
 */
#include "editor/logic/KeyFilters.h"
#include "editor/widgets/FilteredLineEdit.h"
#include "support/GuardedTest.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace olvec;

namespace {

// Crosses the data tables as an int, because no metatype is declared for it; the tests turn it
// back with Rule(rule).
enum class Rule { Phone, PhonePause, Digits };

// A field on its own window with a filter that records its refusals.
struct Field {
    // A maxLength of 0 sets no limit, which the paste row with a twelve-digit number relies on.
    explicit Field(Rule rule, int maxLength = 0)
    {
        window = std::make_unique<QWidget>();
        // Both edits are children of the window, so these raw pointers are valid for as long as
        // the window lives.
        edit = new FilteredLineEdit(window.get());
        other = new QLineEdit(window.get());
        other->move(0, 40);
        // The filter holds this, so a Field must stay where it was built; a moved one would leave
        // the filter writing to the old object.
        edit->setKeyFilter([this, rule, maxLength](const keys::EditText &f, QChar k) {
            keys::KeyResult r = rule == Rule::Phone        ? keys::CheckPhone(f, k, maxLength)
                                : rule == Rule::PhonePause ? keys::CheckPhonePause(f, k, maxLength)
                                                           : keys::CheckDigit(f, k, maxLength);
            if (!r.accepted)
                refusals << r.refusal;
            return r;
        });
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        edit->setFocus();
    }

    std::unique_ptr<QWidget> window;
    FilteredLineEdit *edit = nullptr;
    QLineEdit *other = nullptr;
    QList<keys::Refusal> refusals;
};

} // namespace

// Stands outside the namespaces, because the macro specialises a template of the global namespace.
Q_DECLARE_METATYPE(olvec::keys::Refusal)

class FilteredLineEditTest : public test::GuardedTest {
    Q_OBJECT

private slots:

    // A selLength of 0 puts the cursor at selStart instead of selecting. Refusals are counted per
    // key: of "12a3" the a is refused and the other three pass, giving "123" and 1.
    void typedKeysPassTheFilter_data()
    {
        QTest::addColumn<int>("rule");
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("refused");

        QTest::newRow("phone digits and leading plus") << int(Rule::Phone) << "" << 0 << 0 << "+380441" << "+380441" << 0;
        QTest::newRow("phone letter refused") << int(Rule::Phone) << "" << 0 << 0 << "12a3" << "123" << 1;
        QTest::newRow("second plus refused") << int(Rule::Phone) << "" << 0 << 0 << "+1+2" << "+12" << 1;
        QTest::newRow("digit in front of plus refused") << int(Rule::Phone) << "+12" << 0 << 0 << "5" << "+12" << 1;
        QTest::newRow("selected plus replaced by plus") << int(Rule::Phone) << "+12" << 0 << 1 << "+" << "+12" << 0;
        // The digit may go in front because the selected plus leaves with it: "+12" becomes "712",
        // while the row with an unselected plus refuses the digit.
        QTest::newRow("selected plus replaced by digit") << int(Rule::Phone) << "+12" << 0 << 1 << "7" << "712" << 0;
        QTest::newRow("selection in the middle replaced") << int(Rule::Phone) << "12345" << 1 << 3 << "9" << "195" << 0;
        QTest::newRow("pause mark refused for users") << int(Rule::Phone) << "12" << 2 << 0 << "d" << "12" << 1;
        // The filter may change a key as well as pass it: a typed d arrives as D, with no refusal.
        QTest::newRow("pause mark shown as capital") << int(Rule::PhonePause) << "12" << 2 << 0 << "dD" << "12DD" << 0;
        QTest::newRow("digits only") << int(Rule::Digits) << "" << 0 << 0 << "1-2 3" << "123" << 2;
    }
    void typedKeysPassTheFilter()
    {
        QFETCH(int, rule);
        QFETCH(QString, start);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QFETCH(int, refused);
        Field f{Rule(rule)};
        f.edit->setText(start);
        if (selLength > 0)
            f.edit->setSelection(selStart, selLength);
        else
            f.edit->setCursorPosition(selStart);
        // QLineEdit sends textEdited for edits by the user and not for setText, so the starting
        // text stays out of the spy.
        QSignalSpy edited(f.edit, &QLineEdit::textEdited);
        QTest::keyClicks(f.edit, typed);
        QCOMPARE(f.edit->text(), expected);
        QCOMPARE(f.refusals.size(), refused);
        // The section hears of every change the person made, and of no other.
        QCOMPARE(edited.isEmpty(), expected == start);
        if (!edited.isEmpty())
            QCOMPARE(edited.last().first().toString(), expected);
    }

    // With a limit of 4 the keys 5 and 6 vanish without a refusal, so a full field is not reported
    // the way a wrong character is.
    void fullFieldTakesNoMore()
    {
        Field f{Rule::Digits, 4};
        QTest::keyClicks(f.edit, QStringLiteral("123456"));
        QCOMPARE(f.edit->text(), QStringLiteral("1234"));
        QVERIFY(f.refusals.isEmpty());
    }

    // Left puts the cursor between 3 and 4, so Backspace takes the 3 and leaves "124"; Home and
    // Delete then take the 1. None of these keys may end up as a refusal.
    void backspaceAndCursorKeysStillWork()
    {
        Field f{Rule::Digits};
        QTest::keyClicks(f.edit, QStringLiteral("1234"));
        QTest::keyClick(f.edit, Qt::Key_Left);
        QTest::keyClick(f.edit, Qt::Key_Backspace);
        QCOMPARE(f.edit->text(), QStringLiteral("124"));
        QTest::keyClick(f.edit, Qt::Key_Home);
        QTest::keyClick(f.edit, Qt::Key_Delete);
        QCOMPARE(f.edit->text(), QStringLiteral("24"));
        QVERIFY(f.refusals.isEmpty());
    }

    void pasteGoesThroughTheFilter_data()
    {
        QTest::addColumn<int>("rule");
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("refused");
        QTest::addColumn<bool>("viaMenu");

        // Each case runs through the shortcut and through the menu with the same expectations, so
        // the two ways of pasting cannot drift apart unnoticed.
        for (bool menu : {false, true}) {
            const char *how = menu ? "context menu: " : "Ctrl+V: ";
            QTest::newRow(QByteArray(how).append("digits appended").constData())
                << int(Rule::Digits) << "12" << false << "345" << "12345" << 0 << menu;
            // A paste is taken or refused as a whole: the valid 3 and 4 are not picked out of
            // "3a4", and the attempt counts as one refusal.
            QTest::newRow(QByteArray(how).append("letters refused whole").constData())
                << int(Rule::Digits) << "12" << false << "3a4" << "12" << 1 << menu;
            QTest::newRow(QByteArray(how).append("number with line break").constData())
                << int(Rule::Phone) << "" << false << "+380441234567\r\n" << "+380441234567" << 0 << menu;
            QTest::newRow(QByteArray(how).append("plus in the middle refused").constData())
                << int(Rule::Phone) << "12" << false << "+3" << "12" << 1 << menu;
            QTest::newRow(QByteArray(how).append("selection replaced").constData())
                << int(Rule::Phone) << "+12" << true << "+44" << "+44" << 0 << menu;
        }
    }
    void pasteGoesThroughTheFilter()
    {
        QFETCH(int, rule);
        QFETCH(QString, start);
        QFETCH(bool, selectAll);
        QFETCH(QString, clipboard);
        QFETCH(QString, expected);
        QFETCH(int, refused);
        QFETCH(bool, viaMenu);
        Field f{Rule(rule)};
        f.edit->setText(start);
        if (selectAll)
            f.edit->selectAll();
        QGuiApplication::clipboard()->setText(clipboard);
        QSignalSpy edited(f.edit, &QLineEdit::textEdited);
        if (viaMenu) {
            std::unique_ptr<QMenu> menu(f.edit->createFilteredContextMenu());
            // Looked up by object name, so the wording of the menu plays no part.
            QAction *paste = menu->findChild<QAction *>(QStringLiteral("edit-paste"));
            QVERIFY(paste);
            // A disabled action ignores trigger(), which would look just like a refusal by the
            // filter in the rows that expect no change.
            QVERIFY(paste->isEnabled());
            paste->trigger();
        } else {
            QTest::keyClick(f.edit, Qt::Key_V, Qt::ControlModifier);
        }
        QCOMPARE(f.edit->text(), expected);
        QCOMPARE(f.refusals.size(), refused);
        QCOMPARE(edited.isEmpty(), expected == start);
    }

    void dropsAreRefusedOnFilteredFields()
    {
        Field f{Rule::Digits};
        QVERIFY(!f.edit->acceptDrops());
        FilteredLineEdit plain;
        QVERIFY(plain.acceptDrops());
    }

    void releaseAndExitAreReported()
    {
        Field f{Rule::Digits};
        QSignalSpy released(f.edit, &FilteredLineEdit::keyReleased);
        QSignalSpy exited(f.edit, &FilteredLineEdit::exited);
        QTest::keyClick(f.edit, Qt::Key_1);
        QCOMPARE(released.size(), 1);
        QCOMPARE(exited.size(), 0);
        // Focus changes reach widgets of the active window, so it is activated before the focus
        // goes to the edit and on to the other field.
        f.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        f.edit->setFocus(Qt::OtherFocusReason);
        f.other->setFocus(Qt::TabFocusReason);
        QCOMPARE(exited.size(), 1);
    }
};

QTEST_MAIN(FilteredLineEditTest)
#include "FilteredLineEditTest.moc"
