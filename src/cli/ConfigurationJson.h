#pragma once

#include <QJsonObject>

namespace olvec {
class Configuration;
}

namespace olvec::cli {

// The configuration as JSON: every record of the main tables (hidden ones
// too, in table order) with every stored field under its name, the settings
// under their control names, the start-method count and the remembered
// module serials.
QJsonObject configurationToJson(const Configuration &c);

} // namespace olvec::cli
