// The boxes of the safe panel write and of the comparison, as the program
// shows them.
#include "QtDialogs.h"
#include "ReportWindow.h"
#include "support/ExpectedBoxes.h"
#include "support/FakeVolumes.h"
#include "support/RecordingProgress.h"

#include "document/Exporter.h"
#include "document/FactoryTemplate.h"
#include "editor/logic/ToolbarLogic.h"
#include "model/Configuration.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace olvec;

// The boxes are answered from handlers given to ExpectedBoxes. A handler must be registered before
// the call that opens its box; it copies out what the test needs and closes the box, and the
// comparisons follow once that call has returned.
class ReportWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Test mode points the standard paths at separate test locations, so the user's own settings
    // and data are left alone.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // The program's write: the question keeps its words and buttons, the
    // change list is its detailed text; Yes writes and keeps a copy.
    void writeQuestionCarriesTheChanges()
    {
        QTemporaryDir tmp;
        auto c = newConfiguration(8, Language::EN);
        QtDialogs dialogs;
        test::RecordingProgress progress;
        test::FakeVolumes volumes;
        ToolbarLogic logic(*c, dialogs, progress, volumes);
        logic.setBackupFolder(tmp.filePath("backups"));
        QDir().mkpath(tmp.filePath("stick"));
        volumes.add(tmp.filePath("stick"));
        auto panel = newConfiguration(8, Language::EN);
        // Makes the file on the stick differ from the configuration being written. Index 1 is the
        // second zone, so the change list calls it ZONE 2, and it reads from the old value to the
        // new: no → yes.
        panel->mtZone.editAt(1, [](Zone &z) { z.CHECK = false; });
        const QByteArray old = exportDocument(*panel);
        QFile f(tmp.filePath("stick/CONFIG.XML"));
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(old) == old.size());
        // Closed before the write, so that the logic finds the complete old file and not a partly
        // buffered one.
        f.close();

        // Filled through the handler's references, because the box is no longer there to be asked
        // once writeToDevice() has returned.
        QString text;
        QString details;
        QMessageBox::StandardButtons buttons;
        test::ExpectedBoxes boxes;
        boxes.expect([&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            // A failed check returns from the lambda only, not from the test function.
            QVERIFY2(box, qPrintable(test::ExpectedBoxes::textOf(w)));
            text = box->text();
            details = box->detailedText();
            buttons = box->standardButtons();
            // The click ends the box, so everything needed from it is read first.
            box->button(QMessageBox::Yes)->click();
        }, "Such file already exists. Rewriting ?");
        // The handler above runs inside this call.
        logic.writeToDevice();
        QCOMPARE(text, QString("Such file already exists. Rewriting ?"));
        QCOMPARE(buttons, QMessageBox::Yes | QMessageBox::No);
        QVERIFY2(details.contains("  ZONE 2: On: no → yes"), qPrintable(details));
        const QStringList copies = QDir(tmp.filePath("backups")).entryList(QDir::Files);
        QCOMPARE(copies.size(), 1);
        QFile copy(tmp.filePath("backups/" + copies.front()));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        // The copy must match the bytes that were on the stick before, not the newly written ones.
        QCOMPARE(copy.readAll(), old);
    }

    // The report: read-only text shown whole, its caption, the window
    // translated as the program's windows are, and closed by Закрити.
    void reportShowsTheText()
    {
        QtDialogs dialogs;
        QStringList translated;
        // Records each window handed to the translation hook. The list compared at the end shows
        // that the report window passed through it exactly once.
        dialogs.translate = [&](QWidget *w) { translated << w->objectName(); };
        QString shown;
        QString caption;
        bool readOnly = false;
        test::ExpectedBoxes boxes;
        boxes.expect([&](QWidget *box) {
            auto *w = qobject_cast<ReportWindow *>(box);
            QVERIFY2(w, qPrintable(test::ExpectedBoxes::textOf(box)));
            shown = w->text();
            caption = w->windowTitle();
            readOnly = w->findChild<QPlainTextEdit *>()->isReadOnly();
            // Closing the window from here lets report() return. Without it the call would go on
            // waiting for a person.
            w->findChild<QPushButton *>("btnClose")->click();
        });
        dialogs.report("Zone\n  ZONE 1: On: yes → no\nChanges: 1.", "Comparison with a file");
        QCOMPARE(shown, QString("Zone\n  ZONE 1: On: yes → no\nChanges: 1."));
        QCOMPARE(caption, QString("Comparison with a file"));
        QVERIFY(readOnly);
        QCOMPARE(translated, QStringList{"frmReport"});
    }

    void copyAndPrint()
    {
        ReportWindow w("Line one\n  line two → three", "Report");
        QTest::mouseClick(w.copyButton(), Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(), QString("Line one\n  line two → three"));
        QTemporaryDir tmp;
        // PDF output to a file needs no printer on the machine, yet goes through the same print()
        // call.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(tmp.filePath("report.pdf"));
        w.print(printer);
        QFile pdf(tmp.filePath("report.pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // A PDF file starts with these four characters, so this shows that a document was written,
        // not what its pages hold.
        QVERIFY(pdf.readAll().startsWith("%PDF"));
    }
};

QTEST_MAIN(ReportWindowTest)
#include "ReportWindowTest.moc"
