#pragma once

#include "document/Progress.h"

#include <QWidget>

class QLabel;
class QProgressBar;

namespace olvec {

// The small borderless window that shows a step text and a bar while a
// configuration is read or written. Centred on its anchor (the main window)
// each time it starts; closing only hides it, so the reference that the
// editors hold stays valid and the next operation shows it again.
class ProgressWindow : public QWidget, public ProgressView {
    Q_OBJECT
public:
    explicit ProgressWindow(QWidget *anchor = nullptr);

    void start(const QString &text, int maximum) override;
    void setValue(int value) override;
    void finish() override;

    QString text() const;
    int maximum() const;
    int value() const;

private:
    void centreOnAnchor();

    QWidget *m_anchor;
    QLabel *m_info;
    QProgressBar *m_bar;
};

} // namespace olvec
