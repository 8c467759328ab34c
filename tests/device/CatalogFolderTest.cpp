// The texts' wordings taken from the catalogs of a folder: the catalog's
// wording wins, the code's stands where the catalog has none or cannot be
// read, and a translation with other placeholders than its text is ignored.
#include "device/CatalogFile.h"
#include "device/CatalogFolder.h"
#include "model/MessageCatalog.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace olvec;

// Both types are columns of the wording table, so QTest has to be able to store them in a
// QVariant.
Q_DECLARE_METATYPE(olvec::Language)
Q_DECLARE_METATYPE(const olvec::Tr *)

namespace {

// The wordings stand in the order Ukrainian, Russian, English. The Ukrainian one is also the key
// under which a catalog entry is found, whatever the language asked for.
constexpr Tr plain{"Змін немає.", "Изменений нет.", "No changes."};
constexpr Tr counted{"Змін: %1.", "Изменений: %1.", "Changes: %1."};
constexpr Tr two{"%1: %2: змінено", "%1: %2: изменён", "%1: %2: changed"};
// A catalog entry takes one line, so these line breaks can be matched only by an escaped key.
constexpr Tr broken{"МОВА\r\nУкраїнська", "ЯЗЫК\r\nУкраїнська", "LANGUAGE\r\nУкраїнська"};
// Begins and ends with blanks, which a catalog drops around the key and the value unless they are
// escaped.
constexpr Tr edged{"  Тел. № ", "  Тел. № ", "  Phone. № "};
// The fourth value is the context, which becomes part of the key: users::Видалити.
constexpr Tr withContext{"Видалити", "Удалить", "Delete", "users"};

} // namespace

class CatalogFolderTest : public QObject {
    Q_OBJECT

private slots:
    // QTest calls this after every row. The loaded catalog is shared by the whole process, so
    // without it one row's wording could reach the next.
    void cleanup() { MessageCatalog::clear(); }

    void catalogWordingWins_data()
    {
        QTest::addColumn<Language>("lang");
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<const Tr *>("text");
        QTest::addColumn<QString>("expected");

        // The literals are UTF-8 and the expected text is decoded here. Only the address of the
        // text is stored, which is valid because the constants live as long as the program.
        const auto add = [](const char *name, Language l, const char *entry, const Tr *t, const char *expected) {
            QTest::newRow(name) << l << QByteArray(entry) << t << QString::fromUtf8(expected);
        };
        add("Russian", Language::RU, "Змін немає.=Никаких изменений.", &plain, "Никаких изменений.");
        add("English", Language::EN, "Змін немає.=Nothing changed.", &plain, "Nothing changed.");
        add("Ukrainian", Language::UA, "Змін немає.=Жодних змін.", &plain, "Жодних змін.");
        add("blanks around = do not count", Language::EN, "  Змін немає.  =  Nothing changed.  ", &plain,
            "Nothing changed.");
        add("escaped line break", Language::EN, "МОВА\\r\\nУкраїнська=LANG\\r\\nUkrainian", &broken,
            "LANG\r\nUkrainian");
        // \s stands for one blank that is kept. The value \s Phone №\s thus gives two blanks,
        // "Phone №" and one blank; the key is decoded the same way before it is compared.
        add("escaped edge blanks", Language::EN, "\\s Тел. №\\s=\\s Phone №\\s", &edged, "  Phone № ");
        add("context key", Language::EN, "users::Видалити=Delete it", &withContext, "Delete it");
        add("placeholder kept", Language::EN, "Змін: %1.=%1 changes.", &counted, "%1 changes.");
        // Only which placeholders occur has to agree, not their order.
        add("placeholders reordered", Language::EN, "%1: %2: змінено=%2 of %1 changed", &two, "%2 of %1 changed");
        add("localised placeholder is the same", Language::EN, "Змін: %1.=Changes: %L1.", &counted,
            "Changes: %L1.");
        // The code's wording stands.
        add("empty value", Language::EN, "Змін немає.=", &plain, "No changes.");
        add("other key", Language::EN, "Змін немає!=Nothing changed.", &plain, "No changes.");
        // The context works both ways: a text with a context is not served by a bare key, nor, in
        // the next row, a text without one by a key that has it.
        add("key without its context", Language::EN, "Видалити=Remove it", &withContext, "Delete");
        add("context key does not serve the plain text", Language::EN, "users::Змін немає.=x", &plain,
            "No changes.");
        // The test recognises this row by its name and writes an English catalog while asking for
        // Russian. Renaming the row means changing the name there too.
        add("other language's catalog", Language::RU, "", &plain, "Изменений нет.");
        add("placeholder lost", Language::EN, "Змін: %1.=Changes.", &counted, "Changes: %1.");
        add("placeholder invented", Language::EN, "Змін немає.=No changes in %1.", &plain, "No changes.");
        add("placeholder renumbered", Language::EN, "Змін: %1.=Changes: %2.", &counted, "Changes: %1.");
        add("one of two lost", Language::EN, "%1: %2: змінено=%1 changed", &two, "%1: %2: changed");
        // Reading just one digit would take %10 for %1 followed by 0 and wrongly accept the entry.
        add("%10 is not %1", Language::EN, "Змін: %1.=Changes: %10.", &counted, "Changes: %1.");
        // 99 is the highest number QString::arg knows, so it has to count as a placeholder and
        // make the sets differ.
        add("highest placeholder", Language::EN, "Змін: %1.=Changes: %99.", &counted, "Changes: %1.");
    }

