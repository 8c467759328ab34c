#pragma once

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QString>

// Set controls of the users and communicator pages from their section's
// state. The pages forward only user signals (textEdited, activated,
// clicked), so these never loop back into the section; a field is rewritten
// only when its text differs, so the caret stays where the person types.
namespace olvec::sync {

inline void text(QLineEdit *e, const QString &t)
{
    if (e->text() != t)
        e->setText(t);
}

inline void checked(QAbstractButton *b, bool on)
{
    if (b->isChecked() != on) {
        const QSignalBlocker block(b);
        b->setChecked(on);
    }
}

inline void index(QComboBox *c, int i)
{
    if (c->currentIndex() != i) {
        const QSignalBlocker block(c);
        c->setCurrentIndex(i);
    }
}

// Checks button `id` of an exclusive group, or none for an id without a
// button.
inline void choice(QButtonGroup *g, int id)
{
    QAbstractButton *target = g->button(id);
    if (g->checkedButton() == target)
        return;
    const QSignalBlocker block(g);
    if (!target) {
        g->setExclusive(false);
        for (QAbstractButton *b : g->buttons())
            checked(b, false);
        g->setExclusive(true);
        return;
    }
    checked(target, true);
}

} // namespace olvec::sync
