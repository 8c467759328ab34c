#include "ToolbarLogic.h"

// Replaced by the transfer operations.
namespace olvec {
ToolbarLogic::ToolbarLogic(Configuration &c, Dialogs &dialogs, ProgressView &progress, VolumeSource &volumes)
    : m_c(c), m_dialogs(dialogs), m_progress(progress), m_volumes(volumes)
{
}
void ToolbarLogic::writeToDevice() {}
void ToolbarLogic::readFromDevice() {}
void ToolbarLogic::factoryReset() {}
void ToolbarLogic::saveToFile() {}
void ToolbarLogic::openFile() {}
} // namespace olvec
