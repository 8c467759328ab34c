#pragma once

#include "analysis/ConfigurationCheck.h"

namespace olvec {

class Configuration;

// Shows the section and record of a finding of the configuration check the
// way the person gets there: the section's menu entry becomes current (its
// reaction shows the page), then the record becomes current in its table
// (its reaction loads the section's panel). False when the record is gone.
bool goToFinding(Configuration &c, const CheckFinding &f);

} // namespace olvec
