#pragma once

#include <QWidget>

#include <memory>

namespace olvec {

class Configuration;
class Dialogs;
class ProgressView;
class VolumeSource;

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

private:
    std::unique_ptr<Configuration> m_config;
    int m_selectFirmware = 0;
};

} // namespace olvec
