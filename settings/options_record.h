#pragma once

#include "settings/settings.h"

namespace quillon {

class Table;

// Between the one record of Options.cds and the settings value. The table is open; its current
// row is the record when there is one.
namespace options_record {

// The stored options over `defaults`: a stored text counts when it is not blank and is taken
// trimmed, a stored flag or number when it is not Null. Bounds that would put the window out
// of reach (no size, or left of or above the screen) fall back to the default bounds.
Settings read(const Table& record, const Settings& defaults);

// Every option but the window bounds, with the time of now; posted, not yet written.
void write(Table& record, const Settings& settings);

// The window bounds and the site toolbar switch only; posted, not yet written.
void writeWindowPlace(Table& record, const Settings& settings);

}  // namespace options_record

}  // namespace quillon
