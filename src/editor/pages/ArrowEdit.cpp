#include "ArrowEdit.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>

#include <algorithm>

namespace olvec {

ArrowEdit::ArrowEdit(const QString &upName, const QString &editName, int min, int max, int maxLength, bool typable,
                     QWidget *parent)
    : QAbstractSpinBox(parent), m_min(min), m_max(max), m_maxLength(maxLength), m_position(min)
{
    setObjectName(upName);
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setAccelerated(false);
    setWrapping(false);
    setKeyboardTracking(true);
    lineEdit()->setObjectName(editName);
    lineEdit()->setMaxLength(maxLength);
    lineEdit()->setReadOnly(!typable);
    lineEdit()->setText(QString::number(min));
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString &t) { emit edited(t); });
}

QString ArrowEdit::text() const
{
    return lineEdit()->text();
}

void ArrowEdit::setText(const QString &text)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    if (ok)
        m_position = std::clamp(v, m_min, m_max);
    if (lineEdit()->text() != text) {
        const QSignalBlocker block(lineEdit());
        const int caret = lineEdit()->cursorPosition();
        lineEdit()->setText(text);
        lineEdit()->setCursorPosition(std::min(caret, int(text.size())));
    }
    update();
}

QSize ArrowEdit::sizeHint() const
{
    // The base class has no value range to measure and would size the edit
    // for a single blank; measure the widest text the field can hold.
    ensurePolished();
    const QFontMetrics fm = fontMetrics();
    int w = fm.horizontalAdvance(QString(m_maxLength, QLatin1Char('0')));
    w = std::max(w, fm.horizontalAdvance(QString::number(m_min)));
    w = std::max(w, fm.horizontalAdvance(QString::number(m_max)));
    // A blank's width and the caret's, as the spin boxes of Qt allow.
    w += fm.horizontalAdvance(QLatin1Char(' ')) + 2;
    QStyleOptionSpinBox opt;
    initStyleOption(&opt);
    return style()->sizeFromContents(QStyle::CT_SpinBox, &opt, QSize(w, lineEdit()->sizeHint().height()), this);
}

QSize ArrowEdit::minimumSizeHint() const
{
    return sizeHint();
}

void ArrowEdit::stepBy(int steps)
{
    const int target = std::clamp(m_position + steps, m_min, m_max);
    if (target != m_position)
        emit stepped(target);
}

// Digits only, no more than the field takes; an empty field is allowed
// while typing.
QValidator::State ArrowEdit::validate(QString &input, int &) const
{
    if (input.size() > m_maxLength)
        return QValidator::Invalid;
    for (QChar ch : input)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return QValidator::Invalid;
    return input.isEmpty() ? QValidator::Intermediate : QValidator::Acceptable;
}

QAbstractSpinBox::StepEnabled ArrowEdit::stepEnabled() const
{
    if (!isEnabled())
        return StepNone;
    StepEnabled e = StepNone;
    if (m_position < m_max)
        e |= StepUpEnabled;
    if (m_position > m_min)
        e |= StepDownEnabled;
    return e;
}

void ArrowEdit::focusOutEvent(QFocusEvent *e)
{
    QAbstractSpinBox::focusOutEvent(e);
    emit focusLost();
}

} // namespace olvec
