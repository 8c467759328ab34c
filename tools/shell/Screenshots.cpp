// Pictures of the program for README and the AppStream metainfo: the
// selection window, an editor on its zones and on a scenario, the event
// log, the File menu and the write question's change list, in Ukrainian and
// English. Run offscreen by tools/screenshots.sh:
//   screenshots OUT_DIR CATALOG_DIR
#include "DetailsMessageBox.h"
#include "LanguageSwitch.h"
#include "MainWindow.h"
#include "SelectionWindow.h"
#include "ShellStyle.h"

#include "analysis/ConfigurationComparison.h"
#include "document/Exporter.h"
#include "document/FactoryTemplate.h"
#include "editor/EditorWindow.h"
#include "editor/logic/ToolbarLogic.h"
#include "editor/logic/Dialogs.h"
#include "editor/logic/EventLogLogic.h"
#include "editor/pages/EventLogPage.h"
#include "editor/pages/ScenariosPage.h"
#include "model/Configuration.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QAbstractButton>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using namespace olvec;

namespace {

// Answers Yes and hands over the sample log; says nothing else.
class QuietDialogs : public Dialogs {
public:
    // The answer to openFileName(). main() sets it before the first window is built, so reading
    // the event log needs no file dialog.
    QString logPath;
    void message(const QString &, const QString &) override {}
    void information(const QString &, const QString &) override {}
    void warning(const QString &, const QString &) override {}
    // The one message kind that is printed, since an offscreen run has nobody to see a box. It
    // does not change the exit status.
    void error(const QString &text, const QString &) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    bool question(const QString &, const QString &) override { return true; }
    bool warningQuestion(const QString &, const QString &) override { return true; }
    int choice(const QString &, const QStringList &, const QString &) override { return 0; }
    QString openFileName(const QString &) override { return logPath; }
    QString saveFileName(const QString &) override { return {}; }
    bool questionWithDetails(const QString &, const QString &, const QString &, const QString &) override
    {
        return true;
    }
    void report(const QString &, const QString &) override {}
    QString openFileNameIn(const QString &, const QString &) override { return {}; }
};

// Runs a nested event loop for 300 ms, so that queued layout, paint and timer events are handled
// before a widget is grabbed or clicked again. The wait is a fixed time and not a condition: work
// that takes longer is not waited for.
void settle()
{
    QEventLoop loop;
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    loop.exec();
}

// A few days of a panel's log, in its fixed columns.
QByteArray sampleLog()
{
    const char *lines[][3] = {
        {"08:02:11 14.03.2026", "SYSTEM", "Power on"},
        {"08:02:15 14.03.2026", "ZONE 1", "Normal"},
        {"08:02:15 14.03.2026", "ZONE 2", "Normal"},
        {"09:41:27 14.03.2026", "USER 1", "Disarmed"},
        {"10:15:03 14.03.2026", "ZONE 3", "Fault: open circuit"},
        {"10:22:48 14.03.2026", "ZONE 3", "Fault cleared"},
        {"13:07:56 14.03.2026", "ZONE 2", "Fire alarm"},
        {"13:07:57 14.03.2026", "OUTPUT 1", "Siren on"},
        {"13:08:02 14.03.2026", "COMMUNICATOR", "Report sent"},
        {"13:12:30 14.03.2026", "USER 1", "Alarm reset"},
        {"13:12:31 14.03.2026", "OUTPUT 1", "Siren off"},
        {"18:30:00 14.03.2026", "USER 2", "Armed"},
        {"07:55:10 15.03.2026", "SYSTEM", "Mains failure"},
        {"08:20:44 15.03.2026", "SYSTEM", "Mains restored"},
    };
    QByteArray log;
    // With the separating spaces the columns start at offsets 0, 21 (20 + 1) and 56 (21 + 34 + 1).
    // The 19 characters of a time stamp are padded to 20. leftJustified() pads but does not cut,
    // so a longer entry would push the later columns to the right.
    for (const auto &l : lines)
        log += QByteArray(l[0]).leftJustified(20, ' ') + ' ' + QByteArray(l[1]).leftJustified(34, ' ') + ' ' + l[2]
               + "\r\n";
    return log;
}

// As a click on the section's row of the editor's menu.
void openSection(EditorWindow *editor, int section)
{
    // Moves the menu table's current record, found by its ID and not by its row position. The
    // section passed in must be the ID of an existing record.
    editor->configuration().mtMenu.locate([section](const MenuRecord &r) { return r.ID == section; });
    settle();
}

bool saveImage(QImage image, const QString &path)
{
    // Few colours: a palette keeps the files small.
    image = image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    // For PNG, quality 0 means the strongest compression; the format is lossless, so only time is
    // spent.
    if (!image.save(path, "PNG", 0)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

bool save(QWidget *w, const QString &path, QWidget *over = nullptr)
{
    QImage image = w->grab().toImage();
    if (over) {
        // The selection window stands over the frame, as on the desktop.
        const QImage top = over->grab().toImage();
        QPainter p(&image);
        // Centred across, with a third of the spare height above. In a 1000 x 640 frame, a 600 x
        // 340 window lands at x = 400 / 2 = 200, y = 300 / 3 = 100.
        const QPoint at((image.width() - top.width()) / 2, (image.height() - top.height()) / 3);
        // A grab has no window manager frame, so a rectangle one pixel larger on each side is
        // filled first; the picture then covers all but a thin border.
        p.fillRect(QRect(at - QPoint(1, 1), top.size() + QSize(2, 2)), Qt::darkGray);
        p.drawImage(at, top);
    }
    return saveImage(image, path);
}

// The window with an open menu where it stands.
bool saveWithMenu(QWidget *w, QMenu *menu, const QString &path)
{
    // An open menu is a top-level window of its own, so grabbing the window leaves it out and it
    // has to be painted in afterwards.
    QImage image = w->grab().toImage();
    {
        // The block ends the painter before the image is handed on for conversion.
        QPainter p(&image);
        // The difference of the two global origins is the menu's place inside the window's
        // picture. The menu must therefore already be open and positioned.
        p.drawImage(menu->mapToGlobal(QPoint(0, 0)) - w->mapToGlobal(QPoint(0, 0)), menu->grab().toImage());
    }
    return saveImage(image, path);
}

// The write question over a panel that differs from the editor in a few
// zones and an output, its change list shown and the box enlarged.
bool saveChangeList(EditorWindow *editor, QWidget *parent, const QString &path)
{
    Configuration &c = editor->configuration();
    const Language lang = c.language();
    // A throwaway configuration of the same model and language plays the panel. The edits below go
    // to it alone; the editor's configuration is only exported.
    auto panel = newConfiguration(c.modelSize(), lang);
    panel->mtZone.editAt(2, [](Zone &z) { z.CHECK = false; });
    panel->mtZone.editAt(4, [](Zone &z) { z.NAMEZONE = QStringLiteral("Склад"); });
    panel->mtZone.editAt(5, [](Zone &z) { z.NAMEZONE = QStringLiteral("Office"); });
    // The panel's document goes first and the editor's second: what is there now, then what would
    // replace it.
    const QString details =
        ToolbarLogic::writeDetails(compareDocuments(exportDocument(*panel), exportDocument(c), lang, c.modelSize()), lang);
    const QString question = lang == Language::EN ? QStringLiteral("Such file already exists. Rewriting ?")
                                                  : QStringLiteral("Такий файл вже існує. Перезаписати ?");
    DetailsMessageBox box(QMessageBox::Question, QStringLiteral("PANEL (/media/stick)"), question,
                          QMessageBox::Yes | QMessageBox::No, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDetailedText(details);
    // Shown with show() and not exec(), which would block here until somebody answered.
    box.show();
    settle();
    // QMessageBox gives its details button the action role, while Yes and No have roles of their
    // own. Looking for the role opens the list in either language without answering the question.
    for (QAbstractButton *b : box.findChildren<QAbstractButton *>())
        if (box.buttonRole(b) == QMessageBox::ActionRole)
            b->click();
    settle();
    // Sized after the click, because opening the details lays the box out again and could undo an
    // earlier size.
    box.resize(640, 460);
    settle();
    return save(&box, path);
}

} // namespace

// Returns 0 when all pictures were written, 1 when the log or a picture could not be written, and
// 2 for wrong arguments.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: screenshots OUT_DIR CATALOG_DIR\n");
        return 2;
    }
    // The directory must already exist: neither QDir nor saving an image creates it.
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QString catalogs = QString::fromLocal8Bit(argv[2]);
    QApplication::setStyle(new ShellStyle);
    // Holds the sample log and the settings files, and is deleted with them when main() returns.
    // Declared ahead of the windows, it outlives them.
    QTemporaryDir temp;
    QuietDialogs dialogs;
    dialogs.logPath = temp.filePath(QStringLiteral("EVENTS.TXT"));
    QFile log(dialogs.logPath);
    // Opened without the text flag, so the "\r\n" line ends are written unchanged on every
    // platform.
    if (!log.open(QIODevice::WriteOnly) || log.write(sampleLog()) < 0)
        return 1;
    log.close();

    bool ok = true;
    for (const auto &[code, suffix] : {std::pair{"UA", "uk"}, std::pair{"EN", "en"}}) {
        const QString settings = temp.filePath(QStringLiteral("OlvecVORNE-%1.ini").arg(QLatin1String(suffix)));
        // The temporary QSettings writes its file when it is destroyed at the end of this
        // statement, so the language is on disk before MainWindow gets the path. The pass for "UA"
        // writes OlvecVORNE-uk.ini and pictures such as zones-uk.png.
        QSettings(settings, QSettings::IniFormat).setValue(QStringLiteral("Main/Language"), QLatin1String(code));
        const auto name = [&](const char *what) {
            return out.filePath(QStringLiteral("%1-%2.png").arg(QLatin1String(what), QLatin1String(suffix)));
        };

        MainWindow window(settings, &dialogs);
        new LanguageSwitch(window, catalogs);
        window.resize(1000, 640);
        window.show();
        settle();
        // With &= the right side runs even after a failure, so one unwritable picture does not
        // stop the rest but still shows in the exit status.
        ok &= save(&window, name("selection"), window.selectionWindow());

        window.OlvecVorne(8);
        settle();
        EditorWindow *editor = window.newestEditor();
        openSection(editor, 1);
        ok &= save(&window, name("zones"));

        openSection(editor, 5);
        // A scenario with two actions, added as a person does.
        editor->scenariosPage()->addScenarioButton()->click();
        settle();
        editor->scenariosPage()->addActionButton()->click();
        settle();
        editor->scenariosPage()->addActionButton()->click();
        settle();
        ok &= save(&window, name("scenarios"));

        openSection(editor, 8);
        editor->eventLogPage()->logic().readLog();
        settle();
        ok &= save(&window, name("event-log"));

        // Back to the zones, so that they stand behind the open menu.
        openSection(editor, 1);
        // Found by object name, which unlike the title does not depend on the language.
        auto *file = window.findChild<QMenu *>(QStringLiteral("N1"));
        // Opens the menu without blocking, where QMenu::exec() would wait for a choice.
        window.menuBar()->setActiveAction(file->menuAction());
        settle();
        ok &= saveWithMenu(&window, file, name("file-menu"));
        // An open popup takes mouse and keyboard input, so it is closed before the message box is
        // shown and clicked.
        file->close();
        settle();

        ok &= saveChangeList(editor, &window, name("change-list"));
        window.close();
    }
    return ok ? 0 : 1;
}
