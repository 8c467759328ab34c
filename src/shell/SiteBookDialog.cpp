/*
 * Builds the form in which a person picks the local site book or one on a server, and passes what
 * stands in it to BookChoice. The constructor splits the given address into BookFields and fills
 * the widgets from them; fields() reads the widgets back into the same structure. The check button
 * and OK both hand that structure to m_choice: the check gets a line of text to show, OK gets an
 * address or nothing. An address is kept in m_address before the dialog closes as accepted.
 */
#include "SiteBookDialog.h"

#include "editor/logic/BookChoiceTexts.h"
#include "editor/logic/Dialogs.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace olvec {

namespace txt = bookChoiceTexts;

SiteBookDialog::SiteBookDialog(Dialogs &dialogs, BookLogin &login, Language lang, const QString &address,
                               const QString &defaultFile, QWidget *parent)
    : QDialog(parent), m_dialogs(dialogs), m_choice(dialogs, login, lang), m_lang(lang), m_defaultFile(defaultFile)
{
    setObjectName(QStringLiteral("SiteBookDialog"));
    setWindowTitle(txt::title(lang));
    const BookFields f = BookChoice::fieldsOf(address, defaultFile);

    m_local = new QRadioButton(txt::localBook(lang), this);
    m_server = new QRadioButton(txt::serverBook(lang), this);
    // The group is exclusive, Qt's default, so checking one button unchecks the other. That is why
    // reading m_server alone tells which kind is chosen.
    auto *kinds = new QButtonGroup(this);
    kinds->addButton(m_local);
    kinds->addButton(m_server);
    (f.onServer ? m_server : m_local)->setChecked(true);

    const auto line = [this](const QString &text, int maxLength) {
        auto *e = new QLineEdit(text, this);
        e->setMaxLength(maxLength);
        return e;
    };
    m_file = line(QDir::toNativeSeparators(f.file), 4096);
    m_file->setReadOnly(true);
    m_host = line(f.host, BookChoice::maxHost);
    m_port = new QSpinBox(this);
    // The range must come before the value: a new spin box stops at 99, so a port of 8080 set
    // first would be cut to 99.
    m_port->setRange(BookChoice::lowestPort, BookChoice::highestPort);
    m_port->setValue(f.port);
    m_database = line(f.database, BookChoice::maxName);
    m_user = line(f.user, BookChoice::maxName);
    m_ca = line(QDir::toNativeSeparators(f.caFile), 4096);
    m_ca->setPlaceholderText(txt::caHint(lang));
    m_caButton = new QPushButton(txt::caChoose(lang), this);
    connect(m_caButton, &QPushButton::clicked, this, &SiteBookDialog::chooseCa);

    // Each field named by its label, for the keyboard and a screen reader.
    auto *localForm = new QFormLayout;
    auto *serverForm = new QFormLayout;
    const auto row = [this](QFormLayout *form, const Tr &caption, QWidget *field, QLayout *beside = nullptr) {
        auto *label = new QLabel(caption(m_lang), this);
        label->setBuddy(field);
        QString name = caption(m_lang);
        // The caption serves twice: "Port:" stands on the label, and without its colon, as "Port",
        // it is the name a screen reader speaks.
        name.remove(QLatin1Char(':'));
        field->setAccessibleName(name);
        if (beside)
            form->addRow(label, beside);
        else
            form->addRow(label, field);
    };
    row(localForm, txt::fileLabel, m_file);
    row(serverForm, txt::hostLabel, m_host);
    row(serverForm, txt::portLabel, m_port);
    row(serverForm, txt::databaseLabel, m_database);
    row(serverForm, txt::userLabel, m_user);
    auto *caRow = new QHBoxLayout;
    caRow->addWidget(m_ca);
    caRow->addWidget(m_caButton);
    row(serverForm, txt::caLabel, m_ca, caRow);
    auto *note = new QLabel(txt::passwordNote(lang), this);
    note->setWordWrap(true);
    note->setTextFormat(Qt::PlainText);

    m_check = new QPushButton(txt::checkButton(lang), this);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter may then press
    // them. This keeps Enter from running the connection check in place of OK.
    m_check->setAutoDefault(false);
    connect(m_check, &QPushButton::clicked, this, &SiteBookDialog::check);
    m_result = new QLabel(this);
    // The server's words, never markup.
    m_result->setTextFormat(Qt::PlainText);
    m_result->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_result->setAccessibleName(txt::checkButton(lang));
    auto *checkRow = new QHBoxLayout;
    checkRow->addWidget(m_check);
    checkRow->addWidget(m_result, 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // OK goes to the override below, which can refuse the fields and leave the dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, &SiteBookDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &SiteBookDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_local);
    layout->addLayout(localForm);
    layout->addWidget(m_server);
    layout->addLayout(serverForm);
    layout->addWidget(note);
    layout->addLayout(checkRow);
    layout->addWidget(buttons);
    // Tab goes down the fields in the order they were made: as they stand.

    connect(m_server, &QRadioButton::toggled, this, &SiteBookDialog::showKind);
    // The starting choice was checked before the signal was connected, so the fields are enabled
    // or greyed here by hand.
    showKind();
}

void SiteBookDialog::showKind()
{
    const bool server = m_server->isChecked();
    m_file->setEnabled(!server);
    for (QWidget *w : std::initializer_list<QWidget *>{m_host, m_port, m_database, m_user, m_ca, m_caButton})
        w->setEnabled(server);
    // An earlier check's answer may not fit the kind now chosen, so it goes.
    m_result->clear();
}

// Starts from the fields of an empty address, so whatever is not overwritten here keeps its
// default. The values of both kinds are filled in, greyed or not; onServer says which count. Paths
// go back to forward slashes, undoing the native form shown in the widgets.
BookFields SiteBookDialog::fields() const
{
    BookFields f = BookChoice::fieldsOf({}, m_defaultFile);
    f.onServer = m_server->isChecked();
    f.file = QDir::fromNativeSeparators(m_file->text());
    f.host = m_host->text();
    f.port = m_port->value();
    f.database = m_database->text();
    f.user = m_user->text();
    f.caFile = QDir::fromNativeSeparators(m_ca->text().trimmed());
    return f;
}

void SiteBookDialog::chooseCa()
{
    const QString chosen = m_dialogs.openFileName(txt::caFilter(m_lang));
    // An empty name means nothing was chosen; the certificate path already entered then stays.
    if (!chosen.isEmpty())
        m_ca->setText(QDir::toNativeSeparators(chosen));
}

// Judges the same fields() and default file as accept(), so the check is about what OK would take.
// It neither sets m_address nor closes the dialog.
void SiteBookDialog::check()
{
    m_result->setText(m_choice.check(fields(), m_defaultFile));
}

void SiteBookDialog::accept()
{
    // The optional itself is tested, not its text: an empty address is a valid answer and means
    // the local book. With no address the dialog stays open and the fields keep what was typed.
    const auto address = m_choice.accept(fields(), m_defaultFile);
    if (!address)
        return;
    // Set before the base class closes the dialog, since whoever reacts to accepted() may read
    // address() at once.
    m_address = *address;
    QDialog::accept();
}

} // namespace olvec
