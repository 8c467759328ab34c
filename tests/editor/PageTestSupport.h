#pragma once

#include "editor/widgets/RecordGrid.h"
#include "model/Table.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QModelIndex>
#include <QSpinBox>
#include <QStyle>
#include <QStringList>
#include <QTest>
#include <QTreeView>

// Helpers for the Qt tests of the section pages: the person's gestures on
// grids and panel controls.
namespace olvec::test {

// Types text with key events, letters outside ASCII included.
inline void typeText(QWidget *w, const QString &text)
{
    for (QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &release);
    }
}

// Shows a page at `size` as the person's active window.
inline void showActive(QWidget *page, const QSize &size)
{
    page->resize(size);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page));
    page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(page));
}

// The control of `root` with the object name `name`; a missing one ends the run.
template <class T = QWidget>
T *control(const QWidget *root, const char *name)
{
    T *w = root->findChild<T *>(QString::fromLatin1(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

// Index in the grid's column list of the column showing `field`.
inline int gridColumn(const RecordGrid &grid, const char *field)
{
    const auto &cols = grid.model()->columns();
    for (size_t i = 0; i < cols.size(); ++i)
        if (cols[i].field == QLatin1String(field))
            return int(i);
    return -1;
}

// A mouse click on the cell of record `raw` in the column of `field`.
inline void clickCell(RecordGrid &grid, int raw, const char *field)
{
    const QModelIndex idx = grid.model()->indexOfRaw(raw, gridColumn(grid, field));
    QVERIFY2(idx.isValid(), "the record has no row in the grid");
    grid.view()->scrollTo(idx);
    QTest::mouseClick(grid.view()->viewport(), Qt::LeftButton, {}, grid.view()->visualRect(idx).center());
}

// The row of record `raw` becomes current by a click on its label cell,
// then a double click there opens its detail panel.
inline void openRow(RecordGrid &grid, int raw, const char *labelField = "NAME")
{
    clickCell(grid, raw, labelField);
    const QModelIndex idx = grid.model()->indexOfRaw(raw, gridColumn(grid, labelField));
    QTest::mouseDClick(grid.view()->viewport(), Qt::LeftButton, {}, grid.view()->visualRect(idx).center());
    QVERIFY2(grid.isDetailOpen(), "the detail panel did not open");
}

// Empty when the cell shows its whole text, without an ellipsis: the
// width the view gives it against the text's width and the margin the view
// keeps on either side; otherwise says what is missing.
inline QString cutText(const QTreeView *view, const QModelIndex &cell)
{
    const QString text = cell.data().toString();
    const int margin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    const int needed = view->fontMetrics().horizontalAdvance(text) + margin;
    const int shown = view->visualRect(cell).width();
    if (shown >= needed)
        return {};
    return QStringLiteral("\"%1\": %2 px of %3").arg(text).arg(shown).arg(needed);
}

// The check mark the grid shows for record `raw`.
inline Qt::CheckState shownCheck(const RecordGrid &grid, int raw, const char *field = "CHECK")
{
    return Qt::CheckState(
        grid.model()->indexOfRaw(raw, gridColumn(grid, field)).data(Qt::CheckStateRole).toInt());
}

// The person picks item `index` of a drop-down list.
inline void choose(QComboBox *box, int index)
{
    QVERIFY(box && box->isEnabled());
    box->setCurrentIndex(index);
    emit box->activated(index);
}

inline void click(QAbstractButton *b)
{
    QVERIFY(b);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
}

} // namespace olvec::test
