/*
 * Drives CatalogFile, the reader and writer of translation catalogs, with catalogs given as bytes
 * or as files in temporary folders. Data goes in through fromData() or a path, is asked for
 * through value(), keys() and translate(), and comes out through toData() or save(), so the bytes
 * before and after can be compared. Two promises run through the tests: reading changes no byte,
 * and a key added later changes nothing the catalog said before. The tests share no state, so they
 * can run in any order.
 */
#include "device/CatalogFile.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace olvec;

class CatalogFileTest : public QObject {
    Q_OBJECT

private slots:
    void lookup_data();
    void lookup();
    void translate_data();
    void translate();
    void addedKeysGoBesideTheirSection_data();
    void addedKeysGoBesideTheirSection();
    void missingFileIsCreatedWithItsFolder();
    void unusableFileIsNeverOverwritten();
    void oversizedFileIsNotRead();
    void savedKeysAreNotAddedTwice();
    void anyBytesReadAndWrittenBackSafely();
    void namesByLanguage();
    void manySections_data();
    void manySections();
    void sectionNamesCompareAsTextsDo_data();
    void sectionNamesCompareAsTextsDo();
    void neverWrittenPastItsLimit_data();
    void neverWrittenPastItsLimit();
    void escapedTextsReadBack_data();
    void escapedTextsReadBack();
};

namespace {
// Stops at the first NUL, as a C string does; data holding one needs its length given, as in
// lookup_data().
QByteArray u8(const char *s)
{
    return QByteArray(s);
}
} // namespace

