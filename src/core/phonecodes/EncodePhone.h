// EncodePhone: a written phone symbol to a phone code, and the report of a
// symbol that cannot be used.
#pragma once

#include "base/Person.h"
#include "base/Tables.h"

#include <span>
#include <string>
#include <string_view>

namespace tarnwick {

enum class SymbolProblem {
    None,
    Empty,             // the empty symbol
    NoBase,            // no segment symbol at its start
    NotDiacritic,      // a character after the base that is no diacritic symbol
    TooManyDiacritics, // more diacritic characters than a phone code has slots
};

struct Encoding {
    std::string CodeText; // slots as decimal numbers joined by commas; "0" when unusable
    SymbolProblem Problem = SymbolProblem::None;
    char32_t Offending = 0; // the character that is no diacritic
};

// Encodes without reporting: the base is the longest prefix that is a segment
// symbol (the lowest-numbered of equal ones), each later character must be a
// diacritic symbol. A symbol that fails as written is tried in its canonical
// decomposition (NFD), then composition (NFC); the problem reported is the
// one of the symbol as written.
Encoding EncodeSymbol(const Tables& tables, const std::string& symbol);

// Encodes as EncodeSymbol does and, for an unusable symbol, shows the "Error!"
// window (with the reason and place) before it returns. The code text of an
// unusable symbol is "0" (for the empty symbol, ",0" once per diacritic slot).
// `reserved` are the words the symbol's file gives a meaning of their own, for
// the hint at one written in other letter case.
Encoding EncodePhone(const Tables& tables, const std::string& symbol, Person& person, const SourcePlace& place = {},
                     std::span<const std::string_view> reserved = {});

// Shows the "Error!" window for the symbol; the pointer is the hourglass afterwards.
void ReportUnusableSymbol(const std::string& symbol, Person& person, const std::string& reason = {},
                          const SourcePlace& place = {});

// The four lines of the "Error!" window, joined by CR LF.
std::string UnusableSymbolExplanation();

// Why a symbol is unusable, for people reading a log: "no base segment",
// "character U+0078 is no diacritic", ...
std::string ProblemText(SymbolProblem problem, char32_t offending = 0);

// Fills every slot of code from the code text, slot 0 first; the last slot
// takes the rest. Throws std::invalid_argument when a field is no number in
// the range of int or the text has too few commas.
void ParsePhoneCode(PhoneCode& code, const std::string& codeText);

} // namespace tarnwick
