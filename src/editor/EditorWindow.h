#pragma once

#include "logic/AfterBoxDialogs.h"
#include "logic/NavigationLogic.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QPrintPreviewDialog;
class QPrinter;
class QStackedWidget;
class QToolButton;

namespace olvec {

class CheckResultsWindow;
class CauseEffectWindow;
class CommunicatorPage;
class EditHistory;
class Configuration;
class Dialogs;
class EventLogPage;
class GeneralSettingsPage;
class HandoverStep;
class HintEcho;
class ModulesPage;
class OutputsPage;
class ProgressView;
class RecordGrid;
class ScenariosPage;
class TableTransferLogic;
class ToolbarLogic;
class UsersPage;
class VolumeSource;
class ZonesPage;

// The configuration editor: one configuration, its navigation menu, the
// section pages and the toolbar. Closing it discards the configuration.
class EditorWindow : public QWidget {
    Q_OBJECT
public:
    EditorWindow(std::unique_ptr<Configuration> config, Dialogs &dialogs, ProgressView &progress,
                 VolumeSource &volumes, QWidget *parent = nullptr);
    ~EditorWindow() override;

    // Records the firmware variant (4, 8 or 16) and sets the caption, hint
    // and title strip to " Olvec VORNE 16  (VORNE16_1)" and the like.
    void VersionFirmware(int fw);
    int selectFirmware() const { return m_selectFirmware; }

    Configuration &configuration() { return *m_config; }
    // The last write to the panel that was verified: its file before and
    // after, and the modification record made of it (0: none yet).
    struct VerifiedWrite {
        QByteArray before;
        QByteArray written;
        qint64 record = 0;
    };
    VerifiedWrite *lastVerifiedWrite() { return m_verifiedWrite ? &*m_verifiedWrite : nullptr; }

    // Translates the window's texts from the language catalog; run once,
    // when the window is first shown in Russian or English.
    std::function<void(QWidget *)> translate;

    // Shows the cause-and-effect matrix window, made on first use.
    void openCauseEffect();
    CauseEffectWindow *causeEffectWindow() const;

    // Locates the zones entry of the menu, which shows the zones page.
    void showZones();
    // After a document was read: the pages show what the tables now hold.
    void afterImport();
    // "Перевірити конфігурацію": runs the configuration check and shows its
    // findings in the results window, opened on first use.
    void checkConfiguration();
    CheckResultsWindow *checkResults() const { return m_checkResults; }

    // Undo and redo, and whether the configuration differs from what was
    // last loaded, saved or written; the caption then ends in "*".
    EditHistory &history() { return *m_history; }
    bool isModified() const;
    // The caption without the modified mark.
    QString caption() const;
    // Makes the changes of the handler just run one step of the history
    // and brings the caption and the undo buttons up to date.
    void checkpoint();
    void undo();
    void redo();
    // The question about unsaved changes has been answered elsewhere (the
    // main window, the language switch): closing asks nothing more.
    void allowDiscard() { m_discardAllowed = true; }
    // The save-to-a-file transfer; true once the file was written.
    bool saveToFile();

    // The transfers of the toolbar and the File menu, on this editor.
    void openFile();
    void saveFile(); // to the user file last used, or as saveFileAs
    void saveFileAs();
    void readFromPanel();
    void writeToPanel();

    NavigationLogic &navigation() { return *m_nav; }
    ToolbarLogic &toolbar() { return *m_toolbar; }
    QStackedWidget *pageArea() const { return m_pages; }
    RecordGrid *menuGrid() const { return m_menu; }
    QLabel *titleText() const { return m_title; }
    // What the last write said of its outcome and the backup, until the
    // person works on: an edit, undo or redo, another transfer.
    QLabel *transferNote() const { return m_note; }
    QToolButton *undoButton() const { return m_undoButton; }
    QToolButton *redoButton() const { return m_redoButton; }
    ZonesPage *zonesPage() const { return m_zonesPage; }
    OutputsPage *outputsPage() const { return m_outputsPage; }
    GeneralSettingsPage *generalSettingsPage() const { return m_generalPage; }
    CommunicatorPage *communicatorPage() const { return m_commPage; }
    ScenariosPage *scenariosPage() const { return m_scenariosPage; }
    UsersPage *usersPage() const { return m_usersPage; }
    ModulesPage *modulesPage() const { return m_modulesPage; }
    EventLogPage *eventLogPage() const { return m_eventLogPage; }
    QWidget *cloudPage() const { return m_cloudPage; }
    // The page of a section, or nullptr.
    QWidget *pageOf(EditorSection s) const;

