// The write to the panel as the person meets it: the changes beside the
// question, the copy of the old file, the check of the new one; and the
// comparison and backup actions beside the toolbar.

#include "editor/logic/ToolbarLogic.h"

#include "device/PanelBackup.h"
#include "document/Exporter.h"
#include "document/FactoryTemplate.h"
#include "analysis/ConfigurationCheck.h"
#include "model/Configuration.h"
#include "support/FakeVolumes.h"
#include "support/FileSizeLimit.h"
#include "support/RecordingProgress.h"
#include "support/ScriptedDialogs.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace olvec;
using test::bytesOf;
using test::put;

Q_DECLARE_METATYPE(olvec::Language)

namespace {

// Dialogs that disturb the drive while the question is on screen.
class DisturbingDialogs : public test::ScriptedDialogs {
public:
    std::function<void()> whileAsked;
    bool question(const QString &t, const QString &c) override
    {
        if (whileAsked)
            std::exchange(whileAsked, nullptr)();
        return ScriptedDialogs::question(t, c);
    }
};

// An editor of the 8-zone model and one removable volume holding `panel`
// as its CONFIG.XML; copies go to a folder of the test's own.
struct Panel {
    QTemporaryDir tmp;
    std::unique_ptr<Configuration> c;
    DisturbingDialogs dialogs;
    test::RecordingProgress progress;
    test::FakeVolumes volumes;
    std::unique_ptr<ToolbarLogic> logic;
    QStringList status;
    QString root;
    QString file;

    explicit Panel(const QByteArray &panel, Language lang = Language::EN)
        : c(newConfiguration(8, lang)), root(tmp.filePath(QStringLiteral("stick"))),
          file(root + QStringLiteral("/CONFIG.XML"))
    {
        logic = std::make_unique<ToolbarLogic>(*c, dialogs, progress, volumes);
        logic->setBackupFolder(tmp.filePath(QStringLiteral("data/panel-backups")));
        logic->showStatus = [this](const QString &s) { status << s; };
        QDir().mkpath(root);
        volumes.add(root, true, QStringLiteral("PANEL"));
        if (!panel.isNull())
            put(file, panel);
    }

    QStringList backups() const { return QDir(logic->backupFolder()).entryList(QDir::Files); }
    QString backup(int i = 0) const { return QDir(logic->backupFolder()).filePath(backups().value(i)); }
    // The document the editor writes.
    QByteArray written() const { return exportDocument(*c); }
    const test::ScriptedDialogs::Shown &asked() const { return dialogs.shown.front(); }
};

// The details' first block: the change list, or the line saying why there is none.
QString changeBlock(const QString &details)
{
    return details.section(QStringLiteral("\n\n"), 0, 0);
}

// The factory configuration with zone 3 switched off, as a panel holds it.
QByteArray panelWithZone3Off(int size = 8)
{
    auto c = newConfiguration(size, Language::EN);
    c->mtZone.editAt(2, [](Zone &z) { z.CHECK = false; });
    return exportDocument(*c);
}

} // namespace

class PanelWriteTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void changesBesideTheQuestion_data()
    {
        QTest::addColumn<Language>("lang");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("change");
        QTest::newRow("Ukrainian") << Language::UA << QStringLiteral("Такий файл вже існує. Перезаписати ?")
                                   << QStringLiteral("Зміни, які внесе запис у прилад:")
                                   << QStringLiteral("  ЗОНА 3: On: ні → так");
        QTest::newRow("Russian") << Language::RU << QStringLiteral("Такой файл уже существует. Перезаписать ?")
                                 << QStringLiteral("Изменения, которые внесёт запись в прибор:")
                                 << QStringLiteral("  ЗОНА 3: On: нет → да");
        QTest::newRow("English") << Language::EN << QStringLiteral("Such file already exists. Rewriting ?")
                                 << QStringLiteral("What the write changes on the panel:")
                                 << QStringLiteral("  ZONE 3: On: no → yes");
    }
    // The question keeps its words, title and buttons; the list of changes
    // stands in its details. No writes nothing and copies nothing.
    void changesBesideTheQuestion()
    {
        QFETCH(Language, lang);
        QFETCH(QString, question);
        QFETCH(QString, heading);
        QFETCH(QString, change);
        const QByteArray old = panelWithZone3Off();
        Panel p(old, lang);
        p.dialogs.answers = {false};
        p.logic->writeToDevice();

        QCOMPARE(p.dialogs.shown.size(), size_t(1));
        QCOMPARE(p.asked().kind, QString("question"));
        QCOMPARE(p.asked().text, question);
        QCOMPARE(p.asked().caption, "PANEL (" + QDir::toNativeSeparators(p.root) + ")");
        const QStringList details = p.asked().details.split('\n');
        QCOMPARE(details.value(0), heading);
        QVERIFY2(details.contains(change), qPrintable(p.asked().details));
        QCOMPARE(bytesOf(p.file), old);
        QCOMPARE(p.backups(), QStringList{});
        QCOMPARE(p.status, QStringList{});
    }

    // Yes: the old file copied byte for byte, the new one written and read
    // back, the status line naming the copy.
    void yesCopiesWritesAndVerifies()
    {
        const QByteArray old = panelWithZone3Off() + "\r\n<!-- the panel's own bytes -->\r\n";
        Panel p(old);
        p.dialogs.answers = {true};
        p.logic->writeToDevice();

        QCOMPARE(p.dialogs.shown.size(), size_t(1));
        QCOMPARE(bytesOf(p.file), p.written());
        QCOMPARE(p.backups().size(), 1);
        QVERIFY2(p.backups().front().endsWith("_Olvec-8.xml"), qPrintable(p.backups().front()));
        QCOMPARE(bytesOf(p.backup()), old);
        QCOMPARE(p.status, QStringList{"Written to " + QDir::toNativeSeparators(p.file)
                                       + " and verified. The previous file is kept at "
                                       + QDir::toNativeSeparators(p.backup())});
        // Writing again finds nothing to change and keeps a second copy.
        p.dialogs.clear();
        p.dialogs.answers = {true};
        p.logic->writeToDevice();
        QVERIFY(changeBlock(p.asked().details).endsWith("\nNo changes."));
        QCOMPARE(p.backups().size(), 2);
    }

    void panelFileThatNoListCanBeMadeOf_data()
    {
        QTest::addColumn<QByteArray>("old");
        QTest::addColumn<QString>("line");
        QTest::newRow("not well-formed") << QByteArray("<document ppkp=\"Olvec-8\" ver=\"1\"><zones>")
                                         << "The configuration could not be read: ";
        QTest::newRow("entities") << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE document [<!ENTITY a \"aaaaaaaa\">"
                                                "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
                                                "<document ppkp=\"Olvec-8\" ver=\"1\">&b;</document>")
                                  << "The configuration could not be read: ";
        QTest::newRow("another model") << panelWithZone3Off(16)
                                       << "Configurations of different models (Olvec-16 and Olvec-8) are not compared.";
        QTest::newRow("not a configuration") << QByteArray("<html><body>CONFIG</body></html>")
                                             << "The document is not a panel configuration.";
    }
    // The details say in one line why there is no list; the question still
    // decides, and the copy holds the old bytes exactly.
    void panelFileThatNoListCanBeMadeOf()
    {
        QFETCH(QByteArray, old);
        QFETCH(QString, line);
        Panel p(old);
        p.dialogs.answers = {true};
        p.logic->writeToDevice();

        QVERIFY2(p.asked().details.startsWith(line), qPrintable(p.asked().details));
        QVERIFY(!changeBlock(p.asked().details).contains('\n'));
        // The check's findings follow the line all the same.
        QVERIFY(p.asked().details.endsWith("\n\n" + configurationCheckReport(*p.c, Language::EN)));
        QCOMPARE(p.dialogs.shown.size(), size_t(1));
        QCOMPARE(bytesOf(p.backup()), old);
        QCOMPARE(bytesOf(p.file), p.written());
        QCOMPARE(p.status.size(), 1);
    }

    // A file where the copies go: no copy, so no write, and a message why.
    void noWriteWithoutCopy()
    {
        const QByteArray old = panelWithZone3Off();
        Panel p(old);
        QVERIFY(QDir().mkpath(QFileInfo(p.logic->backupFolder()).path()));
        QVERIFY(put(p.logic->backupFolder(), "a file where the folder should be"));
        p.dialogs.answers = {true};
        p.logic->writeToDevice();

        QCOMPARE(p.dialogs.shown.size(), size_t(2));
        QCOMPARE(p.dialogs.shown[1].kind, QString("error"));
        QVERIFY2(p.dialogs.shown[1].text.startsWith("The panel's file could not be copied: "),
                 qPrintable(p.dialogs.shown[1].text));
        QVERIFY(p.dialogs.shown[1].text.endsWith(". The data was not written."));
        QCOMPARE(bytesOf(p.file), old);
        QCOMPARE(QDir(p.root).entryList(QDir::Files | QDir::Hidden), QStringList{"CONFIG.XML"});
        QCOMPARE(p.status, QStringList{});
    }

    // What is read back differs from what was meant: an error naming the
    // copy, which holds the old bytes.
    void readBackMismatch()
    {
        const QByteArray old = panelWithZone3Off();
        Panel p(old);
        p.logic->beforeReadBack = [&] {
            QByteArray damaged = p.written();
            damaged[damaged.size() / 2] = '#';
            put(p.file, damaged);
        };
        p.dialogs.answers = {true};
        p.logic->writeToDevice();

        QCOMPARE(p.dialogs.shown.size(), size_t(2));
        QCOMPARE(p.dialogs.shown[1].kind, QString("error"));
        QCOMPARE(p.dialogs.shown[1].text, "The file written, " + QDir::toNativeSeparators(p.file)
                                              + ", differs from the data meant to be written. The previous file is "
                                                "kept at "
                                              + QDir::toNativeSeparators(p.backup()));
        QCOMPARE(bytesOf(p.backup()), old);
        QCOMPARE(p.status, QStringList{});
    }

    // The new file vanishes before it is read back.
    void readBackImpossible()
    {
        Panel p(panelWithZone3Off());
        p.logic->beforeReadBack = [&] { QFile::remove(p.file); };
        p.dialogs.answers = {true};
        p.logic->writeToDevice();
        QCOMPARE(p.dialogs.shown.back().kind, QString("error"));
        QVERIFY2(p.dialogs.shown.back().text.contains("could not be read back"), qPrintable(p.dialogs.shown.back().text));
        QVERIFY(p.dialogs.shown.back().text.endsWith(QDir::toNativeSeparators(p.backup())));
    }

    // The drive fills up: the old file stays, the copy exists, the message
    // says both.
    void fullDriveKeepsOldFileAndCopy()
    {
        const QByteArray old = panelWithZone3Off();
        Panel p(old);
        p.dialogs.answers = {true};
        {
            test::FileSizeLimit limit(rlim_t(old.size()));
            p.logic->writeToDevice();
        }
        QCOMPARE(p.dialogs.shown.back().kind, QString("error"));
        QVERIFY2(p.dialogs.shown.back().text.endsWith("\nThe panel's file was not changed. Its copy: "
                                                      + QDir::toNativeSeparators(p.backup())),
                 qPrintable(p.dialogs.shown.back().text));
        QCOMPARE(bytesOf(p.file), old);
        QCOMPARE(bytesOf(p.backup()), old);
        QCOMPARE(QDir(p.root).entryList(QDir::Files | QDir::Hidden), QStringList{"CONFIG.XML"});
    }

    void linkedDocumentNeverReadNorWritten_data()
    {
        QTest::addColumn<bool>("atSearch"); // the link is there when the drive is searched
        QTest::newRow("link on the drive") << true;
        QTest::newRow("link put while the question is on screen") << false;
    }
    // A CONFIG.XML that is a link to a file in the user's home: nothing is
    // read through it, nothing copied, the file it points to is untouched.
    void linkedDocumentNeverReadNorWritten()
    {
        QFETCH(bool, atSearch);
        const QByteArray old = panelWithZone3Off();
        Panel p(atSearch ? QByteArray() : old);
        const QString home = p.tmp.filePath("home");
        QVERIFY(QDir().mkpath(home));
        const QByteArray secret = panelWithZone3Off() + "<!-- the user's own file -->";
        QVERIFY(put(home + "/CONFIG.XML", secret));
        const auto link = [&] {
            QFile::remove(p.file);
            QVERIFY(QFile::link(home + "/CONFIG.XML", p.file));
        };
        if (atSearch)
            link();
        else
            p.dialogs.whileAsked = link;
        p.dialogs.answers = {true};
        p.logic->writeToDevice();

        QCOMPARE(bytesOf(home + "/CONFIG.XML"), secret);
        QCOMPARE(QFileInfo(p.file).symLinkTarget(), home + "/CONFIG.XML");
        QCOMPARE(p.backups(), QStringList{});
        QCOMPARE(p.status, QStringList{});
        if (atSearch)
            QCOMPARE(p.dialogs.texts(), QStringList{"The device is not connected !"});
        else
            QCOMPARE(p.dialogs.shown.back().kind, QString("error"));
    }

    // The text beside the question is made in one place: further blocks
    // follow the list, each under an empty line.
    // The configuration check's findings follow the change list; they
    // never stop the write.
    void findingsFollowTheChanges()
    {
        Panel p(panelWithZone3Off());
        p.c->mtUsers.editAt(2, [](User &u) { u.VISIBLE = true; u.CHECK = true; u.PASSW = QString(); });
        const QString findings = configurationCheckReport(*p.c, Language::EN);
        QVERIFY2(findings.contains("The access code is empty"), qPrintable(findings));
        p.dialogs.answers = {true};
        p.logic->writeToDevice();
        const QString details = p.asked().details;
        QVERIFY2(details.startsWith("What the write changes on the panel:\n"), qPrintable(details));
        QVERIFY2(details.endsWith("\n\n" + findings), qPrintable(details));
        QCOMPARE(bytesOf(p.file), p.written());
    }

    void detailsTakeFurtherBlocks()
    {
        ConfigurationComparison none;
        QCOMPARE(ToolbarLogic::writeDetails(none, Language::EN, {"Findings:\n  one"}),
                 QString("What the write changes on the panel:\nNo changes.\n\nFindings:\n  one"));
        const ConfigurationComparison failed{false, "why", {}};
        QCOMPARE(ToolbarLogic::writeDetails(failed, Language::EN), QString("why"));
    }

    // ---- comparison and backups ----

    void compareWithDevice()
    {
        Panel p(panelWithZone3Off(), Language::UA);
        p.logic->compareWithDevice();
        QCOMPARE(p.dialogs.shown.size(), size_t(1));
        QCOMPARE(p.asked().kind, QString("report"));
        QCOMPARE(p.asked().caption, QString("Порівняння з приладом"));
        QVERIFY2(p.asked().text.startsWith("Зміни, які вніс би запис конфігурації редактора в "
                                           + QDir::toNativeSeparators(p.file) + ":\n"),
                 qPrintable(p.asked().text));
        QVERIFY(p.asked().text.contains("\n  ЗОНА 3: On: ні → так\n"));
        QCOMPARE(bytesOf(p.file), panelWithZone3Off());
    }

    void compareWithFile_data()
    {
        QTest::addColumn<QByteArray>("document"); // null: the dialog is cancelled
        QTest::addColumn<QString>("last");
        QTest::newRow("a difference") << panelWithZone3Off() << "Changes: 1.";
        QTest::newRow("the same") << exportDocument(*newConfiguration(8, Language::EN)) << "No changes.";
        QTest::newRow("another model") << panelWithZone3Off(4)
                                       << "Configurations of different models (Olvec-4 and Olvec-8) are not compared.";
        QTest::newRow("cancelled") << QByteArray() << QString();
    }
    void compareWithFile()
    {
        QFETCH(QByteArray, document);
        QFETCH(QString, last);
        Panel p(QByteArray(), Language::EN);
        const QString chosen = p.tmp.filePath("mine.xml");
        p.dialogs.openNames = {QString()}; // cancelled
        if (!document.isNull()) {
            QVERIFY(put(chosen, document));
            p.dialogs.openNames = {chosen};
        }
        p.logic->compareWithFile();
        if (document.isNull()) {
            QCOMPARE(p.dialogs.shown.size(), size_t(0));
            return;
        }
        QCOMPARE(p.dialogs.shown.size(), size_t(1));
        QCOMPARE(p.asked().kind, QString("report"));
        QCOMPARE(p.asked().caption, QString("Comparison with a file"));
        QCOMPARE(p.asked().text.split('\n').last(), last);
    }

    // Restoring is opening a copy and writing it: the open dialog starts in
    // the copies' folder and the copy chosen is read into the editor.
    void openBackupThenWrite()
    {
        const QByteArray old = panelWithZone3Off();
        Panel p(old);
        p.dialogs.answers = {true};
        p.logic->writeToDevice();
        QCOMPARE(p.backups().size(), 1);
        QVERIFY(p.c->mtZone.at(2).CHECK);

        p.dialogs.clear();
        p.dialogs.openNames = {p.backup()};
        p.logic->openBackup();
        QCOMPARE(p.dialogs.folders, QStringList{p.logic->backupFolder()});
        QVERIFY(!p.c->mtZone.at(2).CHECK);

        p.dialogs.answers = {true};
        p.logic->writeToDevice();
        QCOMPARE(bytesOf(p.file), exportDocument(*p.c));
        QVERIFY(p.dialogs.shown.back().details.contains("ZONE 3: On: yes → no"));
    }

    // A first start has no copies yet: the folder is made for the dialog.
    void openBackupBeforeAnyWrite()
    {
        Panel p(panelWithZone3Off());
        p.dialogs.openNames = {QString()}; // cancelled
        p.logic->openBackup();
        QCOMPARE(p.dialogs.folders, QStringList{p.logic->backupFolder()});
        QVERIFY(QFileInfo(p.logic->backupFolder()).isDir());
    }
};

QTEST_GUILESS_MAIN(PanelWriteTest)
#include "PanelWriteTest.moc"
