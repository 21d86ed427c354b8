/*
 * Picks inventories out of PHOIBLE's table, which has one record per phoneme, and writes each
 * inventory to its own file. PhoibleInventoriesOf finds the columns it needs by exact header name.
 * It walks the records once, filtering by ID and source, grouping records by InventoryID in
 * first-seen order and dropping marginal phonemes when asked. PhoibleFileName builds each file
 * name from the ID and ASCII forms of the language name and glottocode; FileNamePart makes those
 * forms by decomposing the text and passing each code point through AsciiOf.
 * WritePhoibleInventories writes and commits one file per inventory, in order.
 */
#include "imports/PhoibleImport.h"

#include "base/FileError.h"
#include "imports/AsciiText.h"
#include "tables/InventoryFormat.h"
#include "tables/OutputFile.h"
#include "text/TextCodec.h"
#include "text/Unicode.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <optional>

namespace tarnwick {
namespace {

// Letters that no canonical decomposition takes to ASCII, as they are commonly
// written in ASCII.
struct Spelling {
    char32_t letter;
    const char* ascii;
};
// Consulted by AsciiOf only after the ASCII and dropped-character checks fail.
constexpr std::array<Spelling, 20> kAsciiSpellings = {{
    {U'ø', "o"},  {U'Ø', "o"}, {U'æ', "ae"}, {U'Æ', "ae"}, {U'œ', "oe"}, {U'Œ', "oe"}, {U'ß', "ss"},
    {U'ł', "l"},  {U'Ł', "l"}, {U'đ', "d"},  {U'Đ', "d"},  {U'ð', "d"},  {U'Ð', "d"},  {U'þ', "th"},
    {U'Þ', "th"}, {U'ı', "i"}, {U'ŋ', "ng"}, {U'Ŋ', "ng"}, {U'ɛ', "e"},  {U'ɔ', "o"},
}};

// Marks on a letter and apostrophes, which a name loses without a gap
// ("Hawaiʻi" is hawaii, "Kʼicheʼ" kiche).
bool IsDropped(char32_t c) {
    // A dropped character vanishes without making a gap, so the letters on both sides join.
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F) || c == U'\'' || c == U'\u2019' ||
           c == U'\u02BC' || c == U'\u02BB' || c == U'\u02BE' || c == U'\u02BF';
}

// The ASCII letters and digits a character is written with; nothing for a
// character that separates words.
std::optional<std::string> AsciiOf(char32_t c) {
    // Three outcomes: a string of letters, an empty string for a dropped character that leaves no
    // gap, or nothing for a separator.
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return std::string(1, static_cast<char>(c));
    if (c >= 'A' && c <= 'Z')
        return std::string(1, AsciiLower(static_cast<char>(c)));
    if (IsDropped(c))
        return std::string();
    for (const Spelling& spelling : kAsciiSpellings)
        if (spelling.letter == c)
            return spelling.ascii;
    // Anything not listed, spaces and punctuation included, separates words.
    return std::nullopt;
}

// A limit in bytes, which equals characters since the part holds only ASCII.
constexpr std::size_t kMaxNamePart = 40;

// "!Xóõ" xoo, "Ticuna (Tikuna)" ticuna_tikuna: lower-case ASCII letters and
// digits, every other run of characters one "_", none at the ends.
std::string FileNamePart(const std::string& text) {
    std::string part;
    bool gap = false;
    // Decomposition splits a marked letter into its base and mark, so the mark is dropped and the
    // base kept: "Bora-Miraña" becomes bora_mirana.
    for (const char32_t c : CodePoints(CanonicalDecomposition(text))) {
        const std::optional<std::string> ascii = AsciiOf(c);
        if (!ascii) {
            gap = true;
            continue;
        }
        if (ascii->empty())
            continue;
        // A gap adds "_" only between letters, never at the start; a gap at the end adds nothing,
        // since no letter follows.
        if (gap && !part.empty())
            part += '_';
        gap = false;
        part += *ascii;
    }
    // Cutting may leave a "_" at the end, which the loop below removes.
    if (part.size() > kMaxNamePart)
        part.resize(kMaxNamePart);
    while (!part.empty() && part.back() == '_')
        part.pop_back();
    return part;
}

// The columns of PHOIBLE's table that the import reads.
struct Columns {
    std::size_t id;
    std::size_t phoneme;
    std::optional<std::size_t> languageName;
    std::optional<std::size_t> glottocode;
    std::optional<std::size_t> marginal;
    std::optional<std::size_t> source;
    std::optional<std::size_t> iso639_3;
};

std::optional<std::size_t> ColumnNamed(const DelimitedTable& table, std::string_view name) {
    // Exact, case-sensitive match; the first column with the name wins.
    const auto found = std::find(table.header.begin(), table.header.end(), name);
    if (found == table.header.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - table.header.begin());
}

std::size_t RequiredColumn(const DelimitedTable& table, std::string_view name, const std::string& why) {
    if (const std::optional<std::size_t> column = ColumnNamed(table, name))
        return *column;
    throw FileError(ErrorKind::InvalidFileFormat, table.fileName, table.headerLine,
                    "the table has no column " + std::string(name) + why);
}

Columns ColumnsOf(const DelimitedTable& table, const PhoibleSelection& selection) {
    // ID and Phoneme are always required; the others are read when present and left empty when
    // not.
    Columns columns{RequiredColumn(table, "InventoryID", ""),
                    RequiredColumn(table, "Phoneme", ""),
                    ColumnNamed(table, "LanguageName"),
                    ColumnNamed(table, "Glottocode"),
                    ColumnNamed(table, "Marginal"),
                    ColumnNamed(table, "Source"),
                    ColumnNamed(table, "ISO6393")};
    // Marginal and Source become required only when the selection filters on them, with a reason
    // added to the message.
    if (selection.dropMarginal)
        columns.marginal = RequiredColumn(table, "Marginal", ", which tells the marginal phonemes");
    if (!selection.sources.empty())
        columns.source = RequiredColumn(table, "Source", ", which the sources are chosen by");
    return columns;
}

std::string FieldOr(const TableRow& row, std::optional<std::size_t> column) {
    return column ? row.fields[*column] : std::string();
}

FileError ProblemAt(const DelimitedTable& table, const TableRow& row, std::size_t column, std::string detail) {
    return {ErrorKind::InvalidFileFormat, table.fileName, row.line, static_cast<int>(column) + 1, std::move(detail)};
}

int IdOf(const DelimitedTable& table, const TableRow& row, std::size_t column) {
    const std::string& text = row.fields[column];
    // At most nine digits keeps stoi within int: 999999999 fits, while ten digits could exceed
    // 2147483647.
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        throw ProblemAt(table, row, column, "InventoryID " + QuotedForMessage(text) + " is no whole number");
    return std::stoi(text);
}

bool IsChosen(const PhoibleSelection& selection, int id, const std::string& source) {
    const bool idChosen =
        selection.ids.empty() || std::find(selection.ids.begin(), selection.ids.end(), id) != selection.ids.end();
    const bool sourceChosen = selection.sources.empty() ||
                              std::any_of(selection.sources.begin(), selection.sources.end(),
                                          [&](const std::string& s) { return AsciiLower(s) == AsciiLower(source); });
    return idChosen && sourceChosen;
}

} // namespace

