#include "IpAddressEdit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QRegularExpression>

namespace olvec {

IpAddressEdit::IpAddressEdit(QWidget *parent) : FilteredLineEdit(parent)
{
    setInputMask(mask());
}

// A whole address in the usual dotted form ("10.0.0.1") in the mask's
// places ("010.000.000.001"); empty when `text` is not one.
QString IpAddressEdit::placed(const QString &text)
{
    static const QRegularExpression dotted(QStringLiteral("^\\s*(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\s*$"));
    const QRegularExpressionMatch m = dotted.match(text);
    if (!m.hasMatch())
        return {};
    QStringList groups;
    for (int i = 1; i <= 4; ++i)
        groups << m.captured(i).rightJustified(3, QLatin1Char('0'));
    return groups.join(QLatin1Char('.'));
}

void IpAddressEdit::keyPressEvent(QKeyEvent *e)
{
    // A pasted address replaces the field whole: through the mask its dots
    // would be dropped and its digits run on into the next groups.
    if (!isReadOnly() && e->matches(QKeySequence::Paste)) {
        const QString address = placed(QGuiApplication::clipboard()->text());
        if (!address.isEmpty()) {
            e->accept();
            selectAll();
            insert(address);
            return;
        }
    }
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
