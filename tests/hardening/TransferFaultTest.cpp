// Faults at the file-system boundary: the panel's drive or a user file that
// changes, fills up, refuses new files or is no plain file at all. Each case
// gives a message, loses no file, and leaves the editor usable. Tests run as
// the superuser, whom permissions do not stop, so faults come from resource
// limits, paths under files and special files instead.
#include "editor/logic/EventLogLogic.h"
#include "editor/logic/ToolbarLogic.h"

#include "device/EventLogReader.h"
#include "document/Exporter.h"
#include "document/Importer.h"
#include "model/Configuration.h"
#include "model/Defaults.h"
#include "support/FileSizeLimit.h"
#include "support/FakeVolumes.h"
#include "support/RecordingProgress.h"
#include "support/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace olvec;

namespace {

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

// While it lives, no new file can be opened (as on a drive that refuses new
// files): the soft limit is set to the lowest free descriptor. The
// superuser obeys it too.
class NoNewFiles {
public:
    NoNewFiles()
    {
        getrlimit(RLIMIT_NOFILE, &m_old);
        const int lowest = dup(0);
        if (lowest >= 0)
            close(lowest);
        rlimit l = m_old;
        l.rlim_cur = rlim_t(lowest < 0 ? 0 : lowest);
        setrlimit(RLIMIT_NOFILE, &l);
    }
    ~NoNewFiles() { setrlimit(RLIMIT_NOFILE, &m_old); }
    NoNewFiles(const NoNewFiles &) = delete;
    NoNewFiles &operator=(const NoNewFiles &) = delete;

private:
    rlimit m_old{};
};

// Dialogs that run a fault while a question or a file dialog is on screen.
class FaultingDialogs : public test::ScriptedDialogs {
public:
    std::function<void()> onQuestion;
    std::function<void()> onFileDialog;
    std::function<void()> onChoice;
    bool question(const QString &t, const QString &c) override
    {
        runOnce(onQuestion);
        return ScriptedDialogs::question(t, c);
    }
    int choice(const QString &t, const QStringList &items, const QString &c) override
    {
        runOnce(onChoice);
        return ScriptedDialogs::choice(t, items, c);
    }
    QString saveFileName(const QString &filter) override
    {
        runOnce(onFileDialog);
        return ScriptedDialogs::saveFileName(filter);
    }
    QString openFileName(const QString &filter) override
    {
        runOnce(onFileDialog);
        return ScriptedDialogs::openFileName(filter);
    }

private:
    static void runOnce(std::function<void()> &f)
    {
        if (!f)
            return;
        auto run = std::move(f);
        f = nullptr;
        run();
    }
};

// How the file system fails between the search (or the dialog) and the
// file's use.
enum class Fault {
    VolumeRemoved,    // the volume's folder is gone
    VolumeIsFile,     // a file now stands where the volume was: the path runs under a file
    DocumentIsFolder, // the document's name now belongs to a non-empty folder
    NoNewFiles,       // no file can be created (write-protected)
    Full,             // nothing more fits
};

struct Fixture {
    QStringList log;
    Configuration c{8, Language::EN};
    FaultingDialogs dialogs;
    test::RecordingProgress progress;
    test::FakeVolumes volumes;
    ToolbarLogic logic{c, dialogs, progress, volumes};
    QTemporaryDir tmp;
    std::unique_ptr<test::FileSizeLimit> sizeLimit;
    std::unique_ptr<NoNewFiles> noNewFiles;

    Fixture()
    {
        fillDefaults(c);
        c.mtZone.editAt(0, [](Zone &z) { z.NAMEZONE = QStringLiteral("EDITED"); });
        logic.setPageAreaVisible = [this](bool v) { log << (v ? "show" : "hide"); };
        logic.refreshPage = [this] { log << "refresh"; };
        logic.afterImport = [this] { log << "afterImport"; };
        logic.showZones = [this] { log << "zones"; };
    }

    QString addVolume(const QString &name, const QByteArray &document)
    {
        const QString root = tmp.filePath(name);
        QDir().mkpath(root);
        volumes.add(root);
        if (!document.isNull())
            writeAll(root + "/CONFIG.XML", document);
        return root;
    }

