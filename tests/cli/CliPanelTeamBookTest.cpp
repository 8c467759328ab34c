// panel read and write --site NAME into a team's book on a server (--book or
// OLVEC_BOOK): the copies on the server when it answers; while it is away,
// one line, the write goes on and its copies wait in the local book until a
// later transfer reaches the server, which gets each once, in order.
#include "CliCommands.h"
#include "book/BookServer.h"
#include "book/BookTexts.h"
#include "book/SiteBook.h"
#include "bookkeeping/TransferTexts.h"
#include "model/ShownText.h"

#include "support/CliTool.h"
#include "support/FailingSystem.h"
#include "support/FakeVolumes.h"
#include "support/FileBytes.h"
#include "support/PostgresServer.h"
#include "support/WithoutPermissionOverride.h"
#include "support/Zone3Document.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTest>

#include <memory>

using namespace olvec;
using test::bytesOf;
using test::PostgresServer;

namespace {

const Language en = Language::EN;

// The tool with a stick holding the panel's file and a file of the
// person's to write.
struct Tool : test::CliTool {
    QByteArray panel = test::zone3Document(true);
    QByteArray mine = test::zone3Document(false);

    bool prepare()
    {
        return QDir().mkpath(path("stick")) && test::put(path("stick/CONFIG.XML"), panel)
               && test::put(path("mine.xml"), mine);
    }
    QString localBook() const { return data() + QStringLiteral("/sites.sqlite"); }
    QStringList write(const QStringList &more = {}) const
    {
        return QStringList{"panel", "write", "mine.xml", "--drive", "stick", "--yes", "--lang", "EN",
                           "--site", "Hotel"}
               + more;
    }
    QStringList read(const QStringList &more = {}) const
    {
        return QStringList{"panel", "read", "-o", "copy.xml", "--drive", "stick", "--site", "Hotel"} + more;
    }
    QStringList backupNames() const { return QDir(backups()).entryList(QDir::Files); }

    // The tool in this process, in its folder with its data folder, the
    // stick its one removable volume, `system` taking the transfer's steps.
    int runHere(const QStringList &args, TransferSystem *system = nullptr)
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(path(QStringLiteral("data"))));
        QCoreApplication::setApplicationName(QStringLiteral("OlvecVORNE"));
        const QString before = QDir::currentPath();
        QDir::setCurrent(dir.path());
        const auto restore = qScopeGuard([&] {
            QDir::setCurrent(before);
            qunsetenv("XDG_DATA_HOME");
        });
        test::FakeVolumes volumes;
        volumes.add(path(QStringLiteral("stick")));
        out.clear();
        QBuffer outDevice(&out);
        outDevice.open(QIODevice::WriteOnly);
        QString errText;
        QTextStream errStream(&errText);
        cli::CliIo io{outDevice, errStream};
        io.volumes = &volumes;
        io.system = system;
        status = cli::runCli(args, io);
        errStream.flush();
        err = errText.toUtf8();
        return status;
    }
};

std::unique_ptr<SiteBook> opened(const QString &location)
{
    auto book = std::make_unique<SiteBook>(location, en);
    return book->open() ? std::move(book) : nullptr;
}

QString shown(const QString &location)
{
    return SiteBook(location).shownLocation();
}

// The site's versions in `book`, oldest first: "kind:bytes".
QStringList versions(const QString &book, const QString &site = QStringLiteral("Hotel"))
{
    const auto b = opened(book);
    const auto s = b ? b->siteNamed(site) : std::nullopt;
    QStringList list;
    if (!s)
        return list;
    const auto h = b->history(s->id);
    for (auto v = h.rbegin(); v != h.rend(); ++v)
        list << versionKindKey(v->kind) + u':' + QString::fromUtf8(b->document(v->id).value_or("?").toBase64());
    return list;
}

QString entry(const char *kind, const QByteArray &bytes)
{
    return QLatin1String(kind) + u':' + QString::fromUtf8(bytes.toBase64());
}

size_t waiting(const QString &local, const QString &server)
{
    const auto b = opened(local);
    return b ? b->unshared(shown(server)).size() : 0;
}

// The lines of `err` that start with `start`.
QStringList linesStarting(const QByteArray &err, const QString &start)
{
    QStringList found;
    for (const QString &line : QString::fromUtf8(err).split(u'\n'))
        if (line.startsWith(start))
            found << line;
    return found;
}

} // namespace

class CliPanelTeamBookTest : public QObject {
    Q_OBJECT

    QString m_server;

    // The server's address with a port nobody listens on.
    QString deafAddress() const
    {
        BookServer a = BookServer::parse(m_server).value();
        a.port = 1;
        return PostgresServer::with(a.address(), a.database);
    }

    // The one line a write says while `server` is away.
    static void checkAwayLine(const QByteArray &err, const QString &server)
    {
        const QStringList lines =
            linesStarting(err, QStringLiteral("olvec-vorne-cli: warning: ")
                                   + bookTexts::unreachable(en).arg(shown(server), QString()));
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.front().endsWith(u' ' + bookTexts::keptLocally(en)), qPrintable(lines.front()));
    }

