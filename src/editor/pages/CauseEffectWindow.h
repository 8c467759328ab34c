#pragma once

#include "analysis/CauseEffectMatrix.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <unordered_map>

class QPlainTextEdit;
class QPrintPreviewDialog;
class QPrinter;
class QPushButton;
class QTableWidget;

namespace olvec {

class Configuration;

// The cause-and-effect matrix of the editor's configuration as a grid:
// causes down, effects across. A click on a cell names what lies behind
// it; the grid follows every change of the tables. A window of its own,
// so that it can stay open beside the section being edited.
class CauseEffectWindow : public QWidget {
    Q_OBJECT
public:
    explicit CauseEffectWindow(Configuration &c, QWidget *parent = nullptr);
    ~CauseEffectWindow() override;

    const CauseEffectMatrix &matrix() const { return *m_matrix; }
    QTableWidget *grid() const { return m_grid; }
    // What lies behind the cell clicked last; empty for an empty cell.
    QPlainTextEdit *sourceText() const { return m_source; }
    QPrintPreviewDialog *printPreview() const;

    // Builds the matrix anew from the tables (the listeners call it once
    // the current event is done).
    void rebuild();
    void openPrintPreview();
    // Prints the matrix with its heading and legend; the number of pages.
    int print(QPrinter &printer) const;

private:
    void scheduleRebuild();
    void showSource(int row, int column);
    void fitColumn(int column);

    Configuration &m_c;
    std::unique_ptr<CauseEffectMatrix> m_matrix;
    std::vector<std::pair<int, int>> m_listeners; // table tag, listener id
    bool m_rebuildPending = false;
    bool m_built = false; // the grid shows m_matrix
    std::unordered_map<char16_t, qreal> m_advances; // of the grid's font, by character

    QTableWidget *m_grid = nullptr;
    // Read-only edits, not labels: the catalog translates labels, and these
    // show the configuration's own names.
    QPlainTextEdit *m_source = nullptr;
    QPlainTextEdit *m_legend = nullptr;
    QPushButton *m_print = nullptr;
    std::unique_ptr<QPrinter> m_printer;
    QPointer<QPrintPreviewDialog> m_preview;
};

} // namespace olvec
