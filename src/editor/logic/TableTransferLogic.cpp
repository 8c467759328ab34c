/*
 * Runs the dialogs around the table transfer. Export asks for a path and writes the file; import
 * and paste each build a preview and hand it to confirm(), the one place here that changes the
 * configuration. Cancelling the file dialog ends with false and no message.
 */
#include "TableTransferLogic.h"

#include "Dialogs.h"
#include "TableTexts.h"
#include "model/Configuration.h"
#include "model/CsvTable.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace olvec {

namespace tt = texts::table;

TableTransferLogic::TableTransferLogic(Configuration &c, Dialogs &dialogs) : m_c(c), m_dialogs(dialogs) {}

bool TableTransferLogic::exportSection(TableSection section)
{
    const Language l = m_c.language();
    TableExportOptions options;
    if (section == TableSection::Users)
        options.accessCodes = m_dialogs.question(tt::includeCodes(l));
    const QString path = m_dialogs.saveFileName(tt::fileFilter(l));
    if (path.isEmpty())
        return false;
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed export
    // leaves an existing file as it was.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(exportTable(m_c, section, options)) < 0 || !f.commit()) {
        m_dialogs.error(tt::unwritable(l).arg(path));
        return false;
    }
    return true;
}

bool TableTransferLogic::importSection(TableSection section)
{
    const Language l = m_c.language();
    const QString path = m_dialogs.openFileName(tt::fileFilter(l));
    if (path.isEmpty())
        return false;
    QFile f(path);
    // Checked before opening, because opening a pipe could block.
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly)) {
        m_dialogs.error(tt::unreadable(l).arg(path));
        return false;
    }
    // One byte more than the limit is read, so a file over the limit can be told from one that
    // just fills it.
    return confirm(previewTableFile(m_c, section, f.read(csvByteLimit + 1)));
}

bool TableTransferLogic::paste(TableSection section, const QString &text)
{
    if (text.trimmed().isEmpty())
        return false;
    return confirm(previewTablePaste(m_c, section, text, tableRowOfCurrent(m_c, section)));
}

bool TableTransferLogic::confirm(const TableImport &import)
{
    const Language l = m_c.language();
    if (!import.error.isEmpty()) {
        m_dialogs.error(import.error, tt::previewCaption(l));
        return false;
    }
    const QString details = tableImportText(import, l);
    // With nothing to apply there is no question, but refused rows and notes are still shown.
    if (import.changes.empty()) {
        m_dialogs.information(tt::nothingToApply(l) + QStringLiteral("\n\n") + details, tt::previewCaption(l));
        return false;
    }
    // The list itself is the question's text: the person reads it before
    // anything changes. Refused rows speak against Yes.
    const QString concern =
        import.refused.isEmpty() ? QString() : tt::refusedHeading(l) + u' ' + QString::number(import.refused.size());
    if (!m_dialogs.questionWithDetails(tt::previewQuestion(l) + QStringLiteral("\n\n") + details, details,
                                       tt::previewCaption(l), concern))
        return false;
    applyTableImport(m_c, import);
    return true;
}

} // namespace olvec