    // "Друк конфігурації…": the whole configuration in the print preview,
    // which prints it or saves it as PDF.
    QAction *printAction() const { return m_printAction; }
    // In the preview's tool bar: the access codes and PINs in clear.
    QAction *showCodesAction() const { return m_showCodesAction; }
    // "Пакет передачі…": asks for a new folder, whether to add the codes
    // sheet and which site's history goes along, writes the hand-over pack
    // there and says where.
    QAction *handoverAction() const { return m_handoverAction; }
    HandoverStep &handover() { return *m_handover; }
    void writeHandoverPack();
    QPrintPreviewDialog *printPreview() const;
    void openPrintPreview();
signals:
    // The window is about to close for good.
    void closing();
    // A user file was opened or saved.
    void userFileUsed(const QString &path);

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    QWidget *buildTitleStrip();
    QWidget *buildMenu();
    QToolButton *buildCompareButton(QWidget *parent);
    QWidget *buildPrintButton(QWidget *parent);
    QWidget *buildHandoverButton(QWidget *parent);
    QWidget *buildPages();
    QToolButton *toolButton(QWidget *parent, const char *name, const char *hint, int icon);
    void connectNavigation();
    void showPage(EditorSection s);
    QWidget *buildHistoryButtons(QWidget *parent);
    void watchChanges();
    void scheduleCheckpoint();
    void afterRestore();
    void updateEditState();
    void returnFocusAfterBox();
    QLabel *buildTransferNote();
    void setTransferNote(const QString &text);
    void transfer(const std::function<void()> &run);
    // The model's caption and the name of the user file last used.
    void showCaption();
    void placeBesideTheStrip(QWidget *w) const;
    void leaveTypedField();
    // Export, import and paste of rows on the zones, outputs, users and
    // scenarios grids.
    void offerTables();
    void afterTableImport(bool changed);

    std::unique_ptr<Configuration> m_config;
    // Every box of this editor passes here, so that the focus comes back.
    AfterBoxDialogs m_boxes;
    Dialogs &m_dialogs;
    // The grid the person last worked in.
    QPointer<RecordGrid> m_lastGrid;
    std::unique_ptr<NavigationLogic> m_nav;
    std::unique_ptr<ToolbarLogic> m_toolbar;
    std::unique_ptr<HandoverStep> m_handover;
    std::optional<VerifiedWrite> m_verifiedWrite;
    std::unique_ptr<HintEcho> m_hintEcho;
    std::unique_ptr<EditHistory> m_history;
    std::unique_ptr<TableTransferLogic> m_tables;
    bool m_checkpointPending = false;
    bool m_captionMarked = false;
    bool m_discardAllowed = false;
    QToolButton *m_undoButton = nullptr;
    QToolButton *m_redoButton = nullptr;
    int m_selectFirmware = 0;
    QString m_modelCaption;
    bool m_shownOnce = false;

    QWidget *m_body = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_note = nullptr;
    RecordGrid *m_menu = nullptr;
    QStackedWidget *m_pages = nullptr;
    ZonesPage *m_zonesPage = nullptr;
    OutputsPage *m_outputsPage = nullptr;
    GeneralSettingsPage *m_generalPage = nullptr;
    CommunicatorPage *m_commPage = nullptr;
    ScenariosPage *m_scenariosPage = nullptr;
    UsersPage *m_usersPage = nullptr;
    ModulesPage *m_modulesPage = nullptr;
    EventLogPage *m_eventLogPage = nullptr;
    QWidget *m_cloudPage = nullptr;
    CheckResultsWindow *m_checkResults = nullptr;
    QPointer<CauseEffectWindow> m_causeEffect;

    QAction *m_printAction = nullptr;
    QAction *m_showCodesAction = nullptr;
    QAction *m_handoverAction = nullptr;
    std::unique_ptr<QPrinter> m_printer;
    QPointer<QPrintPreviewDialog> m_preview;
};

} // namespace olvec
