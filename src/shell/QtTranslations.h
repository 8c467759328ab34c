#pragma once

#include "model/Language.h"

#include <QString>

#include <memory>

class QTranslator;

namespace olvec {

// Qt's own texts (the standard buttons of message boxes, the file dialogs,
// the print preview) in the interface language, from the translations Qt
// ships for Ukrainian and Russian; an English interface takes none.
// Installed for the whole application while this lives.
class QtTranslations {
public:
    // `folder`: where Qt's translations lie; Qt's own folder by default.
    explicit QtTranslations(const QString &folder = {});
    ~QtTranslations();
    QtTranslations(const QtTranslations &) = delete;
    QtTranslations &operator=(const QtTranslations &) = delete;

    // Replaces the translations in use by those of `lang`; Qt's widgets
    // that are open retranslate themselves. False when there are none for
    // `lang` to be found (Qt's texts then stay English).
    bool use(Language lang);

private:
    QString m_folder;
    std::unique_ptr<QTranslator> m_translator;
};

} // namespace olvec
