/*
 * Holds the inventory's marker words and the one pass over its fields. ReadInventoryRecords drops
 * the layout markers and stops at "NoMorePhones". PhoneSymbolProblem refuses any symbol that the
 * reader would not take back as a phone. WriteInventory runs that check before writing each line,
 * so what it writes reads back as the same list.
 */
#include "tables/InventoryFormat.h"

#include "tables/FieldWriter.h"
#include "text/TextCodec.h"

#include <array>
#include <stdexcept>

namespace tarnwick {
namespace {

constexpr std::array<const char*, 4> kLayoutMarkers = {"EndOfRow", "EndOfConsonants", "EndOfOthers", "None"};
// Repeats the four layout markers as string_views and appends kEndOfPhones, so that
// InventoryMarkers can hand out one span over all five; it must be kept in step with
// kLayoutMarkers.
constexpr std::array<std::string_view, 5> kMarkers = {kLayoutMarkers[0], kLayoutMarkers[1], kLayoutMarkers[2],
                                                      kLayoutMarkers[3], kEndOfPhones};

} // namespace

std::span<const std::string_view> InventoryMarkers() {
    return kMarkers;
}

bool IsLayoutMarker(const std::string& field) {
    for (const char* marker : kLayoutMarkers)
        if (field == marker)
            return true;
    return false;
}

InventoryRecords ReadInventoryRecords(InputFile& file) {
    FieldCursor fields(file);
    InventoryRecords inventory{fields.FileName(), {}};
    // For example, the fields "p", "EndOfRow", "t", "NoMorePhones", "k" give the symbols p and t:
    // the end marker and everything after it are never read.
    for (std::optional<Field> field = fields.Next(); field && field->text != kEndOfPhones; field = fields.Next())
        if (!IsLayoutMarker(field->text))
            inventory.symbols.push_back(std::move(*field));
    return inventory;
}

std::optional<std::string> PhoneSymbolProblem(const std::string& symbol) {
    if (symbol.empty())
        return "a phone needs a symbol";
    if (symbol == kEndOfPhones)
        return std::string(kEndOfPhones) + " ends the inventory";
    if (IsLayoutMarker(symbol))
        return symbol + " is a layout marker, which takes no phone";
    return FieldProblem(symbol);
}

void WriteInventory(TextSink& sink, std::span<const std::string> symbols) {
    for (const std::string& symbol : symbols) {
        // Throws at the first bad symbol, after the lines before it have already gone to the sink.
        if (const std::optional<std::string> problem = PhoneSymbolProblem(symbol))
            throw std::invalid_argument("phone " + QuotedForMessage(symbol) + ": " + *problem);
        sink.WriteLine(WrittenField(symbol));
    }
    // Written in every case, so an empty span gives a file that holds only the end marker.
    sink.WriteLine(kEndOfPhones);
}

} // namespace tarnwick
