#include "PageTestSupport.h"
#include "support/GuardedTest.h"
#include "SectionFixture.h"
#include "editor/logic/ZoneLogic.h"
#include "editor/pages/ZoneDetailPanel.h"
#include "editor/pages/ZonesPage.h"
#include "support/ScriptedDialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <memory>

using namespace olvec;
using test::u8;

namespace {

struct Page {
    test::ScriptedDialogs dialogs;
    std::unique_ptr<Configuration> c;
    std::unique_ptr<ZonesPage> page;

    explicit Page(int size = 8, Language lang = Language::UA) : c(test::plainConfiguration(size, lang))
    {
        page = std::make_unique<ZonesPage>(*c, dialogs);
        page->resize(900, 700);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    }
    ~Page() { page.reset(); }

    RecordGrid &grid() { return *page->grid(); }
    template <class W>
    W *control(const char *name)
    {
        auto *w = page->findChild<W *>(QString::fromLatin1(name));
        if (!w)
            qWarning("no control %s", name);
        return w;
    }
    QRadioButton *adjacentItem(int zone) { return control<QRadioButton>(qPrintable(QStringLiteral("rgConZone%1").arg(zone))); }
    // Zone `id` has raw index id - 1.
    void open(int id) { test::openRow(grid(), id - 1); }
};

} // namespace

class ZonesPageTest : public test::GuardedTest {
    Q_OBJECT

private slots:

    void switchingOffAZoneInUseIsRefusedWithItsMessage_data()
    {
        QTest::addColumn<int>("busyOut");
        QTest::addColumn<int>("busyScenario");
        QTest::addColumn<int>("busyZone");
        QTest::addColumn<QString>("message");
        QTest::newRow("assigned to an output") << 4 << 0 << 0 << u8("Зона задіяна в виходах !");
        QTest::newRow("starts a scenario") << 0 << 1 << 0 << u8("Зона задіяна в сценаріях !");
        QTest::newRow("adjacent zone of a Type B zone") << 0 << 0 << 2 << u8("Зона задіяна в суміжних зонах !");
        QTest::newRow("output message first") << 1 << 1 << 1 << u8("Зона задіяна в виходах !");
    }
    void switchingOffAZoneInUseIsRefusedWithItsMessage()
    {
        QFETCH(int, busyOut);
        QFETCH(int, busyScenario);
        QFETCH(int, busyZone);
        QFETCH(QString, message);
        Page p;
        test::editZone(*p.c, 3, [&](Zone &z) {
            z.BUSYOUT = busyOut;
            z.BUSYSCENARIO = busyScenario;
            z.BUSYZONE = busyZone;
        });
        const QString infoBefore = test::zoneAt(*p.c, 3).ZNEINFO;

        test::clickCell(p.grid(), 2, "CHECK");

        QCOMPARE(p.dialogs.texts(), QStringList{message});
        QVERIFY(test::zoneAt(*p.c, 3).CHECK);
        QCOMPARE(test::zoneAt(*p.c, 3).ZNEINFO.str(), infoBefore);
        QCOMPARE(test::shownCheck(p.grid(), 2), Qt::Checked);
    }

    void theOnColumnSwitchesTheZoneAndThePanelFollows()
    {
        Page p;
        p.open(2);
        QVERIFY(p.control<QLineEdit>("edNameZone")->isEnabled());

        test::clickCell(p.grid(), 1, "CHECK");
        QVERIFY(p.dialogs.shown.empty());
        QVERIFY(!test::zoneAt(*p.c, 2).CHECK);
        QCOMPARE(test::shownCheck(p.grid(), 1), Qt::Unchecked);
        QCOMPARE(test::zoneAt(*p.c, 2).ZNEINFO.str(), u8("Z2\r\n Не використовується"));
        for (const char *name : {"edNameZone", "cbTypeZone", "cbTypeVerZone", "udTimeVer", "btnZoneWriteOK",
                                 "btnZoneWriteCancel"})
            QVERIFY2(!p.control<QWidget>(name)->isEnabled(), name);

        test::clickCell(p.grid(), 1, "CHECK");
        QVERIFY(test::zoneAt(*p.c, 2).CHECK);
        QCOMPARE(test::zoneAt(*p.c, 2).ZNEINFO.str(), u8("Z2\r\n Автоматичні сповіщувачі"));
        for (const char *name : {"edNameZone", "cbTypeZone", "cbTypeVerZone", "btnZoneWriteOK"})
            QVERIFY2(p.control<QWidget>(name)->isEnabled(), name);
    }

