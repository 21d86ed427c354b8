// Unicode: the canonical forms of text and the names of characters.
#pragma once

#include <string>

namespace tarnwick {

// The canonical decomposition (NFD) and composition (NFC) of UTF-8 text.
// Unicode treats all three spellings as the same text.
std::string CanonicalDecomposition(const std::string& utf8);
std::string CanonicalComposition(const std::string& utf8);

// "U+031E COMBINING DOWN TACK BELOW"; the code alone for a character without a
// name (a control, an unassigned code point).
std::string CharacterName(char32_t codePoint);

} // namespace tarnwick
