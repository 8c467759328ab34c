#include "IpAddressEdit.h"

#include <QKeyEvent>

namespace olvec {

IpAddressEdit::IpAddressEdit(QWidget *parent) : FilteredLineEdit(parent)
{
    setInputMask(mask());
}

void IpAddressEdit::keyPressEvent(QKeyEvent *e)
{
    if (isReadOnly() || e->text() != QLatin1String(".")) {
        FilteredLineEdit::keyPressEvent(e);
        return;
    }
    e->accept();
    // The mask's places, blanks included, so that the caret counts in them.
    keys::EditText field{displayText(), cursorPosition(), 0};
    if (hasSelectedText())
        field = {displayText(), selectionStart(), selectionEnd() - selectionStart()};
    const keys::EditText r = keys::endAddressGroup(field);
    // Only the ended group changes: put its digits in place, as typing
    // would, so that the other places stay where they are.
    const QString before = displayText();
    int first = 0;
    while (first < before.size() && before[first] == r.text[first])
        ++first;
    if (first < before.size()) {
        int last = int(before.size()) - 1;
        while (before[last] == r.text[last])
            --last;
        setSelection(first, last - first + 1);
        insert(r.text.mid(first, last - first + 1));
    }
    if (r.selLength > 0)
        setSelection(r.selStart, r.selLength);
    else
        setCursorPosition(r.selStart);
}

} // namespace olvec
