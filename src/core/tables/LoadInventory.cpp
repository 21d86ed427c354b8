#include "tables/LoadInventory.h"

#include "phonecodes/EncodePhone.h"

namespace tarnwick {

std::string InventoryPath(const Tables& tables, const std::string& phoneFile) {
    if (tables.InventoryDir.empty() || (!phoneFile.empty() && phoneFile[0] == '/'))
        return phoneFile;
    std::string path = tables.InventoryDir;
    if (path.back() != '/')
        path += '/';
    return path + phoneFile;
}

// No file check comes first, unlike the chart and the table: the chooser has
// just listed the file, so a missing one is an error, not a question.
int LoadInventory(Tables& tables, const std::string& phoneFile, Person& person) {
    InputFile file(InventoryPath(tables, phoneFile), phoneFile);
    return ReadInventoryFile(tables, file, phoneFile, person);
}

int ReadInventoryFile(Tables& tables, InputFile& file, const std::string& phoneFile, Person& person) {
    return StoreInventory(tables, ReadInventoryRecords(file), phoneFile, person);
}

int StoreInventory(Tables& tables, const InventoryRecords& inventory, const std::string& phoneFile, Person& person) {
    tables.InventoryFile = phoneFile;
    const std::size_t slots = static_cast<std::size_t>(tables.NumDiacritics()) + 1;
    tables.Inventory.assign(1, PhoneCode(slots, 0));
    tables.WrittenSymbols.assign(1, std::string());

    int skipped = 0;
    PhoneCode code(slots, 0);
    for (const Field& symbol : inventory.symbols) {
        const Encoding encoding =
            EncodePhone(tables, symbol.text, person, {phoneFile, symbol.line, symbol.column}, InventoryMarkers());
        // The code text of an unusable symbol names no segment (or cannot be
        // parsed at all), so the symbol takes no phone number rather than
        // becoming a phone that belongs to no class.
        if (encoding.Problem != SymbolProblem::None) {
            ++skipped;
            continue;
        }
        ParsePhoneCode(code, encoding.CodeText);
        tables.Inventory.push_back(code);
        tables.WrittenSymbols.push_back(symbol.text);
    }
    return skipped;
}

} // namespace tarnwick
