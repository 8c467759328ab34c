// A team's book on a real PostgreSQL server: a panel write while the server
// is stopped kept locally and sent once it is back; a whole book copied
// between SQLite and the server and back, byte for byte, once.
#include "bookkeeping/BookCopy.h"
#include "bookkeeping/SharedRecording.h"

#include "book/BookTexts.h"

#include "support/BookVersions.h"
#include "support/PostgresServer.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

using namespace olvec;
using test::PostgresServer;
using test::RawConnection;

namespace {

NewVersion version(VersionKind kind, const QByteArray &bytes, const QDateTime &when, const QString &fingerprint = {})
{
    return test::bookVersion(kind, bytes, fingerprint, when);
}

// Every version of `book` as its site's name, time, kind, fingerprint,
// engineer, pin and bytes: what a copy must keep.
QStringList contents(SiteBook &book)
{
    QStringList out;
    std::vector<std::pair<QString, qint64>> sites{{QString(), 0}};
    for (const Site &s : book.sites())
        sites.push_back({s.name + u'|' + s.address + u'|' + s.notes + u'|' + QString::number(s.model), s.id});
    for (const auto &[name, id] : sites)
        for (const Version &v : book.history(id))
            out << QStringList{name, v.when.toString(Qt::ISODateWithMs), versionKindKey(v.kind), v.fingerprint,
                               v.engineer, v.reason, v.origin, v.pin,
                               QString::fromLatin1(book.document(v.id).value_or("?").toBase64())}
                       .join(u'|');
    out.sort();
    return out;
}

} // namespace

class SharedBookTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_server;