private slots:
    void initTestCase()
    {
        if (PostgresServer::adminAddress().isEmpty())
            QSKIP(PostgresServer::absence().constData());
        qunsetenv("OLVEC_BOOK");
    }
    void init()
    {
        m_server = PostgresServer::newDatabase();
        Site hotel;
        hotel.name = QStringLiteral("Hotel");
        const auto team = opened(m_server);
        QVERIFY(team && team->addSite(hotel));
    }
    void cleanup()
    {
        qunsetenv("OLVEC_BOOK");
        PostgresServer::control(QStringLiteral("start"));
        PostgresServer::dropDatabase(m_server);
    }

    // A write into the team's book: on the server when it answers, else in
    // the local book waiting for it; the write goes on either way.
    void writeRecordsWhereTheBookIs_data()
    {
        QTest::addColumn<bool>("byEnvironment"); // else --book
        QTest::addColumn<int>("away");           // 0: reached, 1: stopped, 2: nobody listening
        QTest::newRow("--book, reached") << false << 0;
        QTest::newRow("OLVEC_BOOK, reached") << true << 0;
        QTest::newRow("--book, server stopped") << false << 1;
        QTest::newRow("OLVEC_BOOK, server stopped") << true << 1;
        QTest::newRow("--book, nobody listening") << false << 2;
    }
    void writeRecordsWhereTheBookIs()
    {
        QFETCH(bool, byEnvironment);
        QFETCH(int, away);
        Tool t;
        QVERIFY(t.prepare());
        const QString server = away == 2 ? deafAddress() : m_server;
        if (away == 1)
            QVERIFY(PostgresServer::control(QStringLiteral("stop")));
        if (byEnvironment)
            qputenv("OLVEC_BOOK", server.toUtf8());
        QCOMPARE(t.run(byEnvironment ? t.write() : t.write({"--book", server})), 0);
        QCOMPARE(bytesOf(t.path("stick/CONFIG.XML")), t.mine);
        QCOMPARE(t.backupNames().size(), 1);
        const QStringList both{entry("before-write", t.panel), entry("written", t.mine)};
        if (away == 0) {
            QVERIFY2(t.out.endsWith("recorded in the site book: Hotel\n"), t.out.constData());
            QVERIFY2(!t.err.contains("warning: " + bookTexts::unreachable(en).left(20).toUtf8()), t.err.constData());
            QVERIFY(!QFile::exists(t.localBook()));
        } else {
            checkAwayLine(t.err, server);
            QVERIFY2(t.out.endsWith(QStringLiteral("recorded in the local book until %1 can be reached: Hotel\n")
                                        .arg(shown(server))
                                        .toUtf8()),
                     t.out.constData());
            QCOMPARE(versions(t.localBook()), both);
            QCOMPARE(waiting(t.localBook(), server), size_t(2));
            QVERIFY(PostgresServer::control(QStringLiteral("start")));
        }
        QCOMPARE(versions(m_server), away == 0 ? both : QStringList());
    }

    // The server back: the next transfer sends what waited first, says how
    // many, then records its own; the one after sends nothing more.
    void keptCopiesAreSentOnce_data()
    {
        QTest::addColumn<bool>("nextIsRead"); // else a write
        QTest::newRow("the next transfer a write") << false;
        QTest::newRow("the next transfer a read") << true;
    }
    void keptCopiesAreSentOnce()
    {
        QFETCH(bool, nextIsRead);
        Tool t;
        QVERIFY(t.prepare());
        const QStringList book{"--book", m_server};
        QVERIFY(PostgresServer::control(QStringLiteral("stop")));
        QCOMPARE(t.run(t.write(book)), 0);
        QVERIFY(PostgresServer::control(QStringLiteral("start")));
        QCOMPARE(t.run(nextIsRead ? t.read(book) : t.write(book)), 0);
        const QString sent = QStringLiteral("olvec-vorne-cli: ") + bookTexts::copiesSent(en).arg(2);
        QCOMPARE(linesStarting(t.err, sent), QStringList{sent});
        QVERIFY2(t.out.endsWith("recorded in the site book: Hotel\n"), t.out.constData());
        QStringList expected{entry("before-write", t.panel), entry("written", t.mine)};
        expected += nextIsRead ? QStringList{entry("read", t.mine)}
                               : QStringList{entry("before-write", t.mine), entry("written", t.mine)};
        QCOMPARE(versions(m_server), expected);
        QCOMPARE(waiting(t.localBook(), m_server), size_t(0));

        QCOMPARE(t.run(t.read(book)), 0);
        QVERIFY2(!t.err.contains(bookTexts::copiesSent(en).section(u':', 0, 0).toUtf8()), t.err.constData());
        QCOMPARE(versions(m_server), expected << entry("read", t.mine));
    }

    // A site the server does not know is refused before anything is read or
    // written, as for a local book, even one the local book knows.
    void unknownSiteOnTheServer_data()
    {
        QTest::addColumn<bool>("inLocalBook");
        QTest::newRow("in neither book") << false;
        QTest::newRow("only in the local book") << true;
    }
    void unknownSiteOnTheServer()
    {
        QFETCH(bool, inLocalBook);
        for (const bool read : {true, false}) {
            Tool t;
            QVERIFY(t.prepare());
            if (inLocalBook) {
                QVERIFY(QDir().mkpath(t.data()));
                const auto local = opened(t.localBook());
                Site bank;
                bank.name = QStringLiteral("Bank");
                QVERIFY(local && local->addSite(bank));
            }
            const QStringList options{"--site", "Bank", "--book", m_server};
            QCOMPARE(t.run(read ? t.read(options) : t.write(options)), 1);
            QCOMPARE(QString::fromUtf8(t.err),
                     QStringLiteral("olvec-vorne-cli: ") + bookTexts::noSuchSite(en).arg("Bank") + u'\n');
            QCOMPARE(bytesOf(t.path("stick/CONFIG.XML")), t.panel);
            QVERIFY(!QFile::exists(t.path("copy.xml")));
            QVERIFY(t.backupNames().isEmpty());
            QCOMPARE(versions(m_server, QStringLiteral("Bank")), QStringList());
            QCOMPARE(versions(t.localBook(), QStringLiteral("Bank")), QStringList());
        }
    }

    // The server goes away or comes back while the panel is written, after
    // the copy before the write was recorded: the written copy waits in the
    // local book, the line said once, the write done.
    void serverChangesDuringTheWrite_data()
    {
        QTest::addColumn<bool>("goesAway"); // else comes back
        QTest::newRow("goes away") << true;
        QTest::newRow("comes back") << false;
    }
    void serverChangesDuringTheWrite()
    {
        QFETCH(bool, goesAway);
        Tool t;
        QVERIFY(t.prepare());
        if (!goesAway)
            QVERIFY(PostgresServer::control(QStringLiteral("stop")));
        test::BeforeReadBack system(
            [goesAway] { PostgresServer::control(goesAway ? QStringLiteral("stop") : QStringLiteral("start")); });
        QCOMPARE(t.runHere(t.write({"--book", m_server}), &system), 0);
        QCOMPARE(bytesOf(t.path("stick/CONFIG.XML")), t.mine);
        checkAwayLine(t.err, m_server);
        QVERIFY(PostgresServer::control(QStringLiteral("start")));
        const QString before = entry("before-write", t.panel);
        const QString written = entry("written", t.mine);
        QCOMPARE(versions(m_server), goesAway ? QStringList{before} : QStringList());
        const QStringList kept = goesAway ? QStringList{written} : QStringList{before, written};
        QCOMPARE(versions(t.localBook()), kept);
        QCOMPARE(waiting(t.localBook(), m_server), size_t(goesAway ? 1 : 2));
    }

    // The server away and no local copy: a read (the panel still holds
    // it), or a write whose local book may only be read. Said in the
    // warning of a book that cannot be used, and the transfer goes on; the
    // local book is neither made nor changed.
    void awayWithoutALocalCopy_data()
    {
        QTest::addColumn<bool>("write"); // else a read
        QTest::addColumn<bool>("stopped"); // else nobody listening
        QTest::newRow("a read, server stopped") << false << true;
        QTest::newRow("a read, nobody listening") << false << false;
        QTest::newRow("a write, the local book read-only") << true << true;
    }
    void awayWithoutALocalCopy()
    {
        QFETCH(bool, write);
        QFETCH(bool, stopped);
        Tool t;
        QVERIFY(t.prepare());
        if (write) {
            QVERIFY(QDir().mkpath(t.data()));
            QVERIFY(opened(t.localBook()));
            QVERIFY(QFile::setPermissions(t.localBook(), QFile::ReadOwner));
        }
        const QByteArray localBefore = bytesOf(t.localBook());
        test::WithoutPermissionOverride bound;
        if (write && !bound.active())
            QSKIP("file permissions do not bind here");
        const QString server = stopped ? m_server : deafAddress();
        if (stopped)
            QVERIFY(PostgresServer::control(QStringLiteral("stop")));
        QCOMPARE(t.runHere(write ? t.write({"--book", server}) : t.read({"--book", server})), 0);
        QCOMPARE(bytesOf(t.path(write ? "stick/CONFIG.XML" : "copy.xml")), write ? t.mine : t.panel);
        const QStringList lines = linesStarting(t.err, QStringLiteral("olvec-vorne-cli: warning: ")
                                                           + bookTexts::unreachable(en).arg(shown(server), QString()));
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.front().endsWith(withoutControls(transferTexts::withoutBook(en).arg(QString()))),
                 qPrintable(lines.front()));
        if (write)
            QVERIFY2(lines.front().contains(bookTexts::readOnly(en).arg(t.localBook())), qPrintable(lines.front()));
        QVERIFY2(!t.out.contains("recorded in"), t.out.constData());
        QCOMPARE(bytesOf(t.localBook()), localBefore);
        QCOMPARE(QFile::exists(t.localBook()), write);
    }
};

QTEST_GUILESS_MAIN(CliPanelTeamBookTest)
#include "CliPanelTeamBookTest.moc"
