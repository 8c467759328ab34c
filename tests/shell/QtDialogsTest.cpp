#include "QtDialogs.h"
#include "support/WarningGuard.h"

#include <QAbstractButton>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace olvec;

namespace {
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QWidget *parent = nullptr;
    bool found = false;
};

// Waits for the next modal message box, notes what it shows and presses
// `press`.
void answerNextBox(SeenBox *seen, QMessageBox::StandardButton press)
{
    QTimer::singleShot(0, [seen, press] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen->found = true;
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->icon = box->icon();
        seen->buttons = box->standardButtons();
        seen->parent = box->parentWidget();
        box->button(press)->click();
    });
}
} // namespace

class QtDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void convertsPipeFilters_data();
    void convertsPipeFilters();
    void questionsHaveYesAndNo_data();
    void questionsHaveYesAndNo();
    void plainBoxes_data();
    void plainBoxes();
    void fileDialogs_data();
    void fileDialogs();

private:
    test::WarningGuard m_guard;
    QMainWindow *m_main = nullptr;
};

void QtDialogsTest::initTestCase()
{
    m_main = new QMainWindow;
    m_main->setWindowTitle(QStringLiteral("QUELMAR Програмування пожежного обладнання"));
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main));
}

void QtDialogsTest::cleanupTestCase()
{
    delete m_main;
}

void QtDialogsTest::cleanup()
{
    const QStringList warnings = m_guard.take();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
}

void QtDialogsTest::convertsPipeFilters_data()
{
    QTest::addColumn<QString>("pipe");
    QTest::addColumn<QString>("qt");

    QTest::newRow("configuration files")
        << "Налаштування користувача (*.xml)|*.xml|Всі файли (*.*)|*.*"
        << "Налаштування користувача (*.xml);;Всі файли (*.*)";
    QTest::newRow("event log") << "Налаштування користувача (*.txt)|*.txt|Всі файли (*.*)|*.*"
                               << "Налаштування користувача (*.txt);;Всі файли (*.*)";
    QTest::newRow("description without patterns") << "XML files|*.xml" << "XML files (*.xml)";
    QTest::newRow("several patterns") << "Logs|*.txt;*.log" << "Logs (*.txt *.log)";
    QTest::newRow("patterns named with ;") << "Logs (*.txt;*.log)|*.txt;*.log" << "Logs (*.txt *.log)";
    QTest::newRow("description names other patterns") << "Text (*.txt)|*.log" << "Text (*.txt) (*.log)";
    QTest::newRow("empty description") << "|*.xml" << "(*.xml)";
    QTest::newRow("description without pattern at end") << "A (*.a)|*.a|Anything" << "A (*.a);;Anything";
    QTest::newRow("empty") << "" << "";
}

void QtDialogsTest::convertsPipeFilters()
{
    QFETCH(QString, pipe);
    QFETCH(QString, qt);
    QCOMPARE(QtDialogs::qtFilter(pipe), qt);
}

void QtDialogsTest::questionsHaveYesAndNo_data()
{
    QTest::addColumn<bool>("warning");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("press");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("title");

    const QString app = QStringLiteral("QUELMAR Програмування пожежного обладнання");
    QTest::newRow("question Yes") << false << "Увага" << int(QMessageBox::Yes) << true << "Увага";
    QTest::newRow("question No, no caption") << false << "" << int(QMessageBox::No) << false << app;
    QTest::newRow("warning Yes, no caption") << true << "" << int(QMessageBox::Yes) << true << app;
    QTest::newRow("warning No") << true << "Warning" << int(QMessageBox::No) << false << "Warning";
}

void QtDialogsTest::questionsHaveYesAndNo()
{
    QFETCH(bool, warning);
    QFETCH(QString, caption);
    QFETCH(int, press);
    QFETCH(bool, result);
    QFETCH(QString, title);

    QtDialogs dialogs(m_main);
    SeenBox seen;
    answerNextBox(&seen, QMessageBox::StandardButton(press));
    const QString text = QStringLiteral("Видалити зону ?");
    const bool answer = warning ? dialogs.warningQuestion(text, caption) : dialogs.question(text, caption);
    QVERIFY(seen.found);
    QCOMPARE(answer, result);
    QCOMPARE(seen.title, title);
    QCOMPARE(seen.text, text);
    QCOMPARE(seen.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(seen.icon, warning ? QMessageBox::Warning : QMessageBox::Question);
    QCOMPARE(seen.parent, m_main);
}

void QtDialogsTest::plainBoxes_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("icon");
    QTest::newRow("message") << 0 << int(QMessageBox::NoIcon);
    QTest::newRow("information") << 1 << int(QMessageBox::Information);
    QTest::newRow("warning") << 2 << int(QMessageBox::Warning);
    QTest::newRow("error") << 3 << int(QMessageBox::Critical);
}

void QtDialogsTest::plainBoxes()
{
    QFETCH(int, kind);
    QFETCH(int, icon);

    QtDialogs dialogs(m_main);
    const std::function<void(const QString &, const QString &)> show[] = {
        [&](const QString &t, const QString &c) { dialogs.message(t, c); },
        [&](const QString &t, const QString &c) { dialogs.information(t, c); },
        [&](const QString &t, const QString &c) { dialogs.warning(t, c); },
        [&](const QString &t, const QString &c) { dialogs.error(t, c); },
    };
    SeenBox seen;
    answerNextBox(&seen, QMessageBox::Ok);
    show[kind](QStringLiteral("Прилад не знайдено"), QString());
    QVERIFY(seen.found);
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(int(seen.icon), icon);
    QCOMPARE(seen.text, QStringLiteral("Прилад не знайдено"));
    QCOMPARE(seen.title, m_main->windowTitle());
}

void QtDialogsTest::fileDialogs_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("name");

    QTest::newRow("open a file") << false << true << "config.xml";
    QTest::newRow("open cancelled") << false << false << "config.xml";
    // The export asks about existing files itself: no second question.
    QTest::newRow("save over an existing file") << true << true << "config.xml";
    QTest::newRow("save a new name") << true << true << "new.xml";
    QTest::newRow("save cancelled") << true << false << "new.xml";
}

void QtDialogsTest::fileDialogs()
{
    QFETCH(bool, save);
    QFETCH(bool, accept);
    QFETCH(QString, name);

    QTemporaryDir dir;
    {
        QFile existing(dir.filePath(QStringLiteral("config.xml")));
        QVERIFY(existing.open(QIODevice::WriteOnly));
    }
    const QString path = dir.filePath(name);

    QStringList filters;
    int extraBoxes = 0;
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!d)
            return;
        filters = d->nameFilters();
        if (!accept) {
            d->reject();
            return;
        }
        d->selectFile(path);
        // A confirmation box would come up on top of the dialog.
        QTimer::singleShot(0, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                ++extraBoxes;
                box->button(QMessageBox::Yes)->click();
            }
        });
        QMetaObject::invokeMethod(d, "accept", Qt::DirectConnection);
    });

    QtDialogs dialogs(m_main);
    const QString filter = QStringLiteral("Налаштування користувача (*.xml)|*.xml|Всі файли (*.*)|*.*");
    const QString chosen = save ? dialogs.saveFileName(filter) : dialogs.openFileName(filter);

    QCOMPARE(filters, (QStringList{QStringLiteral("Налаштування користувача (*.xml)"),
                                   QStringLiteral("Всі файли (*.*)")}));
    QCOMPARE(chosen, accept ? path : QString());
    QCOMPARE(extraBoxes, 0);
}

QTEST_MAIN(QtDialogsTest)
#include "QtDialogsTest.moc"
