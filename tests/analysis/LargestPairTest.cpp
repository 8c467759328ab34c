// Everything shown of the two largest configurations a panel can hold (the
// second with every value changed), pinned by its SHA-256: the matrix in
// each of its forms, what lies behind each cell, its summaries in the report
// and the re-test list, and the re-test list itself. The matrix shares the
// switchings of rows that have the same ones; none of that may show.
#include "analysis/CauseEffectFormats.h"
#include "analysis/CauseEffectMatrix.h"
#include "analysis/ConfigurationComparison.h"
#include "analysis/RetestList.h"
#include "document/Exporter.h"
#include "support/BenchSupport.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QTest>

#include <functional>

using namespace olvec;

using Shown = std::function<QByteArray()>;
// Guards the text output of the cause-and-effect matrix and of the re-test list against any
// change, by comparing SHA-256 digests of whole outputs with pinned ones. Each data row carries a
// function that produces an output, and the one test slot calls it and hashes the bytes. The
// configurations behind the functions are built at first use and then shared read-only by the rows
// that need them. Declaring Shown as a metatype lets such a function be stored in a data column.
Q_DECLARE_METATYPE(Shown)

namespace {

// The pair as the re-test list sees it: what the panel would hold.
struct Pair {
    // Owned here and never changed after pair() has built them.
    std::unique_ptr<Configuration> before;
    std::unique_ptr<Configuration> after;
};

const Pair &pair()
{
    // A static local, built at the first call and kept to the end of the run, so references into
    // it stay valid. Both configurations are exported and read back, so what is compared is what
    // survives the file.
    static const Pair p{panelView(exportDocument(*bench::largest()), 16, Language::UA),
                        panelView(exportDocument(*bench::largestChanged()), 16, Language::UA)};
    return p;
}

// The largest configuration with its scenarios started from different sets
// of zones, some by a second condition: rows that share no switchings, some
// that share a part.
const Configuration &unevenZones()
{
    // Edited before the export, so that the changed zones pass through the file like the rest.
    static const auto c = [] {
        auto c = bench::largest();
        c->mtScenario.editAll([](Scenario &s) {
            // NUMZONES has one bit per zone. An ID divisible by 4 gets all 16 bits; ID 5 gets
            // 0x1111 shifted by 1, that is 0x2222, and ID 6 gets 0x4444. Those two have no zone in
            // common, while 0xFFFF overlaps with both.
            if (s.IDACTION == 0 && s.CHECK)
                s.NUMZONES = s.ID % 4 == 0 ? 0xFFFF : (0x1111 << (s.ID % 4)) | (1 << (s.ID % 16));
            // The second condition is switched on for every fifth ID, whether or not it was on
            // before. ID 5 gets 0x8021, bits 0, 5 and 15, which shares just bit 5 with its first
            // condition.
            if (s.IDACTION == 1 && s.ID % 5 == 0) {
                s.CHECK = true;
                s.NUMZONES = 0x8001 | (1 << (s.ID % 16));
            }
        });
        return panelView(exportDocument(*c), 16, Language::UA);
    }();
    return *c;
}

// Every cell in turn, as `f` tells it, one line each.
QByteArray perCell(const Configuration &c, const std::function<QString(const CauseEffectMatrix &,
                                                                       const CauseEffectMatrix::Cell &)> &f)
{
    // The matrix must live through the loop, since `f` asks it about its own cells. Row and column
    // are written before each text, so a cell that moves changes the digest even if its text does
    // not.
    const CauseEffectMatrix m(c);
    QString out;
    for (const auto &cell : m.cells())
        out += QStringLiteral("%1,%2\n%3\n").arg(cell.row).arg(cell.column).arg(f(m, cell));
    return out.toUtf8();
}

} // namespace

class LargestPairTest : public QObject {
    Q_OBJECT

private slots:
    void readsAsItDid_data();
    void readsAsItDid();
};

