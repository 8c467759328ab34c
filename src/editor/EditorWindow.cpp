#include "EditorWindow.h"

#include "logic/FindingNavigation.h"
#include "logic/ToolbarLogic.h"
#include "model/Configuration.h"
#include "model/ModelTexts.h"
#include "pages/CheckResultsWindow.h"
#include "pages/CauseEffectWindow.h"
#include "pages/CommunicatorPage.h"
#include "pages/EventLogPage.h"
#include "pages/GeneralSettingsPage.h"
#include "pages/ModulesPage.h"
#include "pages/OutputsPage.h"
#include "pages/ScenariosPage.h"
#include "pages/UsersPage.h"
#include "pages/ZonesPage.h"
#include "report/ReportPrinter.h"
#include "widgets/HintEcho.h"
#include "widgets/RecordGrid.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStackedWidget>
#include <QStatusTipEvent>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace olvec {

namespace {
constexpr int titleHeight = 41;
constexpr int toolbarWidth = 199;
constexpr int menuWidth = 209;
constexpr int buttonSize = 30;
const QColor headingColor(0, 128, 0);
} // namespace

EditorWindow::EditorWindow(std::unique_ptr<Configuration> config, Dialogs &dialogs, ProgressView &progress,
                           VolumeSource &volumes, QWidget *parent)
    : QWidget(parent), m_config(std::move(config)), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("frmolvec_vorne4"));
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(350, 600);
    setWindowTitle(QStringLiteral("Olvec VORNE 4 (OV4-1)"));

    m_nav = std::make_unique<NavigationLogic>(*m_config);
    m_toolbar = std::make_unique<ToolbarLogic>(*m_config, dialogs, progress, volumes);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_body = new QWidget(this);
    outer->addWidget(m_body);
    auto *layout = new QVBoxLayout(m_body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildTitleStrip());
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(buildMenu());
    row->addWidget(buildPages(), 1);
    layout->addLayout(row, 1);

    connectNavigation();

    m_toolbar->setPageAreaVisible = [this](bool on) { m_pages->setVisible(on); };
    m_toolbar->refreshPage = [this] { afterImport(); };
    m_toolbar->afterImport = [this] { afterImport(); };
    m_toolbar->showZones = [this] { showZones(); };
    m_toolbar->showStatus = [this](const QString &text) {
        // The frame's status line shows status tips.
        QStatusTipEvent e(text);
        QCoreApplication::sendEvent(this, &e);
    };

    // Hints given only as tooltips (the window's own, the channel priority
    // buttons) reach the status line as the status tips do.
    m_hintEcho = std::make_unique<HintEcho>(this);

    // Every editor's configuration has been through the factory template.
    m_outputsPage->setGroupedByModule(true);
    m_generalPage->showEntryPage(1);
    showZones();
}

EditorWindow::~EditorWindow()
{
    // The preview paints from the configuration with the window's printer.
    delete m_preview.data();
    // No echo to a window half taken down.
    m_hintEcho.reset();
    // It listens to the tables too.
    delete m_causeEffect;
    // The grids listen to the tables: they go before the configuration.
    delete m_body;
    m_body = nullptr;
}

QToolButton *EditorWindow::toolButton(QWidget *parent, const char *name, const char *hint, int icon)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFixedSize(buttonSize, buttonSize);
    b->setAutoRaise(true);
    b->setIcon(style()->standardIcon(QStyle::StandardPixmap(icon)));
    const QString text = QString::fromUtf8(hint);
    b->setToolTip(text);
    b->setStatusTip(text);
    return b;
}

