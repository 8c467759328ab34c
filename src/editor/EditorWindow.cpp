#include "EditorWindow.h"

#include "HandoverStep.h"
#include "logic/FindingNavigation.h"
#include "logic/EditHistory.h"
#include "logic/TableTransferLogic.h"
#include "logic/ToolbarLogic.h"
#include "logic/UnsavedChanges.h"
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
#include "model/ShownText.h"
#include "report/ReportPrinter.h"
#include "widgets/FieldNames.h"
#include "widgets/HintEcho.h"
#include "widgets/RecordGrid.h"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QTreeView>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStackedWidget>
#include <QStatusTipEvent>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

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
    : QWidget(parent), m_config(std::move(config)), m_boxes(dialogs), m_dialogs(m_boxes)
{
    setObjectName(QStringLiteral("frmolvec_vorne4"));
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(350, 600);
    setWindowTitle(QStringLiteral("Olvec VORNE 4 (OV4-1)"));
    m_modelCaption = windowTitle();

    m_nav = std::make_unique<NavigationLogic>(*m_config);
    m_toolbar = std::make_unique<ToolbarLogic>(*m_config, m_dialogs, progress, volumes);
    m_handover = std::make_unique<HandoverStep>(m_dialogs, *m_config);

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
    layout->addWidget(buildTransferNote());

    connectNavigation();
    offerTables();

    m_toolbar->setPageAreaVisible = [this](bool on) { m_pages->setVisible(on); };
    // Hidden while a document is read or written, the page area keeps its
    // room: the section menu stays where it is instead of being centred.
    QSizePolicy pagesPolicy = m_pages->sizePolicy();
    pagesPolicy.setRetainSizeWhenHidden(true);
    m_pages->setSizePolicy(pagesPolicy);
    m_toolbar->refreshPage = [this] { afterImport(); };
    m_toolbar->afterImport = [this] { afterImport(); };
    m_toolbar->showZones = [this] { showZones(); };
    m_toolbar->showOutcome = [this](const QString &text) { setTransferNote(text); };

    // Hints given only as tooltips (the window's own, the channel priority
    // buttons) reach the status line as the status tips do.
    m_hintEcho = std::make_unique<HintEcho>(this);

    // Every editor's configuration has been through the factory template.
    m_outputsPage->setGroupedByModule(true);
    m_generalPage->showEntryPage(1);
    showZones();

    // A new editor is unmodified: its first state is the one just built.
    m_history = std::make_unique<EditHistory>(*m_config);
    m_history->restored = [this] { afterRestore(); };
    m_history->stateChanged = [this] { updateEditState(); };
    m_toolbar->markUnmodified = [this] { m_history->markUnmodified(); };
    m_toolbar->verifiedWrite = [this](const QByteArray &before, const QByteArray &written) {
        m_verifiedWrite = VerifiedWrite{before, written, 0};
    };
    m_toolbar->userFileUsed = [this](const QString &path) {
        showCaption();
        emit userFileUsed(path);
    };
    watchChanges();
    updateEditState();
    // Keys go first to the section menu, never to a toolbar button that a
    // stray Space would press.
    m_menu->view()->setFocus();
    m_lastGrid = m_menu;
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && isAncestorOf(now))
            if (auto *grid = qobject_cast<RecordGrid *>(now->parentWidget()); grid && grid->view() == now)
                m_lastGrid = grid;
    });
    m_boxes.afterBox = [this] { returnFocusAfterBox(); };
}

// After a box the focus goes back to the row the person worked on, not to
// the button that opened the box, where the next Space would press it again.
// A field keeps it, and so does an open panel.
void EditorWindow::returnFocusAfterBox()
{
    QWidget *f = focusWidget();
    if (f && f->isVisible() && !qobject_cast<QAbstractButton *>(f))
        return;
    if (f && f->isVisible())
        for (QWidget *w = f->parentWidget(); w && w != this; w = w->parentWidget())
            if (auto *grid = qobject_cast<RecordGrid *>(w); grid && grid->detailHolder()
                                                          && grid->detailHolder()->isAncestorOf(f))
                return;
    RecordGrid *grid = m_lastGrid;
    if (!grid || !grid->isVisible())
        grid = m_menu;
    grid->view()->setFocus(Qt::OtherFocusReason);
}

