/*
 * Keeps one process-wide pair of codes, seeded with the factory values on first use; after set(),
 * current() gives the replacement.
 */
#include "FactoryCodes.h"

namespace olvec {

namespace {
FactoryCodes &storage()
{
    static FactoryCodes codes = FactoryCodes::factoryValues();
    return codes;
}
} // namespace

FactoryCodes FactoryCodes::factoryValues()
{
    return {QStringLiteral("1234"), QStringLiteral("1")};
}

const FactoryCodes &FactoryCodes::current()
{
    return storage();
}

void FactoryCodes::set(const FactoryCodes &codes)
{
    storage() = codes;
}

} // namespace olvec
