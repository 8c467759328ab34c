#pragma once

#include "editor/logic/BookChoice.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace olvec {

// Where the site book is: the local file or a team's server, its
// connection checked before it is kept. Shows the fields and the check's
// line; BookChoice judges them. Accepted: address() is to be kept.
class SiteBookDialog : public QDialog {
    Q_OBJECT
public:
    SiteBookDialog(Dialogs &dialogs, BookLogin &login, Language lang, const QString &address,
                   const QString &defaultFile, QWidget *parent = nullptr);

    BookFields fields() const;
    // The address chosen, once accepted; empty: the local book.
    QString address() const { return m_address; }

    QRadioButton *localChoice() const { return m_local; }
    QRadioButton *serverChoice() const { return m_server; }
    QLineEdit *file() const { return m_file; }
    QLineEdit *host() const { return m_host; }
    QSpinBox *port() const { return m_port; }
    QLineEdit *database() const { return m_database; }
    QLineEdit *user() const { return m_user; }
    QLineEdit *caFile() const { return m_ca; }
    QPushButton *caButton() const { return m_caButton; }
    QPushButton *checkButton() const { return m_check; }
    // The check's line.
    QLabel *result() const { return m_result; }

    void check();
    void accept() override;

private:
    void chooseCa();
    void showKind();

    Dialogs &m_dialogs;
    BookChoice m_choice;
    Language m_lang;
    QString m_defaultFile;
    QString m_address;
    QRadioButton *m_local = nullptr;
    QRadioButton *m_server = nullptr;
    QLineEdit *m_file = nullptr;
    QLineEdit *m_host = nullptr;
    QSpinBox *m_port = nullptr;
    QLineEdit *m_database = nullptr;
    QLineEdit *m_user = nullptr;
    QLineEdit *m_ca = nullptr;
    QPushButton *m_caButton = nullptr;
    QPushButton *m_check = nullptr;
    QLabel *m_result = nullptr;
};

} // namespace olvec
