#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPrinter;
class QPushButton;

namespace olvec {

// A report the person reads, copies or prints: plain text, read-only,
// selectable.
class ReportWindow : public QDialog {
    Q_OBJECT
public:
    ReportWindow(const QString &text, const QString &caption, QWidget *parent = nullptr);

    QString text() const;
    // Puts the whole report on the clipboard.
    void copyAll();
    // Prints the report on `printer` as it is set up.
    void print(QPrinter &printer) const;

    // Plain text in a fixed font on `printer`; through the print dialog,
    // the document named `docName`.
    static void printText(const QString &text, QPrinter &printer);
    static void printTextWithDialog(const QString &text, const QString &docName, QWidget *parent);

    QPushButton *copyButton() const { return m_copy; }
    QPushButton *printButton() const { return m_print; }

private:
    void printWithDialog();

    QPlainTextEdit *m_text;
    QPushButton *m_copy;
    QPushButton *m_print;
};

} // namespace olvec
