/*
 * Reads a free-form list of phones into an inventory file. PhonesOfList splits the text into
 * lines, and AddWords splits each line into words with their line and 1-based character column.
 * Only after all words are collected are they checked as phone symbols. ImportPhoneList rejects an
 * output path that resolves to the list itself before reading anything, then writes the symbols in
 * list order.
 */
#include "imports/ListImport.h"

#include "base/FileError.h"
#include "tables/InputFile.h"
#include "tables/InventoryFormat.h"
#include "tables/OutputFile.h"
#include "text/Blank.h"
#include "text/TextCodec.h"

#include <algorithm>
#include <filesystem>

namespace tarnwick {
namespace {

// A comma too: lists copied from a paper or a spreadsheet's row ("p, b, m") hold them.
bool IsSeparator(char c) {
    return IsBlank(c) || c == ',';
}

// The words of one line before its comment, with their columns.
void AddWords(std::string_view line, int lineNumber, std::vector<Field>& phones) {
    // Everything from the first "#" on is cut, so no phone can contain "#".
    line = line.substr(0, line.find('#'));
    std::size_t pos = 0;
    std::size_t countedTo = 0; // columns are counted on from the last word, so a long line is counted once
    int column = 1;
    while (pos < line.size()) {
        if (IsSeparator(line[pos])) {
            ++pos;
            continue;
        }
        std::size_t end = pos;
        while (end < line.size() && !IsSeparator(line[end]))
            ++end;
        // Example "p, b": p sits at column 1; for b the three characters "p, " are counted, giving
        // column 4.
        column += static_cast<int>(CharacterCount(line.substr(countedTo, pos - countedTo)));
        countedTo = pos;
        phones.push_back({std::string(line.substr(pos, end - pos)), lineNumber, column});
        pos = end;
    }
}

bool IsSameFile(const std::string& a, const std::string& b) {
    namespace fs = std::filesystem;
    std::error_code errorA;
    std::error_code errorB;
    // equivalent can't report a match for a path that doesn't exist yet, as a new inventory
    // usually doesn't; the weakly canonical paths are compared instead.
    if (fs::equivalent(a, b, errorA))
        return true;
    const fs::path canonicalA = fs::weakly_canonical(a, errorA);
    const fs::path canonicalB = fs::weakly_canonical(b, errorB);
    return !errorA && !errorB && canonicalA == canonicalB;
}

} // namespace

std::vector<Field> PhonesOfList(std::string_view text, const std::string& fileName) {
    std::vector<Field> phones;
    int lineNumber = 1;
    // The <= lets a last line without a line end be read; text ending in a line end gives one
    // more, empty, line that adds nothing.
    for (std::size_t start = 0; start <= text.size(); ++lineNumber) {
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        AddWords(text.substr(start, end - start), lineNumber, phones);
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n')
            start = end + 2;
        else
            start = end + 1;
    }
    // Checked only after all words are collected, so the first bad phone in text order is the one
    // reported.
    for (const Field& phone : phones)
        if (const std::optional<std::string> problem = PhoneSymbolProblem(phone.text))
            throw FileError(ErrorKind::InvalidFileFormat, fileName, phone.line, phone.column,
                            "an inventory can't hold phone " + QuotedForMessage(phone.text) + ": " + *problem);
    if (phones.empty())
        throw FileError(ErrorKind::InvalidFileFormat, fileName, 0, "the list holds no phone");
    return phones;
}

std::string InventoryPathOf(const std::string& listPath) {
    // Example: "phones.txt" gives "phones.inv", "list" gives "list.inv".
    return std::filesystem::path(listPath).replace_extension(".inv").string();
}

std::size_t ImportPhoneList(const std::string& listPath, const std::string& inventoryPath) {
    // Checked before the list is read, so no work is done for a path that would overwrite it.
    if (IsSameFile(listPath, inventoryPath))
        throw FileError(ErrorKind::BadFileName, inventoryPath, 0, "would replace the list it is made from");
    const std::vector<Field> phones = PhonesOfList(ReadDecodedText(listPath, listPath), listPath);
    std::vector<std::string> symbols;
    for (const Field& phone : phones)
        symbols.push_back(phone.text);
    OutputFile file(inventoryPath);
    WriteInventory(file, symbols);
    file.Commit();
    // The number of phones read from the list, repeats included.
    return symbols.size();
}

} // namespace tarnwick