void CatalogFileTest::lookup_data()
{
    // sizeof counts the closing NUL, so one less keeps the inner NUL and drops that one.
    static const char nul[] = "[Eng]\nA\0B=x\nЗони=Zones\n";
    const QByteArray withNul(nul, sizeof nul - 1);
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << u8("[Rus]\nЗони=Зоны\n") << "Rus" << "Зони" << "Зоны";
    QTest::newRow("blanks around =") << u8("[Rus]\n  Зони  =  Зоны  \n") << "Rus" << "Зони" << "Зоны";
    QTest::newRow("CRLF") << u8("[Eng]\r\nВихід=Exit\r\n") << "Eng" << "Вихід" << "Exit";
    // The mark comes before the "[", so it must be skipped for the header to be seen; the last
    // line also has no line break.
    QTest::newRow("BOM before header") << u8("\xEF\xBB\xBF[Eng]\nФайл=File") << "Eng" << "Файл" << "File";
    QTest::newRow("key with spaces, quotes, colon")
        << u8("[Eng]\nЧас \"тривоги\", с:=Alarm \"time\", s:\n") << "Eng" << "Час \"тривоги\", с:"
        << "Alarm \"time\", s:";
    QTest::newRow("value holds =") << u8("[Eng]\nРівно=a=b\n") << "Eng" << "Рівно" << "a=b";
    QTest::newRow("keys are case-sensitive") << u8("[Eng]\nзони=zones\n") << "Eng" << "Зони" << "";
    QTest::newRow("section names are not") << u8("[RUS]\nЗони=Зоны\n") << "Rus" << "Зони" << "Зоны";
    QTest::newRow("other section") << u8("[Eng]\nЗони=Zones\n[Rus]\nЗони=Зоны\n") << "Rus" << "Зони" << "Зоны";
    QTest::newRow("first of two counts") << u8("[Eng]\nЗони=Zones\nЗони=Areas\n") << "Eng" << "Зони" << "Zones";
    QTest::newRow("key without value") << u8("[Eng]\nЗони=\n") << "Eng" << "Зони" << "";
    QTest::newRow("comment lines") << u8("[Eng]\n;Зони=x\n# Зони=y\nЗони=Zones\n") << "Eng" << "Зони" << "Zones";
    // "[Eng" has no closing bracket, so it opens no section and the entry after it still belongs
    // to [Eng].
    QTest::newRow("damaged lines around") << u8("[Eng]\nno equals here\n=orphan value\n[Eng\nЗони=Zones\n\x01\xff\xfe\n")
                                          << "Eng" << "Зони" << "Zones";
    QTest::newRow("entry before any section") << u8("Зони=Zones\n[Eng]\n") << "Eng" << "Зони" << "";
    QTest::newRow("invalid UTF-8 elsewhere") << u8("[Eng]\n\xc3\x28=bad\nЗони=Zones\n") << "Eng" << "Зони"
                                             << "Zones";
    QTest::newRow("empty file") << u8("") << "Eng" << "Зони" << "";
    QTest::newRow("NUL inside a line") << withNul << "Eng" << "Зони"
                                       << "Zones";
    // Escapes: what a line cannot hold as it is.
    QTest::newRow("line breaks in key and value")
        << u8("[Eng]\nМОВА\\r\\nУкраїнська=LANGUAGE\\r\\nУкраїнська\n") << "Eng" << "МОВА\r\nУкраїнська"
        << "LANGUAGE\r\nУкраїнська";
    // The first "=" is escaped and belongs to the key, the second splits, and the third stays in
    // the value as it is.
    QTest::newRow("= in a key") << u8("[Eng]\na\\=b=c=d\n") << "Eng" << "a=b" << "c=d";
    // Plain blanks at the outer edges and beside "=" are cut before the escapes are decoded, so
    // "\s Тел. №\s" keeps its blanks: two in front, one from \s and one plain, and one at the end.
    QTest::newRow("blanks at the edges") << u8("[Eng]\n\\s Тел. №\\s = \\sPhone №\\s\n") << "Eng" << "  Тел. № "
                                         << " Phone № ";
    QTest::newRow("blank in the middle stays") << u8("[Eng]\nЗони\\sвсі=all\\szones\n") << "Eng" << "Зони всі"
                                               << "all zones";
    QTest::newRow("tab") << u8("[Eng]\nа\\tб=a\\tb\n") << "Eng" << "а\tб" << "a\tb";
    QTest::newRow("[ at the start of a key") << u8("[Eng]\n\\[Зони]=[Zones]\n") << "Eng" << "[Зони]" << "[Zones]";
    QTest::newRow("; at the start of a key") << u8("[Eng]\n\\;Зони=;Zones\n") << "Eng" << ";Зони" << ";Zones";
    QTest::newRow("# at the start of a key") << u8("[Eng]\n\\#1=#1\n") << "Eng" << "#1" << "#1";
    // The doubled backslash is read first and gives one backslash, leaving "n" a plain letter
    // rather than the end of a line break escape.
    QTest::newRow("backslash") << u8("[Eng]\nC:\\\\n=C:\\\\new\n") << "Eng" << "C:\\n" << "C:\\new";
    QTest::newRow("other backslash is itself") << u8("[Eng]\nC:\\Users=D:\\x\\\n") << "Eng" << "C:\\Users"
                                               << "D:\\x\\";
    QTest::newRow("code of a character") << u8("[Eng]\n\\u00a0x=\\u0041\\u004g\n") << "Eng"
                                         << QString::fromUtf8("\u00A0x") << "A\\u004g";
    QTest::newRow("only an escaped =: no entry") << u8("[Eng]\nЗони\\=Zones\n") << "Eng" << "Зони"
                                                           << "";
}

void CatalogFileTest::lookup()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);

    const CatalogFile c = CatalogFile::fromData(data);
    QCOMPARE(c.value(section, key), expected);
    // Reading never changes anything.
    QVERIFY(!c.modified());
    QCOMPARE(c.toData(), data);
}

