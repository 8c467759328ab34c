/*
 * Shows the site book as two linked tables, the sites above and the chosen site's versions below,
 * with the site's notes and a row of buttons. A change in the search runs showSites(), which
 * refills the sites and ends in showHistory(); that refills versions and notes and keeps the
 * site's record in m_shown. The button handlers find their records by the ids stored in the first
 * cells, ask the book, and report its failures through failed(). What lies outside the window,
 * such as opening a version or reaching the editor's configuration, goes through callable members
 * that are tested before use, so they may be left unset.
 */
#include "SitesWindow.h"

#include "analysis/ConfigurationComparison.h"
#include "book/BookTexts.h"
#include "book/ModificationRecords.h"
#include "bookkeeping/ModificationRecordTexts.h"
#include "bookkeeping/ModificationRecording.h"
#include "bookkeeping/SiteExport.h"
#include "editor/logic/BookChoiceTexts.h"
#include "editor/logic/Dialogs.h"
#include "model/PanelModel.h"
#include "model/ShownText.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace olvec {

namespace txt = bookTexts;

namespace {

// Makes an empty list whose cells cannot be edited and whose rows are selected whole. Whole rows
// matter: currentSite() and selectedVersions() ask for selectedRows(), which leaves out a row
// selected in part.
QTableWidget *table(const QStringList &columns, QWidget *parent)
{
    auto *t = new QTableWidget(0, int(columns.size()), parent);
    t->setHorizontalHeaderLabels(columns);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Rows are chosen with the arrows; Tab goes on to the next control
    // instead of walking the cells of a list nobody edits.
    t->setTabKeyNavigation(false);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

// A cell of plain text, the row's record id kept in the first.
void setRow(QTableWidget *t, int row, qint64 id, const QStringList &cells)
{
    for (int col = 0; col < cells.size(); ++col) {
        auto *item = new QTableWidgetItem(withoutControls(cells[col]));
        if (col == 0)
            item->setData(Qt::UserRole, id);
        // The table takes ownership of the item and deletes the one that stood there, so refilling
        // leaks nothing. Sorting must stay off while rows are filled by number: with it on,
        // setting a cell could move the row and scatter the rest of its cells.
        t->setItem(row, col, item);
    }
}

// Gives the time by this computer's clock: 22:30:00 UTC reads 00:30:00 of the next day where the
// clock is two hours ahead.
QString shownTime(const QDateTime &t)
{
    return t.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

// Qt::Window makes this a window of its own even when it has a parent. The order inside matters:
// widgets first, then the tab order, then the table signals, and the first fill last.
SitesWindow::SitesWindow(SiteBook &book, Dialogs &dialogs, Language lang, QWidget *parent)
    : QWidget(parent, Qt::Window), m_book(book), m_dialogs(dialogs), m_lang(lang)
{
    setWindowTitle(txt::sitesTitle(lang));
    m_search = new QLineEdit(this);
    m_search->setPlaceholderText(txt::searchHint(lang));
    m_search->setClearButtonEnabled(true);
    m_sites = table({txt::fieldName(lang), txt::fieldAddress(lang), txt::fieldCustomer(lang), txt::siteModel(lang)},
                    this);
    m_sites->setSelectionMode(QAbstractItemView::SingleSelection);
    m_history = table({txt::columnTime(lang), txt::columnKind(lang), txt::fieldEngineer(lang), txt::fieldReason(lang),
                       txt::columnFingerprint(lang), txt::columnPin(lang)},
                      this);
    // Several versions may be selected because compareSelected() needs two; the other version
    // buttons ask for exactly one and say so otherwise.
    m_history->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The tables' names, for screen readers: their headers say only what a column holds.
    m_sites->setAccessibleName(txt::sitesTitle(lang));
    m_history->setAccessibleName(txt::siteHistory(lang));
    m_notes = new QPlainTextEdit(this);
    // Tab leaves the notes, as it leaves every other field: no keyboard trap.
    m_notes->setTabChangesFocus(true);
    m_label = new QLineEdit(this);
    m_label->setMaxLength(SiteBook::maxLabel);
    m_label->setPlaceholderText(txt::fieldLabel(lang));
    // A hint vanishes once typed over; the name stays for screen readers.
    m_label->setAccessibleName(txt::fieldLabel(lang));
    m_search->setAccessibleName(txt::searchHint(lang));

    auto *buttons = new QHBoxLayout;
    std::vector<QWidget *> row; // the buttons' row, left to right
    // Makes a button, ties it to its slot and puts it both in the layout and in row, from which
    // the tab order is built. A control added to the layout alone would be left out of that order.
    const auto button = [&](const Tr &caption, void (SitesWindow::*slot)()) {
        auto *b = new QPushButton(caption(lang), this);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        row.push_back(b);
        return b;
    };
    button(txt::openButton, &SitesWindow::openSelected);
    button(txt::compareButton, &SitesWindow::compareSelected);
    button(txt::compareEditorButton, &SitesWindow::compareWithEditor);
    buttons->addWidget(m_label);
    row.push_back(m_label);
    button(txt::pinButton, &SitesWindow::pinSelected);
    button(txt::unpinButton, &SitesWindow::unpinSelected);
    buttons->addStretch();
    button(modificationRecordTexts::recordsButton, &SitesWindow::openRecords);
    button(txt::exportButton, &SitesWindow::exportSite);
    auto *choose = new QPushButton(bookChoiceTexts::chooseButton(lang), this);
    // The callback is looked up at the click, not now, so it can be set or replaced after the
    // window is made.
    connect(choose, &QPushButton::clicked, this, [this] {
        if (chooseBook)
            chooseBook();
    });
    buttons->addWidget(choose);
    row.push_back(choose);

    auto *notesBox = new QWidget(this);
    auto *notesLayout = new QVBoxLayout(notesBox);
    notesLayout->setContentsMargins(0, 0, 0, 0);
    auto *notesLabel = new QLabel(txt::fieldNotes(lang), notesBox);
    notesLabel->setBuddy(m_notes);
    notesLayout->addWidget(notesLabel);
    notesLayout->addWidget(m_notes);
    auto *save = new QPushButton(txt::saveNotesButton(lang), notesBox);
    connect(save, &QPushButton::clicked, this, &SitesWindow::saveNotes);
    notesLayout->addWidget(save, 0, Qt::AlignRight);

    m_engineer = new QLineEdit(this);
    m_engineer->setMaxLength(SiteBook::maxEngineer);
    auto *engineerRow = new QHBoxLayout;
    auto *engineerLabel = new QLabel(txt::fieldEngineer(lang), this);
    engineerLabel->setBuddy(m_engineer);
    engineerRow->addWidget(engineerLabel);
    engineerRow->addWidget(m_engineer);
    // Reported when the field is left or Enter is pressed, not at each letter.
    connect(m_engineer, &QLineEdit::editingFinished, this, [this] {
        if (engineerChanged)
            engineerChanged(m_engineer->text());
    });

    auto *split = new QSplitter(Qt::Vertical, this);
    split->addWidget(m_sites);
    split->addWidget(m_history);
    split->addWidget(notesBox);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(engineerRow);
    layout->addWidget(m_search);
    layout->addWidget(split);
    layout->addLayout(buttons);
    resize(900, 700);
    // Tab follows the window from top to bottom, not the order the
    // controls were made in.
    std::vector<QWidget *> order{m_engineer, m_search, m_sites, m_history, m_notes, save};
    // The buttons' row follows the notes' save button. The loop then links neighbours: with A, B,
    // C it sets A to B, then B to C.
    order.insert(order.end(), row.begin(), row.end());
    for (size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(m_search, &QLineEdit::textChanged, this, &SitesWindow::showSites);
    connect(m_sites, &QTableWidget::itemSelectionChanged, this, &SitesWindow::showHistory);
    connect(m_history, &QTableWidget::itemDoubleClicked, this, &SitesWindow::openSelected);
    // Kept in a member rather than called directly, so another way of naming a folder can take the
    // dialog's place.
    chooseFolder = [this] { return QFileDialog::getExistingDirectory(this, txt::exportButton(m_lang)); };
    showSites();
}

// Shows the book's current error text, so it belongs right after the call that failed, before
// another call to the book can change that text.
void SitesWindow::failed()
{
    m_dialogs.error(m_book.error(), txt::sitesTitle(m_lang));
}

// Refills the list for the search text and keeps the chosen site by its id, since its row may
// change: a site in row 3 that the search moves to row 0 is selected there. If no row is selected
// after the fill, the first one is.
void SitesWindow::showSites()
{
    const qint64 was = currentSite();
    const auto sites = m_book.sites(m_search->text());
    m_sites->setRowCount(int(sites.size()));
    for (int row = 0; row < int(sites.size()); ++row) {
        const Site &s = sites[size_t(row)];
        setRow(m_sites, row, s.id, {s.name, s.address, s.customer, s.model ? panelIdentifier(s.model) : QString()});
        if (s.id == was)
            m_sites->selectRow(row);
    }
    if (m_sites->selectedItems().isEmpty() && !sites.empty())
        m_sites->selectRow(0);
    // Called even though a selection change does the same. When row 0 stays selected but now holds
    // another site, the selection has not changed and no signal comes, so the history would still
    // be the former site's.
    showHistory();
}

// Returns the record id of the selected site, or 0 when no row is selected; callers treat 0 as "no
// site".
qint64 SitesWindow::currentSite() const
{
    const auto rows = m_sites->selectionModel()->selectedRows();
    return rows.isEmpty() ? 0 : m_sites->item(rows.first().row(), 0)->data(Qt::UserRole).toLongLong();
}

void SitesWindow::showHistory()
{
    const qint64 site = currentSite();
    const auto history = site ? m_book.history(site) : std::vector<Version>{};
    m_history->setRowCount(int(history.size()));
    for (int row = 0; row < int(history.size()); ++row) {
        const Version &v = history[size_t(row)];
        setRow(m_history, row, v.id,
               {shownTime(v.when), versionKindText(v.kind, m_lang),
                v.engineer, v.reason, v.fingerprint, v.pin});
    }
    // This copy is what saveNotes() later changes and sends back. With no site, or one the book
    // does not return, it is empty, and the notes are blank and disabled.
    m_shown = site ? m_book.site(site) : std::nullopt;
    m_notes->setPlainText(m_shown ? m_shown->notes : QString());
    m_notes->setEnabled(bool(m_shown));
}

std::vector<qint64> SitesWindow::selectedVersions() const
{
    std::vector<qint64> ids;
    for (const QModelIndex &i : m_history->selectionModel()->selectedRows())
        ids.push_back(m_history->item(i.row(), 0)->data(Qt::UserRole).toLongLong());
    // The selection comes in no promised order, so the ids are sorted: the result does not depend
    // on which row was clicked first.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Serves the open button and a double click in the history alike. The document is read before the
// callback is tested, so a failed read is reported even when nobody is there to open it.
void SitesWindow::openSelected()
{
    const auto ids = selectedVersions();
    if (ids.size() != 1) {
        m_dialogs.message(txt::chooseOne(m_lang), txt::sitesTitle(m_lang));
        return;
    }
    const auto bytes = m_book.document(ids.front());
    if (!bytes)
        return failed();
    if (openVersion)
        openVersion(*bytes);
}

void SitesWindow::compareSelected()
{
    const auto ids = selectedVersions();
    if (ids.size() != 2) {
        m_dialogs.message(txt::chooseTwo(m_lang), txt::sitesTitle(m_lang));
        return;
    }
    // What the later version changed of the earlier one.
    const auto older = m_book.version(ids[0]);
    const auto newer = m_book.version(ids[1]);
    // Ids usually decide the order, but the times overrule them: if version 4 is from 12:00 and
    // version 9 from 11:00, then 9 is "before" and 4 is "after". Equal times, or a version that
    // could not be read, leave the order by id.
    const bool newerFirst = older && newer && older->when > newer->when;
    const auto before = m_book.document(newerFirst ? ids[1] : ids[0]);
    // The second document is read only if the first was. Otherwise a second call to the book would
    // come between the failure and failed(), which shows the book's current error.
    const auto after = before ? m_book.document(newerFirst ? ids[0] : ids[1]) : std::nullopt;
    if (!after)
        return failed();
    m_dialogs.report(changeListText(compareDocuments(*before, *after, m_lang), m_lang), txt::comparisonTitle(m_lang));
}

void SitesWindow::compareWithEditor()
{
    const auto ids = selectedVersions();
    if (ids.size() != 1) {
        m_dialogs.message(txt::chooseOne(m_lang), txt::sitesTitle(m_lang));
        return;
    }
    // Asked anew at each click and not kept. A missing callback and a null answer both mean there
    // is no editor to compare with.
    Configuration *editor = editorConfiguration ? editorConfiguration() : nullptr;
    if (!editor) {
        m_dialogs.message(txt::noEditor(m_lang), txt::sitesTitle(m_lang));
        return;
    }
    const auto version = m_book.version(ids.front());
    // The document is asked for only when the version was found, so once bytes is set, version is
    // too, and its time can be used in the heading below.
    const auto bytes = version ? m_book.document(ids.front()) : std::nullopt;
    if (!bytes)
        return failed();
    // The namespace is spelled out because this member function has the same name and would hide
    // the free function that does the comparison.
    m_dialogs.report(txt::editorComparisonHeading(m_lang).arg(shownTime(version->when)) + u'\n'
                         + changeListText(olvec::compareWithEditor(*bytes, *editor), m_lang),
                     txt::editorComparisonTitle(m_lang));
}

// Setting the text from code does not emit editingFinished, so engineerChanged is not called back
// with the name just given.
void SitesWindow::setEngineer(const QString &name)
{
    m_engineer->setText(name);
}

void SitesWindow::pinSelected()
{
    const auto ids = selectedVersions();
    if (ids.size() != 1) {
        m_dialogs.message(txt::chooseOne(m_lang), txt::sitesTitle(m_lang));
        return;
    }
    // The label is cleared only after the book took the pin; on failure the typed text stays for
    // another try.
    if (!m_book.pin(ids.front(), m_label->text()))
        return failed();
    m_label->clear();
    showHistory();
}

void SitesWindow::unpinSelected()
{
    const auto ids = selectedVersions();
    if (ids.size() != 1) {
        m_dialogs.message(txt::chooseOne(m_lang), txt::sitesTitle(m_lang));
        return;
    }
    if (!m_book.unpin(ids.front()))
        return failed();
    // Reads the versions again so that the pin column shows what the book now holds.
    showHistory();
}

// Saves the notes on top of the record kept in m_shown. On a conflict the person decides: "no"
// reloads the site through showHistory(), which replaces the typed text with the book's notes;
// "yes" writes the typed notes over them.
void SitesWindow::saveNotes()
{
    if (!m_shown)
        return;
    Site s = *m_shown;
    s.notes = m_notes->toPlainText();
    if (!m_book.updateSite(s)) {
        // Only a conflict leads to the question; other failures are reported as they are.
        if (!m_book.conflict())
            return failed();
        // Another technician saved meanwhile: the person says whose stay.
        if (!m_dialogs.question(m_book.error() + QStringLiteral("\n\n") + txt::overwriteQuestion(m_lang),
                                txt::sitesTitle(m_lang)))
            return showHistory();
        // The record is read afresh and only its notes are replaced. If the other technician also
        // changed the address, that change survives, whereas sending the old copy again would
        // carry the old address. A second update that fails, for whatever reason, is reported and
        // not asked about again.
        auto now = m_book.site(s.id);
        if (!now)
            return failed();
        now->notes = s.notes;
        if (!m_book.updateSite(*now))
            return failed();
    }
    // Reads back what was stored, so the next save starts from the present record and not from the
    // one before this save.
    m_shown = m_book.site(s.id);
}

void SitesWindow::exportSite()
{
    const qint64 site = currentSite();
    if (!site || !chooseFolder)
        return;
    const QString folder = chooseFolder();
    // An empty folder name means the choice was cancelled, so the export ends without a message.
    if (folder.isEmpty())
        return;
    // Qualified for the same reason as the comparison above: the member function of this name
    // takes no arguments and hides the free one.
    const SiteExportResult r = olvec::exportSite(m_book, site, folder, m_lang);
    if (!r.ok)
        return m_dialogs.error(r.error, txt::sitesTitle(m_lang));
    // The count is filled in first and the folder last. In the other order, a folder whose name
    // holds "%1" would have that part replaced by the count.
    m_dialogs.information(txt::siteExported(m_lang).arg(r.files).arg(QDir::toNativeSeparators(folder)),
                          txt::sitesTitle(m_lang));
}

// Lets the person pick one of the site's modification records and passes its id to openRecord.
// Without a site or that callback it does nothing.
void SitesWindow::openRecords()
{
    namespace rt = modificationRecordTexts;
    const qint64 site = currentSite();
    if (!site || !openRecord)
        return;
    const auto records = ModificationRecords(m_book).ofSite(site);
    // An empty list alone does not tell a failed read from a site without records, so the error
    // text is looked at before the list.
    if (!m_book.error().isEmpty())
        return failed();
    if (records.empty())
        return m_dialogs.information(rt::noRecords(m_lang), rt::title(m_lang));
    QStringList lines;
    for (const ModificationRecord &r : records)
        lines << modificationRecordLine(r);
    // The lines stand in the order of records, so the answer is also the record's index: choosing
    // the third line gives 2 and opens records[2]. A negative answer opens nothing.
    const int chosen = m_dialogs.choice(rt::chooseRecord(m_lang), lines, rt::title(m_lang));
    if (chosen >= 0)
        openRecord(records[size_t(chosen)].id);
}

} // namespace olvec
