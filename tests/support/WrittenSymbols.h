// WrittenSymbols: tables whose inventory spells a phone otherwise than the
// program labels it, for tests that files name phones as the inventory does.
#pragma once

#include "support/Tables.h"

#include <string>

namespace tarnwick::test {

// nasal and voice; a and p, and a tilde that makes a phone nasal.
inline const std::string kNasalChart = "nasal,voice,NoMoreFeatures\r\n"
                                       "a,,-,+,\r\n"
                                       "p,,-,-,\r\n"
                                       "NoMoreSegments\r\n";
inline const std::string kTildeTable = "nasalized,\xCC\x83,superscript,None,None\r\n"
                                       "EndOfRequirements\r\n"
                                       "+,None\r\n";
// The nasal a written precomposed (NFC), and as the program labels it: a and
// the combining tilde.
inline const std::string kComposedNasalA = "\xC3\xA3";
inline const std::string kDecomposedNasalA = "a\xCC\x83";

// p, a and the precomposed nasal a, as an inventory written in NFC holds them.
inline Tables ComposedInventory() {
    Tables tables = TablesFrom(kNasalChart, kTildeTable);
    SetInventory(tables, {"p", "a", kComposedNasalA});
    return tables;
}

} // namespace tarnwick::test
