// The write to the panel as the person meets it: the changes beside the
// question, the copy of the old file, the check of the new one; and the
// comparison and backup actions beside the toolbar.

#include "editor/logic/ToolbarLogic.h"

#include "analysis/ConfigurationCheck.h"
#include "analysis/ConfigurationReport.h"
#include "analysis/ReportFixtures.h"
#include "device/PanelBackup.h"
#include "document/Exporter.h"
#include "document/FactoryTemplate.h"
#include "document/Importer.h"
#include "model/Configuration.h"
#include "support/FailingSystem.h"
#include "support/FakeVolumes.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"
#include "support/RecordingProgress.h"
#include "support/ScriptedDialogs.h"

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
Q_DECLARE_METATYPE(olvec::TransferSystem::Step)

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

    explicit Panel(const QByteArray &panel, Language lang = Language::EN, std::unique_ptr<Configuration> config = {})
        : c(config ? std::move(config) : newConfiguration(8, lang)), root(tmp.filePath(QStringLiteral("stick"))),
          file(root + QStringLiteral("/CONFIG.XML"))
    {
        logic = std::make_unique<ToolbarLogic>(*c, dialogs, progress, volumes);
        logic->setBackupFolder(tmp.filePath(QStringLiteral("data/panel-backups")));
        logic->showOutcome = [this](const QString &s) { status << s; };
        QDir().mkpath(root);
        volumes.add(root, true, QStringLiteral("PANEL"));
        if (!panel.isNull())
            put(file, panel);
    }

    QStringList backups() const { return QDir(logic->backupFolder()).entryList(QDir::Files); }
    // `n` copies of earlier writes, dated `days` apart from now on (a
    // negative step dates them before now); their names, sorted.
    QStringList copiesDated(int n, int days) const
    {
        QDir().mkpath(logic->backupFolder());
        const QDateTime now = QDateTime::currentDateTime();
        QStringList names;
        for (int i = 1; i <= n; ++i) {
            names << PanelBackup::fileName("<document ppkp=\"Olvec-8\"/>", now.addDays(qint64(i) * days));
            put(QDir(logic->backupFolder()).filePath(names.back()), "an earlier copy");
        }
        names.sort();
        return names;
    }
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

// The entry of output `id` in a document's outputs section.
QByteArray outputEntry(const QByteArray &doc, int id)
{
    const qsizetype section = doc.indexOf("<outputs>");
    const qsizetype start = doc.indexOf("<i id=\"" + QByteArray::number(id) + "\">", section);
    if (section < 0 || start < 0)
        return {};
    return doc.mid(start, doc.indexOf("</i>", start) - start);
}

