#pragma once

#include "editor/logic/KeyFilters.h"

#include <QClipboard>
#include <QLineEdit>

#include <functional>

class QMenu;

namespace olvec {

// A line edit whose typed keys and pasted text pass a key filter of the
// section first. Typing, Backspace, the clipboard shortcuts, the context
// menu's Paste, middle-button paste and input-method text all reach the
// filter; a refused key or paste leaves the field as it was (the filter
// shows its own message). Pasted text goes through character by character,
// so nothing can be pasted that could not be typed. Without a filter it is
// a plain line edit that still reports key releases and leaving the field.
class FilteredLineEdit : public QLineEdit {
    Q_OBJECT
public:
    using KeyFilter = std::function<keys::KeyResult(const keys::EditText &, QChar)>;

    explicit FilteredLineEdit(QWidget *parent = nullptr);

    void setKeyFilter(KeyFilter f);

    // The field as the filter sees it: text, caret and selection.
    keys::EditText editText() const;
    // Pastes the clipboard's text through the filter.
    void filteredPaste(QClipboard::Mode mode = QClipboard::Clipboard);
    // The standard context menu with Paste routed through the filter; the
    // caller owns it.
    QMenu *createFilteredContextMenu();

signals:
    // After every key release in the field.
    void keyReleased();
    // The cursor moved to another control of the window (not when a message
    // box or another window takes the focus for a while).
    void exited();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void inputMethodEvent(QInputMethodEvent *e) override;

private:
    bool ask(QChar key);
    // Runs `chars` through the filter one by one from `field`; false as soon
    // as one is refused.
    bool feed(const QString &chars, keys::EditText &field);
    // Shows the filter's result as a user edit (textEdited follows).
    void commit(const QString &text, int caret);

    KeyFilter m_filter;
};

} // namespace olvec
