/*
 * Displays a text in a dialog from which it can be copied whole or printed. The text editor holds
 * the only copy: text() reads it back, and copying and printing start from there. The static print
 * functions work without such a window, so a text can also be printed directly.
 */
#include "ReportWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

namespace olvec {

ReportWindow::ReportWindow(const QString &text, const QString &caption, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmReport"));
    setWindowTitle(caption);
    resize(720, 480);
    auto *l = new QVBoxLayout(this);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("mmReport"));
    m_text->setReadOnly(true);
    // Comes after setReadOnly(), which sets these flags itself and would replace them.
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setPlainText(text);
    l->addWidget(m_text, 1);

    auto *buttons = new QDialogButtonBox(this);
    m_copy = new QPushButton(QStringLiteral("Копіювати"), this);
    m_copy->setObjectName(QStringLiteral("btnCopy"));
    m_print = new QPushButton(QStringLiteral("Друкувати"), this);
    m_print->setObjectName(QStringLiteral("btnPrint"));
    auto *close = new QPushButton(QStringLiteral("Закрити"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    buttons->addButton(m_copy, QDialogButtonBox::ActionRole);
    buttons->addButton(m_print, QDialogButtonBox::ActionRole);
    buttons->addButton(close, QDialogButtonBox::RejectRole);
    l->addWidget(buttons);
    connect(m_copy, &QPushButton::clicked, this, &ReportWindow::copyAll);
    connect(m_print, &QPushButton::clicked, this, &ReportWindow::printWithDialog);
    // Connected directly, because nothing listens to the button box's own rejected signal.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

QString ReportWindow::text() const
{
    return m_text->toPlainText();
}

void ReportWindow::copyAll()
{
    QApplication::clipboard()->setText(text());
}

void ReportWindow::print(QPrinter &printer) const
{
    printText(text(), printer);
}

void ReportWindow::printWithDialog()
{
    printTextWithDialog(text(), windowTitle(), this);
}

void ReportWindow::printText(const QString &text, QPrinter &printer)
{
    // A separate document, so the printout gets the fixed font whatever font the editor on screen
    // uses, and columns aligned with blanks stay aligned.
    QTextDocument doc;
    doc.setDefaultFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    doc.setPlainText(text);
    doc.print(&printer);
}

void ReportWindow::printTextWithDialog(const QString &text, const QString &docName, QWidget *parent)
{
    // Declared before the dialog, which keeps a pointer to it and writes the person's choices into
    // it; printing afterwards uses those choices.
    QPrinter printer;
    printer.setDocName(docName);
    QPrintDialog d(&printer, parent);
    if (d.exec() == QDialog::Accepted)
        printText(text, printer);
}

} // namespace olvec
