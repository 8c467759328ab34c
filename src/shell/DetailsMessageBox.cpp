/*
 * Lets a message box with details be resized by lifting, after each event, the size limits that
 * QMessageBox sets again when it lays itself out. Once the details pane exists, it also gets the
 * spare room and a context menu with a print action. Printing takes the box's detailed text and
 * hands it to ReportWindow.
 */
#include "DetailsMessageBox.h"

#include "ReportWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QGridLayout>
#include <QMenu>
#include <QTextEdit>

namespace olvec {

QTextEdit *DetailsMessageBox::detailsPane() const
{
    return findChild<QTextEdit *>();
}

bool DetailsMessageBox::event(QEvent *e)
{
    // The box fixes its size whenever it lays itself out; the details pane
    // would stay a few lines high however long the list.
    const bool done = QMessageBox::event(e);
    // Changing size limits can send events to this box at once; the flag keeps letDetailsGrow()
    // from being entered again from within itself.
    if (!m_growing) {
        m_growing = true;
        letDetailsGrow();
        m_growing = false;
    }
    return done;
}

void DetailsMessageBox::letDetailsGrow()
{
    QTextEdit *pane = detailsPane();
    if (!pane)
        return;
    if (maximumHeight() != QWIDGETSIZE_MAX)
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (pane->maximumHeight() != QWIDGETSIZE_MAX)
        pane->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The limits above are lifted whenever they return; the rest is done once, as a second
    // connection would open two menus per click.
    if (m_menuAdded)
        return;
    m_menuAdded = true;
    setSizeGripEnabled(true);
    pane->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    if (auto *grid = qobject_cast<QGridLayout *>(layout())) {
        const int index = grid->indexOf(pane);
        int row = 0, column = 0, rows = 0, columns = 0;
        if (index >= 0) {
            grid->getItemPosition(index, &row, &column, &rows, &columns);
            grid->setRowStretch(row, 1);
        }
    }
    pane->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(pane, &QWidget::customContextMenuRequested, this, [this, pane](const QPoint &at) {
        QMenu *menu = pane->createStandardContextMenu(at);
        menu->setObjectName(QStringLiteral("pmDetails"));
        menu->addSeparator();
        // Qt's own word, in the interface language with Qt's translations.
        QAction *print = menu->addAction(QCoreApplication::translate("QPrintPreviewDialog", "Print"));
        print->setObjectName(QStringLiteral("actPrintDetails"));
        connect(print, &QAction::triggered, this, &DetailsMessageBox::printWithDialog);
        // popup() returns at once, so the menu has to delete itself on closing; otherwise one
        // would remain after each request.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(pane->viewport()->mapToGlobal(at));
    });
}

void DetailsMessageBox::printDetails(QPrinter &printer) const
{
    ReportWindow::printText(detailedText(), printer);
}

void DetailsMessageBox::printWithDialog()
{
    ReportWindow::printTextWithDialog(detailedText(), windowTitle(), this);
}

} // namespace olvec
