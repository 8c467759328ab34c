// The choice among several items as the program shows it: a modal list
// with OK and Cancel, parented to the main window.
#include "QtDialogs.h"
#include "support/ExpectedBoxes.h"
#include "support/WarningGuard.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

using namespace olvec;

namespace {

struct Seen {
    bool found = false;
    QString title;
    QString label;
    QStringList items;
    bool editable = true;
    QWidget *parent = nullptr;
    QLineEdit::EchoMode echo = QLineEdit::Normal;
};

// The next modal box is a list: notes what it shows, then picks `pick` and
// presses OK, or presses Cancel when `pick` is empty.
void answerNextChoice(test::ExpectedBoxes &boxes, Seen *seen, const QString &pick)
{
    boxes.expect([seen, pick](QWidget *w) {
        auto *d = qobject_cast<QInputDialog *>(w);
        QVERIFY2(d, qPrintable(test::ExpectedBoxes::textOf(w)));
        seen->found = true;
        seen->title = d->windowTitle();
        seen->label = d->labelText();
        seen->items = d->comboBoxItems();
        seen->editable = d->isComboBoxEditable();
        seen->parent = d->parentWidget();
        if (pick.isEmpty()) {
            d->reject();
            return;
        }
        d->setTextValue(pick);
        d->accept();
    });
}

// The next modal box is a line to type in: notes what it shows, types
// `typed` as a person would, then presses OK, or Cancel when `ok` is false.
void answerNextInput(test::ExpectedBoxes &boxes, Seen *seen, const QString &typed, bool ok)
{
    boxes.expect([seen, typed, ok](QWidget *w) {
        auto *d = qobject_cast<QInputDialog *>(w);
        QVERIFY2(d, qPrintable(test::ExpectedBoxes::textOf(w)));
        seen->found = true;
        seen->title = d->windowTitle();
        seen->label = d->labelText();
        seen->parent = d->parentWidget();
        auto *line = d->findChild<QLineEdit *>();
        QVERIFY(line);
        seen->echo = line->echoMode();
        QTest::keyClicks(line, typed);
        if (ok)
            d->accept();
        else
            d->reject();
    });
}

} // namespace

class QtDialogsChoiceTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_main = new QMainWindow;
        m_main->setWindowTitle(QStringLiteral("Main"));
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main));
    }
    void cleanupTestCase() { delete m_main; }
    void cleanup()
    {
        const QStringList warnings = m_guard.take();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
    }

    void choice_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("pick"); // empty: Cancel
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("title");
        QTest::newRow("the first") << QString() << "PANEL (/media/panel)" << 0 << "Main";
        QTest::newRow("the second") << "Drives" << "/media/backup" << 1 << "Drives";
        QTest::newRow("cancelled") << QString() << QString() << -1 << "Main";
    }
    void choice()
    {
        QFETCH(QString, caption);
        QFETCH(QString, pick);
        QFETCH(int, result);
        QFETCH(QString, title);
        QtDialogs dialogs(m_main);
        const QStringList items{"PANEL (/media/panel)", "/media/backup"};
        test::ExpectedBoxes boxes;
        Seen seen;
        answerNextChoice(boxes, &seen, pick);
        QCOMPARE(dialogs.choice("Which drive?", items, caption), result);
        QVERIFY(seen.found);
        QCOMPARE(seen.title, title);
        QCOMPARE(seen.label, QString("Which drive?"));
        QCOMPARE(seen.items, items);
        QVERIFY(!seen.editable);
        QCOMPARE(seen.parent, static_cast<QWidget *>(m_main));
    }

    void nothingToChoose()
    {
        QtDialogs dialogs(m_main);
        QCOMPARE(dialogs.choice("Which drive?", {}), -1);
    }

    // A line typed as a person types it: never longer than its limit; OK
    // with nothing typed is the empty text, Cancel none.
    void textInput_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("result");
        QTest::newRow("a name") << "Hotel" << true << "Hotel";
        QTest::newRow("up to the limit") << "123456" << true << "123456";
        QTest::newRow("one over the limit") << "1234567" << true << "123456";
        QTest::newRow("nothing typed") << "" << true << "";
        QTest::newRow("cancelled") << "Hotel" << false << "";
    }
    void textInput()
    {
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        QFETCH(QString, result);
        QtDialogs dialogs(m_main);
        test::ExpectedBoxes boxes;
        Seen seen;
        answerNextInput(boxes, &seen, typed, ok);
        const std::optional<QString> got = dialogs.textInput("The new site's name:", 6, "Site book");
        QVERIFY(seen.found);
        QCOMPARE(seen.title, QStringLiteral("Site book"));
        QCOMPARE(seen.label, QStringLiteral("The new site's name:"));
        QCOMPARE(seen.parent, static_cast<QWidget *>(m_main));
        QCOMPARE(seen.echo, QLineEdit::Normal);
        QCOMPARE(got.has_value(), ok);
        if (ok)
            QCOMPARE(*got, result);
    }

    // A password typed as dots, whole: OK with nothing typed is the empty
    // text, Cancel none.
    void passwordInput_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ok");
        QTest::newRow("a password") << "s3cr=t;'x" << true;
        QTest::newRow("a long one") << QString(300, u'p') << true;
        QTest::newRow("nothing typed") << "" << true;
        QTest::newRow("cancelled") << "s3cr=t" << false;
    }
    void passwordInput()
    {
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        QtDialogs dialogs(m_main);
        test::ExpectedBoxes boxes;
        Seen seen;
        answerNextInput(boxes, &seen, typed, ok);
        const std::optional<QString> got = dialogs.passwordInput("The password of tech:", "Server");
        QVERIFY(seen.found);
        QCOMPARE(seen.title, QStringLiteral("Server"));
        QCOMPARE(seen.label, QStringLiteral("The password of tech:"));
        QCOMPARE(seen.parent, static_cast<QWidget *>(m_main));
        QCOMPARE(seen.echo, QLineEdit::Password);
        QCOMPARE(got.has_value(), ok);
        if (ok)
            QCOMPARE(*got, typed);
    }

private:
    test::WarningGuard m_guard;
    QMainWindow *m_main = nullptr;
};

QTEST_MAIN(QtDialogsChoiceTest)
#include "QtDialogsChoiceTest.moc"