    void catalogWordingWins()
    {
        QFETCH(Language, lang);
        QFETCH(QByteArray, entry);
        QFETCH(const Tr *, text);
        QFETCH(QString, expected);

        QTemporaryDir dir;
        const Language catalogLang = QByteArray(QTest::currentDataTag()) == "other language's catalog"
                                         ? Language::EN
                                         : lang;
        // The comment ahead of the section has to be passed over for the entry to be found.
        QVERIFY(test::put(dir.filePath(CatalogFile::fileName(catalogLang)),
              "; comment\n[" + CatalogFile::sectionName(catalogLang).toUtf8() + "]\n" + entry + "\n"));
        // Fills the shared catalog that the call on the text below consults; nothing is passed to
        // the text itself.
        CatalogFolder::loadMessages(dir.path());
        QCOMPARE((*text)(lang), expected);
        // The code's own wording is always there.
        QCOMPARE(text->literal(lang), QString::fromUtf8(lang == Language::RU   ? text->ru
                                                        : lang == Language::EN ? text->en
                                                                               : text->ua));
    }

    void unusableCatalogLeavesTheCode_data()
    {
        QTest::addColumn<QString>("kind");
        // Has no branch in the test: the second folder simply stays empty.
        QTest::newRow("no file") << "none";
        QTest::newRow("a folder in its place") << "folder";
        QTest::newRow("too large") << "large";
        QTest::newRow("entry in another section") << "section";
    }

    // A catalog loaded before is replaced: nothing of it stays.
    void unusableCatalogLeavesTheCode()
    {
        QFETCH(QString, kind);
        QTemporaryDir first;
        QVERIFY(test::put(first.filePath(QStringLiteral("main.eng")), "[Eng]\nЗмін немає.=Nothing changed.\n"));
        CatalogFolder::loadMessages(first.path());
        // Shows that the first catalog did take effect. Without this the last comparison would
        // hold even if nothing were ever loaded.
        QCOMPARE(plain(Language::EN), QStringLiteral("Nothing changed."));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("main.eng"));
        if (kind == QLatin1String("folder")) {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("main.eng")));
        } else if (kind == QLatin1String("large")) {
            // The entry is valid and stands at the front, and the padding is one long comment
            // line. Only the size, over the limit by the length of the first two lines, can be why
            // the entry is not used.
            QByteArray big("[Eng]\nЗмін немає.=Nothing changed.\n");
            big += QByteArray(CatalogFile::maxFileSize, ';');
            QVERIFY(test::put(path, big));
        } else if (kind == QLatin1String("section")) {
            // The file name is the English one but the section is Russian, so the name alone must
            // not be enough.
            QVERIFY(test::put(path, "[Rus]\nЗмін немає.=Nothing changed.\n"));
        }
        CatalogFolder::loadMessages(dir.path());
        QCOMPARE(plain(Language::EN), QStringLiteral("No changes."));
    }

    void clearedCatalogLeavesTheCode()
    {
        QTemporaryDir dir;
        QVERIFY(test::put(dir.filePath(QStringLiteral("main.rus")), "[Rus]\nЗмін немає.=Никаких изменений.\n"));
        CatalogFolder::loadMessages(dir.path());
        // Checked before clearing, so that the return to the code's wording is seen to come from
        // clear.
        QCOMPARE(plain(Language::RU), QStringLiteral("Никаких изменений."));
        MessageCatalog::clear();
        QCOMPARE(plain(Language::RU), QStringLiteral("Изменений нет."));
    }
};

QTEST_GUILESS_MAIN(CatalogFolderTest)
#include "CatalogFolderTest.moc"
