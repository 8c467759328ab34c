// The editor's read from and write to the panel on a real removable volume,
// found by the system's own drive search. Run by real_removable_volume.sh,
// which makes the volume (a loop device marked removable) and names it in
// OLVEC_REAL_VOLUME; each function is one state of the volume the script
// puts it in. Without that volume every function is skipped.
#include "editor/logic/ToolbarLogic.h"

#include "device/SystemVolumeSource.h"
#include "document/Exporter.h"
#include "model/Configuration.h"
#include "model/Defaults.h"
#include "support/FileBytes.h"
#include "support/RecordingProgress.h"
#include "support/ScriptedDialogs.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace olvec;
using test::bytesOf;

namespace {

struct Editor {
    Configuration c{8, Language::EN};
    test::ScriptedDialogs dialogs;
    test::RecordingProgress progress;
    SystemVolumeSource volumes;
    ToolbarLogic logic{c, dialogs, progress, volumes};
    QTemporaryDir backups;
    bool unmodified = false;

    Editor()
    {
        fillDefaults(c);
        logic.setBackupFolder(backups.path());
        logic.markUnmodified = [this] { unmodified = true; };
    }
    QString zone1() const { return c.mtZone.at(0).NAMEZONE; }
    QStringList copies() const { return QDir(backups.path()).entryList(QDir::Files); }
    QStringList kinds() const
    {
        QStringList out;
        for (const auto &s : dialogs.shown)
            out << s.kind;
        return out;
    }
};

} // namespace

class RealVolumeTest : public QObject {
    Q_OBJECT

    QString m_volume;
    QString panelFile() const { return m_volume + "/CONFIG.XML"; }

private slots:
    void init()
    {
        m_volume = qEnvironmentVariable("OLVEC_REAL_VOLUME");
        if (m_volume.isEmpty())
            QSKIP("no real removable volume (real_removable_volume.sh makes one)");
    }

    // The drive search finds the volume; its document is read into the
    // editor; an edit is written over it with a copy of the old file.
    void readAndWrite()
    {
        const QByteArray before = bytesOf(panelFile());
        Editor e;
        e.logic.readFromDevice();
        QCOMPARE(e.kinds(), QStringList{});
        QCOMPARE(e.zone1(), QString("FROM PANEL"));
        QVERIFY(e.unmodified);

        e.unmodified = false;
        e.c.mtZone.editAt(0, [](Zone &z) { z.NAMEZONE = QStringLiteral("FROM EDITOR"); });
        e.dialogs.answers = {true};
        e.logic.writeToDevice();
        QCOMPARE(e.kinds(), QStringList{"question"});
        // The drive by its label where the system tells it (udev), else by
        // its root.
        const QString caption = e.dialogs.shown[0].caption;
        QVERIFY2(caption == m_volume || caption == "PANEL (" + m_volume + ")", qPrintable(caption));
        QVERIFY(e.unmodified);
        QVERIFY(bytesOf(panelFile()).contains("<name>FROM EDITOR</name>"));
        QCOMPARE(e.copies().size(), 1);
        QCOMPARE(bytesOf(e.backups.filePath(e.copies().front())), before);

        // Read back by another editor: what was written.
        Editor again;
        again.logic.readFromDevice();
        QCOMPARE(again.zone1(), QString("FROM EDITOR"));
    }

    // Remounted read-only: the panel is still read; a write is refused with
    // an error, the file stays, the editor keeps its change.
    void readOnly() { refusedWrite(); }
    // Full: the new file does not fit beside the old one.
    void full() { refusedWrite(); }

private:
    void refusedWrite()
    {
        const QByteArray before = bytesOf(panelFile());
        QVERIFY(!before.isEmpty());
        Editor e;
        e.logic.readFromDevice();
        QCOMPARE(e.kinds(), QStringList{});
        e.unmodified = false;
        e.c.mtZone.editAt(0, [](Zone &z) { z.NAMEZONE = QString(40, QChar('W')); });
        e.c.mtZone.editAt(1, [](Zone &z) { z.NAMEZONE = QString(40, QChar('V')); });
        e.dialogs.answers = {true};
        e.logic.writeToDevice();
        QCOMPARE(e.kinds(), (QStringList{"question", "error"}));
        qInfo("%s", qPrintable(e.dialogs.shown.back().text));
        QVERIFY(!e.unmodified);
        QCOMPARE(bytesOf(panelFile()), before);
        QCOMPARE(QDir(m_volume).entryList(QDir::Files | QDir::Hidden), QStringList{"CONFIG.XML"});
    }
};

QTEST_GUILESS_MAIN(RealVolumeTest)
#include "RealVolumeTest.moc"