std::vector<PhoibleInventory> PhoibleInventoriesOf(const DelimitedTable& table, const PhoibleSelection& selection) {
    const Columns columns = ColumnsOf(table, selection);
    std::vector<PhoibleInventory> inventories;
    // Maps each chosen ID to its index in inventories, so the records of one inventory need not be
    // adjacent.
    std::map<int, std::size_t> indexOf;
    for (const TableRow& row : table.rows) {
        const int id = IdOf(table, row, columns.id);
        if (!IsChosen(selection, id, FieldOr(row, columns.source)))
            continue;
        // The inventory is made from its first chosen record, before the marginal check, so an
        // inventory whose phonemes are all marginal still appears, with no phonemes.
        const auto [at, isNew] = indexOf.emplace(id, inventories.size());
        if (isNew)
            inventories.push_back({id,
                                   FieldOr(row, columns.languageName),
                                   FieldOr(row, columns.glottocode),
                                   FieldOr(row, columns.iso639_3),
                                   FieldOr(row, columns.source),
                                   {}});
        // Only the text "true", in any ASCII case, counts as marginal.
        if (selection.dropMarginal && AsciiLower(FieldOr(row, columns.marginal)) == "true")
            continue;
        const std::string& phoneme = row.fields[columns.phoneme];
        if (const std::optional<std::string> problem = PhoneSymbolProblem(phoneme))
            throw ProblemAt(table, row, columns.phoneme,
                            "an inventory can't hold phoneme " + QuotedForMessage(phoneme) + ": " + *problem);
        inventories[at->second].phonemes.push_back(phoneme);
    }
    return inventories;
}

std::vector<PhoibleInventory> ImportPhoibleInventories(const std::string& path, const PhoibleSelection& selection) {
    return PhoibleInventoriesOf(ReadDelimitedTable(path), selection);
}

std::string PhoibleFileName(const PhoibleInventory& inventory) {
    std::string name = std::to_string(inventory.id);
    // Pads to four digits: ID 160 becomes "0160"; longer IDs stay as they are.
    if (name.size() < 4)
        name.insert(0, 4 - name.size(), '0');
    // An empty language name or glottocode adds nothing, so no doubled "_" appears.
    for (const std::string& part : {FileNamePart(inventory.languageName), FileNamePart(inventory.glottocode)})
        if (!part.empty())
            name += "_" + part;
    return name + ".inv";
}

std::vector<std::string> WritePhoibleInventories(const std::vector<PhoibleInventory>& inventories,
                                                 const std::string& folder) {
    MakeOutputFolder(folder);
    std::vector<std::string> written;
    for (const PhoibleInventory& inventory : inventories) {
        // Each file is committed before the next is opened, so an error partway leaves the earlier
        // ones already committed.
        OutputFile file((std::filesystem::path(folder) / PhoibleFileName(inventory)).string());
        WriteInventory(file, inventory.phonemes);
        file.Commit();
        written.push_back(file.Path());
    }
    return written;
}

} // namespace tarnwick