void CatalogFileTest::translate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("addedKeys");

    QTest::newRow("translated") << "Зони" << "Зоны" << QStringList{};
    // Looked up as "Зони"; the two blanks in front and the one behind are put back around "Зоны".
    QTest::newRow("outer blanks kept") << "  Зони " << "  Зоны " << QStringList{};
    // The key is there, so nothing is added, though there is no translation to show.
    QTest::newRow("empty value: text stays, no second key") << "Виходи" << "Виходи" << QStringList{};
    QTest::newRow("missing: added empty") << "Сценарії" << "Сценарії" << QStringList{"Сценарії"};
    QTest::newRow("missing with blanks: added trimmed") << " Мова " << " Мова " << QStringList{"Мова"};
    // Withheld from the catalog although it holds none of the characters refused in the rows
    // below.
    QTest::newRow("Not applicable never added") << "Not applicable (zone 3)" << "Not applicable (zone 3)"
                                                << QStringList{};
    QTest::newRow("empty text") << "" << "" << QStringList{};
    QTest::newRow("blank text") << "   " << "   " << QStringList{};
    // This text and the next three could be written with escapes and read that way, but
    // translate() does not add them: the text comes back and the catalog stays as it was.
    QTest::newRow("line break cannot be a key") << "Рядок\r\nдругий" << "Рядок\r\nдругий" << QStringList{};
    QTest::newRow("= cannot be a key") << "a=b" << "a=b" << QStringList{};
    QTest::newRow("leading [ cannot be a key") << "[Rus]" << "[Rus]" << QStringList{};
    QTest::newRow("leading ; cannot be a key") << "; x" << "; x" << QStringList{};
    QTest::newRow("backslash escaped when added") << "C:\\new" << "C:\\new" << QStringList{"C:\\\\new"};
    QTest::newRow("tab escaped when added") << "а\tб" << "а\tб" << QStringList{"а\\tб"};
}

void CatalogFileTest::translate()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QFETCH(QStringList, addedKeys);

    const QByteArray data("[Rus]\nЗони=Зоны\nВиходи=\n");
    CatalogFile c = CatalogFile::fromData(data);
    QCOMPARE(c.translate(text, QStringLiteral("Rus")), expected);
    QCOMPARE(c.modified(), !addedKeys.isEmpty());
    QByteArray after = data;
    // [Rus] is the only section and "Виходи=" its last line, so added keys simply follow at the
    // end.
    for (const QString &k : addedKeys)
        after += k.toUtf8() + "=\n";
    QCOMPARE(c.toData(), after);
    // Asking again adds nothing more.
    c.translate(text, QStringLiteral("Rus"));
    QCOMPARE(c.toData(), after);
    // What was added reads back as the text.
    if (!addedKeys.isEmpty())
        QVERIFY(CatalogFile::fromData(after).contains(QStringLiteral("Rus"), text.trimmed()));
}

void CatalogFileTest::addedKeysGoBesideTheirSection_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QByteArray>("expected");

    // Inserted after the last entry, not before the next header, so the blank line and the comment
    // stay with the section they introduce.
    QTest::newRow("after the section's last entry, before the next section")
        << u8("[Rus]\nA=a\n\n; next\n[Eng]\nB=b\n") << "Rus" << u8("[Rus]\nA=a\nНове=\n\n; next\n[Eng]\nB=b\n");
    QTest::newRow("damaged lines kept as they were")
        << u8("[Eng]\nbroken line\nA=a\n\x01\xff\n") << "Eng" << u8("[Eng]\nbroken line\nA=a\nНове=\n\x01\xff\n");
    // The missing line break has to be written first, or the new key would become part of the
    // value "a".
    QTest::newRow("no final line break") << u8("[Eng]\nA=a") << "Eng" << u8("[Eng]\nA=a\nНове=\n");
    QTest::newRow("CRLF file gets CRLF") << u8("[Eng]\r\nA=a\r\n") << "Eng" << u8("[Eng]\r\nA=a\r\nНове=\r\n");
    QTest::newRow("empty section") << u8("[Eng]\n") << "Eng" << u8("[Eng]\nНове=\n");
    QTest::newRow("section missing: appended") << u8("[Rus]\nA=a") << "Eng" << u8("[Rus]\nA=a\n[Eng]\nНове=\n");
    QTest::newRow("empty file") << u8("") << "Ukr" << u8("[Ukr]\nНове=\n");
    QTest::newRow("section given twice: after its last part")
        << u8("[Eng]\nA=a\n[Rus]\nB=b\n[Eng]\nC=c\n") << "Eng" << u8("[Eng]\nA=a\n[Rus]\nB=b\n[Eng]\nC=c\nНове=\n");
}

