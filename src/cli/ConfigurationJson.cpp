/*
 * Builds one JSON object from a configuration: three fixed members, then an array for each table
 * that forEachDocumentTable() visits, with records and settings flattened by the same field walk.
 */
#include "ConfigurationJson.h"

#include "model/Configuration.h"

#include <QJsonArray>

namespace olvec::cli {

namespace {

// The stored fields of a record, or of the settings, by name.
template <class R>
QJsonObject fieldsToJson(const R &r)
{
    QJsonObject o;
    for (const auto &f : fieldsOf<R>()) {
        const QVariant v = f.get(r);
        const QString name = QString::fromLatin1(f.name);
        // The field's kind picks the conversion, so numbers and booleans stay JSON numbers and
        // booleans instead of becoming strings.
        switch (f.kind) {
        case FieldKind::Int: o.insert(name, v.toInt()); break;
        case FieldKind::Bool: o.insert(name, v.toBool()); break;
        case FieldKind::Text: o.insert(name, v.toString()); break;
        }
    }
    return o;
}

} // namespace

QJsonObject configurationToJson(const Configuration &c)
{
    QJsonArray serials;
    for (const auto &s : c.rememberedSerials)
        serials.append(s.str());
    QJsonObject out{
        {QStringLiteral("settings"), fieldsToJson(c.settings)},
        {QStringLiteral("startMethodCount"), c.startMethodCount},
        {QStringLiteral("rememberedSerials"), serials},
    };
    c.forEachDocumentTable([&](const char *name, const auto &t) {
        QJsonArray rows;
        for (const auto &r : t)
            rows.append(fieldsToJson(r));
        // Table names share the object with the three fixed members; a table of the same name
        // would replace one of them.
        out.insert(QString::fromLatin1(name), rows);
    });
    return out;
}

} // namespace olvec::cli
