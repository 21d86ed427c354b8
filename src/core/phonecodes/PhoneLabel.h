// PhoneLabel: a phone code back to its written symbol, and the labels of a
// whole inventory.
#pragma once

#include "base/Tables.h"

#include <string>
#include <vector>

namespace tarnwick {

// The base symbol followed by the diacritic symbols in slot order; one space
// stands between two "subscript" diacritics in neighbouring slots.
std::string PhoneLabel(const Tables& tables, const PhoneCode& code);

// The label of every phone of the inventory, in inventory order: element
// p - 1 is phone p's.
std::vector<std::string> PhoneLabels(const Tables& tables);

} // namespace tarnwick
