#include "Configuration.h"

#include "ModelTexts.h"

namespace olvec {

bool isModelSize(int n)
{
    return n == 4 || n == 8 || n == 16;
}

Configuration::Configuration(int modelSize, Language language)
    : m_modelSize(isModelSize(modelSize) ? modelSize : 8), m_language(language)
{
    fillLookups(*this, Language::UA);
    for (auto &s : rememberedSerials)
        s = QStringLiteral("000-000-000");
}

QString Configuration::panelIdentifier() const
{
    return QStringLiteral("Olvec-%1").arg(m_modelSize);
}

} // namespace olvec
