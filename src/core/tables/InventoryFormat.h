// InventoryFormat: the inventory's markers, and the one walk over its fields
// that the loader and the check share.
#pragma once

#include "FieldCursor.h"
#include "InputFile.h"

#include <string>
#include <vector>

namespace tarnwick {

inline constexpr const char* kEndOfPhones = "NoMorePhones";

// "EndOfRow", "EndOfConsonants", "EndOfOthers" and "None": layout, no phone.
bool IsLayoutMarker(const std::string& field);

// The inventory as its file holds it: the phone symbols with their places.
struct InventoryRecords {
    std::string fileName;
    std::vector<Field> symbols; // every field but the layout markers, in file order
};

// Reads up to "NoMorePhones" or the end of the file, whichever comes first:
// an inventory needs no end marker, so it is never cut short. Markers are
// compared exactly, so one in other letter case is a symbol, and so is the
// empty field of a blank line.
InventoryRecords ReadInventoryRecords(InputFile& file);

} // namespace tarnwick
