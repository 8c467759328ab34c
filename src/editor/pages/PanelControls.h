#pragma once

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QString>
#include <QWidget>

// Set the controls of the section pages and their detail panels from the
// section's state without raising the controls' signals, so that showing a
// state never loops back into the section. A control is touched only when
// its value differs, so the caret stays where the person types.
namespace olvec::panel {

// A read-only edit with arrows: only the arrows (and the arrow keys)
// change the value, as a typed value would bypass the section's range.
inline QSpinBox *upDown(QWidget *parent, const QString &upDownName, const QString &editName, int min, int max)
{
    auto *s = new QSpinBox(parent);
    s->setObjectName(upDownName);
    s->setRange(min, max);
    s->setSingleStep(1);
    s->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    if (auto *edit = s->findChild<QLineEdit *>()) {
        edit->setObjectName(editName);
        edit->setReadOnly(true);
        edit->setMaxLength(int(QString::number(max).size()));
    }
    return s;
}

inline void setText(QLineEdit *e, const QString &text)
{
    if (e->text() != text) {
        const QSignalBlocker block(e);
        e->setText(text);
    }
}

inline void setValue(QSpinBox *s, int v)
{
    if (s->value() != v) {
        const QSignalBlocker block(s);
        s->setValue(v);
    }
}

inline void setChecked(QAbstractButton *b, bool on)
{
    if (b->isChecked() != on) {
        const QSignalBlocker block(b);
        b->setChecked(on);
    }
}

inline void setIndex(QComboBox *c, int i)
{
    if (c->currentIndex() != i) {
        const QSignalBlocker block(c);
        c->setCurrentIndex(i);
    }
}

// Selects button `id` of an exclusive group, or none for an id without a
// button (an exclusive group cannot clear its choice by itself).
inline void select(QButtonGroup *g, int id)
{
    QAbstractButton *target = g->button(id);
    if (g->checkedButton() == target)
        return;
    const QSignalBlocker block(g);
    if (!target) {
        g->setExclusive(false);
        for (QAbstractButton *b : g->buttons())
            setChecked(b, false);
        g->setExclusive(true);
        return;
    }
    setChecked(target, true);
}

} // namespace olvec::panel