void CatalogFileTest::addedKeysGoBesideTheirSection()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, section);
    QFETCH(QByteArray, expected);

    CatalogFile c = CatalogFile::fromData(data);
    QVERIFY(c.addKey(section, QStringLiteral("Нове")));
    QCOMPARE(c.toData(), expected);
    // What was written reads back with the new key.
    const CatalogFile back = CatalogFile::fromData(c.toData());
    QVERIFY(back.contains(section, QStringLiteral("Нове")));
    QCOMPARE(back.value(section, QStringLiteral("Нове")), QString());
}

void CatalogFileTest::missingFileIsCreatedWithItsFolder()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("language/main.eng"));
    CatalogFile c(path);
    QVERIFY(!c.exists());
    // A missing file still counts as readable and starts as an empty catalog, unlike one that is
    // there but cannot be read, which save() refuses.
    QVERIFY(c.readable());
    QCOMPARE(c.translate(QStringLiteral("Файл"), QStringLiteral("Eng")), QStringLiteral("Файл"));
    QVERIFY(c.save());

    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("[Eng]\nФайл=\n"));
}

void CatalogFileTest::unusableFileIsNeverOverwritten()
{
    // A folder where the file should be: there, but not readable as a file.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("main.rus"));
    QVERIFY(QDir().mkpath(path));
    CatalogFile c(path);
    QVERIFY(c.exists());
    QVERIFY(!c.readable());
    QCOMPARE(c.translate(QStringLiteral("Файл"), QStringLiteral("Rus")), QStringLiteral("Файл"));
    QVERIFY(!c.save());
    QVERIFY(QFileInfo(path).isDir());
}

void CatalogFileTest::oversizedFileIsNotRead()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("main.rus"));
    QByteArray data("[Rus]\nЗони=Зоны\n");
    // The filler alone reaches the limit, so with the entry in front the file is over it.
    data += QByteArray(CatalogFile::maxFileSize, ';');
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(data), qint64(data.size()));
    }
    CatalogFile c(path);
    QVERIFY(!c.readable());
    // The entry stands at the very start, so an empty answer shows that not even the first part
    // was taken.
    QCOMPARE(c.value(QStringLiteral("Rus"), QStringLiteral("Зони")), QString());
    c.translate(QStringLiteral("Нове"), QStringLiteral("Rus"));
    QVERIFY(!c.save());
    QCOMPARE(QFileInfo(path).size(), qint64(data.size()));
}

void CatalogFileTest::savedKeysAreNotAddedTwice()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("main.eng"));
    CatalogFile c(path);
    c.translate(QStringLiteral("Файл"), QStringLiteral("Eng"));
    QVERIFY(c.save());
    QVERIFY(!c.modified());
    c.translate(QStringLiteral("Файл"), QStringLiteral("Eng"));
    c.translate(QStringLiteral("Вихід"), QStringLiteral("Eng"));
    QVERIFY(c.save());

    CatalogFile again(path);
    again.translate(QStringLiteral("Файл"), QStringLiteral("Eng"));
    QVERIFY(!again.modified());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("[Eng]\nФайл=\nВихід=\n"));
}

