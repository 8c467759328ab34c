#pragma once

#include <QAbstractSpinBox>

namespace olvec {

// A number field with arrows whose value belongs to the section logic: an
// arrow step only reports the value it would go to (stepped), typing only
// reports the text (edited), and the page writes back what the logic
// decided. The arrows stop at both ends of the range. A field that is not
// typable is changed by its arrows (and arrow keys) alone.
class ArrowEdit : public QAbstractSpinBox {
    Q_OBJECT
public:
    // `upName` names the arrows (this widget), `editName` the edit inside.
    ArrowEdit(const QString &upName, const QString &editName, int min, int max, int maxLength, bool typable,
              QWidget *parent = nullptr);

    // The edit inside, named after the field.
    using QAbstractSpinBox::lineEdit;

    QString text() const;
    // Shows `text` without reporting it; the arrows continue from its value.
    void setText(const QString &text);
    int position() const { return m_position; }
    int minimum() const { return m_min; }
    int maximum() const { return m_max; }

    // Wide enough for the longest number the field takes, plus the arrows.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    void stepBy(int steps) override;
    QValidator::State validate(QString &input, int &pos) const override;

signals:
    void stepped(int value);
    void edited(const QString &text);
    void focusLost();

protected:
    StepEnabled stepEnabled() const override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    int m_min;
    int m_max;
    int m_maxLength;
    int m_position;
};

} // namespace olvec
