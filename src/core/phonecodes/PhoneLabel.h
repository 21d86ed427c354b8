// PhoneLabel: a phone code back to its written symbol.
#pragma once

#include "Tables.h"

#include <string>

namespace tarnwick {

// The base symbol followed by the diacritic symbols in slot order; one space
// stands between two "subscript" diacritics in neighbouring slots.
std::string PhoneLabel(const Tables& tables, const PhoneCode& code);

} // namespace tarnwick
