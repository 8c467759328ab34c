// What a write to the panel says of its outcome, in the running window: it
// stays while the pointer passes over hints, can be copied, and goes once
// the person works on.

#include "MainWindow.h"

#include "document/Exporter.h"
#include "document/FactoryTemplate.h"
#include "editor/EditorWindow.h"
#include "editor/logic/OutputLogic.h"
#include "editor/logic/ToolbarLogic.h"
#include "editor/pages/OutputsPage.h"
#include "model/Configuration.h"
#include "support/FailingSystem.h"
#include "support/FakeVolumes.h"
#include "support/FileBytes.h"
#include "support/ScriptedDialogs.h"
#include "support/WarningGuard.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QStandardPaths>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace olvec;

class TransferNoteTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init();
    void cleanup();
    void confirmationOutlastsHints_data();
    void confirmationOutlastsHints();
    void failureNamingTheCopyStays();

private:
    EditorWindow *openEditorWithPanel();
    // Passes the pointer over every button of the editor, as a person does
    // on the way to the next thing.
    void hoverEveryButton(EditorWindow *e);
    // Texts of the labels a person sees in the main window.
    QStringList visibleTexts() const;

    test::WarningGuard m_guard;
    std::unique_ptr<QTemporaryDir> m_dir;
    test::ScriptedDialogs m_dialogs;
    test::FakeVolumes m_volumes;
    std::unique_ptr<MainWindow> m_window;
    QString m_file;
};

void TransferNoteTest::init()
{
    m_guard.take();
    m_dir = std::make_unique<QTemporaryDir>();
    m_dialogs = {};
    m_volumes = {};
}

void TransferNoteTest::cleanup()
{
    m_window.reset();
    QCOMPARE(m_dialogs.unansweredQuestions, 0);
    m_dir.reset();
    const QStringList warnings = m_guard.take();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
}

EditorWindow *TransferNoteTest::openEditorWithPanel()
{
    const QString root = m_dir->filePath(QStringLiteral("stick"));
    QDir().mkpath(root);
    m_file = root + QStringLiteral("/CONFIG.XML");
    auto panel = newConfiguration(8, Language::UA);
    panel->mtZone.editAt(2, [](Zone &z) { z.CHECK = false; });
    test::put(m_file, exportDocument(*panel));
    m_volumes.add(root, true, QStringLiteral("PANEL"));

    m_window = std::make_unique<MainWindow>(m_dir->filePath(QStringLiteral("OlvecVORNE.ini")), &m_dialogs, &m_volumes);
    m_window->resize(1200, 760);
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window.get()))
        return nullptr;
    m_window->OlvecVorne(8);
    EditorWindow *e = m_window->newestEditor();
    if (e)
        e->toolbar().setBackupFolder(m_dir->filePath(QStringLiteral("backups")));
    return e;
}

void TransferNoteTest::hoverEveryButton(EditorWindow *e)
{
    for (QToolButton *b : e->findChildren<QToolButton *>()) {
        if (!b->isVisible())
            continue;
        QTest::mouseMove(b);
        // What entering a button does, whether or not the platform sends it.
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(b, &enter);
        QTest::qWait(5);
    }
}

QStringList TransferNoteTest::visibleTexts() const
{
    QStringList out;
    for (QLabel *l : m_window->findChildren<QLabel *>())
        if (l->isVisible())
            out << l->text().trimmed();
    return out;
}

void TransferNoteTest::confirmationOutlastsHints_data()
{
    QTest::addColumn<QString>("then");
    QTest::newRow("an edit") << QStringLiteral("edit");
    QTest::newRow("another transfer") << QStringLiteral("transfer");
}

void TransferNoteTest::confirmationOutlastsHints()
{
    QFETCH(QString, then);
    EditorWindow *e = openEditorWithPanel();
    QVERIFY(e);
    m_dialogs.answers = {true};
    QTest::mouseClick(e->findChild<QToolButton *>(QStringLiteral("SpeedButton6")), Qt::LeftButton);
    QCOMPARE(m_dialogs.shown.size(), size_t(1));
    const QStringList copies = QDir(e->toolbar().backupFolder()).entryList(QDir::Files);
    QCOMPARE(copies.size(), 1);
    const QString confirmation =
        QStringLiteral("Записано в %1 і перевірено. Копія попереднього файлу: %2")
            .arg(QDir::toNativeSeparators(m_file),
                 QDir::toNativeSeparators(QDir(e->toolbar().backupFolder()).filePath(copies.first())));

    hoverEveryButton(e);
    QTest::qWait(300);
    // The hints still reach the status line; the confirmation stays beside.
    QVERIFY(!m_window->statusText().trimmed().isEmpty());
    QVERIFY(m_window->statusText().trimmed() != confirmation);
    QVERIFY2(visibleTexts().contains(confirmation), qPrintable(visibleTexts().join(QLatin1Char('\n'))));

    // Copied as a person copies it: selected, Ctrl+C.
    QLabel *note = e->transferNote();
    QVERIFY(note->textInteractionFlags() & Qt::TextSelectableByMouse);
    QGuiApplication::clipboard()->clear();
    note->setFocus();
    note->setSelection(0, int(note->text().size()));
    QTest::keyClick(note, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), confirmation);

    if (then == QLatin1String("edit")) {
        e->outputsPage()->logic().outsCheckColumnClick(5);
        QTest::qWait(5);
        QVERIFY(e->isModified());
    } else {
        // Reading back the file just written: of this model, nothing asked.
        QTest::mouseClick(e->findChild<QToolButton *>(QStringLiteral("SpeedButton2")), Qt::LeftButton);
    }
    QVERIFY2(!visibleTexts().contains(confirmation), qPrintable(visibleTexts().join(QLatin1Char('\n'))));
}

// The check of the new file fails: the box names the copy, and once it has
// gone the editor still does.
void TransferNoteTest::failureNamingTheCopyStays()
{
    EditorWindow *e = openEditorWithPanel();
    QVERIFY(e);
    test::BeforeReadBack damage([this] { test::put(m_file, "<damaged/>"); });
    e->toolbar().transfer().setSystem(&damage);
    m_dialogs.answers = {true};
    QTest::mouseClick(e->findChild<QToolButton *>(QStringLiteral("SpeedButton6")), Qt::LeftButton);
    QCOMPARE(m_dialogs.shown.size(), size_t(2));
    QCOMPARE(m_dialogs.shown[1].kind, QStringLiteral("error"));
    const QString message = m_dialogs.shown[1].text;
    QVERIFY2(message.contains(QStringLiteral("Копія попереднього файлу: ")), qPrintable(message));

    hoverEveryButton(e);
    QVERIFY2(visibleTexts().contains(message), qPrintable(visibleTexts().join(QLatin1Char('\n'))));
}

QTEST_MAIN(TransferNoteTest)
#include "TransferNoteTest.moc"
