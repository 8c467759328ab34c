// The shell's style: the program comes up without loading image plugins,
// and the extension-button icons are the platform style's own.
#include "MainWindow.h"
#include "SelectionWindow.h"
#include "ShellStyle.h"
#include "support/FakeVolumes.h"
#include "support/RecordingProgress.h"
#include "support/ScriptedDialogs.h"
#include "support/WarningGuard.h"

#include "document/FactoryTemplate.h"
#include "editor/EditorWindow.h"
#include "model/Configuration.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QtTest>

#include <map>

using namespace olvec;

namespace {
// Looks through the list of files mapped into this process, which Linux keeps in /proc/self/maps.
// Image plugins lie in a folder called imageformats, so a loaded one shows up by its path. Where
// the list can't be opened the answer is false, which is why the test that uses it also checks
// that a load can be seen.
bool imagePluginLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains("/imageformats/");
}

// Tells whether a load could be seen at all. A library path without an imageformats folder gives
// an empty list and is passed over.
bool imagePluginsInstalled()
{
    for (const QString &path : QCoreApplication::libraryPaths())
        if (!QDir(path + QStringLiteral("/imageformats")).entryList({QStringLiteral("*.so")}, QDir::Files).isEmpty())
            return true;
    return false;
}

// Both sides of a comparison are brought to one pixel format, so that equal pictures don't differ
// merely in how they are stored.
QImage image(const QIcon &icon, const QSize &size)
{
    return icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
}
} // namespace

// Qt Test runs the slots in the order they are declared, and a loaded plugin stays visible to
// later ones. The start-up test must therefore stay first.
class ShellStyleTest : public QObject {
    Q_OBJECT
private slots:
    // Runs first: nothing in this process has read an image before it.
    void startUpLoadsNoImagePlugin()
    {
        test::WarningGuard warnings;
        auto *style = new ShellStyle;
        // The application takes ownership of the style. The raw pointer stays usable below because
        // the style isn't replaced within this test.
        QApplication::setStyle(style);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        {
            // The block destroys the window before the warnings are taken, so those from closing
            // it are included.
            MainWindow window(dir.filePath(QStringLiteral("OlvecVORNE.ini")));
            window.showMaximized();
            auto *selection = window.findChild<SelectionWindow *>();
            QVERIFY(selection);
            // The check for plugins means something only once the window has really been shown,
            // hence the wait.
            QVERIFY(QTest::qWaitForWindowExposed(selection));
            QVERIFY(!window.menuBar()->actions().isEmpty());
            // The panel pictures were read all the same.
            for (const char *name : {"Image1", "Image2", "Image3"}) {
                auto *picture = selection->findChild<QLabel *>(QLatin1String(name));
                QVERIFY(picture);
                QVERIFY(!picture->pixmap().isNull());
            }
            QVERIFY2(!imagePluginLoaded(), "an image plugin was loaded during start-up");
            // The menu bar's extension button is hidden: its pictures wait.
            QCOMPARE(style->picturesRead(), 0);
        }
        QCOMPARE(warnings.take(), QStringList());

        // The check itself sees a load: the style's usual way loads them.
        if (!imagePluginsInstalled())
            QSKIP("no image plugins installed here, so the check above proves nothing");
        // Comes after the checks above because it loads the plugins on purpose. If
        // imagePluginLoaded() stayed false even now, its earlier false would prove nothing.
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
        QVERIFY(imagePluginLoaded());
    }

    void extensionIconsAreTheStylesOwn_data()
    {
        QTest::addColumn<int>("pixmap");
        QTest::addColumn<bool>("rightToLeft");
        // The enum travels through the data table as a plain int, and the test casts it back.
        QTest::newRow("horizontal") << int(QStyle::SP_ToolBarHorizontalExtensionButton) << false;
        QTest::newRow("horizontal, right to left") << int(QStyle::SP_ToolBarHorizontalExtensionButton) << true;
        QTest::newRow("vertical") << int(QStyle::SP_ToolBarVerticalExtensionButton) << false;
    }

    void extensionIconsAreTheStylesOwn()
    {
        QFETCH(int, pixmap);
        QFETCH(bool, rightToLeft);
        const auto sp = QStyle::StandardPixmap(pixmap);
        QStyleOption option;
        // The direction reaches a style only through the option, so the same option goes to both
        // styles.
        option.direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;

        ShellStyle shell;
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        const QIcon ours = shell.standardIcon(sp, &option);
        const QIcon theirs = fusion->standardIcon(sp, &option);
        QVERIFY(!ours.isNull());
        // Must stand before the first image() call: having the icon costs no reading, while
        // drawing it does.
        QCOMPARE(shell.picturesRead(), 0);
        // With no sizes the loop below would pass without comparing anything.
        QVERIFY(!theirs.availableSizes().isEmpty());
        for (const QSize &size : theirs.availableSizes())
            QCOMPARE(image(ours, size), image(theirs, size));
        // Asked again, the same icon, and its pictures were read once.
        QCOMPARE(image(shell.standardIcon(sp, &option), QSize(16, 32)), image(ours, QSize(16, 32)));
        // One reading served every size in the loop and the second request too, so the count is 1
        // and not one per picture drawn.
        QCOMPARE(shell.picturesRead(), 1);
    }