EditorWindow::~EditorWindow()
{
    // The preview paints from the configuration with the window's printer.
    delete m_preview.data();
    // No echo to a window half taken down, and no more steps.
    m_hintEcho.reset();
    disconnect(qApp, nullptr, this, nullptr);
    qApp->removeEventFilter(this);
    m_history.reset();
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
    // Shown as a picture only; the text names the button to screen readers
    // and is translated with the hint.
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setText(text);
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
    connect(b6, &QToolButton::clicked, this, &EditorWindow::writeToPanel);
    connect(b2, &QToolButton::clicked, this, &EditorWindow::readFromPanel);
    connect(b3, &QToolButton::clicked, this, [this] { transfer([this] { m_toolbar->factoryReset(); }); });
    connect(b5, &QToolButton::clicked, this, &EditorWindow::saveFileAs);
    connect(b4, &QToolButton::clicked, this, &EditorWindow::openFile);
    // Left of the toolbar, which keeps the strip's right end.
    auto *matrix = toolButton(strip, "btnCauseEffect", "Причина і наслідок", QStyle::SP_FileDialogDetailedView);
    connect(matrix, &QToolButton::clicked, this, [this] { openCauseEffect(); });
    l->addWidget(matrix);
    QToolButton *compare = buildCompareButton(strip);
    l->addWidget(compare);
    l->addWidget(buildHistoryButtons(strip));
    l->addWidget(bar);
    // Tab goes through the strip from left to right, as it is seen.
    QWidget *order[] = {check, matrix, compare, m_undoButton, m_redoButton, b6, b2, b3, b5, b4};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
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
        connect(a, &QAction::triggered, this, [this, run] { transfer([this, run] { (m_toolbar.get()->*run)(); }); });
    };
    item("actCompareFile", "Порівняти з файлом", &ToolbarLogic::compareWithFile);
    item("actCompareDevice", "Порівняти з приладом", &ToolbarLogic::compareWithDevice);
    item("actOpenBackup", "Відкрити резервну копію приладу", &ToolbarLogic::openBackup);
    b->setMenu(menu);
    return b;
}

QWidget *EditorWindow::buildHistoryButtons(QWidget *parent)
{
    // Beside the toolbar, which keeps its own width and buttons.
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("PanelHistory"));
    auto *bl = new QHBoxLayout(box);
    bl->setContentsMargins(4, 0, 4, 0);
    bl->setSpacing(4);
    m_undoButton = toolButton(box, "btnUndo", "Скасувати останню зміну (Ctrl+Z)", QStyle::SP_ArrowBack);
    m_redoButton = toolButton(box, "btnRedo", "Повторити скасовану зміну (Ctrl+Shift+Z, Ctrl+Y)",
                              QStyle::SP_ArrowForward);
    bl->addWidget(m_undoButton);
    bl->addWidget(m_redoButton);
    connect(m_undoButton, &QToolButton::clicked, this, [this] { undo(); });
    connect(m_redoButton, &QToolButton::clicked, this, [this] { redo(); });

    // The platform's keys, anywhere in the window; a text field keeps them
    // for its own text.
    auto *undoAction = new QAction(this);
    undoAction->setObjectName(QStringLiteral("actUndo"));
    undoAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z)});
    auto *redoAction = new QAction(this);
    redoAction->setObjectName(QStringLiteral("actRedo"));
    redoAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    for (QAction *a : {undoAction, redoAction}) {
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
    }
    connect(undoAction, &QAction::triggered, this, [this] { undo(); });
    connect(redoAction, &QAction::triggered, this, [this] { redo(); });
    return box;
}

void EditorWindow::watchChanges()
{
    // Every confirmed change ends in a table or in the settings: a table
    // says so at once, a settings field when the person leaves it.
    const auto changed = [this](int) { scheduleCheckpoint(); };
    Configuration &c = *m_config;
    c.forEachDocumentTable([&](const char *, auto &t) { t.onChanged(changed); });
    connect(qApp, &QApplication::focusChanged, this, [this] {
        if (m_history)
            m_history->endGroup();
        scheduleCheckpoint();
    });
    // A key, a click or a turn of the wheel in this window may have changed
    // a setting.
    qApp->installEventFilter(this);
}

bool EditorWindow::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::KeyPress && m_menu && watched == m_menu->view()) {
        const auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Up && !(k->modifiers() & ~Qt::KeypadModifier)) {
            m_nav->menuStepUp();
            return true;
        }
    }
    const QEvent::Type t = e->type();
    if ((t == QEvent::KeyRelease || t == QEvent::MouseButtonRelease || t == QEvent::Wheel || t == QEvent::Drop
         || t == QEvent::InputMethod)
        && watched->isWidgetType()
        && isAncestorOf(static_cast<QWidget *>(watched)))
        scheduleCheckpoint();
    return QWidget::eventFilter(watched, e);
}

