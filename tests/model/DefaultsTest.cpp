/*
 * Checks what fillDefaults writes into a new configuration: table sizes, filtered record counts,
 * numeric fields, composed texts and lookups in Ukrainian, Russian and English. Each test that
 * needs a configuration builds its own through make, so the tests share no state and may run in
 * any order. Expected texts are compared character by character, so even swapping a letter for its
 * look-alike in the other alphabet fails a test.
 */
#include "model/Configuration.h"
#include "model/Defaults.h"
#include "model/FactoryCodes.h"
#include "model/ModelTexts.h"

#include <QTest>

using namespace olvec;

// Lets a Language be stored in a test table column. The macro specializes a Qt template, so it
// must stand outside any namespace and before the first use as a column type.
Q_DECLARE_METATYPE(olvec::Language)

namespace {
// Construction and filling are separate steps, and the tests look at the state after both. The
// caller owns the result.
std::unique_ptr<Configuration> make(int size, Language l)
{
    auto c = std::make_unique<Configuration>(size, l);
    fillDefaults(*c);
    return c;
}
// Turns the UTF-8 literals of this file into QString, the type QCOMPARE needs on both sides.
QString u(const char *s)
{
    return QString::fromUtf8(s);
}
} // namespace

class DefaultsTest : public QObject {
    Q_OBJECT
private slots:
    void everyModelAndLanguage_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<Language>("lang");
        // Three sizes times three languages give nine rows, each named after its size and language
        // code so that a failure shows which combination broke.
        for (int size : {4, 8, 16})
            for (Language l : {Language::UA, Language::RU, Language::EN})
                QTest::addRow("%d-%s", size, qPrintable(languageCode(l))) << size << l;
    }
    void everyModelAndLanguage()
    {
        QFETCH(int, size);
        QFETCH(Language, lang);
        auto c = make(size, lang);

        // Of the sizes checked here, only the zone count follows the model; the others stay the
        // same for 4, 8 and 16 zones.
        QCOMPARE(c->mtZone.size(), size);
        QCOMPARE(c->mtOuts.size(), 8);
        // 32 scenarios with 12 start method rows each. The rows exist from the start, even though
        // no scenario is visible yet.
        QCOMPARE(c->mtScenario.size(), 384);
        QCOMPARE(c->mtDevice.size(), 32);
        QCOMPARE(c->mtComm.size(), 4);
        QCOMPARE(c->mtGenRun.size(), 3);
        QCOMPARE(c->mtUsers.size(), 8);
        QCOMPARE(c->mtCIDCodes.size(), 66);
        QCOMPARE(c->mtMenu.size(), 13);
        QCOMPARE(c->mtStage.size(), 0);

        // Filtered views: only users 1 and 2 exist; no scenario, module or channel.
        QCOMPARE(c->mtUsers.recordCount(), 2);
        // size() counts the stored rows and recordCount() those that pass the filter, so 384 rows
        // and 0 records agree.
        QCOMPARE(c->mtScenario.recordCount(), 0);
        QCOMPARE(c->mtDevice.recordCount(), 0);
        QCOMPARE(c->mtComm.recordCount(), 0);

        // The zones entry is current.
        QCOMPARE(c->mtMenu.recNo(), 3);
        // recNo() counts from one: record 3 is index 2, the first menu row whose ID is not 0.
        QCOMPARE(c->mtMenu.current().ID, 1);

        for (const Zone &z : c->mtZone) {
            QCOMPARE(z.CONZONE, z.ID - 1);
            QCOMPARE(z.TIMEVER, 5);
            QVERIFY(z.CHECK);
            // Zone 8 alone gets type 0, the manual call points. A four-zone model therefore has
            // none, and a sixteen-zone model has just the one.
            QCOMPARE(z.IDTYPEZONE, z.ID == 8 ? 0 : 1);
            // Zones 1 to 4 expect 5, zones 5 to 8 expect 10 and zones 9 to 16 expect 0. Zone 6,
            // for example, fails the first test, passes the second and expects 10.
            QCOMPARE(z.BUSYOUT, z.ID <= 4 ? 5 : z.ID <= 8 ? 10 : 0);
            QCOMPARE(z.NAMEZONE.str(), z.NAME.str() + QLatin1Char(' '));
            QCOMPARE(z.NAMEDEV.str(), lang == Language::EN ? u("DRCD") : u("ППКП"));
        }
        QCOMPARE(c->mtZone.at(size - 1).ID, size);

        // Verification type A carries a Cyrillic final letter in every language.
        QCOMPARE(c->mtTypeVer.name(1).right(1), u("\u0410"));
        // Written as escapes because these Cyrillic letters look the same as Latin B and C in an
        // editor.
        QCOMPARE(c->mtTypeVer.name(2).right(1), u("\u0412"));
        QCOMPARE(c->mtTypeVer.name(3).right(1), u("\u0421"));

        QCOMPARE(adjacentZoneItems(lang, size).size(), size);
        QCOMPARE(c->rememberedSerials[15].str(), u("000-000-000"));
        QCOMPARE(c->startMethodCount, 0);
    }

    void namesAndTexts_data()
    {
        // Each column holds one finished text per language. The info texts join a name, a CR LF
        // pair and the chosen settings in words. For zones a space follows the line break, and a
        // detector zone adds its verification after a comma, which a call point zone does not
        // have.
        QTest::addColumn<Language>("lang");
        QTest::addColumn<QString>("zone1");
        QTest::addColumn<QString>("zone1Info");
        QTest::addColumn<QString>("zone8Info");
        QTest::addColumn<QString>("user5Name");
        QTest::addColumn<QString>("user5Label");
        QTest::addColumn<QString>("admin");
        QTest::addColumn<QString>("scenario3Info");
        QTest::addColumn<QString>("channel2");
        QTest::addColumn<QString>("output3Info");
        QTest::addColumn<QString>("dayNight");
        QTest::newRow("UA") << Language::UA << u("ЗОНА 1")
                            << u("ЗОНА 1\r\n Автоматичні сповіщувачі,Без верифікації")
                            << u("ЗОНА 8\r\n Ручні сповіщувачі") << u("КОРИСТУВАЧ 5") << u("КОРИСТУВАЧ 5")
                            << u("АДМІНІСТРАТОР\r\nАдміністратор") << u("СЦЕНАРІЙ 3\r\nВихід AL активний")
                            << u("КАНАЛ 2") << u("РЕЛЕ 1\r\nЗагальний")
                            << u("РЕЖИМ \"ДЕНЬ/НІЧ\"\r\nВимкнений");
        // In Russian the two texts of user 5 differ: NAMEUSER carries 4 and NAME carries 5. In the
        // other two languages both carry 5.
        QTest::newRow("RU") << Language::RU << u("ЗОНА 1")
                            << u("ЗОНА 1\r\n Автоматические извещатели,Без верификации")
                            << u("ЗОНА 8\r\n Ручные извещатели") << u("ПОЛЬЗОВАТЕЛЬ 4") << u("ПОЛЬЗОВАТЕЛЬ 5")
                            << u("АДМИНИСТРАТОР\r\nАдминистратор") << u("СЦЕНАРИЙ 3\r\nВыход AL активный")
                            << u("КАНАЛ 2") << u("РЕЛЕ 1\r\nОбщий")
                            << u("РЕЖИМ \"ДЕНЬ/НОЧЬ\"\r\nВиключеный");
        QTest::newRow("EN") << Language::EN << u("ZONE 1")
                            << u("ZONE 1\r\n Avtomatic detectors,Withour verification")
                            << u("ZONE 8\r\n Hand detectors") << u("USER 5") << u("USER 5")
                            << u("ADMIN\r\nAdministrator") << u("SCENARIO 3\r\nOutput active AL")
                            << u("CHANNEL 2") << u("RELAY 1\r\nOverall") << u("MODE \"DAY/NIGHT\"\r\nOff");
    }
    void namesAndTexts()
    {
        QFETCH(Language, lang);
        auto c = make(8, lang);
        // QTEST fetches the named column of the current row itself and compares it with the value.
        QTEST(c->mtZone.at(0).NAME.str(), "zone1");
        QTEST(c->mtZone.at(0).ZNEINFO.str(), "zone1Info");
        QTEST(c->mtZone.at(7).ZNEINFO.str(), "zone8Info");
        QTEST(c->mtUsers.at(4).NAMEUSER.str(), "user5Name");
        QTEST(c->mtUsers.at(4).NAME.str(), "user5Label");
        QTEST(c->mtUsers.at(0).USERINFO.str(), "admin");
        // Scenario rows lie in blocks of twelve, so 2 * 12 + 2 = 26 is the third row of scenario
        // 3.
        QTEST(c->mtScenario.at(2 * 12 + 2).SCENARINFO.str(), "scenario3Info");
        QTEST(c->mtComm.at(1).NAMECAN.str(), "channel2");
        QTEST(c->mtOuts.at(2).OUTSINFO.str(), "output3Info");
        QTEST(c->mtGenRun.at(1).GENRUNINFO.str(), "dayNight");
    }

    void usersAndCodes()
    {
        auto c = make(8, Language::RU);
        // The expected codes are taken from the same source as the defaults, so they are not
        // spelled out here; only their lengths are fixed below.
        const auto codes = FactoryCodes::current();
        QCOMPARE(c->mtUsers.at(0).PASSW.str(), codes.admin);
        QCOMPARE(c->mtUsers.at(1).PASSW.str(), codes.user);
        QCOMPARE(codes.admin.size(), 4);
        QCOMPARE(codes.user.size(), 1);
        // User 2 carries its own number; 3 to 8 one below in Russian.
        QCOMPARE(c->mtUsers.at(1).NAMEUSER.str(), u("ПОЛЬЗОВАТЕЛЬ 2"));
        QCOMPARE(c->mtUsers.at(7).NAMEUSER.str(), u("ПОЛЬЗОВАТЕЛЬ 7"));
        QCOMPARE(c->mtUsers.at(7).USERINFO.str(), u("ПОЛЬЗОВАТЕЛЬ 8\r\nПользователь"));
        for (const User &usr : c->mtUsers) {
            QCOMPARE(usr.IDLEVELINF, 7);
            // This flag agrees with the filtered count of two users checked in
            // everyModelAndLanguage.
            QCOMPARE(usr.VISIBLE, usr.ID <= 2);
            QCOMPARE(usr.IDSECUR, usr.ID == 1 ? 0 : 1);
        }
    }

    void menuEntriesAndTargets()
    {
        auto c = make(8, Language::EN);
        // The three arrays run in parallel, one element per menu row. A row with ID 0 has no page
        // of its own and targets the next row below that has one: row 5 has ID 0, row 6 has ID 6,
        // so both target 6. Moving a row means changing all three arrays.
        const int ids[] = {0, 0, 1, 2, 7, 0, 6, 5, 0, 4, 0, 3, 8};
        // Colour 1 marks the rows with ID 0, except for the line of dashes in row 0.
        const int colors[] = {0, 1, 0, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0};
        const int targets[] = {1, 1, 1, 2, 7, 6, 6, 5, 4, 4, 3, 3, 8};
        for (int i = 0; i < 13; ++i) {
            QCOMPARE(c->mtMenu.at(i).ID, ids[i]);
            QCOMPARE(c->mtMenu.at(i).IDCOLOR, colors[i]);
            QCOMPARE(c->mtMenu.at(i).IDREC, targets[i]);
        }
        QCOMPARE(c->mtMenu.at(0).NAME.str(), QString(50, QLatin1Char('-')));
        // The indent is part of the name: two spaces here, six for the entry below.
        QCOMPARE(c->mtMenu.at(5).NAME.str(), u("  Management"));
        QCOMPARE(c->mtMenu.at(12).NAME.str(), u("      Event Log"));
    }

    void outputsModulesChannelsCodes()
    {
        auto c = make(4, Language::UA);
        // Outputs 2 and 4 hold 240, bits 4 to 7, even though this model has only four zones.
        const int masks[] = {15, 240, 15, 240, 0, 0, 0, 0};
        for (int i = 0; i < 8; ++i) {
            const Output &o = c->mtOuts.at(i);
            QCOMPARE(o.ID, i + 1);
            QCOMPARE(o.ADDEDZONE, masks[i]); // the template trims these later
            QCOMPARE(o.CHECK, i < 4);
            // The first four outputs are checked and carry the panel's name; the last four are
            // unchecked and carry that of a module.
            QCOMPARE(o.NAMEDEV.str(), i < 4 ? u("ППКП") : u("KAVEN4"));
        }
        QCOMPARE(c->mtOuts.at(0).IDTYPEOUTS, 1);
        // Index 9 is module 10, since the number in the text counts from one.
        QCOMPARE(c->mtDevice.at(9).DEVINFO.str(), u("KAVEN8 10\r\nKAVEN8 (REL1-REL8) UID "));
        QCOMPARE(c->mtDevice.at(9).DEVADDR.str(), u("000-000-000"));
        QCOMPARE(c->mtComm.at(3).GSMIPADDR.str(), u("000.000.000.000"));
        QCOMPARE(c->mtComm.at(3).CANINFO.str(), u("GPRS"));
        QCOMPARE(c->mtCIDCodes.at(0).NAME.str(), u("ZONE_NO_AL"));
        QCOMPARE(c->mtCIDCodes.at(0).ID.str(), u("3110"));
        QCOMPARE(c->mtCIDCodes.at(21).NAME.str(), u("DEV_ON"));
        QCOMPARE(c->mtCIDCodes.at(65).NAME.str(), u("ACESS_DEN"));
        QCOMPARE(c->mtCIDCodes.at(65).ID.str(), u("1421"));
        // The last row, 31 * 12 + 11 = 383, is start method 12 of scenario 32.
        QCOMPARE(c->mtScenario.at(383).NAME.str(), u("Спосіб запуску 12"));
    }

    void lookupsFollowTheLanguage()
    {
        // The lookup tables take their language from the configuration they belong to, while
        // startConditionItems is given it as an argument.
        auto en = make(8, Language::EN);
        QCOMPARE(en->mtAction.name(3), u("Дaunch DRCD"));
        QCOMPARE(startConditionItems(Language::EN).at(3), u("Launch DRCD"));
        QCOMPARE(en->mtLevelInf.name(3), u("Рigh"));
        QCOMPARE(en->mtTypeComm.name(2), u("PSTN"));
        // Code 0 has no channel type name and reads as an empty text. QString treats null and
        // empty as equal, so either would pass.
        QCOMPARE(en->mtTypeComm.name(0), QString());
        auto ru = make(8, Language::RU);
        QCOMPARE(ru->mtTypeZone.name(0), u("Ручные оповещатели"));
        QCOMPARE(ru->mtDevType.name(1), u("KAVEN-8"));
    }

    void gridTitles()
    {
        // The bar separates the heading shared by a group of columns from the column's own title.
        QCOMPARE(gridTitle(texts::Grid::Outputs, "OUTSINFO", Language::UA), u("Налаштування виходів|Параметри  виходу"));
        QCOMPARE(gridTitle(texts::Grid::Channels, "CANINFO", Language::EN), u("Setting channels|Parameters сhannel"));
        QCOMPARE(gridTitle(texts::Grid::Scenarios, "ID", Language::RU), u("СЦЕНАРИЙ"));
        // A column without a title yields an empty string. The grid matters as much as the field:
        // ID has a title among the scenarios but none among the zones.
        QCOMPARE(gridTitle(texts::Grid::Zones, "ID", Language::RU), QString());
    }
};

// Runs without an application object, so filling the defaults must not come to depend on one.
QTEST_APPLESS_MAIN(DefaultsTest)
#include "DefaultsTest.moc"
