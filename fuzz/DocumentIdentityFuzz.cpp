// The root's ppkp and ver, read before a panel's document is imported.
#include "document/Importer.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

using namespace olvec;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray doc = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const DocumentIdentity id = readDocumentIdentity(doc, Language(size % 3));
    // Refused documents say why and carry no identity.
    if (!id.ok && (id.error.isEmpty() || !id.ppkp.isEmpty() || !id.ver.isEmpty()))
        __builtin_trap();
    return 0;
}