void EditorWindow::scheduleCheckpoint()
{
    if (m_checkpointPending || !m_history)
        return;
    m_checkpointPending = true;
    // After the handler that changed the tables has run to its end.
    QTimer::singleShot(0, this, [this] {
        m_checkpointPending = false;
        // A box asked in the middle of a handler: the handler goes on when it
        // closes, and the focus coming back calls again.
        if (QApplication::activeModalWidget() || !m_history)
            return;
        checkpoint();
    });
}

void EditorWindow::checkpoint()
{
    if (m_history->checkpoint())
        setTransferNote({});
    else
        updateEditState();
}

void EditorWindow::undo()
{
    leaveTypedField();
    if (m_history->undo())
        setTransferNote({});
}

void EditorWindow::redo()
{
    leaveTypedField();
    if (m_history->redo())
        setTransferNote({});
}

QLabel *EditorWindow::buildTransferNote()
{
    // The outcome of the last write stays here, out of the hints' way,
    // selectable so that the backup's path can be copied.
    m_note = new QLabel(m_body);
    m_note->setObjectName(QStringLiteral("lblTransferNote"));
    m_note->setTextFormat(Qt::PlainText);
    m_note->setWordWrap(true);
    m_note->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_note->setContentsMargins(6, 3, 6, 3);
    m_note->setFrameShape(QFrame::StyledPanel);
    m_note->hide();
    return m_note;
}

void EditorWindow::setTransferNote(const QString &text)
{
    m_note->setText(text);
    m_note->setVisible(!text.isEmpty());
}

void EditorWindow::transfer(const std::function<void()> &run)
{
    // Another transfer replaces what the last one said.
    setTransferNote({});
    run();
    showCaption();
}

void EditorWindow::openFile()
{
    transfer([this] { m_toolbar->LoadFromDevice(); });
}

void EditorWindow::saveFile()
{
    transfer([this] { m_toolbar->saveAgain(); });
}

void EditorWindow::saveFileAs()
{
    transfer([this] { m_toolbar->LoadToDevice(); });
}

void EditorWindow::readFromPanel()
{
    transfer([this] { m_toolbar->readFromDevice(); });
}

void EditorWindow::writeToPanel()
{
    transfer([this] { m_toolbar->writeToDevice(); });
}

void EditorWindow::showCaption()
{
    // Two editors of the same model are told apart by their files.
    QString text = m_modelCaption;
    if (const QString &file = m_toolbar->userFile(); !file.isEmpty())
        text += QStringLiteral(" — ") + QFileInfo(file).fileName();
    setWindowTitle(m_captionMarked ? text + QLatin1Char('*') : text);
}

// The undo buttons take no focus: a field still being typed in is left
// first, so that what leaving it puts right (a value brought within its
// range) ends the step, and no step holds a value the field refuses.
void EditorWindow::leaveTypedField()
{
    QWidget *f = focusWidget();
    if (!f || !isAncestorOf(f) || !qobject_cast<QLineEdit *>(f))
        return;
    RecordGrid *grid = m_lastGrid && m_lastGrid->isVisible() ? m_lastGrid.data() : m_menu;
    grid->view()->setFocus(Qt::OtherFocusReason);
}

void EditorWindow::offerTables()
{
    m_tables = std::make_unique<TableTransferLogic>(*m_config, m_dialogs);
    const std::pair<RecordGrid *, TableSection> grids[] = {{m_zonesPage->grid(), TableSection::Zones},
                                                           {m_outputsPage->grid(), TableSection::Outputs},
                                                           {m_usersPage->grid(), TableSection::Users},
                                                           {m_scenariosPage->scenarioGrid(), TableSection::Scenarios}};
    for (const auto &[grid, section] : grids) {
        QTreeView *view = grid->view();
        const TableSection s = section;
        auto *exportAction = new QAction(QStringLiteral("Експорт у CSV…"), view);
        exportAction->setObjectName(QStringLiteral("actTableExport"));
        connect(exportAction, &QAction::triggered, this, [this, s] { m_tables->exportSection(s); });
        auto *importAction = new QAction(QStringLiteral("Імпорт з CSV…"), view);
        importAction->setObjectName(QStringLiteral("actTableImport"));
        connect(importAction, &QAction::triggered, this,
                [this, s] { afterTableImport(m_tables->importSection(s)); });
        // Rows copied from a spreadsheet fill the grid from its current row down.
        auto *pasteAction = new QAction(QStringLiteral("Вставити рядки з таблиці"), view);
        pasteAction->setObjectName(QStringLiteral("actTablePaste"));
        pasteAction->setShortcut(QKeySequence::Paste);
        pasteAction->setShortcutContext(Qt::WidgetShortcut);
        connect(pasteAction, &QAction::triggered, this, [this, s] {
            afterTableImport(m_tables->paste(s, QGuiApplication::clipboard()->text()));
        });
        view->addActions({exportAction, importAction, pasteAction});
        view->setContextMenuPolicy(Qt::ActionsContextMenu);
    }
}

