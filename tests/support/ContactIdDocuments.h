#pragma once

#include "document/Exporter.h"
#include "model/Configuration.h"
#include "model/ModelTexts.h"

#include <QByteArray>

#include <memory>

namespace olvec::test {

// The factory configuration of the 8-zone model with the GPRS communicator
// chosen, so that reports list the event codes.
inline std::unique_ptr<Configuration> contactIdConfiguration()
{
    auto c = newConfiguration(8, Language::EN);
    c->settings.cbTypeCommunicator = 1;
    return c;
}

// That configuration's document, whose Contact-ID list has `entries`
// entries, written compactly: the panel's 66 events with their factory
// codes first, then, in turn, an event the panel has not got ("EVENT_67",
// ...) with a code of its own (which a report would list) and one of its
// events again with its factory code. So whatever the count, what the
// panel can hold is the factory list.
inline QByteArray contactIdDocument(int entries)
{
    const QByteArray factory = exportDocument(*contactIdConfiguration());
    const qsizetype from = factory.indexOf("<CID_codes>") + qsizetype(sizeof "<CID_codes>") - 1;
    const qsizetype to = factory.indexOf("</CID_codes>");
    QByteArray list;
    list.reserve(qsizetype(entries) * 24);
    const int known = int(texts::cidCodes.size());
    for (int n = 0; n < entries; ++n) {
        const bool panels = n < known || (n - known) % 2 == 1;
        const texts::CidDefault &event = texts::cidCodes[size_t(n % known)];
        const QByteArray name = panels ? QByteArray(event.name) : "EVENT_" + QByteArray::number(n + 1);
        const QByteArray code = panels ? QByteArray(event.code) : QByteArray("1999");
        list += "<i id=\"" + name + "\">" + code + "</i>";
    }
    return factory.left(from) + list + factory.mid(to);
}

} // namespace olvec::test
