#pragma once

#include "document/Exporter.h"
#include "model/Configuration.h"
#include "model/ModelTexts.h"

#include <QByteArray>

namespace olvec::test {

// The factory document of the 8-zone model whose Contact-ID list has
// `entries` entries, written compactly: the panel's 66 events with their
// factory codes first, then, in turn, an event the panel has not got
// ("EVENT_67", ...) and one of its events again with its factory code.
// So whatever the count, what the panel can hold is the factory list.
inline QByteArray contactIdDocument(int entries)
{
    const QByteArray factory = exportDocument(*newConfiguration(8, Language::EN));
    const qsizetype from = factory.indexOf("<CID_codes>") + qsizetype(sizeof "<CID_codes>") - 1;
    const qsizetype to = factory.indexOf("</CID_codes>");
    QByteArray list;
    list.reserve(qsizetype(entries) * 24);
    const int known = int(texts::cidCodes.size());
    for (int n = 0; n < entries; ++n) {
        const bool repeated = n >= known && (n - known) % 2 == 1;
        const texts::CidDefault &event = texts::cidCodes[size_t(n % known)];
        const QByteArray name = n < known || repeated ? QByteArray(event.name) : "EVENT_" + QByteArray::number(n + 1);
        list += "<i id=\"" + name + "\">" + event.code + "</i>";
    }
    return factory.left(from) + list + factory.mid(to);
}

} // namespace olvec::test
