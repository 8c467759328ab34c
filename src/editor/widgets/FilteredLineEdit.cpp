/*
 * Routes text entering a line edit through a callback that judges one character at a time. The
 * input handlers take a snapshot of the field, feed() runs the characters over that copy, and
 * commit() writes it back only once all were accepted, so a refusal halfway leaves the field
 * untouched. For Backspace, copy and cut the callback gives only a verdict, and QLineEdit does the
 * work.
 */
#include "FilteredLineEdit.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>

namespace olvec {

FilteredLineEdit::FilteredLineEdit(QWidget *parent) : QLineEdit(parent) {}

void FilteredLineEdit::setKeyFilter(KeyFilter f)
{
    m_filter = std::move(f);
    // A drop would put text in unfiltered.
    setAcceptDrops(!m_filter);
}

keys::EditText FilteredLineEdit::editText() const
{
    keys::EditText f;
    f.text = text();
    // With a selection, selStart is its left edge, wherever the caret is: "bc" selected in "abcd"
    // gives start 1, length 2.
    if (hasSelectedText()) {
        f.selStart = selectionStart();
        f.selLength = int(selectedText().size());
    } else {
        f.selStart = cursorPosition();
    }
    return f;
}

bool FilteredLineEdit::ask(QChar key)
{
    // Callers must have checked that m_filter is set, since calling an empty std::function throws.
    // The text the filter returns is dropped here.
    return m_filter(editText(), key).accepted;
}

bool FilteredLineEdit::feed(const QString &chars, keys::EditText &field)
{
    for (QChar c : chars) {
        const keys::KeyResult r = m_filter(field, c);
        if (!r.accepted)
            return false;
        // The next character is judged against the text this one produced, with nothing selected
        // any more. After a refusal `field` holds a half-fed state that callers must discard.
        field = {r.text, r.caret, 0};
    }
    return true;
}

void FilteredLineEdit::commit(const QString &t, int caret)
{
    // setText() does not emit textEdited, so it is emitted by hand. setText() also moves the caret
    // to the end, which is why the caret is placed last.
    if (t != text()) {
        setText(t);
        emit textEdited(t);
    }
    deselect();
    setCursorPosition(caret);
}

void FilteredLineEdit::filteredPaste(QClipboard::Mode mode)
{
    // commit() ends in setText(), which works on a read-only field too, so the check has to be
    // made here.
    if (isReadOnly() || !isEnabled())
        return;
    if (!m_filter) {
        // paste() reads the regular clipboard only; text from another mode has to be inserted
        // directly.
        if (mode == QClipboard::Clipboard)
            paste();
        else
            insert(QGuiApplication::clipboard()->text(mode));
        return;
    }
    // The paste as a whole is put to the filter as one key before its characters are.
    if (!ask(keys::CtrlV))
        return;
    // A copied number often carries a line break or blanks at its ends.
    const QString pasted = QGuiApplication::clipboard()->text(mode).trimmed();
    if (pasted.isEmpty())
        return;
    keys::EditText field = editText();
    if (feed(pasted, field))
        commit(field.text, field.selStart);
}

QMenu *FilteredLineEdit::createFilteredContextMenu()
{
    QMenu *menu = createStandardContextMenu();
    if (m_filter) {
        // The standard menu names its Paste entry by text only.
        const QString pasteText = QLineEdit::tr("&Paste");
        for (QAction *a : menu->actions()) {
            if (a->objectName() != QLatin1String("edit-paste") && !a->text().startsWith(pasteText))
                continue;
            a->setObjectName(QStringLiteral("edit-paste"));
            // Without this the built-in paste would still run beside the filtered one.
            QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
            connect(a, &QAction::triggered, this, [this] { filteredPaste(); });
        }
    }
    return menu;
}

void FilteredLineEdit::contextMenuEvent(QContextMenuEvent *e)
{
    QMenu *menu = createFilteredContextMenu();
    // popup() returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}

void FilteredLineEdit::keyPressEvent(QKeyEvent *e)
{
    if (!m_filter || isReadOnly()) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    if (e->matches(QKeySequence::Paste)) {
        filteredPaste();
        e->accept();
        return;
    }
    if (e->matches(QKeySequence::Copy) || e->matches(QKeySequence::Cut)) {
        if (ask(e->matches(QKeySequence::Copy) ? keys::CtrlC : keys::CtrlX))
            QLineEdit::keyPressEvent(e);
        else
            e->accept();
        return;
    }
    if (e->key() == Qt::Key_Backspace) {
        if (ask(keys::Backspace))
            QLineEdit::keyPressEvent(e);
        else
            e->accept();
        return;
    }
    const QString typed = e->text();
    // Empty text is excluded first, because all_of() is true for an empty range.
    const bool printable = !typed.isEmpty() && std::all_of(typed.begin(), typed.end(), [](QChar c) {
        return c.isPrint();
    });
    if (!printable) {
        // Cursor movement, Delete, select all, undo: nothing is typed.
        QLineEdit::keyPressEvent(e);
        return;
    }
    keys::EditText field = editText();
    if (feed(typed, field))
        commit(field.text, field.selStart);
    // Accepted even when refused, so that the key does not travel on to the parent widget.
    e->accept();
}

void FilteredLineEdit::keyReleaseEvent(QKeyEvent *e)
{
    QLineEdit::keyReleaseEvent(e);
    emit keyReleased();
}

void FilteredLineEdit::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason)
        emit exited();
}

void FilteredLineEdit::mouseReleaseEvent(QMouseEvent *e)
{
    // The base class never sees a middle-button release while a filter is set, as it would paste
    // the selection unfiltered.
    if (m_filter && e->button() == Qt::MiddleButton) {
        if (QGuiApplication::clipboard()->supportsSelection())
            filteredPaste(QClipboard::Selection);
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

void FilteredLineEdit::inputMethodEvent(QInputMethodEvent *e)
{
    // Without a commit string the event carries only text still being composed, which the base
    // class displays; the filter sees it once it is committed.
    if (!m_filter || e->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(e);
        return;
    }
    keys::EditText field = editText();
    if (feed(e->commitString(), field))
        commit(field.text, field.selStart);
    e->accept();
}

} // namespace olvec
