// Choosing the site book without its dialog: the fields judged, the address
// built and read back, the connection checked against the tests' real
// server, the password asked as a person would be asked for it.
#include "editor/logic/BookChoice.h"
#include "editor/logic/BookChoiceTexts.h"
#include "editor/logic/BookLogin.h"

#include "book/BookTexts.h"
#include "book/SiteBook.h"
#include "support/PostgresServer.h"
#include "support/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace olvec;
namespace txt = bookChoiceTexts;

namespace {

// Puts BookChoice through its work without a window. Its static functions addressOf and fieldsOf
// are checked as a pair, turning fields into the address the settings keep and back again. accept
// and check run on an object that is given ScriptedDialogs, which answers in the person's place
// and records each box, and a BookLogin, which holds the passwords that worked. Every row starts
// with a fresh folder from init(), and the server rows each get a database of their own or are
// skipped where there is no server.
constexpr Language en = Language::EN;

// {ca}: a readable certificate file, {dir}: the test's folder.
QString filled(QString s, const QTemporaryDir &dir)
{
    // The _data functions run before init() has made the folder for a row, so rows carry
    // placeholders and the test fills them in once the folder exists. The string is taken by value
    // because replace changes it in place.
    return s.replace("{ca}", dir.filePath("ca.crt")).replace("{dir}", dir.path());
}

} // namespace

class BookChoiceTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // The path that an empty address stands for. Nothing exists there until a test makes a book.
    QString m_default;

