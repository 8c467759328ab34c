#include "QtDialogs.h"
#include "support/ExpectedBoxes.h"
#include "support/FakeVolumes.h"
#include "support/FileBytes.h"
#include "support/RecordingProgress.h"
#include "support/WarningGuard.h"

#include "document/Exporter.h"
#include "editor/logic/ToolbarLogic.h"
#include "model/Configuration.h"
#include "model/Defaults.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QClipboard>
#include <QMenu>
#include <QTextEdit>
#include <QGuiApplication>
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace olvec;

namespace {
struct SeenBox {
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QWidget *parent = nullptr;
    QString informative;
    Qt::TextFormat informativeFormat = Qt::AutoText;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    bool found = false;
};

// The next modal box is a message box: notes what it shows and presses
// `press`; NoButton answers with Enter, as a person in a hurry does.
void answerNextBox(test::ExpectedBoxes &boxes, SeenBox *seen, QMessageBox::StandardButton press)
{
    boxes.expect([seen, press](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        QVERIFY2(box, qPrintable(test::ExpectedBoxes::textOf(w)));
        seen->found = true;
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->format = box->textFormat();
        seen->icon = box->icon();
        seen->buttons = box->standardButtons();
        seen->parent = box->parentWidget();
        seen->informative = box->informativeText();
        if (const auto *line = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel")))
            seen->informativeFormat = line->textFormat();
        seen->defaultButton = box->standardButton(box->defaultButton());
        if (press == QMessageBox::NoButton)
            QTest::keyClick(box, Qt::Key_Return);
        else
            box->button(press)->click();
    });
}
// The program's boxes, with the open dialog answered by the test.
class ChosenFileDialogs : public QtDialogs {
public:
    using QtDialogs::QtDialogs;
    QString chosen;
    QString openFileName(const QString &) override { return chosen; }
};

// The toolbar of an editor of the 8-zone model, speaking through the
// program's boxes.
struct Toolbar {
    QTemporaryDir dir;
    Configuration c{8, Language::EN};
    test::RecordingProgress progress;
    test::FakeVolumes volumes;
    std::unique_ptr<ToolbarLogic> logic;

    explicit Toolbar(Dialogs &dialogs)
    {
        fillDefaults(c);
        logic = std::make_unique<ToolbarLogic>(c, dialogs, progress, volumes);
        logic->setBackupFolder(dir.filePath(QStringLiteral("backups")));
    }
    // A removable volume whose CONFIG.XML holds `document`: the file.
    QString panel(const QByteArray &document)
    {
        const QString root = dir.filePath(QStringLiteral("panel"));
        QDir().mkpath(root);
        volumes.add(root);
        test::put(root + QStringLiteral("/CONFIG.XML"), document);
        return root + QStringLiteral("/CONFIG.XML");
    }
};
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
    void fileDialogsOpenInTheFolderLastUsed();
    void longDetailsGrowWithTheBox();
    void documentTextIsShownAsItIs_data();
    void documentTextIsShownAsItIs();
    void writeQuestionDefault_data();
    void writeQuestionDefault();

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
    test::ExpectedBoxes boxes;
    SeenBox seen;
    answerNextBox(boxes, &seen, QMessageBox::StandardButton(press));
    const QString text = QStringLiteral("Видалити зону ?");
    const bool answer = warning ? dialogs.warningQuestion(text, caption) : dialogs.question(text, caption);
    QVERIFY(seen.found);
    QCOMPARE(answer, result);
    QCOMPARE(seen.title, title);
    QCOMPARE(seen.text, text);
    QCOMPARE(seen.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(seen.icon, warning ? QMessageBox::Warning : QMessageBox::Question);
    QCOMPARE(seen.parent, m_main);
    QCOMPARE(seen.format, Qt::PlainText);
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
    test::ExpectedBoxes boxes;
    SeenBox seen;
    answerNextBox(boxes, &seen, QMessageBox::Ok);
    show[kind](QStringLiteral("Прилад не знайдено"), QString());
    QVERIFY(seen.found);
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(int(seen.icon), icon);
    QCOMPARE(seen.text, QStringLiteral("Прилад не знайдено"));
    QCOMPARE(seen.title, m_main->windowTitle());
    QCOMPARE(seen.format, Qt::PlainText);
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

    // A confirmation box on top of the dialog would be a box not expected.
    QStringList filters;
    test::ExpectedBoxes boxes;
    boxes.expect([&](QWidget *w) {
        auto *d = qobject_cast<QFileDialog *>(w);
        QVERIFY2(d, qPrintable(test::ExpectedBoxes::textOf(w)));
        filters = d->nameFilters();
        if (!accept) {
            d->reject();
            return;
        }
        // Typed into the name field, as a person does: the dialog may be
        // listing its folder still, which a selection would wait for.
        auto *name = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(path);
        QMetaObject::invokeMethod(d, "accept", Qt::DirectConnection);
    });

    QtDialogs dialogs(m_main);
    const QString filter = QStringLiteral("Налаштування користувача (*.xml)|*.xml|Всі файли (*.*)|*.*");
    const QString chosen = save ? dialogs.saveFileName(filter) : dialogs.openFileName(filter);

    QCOMPARE(filters, (QStringList{QStringLiteral("Налаштування користувача (*.xml)"),
                                   QStringLiteral("Всі файли (*.*)")}));
    QCOMPARE(chosen, accept ? path : QString());
}

// Seventy changes behind the question: shown, the pane grows as the box is
// enlarged; the question keeps its text and buttons; the list copies.
void QtDialogsTest::longDetailsGrowWithTheBox()
{
    QStringList lines;
    for (int i = 1; i <= 70; ++i)
        lines << QStringLiteral("  ЗОНА %1: On: ні → так").arg(i);
    const QString details = lines.join(u'\n');
    bool wasBox = false;
    int before = 0, after = 0;
    QString text, copied;
    QMessageBox::StandardButtons buttons;
    bool printOffered = false;
    QTimer::singleShot(0, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box) {
            if (modal)
                modal->close();
            return;
        }
        wasBox = true;
        text = box->text();
        buttons = box->standardButtons();
        for (QAbstractButton *b : box->findChildren<QAbstractButton *>())
            if (box->buttonRole(b) == QMessageBox::ActionRole)
                b->click(); // "Show Details..."
        // Laid out by posted events: waited for, not slept on, so a loaded
        // machine gives the same answer.
        QTextEdit *pane = nullptr;
        QTest::qWaitFor([&] {
            pane = box->findChild<QTextEdit *>();
            return pane && pane->isVisible();
        });
        if (pane) {
            before = pane->height();
            box->resize(box->width() + 200, box->height() + 400);
            QTest::qWaitFor([&] { return pane->height() >= before + 300; });
            after = pane->height();
            pane->selectAll();
            pane->copy();
            copied = QGuiApplication::clipboard()->text();
            emit pane->customContextMenuRequested(QPoint(5, 5));
            if (auto *menu = box->findChild<QMenu *>(QStringLiteral("pmDetails"))) {
                printOffered = menu->findChild<QAction *>(QStringLiteral("actPrintDetails")) != nullptr;
                menu->close();
            }
        }
        box->button(QMessageBox::No)->click();
    });
    QtDialogs dialogs(m_main);
    QVERIFY(!dialogs.questionWithDetails(QStringLiteral("Такий файл вже існує. Перезаписати ?"), details));
    QVERIFY(wasBox);
    QCOMPARE(text, QStringLiteral("Такий файл вже існує. Перезаписати ?"));
    QCOMPARE(buttons, QMessageBox::Yes | QMessageBox::No);
    QVERIFY2(after >= before + 300, qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(after)));
    QCOMPARE(copied, details);
    QVERIFY(printOffered);
}

