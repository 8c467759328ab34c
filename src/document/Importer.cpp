#include "Importer.h"

// Replaced by the libxml2 reader.
namespace olvec {
ImportResult importDocument(Configuration &, const QByteArray &, ImportCaller, const ProgressFn &)
{
    return {false, QStringLiteral("not built yet")};
}
ImportResult importFile(Configuration &, const QString &, ImportCaller, const ProgressFn &)
{
    return {false, QStringLiteral("not built yet")};
}
DocumentIdentity readDocumentIdentity(const QByteArray &)
{
    return {};
}
} // namespace olvec
