#include "editor/EditorWindow.h"
#include "editor/logic/ToolbarLogic.h"
#include "editor/pages/CommunicatorPage.h"
#include "editor/pages/EventLogPage.h"
#include "editor/pages/GeneralSettingsPage.h"
#include "editor/pages/OutputsPage.h"
#include "editor/pages/ZonesPage.h"
#include "editor/widgets/RecordGrid.h"
#include "device/VolumeSource.h"
#include "document/Exporter.h"
#include "document/FactoryTemplate.h"
#include "model/Configuration.h"
#include "model/Defaults.h"
#include "support/RecordingProgress.h"
#include "support/ScriptedDialogs.h"
#include "support/WarningGuard.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <memory>

using namespace olvec;

namespace {

class NoVolumes : public VolumeSource {
public:
    std::vector<Volume> volumes() const override { return {}; }
};

struct Editor {
    test::ScriptedDialogs dialogs;
    test::RecordingProgress progress;
    NoVolumes volumes;
    QPointer<EditorWindow> window;

    explicit Editor(int size = 8, Language lang = Language::UA, bool withTemplate = false)
    {
        std::unique_ptr<Configuration> c;
        if (withTemplate) {
            QString error;
            c = newConfiguration(size, lang, &error);
            QVERIFY2(error.isEmpty(), qPrintable(error));
        } else {
            c = std::make_unique<Configuration>(size, lang);
            fillDefaults(*c);
        }
        window = new EditorWindow(std::move(c), dialogs, progress, volumes);
        window->resize(1000, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.data()));
    }
    ~Editor() { delete window.data(); }

    QString currentPage() const { return window->pageArea()->currentWidget()->objectName(); }
    void clickMenuRow(int row)
    {
        RecordGrid *menu = window->menuGrid();
        const QModelIndex idx = menu->model()->index(row - 1, 0);
        QTest::mouseClick(menu->view()->viewport(), Qt::LeftButton, {}, menu->view()->visualRect(idx).center());
    }
};

} // namespace