void LargestPairTest::readsAsItDid_data()
{
    QTest::addColumn<Shown>("output");
    QTest::addColumn<QByteArray>("sha256");

    // The configuration is given as a function, not as an object, so nothing is built while the
    // table is filled. The six digests are set by position and must keep the order of the fields.
    struct Side {
        const char *name;
        const Configuration &(*c)();
        const char *csv, *html, *json, *text, *sources, *summaries;
    };
    const Side sides[] = {
        {"before", []() -> const Configuration & { return *pair().before; },
         "6908bc1ade7e0f20e6d9893e969942da01967c94fdfc10d00e9f712ccc437667",
         "56a5bd1a3fdf43633086b517ffe6aee6c2efa6e3603902188555797c21661497",
         "cec40490a566c1721090de8a54cb6412d931acefdde0142f28ab388764054ded",
         "bab2be8cd2cdab3c0719d1aa4db95bb20d41dea54a3c065e36d09f44cdad152a",
         "82700958e1bd5d43c7f926189846e63785628934b539c5f61be558e0d7c11fa5",
         "19fe3b7c38a2f2470d75a353ce6ce5ab9da27a82583469e47cd4023f10422ee7"},
        {"after", []() -> const Configuration & { return *pair().after; },
         "30cb6c2a3e7db39fb2159ebb0c82faf96a11d9913cc930e171576ce842697439",
         "464528df906acb64acdb16619dd6e59f5b2e641e181fd5f2326d8e854e729096",
         "db84639a39d810fa3af5ea303da4f9b273e7f0049b5737411fd9fba5799db5f4",
         "e7e0f59482d603677bd3a26954be48b5db2979ebd3bb1f4e16a1ec4432267a9e",
         "44f9ed6450e1cc9f8c023db50a26b98880dd3e5ac70373a6848cb32b240a4897",
         "ae300cdda81d22eb780784805401f46c84f9ddcea31a80d6bb7021f984aeb840"},
        {"uneven zones", unevenZones,
         "2c9abd508666ed1866542b8531d45373ef9280a5ca47405432dbf341f970050a",
         "c9b56ed270fb2fdc8d5426502f5e3f6a823ffdd9e3877f535fa3e7c973c43ce0",
         "771b0c1caf1dce2ae810988446587fe20f97d76d01f8815b054834d31b94a114",
         "7cfbfe6f682d69d5bfb1c349b756854e70fcac4b9df981d844619d36d66088d8",
         "9c7bc83e44ec24464f63f257df5358d1cccf64cf10da450acbbaee21d34a8658",
         "db6e0ae8ca07299ece57e0c669ef9b14cecae19ea08a6437d8826b389b404ff3"},
    };
    for (const Side &s : sides) {
        // The pointer is copied because the lambdas run after this function has returned, when
        // `sides` is gone. They capture it by value for the same reason.
        const auto c = s.c;
        QTest::addRow("%s: CSV", s.name) << Shown([c] { return causeEffect::toCsv(CauseEffectMatrix(c())); })
                                         << QByteArray(s.csv);
        QTest::addRow("%s: HTML", s.name)
            << Shown([c] { return causeEffect::toHtml(CauseEffectMatrix(c()), QStringLiteral("M")).toUtf8(); })
            << QByteArray(s.html);
        QTest::addRow("%s: JSON", s.name) << Shown([c] {
            return QJsonDocument(causeEffect::toJson(CauseEffectMatrix(c()))).toJson(QJsonDocument::Compact);
        }) << QByteArray(s.json);
        QTest::addRow("%s: text", s.name) << Shown([c] { return causeEffect::toText(CauseEffectMatrix(c())).toUtf8(); })
                                          << QByteArray(s.text);
        QTest::addRow("%s: each cell's source", s.name) << Shown([c] {
            return perCell(c(), [](const auto &m, const auto &cell) { return m.cellSource(cell); });
        }) << QByteArray(s.sources);
        // The report sums up past 8 switchings, the re-test list past 4.
        QTest::addRow("%s: each cell summed up", s.name) << Shown([c] {
            // Both limits go into one digest, so a change in either summary fails this row.
            return perCell(c(), [](const auto &m, const auto &cell) {
                return m.cellSummary(cell, 4) + u'\n' + m.cellSummary(cell, 8);
            });
        }) << QByteArray(s.summaries);
    }

    // Each zone gets a day of its own, zone 1 one day before the base day and zone 16 sixteen days
    // before. Fixed times in UTC keep the history the same on every machine.
    ZoneTestHistory history;
    for (int z = 1; z <= 16; ++z)
        history[z] = QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC).addDays(-z);
    const struct {
        const char *name;
        const Configuration &(*before)();
        const Configuration &(*after)();
        Language lang;
        const char *sha256;
    } lists[] = {
        {"re-test list, Ukrainian", sides[0].c, sides[1].c, Language::UA,
         "96290dec0c1dda390a9c51c854a525fa6c5690a21aaac426c4379cbf0a37f18b"},
        {"re-test list, English", sides[0].c, sides[1].c, Language::EN,
         "1c0fe56e3798043468fa3433b79856317505fef59fd176e5523bcba8681fb7e5"},
        {"re-test list, to uneven zones", sides[0].c, unevenZones, Language::UA,
         "02d3cf517d61101237e7349c183a6ddc308e7bae67349cce7feff8f6bb7f02a2"},
    };
    for (const auto &l : lists) {
        const auto before = l.before;
        const auto after = l.after;
        const Language lang = l.lang;
        // The history is captured by copy, as it is local to this function.
        QTest::newRow(l.name) << Shown([before, after, lang, history] {
            return retestListText(retestList(before(), after(), history, lang), lang).toUtf8();
        }) << QByteArray(l.sha256);
    }
}

void LargestPairTest::readsAsItDid()
{
    QFETCH(Shown, output);
    QFETCH(QByteArray, sha256);
    const QByteArray bytes = output();
    // Tells an output that came out empty apart from one that merely changed.
    QVERIFY(!bytes.isEmpty());
    // toHex writes lower-case digits, so the pinned digests must be lower-case too. A digest shows
    // that something changed but not what; for that the output itself has to be compared.
    QCOMPARE(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(), sha256);
}

// No GUI application is needed, as the outputs are plain text and bytes.
QTEST_GUILESS_MAIN(LargestPairTest)
#include "LargestPairTest.moc"
