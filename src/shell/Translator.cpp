#include "Translator.h"

#include "device/CatalogFile.h"
#include "device/CatalogFolder.h"
#include "editor/logic/Dialogs.h"
#include "editor/widgets/RecordGrid.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLoggingCategory>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QWidget>

namespace olvec {

// Which catalog a window was translated from: off unless asked for
// (QT_LOGGING_RULES="olvec.catalogs.info=true"); the install check reads it.
Q_LOGGING_CATEGORY(lcCatalogs, "olvec.catalogs", QtWarningMsg)

namespace {

using TextFn = std::function<QString(const QString &)>;

// Calls `f` on a non-empty text and stores what it returns when that
// differs.
template <class Get, class Set>
void pass(const TextFn &f, Get get, Set set)
{
    const QString before = get();
    if (before.isEmpty())
        return;
    const QString after = f(before);
    if (after != before)
        set(after);
}

void hints(QWidget *w, const TextFn &f)
{
    pass(f, [w] { return w->toolTip(); }, [w](const QString &t) { w->setToolTip(t); });
    pass(f, [w] { return w->statusTip(); }, [w](const QString &t) { w->setStatusTip(t); });
}

void translateAction(QAction *a, const TextFn &f)
{
    if (a->isSeparator())
        return;
    // The catalogs hold captions without their accelerator marks; the window
    // marks its captions again once they are translated.
    pass(f, [a] { return QString(a->text()).remove(QLatin1Char('&')); }, [a](const QString &t) { a->setText(t); });
    pass(f, [a] { return a->statusTip(); }, [a](const QString &t) { a->setStatusTip(t); });
}

void translateTree(QTreeWidgetItem *item, const TextFn &f)
{
    for (int c = 0; c < item->columnCount(); ++c)
        pass(f, [item, c] { return item->text(c); }, [item, c](const QString &t) { item->setText(c, t); });
    for (int i = 0; i < item->childCount(); ++i)
        translateTree(item->child(i), f);
}

void translateWidget(QWidget *w, const TextFn &f)
{
    // Qt's own inner widgets (viewports, spin box edits, menu bar buttons)
    // carry no texts of the program.
    if (w->objectName().startsWith(QLatin1String("qt_")))
        return;
    // Grids, page stacks and spin boxes are not translated; what they hold
    // (detail panels, pages) is.
    if (qobject_cast<RecordGrid *>(w) || (qobject_cast<QAbstractItemView *>(w) && !qobject_cast<QTreeWidget *>(w))
        || qobject_cast<QStackedWidget *>(w) || qobject_cast<QAbstractSpinBox *>(w))
        return;

    // A page carries its tab caption as its window title.
    pass(f, [w] { return w->windowTitle(); }, [w](const QString &t) { w->setWindowTitle(t); });

    if (auto *b = qobject_cast<QAbstractButton *>(w)) {
        pass(f, [b] { return b->text(); }, [b](const QString &t) { b->setText(t); });
    } else if (auto *l = qobject_cast<QLabel *>(w)) {
        pass(f, [l] { return l->text(); }, [l](const QString &t) { l->setText(t); });
    } else if (auto *g = qobject_cast<QGroupBox *>(w)) {
        pass(f, [g] { return g->title(); }, [g](const QString &t) { g->setTitle(t); });
    } else if (auto *c = qobject_cast<QComboBox *>(w)) {
        const int chosen = c->currentIndex();
        const QSignalBlocker block(c);
        for (int i = 0; i < c->count(); ++i)
            pass(f, [c, i] { return c->itemText(i); }, [c, i](const QString &t) { c->setItemText(i, t); });
        if (c->currentIndex() != chosen)
            c->setCurrentIndex(chosen);
    } else if (auto *t = qobject_cast<QTreeWidget *>(w)) {
        for (int i = 0; i < t->topLevelItemCount(); ++i)
            translateTree(t->topLevelItem(i), f);
    } else if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
        for (int i = 0; i < tabs->count(); ++i) {
            pass(f, [tabs, i] { return tabs->tabText(i); }, [tabs, i](const QString &s) { tabs->setTabText(i, s); });
            pass(f, [tabs, i] { return tabs->tabToolTip(i); },
                 [tabs, i](const QString &s) { tabs->setTabToolTip(i, s); });
        }
        return;
    }
    hints(w, f);

    // A bit button (the push buttons named "BitBtn…") is also a button: its
    // caption and hints are looked up once more, now translated, so that a
    // translated caption the catalog lacks as a key is added to it too.
    if (w->objectName().startsWith(QLatin1String("BitBtn"))) {
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            pass(f, [b] { return b->text(); }, [b](const QString &t) { b->setText(t); });
        hints(w, f);
    }
}

void walk(QObject *parent, const TextFn &f)
{
    // A copy: translating may create or reorder nothing, but stay safe.
    const QObjectList children = parent->children();
    for (QObject *o : children) {
        if (auto *a = qobject_cast<QAction *>(o)) {
            translateAction(a, f);
            continue;
        }
        auto *w = qobject_cast<QWidget *>(o);
        if (!w) {
            continue;
        }
        // Other windows are translated on their own; popup menus belong to
        // the window that owns them.
        if ((w->isWindow() && !qobject_cast<QMenu *>(w)) || qobject_cast<QMdiSubWindow *>(w)
            || qobject_cast<QStatusBar *>(w))
            continue;
        translateWidget(w, f);
        walk(w, f);
    }
}

} // namespace

void Translator::forEachText(QWidget *window, const std::function<QString(const QString &)> &f)
{
    if (!window)
        return;
    pass(f, [window] { return window->windowTitle(); }, [window](const QString &t) { window->setWindowTitle(t); });
    walk(window, f);
}

QString Translator::TranslateText(const QString &text, const QString &section, CatalogFile &catalog)
{
    return catalog.translate(text, section);
}

void Translator::TranslateForm(QWidget *window, const QString &section, const QString &path, Dialogs &dialogs)
{
    CatalogFile catalog(path);
    // A file that is there but cannot be read is as good as missing (and is
    // never overwritten).
    if (!catalog.exists() || !catalog.readable()) {
        qCInfo(lcCatalogs, "missing: %s", qUtf8Printable(path));
        dialogs.message(missingCatalogMessage(path));
    } else {
        qCInfo(lcCatalogs, "read: %s", qUtf8Printable(path));
    }
    const TextFn f = [&](const QString &text) { return TranslateText(text, section, catalog); };
    forEachText(window, f);
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        const QString title = QGuiApplication::applicationDisplayName();
        const QString translated = f(title);
        if (!title.isEmpty() && translated != title)
            QGuiApplication::setApplicationDisplayName(translated);
    }
    // Where the file cannot be written the keys are simply not kept.
    catalog.save();
}

QString Translator::catalogPath(const QString &folder, Language lang)
{
    return QDir(folder).filePath(CatalogFile::fileName(lang));
}

QString Translator::defaultCatalogFolder()
{
    return CatalogFolder::defaultFolder();
}

QString Translator::catalogFolderFor(const QString &besideExecutable, const QString &installed)
{
    return CatalogFolder::folderFor(besideExecutable, installed);
}

QString Translator::missingCatalogMessage(const QString &path)
{
    return QStringLiteral("Отсувствует файл ") + QDir::toNativeSeparators(path);
}

} // namespace olvec
