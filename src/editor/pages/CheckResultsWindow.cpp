/*
 * Shows a list of check findings in a read-only table, or a short note in its place when the list
 * is empty. setFindings() keeps the findings and fills the table in the same order, so a row
 * number is also the index into the stored list. Activating a row relies on that to find the
 * finding for the callback.
 */
#include "CheckResultsWindow.h"

#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace olvec {

namespace {
// Column titles, as the grids carry theirs: per interface language.
constexpr Tr severityTitle{"Важливість", "Важность", "Severity"};
constexpr Tr sectionTitle{"Розділ", "Раздел", "Section"};
constexpr Tr recordTitle{"Запис", "Запись", "Record"};
constexpr Tr messageTitle{"Повідомлення", "Сообщение", "Message"};
} // namespace

// A tool window: it stays above the window of its editor, also when the
// editor takes the keys after a jump to a finding.
CheckResultsWindow::CheckResultsWindow(Language lang, QWidget *parent) : QWidget(parent, Qt::Tool), m_lang(lang)
{
    setObjectName(QStringLiteral("TFormCheckResults"));
    setWindowTitle(QStringLiteral("Перевірка конфігурації"));
    resize(760, 360);
    auto *l = new QVBoxLayout(this);
    m_none = new QLabel(QStringLiteral("Зауважень немає"), this);
    m_none->setObjectName(QStringLiteral("lbNoFindings"));
    l->addWidget(m_none);
    m_table = new QTableWidget(0, 4, this);
    m_table->setObjectName(QStringLiteral("tblFindings"));
    m_table->setHorizontalHeaderLabels(
        {severityTitle(lang), sectionTitle(lang), recordTitle(lang), messageTitle(lang)});
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    l->addWidget(m_table, 1);
    // The callback may be unset, and the row is checked against the stored findings before it is
    // used as an index.
    connect(m_table, &QTableWidget::cellActivated, this, [this](int row, int) {
        if (onActivated && row >= 0 && row < int(m_findings.size()))
            onActivated(m_findings[size_t(row)]);
    });
}

void CheckResultsWindow::setFindings(std::vector<CheckFinding> findings)
{
    // The whole list is replaced on every call; sorting or filtering the table by itself would
    // break the match between rows and findings.
    m_findings = std::move(findings);
    m_table->setRowCount(int(m_findings.size()));
    const QIcon error = style()->standardIcon(QStyle::SP_MessageBoxCritical);
    const QIcon warning = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    for (int row = 0; row < int(m_findings.size()); ++row) {
        const CheckFinding &f = m_findings[size_t(row)];
        // Any severity other than Error gets the warning icon.
        auto *severity = new QTableWidgetItem(f.severity() == CheckSeverity::Error ? error : warning,
                                              checkSeverityName(f.severity(), m_lang));
        // The table takes ownership of the item and deletes the one that stood in the cell before,
        // so filling it again needs no clearing first.
        m_table->setItem(row, 0, severity);
        m_table->setItem(row, 1, new QTableWidgetItem(checkSectionName(f.section(), m_lang)));
        m_table->setItem(row, 2, new QTableWidgetItem(f.recordText(m_lang)));
        m_table->setItem(row, 3, new QTableWidgetItem(f.message(m_lang)));
    }
    m_table->resizeColumnsToContents();
    m_table->horizontalHeader()->setStretchLastSection(true);
    // Exactly one of the two is shown: with no findings the note, with one or more the table.
    m_none->setVisible(m_findings.empty());
    m_table->setVisible(!m_findings.empty());
}

} // namespace olvec
