/*
 * Keeps at most one Qt translation installed in the application and swaps it when the interface
 * language changes.
 */
#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace olvec {

QtTranslations::QtTranslations(const QString &folder)
    : m_folder(folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder)
{
}

// Defined here because deleting the translator needs the complete QTranslator type, which the
// header only declares.
QtTranslations::~QtTranslations() = default;

bool QtTranslations::use(Language lang)
{
    // Removed from the application when destroyed.
    m_translator.reset();
    const char *code = lang == Language::UA ? "uk" : lang == Language::RU ? "ru" : nullptr;
    if (!code)
        return true;
    // Held locally until loaded, so a failed load installs nothing and leaves m_translator empty.
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_") + QLatin1String(code), m_folder))
        return false;
    QCoreApplication::installTranslator(translator.get());
    m_translator = std::move(translator);
    return true;
}

} // namespace olvec
