/*
 * Builds a configuration that has its lookup rows but no records, and checks model sizes against
 * the panelModels list.
 */
#include "Configuration.h"

#include "ModelTexts.h"
#include "PanelModel.h"

#include <algorithm>

namespace olvec {

bool isModelSize(int n)
{
    return std::find(std::begin(panelModels), std::end(panelModels), n) != std::end(panelModels);
}

// An unlisted size, say 5, becomes 8.
Configuration::Configuration(int modelSize, Language language)
    : m_modelSize(isModelSize(modelSize) ? modelSize : 8), m_language(language)
{
    // Ukrainian whatever the language argument; fillDefaults() fills them again in the
    // configuration's own.
    fillLookups(*this, Language::UA);
    for (auto &s : rememberedSerials)
        s = QStringLiteral("000-000-000");
}

QString Configuration::panelIdentifier() const
{
    return olvec::panelIdentifier(m_modelSize);
}

} // namespace olvec
