/*
 * Turns the facts gathered before a write into one line of text in the chosen language. The
 * panel's old document is judged first, by its size or else by its identity, and the count of
 * check errors is added after that, so at most two messages are joined. Nothing is kept between
 * calls, and the panel's bytes are only read.
 */
#include "PanelWriteConcern.h"

#include "document/Importer.h"
#include "model/PanelModel.h"
#include "model/ShownText.h"

#include <QStringList>

namespace olvec {

namespace {

constexpr Tr tooLargeToCopy{
    "Файл приладу %1 завеликий для копії (понад %2 байт). Без копії дані не записуються.",
    "Файл прибора %1 слишком велик для копии (более %2 байт). Без копии данные не записываются.",
    "The panel's file %1 is too large to copy (over %2 bytes). Without a copy the data is "
    "not written."};
// Both markers take what the panel's document says of itself, not the model about to be written.
constexpr Tr otherModel{"Файл приладу — для іншої моделі або версії (ППКП %1 версії %2).",
                        "Файл прибора — для другой модели или версии (ППКП %1 версии %2).",
                        "The panel's file is for another model or version (PPKP %1 version %2)."};
constexpr Tr notAConfiguration{"Файл приладу не є конфігурацією приладу.",
                               "Файл прибора не является конфигурацией прибора.",
                               "The panel's file is not a panel configuration."};
constexpr Tr checkErrors{"Перевірка конфігурації: помилок %1.", "Проверка конфигурации: ошибок %1.",
                         "Configuration check: %1 errors."};

} // namespace

bool isPanelDocumentOf(const QByteArray &panel, const QString &ppkp)
{
    return readDocumentIdentity(panel).isOf(modelNamed(ppkp));
}

QString panelWriteConcern(const PanelWriteFacts &facts, Language lang)
{
    QStringList parts;
    // Size goes first: such a document was not read, so there is no identity to judge. A null
    // panel without tooLarge adds no message here.
    if (facts.tooLarge) {
        parts << panelTooLargeToCopy(facts.file, lang);
    } else if (facts.panel) {
        const DocumentIdentity id = readDocumentIdentity(*facts.panel);
        if (!id.isOf(modelNamed(facts.ppkp)))
            parts << (id.configuration ? otherModel(lang).arg(shownValue(id.ppkp), shownValue(id.ver))
                                       : notAConfiguration(lang));
    }
    // Independent of the document: 3 errors over a matching one give just "Configuration check: 3
    // errors."
    if (facts.checkErrors > 0)
        parts << checkErrors(lang).arg(facts.checkErrors);
    return parts.join(u' ');
}

QString panelTooLargeToCopy(const QString &file, Language lang)
{
    return tooLargeToCopy(lang).arg(file).arg(maxDocumentSize);
}

} // namespace olvec
