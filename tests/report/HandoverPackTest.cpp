// The hand-over pack written into a real folder: its files and their modes,
// the index's sizes and hashes against the files, the fingerprint in the
// index and on every page of its PDFs, the codes absent everywhere but in
// the codes sheet, a folder or a link already there refused, names with
// markup and control characters as text.
#include "analysis/ReportFixtures.h"

#include "analysis/ConfigurationFingerprint.h"
#include "analysis/ConfigurationReport.h"
#include "document/Exporter.h"
#include "document/Importer.h"
#include "report/HandoverPack.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"
#include "support/PdfText.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTest>

#include <sys/stat.h>

using namespace olvec;
using test::bytesOf;
using test::pdfPages;

namespace {

// Codes long enough never to turn up by chance in a hash or a page.
const QStringList userCodes{QStringLiteral("9731864250"), QStringLiteral("5792468013")};
const QString pin1 = QStringLiteral("43218765");
const QString pin2 = QStringLiteral("86420975");

std::unique_ptr<Configuration> configurationWithCodes(int model = 16)
{
    auto c = test::richConfiguration(model, Language::UA);
    test::editWhere(c->mtUsers, [](const User &u) { return u.ID == 1; },
                    [](User &u) { u.PASSW = userCodes[1]; });
    test::editWhere(c->mtUsers, [](const User &u) { return u.ID == 3; },
                    [](User &u) { u.PASSW = userCodes[0]; });
    c->settings.edPINSIM1 = pin1;
    c->settings.edPINSIM2 = pin2;
    return c;
}

int modeOf(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                  QDir::Name);
}

// The text of a pack's file as a person reads it: a PDF's pages, or the bytes.
QString readable(const QString &path)
{
    if (path.endsWith(QLatin1String(".pdf")))
        return pdfPages(path).join(u'\f');
    return QString::fromUtf8(bytesOf(path));
}

} // namespace

