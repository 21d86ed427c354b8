// InventoryFormat: the inventory's markers, the one walk over its fields
// that the loader and the check share, and the writer of an inventory made
// from another list.
#pragma once

#include "tables/FieldCursor.h"
#include "tables/InputFile.h"
#include "tables/TextSink.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

inline constexpr const char* kEndOfPhones = "NoMorePhones";

// "EndOfRow", "EndOfConsonants", "EndOfOthers" and "None": layout, no phone.
bool IsLayoutMarker(const std::string& field);

// Every word the format gives a meaning of its own: the layout markers and "NoMorePhones".
std::span<const std::string_view> InventoryMarkers();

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

// Why an inventory can't hold this phone symbol (empty, a marker, a double
// quote, a line break); nothing when it can.
std::optional<std::string> PhoneSymbolProblem(const std::string& symbol);

// Writes the symbols one per line, in order, then "NoMorePhones", as the
// loader reads them back; lines end with CR LF. Throws std::invalid_argument
// for a symbol with a problem.
void WriteInventory(TextSink& sink, std::span<const std::string> symbols);

} // namespace tarnwick
