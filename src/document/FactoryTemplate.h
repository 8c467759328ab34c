#pragma once

#include "Importer.h"
#include "model/Language.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace olvec {

class Configuration;

// The factory template document (the 8-zone panel's factory settings),
// with the current factory access codes.
QByteArray factoryTemplate();

// Where the template is written before it is imported ("vorne8.xml" in the
// user's cache folder).
QString factoryTemplatePath();

// Writes the template file (replacing one already there) and imports it
// over `c` without progress. When the file cannot be written the result
// carries the system's message and nothing is imported.
ImportResult applyFactoryTemplate(Configuration &c);
// The same with the template written to `path`.
ImportResult applyFactoryTemplate(Configuration &c, const QString &path);
// Imports the document `FileName` over `c` the way the template is
// imported: no progress window, no check of the panel model.
ImportResult PrepareToLoad(Configuration &c, const QString &FileName);

// A configuration as a new editor holds it: defaults, then the template.
// `error` receives a failure of the template step; the configuration keeps
// what was filled until then.
std::unique_ptr<Configuration> newConfiguration(int modelSize, Language lang, QString *error = nullptr);

} // namespace olvec