// Damaged files of every shape: reading keeps every byte, and a key added
// to them reads back without changing what the file said before.
void CatalogFileTest::anyBytesReadAndWrittenBackSafely()
{
    // The marks of the format, whole words, and broken pieces: a lone first byte of a Cyrillic
    // letter, a byte that never occurs in UTF-8, and an escape cut short.
    static const char *const pieces[] = {"[", "]", "=", ";", "#", "\r", "\n", "\r\n", " ", "\t", "Eng", "Rus",
                                         "Зони", "Zones", "\xEF\xBB\xBF", "\xff", "\xd0", "a", "\\", "\\n",
                                         "\\s", "\\=", "\\u00a0", "\\u0"};
    // A fixed seed gives the same inputs in each run, so a failure can be repeated.
    QRandomGenerator rng(20261215);
    for (int run = 0; run < 3000; ++run) {
        QByteArray data;
        const int n = int(rng.bounded(24));
        for (int i = 0; i < n; ++i)
            data += pieces[rng.bounded(int(std::size(pieces)))];
        // About one input in four; the position may also be the very end, hence size() + 1.
        if (rng.bounded(4) == 0)
            data.insert(rng.bounded(data.size() + 1), '\0');

        CatalogFile c = CatalogFile::fromData(data);
        QCOMPARE(c.toData(), data);
        QStringList keys;
        QStringList values;
        for (const QString &section : {QStringLiteral("Eng"), QStringLiteral("Rus")})
            for (const QString &k : c.keys(section)) {
                // Section and key are joined by "/" and split at the first one below. The section
                // names hold no slash, so the key comes back whole even if it had one.
                keys << section + QLatin1Char('/') + k;
                values << c.value(section, k);
            }

        const QString section = rng.bounded(2) ? QStringLiteral("Eng") : QStringLiteral("Rus");
        c.translate(QStringLiteral("Нове"), section);
        const CatalogFile back = CatalogFile::fromData(c.toData());
        QVERIFY2(back.contains(section, QStringLiteral("Нове")), data.toHex().constData());
        for (int i = 0; i < keys.size(); ++i) {
            const QString s = keys[i].section(QLatin1Char('/'), 0, 0);
            const QString k = keys[i].section(QLatin1Char('/'), 1);
            // An added key must not take over, split or hide an earlier entry, even where the
            // input ended in the middle of a line.
            QVERIFY2(back.value(s, k) == values[i], data.toHex().constData());
        }
    }
}

void CatalogFileTest::namesByLanguage()
{
    // These names are what links a language to its file and to the section inside it; changing one
    // would leave existing catalogs unfound.
    QCOMPARE(CatalogFile::sectionName(Language::UA), QStringLiteral("Ukr"));
    QCOMPARE(CatalogFile::sectionName(Language::RU), QStringLiteral("Rus"));
    QCOMPARE(CatalogFile::sectionName(Language::EN), QStringLiteral("Eng"));
    QCOMPARE(CatalogFile::fileName(Language::UA), QStringLiteral("main.ukr"));
    QCOMPARE(CatalogFile::fileName(Language::RU), QStringLiteral("main.rus"));
    QCOMPARE(CatalogFile::fileName(Language::EN), QStringLiteral("main.eng"));
}

// A catalog of many sections: the right one is found, read and written,
// wherever it stands among the others.
void CatalogFileTest::manySections_data()
{
    QTest::addColumn<QByteArray>("before");        // sections before the language's
    QTest::addColumn<QByteArray>("after");         // and after it
    QTest::addColumn<QString>("section");          // the name it is looked up by
    QTest::addColumn<QByteArray>("insertedAfter"); // where a key added to it goes

    QByteArray many;
    // Keys K0 to K6 repeat through the sections: section s8 has K1=v, for example. A lookup in the
    // wrong section would therefore give "v" instead of "mine" or nothing.
    for (int i = 0; i < 80000; ++i)
        many += "[s" + QByteArray::number(i) + "]\nK" + QByteArray::number(i % 7) + "=v\n";
    const QByteArray headers = QByteArray("[s]\n").repeated(80000);
    const QByteArray own = "K1=mine\n";
    QTest::newRow("after 80 000 sections") << many << QByteArray() << "Eng" << own;
    QTest::newRow("before 80 000 sections") << QByteArray() << many << "Eng" << own;
    QTest::newRow("after 80 000 headers of one name") << headers << QByteArray() << "Eng" << own;
    QTest::newRow("looked up in another case") << many << many << "ENG" << own;
    // The second part, written in another case, is the last one, so the new key goes after its
    // entry.
    QTest::newRow("given twice, far apart") << many << "[eNg]\nMore=more\n" + many << "eng"
                                            << QByteArray("More=more\n");
}

