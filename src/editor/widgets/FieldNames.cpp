/*
 * Gives input fields and caption-less buttons an accessible name taken from text already in the
 * window. For labels, a recursive layout search finds the widget placed after the label, and a
 * buddy is set only if that widget is a line edit, combo box or spin box. Both passes cover the
 * widgets that exist at the time of the call.
 */
#include "FieldNames.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace olvec {

namespace {

bool isField(QWidget *w)
{
    return qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w);
}

// The field after `label` in `layout` or a layout inside it, or none.
QWidget *fieldAfter(QLayout *layout, QWidget *label)
{
    if (!layout)
        return nullptr;
    const int at = layout->indexOf(label);
    if (at >= 0) {
        if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(at, &row, &column, &rows, &columns);
            // Adding the span steps over the columns the label covers: a label in column 0
            // spanning 2 is followed by column 2.
            QLayoutItem *next = grid->itemAtPosition(row, column + columns);
            return next && next->widget() && isField(next->widget()) ? next->widget() : nullptr;
        }
        // Spacers and nested layouts have no widget and are passed over. The first widget found
        // decides: a button between label and edit means no field.
        for (int i = at + 1; i < layout->count(); ++i)
            if (QWidget *w = layout->itemAt(i)->widget())
                return isField(w) ? w : nullptr;
        return nullptr;
    }
    // indexOf() sees direct items only, so nested layouts are searched in turn; other items yield
    // a null layout, which returns at once.
    for (int i = 0; i < layout->count(); ++i)
        if (QWidget *w = fieldAfter(layout->itemAt(i)->layout(), label))
            return w;
    return nullptr;
}

} // namespace

void nameFieldsByLabels(QWidget *root)
{
    for (QLabel *label : root->findChildren<QLabel *>()) {
        if (label->buddy() || label->text().trimmed().isEmpty() || !label->parentWidget())
            continue;
        QWidget *field = fieldAfter(label->parentWidget()->layout(), label);
        if (field && field->accessibleName().isEmpty())
            label->setBuddy(field);
    }
}

void nameButtonsByHints(QWidget *root)
{
    for (QAbstractButton *b : root->findChildren<QAbstractButton *>())
        if (b->text().isEmpty() && b->accessibleName().isEmpty() && !b->toolTip().isEmpty())
            b->setAccessibleName(b->toolTip());
}

} // namespace olvec
