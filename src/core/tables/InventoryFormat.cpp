#include "InventoryFormat.h"

#include <array>

namespace tarnwick {
namespace {

constexpr std::array<const char*, 4> kLayoutMarkers = {"EndOfRow", "EndOfConsonants", "EndOfOthers", "None"};

} // namespace

bool IsLayoutMarker(const std::string& field) {
    for (const char* marker : kLayoutMarkers)
        if (field == marker)
            return true;
    return false;
}

InventoryRecords ReadInventoryRecords(InputFile& file) {
    FieldCursor fields(file);
    InventoryRecords inventory{fields.FileName(), {}};
    for (std::optional<Field> field = fields.Next(); field && field->text != kEndOfPhones; field = fields.Next())
        if (!IsLayoutMarker(field->text))
            inventory.symbols.push_back(std::move(*field));
    return inventory;
}

} // namespace tarnwick
