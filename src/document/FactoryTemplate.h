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

// Where the factory reset writes the template before it imports it
// ("vorne8.xml" in the user's cache folder).
QString factoryTemplatePath();

// The factory reset's steps: writes the template file (replacing one
// already there; a new one readable by its owner only) and imports it over
// `c` without progress. When the file cannot be written the result
// carries the system's message and nothing is imported.
ImportResult applyFactoryTemplate(Configuration &c);
// The same with the template written to `path`.
ImportResult applyFactoryTemplate(Configuration &c, const QString &path);
// Imports the template over `c` from memory, without a file.
ImportResult importFactoryTemplate(Configuration &c);
// Imports the document `FileName` over `c` the way the template is
// imported: no progress window, no check of the panel model.
ImportResult PrepareToLoad(Configuration &c, const QString &FileName);

// A configuration as a new editor holds it: defaults, then the template,
// read from memory.
// `error` receives a failure of the template step; the configuration keeps
// what was filled until then.
std::unique_ptr<Configuration> newConfiguration(int modelSize, Language lang, QString *error = nullptr);

} // namespace olvec