// The rows of every table of the configuration's report, each with its
// table's caption.
std::vector<std::pair<QString, QStringList>> reportRows(const Configuration &c)
{
    std::vector<std::pair<QString, QStringList>> rows;
    for (const ReportSection &s : buildConfigurationReport(c, {}).sections)
        for (const ReportTable &t : s.tables)
            for (const QStringList &row : t.rows)
                rows.emplace_back(t.caption, row);
    return rows;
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

    // A user file naming an output's type and nothing of its zones is read
    // over the factory zones: the save and the panel get the zones the
    // outputs section shows, and the report prints them; an output of type
    // scenario has none.
    void outputZonesAsTheSectionShows_data()
    {
        QTest::addColumn<int>("output");
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<int>("shown");       // the zones the section shows
        QTest::addColumn<QByteArray>("zones"); // as saved and written
        QTest::newRow("general") << 4 << QByteArray("<type>simple</type>") << 0xF0 << QByteArray("5,6,7,8");
        QTest::newRow("extinguishing") << 4 << QByteArray("<type>extinguish</type>") << 0xF0 << QByteArray("5,6,7,8");
        QTest::newRow("notification") << 2 << QByteArray("<type>siren</type>") << 0xF0 << QByteArray("5,6,7,8");
        QTest::newRow("scenario") << 4 << QByteArray("<type>scenario</type>") << 0 << QByteArray();
        QTest::newRow("scenario listing zones")
            << 4 << QByteArray("<type>scenario</type><zones>1,2</zones>") << 0 << QByteArray();
        QTest::newRow("scenario, zones before the type")
            << 3 << QByteArray("<zones>1,2</zones><type>scenario</type>") << 0 << QByteArray();
    }
    void outputZonesAsTheSectionShows()
    {
        QFETCH(int, output);
        QFETCH(QByteArray, entry);
        QFETCH(int, shown);
        QFETCH(QByteArray, zones);
        Panel p(exportDocument(*newConfiguration(8, Language::EN)));
        const QString user = p.tmp.filePath(QStringLiteral("user.xml"));
        put(user, "<?xml version=\"1.0\" encoding=\"Windows-1251\"?><document ppkp=\"Olvec-8\" ver=\"1\" rev=\"1\"><outputs><i id=\""
                      + QByteArray::number(output) + "\"><using>on</using>" + entry + "</i></outputs></document>");
        p.logic->openUserFile(user);
        const int i = p.c->mtOuts.indexWhere([output](const Output &o) { return o.ID == output; });
        QCOMPARE(p.c->mtOuts.at(i).ADDEDZONE, shown);
        const QByteArray expected = zones.isEmpty() ? QByteArray() : "<zones>" + zones + "</zones>";
        auto zonesOf = [&](const QByteArray &doc) {
            const QByteArray e = outputEntry(doc, output);
            const qsizetype at = e.indexOf("<zones>");
            return at < 0 ? QByteArray() : e.mid(at, e.indexOf("</zones>", at) + 8 - at);
        };

        const QString saved = p.tmp.filePath(QStringLiteral("saved.xml"));
        p.dialogs.saveNames = {saved};
        QVERIFY(p.logic->LoadToDevice());
        QCOMPARE(zonesOf(bytesOf(saved)), expected);
        p.dialogs.answers = {true};
        p.logic->writeToDevice();
        QCOMPARE(zonesOf(bytesOf(p.file)), expected);

        const QString name = p.c->mtOuts.at(i).NAMEOUTS.str();
        bool found = false;
        for (const auto &[caption, row] : reportRows(*p.c))
            if (row.size() == 6 && row.at(2) == name) {
                QCOMPARE(row.at(5), QString::fromLatin1(zones));
                found = true;
            }
        QVERIFY(found);
    }

    // Module 1's REL1 on and switched by an action, saved and read again as
    // a user file or from the panel: the relay stays on, the action names
    // it, the check finds nothing about it, the report lists it, and the
    // configuration writes as it was saved.
    void relaySwitchedByAnActionAfterSaveAndReopen_data()
    {
        QTest::addColumn<bool>("fromPanel");
        QTest::newRow("user file") << false;
        QTest::newRow("panel") << true;
    }
    void relaySwitchedByAnActionAfterSaveAndReopen()
    {
        QFETCH(bool, fromPanel);
        Panel p(QByteArray(), Language::EN, test::richConfiguration(8, Language::EN));
        auto relayFindings = [&] {
            QStringList found;
            for (const CheckFinding &f : checkConfiguration(*p.c))
                if (f.ruleId().startsWith(QStringLiteral("action-output")))
                    found << f.ruleId() + QLatin1Char(' ') + f.message(Language::EN);
            return found;
        };
        QCOMPARE(relayFindings(), QStringList());
        const QString saved = p.tmp.filePath(QStringLiteral("saved.xml"));
        p.dialogs.saveNames = {saved};
        QVERIFY(p.logic->LoadToDevice());

        // Another configuration in the editor first, so the read must bring it all.
        QVERIFY(p.c->mtOuts.indexWhere([](const Output &o) { return o.ID == 9; }) >= 0);
        p.c->mtOuts.removeWhere([](const Output &o) { return o.IDDEV != 0; });
        if (fromPanel) {
            put(p.file, bytesOf(saved));
            p.dialogs.answers = {true, true, true};
            p.logic->readFromDevice();
        } else {
            p.logic->openUserFile(saved);
        }

        const int i = p.c->mtOuts.indexWhere([](const Output &o) { return o.ID == 9; });
        QVERIFY(i >= 0);
        QCOMPARE(p.c->mtOuts.at(i).CHECK, true);
        QCOMPARE(p.c->mtOuts.at(i).NAME.str(), QStringLiteral("REL1"));
        const int a = p.c->mtStage.indexWhere([](const Stage &st) { return st.IDSCENARIO == 2 && st.ID == 1; });
        QVERIFY(a >= 0);
        QCOMPARE(p.c->mtStage.at(a).NUMOUTS, 1 << 9);
        QVERIFY2(p.c->mtStage.at(a).STAGEINFO.str().endsWith(QStringLiteral(" REL1")),
                 qPrintable(p.c->mtStage.at(a).STAGEINFO.str()));
        QCOMPARE(relayFindings(), QStringList());
        bool listed = false;
        for (const auto &[caption, row] : reportRows(*p.c))
            listed = listed || (row.value(1) == QStringLiteral("REL1") && caption.contains("KAVEN8 1"));
        QVERIFY(listed);
        QCOMPARE(exportDocument(*p.c), bytesOf(saved));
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
        test::BeforeReadBack damage([&] {
            QByteArray damaged = p.written();
            damaged[damaged.size() / 2] = '#';
            put(p.file, damaged);
        });
        p.logic->transfer().setSystem(&damage);
        p.dialogs.answers = {true};
        p.logic->writeToDevice();

        QCOMPARE(p.dialogs.shown.size(), size_t(2));
        QCOMPARE(p.dialogs.shown[1].kind, QString("error"));
        QCOMPARE(p.dialogs.shown[1].text, "The file written, " + QDir::toNativeSeparators(p.file)
                                              + ", differs from the data meant to be written. The previous file is "
                                                "kept at "
                                              + QDir::toNativeSeparators(p.backup()));
        QCOMPARE(bytesOf(p.backup()), old);
        // The message naming the copy stays in the editor after its box.
        QCOMPARE(p.status, QStringList{p.dialogs.shown[1].text});
    }

    // The new file vanishes before it is read back.
    void readBackImpossible()
    {
        Panel p(panelWithZone3Off());
        test::BeforeReadBack remove([&] { QFile::remove(p.file); });
        p.logic->transfer().setSystem(&remove);
        p.dialogs.answers = {true};
        p.logic->writeToDevice();
        QCOMPARE(p.dialogs.shown.back().kind, QString("error"));
        QVERIFY2(p.dialogs.shown.back().text.contains("could not be read back"), qPrintable(p.dialogs.shown.back().text));
        QVERIFY(p.dialogs.shown.back().text.endsWith(QDir::toNativeSeparators(p.backup())));
    }

    void fullDriveLeavesNoCopy_data()
    {
        QTest::addColumn<int>("earlier"); // copies of earlier writes in the folder
        QTest::newRow("first write") << 0;
        QTest::newRow("200 earlier copies") << PanelBackup::kept;
    }
    // The drive fills up: the old file stays as it was, so its copy is not
    // kept, and no earlier copy makes room for it.
    void fullDriveLeavesNoCopy()
    {
        QFETCH(int, earlier);
        const QByteArray old = panelWithZone3Off();
        Panel p(old);
        const QStringList copies = p.copiesDated(earlier, -1);
        p.dialogs.answers = {true};
        {
            test::FileSizeLimit limit(rlim_t(old.size()));
            p.logic->writeToDevice();
        }
        QCOMPARE(p.dialogs.shown.back().kind, QString("error"));
        QVERIFY2(p.dialogs.shown.back().text.endsWith("\nThe panel's file was not changed."),
                 qPrintable(p.dialogs.shown.back().text));
        QCOMPARE(bytesOf(p.file), old);
        QCOMPARE(p.backups(), copies);
        QCOMPARE(QDir(p.root).entryList(QDir::Files | QDir::Hidden), QStringList{"CONFIG.XML"});
    }

    void copyOfThisWriteIsKept_data()
    {
        QTest::addColumn<int>("copies"); // copies already in the folder
        QTest::addColumn<int>("days");   // how far from today they are dated, one day apart
        QTest::newRow("200 dated later (clock set back)") << PanelBackup::kept << 1;
        QTest::newRow("199 dated later") << PanelBackup::kept - 1 << 1;
        QTest::newRow("200 dated earlier") << PanelBackup::kept << -1;
    }
    // However the copies in the folder are dated, the copy this write made
    // is kept and named, beside the newest others up to 200 in all.
    void copyOfThisWriteIsKept()
    {
        QFETCH(int, copies);
        QFETCH(int, days);
        const QByteArray old = panelWithZone3Off();
        Panel p(old);
        const QStringList others = p.copiesDated(copies, days);
        p.dialogs.answers = {true};
        p.logic->writeToDevice();

        QCOMPARE(p.status.size(), 1);
        const QString kept = p.status.front().section(QStringLiteral(" kept at "), 1);
        QVERIFY2(QFileInfo::exists(kept), qPrintable(p.status.front()));
        QCOMPARE(bytesOf(kept), old);
        QStringList expected = others.mid(qMax(0, int(others.size()) - (PanelBackup::kept - 1)));
        expected << QFileInfo(kept).fileName();
        expected.sort();
        QCOMPARE(p.backups(), expected);
    }

    void oversizedPanelFile_data()
    {
        QTest::addColumn<Language>("lang");
        QTest::addColumn<QString>("why"); // %1: the file
        QTest::newRow("English") << Language::EN
                                 << "The panel's file %1 is too large to copy (over 16777216 bytes). Without a copy "
                                    "the data is not written.";
        QTest::newRow("Ukrainian") << Language::UA
                                   << "Файл приладу %1 завеликий для копії (понад 16777216 байт). Без копії дані не "
                                      "записуються.";
        QTest::newRow("Russian") << Language::RU
                                 << "Файл прибора %1 слишком велик для копии (более 16777216 байт). Без копии данные "
                                    "не записываются.";
    }
    // A CONFIG.XML larger than a document can be cannot be copied: the
    // question's details, its line and the message after Yes say so.
    void oversizedPanelFile()
    {
        QFETCH(Language, lang);
        QFETCH(QString, why);
        const QByteArray old = panelWithZone3Off() + "<!--" + QByteArray(maxDocumentSize, 'x') + "-->";
        Panel p(old, lang);
        p.dialogs.answers = {true};
        p.logic->writeToDevice();

        const QString line = why.arg(QDir::toNativeSeparators(p.file));
        QCOMPARE(p.dialogs.shown.size(), size_t(2));
        QCOMPARE(changeBlock(p.asked().details), line);
        QCOMPARE(p.asked().concern, line);
        QCOMPARE(p.dialogs.shown[1].kind, QString("error"));
        QCOMPARE(p.dialogs.shown[1].text, line);
        QCOMPARE(bytesOf(p.file), old);
        QCOMPARE(p.backups(), QStringList{});
        QCOMPARE(p.status, QStringList{});
    }

    void concernUnderTheQuestion_data()
    {
        QTest::addColumn<QByteArray>("panel");
        QTest::addColumn<int>("emptyCodes"); // users 3, 4... on without an access code: one error each
        QTest::addColumn<Language>("lang");
        QTest::addColumn<QString>("concern");
        QByteArray version2 = panelWithZone3Off();
        version2.replace("ver=\"1\"", "ver=\"2\"");
        // The factory access codes are warnings of the check, no errors.
        QTest::newRow("the model's file, warnings only") << panelWithZone3Off() << 0 << Language::EN << QString();
        QTest::newRow("another model") << panelWithZone3Off(16) << 0 << Language::EN
                                       << "The panel's file is for another model or version (PPKP Olvec-16 version 1).";
        QTest::newRow("another version")
            << version2 << 0 << Language::EN
            << "The panel's file is for another model or version (PPKP Olvec-8 version 2).";
        QTest::newRow("not a configuration") << QByteArray("<html><body>CONFIG</body></html>") << 0 << Language::EN
                                             << "The panel's file is not a panel configuration.";
        QTest::newRow("not well-formed") << QByteArray("<document ppkp=\"Olvec-8\" ver=\"1\"><zones>") << 0
                                         << Language::EN << "The panel's file is not a panel configuration.";
        QTest::newRow("one error") << panelWithZone3Off() << 1 << Language::EN << "Configuration check: 1 errors.";
        QTest::newRow("another model and two errors, Ukrainian")
            << panelWithZone3Off(4) << 2 << Language::UA
            << "Файл приладу — для іншої моделі або версії (ППКП Olvec-4 версії 1). "
               "Перевірка конфігурації: помилок 2.";
        QTest::newRow("another version, Russian")
            << version2 << 0 << Language::RU << "Файл прибора — для другой модели или версии (ППКП Olvec-8 версии 2).";
    }
    // The question keeps its words; one line under it says what speaks
    // against Yes. The answer still decides.
    void concernUnderTheQuestion()
    {
        QFETCH(QByteArray, panel);
        QFETCH(int, emptyCodes);
        QFETCH(Language, lang);
        QFETCH(QString, concern);
        Panel p(panel, lang);
        for (int i = 0; i < emptyCodes; ++i)
            p.c->mtUsers.editAt(2 + i, [](User &u) {
                u.VISIBLE = true;
                u.CHECK = true;
                u.PASSW = QString();
            });
        p.dialogs.answers = {true};
        p.logic->writeToDevice();

        const char *question[] = {"Такий файл вже існує. Перезаписати ?", "Такой файл уже существует. Перезаписать ?",
                                  "Such file already exists. Rewriting ?"};
        QCOMPARE(p.asked().kind, QString("question"));
        QCOMPARE(p.asked().text, QString::fromUtf8(question[int(lang)]));
        QVERIFY(p.asked().details.contains(configurationCheckReport(*p.c, lang)));
        QCOMPARE(p.asked().concern, concern);
        QCOMPARE(bytesOf(p.file), p.written());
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

    void everyStepFailing_data()
    {
        using Step = TransferSystem::Step;
        QTest::addColumn<Step>("step");
        QTest::addColumn<int>("error");
        QTest::addColumn<Language>("lang");
        QTest::addColumn<QString>(
            "text"); // %1 the panel's file, %2 the copy, %3 the drive; * stands for the copy's name
        QTest::addColumn<bool>("written"); // the panel holds the new document, its copy the old
        const QString changed =
            "The drive %3 was disconnected or its CONFIG.XML was changed. The data was not written.";
        const QString unread = "The file written, %1, could not be read back: %4. The previous file is kept at %2";
        QTest::newRow("mount table unreadable") << Step::MountCheck << EIO << Language::EN << changed << false;
        QTest::newRow("copy not written")
            << Step::BackupWrite << ENOSPC << Language::EN
            << "The panel's file could not be copied: *: No space left on device. The data was not written." << false;
        QTest::newRow("copy not made durable")
            << Step::BackupSync << EIO << Language::EN
            << "The panel's file could not be copied: *: Input/output error. The data was not written." << false;
        QTest::newRow("copy not made durable, Ukrainian")
            << Step::BackupSync << EIO << Language::UA
            << "Не вдалося зберегти копію файлу приладу: *: Помилка введення/виведення. Дані не записано." << false;
        QTest::newRow("new file not written") << Step::Write << EROFS << Language::EN
                                              << "Read-only file system\nThe panel's file was not changed." << false;
        QTest::newRow("new file not written, Ukrainian")
            << Step::Write << EROFS << Language::UA << "Файлова система лише для читання\nФайл приладу не змінено."
            << false;
        QTest::newRow("new file not written, Russian")
            << Step::Write << EROFS << Language::RU
            << "Файловая система доступна только для чтения\nФайл прибора не изменён." << false;
        QTest::newRow("new file not made durable") << Step::WriteSync << EDQUOT << Language::EN
                                                   << "Disk quota exceeded\nThe panel's file was not changed." << false;
        QTest::newRow("rename refused") << Step::Rename << EBUSY << Language::EN
                                        << "Device or resource busy\nThe panel's file was not changed." << false;
        QTest::newRow("volume not flushed")
            << Step::Flush << EIO << Language::EN << QString(unread).replace("%4", "Input/output error") << true;
        QTest::newRow("volume not flushed, Ukrainian")
            << Step::Flush << EIO << Language::UA
            << "Записаний файл %1 не вдалося прочитати для перевірки: Помилка введення/виведення. Копія попереднього "
               "файлу: %2"
            << true;
        QTest::newRow("read-back fails") << Step::ReadBack << ENXIO << Language::EN
                                         << QString(unread).replace("%4", "No such device or address") << true;
    }
    // The system fails one step of the write: the box says which, the
    // panel's old file or its copy survives, nothing counts as written or
    // saved, and the editor stays modified.
    void everyStepFailing()
    {
        QFETCH(TransferSystem::Step, step);
        QFETCH(int, error);
        QFETCH(Language, lang);
        QFETCH(QString, text);
        QFETCH(bool, written);
        const QByteArray old = panelWithZone3Off();
        Panel p(old, lang);
        int unmodified = 0;
        p.logic->markUnmodified = [&] { ++unmodified; };
        test::FailingSystem system(step, error);
        p.logic->transfer().setSystem(&system);
        p.dialogs.answers = {true};
        p.logic->writeToDevice();

        QVERIFY(system.failed);
        QCOMPARE(p.dialogs.shown.size(), size_t(2));
        QCOMPARE(p.dialogs.shown[1].kind, QString("error"));
        const QString shown = p.dialogs.shown[1].text;
        const QString expected = QString(text)
                                     .replace("%1", QDir::toNativeSeparators(p.file))
                                     .replace("%2", QDir::toNativeSeparators(p.backup()))
                                     .replace("%3", "PANEL (" + QDir::toNativeSeparators(p.root) + ")");
        if (expected.contains('*')) {
            const QString folder = QDir::toNativeSeparators(p.logic->backupFolder()) + QDir::separator();
            const qsizetype star = expected.indexOf('*');
            QVERIFY2(shown.startsWith(expected.left(star) + folder), qPrintable(shown));
            QVERIFY2(shown.endsWith(expected.mid(star + 1)), qPrintable(shown));
        } else {
            QCOMPARE(shown, expected);
        }
        QCOMPARE(unmodified, 0);
        QCOMPARE(QDir(p.root).entryList(QDir::Files | QDir::Hidden), QStringList{"CONFIG.XML"});
        if (written) {
            QCOMPARE(bytesOf(p.file), p.written());
            QCOMPARE(p.backups().size(), 1);
            QCOMPARE(bytesOf(p.backup()), old);
            // The message naming the copy stays; nothing says verified.
            QCOMPARE(p.status, QStringList{shown});
        } else {
            QCOMPARE(bytesOf(p.file), old);
            QCOMPARE(p.backups(), QStringList{});
            QCOMPARE(p.status, QStringList{});
        }
    }

    // The step after the copy (the site book's record) refuses: its message
    // in the box, nothing written, the copy not kept, the editor modified.
    void stoppedAfterTheCopy()
    {
        const QByteArray old = panelWithZone3Off();
        Panel p(old);
        int unmodified = 0;
        p.logic->markUnmodified = [&] { ++unmodified; };
        p.logic->transfer().afterBackup = [](const PanelDrive &, const QByteArray &, const QString &, QString *why) {
            *why = "No space left for the record.";
            return false;
        };
        p.dialogs.answers = {true};
        p.logic->writeToDevice();
        QCOMPARE(p.dialogs.shown.size(), size_t(2));
        QCOMPARE(p.dialogs.shown[1].kind, QString("error"));
        QCOMPARE(p.dialogs.shown[1].text, QString("No space left for the record."));
        QCOMPARE(bytesOf(p.file), old);
        QCOMPARE(p.backups(), QStringList{});
        QCOMPARE(unmodified, 0);
    }
};

QTEST_GUILESS_MAIN(PanelWriteTest)
#include "PanelWriteTest.moc"