QWidget *EditorWindow::buildTitleStrip()
{
    auto *strip = new QFrame(m_body);
    strip->setObjectName(QStringLiteral("Panel2"));
    strip->setFixedHeight(titleHeight);
    strip->setAutoFillBackground(true);
    QPalette pal = strip->palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 128));
    strip->setPalette(pal);
    auto *l = new QHBoxLayout(strip);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);

    m_title = new QLabel(QStringLiteral(" Olvec VORNE 4  (OV4-1)"), strip);
    m_title->setObjectName(QStringLiteral("TitleText"));
    m_title->setAlignment(Qt::AlignCenter);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(24);
    m_title->setFont(f);
    QPalette tp = m_title->palette();
    tp.setColor(QPalette::WindowText, Qt::white);
    m_title->setPalette(tp);
    l->addWidget(m_title, 1);

    // The check sits beside the transfer buttons, which keep their bar.
    auto *check = toolButton(strip, "btnCheckConfiguration", "Перевірити конфігурацію",
                             QStyle::SP_FileDialogContentsView);
    connect(check, &QToolButton::clicked, this, [this] { checkConfiguration(); });
    l->addWidget(check);

    auto *bar = new QWidget(strip);
    bar->setObjectName(QStringLiteral("Panel3"));
    bar->setFixedWidth(toolbarWidth);
    auto *bl = new QHBoxLayout(bar);
    bl->setContentsMargins(4, 0, 4, 0);
    bl->setSpacing(4);
    auto *b7 = toolButton(bar, "SpeedButton7", "", QStyle::SP_FileIcon);
    b7->hide();
    bl->addWidget(b7);
    auto *b6 = toolButton(bar, "SpeedButton6", "Завантаження даних в прилад", QStyle::SP_ArrowRight);
    auto *b2 = toolButton(bar, "SpeedButton2", "Завантаження даних з приладу", QStyle::SP_ArrowLeft);
    auto *b3 = toolButton(bar, "SpeedButton3", "Заводські налаштування", QStyle::SP_BrowserReload);
    auto *b5 = toolButton(bar, "SpeedButton5", "Завантаження даних в файл", QStyle::SP_DialogSaveButton);
    auto *b4 = toolButton(bar, "SpeedButton4", "Завантаження даних з файлу", QStyle::SP_DialogOpenButton);
    for (auto *b : {b6, b2, b3, b5, b4})
        bl->addWidget(b);
    bl->addStretch(1);
    connect(b6, &QToolButton::clicked, this, [this] { m_toolbar->writeToDevice(); });
    connect(b2, &QToolButton::clicked, this, [this] { m_toolbar->readFromDevice(); });
    connect(b3, &QToolButton::clicked, this, [this] { m_toolbar->factoryReset(); });
    connect(b5, &QToolButton::clicked, this, [this] { m_toolbar->LoadToDevice(); });
    connect(b4, &QToolButton::clicked, this, [this] { m_toolbar->LoadFromDevice(); });
    // Left of the toolbar, which keeps the strip's right end.
    auto *matrix = toolButton(strip, "btnCauseEffect", "Причина і наслідок", QStyle::SP_FileDialogDetailedView);
    connect(matrix, &QToolButton::clicked, this, [this] { openCauseEffect(); });
    l->addWidget(matrix);
    l->addWidget(buildCompareButton(strip));
    l->addWidget(bar);
    return strip;
}

QToolButton *EditorWindow::buildCompareButton(QWidget *parent)
{
    // Beside the toolbar, whose buttons and width are the panel's own.
    auto *b = toolButton(parent, "SpeedButtonCompare", "Порівняння та резервні копії",
                         QStyle::SP_FileDialogContentsView);
    b->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(b);
    menu->setObjectName(QStringLiteral("pmCompare"));
    const auto item = [&](const char *name, const char *text, void (ToolbarLogic::*run)()) {
        QAction *a = menu->addAction(QString::fromUtf8(text));
        a->setObjectName(QString::fromLatin1(name));
        a->setStatusTip(a->text());
        connect(a, &QAction::triggered, this, [this, run] { (m_toolbar.get()->*run)(); });
    };
    item("actCompareFile", "Порівняти з файлом", &ToolbarLogic::compareWithFile);
    item("actCompareDevice", "Порівняти з приладом", &ToolbarLogic::compareWithDevice);
    item("actOpenBackup", "Відкрити резервну копію приладу", &ToolbarLogic::openBackup);
    b->setMenu(menu);
    return b;
}

