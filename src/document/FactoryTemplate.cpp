#include "FactoryTemplate.h"

#include "model/Configuration.h"
#include "model/Defaults.h"

// Replaced by the embedded template.
namespace olvec {
QByteArray factoryTemplate()
{
    return {};
}
QString factoryTemplatePath()
{
    return {};
}
ImportResult applyFactoryTemplate(Configuration &)
{
    return {};
}
std::unique_ptr<Configuration> newConfiguration(int modelSize, Language lang, QString *)
{
    auto c = std::make_unique<Configuration>(modelSize, lang);
    fillDefaults(*c);
    return c;
}
} // namespace olvec