void CatalogFileTest::manySections()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QString, section);
    QFETCH(QByteArray, insertedAfter);

    const QByteArray data = before + u8("[Eng]\nЗони=Zones\nK1=mine\n") + after;
    CatalogFile c = CatalogFile::fromData(data);
    QCOMPARE(c.translate(QStringLiteral("Зони"), section), QStringLiteral("Zones"));
    QCOMPARE(c.value(section, QStringLiteral("K1")), QStringLiteral("mine"));
    QCOMPARE(c.value(section, QStringLiteral("K2")), QString());
    QCOMPARE(c.translate(QStringLiteral("Нове"), section), QStringLiteral("Нове"));
    QByteArray expected = data;
    expected.insert(data.indexOf(insertedAfter) + insertedAfter.size(), u8("Нове=\n"));
    QCOMPARE(c.toData(), expected);
}

// Two section names are one section exactly when QString::compare, without
// regard to case, calls them equal.
void CatalogFileTest::sectionNamesCompareAsTextsDo_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::newRow("Latin") << "Eng" << "eNG";
    QTest::newRow("Cyrillic") << QStringLiteral("Укр") << QStringLiteral("УКР");
    QTest::newRow("Cyrillic, another letter") << QStringLiteral("Укр") << QStringLiteral("Укп");
    QTest::newRow("sharp s is not ss") << QStringLiteral("Straße") << "STRASSE";
    QTest::newRow("title-case digraph") << QStringLiteral("\u01C5") << QStringLiteral("\u01C4");
    // Each first letter takes two QChars, and the pair has to be folded as one.
    QTest::newRow("letters beyond the BMP") << QStringLiteral("\U00010400x") << QStringLiteral("\U00010428X");
    QTest::newRow("different lengths") << "Eng" << "Engl";
    // Its simple folding is the Latin "k", although the two differ in length in UTF-8.
    QTest::newRow("Kelvin sign") << QStringLiteral("\u212A") << "k";
}

void CatalogFileTest::sectionNamesCompareAsTextsDo()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    // Asked from Qt itself, so the rows need no expected column and the test holds the catalog to
    // that comparison.
    const bool same = a.compare(b, Qt::CaseInsensitive) == 0;
    CatalogFile c = CatalogFile::fromData("[" + a.toUtf8() + "]\nK=first\n");
    QCOMPARE(c.value(b, QStringLiteral("K")), same ? QStringLiteral("first") : QString());
    // A key added under the other name joins the section only when it is the same.
    QVERIFY(c.addKey(b, QStringLiteral("N")));
    // Counts headers: a joined key leaves one "[", a new section adds a second. No name in the
    // rows has a bracket.
    QCOMPARE(c.toData().count('['), same ? 1 : 2);
}

void CatalogFileTest::neverWrittenPastItsLimit_data()
{
    QTest::addColumn<QByteArray>("head"); // the file's entries, before a comment filling it up
    QTest::addColumn<QByteArray>("tail"); // after the comment: a line break or nothing
    QTest::addColumn<int>("room");        // bytes left below the limit
    QTest::addColumn<QString>("section"); // where the keys go
    QTest::addColumn<int>("added");       // keys of the three that are kept
    QTest::newRow("at the limit") << u8("[Rus]\nЗони=Зоны\n") << u8("\n") << 0 << "Rus" << 0;
    // Even the line break missing at the end would go past the limit.
    QTest::newRow("no final line break") << u8("[Rus]\nЗони=Зоны\n") << QByteArray() << 0 << "Rus" << 0;
    QTest::newRow("a new section, no room") << u8("[Rus]\nЗони=Зоны\n") << u8("\n") << 0 << "Eng" << 0;
    // "Вихід=" with CR LF takes 10 + 1 + 2 = 13 bytes of the 20. The 7 left do not hold the 15 of
    // "Модулі" or the 19 of "Сценарії".
    QTest::newRow("room for one key") << u8("[Rus]\r\nЗони=Зоны\r\n") << u8("\r\n") << 20 << "Rus" << 1;
    // The header takes 6 bytes and the keys 12, 14 and 18, together 50 of the 200.
    QTest::newRow("room for all") << u8("[Rus]\nЗони=Зоны\n") << u8("\n") << 200 << "Eng" << 3;
}

