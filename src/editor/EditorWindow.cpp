#include "EditorWindow.h"

#include "model/Configuration.h"

// Replaced by the real editor window.
namespace olvec {

EditorWindow::EditorWindow(std::unique_ptr<Configuration> config, Dialogs &, ProgressView &, VolumeSource &,
                           QWidget *parent)
    : QWidget(parent), m_config(std::move(config))
{
}

EditorWindow::~EditorWindow() = default;

void EditorWindow::VersionFirmware(int fw)
{
    m_selectFirmware = fw;
    if (fw == 4 || fw == 8 || fw == 16) {
        const QString text = QStringLiteral(" Olvec VORNE %1  (VORNE%1_1)").arg(fw);
        setWindowTitle(text);
        setToolTip(text);
    }
}

} // namespace olvec
