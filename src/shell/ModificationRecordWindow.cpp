/*
 * Shows one stored modification record in a table, takes a result and a note for each item, and
 * hands the changed ones back to the book. reload() fills both m_record and the table, so row k of
 * the table stands for item k of m_record. m_record then stays untouched as the baseline: shown()
 * lays the values of the cell widgets over a copy of it, and save() compares that copy with it.
 * Printing and the PDF also start from shown(), so they carry edits that are not saved yet.
 */
#include "ModificationRecordWindow.h"

#include "analysis/RetestList.h"
#include "book/SiteBook.h"
#include "bookkeeping/ModificationRecordTexts.h"
#include "bookkeeping/ModificationRecording.h"
#include "document/Exporter.h"
#include "editor/logic/Dialogs.h"
#include "model/ShownText.h"
#include "report/ReportPrinter.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace olvec {

namespace txt = modificationRecordTexts;

// Book and dialogs are kept as references and must outlive the window; the log is taken over by
// value.
ModificationRecordWindow::ModificationRecordWindow(SiteBook &book, Dialogs &dialogs, Language lang, qint64 recordId,
                                                   std::vector<EventLogRecord> log, QWidget *parent)
    : QWidget(parent, Qt::Window), m_book(book), m_dialogs(dialogs), m_lang(lang), m_id(recordId),
      m_log(std::move(log))
{
    setWindowTitle(txt::title(lang));
    m_heading = new QLabel(this);
    // Names and reasons come from the person and from files: plain text.
    m_heading->setTextFormat(Qt::PlainText);
    m_items = new QTableWidget(0, Columns, this);
    m_items->setHorizontalHeaderLabels({txt::columnNumber(lang), txt::columnTest(lang), txt::columnChanges(lang),
                                        txt::columnEvidence(lang), txt::columnResult(lang), txt::columnNote(lang)});
    m_items->horizontalHeader()->setSectionResizeMode(ColumnTest, QHeaderView::Stretch);
    m_items->verticalHeader()->hide();
    m_items->setWordWrap(true);
    m_items->setAccessibleName(txt::title(lang));

    auto *buttons = new QHBoxLayout;
    // Takes slots without a return value only. The capture by reference is sound because the
    // helper runs just within this constructor, and the connections hold the member pointer, not
    // the helper.
    const auto button = [&](const Tr &caption, void (ModificationRecordWindow::*slot)()) {
        auto *b = new QPushButton(caption(lang), this);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
    };
    button(txt::printButton, &ModificationRecordWindow::printRecord);
    button(txt::pdfButton, &ModificationRecordWindow::savePdf);
    buttons->addStretch();
    auto *saveButton = new QPushButton(txt::saveButton(lang), this);
    // save() returns a bool and so does not fit the helper above; the lambda drops the result,
    // since save() itself reports a failure.
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    buttons->addWidget(saveButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_heading);
    layout->addWidget(m_items);
    layout->addLayout(buttons);
    resize(1000, 600);

    // A replaceable member, so that a caller can send the report elsewhere. The printer is set up
    // before the dialog opens, so the choices made there come last; a cancelled dialog prints
    // nothing.
    print = [this](const ConfigurationReport &r) {
        QPrinter printer;
        ReportPrinter::setUp(printer);
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() == QDialog::Accepted)
            ReportPrinter(r).paint(printer);
    };
    // Last, because it writes into the heading and the table created above.
    reload();
}