private slots:
    void initTestCase()
    {
        if (PostgresServer::adminAddress().isEmpty())
            QSKIP(PostgresServer::absence().constData());
    }
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_server = PostgresServer::newDatabase();
    }
    void cleanup()
    {
        PostgresServer::control(QStringLiteral("start"));
        PostgresServer::dropDatabase(m_server);
    }

    // The server stopped between two writes and started again: the write
    // made meanwhile is kept locally, said in one line, and sent once.
    void serverAwayDuringAWrite()
    {
        SiteBook server(m_server, Language::EN);
        SiteBook local(m_dir->filePath("sites.sqlite"), Language::EN);
        QVERIFY2(server.open(), qPrintable(server.error()));
        QVERIFY(local.open());
        const QDateTime t0(QDate(2026, 3, 1), QTime(14, 5, 9, 250), Qt::UTC);
        const QByteArray odd("<document ppkp=\"Olvec-8\">\0\xff\r\n", 29);
        auto w = recordSharedPanelWrite(server, local, "Hotel Dnipro", version(VersionKind::BeforeWrite, "old", t0),
                                        version(VersionKind::Written, odd, t0.addMSecs(1)));
        QVERIFY2(w.ids && !w.keptLocally && w.message.isEmpty(), qPrintable(w.message));

        QVERIFY(PostgresServer::control(QStringLiteral("stop")));
        QElapsedTimer t;
        t.start();
        w = recordSharedPanelWrite(server, local, "Hotel Dnipro", version(VersionKind::BeforeWrite, odd, t0.addDays(1)),
                                   version(VersionKind::Written, "newest", t0.addDays(1).addMSecs(1)));
        QVERIFY(t.elapsed() < (SiteBook::serverWaitSeconds + 2) * 1000);
        QVERIFY2(w.ids && w.keptLocally, qPrintable(w.message));
        QVERIFY2(w.message.startsWith(bookTexts::unreachable(Language::EN).arg(server.shownLocation(), QString())),
                 qPrintable(w.message));
        QVERIFY(w.message.endsWith(bookTexts::keptLocally(Language::EN)));
        QVERIFY(!w.message.contains(u'\n'));
        QCOMPARE(local.unshared(server.shownLocation()).size(), size_t(2));
        // Nothing to send while it is away; still waiting.
        SendResult sent = sendUnshared(local, server);
        QCOMPARE(sent.sent, 0);
        QCOMPARE(sent.left, 2);
        QVERIFY(sent.error.startsWith(bookTexts::unreachable(Language::EN).arg(server.shownLocation(), QString())));

        QVERIFY(PostgresServer::control(QStringLiteral("start")));
        sent = sendUnshared(local, server);
        QVERIFY2(sent.error.isEmpty(), qPrintable(sent.error));
        QCOMPARE(sent.sent, 2);
        QCOMPARE(sent.left, 0);
        const qint64 site = server.siteNamed("Hotel Dnipro").value().id;
        const auto history = server.history(site);
        QCOMPARE(history.size(), size_t(4));
        QCOMPARE(history[0].when, t0.addDays(1).addMSecs(1));
        QCOMPARE(server.document(history[0].id).value(), QByteArray("newest"));
        QCOMPARE(server.document(history[1].id).value(), odd);
        QCOMPARE(history[1].kind, VersionKind::BeforeWrite);
        // Sent once: again, nothing; a mark that was not cleared sends no copy twice.
        QCOMPARE(sendUnshared(local, server).sent, 0);
        {
            RawConnection raw(local.path());
            QVERIFY(raw.exec(QStringLiteral("INSERT INTO unshared (version_id, server, site_name) SELECT id, '%1', "
                                            "'Hotel Dnipro' FROM versions")
                                 .arg(server.shownLocation())));
        }
        QCOMPARE(sendUnshared(local, server).sent, 2);
        QCOMPARE(server.history(site).size(), size_t(4));
        // The next write goes to the server again.
        w = recordSharedPanelWrite(server, local, "Hotel Dnipro", version(VersionKind::BeforeWrite, "newest", t0.addDays(2)),
                                   version(VersionKind::Written, "later", t0.addDays(2).addMSecs(1)));
        QVERIFY2(w.ids && !w.keptLocally, qPrintable(w.message));
        QCOMPARE(server.history(site).size(), size_t(6));
    }

    // SQLite to the server and back: the same sites, versions and pins,
    // every byte; repeated, nothing more.
    void copyToTheServerAndBack()
    {
        const QString first = m_dir->filePath("first.sqlite"), back = m_dir->filePath("back.sqlite");
        {
            SiteBook book(first);
            QVERIFY(book.open());
            Site s;
            s.name = QStringLiteral("Готель Дніпро");
            s.address = QStringLiteral("Київ, Хрещатик 1");
            s.notes = QStringLiteral("Ключ у вахтера.\nКод 1234.");
            s.model = 16;
            const qint64 a = book.addSite(s).value();
            s = Site{};
            s.name = QStringLiteral("Empty site");
            book.addSite(s);
            const QDateTime t0(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
            QByteArray every(256, Qt::Uninitialized);
            for (int i = 0; i < 256; ++i)
                every[i] = char(i);
            const qint64 pinned = book.record(a, version(VersionKind::Written, every, t0, "0123-4567-89ab-cdef")).value();
            QVERIFY(book.pin(pinned, QStringLiteral("здано")));
            book.record(a, version(VersionKind::Read, QByteArray(), t0.addSecs(1)));
            book.record(a, version(VersionKind::Saved, QByteArray(1 << 20, '\0'), t0.addSecs(2)));
            // Two of the same moment and bytes but different kinds are two.
            book.record(a, version(VersionKind::Read, "same", t0.addSecs(3)));
            book.record(a, version(VersionKind::BeforeWrite, "same", t0.addSecs(3)));
            // Of no engineer: none in the copies either.
            NewVersion loose = version(VersionKind::ImportedBackup, "loose", t0.addSecs(4));
            loose.engineer.clear();
            loose.origin = QStringLiteral("panel-backups/2026-01-01_00-00-04_Olvec-8.xml");
            book.record(0, loose);
        }
        SiteBook from(first), server(m_server), to(back);
        QVERIFY(from.open());
        QVERIFY(server.open());
        QVERIFY(to.open());
        const QStringList original = contents(from);
        QCOMPARE(original.size(), 6);

        BookCopyResult r = copyBook(from, server);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.copied, 6);
        QCOMPARE(r.sites, 2);
        QCOMPARE(contents(server), original);
        r = copyBook(server, to);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(contents(to), original);
        // Again both ways: nothing more.
        for (auto [a, b] : {std::pair{&from, &server}, std::pair{&server, &to}, std::pair{&to, &from}}) {
            r = copyBook(*a, *b);
            QVERIFY2(r.ok, qPrintable(r.error));
            QCOMPARE(r.copied, 0);
            QCOMPARE(r.already, 6);
            QCOMPARE(r.sites, 0);
        }
        QCOMPARE(contents(server), original);
        QCOMPARE(contents(from), original);
    }
};

QTEST_GUILESS_MAIN(SharedBookTest)
#include "SharedBookTest.moc"