QWidget *EditorWindow::buildMenu()
{
    auto *panel = new QWidget(m_body);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFixedWidth(menuWidth);
    auto *l = new QVBoxLayout(panel);
    l->setContentsMargins(0, 0, 0, 0);
    m_menu = new RecordGrid(m_config->mtMenu,
                            {{QStringLiteral("NAME"), gridTitle(texts::Grid::Menu, "NAME", m_config->language()), 0,
                              false}},
                            panel);
    m_menu->setObjectName(QStringLiteral("DBGridEh1"));
    m_menu->setScrollBarsVisible(false);
    m_menu->view()->setTextElideMode(Qt::ElideNone);
    const Configuration *c = m_config.get();
    // Group headings in green, everything else in the normal text colour.
    m_menu->setRowColor([c](int raw) { return c->mtMenu.at(raw).IDCOLOR == 1 ? headingColor : QColor(); });
    l->addWidget(m_menu);
    l->addWidget(buildPrintButton(panel));
    return panel;
}

QWidget *EditorWindow::buildPrintButton(QWidget *parent)
{
    const QString print = QStringLiteral("Друк конфігурації…");
    m_printAction = new QAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView), print, this);
    m_printAction->setObjectName(QStringLiteral("actPrintConfiguration"));
    m_printAction->setShortcut(QKeySequence::Print);
    m_printAction->setStatusTip(print);
    addAction(m_printAction);
    connect(m_printAction, &QAction::triggered, this, [this] { openPrintPreview(); });

    const QString codes = QStringLiteral("Показати коди доступу і PIN-коди");
    m_showCodesAction = new QAction(codes, this);
    m_showCodesAction->setObjectName(QStringLiteral("actShowCodes"));
    m_showCodesAction->setCheckable(true);
    m_showCodesAction->setStatusTip(codes);

    auto *b = new QToolButton(parent);
    b->setObjectName(QStringLiteral("btnPrintConfiguration"));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    b->setDefaultAction(m_printAction);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return b;
}

QPrintPreviewDialog *EditorWindow::printPreview() const
{
    return m_preview.data();
}

void EditorWindow::openPrintPreview()
{
    if (m_preview) {
        m_preview->raise();
        m_preview->activateWindow();
        return;
    }
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        ReportPrinter::setUp(*m_printer);
    }
    m_printer->setDocName(QStringLiteral("Olvec VORNE %1").arg(m_config->modelSize()));
    // Codes stay hidden until asked for, each time the preview opens.
    m_showCodesAction->setChecked(false);
    auto *dialog = new QPrintPreviewDialog(m_printer.get(), this);
    dialog->setObjectName(QStringLiteral("printConfigurationPreview"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto *pages = dialog->findChild<QPrintPreviewWidget *>();
    if (auto *bar = dialog->findChild<QToolBar *>()) {
        bar->addSeparator();
        bar->addAction(m_showCodesAction);
    }
    connect(m_showCodesAction, &QAction::toggled, dialog, [pages] {
        if (pages)
            pages->updatePreview();
    });
    connect(dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *printer) {
        ReportPrinter(m_toolbar->report(m_showCodesAction->isChecked())).paint(*printer);
    });
    m_preview = dialog;
    // Modal to the editor, without blocking the caller.
    dialog->open();
}

QWidget *EditorWindow::buildPages()
{
    m_pages = new QStackedWidget(m_body);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    Configuration &c = *m_config;
    // Page order of the page control; the section numbers are the menu's.
    m_eventLogPage = new EventLogPage(c, m_dialogs, m_pages);
    m_commPage = new CommunicatorPage(c, m_dialogs, m_pages);
    m_scenariosPage = new ScenariosPage(c, m_dialogs, m_pages);
    m_zonesPage = new ZonesPage(c, m_dialogs, m_pages);
    m_outputsPage = new OutputsPage(c, m_dialogs, m_pages);
    m_usersPage = new UsersPage(c, m_dialogs, m_pages);
    m_cloudPage = new QWidget(m_pages);
    m_cloudPage->setObjectName(QStringLiteral("TabSheet7"));
    m_cloudPage->setWindowTitle(QStringLiteral("Olvec CLOUD"));
    m_modulesPage = new ModulesPage(c, m_dialogs, m_pages);
    m_generalPage = new GeneralSettingsPage(c, m_dialogs, m_pages);
    for (QWidget *p : {static_cast<QWidget *>(m_zonesPage), static_cast<QWidget *>(m_outputsPage),
                       static_cast<QWidget *>(m_generalPage), static_cast<QWidget *>(m_commPage),
                       static_cast<QWidget *>(m_scenariosPage), static_cast<QWidget *>(m_usersPage),
                       static_cast<QWidget *>(m_modulesPage), static_cast<QWidget *>(m_eventLogPage), m_cloudPage})
        m_pages->addWidget(p);
    return m_pages;
}