private slots:
    void init()
    {
        // QtTest calls init() before every row, so each starts with an empty folder; assigning the
        // new one destroys the last, which removes its files.
        m_dir = std::make_unique<QTemporaryDir>();
        // The data folder is not created here, so a test can tell whether a check made anything.
        m_default = m_dir->filePath("data/sites.sqlite");
        QFile ca(m_dir->filePath("ca.crt"));
        QVERIFY(ca.open(QIODevice::WriteOnly));
        // One line is enough, as no row gets as far as using the certificate: the fields only need
        // a file that can be read. The file is flushed and closed when ca goes out of scope.
        ca.write("-----BEGIN CERTIFICATE-----\n");
        // No password from the person's own ~/.pgpass.
        qputenv("PGPASSFILE", m_dir->filePath("none").toLocal8Bit());
    }
    // The variable belongs to the whole process, so it would outlast the folder it points into.
    void cleanup() { qunsetenv("PGPASSFILE"); }

    void addressOfTheFields_data()
    {
        QTest::addColumn<bool>("onServer");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("ca");
        QTest::addColumn<QString>("address"); // the address kept, or
        QTest::addColumn<QString>("why");     // what is wrong
        // An empty reason marks a row whose fields are accepted; the test derives from it whether
        // an address must come back.
        const QString ok;
        // PostgreSQL keeps names to 63 bytes by default, so these two lie on either side of the
        // limit.
        const QString a63(63, u'd'), a64(64, u'd');
        QString host253, host254;
        // 126 pairs make 252 characters, and the final "a" makes 253. Labels of one character keep
        // any limit on a single label out of the test.
        for (int i = 0; i < 126; ++i)
            host253 += "a.";
        // Built before host253 gets its last letter, or it would come to 255 characters instead of
        // 254.
        host254 = host253 + "ab";
        host253 += "a";

        // The default file is kept as an empty address, which is still a value: no address at all
        // would mean that the fields were refused.
        QTest::newRow("the local book") << false << "{dir}/data/sites.sqlite" << "" << 5432 << "" << "" << ""
                                        << "" << ok;
        QTest::newRow("a local book elsewhere") << false << "{dir}/other.sqlite" << "" << 5432 << "" << "" << ""
                                                << "{dir}/other.sqlite" << ok;
        // A blank in the host, port 0 and a missing CA file would each be refused for a server;
        // with the local book chosen they must not matter.
        QTest::newRow("the local book, server fields aside") << false << "{dir}/data/sites.sqlite" << "a b" << 0
                                                             << "" << "" << "{dir}/missing" << "" << ok;
        // 5432 is the default port and is left out of the address; the next row has 5433, which is
        // written.
        QTest::newRow("a host name") << true << "" << "books.example.org" << 5432 << "book" << "tech" << ""
                                     << "postgresql://tech@books.example.org/book" << ok;
        QTest::newRow("an IPv4 address") << true << "" << "10.0.0.7" << 5433 << "book" << "tech" << ""
                                         << "postgresql://tech@10.0.0.7:5433/book" << ok;
        // Without the brackets the colons of the address could not be told from the one before a
        // port.
        QTest::newRow("an IPv6 address") << true << "" << "::1" << 5432 << "book" << "tech" << ""
                                         << "postgresql://tech@[::1]/book" << ok;
        QTest::newRow("blanks around the host") << true << "" << " db.lan " << 5432 << "book" << "tech" << ""
                                                << "postgresql://tech@db.lan/book" << ok;
        QTest::newRow("the longest host") << true << "" << host253 << 5432 << "book" << "tech" << ""
                                          << "postgresql://tech@" + host253 + "/book" << ok;
        QTest::newRow("a host too long") << true << "" << host254 << 5432 << "book" << "tech" << "" << ""
                                         << txt::badHost(en).arg(host254);
        QTest::newRow("no host") << true << "" << "" << 5432 << "book" << "tech" << "" << "" << txt::noHost(en);
        QTest::newRow("blanks for a host") << true << "" << "   " << 5432 << "book" << "tech" << "" << ""
                                           << txt::noHost(en);
        QTest::newRow("a blank in the host") << true << "" << "my host" << 5432 << "book" << "tech" << "" << ""
                                             << txt::badHost(en).arg("my host");
        // This row and the next four put a character in the host that divides the parts of an
        // address (@ / ? # :). Each must be refused as part of the host, before it can shift where
        // the user, port, database or settings begin.
        QTest::newRow("a user in the host") << true << "" << "evil@db" << 5432 << "book" << "tech" << "" << ""
                                            << txt::badHost(en).arg("evil@db");
        QTest::newRow("a path in the host") << true << "" << "db/x" << 5432 << "book" << "tech" << "" << ""
                                            << txt::badHost(en).arg("db/x");
        QTest::newRow("a setting in the host") << true << "" << "db?sslmode=disable" << 5432 << "book" << "tech"
                                               << "" << "" << txt::badHost(en).arg("db?sslmode=disable");
        QTest::newRow("a fragment in the host") << true << "" << "db#x" << 5432 << "book" << "tech" << "" << ""
                                                << txt::badHost(en).arg("db#x");
        // A colon alone is not what is refused, since "::1" passes above; the port has its own
        // field.
        QTest::newRow("a port in the host") << true << "" << "db:5433" << 5432 << "book" << "tech" << "" << ""
                                            << txt::badHost(en).arg("db:5433");
        // The four port rows stand on both sides of each end of the range: 0 and 1, 65535 and
        // 65536.
        QTest::newRow("port 0") << true << "" << "db" << 0 << "book" << "tech" << "" << ""
                                << txt::badPort(en).arg(1).arg(65535);
        QTest::newRow("port 1") << true << "" << "db" << 1 << "book" << "tech" << ""
                                << "postgresql://tech@db:1/book" << ok;
        QTest::newRow("port 65535") << true << "" << "db" << 65535 << "book" << "tech" << ""
                                    << "postgresql://tech@db:65535/book" << ok;
        QTest::newRow("port 65536") << true << "" << "db" << 65536 << "book" << "tech" << "" << ""
                                    << txt::badPort(en).arg(1).arg(65535);
        QTest::newRow("no database") << true << "" << "db" << 5432 << "" << "tech" << "" << ""
                                     << txt::noDatabase(en);
        QTest::newRow("blanks for a database") << true << "" << "db" << 5432 << "  " << "tech" << "" << ""
                                               << txt::noDatabase(en);
        QTest::newRow("the longest database") << true << "" << "db" << 5432 << a63 << "tech" << ""
                                              << "postgresql://tech@db/" + a63 << ok;
        QTest::newRow("a database too long") << true << "" << "db" << 5432 << a64 << "tech" << "" << ""
                                             << bookTexts::tooLong(en).arg("Database").arg(63);
        // The refusal here is the general one for a bad address, with its reason filled in, and
        // not a text about the database field.
        QTest::newRow("a slash in the database") << true << "" << "db" << 5432 << "a/b" << "tech" << "" << ""
                                                 << bookTexts::badAddress(en).arg("no database named");
        // What cannot stand in an address as it is gets percent-encoded: the space becomes %20
        // here, and the @ of a user becomes %40 further down. Reading the address back must undo
        // it.
        QTest::newRow("a database with spaces") << true << "" << "db" << 5432 << "site book" << "tech" << ""
                                                << "postgresql://tech@db/site%20book" << ok;
        QTest::newRow("no user") << true << "" << "db" << 5432 << "book" << "" << "" << "" << txt::noUser(en);
        QTest::newRow("a control character in the user") << true << "" << "db" << 5432 << "book" << "te\nch"
                                                         << "" << "" << bookTexts::controls(en).arg("User");
        QTest::newRow("a user too long") << true << "" << "db" << 5432 << "book" << a64 << "" << ""
                                         << bookTexts::tooLong(en).arg("User").arg(63);
        QTest::newRow("a user with @") << true << "" << "db" << 5432 << "book" << "a@b" << ""
                                       << "postgresql://a%40b@db/book" << ok;
        // The placeholder is filled in both the field and the expected address, so the path has to
        // appear in the setting unescaped, slashes included.
        QTest::newRow("a CA file") << true << "" << "db" << 5432 << "book" << "tech" << "{ca}"
                                   << "postgresql://tech@db/book?sslrootcert={ca}" << ok;
        QTest::newRow("a CA file missing") << true << "" << "db" << 5432 << "book" << "tech" << "{dir}/none.crt"
                                           << "" << txt::noCaFile(en).arg("{dir}/none.crt");
        // The folder exists, so checking for existence alone would let it through.
        QTest::newRow("a folder for a CA file") << true << "" << "db" << 5432 << "book" << "tech" << "{dir}" << ""
                                                << txt::noCaFile(en).arg("{dir}");
    }
    void addressOfTheFields()
    {
        QFETCH(bool, onServer);
        QFETCH(QString, file);
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, database);
        QFETCH(QString, user);
        QFETCH(QString, ca);
        QFETCH(QString, address);
        QFETCH(QString, why);
        // The last value, "prefer", is the same in every row, and fieldsOf has to give it back
        // even where a CA file is set.
        const BookFields f{onServer, filled(file, *m_dir), host, port, database, user, filled(ca, *m_dir),
                           "prefer"};
        QString said;
        const auto got = BookChoice::addressOf(f, m_default, en, &said);
        // Compared first, so that a failing row shows the message given; on success it must have
        // stayed empty.
        QCOMPARE(said, filled(why, *m_dir));
        QCOMPARE(got.has_value(), why.isEmpty());
        if (!got)
            return;
        QCOMPARE(*got, filled(address, *m_dir));
        // What the settings keep, the dialog shows again.
        BookFields back = BookChoice::fieldsOf(*got, m_default);
        BookFields expected = f;
        // An address of a local book has no place for server fields, so whatever the row had there
        // comes back as blanks and port 5432: "a b" with port 0 returns as an empty host with
        // 5432.
        if (!onServer)
            expected = BookFields{false, f.file, {}, 5432, {}, {}, {}, "prefer"};
        else
            expected.file = m_default; // the local book, should the person turn to it
        // The address holds the host without its blanks, so " db.lan " comes back as "db.lan".
        expected.host = expected.host.trimmed();
        QCOMPARE(back, expected);
        // Going round a second time must change nothing, or saving untouched settings would alter
        // them. If the fields were refused, "none" makes the comparison fail with a readable text.
        QCOMPARE(BookChoice::addressOf(back, m_default, en).value_or("none"), *got);
    }

    // The fields of what the settings may hold, whatever it is.
    void fieldsOfTheSettings_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("onServer");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("ca");
        QTest::newRow("nothing: the local book") << "" << false << "{dir}/data/sites.sqlite" << "" << 5432 << "";
        QTest::newRow("a file") << "/srv/sites.sqlite" << false << "/srv/sites.sqlite" << "" << 5432 << "";
        QTest::newRow("a server, its port") << "postgresql://u@h:1/b" << true << "{dir}/data/sites.sqlite" << "h"
                                            << 1 << "";
        // The shorter scheme is read as well. The test compares with the parsed address written
        // out again, not with this text, so the spelling of the scheme may change.
        QTest::newRow("a server, its CA") << "postgres://u@h/b?sslrootcert={ca}" << true << "{dir}/data/sites.sqlite"
                                          << "h" << 5432 << "{ca}";
        // No column holds the TLS mode; it matters for the comparison with the parsed address at
        // the end of the test.
        QTest::newRow("a server, TLS required by hand")
            << "postgresql://u@h/b?sslmode=require" << true << "{dir}/data/sites.sqlite" << "h" << 5432 << "";
        // The port is out of range, so nothing of the address is used: the fields are those of the
        // default local book, port 5432 included.
        QTest::newRow("a server's address gone wrong: the local book")
            << "postgresql://u@h:99999/b" << false << "{dir}/data/sites.sqlite" << "" << 5432 << "";
    }
    void fieldsOfTheSettings()
    {
        QFETCH(QString, address);
        QFETCH(bool, onServer);
        QFETCH(QString, file);
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, ca);
        // Must come before fieldsOf, which would otherwise be handed the placeholder as a path.
        address = filled(address, *m_dir);
        const BookFields f = BookChoice::fieldsOf(address, m_default);
        QCOMPARE(f.onServer, onServer);
        QCOMPARE(f.file, filled(file, *m_dir));
        QCOMPARE(f.host, host);
        QCOMPARE(f.port, port);
        QCOMPARE(f.caFile, filled(ca, *m_dir));
        // Kept again as it was, nothing changed in the fields.
        if (onServer)
            QCOMPARE(BookChoice::addressOf(f, m_default, en).value_or("none"),
                     BookServer::parse(address).value().address());
    }

    // OK with wrong fields says why and keeps nothing; right ones say nothing.
    void acceptTellsWhatIsWrong()
    {
        test::ScriptedDialogs dialogs;
        BookLogin login(dialogs);
        BookChoice choice(dialogs, login, en);
        // Port 0 is the only wrong field, so exactly one message is expected, the same text
        // addressOf gives for it.
        QVERIFY(!choice.accept(BookFields{true, {}, "db", 0, "book", "tech", {}, "prefer"}, m_default));
        QCOMPARE(dialogs.texts(), QStringList{txt::badPort(en).arg(1).arg(65535)});
        QCOMPARE(dialogs.shown.back().kind, QStringLiteral("error"));
        // Without this the error box from the first call would still be there when the last line
        // asks for none.
        dialogs.clear();
        const BookFields right{true, {}, "db", 6432, "book", "tech", {}, "prefer"};
        QCOMPARE(choice.accept(right, m_default).value_or("none"), QStringLiteral("postgresql://tech@db:6432/book"));
        QVERIFY(dialogs.shown.empty());
    }

    // A local book is checked where it is; one not made yet is not made
    // by the check (its old backups are taken in when it is).
    void checksTheLocalBook()
    {
        test::ScriptedDialogs dialogs;
        BookLogin login(dialogs);
        BookChoice choice(dialogs, login, en);
        const BookFields local{false, m_default, {}, 5432, {}, {}, {}, "prefer"};
        // The line names the file with the separators of the platform, so the expected path is
        // converted too.
        QCOMPARE(choice.check(local, m_default), txt::notMadeYet(en).arg(QDir::toNativeSeparators(m_default)));
        // Opening an SQLite file for writing creates it, so the check has to notice that the file
        // is missing before it opens anything.
        QVERIFY(!QFile::exists(m_default));
        {
            // The block ends the life of this SiteBook before the check looks at the same file.
            SiteBook book(m_default);
            // Neither the file nor its data folder exists yet, and open() must succeed all the
            // same.
            QVERIFY(book.open());
            Site s;
            s.name = "A";
            QVERIFY(book.addSite(s));
        }
        // The 1 is the number of sites, the one just added; the server rows expect 0 from a new
        // database.
        QCOMPARE(choice.check(local, m_default), txt::connected(en).arg(QDir::toNativeSeparators(m_default)).arg(1));
        QVERIFY(dialogs.shown.empty());
    }

    // The server's connection checked as the person set it: one line each,
    // the password asked where the server wants one, at most three times.
    void checksTheServer_data()
    {
        // Empty leaves the fields right; "port", "database" and "ca" each spoil one of them in the
        // test.
        QTest::addColumn<QString>("change");     // which field is set wrong
        QTest::addColumn<QStringList>("typed");  // the passwords typed, "-" for Cancel
        QTest::addColumn<QString>("said");       // {where}, {user}: filled in; a prefix
        QTest::addColumn<int>("asked");
        // The server's password is known only when the test runs, so the row has a placeholder for
        // it.
        QTest::newRow("the right password at once") << "" << QStringList{"{password}"}
                                                    << txt::connected(en).arg("{where}").arg(0) << 1;
        QTest::newRow("a wrong one, then the right one") << "" << QStringList{"wrong", "{password}"}
                                                         << txt::connected(en).arg("{where}").arg(0) << 2;
        // Nothing typed is not Cancel: it counts as an attempt and the question comes again.
        QTest::newRow("nothing typed, then the right one") << "" << QStringList{"", "{password}"}
                                                           << txt::connected(en).arg("{where}").arg(0) << 2;
        // After the third wrong password the check gives up, so there are three boxes and no
        // fourth.
        QTest::newRow("three wrong ones") << "" << QStringList{"wrong", "wrong", "wrong"}
                                          << bookTexts::wrongPassword(en).arg("{user}", "{where}") << 3;
        // Cancelling at once reports that there was no password, while cancelling after a wrong
        // one, in the next row, reports the wrong password.
        QTest::newRow("cancelled") << "" << QStringList{"-"} << bookTexts::noPassword(en).arg("{user}", "{where}")
                                   << 1;
        QTest::newRow("cancelled after a wrong one") << "" << QStringList{"wrong", "-"}
                                                     << bookTexts::wrongPassword(en).arg("{user}", "{where}") << 2;
        // The reason is left empty because its wording comes from outside; the test compares only
        // the beginning of the line. Nothing answers at that port, so no password is asked.
        QTest::newRow("a wrong port") << "port" << QStringList{}
                                      << bookTexts::unreachable(en).arg("{where}", QString()) << 0;
        // The server checks the password before it looks for the database, so the person is asked
        // once even though the database does not exist.
        QTest::newRow("no such database") << "database" << QStringList{"{password}"}
                                          << bookTexts::cannotOpen(en).arg("{where}", QString()) << 1;
        // A CA file calls for an encrypted connection, and its absence is reported before any
        // password is asked for.
        QTest::newRow("TLS asked for, the server has none") << "ca" << QStringList{}
                                                            << bookTexts::tlsAbsent(en).arg("{where}") << 0;
    }
    void checksTheServer()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, typed);
        QFETCH(QString, said);
        QFETCH(int, asked);
        if (test::PostgresServer::adminAddress().isEmpty())
            QSKIP(test::PostgresServer::absence().constData());
        const QString admin = test::PostgresServer::newDatabase();
        // A failed QCOMPARE returns from the test at once, so the database is dropped by a guard.
        // It is declared before the dialogs, login and choice and therefore runs after they are
        // destroyed.
        const auto dropped = qScopeGuard([&] { test::PostgresServer::dropDatabase(admin); });
        const BookServer server = BookServer::parse(admin).value();
        // The fields have no place for a password, so the one in the admin address is left behind
        // and has to be asked for.
        BookFields f{true, {}, server.host, server.port, server.database, server.user, {}, "prefer"};
        if (change == "port")
            f.port = test::PostgresServer::freePort();
        else if (change == "database")
            f.database = "nosuchbook";
        else if (change == "ca")
            f.caFile = m_dir->filePath("ca.crt");
        test::ScriptedDialogs dialogs;
        // The answers are queued in the order of the boxes; "-" becomes an empty optional, which
        // stands for Cancel, while "" remains a typed, empty password.
        for (const QString &t : typed)
            dialogs.passwords.push_back(t == "-" ? std::nullopt
                                                 : std::optional<QString>(QString(t).replace("{password}",
                                                                                             server.password)));
        BookLogin login(dialogs);
        BookChoice choice(dialogs, login, en);
        // Built after the change to the fields, so the expected texts name the wrong port or
        // database where there is one.
        const QString address = BookChoice::addressOf(f, m_default, en).value();
        const QString line = choice.check(f, m_default);
        said.replace("{where}", address).replace("{user}", server.user);
        QVERIFY2(line.startsWith(said), qPrintable(line + "\n" + said));
        // Messages from the server's library often span several lines; the result has to fit on
        // one.
        QVERIFY(!line.contains('\n'));
        // Holds for failures too, where the text of an error is passed on.
        QVERIFY(!line.contains(server.password));
        // Every recorded box counts, and the loop below requires each to be a password box, so an
        // error box would fail the row.
        QCOMPARE(int(dialogs.shown.size()), asked);
        for (const auto &box : dialogs.shown) {
            QCOMPARE(box.kind, QStringLiteral("passwordInput"));
            // Only the end is compared, which leaves room for a remark before the question when it
            // is asked again.
            QVERIFY(box.text.endsWith(txt::passwordPrompt(en).arg(server.user, address)));
            QCOMPARE(box.caption, txt::passwordCaption(en));
        }
        // Every scripted answer must have been used, or the check stopped asking too early.
        QVERIFY(dialogs.passwords.empty());
        // A password that worked is kept for the session: asked no more.
        QCOMPARE(login.holds(address), line.startsWith(txt::connected(en).section("%1", 0, 0)));
        // The queue of answers is empty by now, so the second check has to succeed with the
        // password the login holds, and without showing a box.
        if (login.holds(address)) {
            dialogs.clear();
            QVERIFY(choice.check(f, m_default).startsWith(said));
            QVERIFY(dialogs.shown.empty());
        }
    }
};

// The dialogs are scripted and show no widgets, so an application without a GUI is enough.
QTEST_GUILESS_MAIN(BookChoiceTest)
#include "BookChoiceTest.moc"
