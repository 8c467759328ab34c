#pragma once

#include <QMessageBox>

class QPrinter;
class QTextEdit;

namespace olvec {

// A question with a long text behind "Show Details...": the box can be
// enlarged and the details grow with it; they can be copied and, from
// their context menu, printed.
class DetailsMessageBox : public QMessageBox {
    Q_OBJECT
public:
    using QMessageBox::QMessageBox;

    // The pane of the details, once they are set.
    QTextEdit *detailsPane() const;
    // Prints the details on `printer` as it is set up.
    void printDetails(QPrinter &printer) const;

protected:
    bool event(QEvent *e) override;

private:
    void letDetailsGrow();
    void printWithDialog();

    bool m_menuAdded = false;
    bool m_growing = false;
};

} // namespace olvec
