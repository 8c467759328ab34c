#pragma once

#include "book/SiteBook.h"

#include <QWidget>

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QTableWidget;

namespace olvec {

class Configuration;
class Dialogs;

// The site book: the sites with a search over their texts, the chosen
// site's history newest first, its notes; a version opened, two compared,
// pinned and unpinned; the site exported. Shows the book's state and hands
// every change to it.
class SitesWindow : public QWidget {
    Q_OBJECT
public:
    SitesWindow(SiteBook &book, Dialogs &dialogs, Language lang, QWidget *parent = nullptr);

    // Opens a version's document in a new editor.
    std::function<void(const QByteArray &document)> openVersion;
    // Opens a modification record of the book in its window.
    std::function<void(qint64 record)> openRecord;
    // The folder an export goes to; empty: none chosen.
    std::function<QString()> chooseFolder;
    // The configuration of the editor in front; null: none is open.
    std::function<Configuration *()> editorConfiguration;
    // Where the book is: the dialog that chooses it.
    std::function<void()> chooseBook;
    // The engineer's name recorded with each transfer, as the person
    // typed it (kept in the program's settings).
    std::function<void(const QString &)> engineerChanged;

    QLineEdit *search() const { return m_search; }
    QTableWidget *sites() const { return m_sites; }
    QTableWidget *history() const { return m_history; }
    QPlainTextEdit *notes() const { return m_notes; }
    QLineEdit *pinLabel() const { return m_label; }
    QLineEdit *engineer() const { return m_engineer; }
    void setEngineer(const QString &name);

    void showSites();
    void openSelected();
    void compareSelected();
    // What writing the editor's configuration over the version would change.
    void compareWithEditor();
    void pinSelected();
    void unpinSelected();
    void saveNotes();
    void exportSite();
    // Asks which of the chosen site's modification records to open.
    void openRecords();

private:
    void showHistory();
    qint64 currentSite() const;
    std::vector<qint64> selectedVersions() const;
    void failed();

    SiteBook &m_book;
    Dialogs &m_dialogs;
    Language m_lang;
    QLineEdit *m_search = nullptr;
    QTableWidget *m_sites = nullptr;
    QTableWidget *m_history = nullptr;
    QPlainTextEdit *m_notes = nullptr;
    QLineEdit *m_label = nullptr;
    // The site as shown: its notes are saved over this row version only.
    std::optional<Site> m_shown;
    QLineEdit *m_engineer = nullptr;
};

} // namespace olvec
