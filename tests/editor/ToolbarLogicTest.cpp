#include "editor/logic/ToolbarLogic.h"

#include "editor/logic/ScenarioLogic.h"

#include "document/Exporter.h"
#include "document/ImportTestSupport.h"
#include "document/Importer.h"
#include "document/FactoryTemplate.h"
#include "model/Configuration.h"
#include "model/Defaults.h"
#include "support/FileSizeLimit.h"
#include "support/FakeVolumes.h"
#include "support/RecordingProgress.h"
#include "support/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <sys/stat.h>

using namespace olvec;

Q_DECLARE_METATYPE(olvec::Language)

namespace {

// Progress that also notes, in the operation's log, when it starts and ends
// and whether the loading flag was set meanwhile.
class LoggingProgress : public test::RecordingProgress {
public:
    LoggingProgress(QStringList &log, const Configuration &c) : m_log(log), m_c(c) {}
    void start(const QString &t, int max) override
    {
        RecordingProgress::start(t, max);
        m_log << QStringLiteral("progress%1").arg(m_c.isLoading() ? " loading" : "");
    }
    void finish() override
    {
        RecordingProgress::finish();
        m_log << "progress end";
    }

private:
    QStringList &m_log;
    const Configuration &m_c;
};

// Dialogs that can run something while a question is on screen.
class ActingDialogs : public test::ScriptedDialogs {
public:
    std::function<void()> onQuestion;
    bool question(const QString &t, const QString &c) override
    {
        if (onQuestion)
            onQuestion();
        return ScriptedDialogs::question(t, c);
    }
};

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A document of a panel of `zones` zones whose first zone has `zoneName`.
QByteArray panelDocument(int zones, const QString &zoneName, const QByteArray &version = "1")
{
    Configuration src(zones, Language::EN);
    fillDefaults(src);
    src.mtZone.editAt(0, [&](Zone &z) { z.NAMEZONE = zoneName; });
    QByteArray doc = exportDocument(src);
    if (version != "1")
        doc.replace("ver=\"1\"", "ver=\"" + version + "\"");
    return doc;
}

struct Fixture {
    QStringList log;
    Configuration c;
    ActingDialogs dialogs;
    LoggingProgress progress{log, c};
    test::FakeVolumes volumes;
    ToolbarLogic logic{c, dialogs, progress, volumes};
    QTemporaryDir tmp;

    explicit Fixture(Language lang = Language::EN, int zones = 8) : c(zones, lang)
    {
        fillDefaults(c);
        c.mtZone.editAt(0, [](Zone &z) { z.NAMEZONE = QStringLiteral("BEFORE"); });
        logic.setPageAreaVisible = [this](bool v) { log << (v ? "show" : "hide"); };
        logic.refreshPage = [this] { log << "refresh"; };
        logic.afterImport = [this] { log << (c.isLoading() ? "afterImport loading" : "afterImport"); };
        logic.showZones = [this] { log << "zones"; };
    }

    // A volume folder `name`, holding `file` with `bytes` unless `file` is empty.
    QString addVolume(const QString &name, bool removable, const QString &file = {}, const QByteArray &bytes = {},
                      const QString &label = {})
    {
        const QString root = tmp.filePath(name);
        QDir().mkpath(root);
        volumes.add(root, removable, label);
        if (!file.isEmpty())
            writeAll(root + u'/' + file, bytes);
        return root;
    }

    QString zone1() const { return c.mtZone.at(0).NAMEZONE; }
};

const QByteArray panelFile = "<?xml version=\"1.0\"?><document ppkp=\"Olvec-8\" ver=\"1\"/>";

// Well-formed XML that is not a configuration: a saved web page, and one
// whose sections look like a configuration's under another root.
const QByteArray webPage = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>Olvec VORNE</title></head>"
                           "<body><p>ZONE 1</p></body></html>";
const QByteArray otherRoot = "<?xml version=\"1.0\"?>\n<config ppkp=\"Olvec-16\" ver=\"1\"><zones><i id=\"1\">"
                             "<name>FOREIGN</name></i></zones><users/></config>";

// Users 2 and 3 in use, so that hiding users 2 to 8 would show.
void useUsersTwoAndThree(Configuration &c)
{
    c.mtUsers.editAll([](User &u) {
        if (u.ID == 2 || u.ID == 3) {
            u.VISIBLE = true;
            u.CHECK = true;
        }
    });
}

QList<bool> usersTwoToEightShown(const Configuration &c)
{
    QList<bool> out;
    for (const User &u : c.mtUsers)
        if (u.ID >= 2 && u.ID <= 8)
            out << (u.VISIBLE && u.CHECK);
    return out;
}

} // namespace

class ToolbarLogicTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // ---- no panel ----

    void noPanelDrive_data()
    {
        QTest::addColumn<Language>("lang");
        QTest::addColumn<bool>("write");
        QTest::addColumn<QString>("text");
        QTest::newRow("read, Ukrainian") << Language::UA << false << QStringLiteral("Прилад не підключено !");
        QTest::newRow("read, Russian") << Language::RU << false << QStringLiteral("Прибор не подключено !");
        QTest::newRow("read, English") << Language::EN << false << QStringLiteral("The device is not connected !");
        QTest::newRow("write, Ukrainian") << Language::UA << true << QStringLiteral("Прилад не підключено !");
        QTest::newRow("write, English") << Language::EN << true << QStringLiteral("The device is not connected !");
    }
    // Only a fixed volume and an empty removable one: neither is the panel.
    void noPanelDrive()
    {
        QFETCH(Language, lang);
        QFETCH(bool, write);
        QFETCH(QString, text);
        Fixture f(lang);
        const QString fixed = f.addVolume("fixed", false, "CONFIG.XML", panelFile);
        f.addVolume("stick", true, "OTHER.XML", panelFile);

        write ? f.logic.writeToDevice() : f.logic.readFromDevice();

        QCOMPARE(f.dialogs.shown.size(), size_t(1));
        QCOMPARE(f.dialogs.shown[0].kind, QString("message"));
        QCOMPARE(f.dialogs.shown[0].text, text);
        QCOMPARE(f.log, QStringList{}); // page area, progress, hooks untouched
        QCOMPARE(readAll(fixed + "/CONFIG.XML"), panelFile);
        QCOMPARE(f.zone1(), QString("BEFORE"));
        QVERIFY(!f.c.isLoading());
    }

    // ---- read from the panel ----

    void otherPanelFile_data()
    {
        QTest::addColumn<Language>("lang");
        QTest::addColumn<int>("fileZones");
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<QString>("text"); // after the volume's root
        QTest::newRow("16-zone file, English")
            << Language::EN << 16 << QByteArray("1") << "CONFIG.XML file for PPKP Olvec-16 versions 1";
        QTest::newRow("4-zone file, Ukrainian")
            << Language::UA << 4 << QByteArray("1") << QStringLiteral("CONFIG.XML файл для ППКП Olvec-4 версії 1");
        QTest::newRow("version 2 of the right model, Russian")
            << Language::RU << 8 << QByteArray("2") << QStringLiteral("CONFIG.XML файл для ППКП Olvec-8 версии 2");
    }
    void otherPanelFile()
    {
        QFETCH(Language, lang);
        QFETCH(int, fileZones);
        QFETCH(QByteArray, version);
        QFETCH(QString, text);

        // No: nothing changes.
        {
            Fixture f(lang);
            const QString root = f.addVolume("stick", true, "CONFIG.XML", panelDocument(fileZones, "FROMPANEL", version));
            f.dialogs.answers = {false};
            f.logic.readFromDevice();
            QCOMPARE(f.dialogs.shown.size(), size_t(1));
            QCOMPARE(f.dialogs.shown[0].kind, QString("warningQuestion"));
            QCOMPARE(f.dialogs.shown[0].text, QDir::toNativeSeparators(root) + QDir::separator() + text);
            QCOMPARE(f.log, QStringList{});
            QCOMPARE(f.zone1(), QString("BEFORE"));
        }
        // Yes: imported all the same.
        {
            Fixture f(lang);
            f.addVolume("stick", true, "CONFIG.XML", panelDocument(fileZones, "FROMPANEL", version));
            f.dialogs.answers = {true};
            f.logic.readFromDevice();
            QCOMPARE(f.dialogs.texts().size(), 1);
            QCOMPARE(f.zone1(), QString("FROMPANEL"));
            QCOMPARE(f.log, (QStringList{"hide", "progress loading", "progress end", "afterImport", "show"}));
        }
    }

    void readMatchingPanelAsksNothing_data()
    {
        QTest::addColumn<Language>("lang");
        QTest::addColumn<QString>("progressText");
        QTest::newRow("Ukrainian") << Language::UA << QStringLiteral("Читання даних ");
        QTest::newRow("Russian") << Language::RU << QStringLiteral("Чтение данных ");
        QTest::newRow("English") << Language::EN << QStringLiteral("Reading data ");
    }
    // FAT may show the name in lower case; the file is read all the same.
    void readMatchingPanelAsksNothing()
    {
        QFETCH(Language, lang);
        QFETCH(QString, progressText);
        Fixture f(lang);
        f.addVolume("b", true, "config.xml", panelDocument(8, "FROMPANEL"));
        f.logic.readFromDevice();
        QCOMPARE(f.dialogs.shown.size(), size_t(0));
        QCOMPARE(f.zone1(), QString("FROMPANEL"));
        QCOMPARE(f.progress.text, progressText);
        QCOMPARE(f.progress.maximum, 100);
        QVERIFY(!f.progress.values.empty());
        QCOMPARE(f.log, (QStringList{"hide", "progress loading", "progress end", "afterImport", "show"}));
        QVERIFY(!f.c.isLoading());
    }

    // The report names the panel read from; a failed read leaves the
    // configuration, and its source, as they were.
    void reportNamesThePanelRead()
    {
        Fixture f(Language::EN);
        QCOMPARE(f.logic.reportSource(), reportSourceNew(Language::EN));
        f.addVolume("b", true, "config.xml", panelDocument(8, "FROMPANEL"));
        f.logic.readFromDevice();
        const QString source = f.logic.reportSource();
        QVERIFY2(source.startsWith(QStringLiteral("panel (")) && source.contains(QStringLiteral("config.xml")),
                 qPrintable(source));

        Fixture damaged(Language::EN);
        damaged.addVolume("stick", true, "CONFIG.XML", QByteArray("this is not a document"));
        damaged.dialogs.answers = {true};
        damaged.logic.readFromDevice();
        QCOMPARE(damaged.logic.reportSource(), reportSourceNew(Language::EN));
    }

    void readDamagedPanelFile_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("not XML") << QByteArray("this is not a document");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("cut short") << panelDocument(8, "FROMPANEL").left(300);
    }
    // The error is shown and the configuration keeps its records.
    void readDamagedPanelFile()
    {
        QFETCH(QByteArray, file);
        Fixture f;
        f.addVolume("stick", true, "CONFIG.XML", file);
        f.dialogs.answers = {true};
        f.logic.readFromDevice();
        QVERIFY(!f.dialogs.shown.empty());
        QCOMPARE(f.dialogs.shown.back().kind, QString("error"));
        QVERIFY(!f.dialogs.shown.back().text.isEmpty());
        QCOMPARE(f.zone1(), QString("BEFORE"));
        QVERIFY(f.log.isEmpty() || f.log.last() == "show");
        QVERIFY(!f.c.isLoading());
    }

    // ---- write to the panel ----

    void writeAlwaysAsksOverwrite_data()
    {
        QTest::addColumn<Language>("lang");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("question");
        QTest::newRow("Ukrainian, No") << Language::UA << false << QStringLiteral("Такий файл вже існує. Перезаписати ?");
        QTest::newRow("Russian, Yes") << Language::RU << true
                                      << QStringLiteral("Такой файл уже существует. Перезаписать ?");
        QTest::newRow("English, Yes") << Language::EN << true << QStringLiteral("Such file already exists. Rewriting ?");
    }
    void writeAlwaysAsksOverwrite()
    {
        QFETCH(Language, lang);
        QFETCH(bool, yes);
        QFETCH(QString, question);
        Fixture f(lang);
        f.addVolume("a-fixed", false, "CONFIG.XML", panelFile);
        const QString root = f.addVolume("stick", true, "config.xml", panelFile, "PANEL");
        f.dialogs.answers = {yes};
        f.logic.writeToDevice();

        QCOMPARE(f.dialogs.shown.size(), size_t(1));
        QCOMPARE(f.dialogs.shown[0].kind, QString("question"));
        QCOMPARE(f.dialogs.shown[0].text, question);
        // The box's title names the drive written to.
        QCOMPARE(f.dialogs.shown[0].caption, "PANEL (" + QDir::toNativeSeparators(root) + ")");
        QCOMPARE(f.progress.maximum, 1000);
        QCOMPARE(f.log, (QStringList{"hide", "progress loading", "progress end", "refresh", "show"}));
        QVERIFY(!f.c.isLoading());
        // The file keeps its own name; no second spelling appears.
        QCOMPARE(QDir(root).entryList(QDir::Files), QStringList{"config.xml"});
        const QByteArray now = readAll(root + "/config.xml");
        if (!yes) {
            QCOMPARE(now, panelFile);
            return;
        }
        QVERIFY(now != panelFile);
        QVERIFY(now.contains("ppkp=\"Olvec-8\""));
        QVERIFY(now.contains("BEFORE"));
        QCOMPARE(readAll(f.tmp.filePath("a-fixed/CONFIG.XML")), panelFile);
    }

    void failedWriteLeavesPanelFileIntact()
    {
        Fixture f;
        const QString root = f.addVolume("stick", true, "CONFIG.XML", panelFile);
        f.dialogs.answers = {true};
        {
            test::FileSizeLimit limit(rlim_t(panelFile.size()));
            f.logic.writeToDevice();
        }
        QCOMPARE(f.dialogs.shown.size(), size_t(2));
        QCOMPARE(f.dialogs.shown[1].kind, QString("error"));
        QVERIFY(!f.dialogs.shown[1].text.isEmpty());
        QCOMPARE(readAll(root + "/CONFIG.XML"), panelFile);
        QCOMPARE(QDir(root).entryList(QDir::Files | QDir::Hidden), QStringList{"CONFIG.XML"});
        QCOMPARE(f.log.mid(f.log.size() - 2), (QStringList{"refresh", "show"}));
    }

    // The drive is taken away while the question is on screen.
    void panelRemovedBeforeWrite()
    {
        Fixture f;
        const QString root = f.addVolume("stick", true, "CONFIG.XML", panelFile);
        f.dialogs.answers = {true};
        f.dialogs.onQuestion = [&] { QDir(root).removeRecursively(); };
        f.logic.writeToDevice();
        QCOMPARE(f.dialogs.shown.back().kind, QString("error"));
        QCOMPARE(f.log.last(), QString("show"));
    }

    void writeNamesUnlabelledDrive()
    {
        Fixture f;
        const QString root = f.addVolume("stick", true, "CONFIG.XML", panelFile);
        f.dialogs.answers = {false};
        f.logic.writeToDevice();
        QCOMPARE(f.dialogs.shown.size(), size_t(1));
        QCOMPARE(f.dialogs.shown[0].caption, QDir::toNativeSeparators(root));
    }

    // ---- several drives hold the document ----

    void severalDrives_data()
    {
        QTest::addColumn<Language>("lang");
        QTest::addColumn<bool>("write");
        QTest::addColumn<int>("choice"); // -1: Cancel
        QTest::addColumn<QString>("text");
        const QString ua = QStringLiteral("Файл CONFIG.XML є на кількох дисках. Оберіть диск приладу:");
        const QString ru = QStringLiteral("Файл CONFIG.XML есть на нескольких дисках. Выберите диск прибора:");
        const QString en = QStringLiteral("CONFIG.XML is on several drives. Choose the device's drive:");
        QTest::newRow("write, the second chosen, Ukrainian") << Language::UA << true << 1 << ua;
        QTest::newRow("write, the first chosen, Russian") << Language::RU << true << 0 << ru;
        QTest::newRow("write, cancelled, English") << Language::EN << true << -1 << en;
        QTest::newRow("read, the second chosen, English") << Language::EN << false << 1 << en;
        QTest::newRow("read, the first chosen, Ukrainian") << Language::UA << false << 0 << ua;
        QTest::newRow("read, cancelled, Russian") << Language::RU << false << -1 << ru;
    }
    // A technician's backup stick holds a copy of the document beside the
    // panel's drive: the person is asked which, each named by label and
    // mount point, and only the drive chosen is touched.
    void severalDrives()
    {
        QFETCH(Language, lang);
        QFETCH(bool, write);
        QFETCH(int, choice);
        QFETCH(QString, text);
        Fixture f(lang);
        f.addVolume("a-fixed", false, "CONFIG.XML", panelDocument(8, "FIXED"));
        const QByteArray backupDoc = panelDocument(8, "BACKUP");
        const QByteArray panelDoc = panelDocument(8, "PANEL");
        const QString backup = f.addVolume("backup", true, "config.xml", backupDoc, "BACKUP");
        const QString panel = f.addVolume("panel", true, "CONFIG.XML", panelDoc);
        f.dialogs.choices = {choice};
        f.dialogs.answers = {true};

        write ? f.logic.writeToDevice() : f.logic.readFromDevice();

        QVERIFY(!f.dialogs.shown.empty());
        QCOMPARE(f.dialogs.shown[0].kind, QString("choice"));
        QCOMPARE(f.dialogs.shown[0].text, text);
        QCOMPARE(f.dialogs.shown[0].items, (QStringList{"BACKUP (" + QDir::toNativeSeparators(backup) + ")",
                                                        QDir::toNativeSeparators(panel)}));
        QCOMPARE(f.dialogs.unansweredQuestions, 0);
        const QString chosen = choice == 0 ? backup : panel;
        const QString chosenFile = chosen + (choice == 0 ? "/config.xml" : "/CONFIG.XML");
        if (choice < 0) {
            // Cancel ends the operation before anything else happens.
            QCOMPARE(f.dialogs.shown.size(), size_t(1));
            QCOMPARE(f.log, QStringList{});
            QCOMPARE(f.progress.starts, 0);
            QCOMPARE(f.zone1(), QString("BEFORE"));
        } else if (write) {
            QCOMPARE(f.dialogs.shown.size(), size_t(2));
            QCOMPARE(f.dialogs.shown[1].kind, QString("question"));
            QCOMPARE(f.dialogs.shown[1].caption, f.dialogs.shown[0].items[choice]);
            QVERIFY(readAll(chosenFile).contains("BEFORE"));
        } else {
            QCOMPARE(f.dialogs.shown.size(), size_t(1));
            QCOMPARE(f.zone1(), choice == 0 ? QString("BACKUP") : QString("PANEL"));
        }
        // The other drives keep what they held.
        if (choice != 0 || !write)
            QCOMPARE(readAll(backup + "/config.xml"), backupDoc);
        if (choice != 1 || !write)
            QCOMPARE(readAll(panel + "/CONFIG.XML"), panelDoc);
        QCOMPARE(readAll(f.tmp.filePath("a-fixed/CONFIG.XML")), panelDocument(8, "FIXED"));
        QVERIFY(!f.c.isLoading());
    }

    void linkNamedLikeTheDocument_data()
    {
        QTest::addColumn<bool>("write");
        QTest::addColumn<bool>("realDocument"); // a regular "config.xml" beside the link
        QTest::newRow("write, the link alone") << true << false;
        QTest::newRow("read, the link alone") << false << false;
        QTest::newRow("write, a document beside the link") << true << true;
        QTest::newRow("read, a document beside the link") << false << true;
    }
    // A link named CONFIG.XML whose target does not exist is no document:
    // the write never creates a file where it points.
    void linkNamedLikeTheDocument()
    {
        QFETCH(bool, write);
        QFETCH(bool, realDocument);
        Fixture f;
        const QString root = f.addVolume("stick", true);
        const QString autostart = f.tmp.filePath("home/.config/autostart");
        QVERIFY(QDir().mkpath(autostart));
        QVERIFY(QFile::link(autostart + "/panel.desktop", root + "/CONFIG.XML"));
        const QByteArray doc = panelDocument(8, "FROMPANEL");
        if (realDocument)
            QVERIFY(writeAll(root + "/config.xml", doc));
        f.dialogs.answers = {true};

        write ? f.logic.writeToDevice() : f.logic.readFromDevice();

        QCOMPARE(QDir(autostart).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{});
        QCOMPARE(QFileInfo(root + "/CONFIG.XML").symLinkTarget(), autostart + "/panel.desktop");
        if (!realDocument) {
            QCOMPARE(f.dialogs.texts(), QStringList{"The device is not connected !"});
            QCOMPARE(f.log, QStringList{});
            return;
        }
        if (write) {
            QCOMPARE(f.dialogs.texts(), QStringList{"Such file already exists. Rewriting ?"});
            QVERIFY(readAll(root + "/config.xml").contains("BEFORE"));
        } else {
            QCOMPARE(f.dialogs.texts(), QStringList{});
            QCOMPARE(f.zone1(), QString("FROMPANEL"));
        }
    }

    void refusedWhenDriveGone_data()
    {
        QTest::addColumn<Language>("lang");
        QTest::addColumn<QString>("text"); // %1: the drive
        QTest::newRow("Ukrainian") << Language::UA
                                   << QStringLiteral("Диск %1 від'єднано або його файл CONFIG.XML змінено. "
                                                     "Дані не записано.");
        QTest::newRow("Russian") << Language::RU
                                 << QStringLiteral("Диск %1 отключён или его файл CONFIG.XML изменён. "
                                                   "Данные не записаны.");
        QTest::newRow("English") << Language::EN
                                 << "The drive %1 was disconnected or its CONFIG.XML was changed. "
                                    "The data was not written.";
    }
    // The stick is taken out while the question is on screen; its mount
    // point's folder stays behind and gets nothing.
    void refusedWhenDriveGone()
    {
        QFETCH(Language, lang);
        QFETCH(QString, text);
        Fixture f(lang);
        const QString root = f.addVolume("stick", true, "CONFIG.XML", panelFile, "PANEL");
        f.dialogs.answers = {true};
        f.dialogs.onQuestion = [&] { f.volumes.list.clear(); };
        f.logic.writeToDevice();

        QCOMPARE(f.dialogs.shown.size(), size_t(2));
        QCOMPARE(f.dialogs.shown[1].kind, QString("error"));
        QCOMPARE(f.dialogs.shown[1].text, text.arg("PANEL (" + QDir::toNativeSeparators(root) + ")"));
        QCOMPARE(readAll(root + "/CONFIG.XML"), panelFile);
        QCOMPARE(QDir(root).entryList(QDir::Files | QDir::Hidden), QStringList{"CONFIG.XML"});
        QCOMPARE(f.log, (QStringList{"hide", "progress loading", "progress end", "refresh", "show"}));
        QVERIFY(!f.c.isLoading());
    }

    // ---- save to a user file ----

    void saveToFile_data()
    {
        QTest::addColumn<QString>("chosen");   // empty: cancelled
        QTest::addColumn<QString>("existing"); // a file there before, or empty
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("written"); // the file that gets the document, or empty
        QTest::newRow("name without extension gets .xml") << "config" << QString() << false << false << "config.xml";
        QTest::newRow("other extension kept") << "config.cfg" << QString() << false << false << "config.cfg";
        QTest::newRow("existing file, Yes") << "old.xml" << "old.xml" << true << true << "old.xml";
        QTest::newRow("existing file, No") << "old.xml" << "old.xml" << false << true << QString();
        QTest::newRow("existing once .xml is added, No") << "old" << "old.xml" << false << true << QString();
        QTest::newRow("file without extension is not the .xml one") << "old" << "old" << false << false << "old.xml";
        QTest::newRow("cancelled") << QString() << QString() << false << false << QString();
    }
    void saveToFile()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, existing);
        QFETCH(bool, yes);
        QFETCH(bool, asked);
        QFETCH(QString, written);
        Fixture f(Language::UA);
        const QByteArray old = "old contents";
        if (!existing.isEmpty())
            QVERIFY(writeAll(f.tmp.filePath(existing), old));
        f.dialogs.saveNames = {chosen.isEmpty() ? QString() : f.tmp.filePath(chosen)};
        f.dialogs.answers = {yes};

        f.logic.LoadToDevice();

        QCOMPARE(f.dialogs.filters, QStringList{QStringLiteral("Настройки користувача (*.xml)|*.xml|Всі файли (*.*)|*.*")});
        QCOMPARE(f.dialogs.texts(), asked ? QStringList{QStringLiteral("Такий файл вже існує. Перезаписати ?")}
                                          : QStringList{});
        // Built before the dialog, the page area back in every case.
        QCOMPARE(f.log, (QStringList{"hide", "progress loading", "progress end", "refresh", "show"}));
        if (!existing.isEmpty() && existing != written)
            QCOMPARE(readAll(f.tmp.filePath(existing)), old);
        if (!written.isEmpty()) {
            const QByteArray doc = readAll(f.tmp.filePath(written));
            QVERIFY(doc.startsWith("<?xml"));
            QVERIFY(doc.contains("BEFORE"));
        }
        QStringList expectedFiles{existing, written};
        expectedFiles.removeAll(QString());
        expectedFiles.removeDuplicates();
        expectedFiles.sort();
        QCOMPARE(QDir(f.tmp.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expectedFiles);
    }

    // A saved configuration holds access codes and SIM PINs: a new file is
    // for its owner only, one saved over keeps the mode it had.
    void savedFileMode_data()
    {
        QTest::addColumn<int>("before"); // -1: a new file
        QTest::addColumn<int>("after");
        QTest::newRow("new file") << -1 << 0600;
        QTest::newRow("saved over a 0644 file") << 0644 << 0644;
    }
    void savedFileMode()
    {
        QFETCH(int, before);
        QFETCH(int, after);
        Fixture f;
        const QString path = f.tmp.filePath("mine.xml");
        const QByteArray name = QFile::encodeName(path);
        if (before >= 0) {
            QVERIFY(writeAll(path, "old contents"));
            QCOMPARE(chmod(name.constData(), mode_t(before)), 0);
        }
        f.dialogs.saveNames = {path};
        f.dialogs.answers = {true};
        const mode_t oldMask = umask(022);
        f.logic.LoadToDevice();
        umask(oldMask);
        QVERIFY(readAll(path).contains("BEFORE"));
        struct stat st{};
        QCOMPARE(stat(name.constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 07777), after);
    }

    void failedSaveKeepsOldFile()
    {
        Fixture f;
        const QByteArray old = "old contents";
        QVERIFY(writeAll(f.tmp.filePath("mine.xml"), old));
        f.dialogs.saveNames = {f.tmp.filePath("mine.xml")};
        f.dialogs.answers = {true};
        {
            test::FileSizeLimit limit(rlim_t(old.size()));
            f.logic.LoadToDevice();
        }
        QCOMPARE(f.dialogs.shown.back().kind, QString("error"));
        QCOMPARE(readAll(f.tmp.filePath("mine.xml")), old);
        QCOMPARE(f.log.last(), QString("show"));
    }

    // ---- open a user file ----

    void openFile_data()
    {
        QTest::addColumn<QString>("file"); // empty: cancelled
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("zone1");
        QTest::addColumn<bool>("error");
        QTest::newRow("cancelled") << QString() << QByteArray() << "BEFORE" << false;
        QTest::newRow("a document") << "mine.xml" << panelDocument(8, "FROMFILE") << "FROMFILE" << false;
        QTest::newRow("not a document") << "mine.xml" << QByteArray("garbage") << "BEFORE" << true;
        QTest::newRow("missing file") << "gone.xml" << QByteArray() << "BEFORE" << true;
    }
    void openFile()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, contents);
        QFETCH(QString, zone1);
        QFETCH(bool, error);
        Fixture f;
        f.dialogs.openNames = {QString()}; // cancelled
        if (!file.isEmpty()) {
            if (!contents.isEmpty())
                QVERIFY(writeAll(f.tmp.filePath(file), contents));
            f.dialogs.openNames = {f.tmp.filePath(file)};
        }
        f.logic.LoadFromDevice();

        QCOMPARE(f.dialogs.filters,
                 QStringList{QStringLiteral("Налаштування користувача (*.xml)|*.xml|Всі файли (*.*)|*.*")});
        QCOMPARE(f.zone1(), zone1);
        QCOMPARE(f.dialogs.shown.size(), size_t(error ? 1 : 0));
        if (error)
            QCOMPARE(f.dialogs.shown[0].kind, QString("error"));
        const QStringList expected = file.isEmpty()
                                         ? QStringList{"hide", "afterImport", "show", "zones"}
                                         : QStringList{"hide", "progress loading", "progress end", "afterImport",
                                                       "show", "zones"};
        QCOMPARE(f.log, expected);
        QVERIFY(!f.c.isLoading());
    }


    // ---- values outside the editor's limits ----

    void valuesOutsideTheLimitsInOneMessage_data()
    {
        QTest::addColumn<Language>("lang");
        QTest::addColumn<bool>("panel"); // read from the panel, or open a user file
        QTest::addColumn<QString>("message");
        const QByteArray ua = "Деякі значення документа виходили за межі, які приймає редактор, і їх змінено:\n"
                              "Зона 2: назва \"Hall¶way\" → \"Hall way\"\n"
                              "Зона 2: час верифікації, хв \"-2147483648\" → \"5\"";
        const QByteArray en = "Some values of the document were outside the limits the editor accepts and were "
                              "changed:\n"
                              "Zone 2: name \"Hall¶way\" → \"Hall way\"\n"
                              "Zone 2: verification time, min \"-2147483648\" → \"5\"";
        QTest::newRow("panel, Ukrainian") << Language::UA << true << QString::fromUtf8(ua);
        QTest::newRow("user file, Ukrainian") << Language::UA << false << QString::fromUtf8(ua);
        QTest::newRow("user file, English") << Language::EN << false << QString::fromUtf8(en);
        QTest::newRow("panel, Russian")
            << Language::RU << true
            << QString::fromUtf8("Некоторые значения документа выходили за пределы, которые принимает редактор, и "
                                 "были изменены:\n"
                                 "Зона 2: название \"Hall¶way\" → \"Hall way\"\n"
                                 "Зона 2: время верификации, мин \"-2147483648\" → \"5\"");
    }
    // The values are taken as the controls hold them, and one box after the
    // import names them all.
    void valuesOutsideTheLimitsInOneMessage()
    {
        QFETCH(Language, lang);
        QFETCH(bool, panel);
        QFETCH(QString, message);
        Fixture f(lang);
        const QByteArray doc = "<?xml version=\"1.0\"?><document ppkp=\"Olvec-8\" ver=\"1\" rev=\"1\"><zones>"
                               "<i id=\"2\"><using>on</using><name>Hall\nway</name><type>general</type>"
                               "<verify Type=\"typeA\" Zone=\"2\"/><delay Type=\"preAlarmTime\">-2147483648</delay>"
                               "</i></zones></document>";
        if (panel) {
            f.addVolume("stick", true, "CONFIG.XML", doc);
            f.logic.readFromDevice();
        } else {
            QVERIFY(writeAll(f.tmp.filePath("mine.xml"), doc));
            f.dialogs.openNames = {f.tmp.filePath("mine.xml")};
            f.logic.LoadFromDevice();
        }
        QCOMPARE(f.dialogs.shown.size(), size_t(1));
        QCOMPARE(f.dialogs.shown[0].kind, QString("warning"));
        QCOMPARE(f.dialogs.shown[0].text, message);
        QCOMPARE(f.c.mtZone.at(1).NAMEZONE.str(), QString("Hall way"));
        QCOMPARE(f.c.mtZone.at(1).TIMEVER, 5);
        QStringList expected{"hide", "progress loading", "progress end", "afterImport", "show"};
        if (!panel)
            expected << "zones";
        QCOMPARE(f.log, expected);
        QVERIFY(!f.c.isLoading());
    }

    // An import that ends with an error still says which values it changed
    // before, in the same box.
    void errorAfterChangedValuesInOneMessage()
    {
        Fixture f(Language::EN);
        const QByteArray doc = "<?xml version=\"1.0\"?><document ppkp=\"Olvec-8\" ver=\"1\" rev=\"1\"><zones>"
                               "<i id=\"1\"><delay Type=\"preAlarmTime\">99</delay></i><i id=\"x\"/>"
                               "</zones></document>";
        QVERIFY(writeAll(f.tmp.filePath("mine.xml"), doc));
        f.dialogs.openNames = {f.tmp.filePath("mine.xml")};
        f.logic.LoadFromDevice();
        QCOMPARE(f.dialogs.shown.size(), size_t(1));
        QCOMPARE(f.dialogs.shown[0].kind, QString("error"));
        QCOMPARE(f.dialogs.shown[0].text,
                 QString::fromUtf8("'x' is not a valid integer value (line 1).\n\n"
                                   "Some values of the document were outside the limits the editor accepts and "
                                   "were changed:\n"
                                   "Zone 1: verification time, min \"99\" → \"30\""));
        QCOMPARE(f.c.mtZone.at(0).TIMEVER, 30);
    }

    // ---- documents that are not a configuration, documents of another model ----

    void notAConfigurationIsRefused_data()
    {
        QTest::addColumn<Language>("lang");
        QTest::addColumn<bool>("panel"); // read from the panel, or open a user file
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("text"); // %1: the file
        QTest::newRow("web page opened, Ukrainian")
            << Language::UA << false << webPage << QStringLiteral("Файл %1 не є конфігурацією приладу.");
        QTest::newRow("other root opened, Russian")
            << Language::RU << false << otherRoot << QStringLiteral("Файл %1 не является конфигурацией прибора.");
        QTest::newRow("web page opened, English")
            << Language::EN << false << webPage << QStringLiteral("The file %1 is not a panel configuration.");
        QTest::newRow("web page on the panel, English")
            << Language::EN << true << webPage << QStringLiteral("The file %1 is not a panel configuration.");
        // Refused before the model check could ask about its identifier.
        QTest::newRow("other root on the panel, Ukrainian")
            << Language::UA << true << otherRoot << QStringLiteral("Файл %1 не є конфігурацією приладу.");
    }
    void notAConfigurationIsRefused()
    {
        QFETCH(Language, lang);
        QFETCH(bool, panel);
        QFETCH(QByteArray, contents);
        QFETCH(QString, text);
        Fixture f(lang);
        useUsersTwoAndThree(f.c);
        const QStringList before = test::dump(f.c);
        const QList<bool> usersBefore = usersTwoToEightShown(f.c);
        QCOMPARE(usersBefore.mid(0, 2), (QList<bool>{true, true}));

        QString file;
        if (panel) {
            file = f.addVolume("stick", true, "CONFIG.XML", contents) + "/CONFIG.XML";
            f.dialogs.answers = {true};
            f.logic.readFromDevice();
        } else {
            file = f.tmp.filePath("saved page.xml");
            QVERIFY(writeAll(file, contents));
            f.dialogs.openNames = {file};
            f.logic.LoadFromDevice();
        }

        QCOMPARE(f.dialogs.shown.size(), size_t(1));
        QCOMPARE(f.dialogs.shown[0].kind, QString("error"));
        QCOMPARE(f.dialogs.shown[0].text, text.arg(QDir::toNativeSeparators(file)));
        QCOMPARE(f.dialogs.answers.size(), panel ? size_t(1) : size_t(0)); // no question was asked
        QCOMPARE(test::dump(f.c), before);
        QCOMPARE(usersTwoToEightShown(f.c), usersBefore);
        QCOMPARE(f.progress.starts, 0); // the import never started
        // The panel read touches nothing; opening a file ends as a cancelled dialog does.
        const QStringList expectedLog =
            panel ? QStringList{} : QStringList{"hide", "afterImport", "show", "zones"};
        QCOMPARE(f.log, expectedLog);
        QVERIFY(!f.c.isLoading());
    }

    void userFileOfAnotherModel_data()
    {
        QTest::addColumn<Language>("lang");
        QTest::addColumn<int>("fileZones");
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("text"); // after the file
        QTest::newRow("16-zone file, English, No")
            << Language::EN << 16 << QByteArray("1") << false << " file for PPKP Olvec-16 versions 1";
        QTest::newRow("16-zone file, English, Yes")
            << Language::EN << 16 << QByteArray("1") << true << " file for PPKP Olvec-16 versions 1";
        QTest::newRow("4-zone file, Ukrainian, No")
            << Language::UA << 4 << QByteArray("1") << false << QStringLiteral(" файл для ППКП Olvec-4 версії 1");
        QTest::newRow("4-zone file, Ukrainian, Yes")
            << Language::UA << 4 << QByteArray("1") << true << QStringLiteral(" файл для ППКП Olvec-4 версії 1");
        QTest::newRow("version 2 of the same model, Russian, No")
            << Language::RU << 8 << QByteArray("2") << false << QStringLiteral(" файл для ППКП Olvec-8 версии 2");
        QTest::newRow("version 2 of the same model, Russian, Yes")
            << Language::RU << 8 << QByteArray("2") << true << QStringLiteral(" файл для ППКП Olvec-8 версии 2");
    }
    // Asked as the panel read asks; No keeps the configuration, Yes imports
    // it as a file of the editor's own model would be.
    void userFileOfAnotherModel()
    {
        QFETCH(Language, lang);
        QFETCH(int, fileZones);
        QFETCH(QByteArray, version);
        QFETCH(bool, yes);
        QFETCH(QString, text);
        Fixture f(lang);
        useUsersTwoAndThree(f.c);
        const QByteArray doc = panelDocument(fileZones, "FROMFILE", version);
        const QString file = f.tmp.filePath("mine.xml");
        QVERIFY(writeAll(file, doc));
        const QStringList before = test::dump(f.c);

        // What importing it without a question gives.
        Configuration expected(8, lang);
        fillDefaults(expected);
        expected.mtZone.editAt(0, [](Zone &z) { z.NAMEZONE = QStringLiteral("BEFORE"); });
        useUsersTwoAndThree(expected);
        QCOMPARE(test::dump(expected), before);
        QVERIFY(importDocument(expected, doc, ImportCaller::UserFile).ok);

        f.dialogs.openNames = {file};
        f.dialogs.answers = {yes};
        f.logic.LoadFromDevice();

        QCOMPARE(f.dialogs.shown.size(), size_t(1));
        QCOMPARE(f.dialogs.shown[0].kind, QString("warningQuestion"));
        QCOMPARE(f.dialogs.shown[0].text, QDir::toNativeSeparators(file) + text);
        QVERIFY(!f.c.isLoading());
        if (!yes) {
            QCOMPARE(test::dump(f.c), before);
            QCOMPARE(f.log, (QStringList{"hide", "afterImport", "show", "zones"}));
            return;
        }
        QCOMPARE(f.zone1(), QString("FROMFILE"));
        QCOMPARE(test::dump(f.c), test::dump(expected));
        QCOMPARE(f.log,
                 (QStringList{"hide", "progress loading", "progress end", "afterImport", "show", "zones"}));
    }

    // A file that repeats a section opens as the file with one of it, also
    // with the scenario section listening: its action reaction marks the
    // outputs it shows whenever the current action changes, loading or not.
    void openRepeatedSectionsAsOnce_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<int>("times");
        QTest::addColumn<bool>("listed"); // the outputs shown are those an action may switch

        const QString actions = "<scenarios><i id=\"2\"><stages><i id=\"1\"><type>turn_on</type>"
                                "<out FPC=\"1\">C2</out><out KAVEN8=\"1\">REL2</out></i></stages></i>"
                                "<i id=\"1\"><stages><i id=\"3\"><type>turn_on</type><out FPC=\"1\">C1</out>"
                                "</i></stages></i></scenarios>";
        const QString outputs = "<outputs><i id=\"6\"><type>scenario</type><using>on</using></i>"
                                "<i id=\"5\"><type>simple</type></i></outputs>";
        const QString modules = "<modules><i id=\"1\"><using>on</using></i></modules>";
        for (bool listed : {false, true}) {
            const char *shown = listed ? ", listed outputs shown" : ", all outputs shown";
            QTest::addRow("empty scenarios%s", shown) << "<scenarios/>" << 2000 << listed;
            QTest::addRow("modules, actions, outputs%s", shown) << modules + actions + outputs << 200 << listed;
            QTest::addRow("outputs, actions, modules%s", shown) << outputs + actions + modules << 200 << listed;
        }
    }
    void openRepeatedSectionsAsOnce()
    {
        QFETCH(QString, unit);
        QFETCH(int, times);
        QFETCH(bool, listed);
        QStringList dumps[2];
        QStringList views[2];
        for (int n : {0, 1}) {
            Fixture f(Language::EN, 16);
            ScenarioLogic scenarios(f.c, f.dialogs);
            if (listed)
                f.c.mtOuts.filterBy([](const Output &o) { return o.IDTYPEOUTS == 3 && o.CHECK; });
            const QString path = f.tmp.filePath("mine.xml");
            QVERIFY(writeAll(path, test::document(n == 0 ? unit : unit.repeated(times), "Olvec-16")));
            f.dialogs.openNames = {path};
            f.logic.LoadFromDevice();
            QVERIFY(f.dialogs.shown.empty());
            dumps[n] = test::dump(f.c);
            views[n] = test::views(f.c);
        }
        QCOMPARE(dumps[1], dumps[0]);
        QCOMPARE(views[1], views[0]);
    }

    // The action reaction marks, at the end of each scenarios section, the
    // outputs shown then; outputs made or listed by a later section keep
    // their marks, those before it are marked.
    void actionMarksFollowTheDocumentOrder_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("listed"); // the outputs shown are those an action may switch
        QTest::addColumn<int>("output");
        QTest::addColumn<bool>("marked");

        const QString relayAction = "<scenarios><i id=\"5\"><stages><i id=\"1\"><type>turn_on</type>"
                                    "<out KAVEN8=\"2\">REL2</out></i></stages></i></scenarios>";
        const QString module = "<modules><i id=\"2\"><using>on</using></i></modules>";
        const QString boardAction = "<scenarios><i id=\"2\"><stages><i id=\"1\"><type>turn_on</type>"
                                    "<out FPC=\"1\">C2</out></i></stages></i></scenarios>";
        const QString listOutput6 = "<outputs><i id=\"6\"><type>scenario</type><using>on</using></i></outputs>";
        QTest::newRow("relay made before the actions") << module + relayAction << false << 18 << true;
        QTest::newRow("relay made again after the actions") << module + relayAction + module << false << 18 << false;
        QTest::newRow("output listed before the actions") << listOutput6 + boardAction << true << 6 << true;
        // The marks are set over the whole outputs table, whatever it shows.
        QTest::newRow("output listed after the actions") << boardAction + listOutput6 << true << 6 << true;
        QTest::newRow("output listed after repeated actions")
            << boardAction.repeated(50) + listOutput6 << true << 6 << true;
    }
    void actionMarksFollowTheDocumentOrder()
    {
        QFETCH(QString, body);
        QFETCH(bool, listed);
        QFETCH(int, output);
        QFETCH(bool, marked);
        Fixture f(Language::EN, 16);
        ScenarioLogic scenarios(f.c, f.dialogs);
        if (listed)
            f.c.mtOuts.filterBy([](const Output &o) { return o.IDTYPEOUTS == 3 && o.CHECK; });
        const QString path = f.tmp.filePath("mine.xml");
        QVERIFY(writeAll(path, test::document(body, "Olvec-16")));
        f.dialogs.openNames = {path};
        f.logic.LoadFromDevice();
        QVERIFY(f.dialogs.shown.empty());
        const int i = f.c.mtOuts.indexWhere([output](const Output &o) { return o.ID == output; });
        QVERIFY(i >= 0);
        QCOMPARE(f.c.mtOuts.at(i).CHECKOUTS, marked);
    }

    // ---- factory reset ----

    void factoryResetNo_data()
    {
        QTest::addColumn<Language>("lang");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::newRow("Ukrainian")
            << Language::UA
            << QStringLiteral("Ви впевнені, що хочете завантажити заводські налаштування? Дані не збережуться !")
            << QStringLiteral("Дані!");
        QTest::newRow("Russian")
            << Language::RU
            << QStringLiteral("Уверены, что хотите загрузить заводвкие настройки? Данные не сохраняться !")
            << QStringLiteral("Данные!");
        QTest::newRow("English") << Language::EN
                                 << "Are you sure you want to load factory settings? The data is not stored !"
                                 << "Data!";
    }
    void factoryResetNo()
    {
        QFETCH(Language, lang);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFile::remove(factoryTemplatePath());
        Fixture f(lang);
        f.dialogs.answers = {false};
        f.logic.factoryReset();
        QCOMPARE(f.dialogs.shown.size(), size_t(1));
        QCOMPARE(f.dialogs.shown[0].kind, QString("question"));
        QCOMPARE(f.dialogs.shown[0].text, text);
        QCOMPARE(f.dialogs.shown[0].caption, title);
        QVERIFY(!QFile::exists(factoryTemplatePath()));
        QCOMPARE(f.log, QStringList{});
        QCOMPARE(f.zone1(), QString("BEFORE"));
    }

    void factoryResetYes()
    {
        Fixture f(Language::RU);
        f.dialogs.answers = {true};
        f.logic.factoryReset();
        QCOMPARE(f.dialogs.shown.size(), size_t(1));
        QCOMPARE(f.zone1(), QString("ZONE 1"));
        QVERIFY(QFile::exists(factoryTemplatePath()));
        QCOMPARE(f.log, (QStringList{"hide", "afterImport", "show"}));
        QVERIFY(!f.c.isLoading());
    }

    // No document content, such as an access code, reaches a message.
    void warningShowsNoSecrets()
    {
        Fixture f;
        Configuration src(16, Language::EN);
        fillDefaults(src);
        src.mtUsers.editAt(0, [](User &u) { u.PASSW = QStringLiteral("97531"); });
        f.addVolume("stick", true, "CONFIG.XML", exportDocument(src));
        f.dialogs.answers = {false};
        f.logic.readFromDevice();
        QCOMPARE(f.dialogs.shown.size(), size_t(1));
        QVERIFY(!f.dialogs.shown[0].text.contains("97531"));
    }
};

QTEST_GUILESS_MAIN(ToolbarLogicTest)
#include "ToolbarLogicTest.moc"