bool ModificationRecordWindow::reload()
{
    ModificationRecords records(m_book);
    const auto r = records.record(m_id);
    // On failure the function leaves before it touches anything: m_record, the heading and the
    // rows keep their earlier content.
    if (!r) {
        m_dialogs.error(m_book.error(), txt::title(m_lang));
        return false;
    }
    m_record = *r;
    const auto site = m_book.site(m_record.siteId);
    m_site = site ? site->name : QString();
    m_heading->setText(modificationRecordHeading(m_record, m_site, m_lang).join(u'\n'));
    // On a later reload the rows that remain are reused; setItem() and setCellWidget() delete what
    // the cell held before.
    m_items->setRowCount(int(m_record.items.size()));
    for (int row = 0; row < int(m_record.items.size()); ++row) {
        const RecordItem &i = m_record.items[size_t(row)];
        QString test = withoutControls(i.subject) + QStringLiteral(": ") + withoutControls(i.test);
        if (!i.was.isEmpty() || !i.now.isEmpty())
            test += u'\n' + retestWasNow(withoutControls(i.was), withoutControls(i.now), m_lang);
        QStringList changes;
        for (const QString &c : i.changes)
            changes << withoutControls(c);
        // Line by line free of control characters; the lines stay apart.
        const QStringList cells{QString::number(row + 1), test, changes.join(u'\n'),
                                retestEvidence(i.logNames, m_log).join(u'\n')};
        // The cells stand in the order of the first four Column values; the result and note
        // columns get widgets instead.
        for (int col = 0; col < cells.size(); ++col) {
            auto *item = new QTableWidgetItem(cells[col]);
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            m_items->setItem(row, col, item);
        }
        auto *result = new QComboBox(m_items);
        for (RetestResult r : {RetestResult::NotTested, RetestResult::Passed, RetestResult::Failed})
            result->addItem(retestResultText(r, m_lang), int(r));
        // Selecting by index relies on the entries being added in the order of the enumeration's
        // values, counted from 0. shown() reads the entry's data and does not depend on the
        // position.
        result->setCurrentIndex(int(i.result));
        // A screen reader names the cell's box by its column and item.
        const QString number = QStringLiteral(" %1").arg(row + 1);
        result->setAccessibleName(txt::columnResult(m_lang) + number);
        m_items->setCellWidget(row, ColumnResult, result);
        auto *note = new QLineEdit(i.note, m_items);
        note->setMaxLength(ModificationRecords::maxNote);
        note->setAccessibleName(txt::columnNote(m_lang) + number);
        m_items->setCellWidget(row, ColumnNote, note);
    }
    m_items->resizeRowsToContents();
    return true;
}

// An item whose result or note differs from the baseline gets a new test time, even when only the
// note was edited. One set back to NotTested loses its time, and an untouched item keeps the one
// it had.
ModificationRecord ModificationRecordWindow::shown() const
{
    ModificationRecord r = m_record;
    for (int row = 0; row < int(r.items.size()); ++row) {
        RecordItem &i = r.items[size_t(row)];
        // reload() puts both widgets into each row it makes, so they exist for each item of
        // m_record.
        const auto *result = qobject_cast<QComboBox *>(m_items->cellWidget(row, ColumnResult));
        const auto *note = qobject_cast<QLineEdit *>(m_items->cellWidget(row, ColumnNote));
        const auto now = RetestResult(result->currentData().toInt());
        if (now != i.result || note->text() != i.note) {
            i.result = now;
            i.note = note->text();
            i.tested = now == RetestResult::NotTested ? QDateTime() : QDateTime::currentDateTimeUtc();
        }
    }
    return r;
}

bool ModificationRecordWindow::save()
{
    const ModificationRecord r = shown();
    std::vector<ItemResult> changed;
    for (size_t k = 0; k < r.items.size(); ++k) {
        const RecordItem &now = r.items[k];
        const RecordItem &was = m_record.items[k];
        // The test time needs no comparison, as shown() changes it only along with one of these
        // two. Item numbers passed to the book count from 1: index 0 becomes item 1.
        if (now.result != was.result || now.note != was.note)
            changed.push_back({int(k) + 1, now.result, now.note, now.tested});
    }
    if (changed.empty())
        return true;
    ModificationRecords records(m_book);
    // When the book refuses, the widgets are left alone, so the edits stay on screen for another
    // attempt.
    if (!records.setResults(m_id, changed)) {
        m_dialogs.error(m_book.error(), txt::title(m_lang));
        return false;
    }
    // What the book now holds becomes the new baseline; without this the next save would send the
    // same items again.
    return reload();
}

ConfigurationReport ModificationRecordWindow::report() const
{
    return modificationRecordReport(shown(), m_site, m_lang, m_log);
}

void ModificationRecordWindow::printRecord()
{
    // Calling an empty std::function would throw, so a cleared one means no printing.
    if (print)
        print(report());
}

void ModificationRecordWindow::savePdf()
{
    const QString path = m_dialogs.saveFileName(txt::pdfFilter(m_lang));
    if (path.isEmpty())
        return;
    // Rendered only once a path is chosen, from the values on screen at that moment.
    const QByteArray pdf = ReportPrinter(report()).pdf();
    const WriteResult w = writeDocumentFile(path, pdf, m_lang);
    if (!w.ok)
        return m_dialogs.error(w.error, txt::title(m_lang));
    m_dialogs.information(txt::pdfSaved(m_lang).arg(QDir::toNativeSeparators(path)), txt::title(m_lang));
}

} // namespace olvec
