/*
 * Runs the program's message boxes, input dialogs and file dialogs and turns their outcome into
 * plain values: a bool, an index, an optional text or a path. The message boxes take their title
 * from captionOr() and lose markup in showsPlainText(); exec() then blocks until the person
 * answers. Results pass through returning(), which first gives the parent window its focus back.
 * openFileName() and saveFileName() also pass through remembered(), so they share the starting
 * folder in m_lastFolder.
 */
#include "QtDialogs.h"

#include "DetailsMessageBox.h"
#include "ReportWindow.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QLabel>
#include <QRegularExpression>
#include <QStringList>

namespace olvec {

QtDialogs::QtDialogs(QWidget *parent) : m_parent(parent) {}

// Once a box has closed, its window takes the keys again: a window manager
// does so, but without one nothing would.
template <class T>
T QtDialogs::returning(T result) const
{
    // m_parent is a QPointer and turns null if the window is destroyed, even while a dialog is
    // running. A hidden window is left alone, and so is one that is active already.
    if (m_parent && m_parent->window()->isVisible() && !m_parent->window()->isActiveWindow())
        m_parent->window()->activateWindow();
    return result;
}

void QtDialogs::showsPlainText(QMessageBox &box)
{
    // Messages quote file names and values from documents; the automatic
    // format would render markup in them as headings, links or italics.
    box.setTextFormat(Qt::PlainText);
    // The line under the text keeps a format of its own.
    if (auto *line = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel")))
        line->setTextFormat(Qt::PlainText);
}

// Takes the first that is not empty: the given caption, the title of the parent's top-level
// window. The application name is the last resort.
QString QtDialogs::captionOr(const QString &caption) const
{
    if (!caption.isEmpty())
        return caption;
    if (m_parent && !m_parent->window()->windowTitle().isEmpty())
        return m_parent->window()->windowTitle();
    return QCoreApplication::applicationName();
}

void QtDialogs::box(QMessageBox::Icon icon, const QString &text, const QString &caption)
{
    QMessageBox b(icon, captionOr(caption), text, QMessageBox::Ok, m_parent);
    showsPlainText(b);
    returning(b.exec());
}

// Anything but Yes counts as No, including Escape, which the escape button maps to No.
bool QtDialogs::ask(QMessageBox::Icon icon, const QString &text, const QString &caption)
{
    QMessageBox b(icon, captionOr(caption), text, QMessageBox::Yes | QMessageBox::No, m_parent);
    showsPlainText(b);
    b.setDefaultButton(QMessageBox::Yes);
    b.setEscapeButton(QMessageBox::No);
    return returning(b.exec()) == QMessageBox::Yes;
}

void QtDialogs::message(const QString &text, const QString &caption)
{
    box(QMessageBox::NoIcon, text, caption);
}

void QtDialogs::information(const QString &text, const QString &caption)
{
    box(QMessageBox::Information, text, caption);
}

void QtDialogs::warning(const QString &text, const QString &caption)
{
    box(QMessageBox::Warning, text, caption);
}

void QtDialogs::error(const QString &text, const QString &caption)
{
    box(QMessageBox::Critical, text, caption);
}

bool QtDialogs::question(const QString &text, const QString &caption)
{
    return ask(QMessageBox::Question, text, caption);
}

bool QtDialogs::warningQuestion(const QString &text, const QString &caption)
{
    return ask(QMessageBox::Warning, text, caption);
}

bool QtDialogs::questionWithDetails(const QString &text, const QString &details, const QString &caption,
                                    const QString &concern)
{
    DetailsMessageBox b(QMessageBox::Question, captionOr(caption), text, QMessageBox::Yes | QMessageBox::No,
                        m_parent);
    // What speaks against Yes stands under the question (plain text too),
    // and Enter answers No.
    b.setInformativeText(concern);
    // Must follow setInformativeText(): the label that showsPlainText() looks up exists only once
    // there is such a text.
    showsPlainText(b);
    b.setDetailedText(details);
    // With an empty concern Enter answers Yes, as in ask(); with a text such as "The file is
    // newer" it answers No.
    b.setDefaultButton(concern.isEmpty() ? QMessageBox::Yes : QMessageBox::No);
    b.setEscapeButton(QMessageBox::No);
    return returning(b.exec()) == QMessageBox::Yes;
}

void QtDialogs::report(const QString &text, const QString &caption)
{
    ReportWindow w(text, captionOr(caption), m_parent);
    // Has to happen before exec(), which does not return until the window is closed. An empty
    // translate leaves the window's own captions.
    if (translate)
        translate(&w);
    returning(w.exec());
}

Dialogs::SaveAnswer QtDialogs::saveQuestion(const QString &text, const QStringList &buttons, const QString &caption)
{
    QMessageBox b(QMessageBox::Warning, captionOr(caption), text, QMessageBox::Save | QMessageBox::Discard
                                                                        | QMessageBox::Cancel, m_parent);
    showsPlainText(b);
    // The buttons speak the interface language.
    const QMessageBox::StandardButton kinds[] = {QMessageBox::Save, QMessageBox::Discard, QMessageBox::Cancel};
    // The texts are matched by position: Save, Discard, Cancel. A shorter list is allowed: with
    // two texts Cancel keeps Qt's caption, and texts after the third are ignored.
    for (int i = 0; i < 3 && i < buttons.size(); ++i)
        b.button(kinds[i])->setText(buttons.at(i));
    b.setDefaultButton(QMessageBox::Save);
    b.setEscapeButton(QMessageBox::Cancel);
    switch (returning(b.exec())) {
    case QMessageBox::Save: return SaveAnswer::Save;
    case QMessageBox::Discard: return SaveAnswer::Discard;
    default: return SaveAnswer::Cancel;
    }
}

// Returns the position in items, or -1 both for an empty list, where no dialog opens, and for a
// cancelled one.
int QtDialogs::choice(const QString &text, const QStringList &items, const QString &caption)
{
    if (items.isEmpty())
        return -1;
    QInputDialog d(m_parent);
    d.setWindowTitle(captionOr(caption));
    d.setLabelText(text);
    d.setComboBoxItems(items);
    d.setComboBoxEditable(false);
    d.setTextValue(items.first());
    if (returning(d.exec()) != QDialog::Accepted)
        return -1;
    // The dialog gives back a text, not a position, so the entries need to differ from each other
    // for the index to be the chosen one.
    return int(items.indexOf(d.textValue()));
}

// Cancelling gives nullopt, while OK on an empty line gives an empty string; callers can tell the
// two apart.
std::optional<QString> QtDialogs::textInput(const QString &text, int maxLength, const QString &caption)
{
    QInputDialog d(m_parent);
    d.setWindowTitle(captionOr(caption));
    d.setLabelText(text);
    d.setInputMode(QInputDialog::TextInput);
    // Stops the typing at the limit. The cut on return enforces the same limit even if no line
    // edit is found here.
    if (auto *line = d.findChild<QLineEdit *>())
        line->setMaxLength(maxLength);
    if (returning(d.exec()) != QDialog::Accepted)
        return std::nullopt;
    return d.textValue().left(maxLength);
}

std::optional<QString> QtDialogs::passwordInput(const QString &text, const QString &caption)
{
    QInputDialog d(m_parent);
    d.setWindowTitle(captionOr(caption));
    d.setLabelText(text);
    d.setInputMode(QInputDialog::TextInput);
    d.setTextEchoMode(QLineEdit::Password);
    // Neither offered to other programs nor kept in the input's history.
    d.setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhHiddenText);
    // As in textInput(), nullopt means cancelled and an empty string means OK without a password;
    // the text is handed on exactly as typed.
    if (returning(d.exec()) != QDialog::Accepted)
        return std::nullopt;
    return d.textValue();
}

QString QtDialogs::openFileName(const QString &filter)
{
    // Reads from the inside out: the dialog closes, the window is activated, then the folder is
    // noted.
    return remembered(returning(QFileDialog::getOpenFileName(m_parent, QString(), m_lastFolder, qtFilter(filter))));
}

QString QtDialogs::openFileNameIn(const QString &filter, const QString &folder)
{
    return returning(QFileDialog::getOpenFileName(m_parent, QString(), folder, qtFilter(filter)));
}

QString QtDialogs::saveFileName(const QString &filter)
{
    // The export asks about an existing file itself.
    return remembered(returning(QFileDialog::getSaveFileName(m_parent, QString(), m_lastFolder, qtFilter(filter),
                                                             nullptr, QFileDialog::DontConfirmOverwrite)));
}

QString QtDialogs::remembered(const QString &chosen)
{
    if (!chosen.isEmpty())
        m_lastFolder = QFileInfo(chosen).absolutePath();
    return chosen;
}

// Works through pairs of description and patterns. "Config|*.cfg; *.bak" splits into "Config" and
// the patterns *.cfg and *.bak, and comes out as "Config (*.cfg *.bak)".
QString QtDialogs::qtFilter(const QString &pipeFilter)
{
    const QStringList parts = pipeFilter.split(QLatin1Char('|'));
    QStringList out;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString description = parts.at(i).trimmed();
        QStringList patterns;
        // With an odd number of parts the last description has no patterns and is passed on as it
        // stands.
        if (i + 1 < parts.size()) {
            for (const QString &p : parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts))
                if (!p.trimmed().isEmpty())
                    patterns << p.trimmed();
        }
        // An empty filter splits into one empty part, is skipped here and gives an empty result.
        if (description.isEmpty() && patterns.isEmpty())
            continue;
        if (patterns.isEmpty()) {
            out << description;
            continue;
        }
        const QString bracketed = QLatin1Char('(') + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
        // A description that already names the same patterns in brackets
        // keeps its wording; Qt separates patterns by blanks only.
        QString label = description;
        const qsizetype open = description.lastIndexOf(QLatin1Char('('));
        if (open >= 0 && description.endsWith(QLatin1Char(')'))) {
            const QStringList named = description.mid(open + 1, description.size() - open - 2)
                                          .split(QRegularExpression(QStringLiteral("[;\\s]+")), Qt::SkipEmptyParts);
            // "Text (*.a;*.b)" with the patterns *.a;*.b loses its bracket here and gets it back
            // below as "Text (*.a *.b)". The comparison includes the order: "Text (*.b;*.a)" does
            // not match, keeps its bracket and has the new one appended.
            if (named == patterns)
                label = description.left(open).trimmed();
        }
        out << (label.isEmpty() ? bracketed : label + QLatin1Char(' ') + bracketed);
    }
    return out.join(QStringLiteral(";;"));
}

} // namespace olvec