    // The "On" cell of the zone being edited: whether it switches the zone
    // off and on again or is refused, the panel keeps the unsaved choices,
    // and OK writes them.
    void theOnCellOfTheEditedZoneKeepsThePanelsChoices_data()
    {
        QTest::addColumn<int>("busyOut");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("switched off and on again") << 0 << 2 << QStringList{};
        QTest::newRow("refused: assigned to an output") << 1 << 1 << QStringList{u8("Зона задіяна в виходах !")};
    }
    void theOnCellOfTheEditedZoneKeepsThePanelsChoices()
    {
        QFETCH(int, busyOut);
        QFETCH(int, clicks);
        QFETCH(QStringList, messages);
        Page p;
        test::editZone(*p.c, 2, [busyOut](Zone &z) { z.BUSYOUT = busyOut; });
        test::editZone(*p.c, 6, [](Zone &z) { z.CHECK = false; });
        p.open(2);
        auto *name = p.control<QLineEdit>("edNameZone");
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Hall"));
        test::choose(p.control<QComboBox>("cbTypeVerZone"), 2);
        test::click(p.adjacentItem(4));

        for (int i = 0; i < clicks; ++i)
            test::clickCell(p.grid(), 1, "CHECK");

        QCOMPARE(p.dialogs.texts(), messages);
        QVERIFY(test::zoneAt(*p.c, 2).CHECK);
        QCOMPARE(test::zoneAt(*p.c, 2).IDVER, 0);
        QCOMPARE(name->text(), QStringLiteral("Hall"));
        QCOMPARE(p.control<QComboBox>("cbTypeVerZone")->currentIndex(), 2);
        QVERIFY(p.control<QSpinBox>("udTimeVer")->isVisible());
        QVERIFY(p.adjacentItem(4)->isChecked());
        // Type B offers the zones that are on.
        for (int z = 1; z <= 8; ++z)
            QCOMPARE(p.adjacentItem(z)->isEnabled(), z != 6);

        test::click(p.control<QPushButton>("btnZoneWriteOK"));
        QVERIFY(!p.grid().isDetailOpen());
        const Zone &z = test::zoneAt(*p.c, 2);
        QCOMPARE(z.NAMEZONE.str(), QStringLiteral("Hall"));
        QCOMPARE(z.IDVER, 2);
        QCOMPARE(z.CONZONE, 3);
        QCOMPARE(test::zoneAt(*p.c, 4).BUSYZONE, 1 << 1);
        QVERIFY(z.ZNEINFO.str().endsWith(u8(", Суміжна зона 4")));
    }

    void clicksOnOtherColumnsOnlyMoveTheRow()
    {
        Page p;
        test::clickCell(p.grid(), 4, "ZNEINFO");
        QCOMPARE(p.c->mtZone.current().ID, 5);
        QVERIFY(test::zoneAt(*p.c, 5).CHECK);
        QVERIFY(p.dialogs.shown.empty());
    }