void EditorWindow::afterTableImport(bool changed)
{
    // The tables changed as a whole: the sections show them as after undo,
    // and the next checkpoint makes the import one step.
    if (changed)
        afterRestore();
}

void EditorWindow::afterRestore()
{
    // The section stays; its panels close and its grids show the state.
    for (RecordGrid *g : m_pages->findChildren<RecordGrid *>())
        g->closeDetail();
    afterImport();
}

bool EditorWindow::isModified() const
{
    return m_history->isModified();
}

QString EditorWindow::caption() const
{
    QString t = windowTitle();
    if (m_captionMarked)
        t.chop(1);
    return t;
}

void EditorWindow::updateEditState()
{
    const bool modified = m_history->isModified();
    if (modified != m_captionMarked) {
        const QString base = caption();
        m_captionMarked = modified;
        setWindowTitle(modified ? base + QLatin1Char('*') : base);
    }
    m_undoButton->setEnabled(m_history->canUndo());
    m_redoButton->setEnabled(m_history->canRedo());
}

bool EditorWindow::saveToFile()
{
    return m_toolbar->LoadToDevice();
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
    l->addWidget(buildHandoverButton(panel));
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

QWidget *EditorWindow::buildHandoverButton(QWidget *parent)
{
    const QString pack = QStringLiteral("Пакет передачі…");
    m_handoverAction = new QAction(style()->standardIcon(QStyle::SP_DirIcon), pack, this);
    m_handoverAction->setObjectName(QStringLiteral("actHandoverPack"));
    m_handoverAction->setStatusTip(pack);
    addAction(m_handoverAction);
    connect(m_handoverAction, &QAction::triggered, this, [this] { writeHandoverPack(); });
    auto *b = new QToolButton(parent);
    b->setObjectName(QStringLiteral("btnHandoverPack"));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    b->setDefaultAction(m_handoverAction);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return b;
}

void EditorWindow::writeHandoverPack()
{
    m_handover->run(m_toolbar->reportSource());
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
    m_config->mtMenu.locateId(1);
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
        placeBesideTheStrip(m_checkResults);
    }
    m_checkResults->setFindings(olvec::checkConfiguration(*m_config));
    m_checkResults->show();
    m_checkResults->raise();
}

void EditorWindow::placeBesideTheStrip(QWidget *w) const
{
    // At the editor's right, below its title strip and toolbar, inside the
    // screen: the findings beside the sections they lead to.
    const QRect editor(mapToGlobal(QPoint(0, 0)), size());
    QRect r(QPoint(0, 0), w->size());
    r.moveTopRight(QPoint(editor.right() - 16, editor.top() + titleHeight + 16));
    if (const QScreen *screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        r.moveRight(std::min(r.right(), area.right()));
        r.moveLeft(std::max(r.left(), area.left()));
        r.moveBottom(std::min(r.bottom(), area.bottom()));
        r.moveTop(std::max(r.top(), area.top()));
    }
    w->move(r.topLeft());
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
        m_modelCaption = text;
        showCaption();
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
    nameFieldsByLabels(this);
    nameButtonsByHints(this);
}

void EditorWindow::closeEvent(QCloseEvent *e)
{
    // An unmodified editor closes without a word; a modified one asks.
    if (!m_discardAllowed && isModified()
        && !UnsavedChanges::confirmDiscard(m_dialogs, m_config->language(),
                                           {{caption(), [this] { return saveToFile(); }}})) {
        e->ignore();
        return;
    }
    e->accept();
    emit closing();
}

} // namespace olvec
