// Entering a section only shows it: the configuration, its modified mark,
// its undo steps and what a save or a write to the panel would produce stay
// as they were, for every section of every model, whether the configuration
// is new, read from a file or read from the panel.
#include "editor/EditorWindow.h"
#include "editor/logic/EditHistory.h"
#include "editor/logic/ToolbarLogic.h"
#include "analysis/ReportFixtures.h"
#include "document/Exporter.h"
#include "document/FactoryTemplate.h"
#include "model/Configuration.h"
#include "support/ConfigurationDump.h"
#include "support/FakeVolumes.h"
#include "support/FileBytes.h"
#include "support/RecordingProgress.h"
#include "support/ScriptedDialogs.h"
#include "support/WarningGuard.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace olvec;

namespace {

enum class Origin { New, OwnFile, RichFile, Panel };

// A configuration with a module whose relay an action switches, and output
// 4 of type scenario: its file carries no zones for output 4, so that a
// read merges it over the factory zones of the larger models.
QByteArray richDocument(int model)
{
    auto c = test::richConfiguration(model, Language::UA);
    const int i = c->mtOuts.indexWhere([](const Output &o) { return o.ID == 4; });
    c->mtOuts.editAt(i, [](Output &o) {
        o.IDTYPEOUTS = 3;
        o.ADDEDZONE = 0;
        o.CHECKZONEC = 0;
    });
    return exportDocument(*c);
}

// An editor as the program creates it, every question answered Yes, and a
// panel drive.
struct Editor {
    test::ScriptedDialogs dialogs;
    test::RecordingProgress progress;
    test::FakeVolumes volumes;
    QTemporaryDir drive;
    QTemporaryDir files;
    QPointer<EditorWindow> window;

    explicit Editor(int model)
    {
        QString error;
        std::unique_ptr<Configuration> c = newConfiguration(model, Language::UA, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        window = new EditorWindow(std::move(c), dialogs, progress, volumes);
        window->VersionFirmware(model);
        window->resize(1000, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.data()));
        for (int i = 0; i < 50; ++i)
            dialogs.answers.push_back(true);
        volumes.add(drive.path());
    }
    ~Editor() { delete window.data(); }

    Configuration &c() { return window->configuration(); }
    // The handlers have run to their end: the history has seen any change.
    static void settle() { QCoreApplication::processEvents(); }
    void section(int id)
    {
        c().mtMenu.locate([id](const MenuRecord &r) { return r.ID == id; });
        settle();
    }
    void read(Origin origin, int model)
    {
        switch (origin) {
        case Origin::New:
            break;
        case Origin::OwnFile:
        case Origin::RichFile: {
            const QString path = files.filePath(QStringLiteral("site.xml"));
            test::put(path, origin == Origin::OwnFile ? exportDocument(*newConfiguration(model, Language::UA))
                                                      : richDocument(model));
            window->toolbar().openUserFile(path);
            break;
        }
        case Origin::Panel:
            test::put(drive.filePath(QStringLiteral("CONFIG.XML")), richDocument(model));
            window->toolbar().readFromDevice();
            break;
        }
        settle();
    }
};

} // namespace

Q_DECLARE_METATYPE(Origin)

class SectionEntryTest : public QObject {
    Q_OBJECT
    test::WarningGuard m_warnings;

private slots:
    void enteringChangesNothing_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<Origin>("origin");
        for (int model : {4, 8, 16}) {
            QTest::addRow("%d zones, new", model) << model << Origin::New;
            QTest::addRow("%d zones, own file", model) << model << Origin::OwnFile;
            QTest::addRow("%d zones, file with relay and scenario output", model) << model << Origin::RichFile;
            QTest::addRow("%d zones, panel", model) << model << Origin::Panel;
        }
    }
    void enteringChangesNothing()
    {
        QFETCH(int, model);
        QFETCH(Origin, origin);
        Editor e(model);
        e.read(origin, model);
        // Reading from the panel may mark the editor; entering must not change that.
        const bool modified = e.window->isModified();
        if (origin != Origin::Panel)
            QVERIFY(!modified);
        if (origin == Origin::RichFile || origin == Origin::Panel) {
            // The read took place: the action's relay is on.
            const int relay = e.c().mtOuts.indexWhere([](const Output &o) { return o.ID == 9; });
            QVERIFY(relay >= 0);
            QVERIFY(e.c().mtOuts.at(relay).CHECK);
        }
        const int steps = e.window->history().undoCount();
        const QStringList state = test::dumpConfiguration(e.c());
        const QByteArray written = exportDocument(e.c());
        for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 2, 1}) {
            e.section(id);
            const QByteArray where = "after entering section " + QByteArray::number(id);
            QVERIFY2(e.window->isModified() == modified, where.constData());
            QVERIFY2(e.window->windowTitle().endsWith(QLatin1Char('*')) == modified, where.constData());
            QVERIFY2(e.window->history().undoCount() == steps, where.constData());
            QVERIFY2(exportDocument(e.c()) == written, where.constData());
            const QStringList now = test::dumpConfiguration(e.c());
            for (qsizetype k = 0; k < std::min(now.size(), state.size()); ++k)
                QVERIFY2(now.at(k) == state.at(k), qPrintable(where + ": " + now.at(k) + " was " + state.at(k)));
            QCOMPARE(now.size(), state.size());
        }
    }
};

QTEST_MAIN(SectionEntryTest)
#include "SectionEntryTest.moc"