class EditorWindowTest : public QObject {
    Q_OBJECT
    // Installed before any test runs, removed after the last.
    test::WarningGuard m_warnings;

private slots:
    void createdForEveryModelWithoutWarnings_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("withTemplate");
        QTest::newRow("4 zones") << 4 << int(Language::UA) << false;
        QTest::newRow("8 zones") << 8 << int(Language::UA) << false;
        QTest::newRow("16 zones") << 16 << int(Language::UA) << false;
        QTest::newRow("16 zones, English") << 16 << int(Language::EN) << false;
        QTest::newRow("4 zones, factory template") << 4 << int(Language::UA) << true;
        QTest::newRow("8 zones, factory template, Russian") << 8 << int(Language::RU) << true;
        QTest::newRow("16 zones, factory template") << 16 << int(Language::UA) << true;
    }
    void createdForEveryModelWithoutWarnings()
    {
        QFETCH(int, size);
        QFETCH(int, language);
        QFETCH(bool, withTemplate);
        m_warnings.take();
        {
            Editor e(size, Language(language), withTemplate);
            QApplication::processEvents();
            QCOMPARE(e.window->zonesPage()->grid()->model()->rowCount(), size);
            QCOMPARE(e.currentPage(), QStringLiteral("TabSheet4"));
            QCOMPARE(e.window->configuration().mtMenu.current().ID, 1);
            QVERIFY(e.window->minimumWidth() >= 350);
            QVERIFY(e.window->minimumHeight() >= 600);
            QVERIFY(e.window->testAttribute(Qt::WA_DeleteOnClose));
        }
        const QStringList warnings = m_warnings.take();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
    }

    void clickingAMenuRowSwitchesThePage_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("currentId");
        QTest::newRow("separator") << 1 << "TabSheet4" << 1;
        QTest::newRow("system structure") << 2 << "TabSheet4" << 1;
        QTest::newRow("zones") << 3 << "TabSheet4" << 1;
        QTest::newRow("outputs") << 4 << "TabSheet5" << 2;
        QTest::newRow("modules") << 5 << "TabSheet8" << 7;
        QTest::newRow("management") << 6 << "TabSheet6" << 6;
        QTest::newRow("users") << 7 << "TabSheet6" << 6;
        QTest::newRow("scenarios") << 8 << "TabSheet3" << 5;
        QTest::newRow("communication") << 9 << "TabSheet2" << 4;
        QTest::newRow("communicator") << 10 << "TabSheet2" << 4;
        QTest::newRow("additional settings") << 11 << "TabSheet9" << 3;
        QTest::newRow("general settings") << 12 << "TabSheet9" << 3;
        QTest::newRow("event log") << 13 << "TabSheet1" << 8;
    }
    void clickingAMenuRowSwitchesThePage()
    {
        QFETCH(int, row);
        QFETCH(QString, page);
        QFETCH(int, currentId);
        Editor e;
        // Start away from the zones so that every row is a change.
        e.clickMenuRow(13);
        QCOMPARE(e.currentPage(), QStringLiteral("TabSheet1"));
        e.clickMenuRow(row == 13 ? 7 : row);
        if (row == 13)
            e.clickMenuRow(row);
        QCOMPARE(e.currentPage(), page);
        QCOMPARE(e.window->configuration().mtMenu.current().ID, currentId);
        // The menu shows the record that is current, not the heading clicked.
        QCOMPARE(e.window->menuGrid()->currentRaw(), e.window->configuration().mtMenu.currentIndex());
    }

    void headingHighlightFollowsTheRecord_data()
    {
        QTest::addColumn<int>("row");     // the heading or separator reached
        QTest::addColumn<bool>("byKey");  // by the arrow key down from the row above; else a click
        QTest::addColumn<int>("target"); // the row the menu moves on to
        QTest::newRow("separator, click") << 1 << false << 3;
        QTest::newRow("system structure, click") << 2 << false << 3;
        QTest::newRow("management, click") << 6 << false << 7;
        QTest::newRow("management, key") << 6 << true << 7;
        QTest::newRow("communication, click") << 9 << false << 10;
        QTest::newRow("communication, key") << 9 << true << 10;
        QTest::newRow("additional settings, click") << 11 << false << 12;
        QTest::newRow("additional settings, key") << 11 << true << 12;
    }
    // The highlight stands on the row the menu moved on to, never on the
    // heading that was clicked or stepped onto.
    void headingHighlightFollowsTheRecord()
    {
        QFETCH(int, row);
        QFETCH(bool, byKey);
        QFETCH(int, target);
        Editor e;
        e.clickMenuRow(13);
        QTreeView *view = e.window->menuGrid()->view();
        if (byKey) {
            e.clickMenuRow(row - 1);
            QTest::qWait(1);
            QTest::keyClick(view, Qt::Key_Down);
        } else {
            e.clickMenuRow(row);
        }
        QTest::qWait(1);
        QCOMPARE(e.window->configuration().mtMenu.currentIndex(), target - 1);
        QCOMPARE(view->currentIndex().row(), target - 1);
        const QModelIndexList selected = view->selectionModel()->selectedRows();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.first().row(), target - 1);
    }

    void menuLooksAsSpecified()
    {
        Editor e;
        RecordGrid *menu = e.window->menuGrid();
        QCOMPARE(menu->objectName(), QStringLiteral("DBGridEh1"));
        QCOMPARE(menu->model()->columnCount(), 1);
        QCOMPARE(menu->model()->headerData(0, Qt::Horizontal).toString(), QString::fromUtf8("Налаштування системи"));
        QCOMPARE(menu->view()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(menu->view()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(menu->view()->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(e.window->findChild<QWidget *>(QStringLiteral("Panel1"))->width(), 209);
        const auto &m = e.window->configuration().mtMenu;
        for (int i = 0; i < m.size(); ++i) {
            const QVariant colour = menu->model()->index(i, 0).data(Qt::ForegroundRole);
            if (m.at(i).IDCOLOR == 1)
                QCOMPARE(colour.value<QColor>(), QColor(0, 128, 0));
            else
                QVERIFY(!colour.isValid());
        }
    }

    void toolbarButtonsCarryTheirHints_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("hint");
        QTest::newRow("write to panel") << "SpeedButton6" << QString::fromUtf8("Завантаження даних в прилад");
        QTest::newRow("read from panel") << "SpeedButton2" << QString::fromUtf8("Завантаження даних з приладу");
        QTest::newRow("factory reset") << "SpeedButton3" << QString::fromUtf8("Заводські налаштування");
        QTest::newRow("save file") << "SpeedButton5" << QString::fromUtf8("Завантаження даних в файл");
        QTest::newRow("open file") << "SpeedButton4" << QString::fromUtf8("Завантаження даних з файлу");
    }
    void toolbarButtonsCarryTheirHints()
    {
        QFETCH(QString, name);
        QFETCH(QString, hint);
        Editor e;
        auto *b = e.window->findChild<QToolButton *>(name);
        QVERIFY(b);
        QCOMPARE(b->toolTip(), hint);
        QCOMPARE(b->statusTip(), hint);
        QCOMPARE(b->size(), QSize(30, 30));
        QVERIFY(b->isVisible());
        QVERIFY(!b->icon().isNull());
    }

    void toolbarOrderAndHiddenButton()
    {
        Editor e;
        auto *hidden = e.window->findChild<QToolButton *>(QStringLiteral("SpeedButton7"));
        QVERIFY(hidden);
        QVERIFY(!hidden->isVisible());
        int lastX = -1;
        for (const char *n : {"SpeedButton6", "SpeedButton2", "SpeedButton3", "SpeedButton5", "SpeedButton4"}) {
            const int x = e.window->findChild<QToolButton *>(QLatin1String(n))->geometry().x();
            QVERIFY2(x > lastX, n);
            lastX = x;
        }
        auto *bar = e.window->findChild<QWidget *>(QStringLiteral("Panel3"));
        auto *strip = e.window->findChild<QWidget *>(QStringLiteral("Panel2"));
        QCOMPARE(bar->width(), 199);
        QCOMPARE(strip->height(), 41);
        QCOMPARE(bar->geometry().right(), strip->rect().right()); // at the right end
    }

    // Comparison and backups sit beside the toolbar, which keeps its width.
    void compareButtonBesideTheToolbar()
    {
        Editor e;
        auto *b = e.window->findChild<QToolButton *>(QStringLiteral("SpeedButtonCompare"));
        QVERIFY(b && b->isVisible());
        QCOMPARE(b->toolTip(), QStringLiteral("Порівняння та резервні копії"));
        QCOMPARE(b->statusTip(), b->toolTip());
        auto *bar = e.window->findChild<QWidget *>(QStringLiteral("Panel3"));
        QCOMPARE(bar->width(), 199);
        QVERIFY(b->geometry().right() < bar->geometry().left());
        QVERIFY(b->menu());
        QStringList names;
        for (QAction *a : b->menu()->actions())
            names << a->objectName();
        QCOMPARE(names, (QStringList{"actCompareFile", "actCompareDevice", "actOpenBackup"}));
    }

    // Chosen from the window's menu: the change list against the file
    // chosen, in a report; the backups' folder offered by the open dialog.
    void compareAndBackupFromTheWindow()
    {
        QTemporaryDir tmp;
        Editor e(8, Language::EN, true);
        auto other = newConfiguration(8, Language::EN);
        other->mtZone.editAt(5, [](Zone &z) { z.CHECK = false; });
        const QString file = tmp.filePath("other.xml");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(exportDocument(*other));
        f.close();
        e.dialogs.openNames = {file};
        e.window->findChild<QAction *>(QStringLiteral("actCompareFile"))->trigger();
        QCOMPARE(e.dialogs.shown.size(), size_t(1));
        QCOMPARE(e.dialogs.shown[0].kind, QString("report"));
        QVERIFY2(e.dialogs.shown[0].text.contains("\n  ZONE 6: On: no → yes\n"), qPrintable(e.dialogs.shown[0].text));

        e.window->toolbar().setBackupFolder(tmp.filePath("backups"));
        e.dialogs.openNames = {QString()}; // cancelled
        e.window->findChild<QAction *>(QStringLiteral("actOpenBackup"))->trigger();
        QCOMPARE(e.dialogs.folders, QStringList{tmp.filePath("backups")});
    }

    void versionFirmwareSetsCaptionHintAndTitle_data()
    {
        QTest::addColumn<int>("fw");
        QTest::addColumn<QString>("text");
        QTest::newRow("4") << 4 << " Olvec VORNE 4  (VORNE4_1)";
        QTest::newRow("8") << 8 << " Olvec VORNE 8  (VORNE8_1)";
        QTest::newRow("16") << 16 << " Olvec VORNE 16  (VORNE16_1)";
    }
    void versionFirmwareSetsCaptionHintAndTitle()
    {
        QFETCH(int, fw);
        QFETCH(QString, text);
        Editor e;
        e.window->VersionFirmware(fw);
        QCOMPARE(e.window->selectFirmware(), fw);
        QCOMPARE(e.window->windowTitle(), text);
        QCOMPARE(e.window->toolTip(), text);
        QCOMPARE(e.window->titleText()->text(), text);
        QCOMPARE(e.window->titleText()->objectName(), QStringLiteral("TitleText"));
        QCOMPARE(e.window->titleText()->font().pixelSize(), 24);
        QCOMPARE(e.window->titleText()->palette().color(QPalette::WindowText), QColor(Qt::white));
    }

    void otherVariantChangesNoText()
    {
        Editor e;
        e.window->VersionFirmware(16);
        e.window->VersionFirmware(5);
        QCOMPARE(e.window->selectFirmware(), 5);
        QCOMPARE(e.window->windowTitle(), QStringLiteral(" Olvec VORNE 16  (VORNE16_1)"));
        QCOMPARE(e.window->titleText()->text(), QStringLiteral(" Olvec VORNE 16  (VORNE16_1)"));
    }

    void pagesHaveNoTabsAndCloudIsUnreachable()
    {
        Editor e;
        QStackedWidget *pages = e.window->pageArea();
        QCOMPARE(pages->objectName(), QStringLiteral("PageControl1"));
        QCOMPARE(pages->count(), 9);
        QCOMPARE(pages->widget(8)->objectName(), QStringLiteral("TabSheet7"));
        for (int row = 1; row <= 13; ++row) {
            e.clickMenuRow(row);
            QVERIFY(pages->currentWidget() != e.window->cloudPage());
        }
    }

    void pageAreaHiddenWhileToolbarSaysSo()
    {
        Editor e;
        QVERIFY(e.window->pageArea()->isVisible());
        e.window->toolbar().setPageAreaVisible(false);
        QVERIFY(!e.window->pageArea()->isVisible());
        e.window->toolbar().setPageAreaVisible(true);
        QVERIFY(e.window->pageArea()->isVisible());
    }

    void showZonesReturnsFromAnySection()
    {
        Editor e;
        e.clickMenuRow(8);
        QCOMPARE(e.currentPage(), QStringLiteral("TabSheet3"));
        e.window->toolbar().showZones();
        QCOMPARE(e.currentPage(), QStringLiteral("TabSheet4"));
        QCOMPARE(e.window->configuration().mtMenu.current().ID, 1);
        QCOMPARE(e.window->menuGrid()->currentRaw(), 2);
    }

    void openingAFileEndsOnTheZones_data()
    {
        QTest::addColumn<int>("fromRow");
        QTest::addColumn<bool>("cancel");
        QTest::newRow("from users") << 7 << false;
        QTest::newRow("from general settings") << 12 << false;
        QTest::newRow("dialog cancelled") << 13 << true;
    }
    void openingAFileEndsOnTheZones()
    {
        QFETCH(int, fromRow);
        QFETCH(bool, cancel);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("config.xml"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(factoryTemplate()) > 0);
        file.close();

        Editor e;
        e.clickMenuRow(fromRow);
        e.dialogs.openNames.push_back(cancel ? QString() : path);
        QTest::mouseClick(e.window->findChild<QToolButton *>(QStringLiteral("SpeedButton4")), Qt::LeftButton);
        QCOMPARE(e.currentPage(), QStringLiteral("TabSheet4"));
        QCOMPARE(e.window->configuration().mtMenu.current().ID, 1);
        QVERIFY(e.window->pageArea()->isVisible());
        QVERIFY(!e.window->configuration().mtOuts.isFiltered());
        for (const auto &shown : e.dialogs.shown)
            QVERIFY2(shown.kind != QLatin1String("error"), qPrintable(shown.text));
    }

    // A file with values outside the editor's limits: the controls show the
    // values the configuration holds and the export writes, and one box
    // after the import names them.
    void openingAFileBringsValuesWithinTheControls()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("config.xml"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write("<?xml version=\"1.0\"?><document ppkp=\"Olvec-8\" ver=\"1\" rev=\"1\"><common><delays>"
                           "<FT_output>250</FT_output></delays></common><network><SIM id=\"1\"><PIN>"
                           + QByteArray("1234567890").repeated(200) + "123</PIN></SIM><PCN><active>true</active>"
                           "<test_time pType=\"PSTN\">-99999999999</test_time></PCN></network></document>")
                > 0);
        file.close();

        Editor e;
        e.dialogs.openNames.push_back(path);
        QTest::mouseClick(e.window->findChild<QToolButton *>(QStringLiteral("SpeedButton4")), Qt::LeftButton);
        QCOMPARE(e.dialogs.shown.size(), size_t(1));
        QCOMPARE(e.dialogs.shown[0].kind, QStringLiteral("warning"));
        QCOMPARE(e.dialogs.shown[0].text.count(u'\n'), 3);

        const Settings &s = e.window->configuration().settings;
        QCOMPARE(s.edPINSIM1.str(), QStringLiteral("12345678"));
        QCOMPARE(s.edTestInterval.str(), QStringLiteral("10"));
        QCOMPARE(s.upTimeDisrep, 100);

        // The K-PSTN communicator shows its test interval; the SIM field
        // holds what the K-GSM frame would show.
        e.clickMenuRow(10);
        QWidget *comm = e.window->communicatorPage();
        QCOMPARE(comm->findChild<QLineEdit *>(QStringLiteral("edTestInterval"))->text(), QStringLiteral("10"));
        QCOMPARE(comm->findChild<QLineEdit *>(QStringLiteral("edPINSIM1"))->text(), QStringLiteral("12345678"));
        e.clickMenuRow(12);
        auto *fault = e.window->generalSettingsPage()->findChild<QLineEdit *>(QStringLiteral("edTimeDisrep"));
        QVERIFY(fault);
        QCOMPARE(fault->text(), QStringLiteral("100"));
    }

    void generalSettingsFilterOutputsOnlyWhileShown()
    {
        Editor e;
        auto &outs = e.window->configuration().mtOuts;
        outs.editAt(0, [](Output &o) { o.CHECKZONEC = 1; });
        e.clickMenuRow(12);
        QCOMPARE(outs.recordCount(), 1);
        e.clickMenuRow(4);
        QCOMPARE(e.currentPage(), QStringLiteral("TabSheet5"));
        QCOMPARE(outs.recordCount(), 8);
        QCOMPARE(e.window->outputsPage()->grid()->model()->recordCount(), 8);
        QCOMPARE(e.window->outputsPage()->grid()->currentRaw(), 0);
    }

    void generalSettingsEntryPicksTheInnerPage_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("page");
        QTest::newRow("delays") << 1 << "TabSheet10";
        QTest::newRow("day/night") << 2 << "TabSheet11";
        QTest::newRow("language") << 3 << "TabSheet12";
    }
    void generalSettingsEntryPicksTheInnerPage()
    {
        QFETCH(int, entry);
        QFETCH(QString, page);
        Editor e;
        e.clickMenuRow(12);
        GeneralSettingsPage *p = e.window->generalSettingsPage();
        QCOMPARE(p->innerPages()->currentWidget()->objectName(), QStringLiteral("TabSheet10"));
        RecordGrid *g = p->grid();
        const QModelIndex idx = g->model()->index(entry - 1, 0);
        QTest::mouseClick(g->view()->viewport(), Qt::LeftButton, {}, g->view()->visualRect(idx).center());
        QCOMPARE(p->innerPages()->currentWidget()->objectName(), page);
        // Going there through the menu shows the current entry's page.
        e.clickMenuRow(3);
        e.clickMenuRow(12);
        QCOMPARE(p->innerPages()->currentWidget()->objectName(), page);
    }

    void outputsAreGroupedByModule()
    {
        Editor e;
        RecordModel *m = e.window->outputsPage()->grid()->model();
        QVERIFY(m->isGrouped());
        QCOMPARE(m->rowCount(), 1); // all eight on the panel
        QCOMPARE(m->index(0, 0).data().toString(), QString::fromUtf8("ПРИСТРІЙ 0"));
        QCOMPARE(m->rowCount(m->index(0, 0)), 8);
    }

    void communicatorPartsFollowTheType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("web");
        QTest::addColumn<bool>("channels");
        QTest::newRow("none") << 0 << false << false;
        QTest::newRow("K-GSM") << 1 << true << true;
        QTest::newRow("K-PSTN") << 2 << false << true;
    }
    void communicatorPartsFollowTheType()
    {
        QFETCH(int, type);
        QFETCH(bool, web);
        QFETCH(bool, channels);
        Editor e;
        e.window->configuration().settings.cbTypeCommunicator = type;
        e.clickMenuRow(10);
        QWidget *page = e.window->communicatorPage();
        QCOMPARE(page->findChild<QWidget *>(QStringLiteral("cbWorkWebServer"))->isVisible(), web);
        QCOMPARE(page->findChild<QWidget *>(QStringLiteral("gbParamSIM"))->isVisible(), web);
        QCOMPARE(page->findChild<QWidget *>(QStringLiteral("pnChannels"))->isVisible(), channels);
        QCOMPARE(page->findChild<QWidget *>(QStringLiteral("gbCID"))->isVisible(), channels);
        QCOMPARE(page->findChild<QWidget *>(QStringLiteral("gbProtocol"))->isVisible(), channels);
        QCOMPARE(page->findChild<QWidget *>(QStringLiteral("edTestInterval"))->isVisible(), channels);
    }

    void gridTitlesInTheConfigurationLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("column");
        QTest::newRow("Ukrainian") << int(Language::UA) << QString::fromUtf8("Налаштування зон")
                                   << QString::fromUtf8("Параметри зони");
        QTest::newRow("Russian") << int(Language::RU) << QString::fromUtf8("Настройка зон")
                                 << QString::fromUtf8("Параметри зони");
        QTest::newRow("English") << int(Language::EN) << QStringLiteral("Setting zone")
                                 << QStringLiteral("Parameters zone");
    }
    void gridTitlesInTheConfigurationLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, group);
        QFETCH(QString, column);
        Editor e(8, Language(language));
        RecordModel *m = e.window->zonesPage()->grid()->model();
        QCOMPARE(m->headerData(2, Qt::Horizontal).toString(), column);
        QCOMPARE(m->headerData(2, Qt::Horizontal, RecordModel::GroupTitleRole).toString(), group);
    }

    void eventLogPageHasItsButtonsAndFilterRow()
    {
        Editor e;
        EventLogPage *p = e.window->eventLogPage();
        QCOMPARE(p->readButton()->text(), QString::fromUtf8("Прочитати журнал подій"));
        QCOMPARE(p->printButton()->text(), QString::fromUtf8("Друкувати журнал подій"));
        QCOMPARE(p->clearButton()->text(), QString::fromUtf8("Очистити журнал подій"));
        QVERIFY(p->grid()->filterRowVisible());
        QCOMPARE(p->grid()->objectName(), QStringLiteral("DBGridEh5"));
        QCOMPARE(p->grid()->model()->columnCount(), 4);
    }

    void onlyTheContactIdCodeCellIsEditable()
    {
        Editor e;
        RecordModel *codes = e.window->communicatorPage()->codeGrid()->model();
        QVERIFY(codes->index(0, 0).flags() & Qt::ItemIsEditable);
        QVERIFY(!(codes->index(0, 1).flags() & Qt::ItemIsEditable));
        for (auto *grid : e.window->findChildren<RecordGrid *>()) {
            if (grid == e.window->communicatorPage()->codeGrid())
                continue;
            RecordModel *m = grid->model();
            for (int c = 0; c < m->columnCount(); ++c)
                QVERIFY2(!m->columns()[size_t(c)].editable, qPrintable(grid->objectName()));
        }
    }

    // The print button opens the whole configuration in the print preview,
    // with the switch for the codes in its tool bar; a second request
    // raises the same preview.
    void printConfigurationOpensThePreview()
    {
        Editor e(16, Language::UA, true);
        auto *button = e.window->findChild<QToolButton *>(QStringLiteral("btnPrintConfiguration"));
        QVERIFY(button);
        QVERIFY(button->isVisible());
        QCOMPARE(button->text(), QString::fromUtf8("Друк конфігурації…"));
        QCOMPARE(e.window->printAction()->shortcut(), QKeySequence(QKeySequence::Print));
        QTest::mouseClick(button, Qt::LeftButton);
        QPrintPreviewDialog *preview = e.window->printPreview();
        QVERIFY(preview);
        QVERIFY(QTest::qWaitForWindowExposed(preview));
        QCOMPARE(preview->printer()->pageLayout().orientation(), QPageLayout::Portrait);
        QCOMPARE(preview->printer()->pageLayout().pageSize().id(), QPageSize::A4);
        auto *pages = preview->findChild<QPrintPreviewWidget *>();
        QVERIFY(pages);
        QTRY_VERIFY(pages->pageCount() >= 1);
        auto *bar = preview->findChild<QToolBar *>();
        QVERIFY(bar);
        QVERIFY(bar->actions().contains(e.window->showCodesAction()));
        QVERIFY(!e.window->showCodesAction()->isChecked());
        e.window->showCodesAction()->trigger();
        QTRY_VERIFY(pages->pageCount() >= 1);

        e.window->printAction()->trigger();
        QCOMPARE(e.window->printPreview(), preview);
        preview->close();
        QTRY_VERIFY(!e.window->printPreview());
        // Opened again, the codes are hidden again.
        e.window->printAction()->trigger();
        QVERIFY(e.window->printPreview());
        QVERIFY(!e.window->showCodesAction()->isChecked());
    }

    void handoverPackFromTheButton_data()
    {
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<bool>("codes");
        QTest::newRow("without the codes") << true << false;
        QTest::newRow("with the codes") << true << true;
        QTest::newRow("no folder chosen") << false << false;
    }
    // The button asks for the new folder, then whether to add the codes
    // (No by default), writes the pack and says where; the same folder a
    // second time is refused and stays as it was.
    void handoverPackFromTheButton()
    {
        QFETCH(bool, chosen);
        QFETCH(bool, codes);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("pack"));
        Editor e(8, Language::UA, true);
        auto *button = e.window->findChild<QToolButton *>(QStringLiteral("btnHandoverPack"));
        QVERIFY(button);
        QVERIFY(button->isVisible());
        QCOMPARE(button->text(), QString::fromUtf8("Пакет передачі…"));
        e.dialogs.saveNames.push_back(chosen ? folder : QString());
        e.dialogs.answers.push_back(codes);
        QTest::mouseClick(button, Qt::LeftButton);
        if (!chosen) {
            QVERIFY(e.dialogs.shown.empty());
            QVERIFY(QDir(dir.path()).isEmpty());
            return;
        }
        QCOMPARE(e.dialogs.shown.size(), size_t(2));
        QCOMPARE(e.dialogs.shown[0].kind, QStringLiteral("question"));
        QVERIFY(e.dialogs.shown[0].text.contains(QStringLiteral("кодів доступу")));
        QVERIFY(!e.dialogs.shown[0].concern.isEmpty());
        QCOMPARE(e.dialogs.shown[1].kind, QStringLiteral("information"));
        QCOMPARE(e.dialogs.shown[1].text, QStringLiteral("Пакет передачі записано в теку %1.").arg(folder));
        const QStringList files = QDir(folder).entryList(QDir::Files);
        QCOMPARE(files.contains(QStringLiteral("codes.txt")), codes);
        QCOMPARE(files.size(), codes ? 6 : 5);

        e.dialogs.saveNames.push_back(folder);
        e.dialogs.answers.push_back(false);
        e.window->handoverAction()->trigger();
        QCOMPARE(e.dialogs.shown.back().kind, QStringLiteral("error"));
        QVERIFY(e.dialogs.shown.back().text.contains(QStringLiteral("вже існує")));
        QCOMPARE(QDir(folder).entryList(QDir::Files), files);
    }

    void reportPdfIsTheOwnersOnly_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::newRow("new file") << false;
        QTest::newRow("over a file readable by everyone") << true;
    }
    // Saved as PDF from the preview with the codes shown: only its owner
    // may read it, as the command line's report.
    void reportPdfIsTheOwnersOnly()
    {
        QFETCH(bool, existing);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("report.pdf"));
        if (existing) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("old");
            f.close();
            QVERIFY(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                     | QFileDevice::ReadOther));
        }
        Editor e(8, Language::UA, true);
        e.window->printAction()->trigger();
        QPrintPreviewDialog *preview = e.window->printPreview();
        QVERIFY(preview);
        e.window->showCodesAction()->trigger();
        auto *pages = preview->findChild<QPrintPreviewWidget *>();
        QVERIFY(pages);
        // What the preview's PDF export does once its dialog has a name.
        preview->printer()->setOutputFormat(QPrinter::PdfFormat);
        preview->printer()->setOutputFileName(path);
        pages->print();
        QVERIFY(QFileInfo(path).size() > 1000);
        QCOMPARE(QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        preview->close();
    }

    // The report names where the configuration came from: new, a file
    // read, the factory settings.
    void reportNamesWhereTheConfigurationCameFrom()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("site.xml"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(factoryTemplate()) > 0);
        file.close();

        Editor e(8, Language::EN, true);
        QCOMPARE(e.window->toolbar().reportSource(), reportSourceNew(Language::EN));
        e.dialogs.openNames.push_back(path);
        QTest::mouseClick(e.window->findChild<QToolButton *>(QStringLiteral("SpeedButton4")), Qt::LeftButton);
        QCOMPARE(e.window->toolbar().reportSource(), reportSourceFile(Language::EN, QStringLiteral("site.xml")));
        const ConfigurationReport r = e.window->toolbar().report(false);
        QVERIFY(std::any_of(r.header.begin(), r.header.end(),
                            [](const auto &h) { return h.second == QStringLiteral("file site.xml"); }));
        e.dialogs.answers = {true};
        QTest::mouseClick(e.window->findChild<QToolButton *>(QStringLiteral("SpeedButton3")), Qt::LeftButton);
        QCOMPARE(e.window->toolbar().reportSource(), reportSourceFactory(Language::EN));
    }

    void closingDiscardsWithoutAQuestion()
    {
        Editor e;
        e.clickMenuRow(7);
        QPointer<EditorWindow> w = e.window;
        QVERIFY(w->close());
        QTRY_VERIFY(w.isNull());
        QVERIFY(e.dialogs.shown.empty());
    }

    void translatorRunsOnceForOtherLanguages_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("runs");
        QTest::newRow("Ukrainian keeps built-in texts") << int(Language::UA) << 0;
        QTest::newRow("Russian") << int(Language::RU) << 1;
        QTest::newRow("English") << int(Language::EN) << 1;
    }
    void translatorRunsOnceForOtherLanguages()
    {
        QFETCH(int, language);
        QFETCH(int, runs);
        test::ScriptedDialogs dialogs;
        test::RecordingProgress progress;
        NoVolumes volumes;
        auto c = std::make_unique<Configuration>(8, Language(language));
        fillDefaults(*c);
        EditorWindow w(std::move(c), dialogs, progress, volumes);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        int count = 0;
        w.translate = [&](QWidget *target) {
            QCOMPARE(target, &w);
            ++count;
        };
        w.show();
        w.hide();
        w.show();
        QCOMPARE(count, runs);
    }
};

QTEST_MAIN(EditorWindowTest)
#include "EditorWindowTest.moc"
