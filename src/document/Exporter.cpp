#include "Exporter.h"

// Replaced by the libxml2 writer.
namespace olvec {
QByteArray exportDocument(Configuration &, const ProgressFn &)
{
    return {};
}
WriteResult writeDocumentFile(const QString &, const QByteArray &)
{
    return {false, QStringLiteral("not built yet")};
}
QString withXmlExtension(const QString &path)
{
    return path;
}
} // namespace olvec
