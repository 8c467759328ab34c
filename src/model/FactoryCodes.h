#pragma once

#include <QString>

namespace olvec {

// The access codes that a new configuration and the factory template give
// the administrator (four digits) and the first user (one digit). They are
// settings: the program may replace them (see FactoryCodes::set), and no
// other place spells them out.
struct FactoryCodes {
    QString admin;
    QString user;

    static const FactoryCodes &current();
    static void set(const FactoryCodes &codes);
    static FactoryCodes factoryValues();
};

} // namespace olvec
