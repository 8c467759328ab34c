#pragma once

#include <QAccessibleWidget>

namespace olvec {

class RecordGrid;

// The open detail panel sits inside the grid's item view, and an item view
// reports only its cells to screen readers: the panel's controls would be
// reachable by focus alone, with no place in the accessibility tree. The grid
// reports the open panel as one more child of its own, and the panel's holder
// reports the grid as its parent, so the tree stays consistent both ways.
class RecordGridAccessible : public QAccessibleWidget {
public:
    explicit RecordGridAccessible(RecordGrid *grid);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

    // Installed once, by the first grid made.
    static void install();

private:
    RecordGrid *grid() const;
};

} // namespace olvec
