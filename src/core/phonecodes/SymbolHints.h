// SymbolHints: what a person most likely meant by a symbol that can't be used.
#pragma once

#include "Tables.h"

#include <string>

namespace tarnwick {

// A hint for an unusable symbol, or "" when there is none worth giving:
// a keyboard look-alike of a character the tables use ("k'" for "kʼ", "a:"
// for "aː", ASCII g for ɡ, the under-tie for the tie bar), given only when the
// symbol so written can be used; or, for a precomposed letter, what its
// decomposed spelling lacks.
std::string SymbolHint(const Tables& tables, const std::string& symbol);

} // namespace tarnwick
