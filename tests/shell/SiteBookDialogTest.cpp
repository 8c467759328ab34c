// The site book's dialog offscreen, as a person uses it from the main
// window and the Sites window: the fields filled with keys, the connection
// checked against the tests' real server, OK keeping the choice.
#include "AppSettings.h"
#include "MainWindow.h"
#include "SiteBookDialog.h"
#include "SitesWindow.h"

#include "book/BookTexts.h"
#include "book/ModificationRecords.h"
#include "editor/logic/BookChoiceTexts.h"
#include "support/FakeVolumes.h"
#include "support/FileBytes.h"
#include "support/PostgresServer.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace olvec;
namespace txt = bookChoiceTexts;

namespace {

void click(QWidget *w)
{
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton);
}

// What the person types replaces what the field held.
void type(QLineEdit *field, const QString &text)
{
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

QPushButton *okButton(SiteBookDialog *d)
{
    return d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
}

QStringList names(const QTableWidget *t)
{
    QStringList out;
    for (int row = 0; row < t->rowCount(); ++row)
        out << t->item(row, 0)->text();
    return out;
}

} // namespace

class SiteBookDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    test::ScriptedDialogs m_dialogs;
    test::FakeVolumes m_volumes;
    std::unique_ptr<MainWindow> m_main;
    QString m_server; // the administrator's address of a database of its own
    BookServer m_admin;

    QString settingsFile() const { return m_dir->filePath("OlvecVORNE.ini"); }

    // The dialog from the main window's File menu.
    SiteBookDialog *openDialog()
    {
        m_main->findChild<QAction *>(QStringLiteral("NSiteBook"))->trigger();
        SiteBookDialog *d = m_main->siteBookDialog();
        if (d && !QTest::qWaitForWindowExposed(d))
            return nullptr;
        return d;
    }
    // The server's fields typed as a person types them.
    void fillServer(SiteBookDialog *d, int port)
    {
        click(d->serverChoice());
        type(d->host(), m_admin.host);
        d->port()->selectAll();
        QTest::keyClicks(d->port(), QString::number(port));
        type(d->database(), m_admin.database);
        type(d->user(), m_admin.user);
    }
    QString address(int port) const
    {
        return QStringLiteral("postgresql://%1@%2:%3/%4").arg(m_admin.user, m_admin.host).arg(port).arg(m_admin.database);
    }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_dialogs = {};
        QFile::remove(SiteBook::defaultPath());
        // No password from the person's own ~/.pgpass.
        qputenv("PGPASSFILE", m_dir->filePath("none").toLocal8Bit());
        m_main = std::make_unique<MainWindow>(settingsFile(), &m_dialogs, &m_volumes);
        m_main->show();
        if (!test::PostgresServer::adminAddress().isEmpty()) {
            m_server = test::PostgresServer::newDatabase();
            m_admin = BookServer::parse(m_server).value();
            SiteBook team(m_server);
            QVERIFY2(team.open(), qPrintable(team.error()));
            Site s;
            s.name = QStringLiteral("Склад на Подолі");
            QVERIFY(team.addSite(s));
        }
    }
    void cleanup()
    {
        m_main.reset();
        if (!m_server.isEmpty())
            test::PostgresServer::dropDatabase(m_server);
        m_server.clear();
        QFile::remove(SiteBook::defaultPath());
        qunsetenv("PGPASSFILE");
        QCOMPARE(m_dialogs.unansweredQuestions, 0);
    }

    // Each field is reached with Tab, in the order it stands, named by its
    // label; the server's fields only while a server is chosen.
    void everyFieldIsReachedByTab_data()
    {
        QTest::addColumn<bool>("onServer");
        QTest::newRow("the local book") << false;
        QTest::newRow("a server") << true;
    }
    void everyFieldIsReachedByTab()
    {
        QFETCH(bool, onServer);
        SiteBookDialog *d = openDialog();
        QVERIFY(d);
        QVERIFY(d->localChoice()->isChecked());
        QCOMPARE(d->file()->text(), QDir::toNativeSeparators(SiteBook::defaultPath()));
        QVERIFY(d->file()->isReadOnly());
        QVERIFY(QTest::qWaitForWindowActive(d));
        QRadioButton *kind = onServer ? d->serverChoice() : d->localChoice();
        kind->setFocus();
        QTest::keyClick(kind, Qt::Key_Space);
        QVERIFY(kind->isChecked());
        const auto bb = d->findChild<QDialogButtonBox *>();
        QList<QWidget *> expected;
        if (onServer)
            expected = {d->host(), d->port(), d->database(), d->user(), d->caFile(), d->caButton()};
        else
            expected = {d->file()};
        expected << d->checkButton() << bb->button(QDialogButtonBox::Ok) << bb->button(QDialogButtonBox::Cancel);
        QList<QWidget *> reached;
        for (int i = 0; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *f = QApplication::focusWidget();
            // A spin box's own line takes the keys for it.
            reached << (f && qobject_cast<QSpinBox *>(f->parentWidget()) ? f->parentWidget() : f);
        }
        QCOMPARE(reached, expected);
        // Every field has a label that names it and takes its accelerator.
        QList<QWidget *> labelled;
        for (QLabel *l : d->findChildren<QLabel *>())
            if (l->buddy()) {
                labelled << l->buddy();
                QCOMPARE(l->buddy()->accessibleName(), l->text().remove(u':'));
            }
        QCOMPARE(labelled, (QList<QWidget *>{d->file(), d->host(), d->port(), d->database(), d->user(), d->caFile()}));
        QCOMPARE(d->port()->minimum(), 1);
        QCOMPARE(d->port()->maximum(), 65535);
    }

    // "Check connection" says in one line what the server made of the
    // settings, the password asked where the server wants one.
    void checkSaysWhatHappened_data()
    {
        QTest::addColumn<QString>("port");        // "free": one no server listens on
        QTest::addColumn<QStringList>("typed");   // the passwords typed
        QTest::addColumn<QString>("said");        // a prefix; {where}, {user} filled in
        QTest::newRow("the right password") << "" << QStringList{"{password}"}
                                            << txt::connected(Language::UA).arg("{where}").arg(1);
        QTest::newRow("a wrong port") << "free" << QStringList{}
                                      << bookTexts::unreachable(Language::UA).arg("{where}", QString());
        QTest::newRow("a wrong password") << "" << QStringList{"wrong", "wrong", "wrong"}
                                          << bookTexts::wrongPassword(Language::UA).arg("{user}", "{where}");
    }
    void checkSaysWhatHappened()
    {
        QFETCH(QString, port);
        QFETCH(QStringList, typed);
        QFETCH(QString, said);
        if (m_server.isEmpty())
            QSKIP(test::PostgresServer::absence().constData());
        for (const QString &t : typed)
            m_dialogs.passwords.push_back(QString(t).replace("{password}", m_admin.password));
        SiteBookDialog *d = openDialog();
        QVERIFY(d);
        const int p = port == "free" ? test::PostgresServer::freePort() : m_admin.port;
        fillServer(d, p);
        click(d->checkButton());
        said.replace("{where}", address(p)).replace("{user}", m_admin.user);
        QVERIFY2(d->result()->text().startsWith(said), qPrintable(d->result()->text() + "\n" + said));
        QVERIFY(!d->result()->text().contains(u'\n'));
        QCOMPARE(int(m_dialogs.shown.size()), int(typed.size()));
        QVERIFY(m_dialogs.passwords.empty());
        // Nothing is kept until OK.
        QVERIFY(!test::bytesOf(settingsFile()).contains("SiteBook"));
    }

    // From the Sites window on the local book to the team's server: the
    // password asked once, OK keeps the address and never the password,
    // and the Sites window shows the server's sites.
    void okMovesTheSitesWindowToTheServer()
    {
        if (m_server.isEmpty())
            QSKIP(test::PostgresServer::absence().constData());
        qint64 record = 0;
        {
            SiteBook local(SiteBook::defaultPath());
            QVERIFY(local.open());
            Site s;
            s.name = QStringLiteral("Аптека");
            ModificationRecord r;
            r.siteId = local.addSite(s).value_or(0);
            r.reason = QStringLiteral("sounders added");
            record = ModificationRecords(local).add(r).value_or(0);
            QVERIFY2(record, qPrintable(local.error()));
        }
        m_main->showModificationRecord(record);
        QPointer<QWidget> recordWindow = m_main->findChild<QWidget *>(QStringLiteral("ModificationRecord"));
        QVERIFY(recordWindow);
        m_main->findChild<QAction *>(QStringLiteral("NSites"))->trigger();
        QPointer<SitesWindow> before = m_main->sitesWindow();
        QVERIFY(before);
        QCOMPARE(names(before->sites()), QStringList{"Аптека"});
        QPushButton *choose = nullptr;
        for (QPushButton *b : before->findChildren<QPushButton *>())
            if (b->text() == txt::chooseButton(Language::UA))
                choose = b;
        click(choose);
        SiteBookDialog *d = m_main->siteBookDialog();
        QVERIFY(d && d->isVisible());
        m_dialogs.passwords.push_back(m_admin.password);
        fillServer(d, m_admin.port);
        click(d->checkButton());
        QCOMPARE(d->result()->text(), txt::connected(Language::UA).arg(address(m_admin.port)).arg(1));
        click(okButton(d));
        QTRY_VERIFY(!m_main->siteBookDialog());
        // The old windows held the local book: they are gone, a new one shows the server's.
        QVERIFY(!before);
        QVERIFY(!recordWindow);
        SitesWindow *after = m_main->sitesWindow();
        QVERIFY(after && after->isVisible());
        QCOMPARE(names(after->sites()), QStringList{"Склад на Подолі"});
        QCOMPARE(AppSettings(settingsFile()).readBookAddress(), address(m_admin.port));
        QCOMPARE(m_main->siteBookPath(), address(m_admin.port));
        // Asked once, at the check; kept in no file.
        QCOMPARE(m_dialogs.shown.size(), size_t(1));
        QCOMPARE(m_dialogs.shown[0].kind, QStringLiteral("passwordInput"));
        QVERIFY(!test::bytesOf(settingsFile()).contains(m_admin.password.toUtf8()));
        QVERIFY(!test::bytesOf(SiteBook::defaultPath()).contains(m_admin.password.toUtf8()));
        // The dialog again shows what is kept.
        d = openDialog();
        QVERIFY(d);
        QVERIFY(d->serverChoice()->isChecked());
        QCOMPARE(d->host()->text(), m_admin.host);
        QCOMPARE(d->port()->value(), m_admin.port);
        QCOMPARE(d->database()->text(), m_admin.database);
        QCOMPARE(d->user()->text(), m_admin.user);
        // Back to the local book: the settings forget the server.
        click(d->localChoice());
        click(okButton(d));
        QTRY_VERIFY(!m_main->siteBookDialog());
        QVERIFY(!test::bytesOf(settingsFile()).contains("postgresql"));
        QCOMPARE(m_main->siteBookPath(), SiteBook::defaultPath());
        QCOMPARE(names(m_main->sitesWindow()->sites()), QStringList{"Аптека"});
    }

    // Wrong fields are told at OK; the dialog stays and nothing is kept.
    void okWithWrongFieldsKeepsNothing_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("ca");
        QTest::addColumn<QString>("said");
        QTest::newRow("no server") << "" << "book" << "tech" << "" << txt::noHost(Language::UA);
        QTest::newRow("a blank in the server") << "my host" << "book" << "tech" << ""
                                               << txt::badHost(Language::UA).arg("my host");
        QTest::newRow("no database") << "db" << "" << "tech" << "" << txt::noDatabase(Language::UA);
        QTest::newRow("no user") << "db" << "book" << "" << "" << txt::noUser(Language::UA);
        QTest::newRow("a CA file missing") << "db" << "book" << "tech" << "/nonexistent/ca.crt"
                                           << txt::noCaFile(Language::UA).arg("/nonexistent/ca.crt");
    }
    void okWithWrongFieldsKeepsNothing()
    {
        QFETCH(QString, host);
        QFETCH(QString, database);
        QFETCH(QString, user);
        QFETCH(QString, ca);
        QFETCH(QString, said);
        SiteBookDialog *d = openDialog();
        QVERIFY(d);
        click(d->serverChoice());
        type(d->host(), host);
        type(d->database(), database);
        type(d->user(), user);
        type(d->caFile(), ca);
        click(okButton(d));
        QCOMPARE(m_dialogs.texts(), QStringList{said});
        QVERIFY(m_main->siteBookDialog() && d->isVisible());
        QVERIFY(!test::bytesOf(settingsFile()).contains("SiteBook"));
    }

    // The CA file chosen with the file dialog; the port's box takes no
    // value past its ends.
    void caChosenAndPortBounded()
    {
        SiteBookDialog *d = openDialog();
        QVERIFY(d);
        click(d->serverChoice());
        const QString ca = m_dir->filePath("ca.crt");
        QVERIFY(test::put(ca, "-----BEGIN CERTIFICATE-----\n"));
        m_dialogs.openNames.push_back(ca);
        click(d->caButton());
        QCOMPARE(d->caFile()->text(), QDir::toNativeSeparators(ca));
        QCOMPARE(m_dialogs.filters, QStringList{txt::caFilter(Language::UA)});
        // The lowest and highest ports are taken; a key that would go past
        // them is refused.
        for (const auto &[typed, value] : {std::pair{"1", 1}, std::pair{"0", 1}, std::pair{"65536", 6553},
                                           std::pair{"65535", 65535}}) {
            d->port()->selectAll();
            QTest::keyClicks(d->port(), QString::fromLatin1(typed));
            d->port()->interpretText();
            QCOMPARE(d->port()->value(), value);
        }
        type(d->host(), "db.lan");
        type(d->database(), "book");
        type(d->user(), "tech");
        click(okButton(d));
        QTRY_VERIFY(!m_main->siteBookDialog());
        QCOMPARE(AppSettings(settingsFile()).readBookAddress(),
                 "postgresql://tech@db.lan:65535/book?sslrootcert=" + ca);
    }
};

QTEST_MAIN(SiteBookDialogTest)
#include "SiteBookDialogTest.moc"