    // Brings `fault` about for the folder `root` holding `file`.
    void inject(Fault fault, const QString &root, const QString &file)
    {
        switch (fault) {
        case Fault::VolumeRemoved:
            QDir(root).removeRecursively();
            break;
        case Fault::VolumeIsFile:
            QDir(root).removeRecursively();
            writeAll(root, "a file, not a folder");
            break;
        case Fault::DocumentIsFolder:
            QFile::remove(root + u'/' + file);
            QDir(root).mkpath(file + "/inside");
            break;
        case Fault::NoNewFiles:
            noNewFiles = std::make_unique<NoNewFiles>();
            break;
        case Fault::Full:
            sizeLimit = std::make_unique<test::FileSizeLimit>(rlim_t(0));
            break;
        }
    }
    void lift()
    {
        sizeLimit.reset();
        noNewFiles.reset();
    }

    // The page area is shown again at the end and the loading flag is clear.
    void verifyEditorBack(const char *refresh)
    {
        QVERIFY(!log.isEmpty());
        QCOMPARE(log.last(), QString("show"));
        QVERIFY(log.contains(refresh));
        QCOMPARE(log.count("hide"), log.count("show"));
        QVERIFY(!c.isLoading());
        QCOMPARE(c.mtZone.at(0).NAMEZONE.str(), QString("EDITED"));
    }
};

const QByteArray panelFile = "<?xml version=\"1.0\"?><document ppkp=\"Olvec-8\" ver=\"1\"/>";

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

Q_DECLARE_METATYPE(Fault)

class TransferFaultTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void writeToPanel_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::newRow("volume removed") << Fault::VolumeRemoved;
        QTest::newRow("volume replaced by a file") << Fault::VolumeIsFile;
        QTest::newRow("document replaced by a folder") << Fault::DocumentIsFolder;
        QTest::newRow("drive refuses new files") << Fault::NoNewFiles;
        QTest::newRow("drive full") << Fault::Full;
    }
    // The fault strikes while the overwrite question is on screen.
    void writeToPanel()
    {
        QFETCH(Fault, fault);
        Fixture f;
        const QString root = f.addVolume("stick", panelFile);
        f.dialogs.answers = {true};
        f.dialogs.onQuestion = [&] { f.inject(fault, root, "CONFIG.XML"); };
        f.logic.writeToDevice();
        f.lift();

        QCOMPARE(f.dialogs.shown.size(), size_t(2));
        QCOMPARE(f.dialogs.shown[1].kind, QString("error"));
        QVERIFY(!f.dialogs.shown[1].text.isEmpty());
        f.verifyEditorBack("refresh");
        // Nothing half-written is left; what was there stays as it was.
        switch (fault) {
        case Fault::VolumeRemoved:
            QVERIFY(!QFileInfo::exists(root));
            break;
        case Fault::VolumeIsFile:
            QCOMPARE(readAll(root), QByteArray("a file, not a folder"));
            break;
        case Fault::DocumentIsFolder:
            QVERIFY(QFileInfo(root + "/CONFIG.XML/inside").isDir());
            QCOMPARE(filesIn(root), QStringList{});
            break;
        case Fault::NoNewFiles:
        case Fault::Full:
            QCOMPARE(readAll(root + "/CONFIG.XML"), panelFile);
            QCOMPARE(filesIn(root), QStringList{"CONFIG.XML"});
            break;
        }

        // Usable afterwards: a panel connected again is written.
        const QString again = f.addVolume("again", panelFile);
        f.volumes.list.erase(f.volumes.list.begin());
        f.dialogs.clear();
        f.dialogs.answers = {true};
        f.logic.writeToDevice();
        QCOMPARE(f.dialogs.shown.size(), size_t(1));
        QVERIFY(readAll(again + "/CONFIG.XML").contains("EDITED"));
    }

    void saveToFile_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::newRow("folder removed after the dialog") << Fault::VolumeRemoved;
        QTest::newRow("folder replaced by a file") << Fault::VolumeIsFile;
        QTest::newRow("name taken by a folder") << Fault::DocumentIsFolder;
        QTest::newRow("no new files") << Fault::NoNewFiles;
        QTest::newRow("drive full") << Fault::Full;
    }
    // The fault strikes while the save dialog is open; the existing file is
    // overwritten only after the question, so "mine.xml" is new here.
    void saveToFile()
    {
        QFETCH(Fault, fault);
        Fixture f;
        const QString folder = f.tmp.filePath("mine");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(writeAll(folder + "/other.xml", panelFile));
        f.dialogs.saveNames = {folder + "/mine.xml"};
        f.dialogs.answers = {true}; // a folder of that name counts as existing: Yes, replace it
        f.dialogs.onFileDialog = [&] { f.inject(fault, folder, "mine.xml"); };
        f.logic.LoadToDevice();
        f.lift();

        QCOMPARE(f.dialogs.shown.back().kind, QString("error"));
        QVERIFY(!f.dialogs.shown.back().text.isEmpty());
        f.verifyEditorBack("refresh");
        if (fault == Fault::NoNewFiles || fault == Fault::Full)
            QCOMPARE(filesIn(folder), QStringList{"other.xml"});
        if (fault == Fault::DocumentIsFolder)
            QVERIFY(QFileInfo(folder + "/mine.xml/inside").isDir());

        // Usable afterwards.
        f.dialogs.clear();
        f.dialogs.saveNames = {f.tmp.filePath("later.xml")};
        f.logic.LoadToDevice();
        QCOMPARE(f.dialogs.shown.size(), size_t(0));
        QVERIFY(readAll(f.tmp.filePath("later.xml")).contains("EDITED"));
    }

    void readFromPanel_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("whileChoosing"); // put there after the search, while the drive is chosen
        QTest::newRow("dangling link at the search") << "dangling" << false;
        QTest::newRow("named pipe at the search") << "fifo" << false;
        QTest::newRow("link to an endless device at the search") << "device" << false;
        QTest::newRow("document gone while choosing") << "gone" << true;
        QTest::newRow("dangling link while choosing") << "dangling" << true;
        QTest::newRow("named pipe while choosing") << "fifo" << true;
        QTest::newRow("link to an endless device while choosing") << "device" << true;
    }
    // Only a regular file is the panel's document. Present at the search,
    // anything else is passed over; put there after it, it is refused with
    // a message: no change, no hang, and the next read works.
    void readFromPanel()
    {
        QFETCH(QString, kind);
        QFETCH(bool, whileChoosing);
        Fixture f;
        Configuration src(8, Language::EN);
        fillDefaults(src);
        src.mtZone.editAt(0, [](Zone &z) { z.NAMEZONE = QStringLiteral("FROMPANEL"); });
        const QByteArray good = exportDocument(src);
        // A second drive, so that the person is asked which.
        if (whileChoosing)
            f.addVolume("backup", good);
        const QString root = f.addVolume("stick", whileChoosing ? good : QByteArray());
        const QString doc = root + "/CONFIG.XML";
        const auto makeFault = [&] {
            QFile::remove(doc);
            if (kind == "dangling")
                QVERIFY(QFile::link(root + "/gone.xml", doc));
            else if (kind == "fifo")
                QCOMPARE(mkfifo(QFile::encodeName(doc).constData(), 0600), 0);
            else if (kind == "device")
                QVERIFY(QFile::link("/dev/zero", doc));
        };
        if (kind == "device" && !QFileInfo::exists("/dev/zero"))
            QSKIP("no /dev/zero");
        if (whileChoosing) {
            f.dialogs.choices = {1};
            f.dialogs.onChoice = makeFault;
        } else {
            makeFault();
        }

        f.logic.readFromDevice();

        QCOMPARE(f.dialogs.shown.size(), size_t(whileChoosing ? 2 : 1));
        QCOMPARE(f.dialogs.shown.back().kind, QString(whileChoosing ? "error" : "message"));
        if (whileChoosing)
            QVERIFY(f.dialogs.shown.back().text.contains(QDir::toNativeSeparators(doc)));
        else
            QCOMPARE(f.dialogs.shown.back().text, QString("The device is not connected !"));
        QCOMPARE(f.c.mtZone.at(0).NAMEZONE.str(), QString("EDITED"));
        QCOMPARE(f.log.count("hide"), f.log.count("show"));
        QVERIFY(!f.c.isLoading());

        // Usable afterwards: a good document is read.
        QFile::remove(doc);
        QVERIFY(writeAll(doc, good));
        f.dialogs.clear();
        f.dialogs.choices = {1};
        f.logic.readFromDevice();
        QCOMPARE(f.dialogs.shown.size(), size_t(whileChoosing ? 1 : 0));
        QCOMPARE(f.c.mtZone.at(0).NAMEZONE.str(), QString("FROMPANEL"));
    }

    void changedBeforeWrite_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("volume no longer listed, its folder left behind") << "unlisted";
        QTest::newRow("another stick mounted at the same place") << "remounted";
        QTest::newRow("mount point replaced by a link to a folder elsewhere") << "rootLink";
        QTest::newRow("document replaced by a dangling link") << "dangling";
        QTest::newRow("document replaced by a link to a document elsewhere") << "link";
        QTest::newRow("document replaced by a named pipe") << "fifo";
        QTest::newRow("document replaced by a web page") << "webPage";
        QTest::newRow("document replaced by damaged XML") << "damaged";
        QTest::newRow("document removed") << "removed";
    }
    // Something changes on the drive while the overwrite question is on
    // screen: the write is refused with a message naming the drive, nothing
    // is written on the drive or anywhere a link points.
    void changedBeforeWrite()
    {
        QFETCH(QString, change);
        Fixture f;
        const QString root = f.addVolume("stick", panelFile);
        const QString doc = root + "/CONFIG.XML";
        const QString home = f.tmp.filePath("home");
        QVERIFY(QDir().mkpath(home + "/.config/autostart"));
        const QByteArray elsewhere = "<?xml version=\"1.0\"?><document ppkp=\"Olvec-8\" ver=\"1\" rev=\"elsewhere\"/>";
        QVERIFY(writeAll(home + "/CONFIG.XML", elsewhere));
        QByteArray left = panelFile; // what the document's name holds afterwards, for a regular file
        f.dialogs.answers = {true};
        f.dialogs.onQuestion = [&] {
            if (change == "unlisted") {
                f.volumes.list.clear();
            } else if (change == "remounted") {
                f.volumes.list.front().mountId += 1000;
            } else if (change == "rootLink") {
                QDir(root).removeRecursively();
                QVERIFY(QFile::link(home, root));
            } else if (change == "dangling") {
                QFile::remove(doc);
                QVERIFY(QFile::link(home + "/.config/autostart/panel.desktop", doc));
            } else if (change == "link") {
                QFile::remove(doc);
                QVERIFY(QFile::link(home + "/CONFIG.XML", doc));
            } else if (change == "fifo") {
                QFile::remove(doc);
                QCOMPARE(mkfifo(QFile::encodeName(doc).constData(), 0600), 0);
            } else if (change == "webPage") {
                left = "<html><body>CONFIG</body></html>";
                QVERIFY(writeAll(doc, left));
            } else if (change == "damaged") {
                left = "<document ppkp=";
                QVERIFY(writeAll(doc, left));
            } else if (change == "removed") {
                QFile::remove(doc);
            }
        };
        f.logic.writeToDevice();

        QCOMPARE(f.dialogs.shown.size(), size_t(2));
        QCOMPARE(f.dialogs.shown[1].kind, QString("error"));
        QCOMPARE(f.dialogs.shown[1].text, "The drive " + QDir::toNativeSeparators(root)
                                              + " was disconnected or its CONFIG.XML was changed. "
                                                "The data was not written.");
        f.verifyEditorBack("refresh");
        // Nothing written anywhere.
        QCOMPARE(readAll(home + "/CONFIG.XML"), elsewhere);
        QCOMPARE(QDir(home + "/.config/autostart").entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                              | QDir::NoDotAndDotDot),
                 QStringList{});
        QCOMPARE(QDir(home).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"CONFIG.XML"});
        if (change == "rootLink")
            return;
        const QFileInfo info(doc);
        if (change == "unlisted" || change == "remounted" || change == "webPage" || change == "damaged")
            QCOMPARE(readAll(doc), left);
        else if (change == "removed")
            QVERIFY(!info.exists() && !info.isSymLink());
        else
            QVERIFY(!info.isFile() || info.isSymLink());
        QCOMPARE(QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 change == "removed" ? QStringList{} : QStringList{"CONFIG.XML"});
    }

    void openUserFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("vanished after the dialog") << "vanished";
        QTest::newRow("path under a file") << "underfile";
        QTest::newRow("named pipe") << "fifo";
        QTest::newRow("endless device") << "device";
        QTest::newRow("no file can be opened") << "nofiles";
    }
    void openUserFile()
    {
        QFETCH(QString, kind);
        Fixture f;
        QString path = f.tmp.filePath("mine.xml");
        QVERIFY(writeAll(path, panelFile));
        std::unique_ptr<NoNewFiles> limit;
        if (kind == "vanished")
            f.dialogs.onFileDialog = [&] { QFile::remove(path); };
        else if (kind == "underfile")
            path += "/inner.xml";
        else if (kind == "fifo") {
            QFile::remove(path);
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == "device")
            path = "/dev/zero";
        else
            f.dialogs.onFileDialog = [&] { limit = std::make_unique<NoNewFiles>(); };
        f.dialogs.openNames = {path};
        f.logic.LoadFromDevice();
        limit.reset();

        QCOMPARE(f.dialogs.shown.size(), size_t(1));
        QCOMPARE(f.dialogs.shown[0].kind, QString("error"));
        QVERIFY(!f.dialogs.shown[0].text.isEmpty());
        QCOMPARE(f.c.mtZone.at(0).NAMEZONE.str(), QString("EDITED"));
        QCOMPARE(f.log.last(), QString("zones"));
        QCOMPARE(f.log.count("hide"), f.log.count("show"));
        QVERIFY(!f.c.isLoading());
    }

    void unreadableEventLog_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("vanished after the dialog") << "vanished";
        QTest::newRow("a folder") << "folder";
        QTest::newRow("path under a file") << "underfile";
        QTest::newRow("named pipe") << "fifo";
        QTest::newRow("endless device") << "device";
        QTest::newRow("no file can be opened") << "nofiles";
    }
    // The list is emptied and stays usable; the next log is read.
    void unreadableEventLog()
    {
        QFETCH(QString, kind);
        Configuration c(8, Language::EN);
        FaultingDialogs dialogs;
        EventLogLogic logic(c, dialogs);
        QTemporaryDir tmp;
        const QByteArray line = QByteArray("01.02.2026 12:30:05 ") + ' ' + QByteArray("ZONE 1").leftJustified(34) + " Fire\n";
        QString path = tmp.filePath("log.txt");
        QVERIFY(writeAll(path, line + line));
        dialogs.answers = {true};
        dialogs.openNames = {path};
        logic.readLog();
        QCOMPARE(c.mtEventsLog.size(), 2);

        std::unique_ptr<NoNewFiles> limit;
        if (kind == "vanished")
            dialogs.onFileDialog = [&] { QFile::remove(path); };
        else if (kind == "folder")
            path = tmp.path();
        else if (kind == "underfile")
            path += "/inner.txt";
        else if (kind == "fifo") {
            path = tmp.filePath("pipe.txt");
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == "device")
            path = "/dev/zero";
        else
            dialogs.onFileDialog = [&] { limit = std::make_unique<NoNewFiles>(); };
        dialogs.answers = {true};
        dialogs.openNames = {path};
        logic.readLog();
        limit.reset();

        QCOMPARE(dialogs.shown.back().kind, QString("error"));
        QVERIFY(!dialogs.shown.back().text.isEmpty());
        QCOMPARE(c.mtEventsLog.size(), 0);
        QVERIFY(!c.mtEventsLog.controlsDisabled());

        const QString next = tmp.filePath("next.txt");
        QVERIFY(writeAll(next, line));
        dialogs.answers = {true};
        dialogs.openNames = {next};
        logic.readLog();
        QCOMPARE(c.mtEventsLog.size(), 1);
    }

    // The reader itself: the limit holds for a file whose size the system
    // does not report, and for one just above it.
    void eventLogSizeLimit()
    {
        QTemporaryDir tmp;
        const QString path = tmp.filePath("big.txt");
        QVERIFY(writeAll(path, QByteArray(1025, 'x')));
        const EventLogReadResult over = readEventLogFile(path, 1024);
        QVERIFY(!over.ok);
        QVERIFY2(over.error.contains("1025"), qPrintable(over.error));
        QVERIFY(over.records.empty());
        const EventLogReadResult at = readEventLogFile(path, 1025);
        QVERIFY(at.ok);
        QCOMPARE(at.records.size(), size_t(1));
    }
};

QTEST_GUILESS_MAIN(TransferFaultTest)
#include "TransferFaultTest.moc"