// Keys are added only while the file stays within what is read: a catalog
// near the limit is written as the program reads it again.
void CatalogFileTest::neverWrittenPastItsLimit()
{
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, tail);
    QFETCH(int, room);
    QFETCH(QString, section);
    QFETCH(int, added);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("main.rus"));
    // The ";" makes the filler one long comment, so it adds size but no entry.
    QByteArray data = head + ';';
    data += QByteArray(CatalogFile::maxFileSize - room - data.size() - tail.size(), 'x') + tail;
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(data), qint64(CatalogFile::maxFileSize - room));
    }
    CatalogFile c(path);
    QVERIFY(c.readable());
    const QStringList texts{QStringLiteral("Вихід"), QStringLiteral("Модулі"), QStringLiteral("Сценарії")};
    for (const QString &t : texts)
        c.translate(t, section);
    // Leaving out a key for lack of room is not a failure; save() still succeeds, also with
    // nothing added.
    QVERIFY(c.save());
    QVERIFY(QFileInfo(path).size() <= CatalogFile::maxFileSize);
    const CatalogFile again(path);
    QVERIFY(again.readable());
    QCOMPARE(again.value(QStringLiteral("Rus"), QStringLiteral("Зони")), QStringLiteral("Зоны"));
    int kept = 0;
    // Counted in the file read again, not in memory, so a key counts only if it was saved.
    for (const QString &t : texts)
        kept += again.contains(section, t) ? 1 : 0;
    QCOMPARE(kept, added);
}

// QCoreApplication is enough here, as no widget is made. The tests defined after this line still
// run: the class declares them above and the moc output lists its slots.
QTEST_GUILESS_MAIN(CatalogFileTest)
#include "CatalogFileTest.moc"

void CatalogFileTest::escapedTextsReadBack_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("line breaks") << "Змінено налаштування:\n%1\nЗберегти зміни у файли?";
    QTest::newRow("CR LF") << "РЕЖИМ \"ДЕНЬ/НІЧ\"\r\nУвімкнений";
    QTest::newRow("line break last") << "ЗАТРИМКИ\r\n";
    QTest::newRow("blank first") << " (після кроку «%1»)";
    QTest::newRow("blank last") << "%1, %2 (%3), ";
    QTest::newRow("blanks both sides") << "  Тел. № ";
    QTest::newRow("one blank") << " ";
    QTest::newRow("=") << "a=b=";
    QTest::newRow("[ first") << "[Eng]";
    QTest::newRow("; first") << ";x";
    QTest::newRow("# first") << "#x";
    QTest::newRow("backslashes") << "\\\\s\\n\\";
    QTest::newRow("tab") << "\t";
    QTest::newRow("escape-like text") << "\\s\\=\\u0041";
    // The no-break space counts as white space in Qt, so trimming would take it from the edges.
    QTest::newRow("no-break spaces at the edges") << QString::fromUtf8("\u00A0x\u00A0");
    QTest::newRow("vertical tab first, form feed last") << "\vx\f";
    QTest::newRow("byte order mark first") << QString::fromUtf8("\uFEFF[Ukr]");
}

// Any text, written as a key and as a value, reads back as it was.
void CatalogFileTest::escapedTextsReadBack()
{
    QFETCH(QString, text);
    // The flag true writes the text for the key side, where an unescaped "=" would split the line
    // too early; the value side can hold it plain.
    const QByteArray line = CatalogFile::escaped(text, true).toUtf8() + '=' + CatalogFile::escaped(text, false).toUtf8();
    const CatalogFile c = CatalogFile::fromData("[Eng]\n" + line + '\n');
    // Exactly one key: a text escaped too little would split the line, open a section or turn it
    // into a comment.
    QCOMPARE(c.keys(QStringLiteral("Eng")), QStringList{text});
    QCOMPARE(c.value(QStringLiteral("Eng"), text), text);
}