    // The editors' button icons are the default style's, made once.
    void buttonIconsAreMadeOnce()
    {
        ShellStyle shell;
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        shell.warmUp();
        for (auto sp : {QStyle::SP_ArrowRight, QStyle::SP_ArrowLeft, QStyle::SP_BrowserReload,
                        QStyle::SP_DialogSaveButton, QStyle::SP_DialogOpenButton, QStyle::SP_ArrowUp,
                        QStyle::SP_ArrowDown, QStyle::SP_FileIcon}) {
            const QIcon first = shell.standardIcon(sp);
            // Equal cache keys mean the same icon, not just one that looks alike. The next line
            // compares pixels instead, since the icon from the other style has a key of its own.
            QCOMPARE(shell.standardIcon(sp).cacheKey(), first.cacheKey());
            QCOMPARE(image(first, QSize(16, 16)), image(fusion->standardIcon(sp), QSize(16, 16)));
        }
        // Each direction keeps its own.
        QStyleOption rtl;
        // Mirrored icons differ, so an icon kept for one direction must not be given out for the
        // other.
        rtl.direction = Qt::RightToLeft;
        QVERIFY(shell.standardIcon(QStyle::SP_ArrowLeft, &rtl).cacheKey()
                != shell.standardIcon(QStyle::SP_ArrowLeft).cacheKey());
        QCOMPARE(shell.standardIcon(QStyle::SP_ArrowLeft, &rtl).cacheKey(),
                 shell.standardIcon(QStyle::SP_ArrowLeft, &rtl).cacheKey());
    }

    void otherIconsComeFromTheStyle()
    {
        // No warmUp() here, unlike the test before, so these icons are asked for without any
        // preparation.
        ShellStyle shell;
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        for (auto sp : {QStyle::SP_DialogOpenButton, QStyle::SP_DialogSaveButton, QStyle::SP_MessageBoxWarning})
            QCOMPARE(image(shell.standardIcon(sp), QSize(16, 16)), image(fusion->standardIcon(sp), QSize(16, 16)));
    }

    // Every icon an editor shows on its buttons is made once, for all
    // editors: a second editor shows the very same icons as the first.
    void editorIconsAreMadeOnce()
    {
        // When this test is run alone, the first one hasn't installed the style, so it is set here
        // if needed.
        if (!qobject_cast<ShellStyle *>(QApplication::style()))
            QApplication::setStyle(new ShellStyle);
        // Maps each named button, and each action with a text, to the cache key of its icon. The
        // prefix on actions keeps an action's text from colliding with a button's name.
        const auto icons = [](QWidget *w) {
            std::map<QString, qint64> out;
            for (auto *b : w->findChildren<QAbstractButton *>())
                if (!b->icon().isNull() && !b->objectName().isEmpty())
                    out[b->objectName()] = b->icon().cacheKey();
            for (auto *a : w->findChildren<QAction *>())
                if (!a->icon().isNull() && !a->text().isEmpty())
                    out[QStringLiteral("action ") + a->text()] = a->icon().cacheKey();
            return out;
        };
        test::ScriptedDialogs dialogs;
        test::RecordingProgress progress;
        test::FakeVolumes volumes;
        std::map<QString, qint64> first, second;
        for (auto *kept : {&first, &second}) {
            // The editor is destroyed at the end of each pass, so the first is gone before the
            // second is made. Matching keys must then come from icons held outside the editors.
            EditorWindow editor(newConfiguration(16, Language::UA), dialogs, progress, volumes);
            *kept = icons(&editor);
        }
        // Guards the comparison below, which would pass on an empty map.
        QVERIFY(first.size() >= 12);
        for (const char *name : {"btnUndo", "btnRedo", "btnCauseEffect", "SpeedButton4"})
            QVERIFY2(first.count(QLatin1String(name)), name);
        // count() is asked first because second[name] would insert a missing name with key 0.
        for (const auto &[name, key] : first)
            QVERIFY2(second.count(name) && second[name] == key, qPrintable(name));
    }
};

QTEST_MAIN(ShellStyleTest)
#include "ShellStyleTest.moc"