    // The panel keeps the height of its fullest form; whatever rows a zone
    // type hides, the fields it shows stay one under the other.
    void theShownFieldsStayTogether_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("third");
        QTest::newRow("manual call points") << 0 << QString();
        QTest::newRow("automatic, no verification") << 1 << QStringLiteral("cbTypeVerZone");
        QTest::newRow("input") << 2 << QStringLiteral("cbTypeInput");
    }
    void theShownFieldsStayTogether()
    {
        QFETCH(int, type);
        QFETCH(QString, third);
        Page p;
        test::editZone(*p.c, 2, [type](Zone &z) {
            z.IDTYPEZONE = type;
            z.IDVER = 0;
        });
        p.open(2);
        QVERIFY(p.control<QComboBox>("cbTypeVerZone")->isVisible() == (type == 1));
        QVERIFY(p.control<QComboBox>("cbTypeInput")->isVisible() == (type == 2));
        auto *form = qobject_cast<QGridLayout *>(p.page->detailPanel()->layout());
        QVERIFY(form);
        std::vector<QWidget *> fields{p.control<QWidget>("edNameZone"), p.control<QWidget>("cbTypeZone")};
        if (!third.isEmpty())
            fields.push_back(p.control<QWidget>(qPrintable(third)));
        for (size_t k = 1; k < fields.size(); ++k) {
            const int gap = fields[k]->geometry().top() - fields[k - 1]->geometry().bottom() - 1;
            QVERIFY2(gap <= form->verticalSpacing() + 2,
                     qPrintable(QStringLiteral("%1 px between %2 and %3")
                                    .arg(gap)
                                    .arg(fields[k - 1]->objectName(), fields[k]->objectName())));
        }
        // OK and Cancel stay below the fields.
        QVERIFY(p.control<QWidget>("btnZoneWriteOK")->geometry().top() > fields.back()->geometry().bottom());
    }

    void thePanelShowsTheStoredZone()
    {
        Page p;
        test::editZone(*p.c, 1, [](Zone &z) { z.CHECK = false; });
        test::editZone(*p.c, 4, [](Zone &z) {
            z.NAMEZONE = QStringLiteral("Stair");
            z.IDTYPEZONE = 1;
            z.IDVER = 1;
            z.TIMEVER = 12;
            z.CONZONE = 3;
        });
        p.open(4);
        QCOMPARE(p.control<QLineEdit>("edNameZone")->text(), QStringLiteral("Stair"));
        QCOMPARE(p.control<QComboBox>("cbTypeZone")->currentText(), u8("Автоматичні сповіщувачі"));
        QCOMPARE(p.control<QComboBox>("cbTypeVerZone")->currentText(), u8("Тип А"));
        QCOMPARE(p.control<QSpinBox>("udTimeVer")->value(), 12);
        QVERIFY(p.adjacentItem(4)->isChecked());
        QVERIFY(p.control<QSpinBox>("udTimeVer")->isVisible());
        QVERIFY(p.control<QLabel>("lbTimeVerZone")->isVisible());
        QVERIFY(!p.control<QComboBox>("cbTypeInput")->isVisible());
        // Type A: the zone itself, greyed out.
        QVERIFY(p.control<QGroupBox>("rgConZone")->isVisible());
        QVERIFY(!p.control<QGroupBox>("rgConZone")->isEnabled());

        QVERIFY(p.control<QLineEdit>("edNameZone")->isEnabled());

        // Moving to another row refills the open panel, with the enabled
        // states of the zone now shown (zone 1 is off).
        test::clickCell(p.grid(), 0, "NAME");
        QVERIFY(p.grid().isDetailOpen());
        QCOMPARE(p.control<QLineEdit>("edNameZone")->text(), QStringLiteral("Z1"));
        QVERIFY(!p.control<QSpinBox>("udTimeVer")->isVisible());
        QVERIFY(!p.control<QLineEdit>("edNameZone")->isEnabled());
        QVERIFY(!p.control<QPushButton>("btnZoneWriteOK")->isEnabled());
    }

    void typeBOffersTheZonesThatAreOn()
    {
        Page p;
        test::editZone(*p.c, 5, [](Zone &z) { z.CHECK = false; });
        p.open(3);
        QVERIFY(!p.control<QGroupBox>("rgConZone")->isVisible());

        test::choose(p.control<QComboBox>("cbTypeVerZone"), 2);
        QVERIFY(p.control<QGroupBox>("rgConZone")->isVisible());
        QVERIFY(p.control<QGroupBox>("rgConZone")->isEnabled());
        QVERIFY(p.control<QSpinBox>("udTimeVer")->isVisible());
        for (int z = 1; z <= 8; ++z)
            QCOMPARE(p.adjacentItem(z)->isEnabled(), z != 5);

        // A disabled item cannot be chosen.
        test::click(p.adjacentItem(5));
        QVERIFY(!p.adjacentItem(5)->isChecked());

        test::click(p.adjacentItem(6));
        QVERIFY(p.adjacentItem(6)->isChecked());
        QCOMPARE(p.page->logic().state().adjacent, 5);
        test::click(p.control<QPushButton>("btnZoneWriteOK"));

        QVERIFY(!p.grid().isDetailOpen());
        QCOMPARE(test::zoneAt(*p.c, 3).IDVER, 2);
        QCOMPARE(test::zoneAt(*p.c, 3).CONZONE, 5);
        QCOMPARE(test::zoneAt(*p.c, 6).BUSYZONE, 1 << 2);
        QVERIFY(test::zoneAt(*p.c, 3).ZNEINFO.str().endsWith(u8(", Суміжна зона 6")));

        // Zone 6 is now the adjacent zone of zone 3: it stays on.
        test::clickCell(p.grid(), 5, "CHECK");
        QCOMPARE(p.dialogs.texts(), QStringList{u8("Зона задіяна в суміжних зонах !")});
        QVERIFY(test::zoneAt(*p.c, 6).CHECK);
    }

    void typeCNeedsAnotherZone()
    {
        Page p;
        p.open(2);
        test::choose(p.control<QComboBox>("cbTypeVerZone"), 3);
        QVERIFY(!p.control<QSpinBox>("udTimeVer")->isVisible());
        QVERIFY(!p.adjacentItem(2)->isEnabled());
        for (int z = 1; z <= 8; ++z)
            QVERIFY(!p.adjacentItem(z)->isChecked());

        test::click(p.control<QPushButton>("btnZoneWriteOK"));
        QCOMPARE(p.dialogs.texts(), QStringList{u8("Для зони з верифікацією типу С додайте суміжну зону!")});
        QVERIFY(p.grid().isDetailOpen());
        QCOMPARE(test::zoneAt(*p.c, 2).IDVER, 0);

        test::click(p.adjacentItem(1));
        test::click(p.control<QPushButton>("btnZoneWriteOK"));
        QVERIFY(!p.grid().isDetailOpen());
        QCOMPARE(test::zoneAt(*p.c, 2).IDVER, 3);
        QCOMPARE(test::zoneAt(*p.c, 2).CONZONE, 0);
    }

    void zoneTypeShowsItsSettings_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("verification");
        QTest::addColumn<bool>("input");
        QTest::newRow("manual") << 0 << false << false;
        QTest::newRow("automatic") << 1 << true << false;
        QTest::newRow("input") << 2 << false << true;
    }
    void zoneTypeShowsItsSettings()
    {
        QFETCH(int, type);
        QFETCH(bool, verification);
        QFETCH(bool, input);
        Page p;
        test::editZone(*p.c, 1, [](Zone &z) { z.IDTYPEZONE = 2; });
        p.open(1);
        test::choose(p.control<QComboBox>("cbTypeZone"), type);
        QCOMPARE(p.control<QComboBox>("cbTypeVerZone")->isVisible(), verification);
        QCOMPARE(p.control<QLabel>("lbVerZone")->isVisible(), verification);
        QCOMPARE(p.control<QComboBox>("cbTypeInput")->isVisible(), input);
        QCOMPARE(p.control<QLabel>("lbTypeInput")->isVisible(), input);
        QVERIFY(!p.control<QGroupBox>("rgConZone")->isVisible());
    }

    void typeChangeOfAScenarioZoneAsksOrRefuses_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<int>("shownType");
        QTest::addColumn<QString>("message");
        const QString question = u8("Зона використовується:\r\nВ сценаріях № 1, 3\r\nВи дійсно бажаєте змінити тип зони?");
        QTest::newRow("to input: refused") << 2 << true << 1
                                           << u8("Неможливо змінити тип зони,поки вона використовується в сценаріях № 1, 3");
        QTest::newRow("to manual: yes") << 0 << true << 0 << question;
        QTest::newRow("to manual: no") << 0 << false << 1 << question;
    }
    void typeChangeOfAScenarioZoneAsksOrRefuses()
    {
        QFETCH(int, type);
        QFETCH(bool, answer);
        QFETCH(int, shownType);
        QFETCH(QString, message);
        Page p;
        test::editZone(*p.c, 2, [](Zone &z) { z.BUSYSCENARIO = 0b101; });
        p.open(2);
        p.dialogs.answers.push_back(answer);
        test::choose(p.control<QComboBox>("cbTypeZone"), type);
        QCOMPARE(p.dialogs.texts(), QStringList{message});
        QCOMPARE(p.control<QComboBox>("cbTypeZone")->currentIndex(), shownType);
        QCOMPARE(test::zoneAt(*p.c, 2).IDTYPEZONE, 1);
    }

    void okWritesThePanelAndCancelWritesNothing_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void okWritesThePanelAndCancelWritesNothing()
    {
        QFETCH(bool, ok);
        Page p;
        p.open(3);
        auto *name = p.control<QLineEdit>("edNameZone");
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Hall"));
        test::choose(p.control<QComboBox>("cbTypeVerZone"), 1);
        auto *time = p.control<QSpinBox>("udTimeVer");
        QTest::keyClick(time, Qt::Key_Up);
        QTest::keyClick(time, Qt::Key_Up);
        QTest::keyClicks(time, QStringLiteral("9")); // the edit takes no typing
        QCOMPARE(time->value(), 7);

        test::click(p.control<QPushButton>(ok ? "btnZoneWriteOK" : "btnZoneWriteCancel"));

        QVERIFY(!p.grid().isDetailOpen());
        const Zone &z = test::zoneAt(*p.c, 3);
        if (ok) {
            QCOMPARE(z.NAMEZONE.str(), QStringLiteral("Hall"));
            QCOMPARE(z.IDVER, 1);
            QCOMPARE(z.TIMEVER, 7);
            QCOMPARE(z.ZNEINFO.str(),
                     u8("Hall\r\n Автоматичні сповіщувачі, Тип А, Час верифікації 7 хв., Суміжна зона 3"));
            QCOMPARE(p.grid().cellText(2, test::gridColumn(p.grid(), "ZNEINFO")).left(4), QStringLiteral("Hall"));
        } else {
            QCOMPARE(z.NAMEZONE.str(), QStringLiteral("Z3"));
            QCOMPARE(z.IDVER, 0);
            QCOMPARE(z.TIMEVER, 5);
        }
    }

    void theTimeStaysWithinItsRange()
    {
        Page p;
        test::editZone(*p.c, 1, [](Zone &z) {
            z.IDVER = 2;
            z.TIMEVER = 29;
        });
        p.open(1);
        auto *time = p.control<QSpinBox>("udTimeVer");
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(time, Qt::Key_Up);
        QCOMPARE(p.page->logic().state().time, 30);
        for (int i = 0; i < 30; ++i)
            QTest::keyClick(time, Qt::Key_Down);
        QCOMPARE(p.page->logic().state().time, 5);
    }

    void theAdjacentGroupHasOneItemPerZoneOfTheModel_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("lastItem");
        QTest::newRow("4 zones") << 4 << int(Language::UA) << u8("Зона 4");
        QTest::newRow("8 zones") << 8 << int(Language::RU) << u8("Зона 8");
        QTest::newRow("16 zones") << 16 << int(Language::EN) << QStringLiteral("Zone 16");
    }
    void theAdjacentGroupHasOneItemPerZoneOfTheModel()
    {
        QFETCH(int, size);
        QFETCH(int, language);
        QFETCH(QString, lastItem);
        Page p(size, Language(language));
        QCOMPARE(p.grid().model()->recordCount(), size);
        const auto items = p.control<QGroupBox>("rgConZone")->findChildren<QRadioButton *>();
        QCOMPARE(int(items.size()), size);
        QCOMPARE(p.adjacentItem(size)->text(), lastItem);
        QCOMPARE(p.control<QComboBox>("cbTypeZone")->count(), 3);
        QCOMPARE(p.control<QComboBox>("cbTypeVerZone")->count(), 4);
        QCOMPARE(p.control<QComboBox>("cbTypeInput")->count(), 7);
    }
};

QTEST_MAIN(ZonesPageTest)
#include "ZonesPageTest.moc"
