#pragma once

#include <QObject>

class QWidget;

namespace olvec {

// Echoes the hints of a window's controls as status tips, so that the status
// line of the frame repeats every hint the pointer meets. A control whose
// hint is only a tooltip gets the same as one with a status tip: its hint as
// the pointer enters it, an empty tip as the pointer leaves. Controls with a
// status tip of their own are left to it. Watches the controls of `root`'s
// window only, those added later included.
class HintEcho : public QObject {
    Q_OBJECT
public:
    explicit HintEcho(QWidget *root);
    ~HintEcho() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_root;
};

} // namespace olvec