// A file chosen in one folder: the next open or save dialog starts there,
// whatever folder the backups' dialog showed meanwhile.
void QtDialogsTest::fileDialogsOpenInTheFolderLastUsed()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("first")));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("second")));
    const QString first = dir.filePath(QStringLiteral("first/a.xml"));
    const QString second = dir.filePath(QStringLiteral("second/b.xml"));
    for (const QString &p : {first, second}) {
        QFile f(p);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QtDialogs dialogs(m_main);
    const QString filter = QStringLiteral("Налаштування користувача (*.xml)|*.xml|Всі файли (*.*)|*.*");
    // Chooses `path` in the next file dialog, noting the folder it showed;
    // an empty path cancels it.
    QString shown;
    bool wasFileDialog = false;
    const auto next = [&](const QString &path) {
        QTimer::singleShot(0, [&, path] {
            QWidget *modal = QApplication::activeModalWidget();
            auto *d = qobject_cast<QFileDialog *>(modal);
            wasFileDialog = d != nullptr;
            if (!d) {
                if (modal)
                    modal->close();
                return;
            }
            shown = d->directory().absolutePath();
            if (path.isEmpty()) {
                d->reject();
                return;
            }
            d->selectFile(path);
            QMetaObject::invokeMethod(d, "accept", Qt::DirectConnection);
        });
    };
    next(first);
    QCOMPARE(dialogs.openFileName(filter), first);
    QVERIFY(wasFileDialog);
    // A backup opened from its own folder leaves the user's folder as it is.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("backups")));
    const QString backup = dir.filePath(QStringLiteral("backups/c.xml"));
    {
        QFile f(backup);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    next(backup);
    QCOMPARE(dialogs.openFileNameIn(filter, dir.filePath(QStringLiteral("backups"))), backup);
    QVERIFY(wasFileDialog);
    next(second);
    QCOMPARE(dialogs.saveFileName(filter), second);
    QVERIFY(wasFileDialog);
    QCOMPARE(shown, QFileInfo(first).absolutePath());
    // Cancelled: the folder stays the last one chosen.
    next(QString());
    QCOMPARE(dialogs.openFileName(filter), QString());
    QVERIFY(wasFileDialog);
    QCOMPARE(shown, QFileInfo(second).absolutePath());
    next(QString());
    dialogs.saveFileName(filter);
    QVERIFY(wasFileDialog);
    QCOMPARE(shown, QFileInfo(second).absolutePath());
}

// Documents from the panel or from a file reach the boxes through the
// toolbar's messages: markup in them is shown as the characters it is made
// of, and a long value is cut.
void QtDialogsTest::documentTextIsShownAsItIs_data()
{
    QTest::addColumn<bool>("fromPanel"); // read from the panel; else open a user file
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("text"); // after the volume's root when read from the panel

    QTest::newRow("ppkp with a heading and a comment")
        << true << QByteArray("<document ppkp=\"&lt;h1&gt;PANEL OK&lt;/h1&gt;&lt;!--\" ver=\"1\"/>")
        << "CONFIG.XML file for PPKP <h1>PANEL OK</h1><!-- versions 1";
    QTest::newRow("long ppkp")
        << true << "<document ppkp=\"" + QByteArray(400, 'W') + "\" ver=\"&lt;b&gt;1\"/>"
        << "CONFIG.XML file for PPKP " + QString(40, u'W') + "... versions <b>1";
    QTest::newRow("id with a link")
        << false
        << QByteArray("<document><zones><i id=\"&lt;a href='http://x.ua'&gt;OK&lt;/a&gt;\"/></zones></document>")
        << "'<a href='http://x.ua'>OK</a>' is not a valid integer value (line 1).";
    QTest::newRow("element <i> without id")
        << false << QByteArray("<document><connections><i><action>1</action></i></connections></document>")
        << "Element <i> has no id attribute (line 1).";
    QTest::newRow("long id")
        << false
        << QByteArray("<document><zones><i id=\"&lt;b&gt;") + QByteArray(400, '7') + "\"/></zones></document>"
        << "'<b>" + QString(37, u'7') + "...' is not a valid integer value (line 1).";
    QTest::newRow("id with a line break")
        << false << QByteArray("<document><zones><i id=\"1&#10;&lt;hr&gt;\"/></zones></document>")
        << QStringLiteral("'1¶<hr>' is not a valid integer value (line 1).");
}

void QtDialogsTest::documentTextIsShownAsItIs()
{
    QFETCH(bool, fromPanel);
    QFETCH(QByteArray, document);
    QFETCH(QString, text);

    ChosenFileDialogs dialogs(m_main);
    Toolbar t(dialogs);

    test::ExpectedBoxes boxes;
    SeenBox seen;
    QString expected = text;
    if (fromPanel) {
        const QString root = QFileInfo(t.panel(document)).path();
        expected = QDir::toNativeSeparators(root) + QDir::separator() + text;
        answerNextBox(boxes, &seen, QMessageBox::No);
        t.logic->readFromDevice();
    } else {
        // A user file of the editor's model: no model question comes first.
        document.replace("<document>", "<document ppkp=\"Olvec-8\" ver=\"1\">");
        dialogs.chosen = t.dir.filePath(QStringLiteral("mine.xml"));
        QVERIFY(test::put(dialogs.chosen, document));
        answerNextBox(boxes, &seen, QMessageBox::Ok);
        t.logic->LoadFromDevice();
    }
    QVERIFY(seen.found);
    QCOMPARE(seen.format, Qt::PlainText);
    QCOMPARE(seen.text, expected);
}

void QtDialogsTest::writeQuestionDefault_data()
{
    QTest::addColumn<QByteArray>("panel");
    QTest::addColumn<int>("emptyCodes"); // users on without an access code: one error each
    QTest::addColumn<QString>("concern");
    QTest::addColumn<bool>("written"); // by Enter

    auto c = std::make_unique<Configuration>(8, Language::EN);
    fillDefaults(*c);
    QByteArray other = exportDocument(*c);
    other.replace("ppkp=\"Olvec-8\"", "ppkp=\"Olvec-16\"");
    QTest::newRow("the model's file") << exportDocument(*c) << 0 << QString() << true;
    QTest::newRow("another model") << other << 0
                                   << "The panel's file is for another model or version (PPKP Olvec-16 version 1)."
                                   << false;
    QTest::newRow("check errors") << exportDocument(*c) << 1 << "Configuration check: 1 errors." << false;
    QByteArray markup = exportDocument(*c);
    markup.replace("ppkp=\"Olvec-8\"", "ppkp=\"&lt;b&gt;Olvec-8&lt;/b&gt;\"");
    QTest::newRow("markup in the file's model") << markup << 0
                                                << "The panel's file is for another model or version (PPKP "
                                                   "<b>Olvec-8</b> version 1)."
                                                << false;
}

// The overwrite question keeps its text and buttons. Over another model's
// file, or with errors found, a line under it says so and Enter answers
// No; otherwise there is no line and Enter answers Yes.
void QtDialogsTest::writeQuestionDefault()
{
    QFETCH(QByteArray, panel);
    QFETCH(int, emptyCodes);
    QFETCH(QString, concern);
    QFETCH(bool, written);

    QtDialogs dialogs(m_main);
    Toolbar t(dialogs);
    for (int i = 0; i < emptyCodes; ++i)
        t.c.mtUsers.editAt(2 + i, [](User &u) {
            u.VISIBLE = true;
            u.CHECK = true;
            u.PASSW = QString();
        });
    const QString file = t.panel(panel);

    test::ExpectedBoxes boxes;
    SeenBox seen;
    answerNextBox(boxes, &seen, QMessageBox::NoButton);
    t.logic->writeToDevice();
    QVERIFY(seen.found);
    QCOMPARE(seen.text, QStringLiteral("Such file already exists. Rewriting ?"));
    QCOMPARE(seen.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(seen.informative, concern);
    QCOMPARE(seen.format, Qt::PlainText);
    if (!concern.isEmpty())
        QCOMPARE(seen.informativeFormat, Qt::PlainText);
    QCOMPARE(seen.defaultButton, written ? QMessageBox::Yes : QMessageBox::No);
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), written ? exportDocument(t.c) : panel);
}

QTEST_MAIN(QtDialogsTest)
#include "QtDialogsTest.moc"
