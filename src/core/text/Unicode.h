// Unicode: the canonical forms of text and the names of characters.
#pragma once

#include <string>

namespace tarnwick {

// The canonical decomposition (NFD) and composition (NFC) of UTF-8 text.
// Unicode treats all three spellings as the same text.
std::string CanonicalDecomposition(const std::string& utf8);
std::string CanonicalComposition(const std::string& utf8);

// "U+031E COMBINING DOWN TACK BELOW"; the code alone for a character without a
// name (a control, an unassigned code point), and for every character in a
// core built without ICU, which has no names.
std::string CharacterName(char32_t codePoint);

// The canonical forms a front end supplies, each from UTF-8 to UTF-8: a core
// built without ICU has none of its own (a browser's front end hands over
// String.prototype.normalize).
struct CanonicalForms {
    std::string (*Decompose)(const std::string& utf8) = nullptr;
    std::string (*Compose)(const std::string& utf8) = nullptr;
};

// The one hook for them, kept for the whole process: installed forms are used
// for the two functions above; where a form is not installed, ICU's is, and in
// a core built without ICU the text is returned as it is, so a symbol is found
// only as written and a PHOIBLE name keeps only its plain letters. Install
// before anything else calls the core: readers on other threads are not
// synchronised with it. Gives back the forms installed before.
CanonicalForms InstallCanonicalForms(CanonicalForms forms);

} // namespace tarnwick