QWidget *EditorWindow::pageOf(EditorSection s) const
{
    switch (s) {
    case EditorSection::Zones: return m_zonesPage;
    case EditorSection::Outputs: return m_outputsPage;
    case EditorSection::GeneralSettings: return m_generalPage;
    case EditorSection::Communicator: return m_commPage;
    case EditorSection::Scenarios: return m_scenariosPage;
    case EditorSection::Users: return m_usersPage;
    case EditorSection::Modules: return m_modulesPage;
    case EditorSection::EventLog: return m_eventLogPage;
    case EditorSection::Cloud: return m_cloudPage;
    case EditorSection::None: break;
    }
    return nullptr;
}

void EditorWindow::connectNavigation()
{
    m_nav->showPage = [this](EditorSection s) { showPage(s); };
    m_nav->closeOutputPanel = [this] { m_outputsPage->grid()->closeDetail(); };
    m_nav->outputConfirm = [this] { m_outputsPage->confirmCurrent(); };
    m_nav->closeScenarioPanels = [this] { m_scenariosPage->closePanels(); };
    m_nav->scenarioReaction = [this] { m_scenariosPage->scenarioReaction(); };
    m_nav->applyCommunicatorVisibility = [this](const CommunicatorVisibility &) { m_commPage->showPage(); };
    m_nav->generalSettingsReaction = [this] { m_generalPage->generalSettingsReaction(); };
}

void EditorWindow::showPage(EditorSection s)
{
    if (QWidget *p = pageOf(s))
        m_pages->setCurrentWidget(p);
}

void EditorWindow::showZones()
{
    m_config->mtMenu.locate([](const MenuRecord &r) { return r.ID == 1; });
}

void EditorWindow::afterImport()
{
    m_zonesPage->reload();
    m_outputsPage->reload();
    m_modulesPage->reload();
    m_commPage->reload();
    m_usersPage->reload();
    m_scenariosPage->reload();
    m_generalPage->reload();
}

void EditorWindow::checkConfiguration()
{
    if (!m_checkResults) {
        m_checkResults = new CheckResultsWindow(m_config->language(), this);
        m_checkResults->onActivated = [this](const CheckFinding &f) {
            goToFinding(*m_config, f);
            activateWindow();
        };
        if (m_config->language() != Language::UA && translate)
            translate(m_checkResults);
    }
    m_checkResults->setFindings(olvec::checkConfiguration(*m_config));
    m_checkResults->show();
    m_checkResults->raise();
}

CauseEffectWindow *EditorWindow::causeEffectWindow() const
{
    return m_causeEffect;
}

void EditorWindow::openCauseEffect()
{
    if (!m_causeEffect) {
        m_causeEffect = new CauseEffectWindow(*m_config, this);
        if (m_config->language() != Language::UA && translate)
            translate(m_causeEffect);
    }
    m_causeEffect->show();
    m_causeEffect->raise();
    m_causeEffect->activateWindow();
}

void EditorWindow::VersionFirmware(int fw)
{
    m_selectFirmware = fw;
    if (fw == 4 || fw == 8 || fw == 16) {
        const QString text = QStringLiteral(" Olvec VORNE %1  (VORNE%1_1)").arg(fw);
        setWindowTitle(text);
        setToolTip(text);
        m_title->setText(text);
    }
}

void EditorWindow::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    if (m_config->language() != Language::UA && translate)
        translate(this);
}

void EditorWindow::closeEvent(QCloseEvent *e)
{
    // Nothing is asked and nothing is saved.
    e->accept();
}

} // namespace olvec