class HandoverPackTest : public QObject {
    Q_OBJECT

private slots:
    void filesModesAndIndex_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<bool>("codes");
        QTest::addColumn<bool>("history");
        QTest::addColumn<int>("records");
        QTest::addColumn<QStringList>("files");
        const QStringList base{"configuration.xml", "index.txt", "matrix.csv", "matrix.pdf", "report.pdf"};
        QTest::newRow("4 zones, nothing more") << 4 << false << false << 0 << base;
        QTest::newRow("16 zones, codes sheet") << 16 << true << false << 0 << (base + QStringList{"codes.txt"});
        QTest::newRow("8 zones, site history") << 8 << false << true << 0 << (base + QStringList{"history.json"});
        QTest::newRow("16 zones, two records")
            << 16 << false << true << 2 << (base + QStringList{"history.json", "record-001.pdf", "record-002.pdf"});
    }
    void filesModesAndIndex()
    {
        QFETCH(int, model);
        QFETCH(bool, codes);
        QFETCH(bool, history);
        QFETCH(int, records);
        QFETCH(QStringList, files);
        auto c = configurationWithCodes(model);
        const QString fingerprint = configurationFingerprint(*c);
        HandoverPack pack(*c, reportSourceNew(Language::UA));
        pack.setCodesSheet(codes);
        const QDateTime when(QDate(2026, 3, 1), QTime(10, 15), QTimeZone::utc());
        pack.setTime(when);
        if (history)
            pack.setSiteHistory(R"({"site": {"name": "Hotel"}, "versions": []})");
        for (int i = 0; i < records; ++i) {
            ReportOptions options;
            options.fingerprint = fingerprint;
            ConfigurationReport record = buildConfigurationReport(*c, options);
            record.title = QStringLiteral("Record %1").arg(i + 1);
            pack.addModificationRecord(record);
        }
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("pack"));
        const HandoverPackResult r = pack.write(folder);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.fingerprint, fingerprint);
        files.sort();
        QCOMPARE(entries(folder), files);
        QCOMPARE(r.files.constLast(), QStringLiteral("index.txt"));
        QCOMPARE(modeOf(folder), 0700);
        for (const QString &f : files)
            QCOMPARE(modeOf(QDir(folder).filePath(f)), 0600);

        const QStringList index = QString::fromUtf8(bytesOf(QDir(folder).filePath("index.txt"))).split(u'\n');
        QVERIFY(index.contains(QStringLiteral("Відбиток конфігурації: ") + fingerprint));
        QVERIFY(index.contains(QStringLiteral("Модель: Olvec VORNE %1").arg(model)));
        QVERIFY(index.contains(QStringLiteral("Дата пакета: 2026-03-01T10:15:00Z")));
        QVERIFY(index.contains(QStringLiteral("Версія програми: ") + QStringLiteral(OLVEC_VERSION)));
        // Every other file once, with its own size and hash.
        static const QRegularExpression row(QStringLiteral("^(\\d+)  ([0-9a-f]{64})  (\\S+)$"));
        QStringList named;
        for (const QString &line : index) {
            const auto m = row.match(line);
            if (!m.hasMatch())
                continue;
            const QByteArray bytes = bytesOf(QDir(folder).filePath(m.captured(3)));
            QCOMPARE(m.captured(1).toLongLong(), qint64(bytes.size()));
            QCOMPARE(m.captured(2).toLatin1(), QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
            named << m.captured(3);
        }
        named.sort();
        files.removeOne(QStringLiteral("index.txt"));
        QCOMPARE(named, files);

        // The fingerprint on every page of every PDF; each record its own.
        for (const QString &f : files) {
            if (!f.endsWith(QLatin1String(".pdf")))
                continue;
            const QStringList pages = pdfPages(QDir(folder).filePath(f));
            QVERIFY2(!pages.isEmpty(), qPrintable(f));
            for (int p = 0; p < pages.size(); ++p)
                QVERIFY2(pages[p].contains(fingerprint), qPrintable(QStringLiteral("%1 page %2").arg(f).arg(p + 1)));
            if (f.startsWith(QLatin1String("record-")))
                QVERIFY(pages.first().contains(QStringLiteral("Record %1").arg(f.mid(7, 3).toInt())));
        }
    }

    void codesOnlyInTheirSheet_data()
    {
        QTest::addColumn<bool>("sheet");
        QTest::newRow("without the sheet") << false;
        QTest::newRow("with the sheet") << true;
    }
    void codesOnlyInTheirSheet()
    {
        QFETCH(bool, sheet);
        auto c = configurationWithCodes();
        HandoverPack pack(*c, {});
        pack.setCodesSheet(sheet);
        pack.setSiteHistory(R"({"versions": []})");
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("pack"));
        QVERIFY(pack.write(folder).ok);
        const QStringList codes = userCodes + QStringList{pin1, pin2};
        for (const QString &f : entries(folder)) {
            const QString text = readable(QDir(folder).filePath(f));
            QVERIFY2(!text.isEmpty(), qPrintable(f));
            for (const QString &code : codes)
                QCOMPARE(text.contains(code), f == QLatin1String("codes.txt"));
        }
        QCOMPARE(QFileInfo::exists(QDir(folder).filePath("codes.txt")), sheet);
    }

    // The document of the pack is one the program reads without a word, and
    // it holds everything of the configuration but its codes.
    void maskedDocumentReadsBack()
    {
        auto c = configurationWithCodes();
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("pack"));
        QVERIFY(HandoverPack(*c, {}).write(folder).ok);
        const QByteArray packed = bytesOf(QDir(folder).filePath("configuration.xml"));
        auto read = newConfiguration(16, Language::UA);
        const ImportResult res = importDocument(*read, packed, ImportCaller::UserFile);
        QVERIFY2(res.ok, qPrintable(res.error));
        QCOMPARE(res.changeCount, 0);
        for (const User &u : read->mtUsers)
            QVERIFY(u.PASSW.str().isEmpty());
        QVERIFY(read->settings.edPINSIM1.str().isEmpty());
        QVERIFY(read->settings.edPINSIM2.str().isEmpty());
        for (int i = 0; i < c->mtUsers.size(); ++i)
            c->mtUsers.editAt(i, [](User &u) { u.PASSW = QString(); });
        c->settings.edPINSIM1 = QString();
        c->settings.edPINSIM2 = QString();
        QCOMPARE(configurationFingerprint(packed), configurationFingerprint(*c));
    }

    void whatIsThereIsRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("empty folder") << "folder";
        QTest::newRow("folder with a file") << "full";
        QTest::newRow("file") << "file";
        QTest::newRow("link to a folder") << "link";
        QTest::newRow("dangling link") << "dangling";
    }
    void whatIsThereIsRefused()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("elsewhere"));
        const QString folder = dir.filePath(QStringLiteral("pack"));
        QVERIFY(QDir().mkpath(target));
        if (kind == QLatin1String("folder") || kind == QLatin1String("full"))
            QVERIFY(QDir().mkpath(folder));
        if (kind == QLatin1String("full"))
            QVERIFY(test::put(QDir(folder).filePath("notes.txt"), "mine"));
        if (kind == QLatin1String("file"))
            QVERIFY(test::put(folder, "mine"));
        if (kind == QLatin1String("link"))
            QVERIFY(QFile::link(target, folder));
        if (kind == QLatin1String("dangling"))
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone")), folder));
        const QStringList before = entries(dir.path());

        auto c = configurationWithCodes(4);
        const HandoverPackResult r = HandoverPack(*c, {}).write(folder);
        QVERIFY(!r.ok);
        QVERIFY2(r.error.contains(QStringLiteral("вже існує")), qPrintable(r.error));
        QVERIFY(r.files.isEmpty());
        QCOMPARE(entries(dir.path()), before);
        QVERIFY(entries(target).isEmpty());
        if (kind == QLatin1String("full"))
            QCOMPARE(entries(folder), QStringList{"notes.txt"});
        if (kind == QLatin1String("file"))
            QCOMPARE(bytesOf(folder), QByteArray("mine"));
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("gone"))));
    }

    void folderThatCannotBeMade()
    {
        QTemporaryDir dir;
        auto c = configurationWithCodes(4);
        const HandoverPackResult r = HandoverPack(*c, {}).write(dir.filePath(QStringLiteral("no/such/pack")));
        QVERIFY(!r.ok);
        QVERIFY2(r.error.startsWith(QStringLiteral("Не вдалося записати")), qPrintable(r.error));
        QVERIFY(entries(dir.path()).isEmpty());
    }

    // A file that cannot be written whole takes the whole pack with it:
    // no folder is left that looks like a pack.
    void packNotWrittenWholeLeavesNothing()
    {
        auto c = configurationWithCodes(4);
        QTemporaryDir dir;
        const QString whole = dir.filePath(QStringLiteral("whole"));
        const HandoverPackResult first = HandoverPack(*c, {}).write(whole);
        QVERIFY(first.ok);
        const qint64 document = QFileInfo(QDir(whole).filePath("configuration.xml")).size();
        QString failing;
        for (const QString &f : first.files)
            if (failing.isEmpty() && QFileInfo(QDir(whole).filePath(f)).size() > document)
                failing = f;
        QVERIFY(!failing.isEmpty());

        const QString folder = dir.filePath(QStringLiteral("pack"));
        HandoverPackResult r;
        {
            const test::FileSizeLimit limit{rlim_t(document)};
            r = HandoverPack(*c, {}).write(folder);
        }
        QVERIFY2(!r.ok, qPrintable(QStringLiteral("%1 %2 %3").arg(document).arg(failing, r.files.join(u' '))));
        QVERIFY2(r.error.contains(failing), qPrintable(r.error));
        QVERIFY(r.files.isEmpty());
        QVERIFY(!QFileInfo::exists(folder));
    }

    void hostileNamesAsText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("markup") << QStringLiteral("<b>A&amp;B</b>") << QStringLiteral("<b>A&amp;B</b>");
        QTest::newRow("control characters") << QStringLiteral("A\x1b[2J\aB\r\nC") << QStringLiteral("A [2J B  C");
    }
    void hostileNamesAsText()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        auto c = configurationWithCodes(8);
        test::editWhere(c->mtUsers, [](const User &u) { return u.ID == 3; }, [&](User &u) { u.NAMEUSER = name; });
        test::editWhere(c->mtZone, [](const Zone &z) { return z.ID == 3; }, [&](Zone &z) { z.NAMEZONE = name; });
        HandoverPack pack(*c, {});
        pack.setCodesSheet(true);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("pack"));
        QVERIFY(pack.write(folder).ok);
        const QString sheet = QString::fromUtf8(bytesOf(QDir(folder).filePath("codes.txt")));
        QVERIFY2(sheet.contains(shown + QStringLiteral(") \u2014 ")), qPrintable(sheet));
        static const QRegularExpression control(QStringLiteral("[\\x00-\\x09\\x0b-\\x1f\\x7f]"));
        QVERIFY(!sheet.contains(control));
        // On paper the markup is the name's text, never markup.
        for (const char *f : {"report.pdf", "matrix.pdf"}) {
            const QString text = readable(QDir(folder).filePath(QLatin1String(f)));
            QVERIFY2(!name.contains(u'<') || text.contains(QStringLiteral("<b>A&amp;B")), f);
            QVERIFY(!text.contains(u'\x1b'));
        }
    }
};

QTEST_MAIN(HandoverPackTest)
#include "HandoverPackTest.moc"
