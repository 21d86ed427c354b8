/*
 * Builds and serves a Result: From keeps a finished computation and ReadOnly an inventory that was
 * only read, and both go through KeepTables, which moves the inventory out of the tables into a
 * packed form and leaves the chart shared or owned. WithInventory puts the chart and the packed
 * inventory back together as a full Tables copy whenever an export needs them. Write, Save and
 * SaveIn each first require a computed result, then pass those tables and the search state to the
 * export row. RowsOf flattens a class table into compressed sparse rows for bindings.
 */
#include "api/Result.h"

#include "base/FileError.h"
#include "calc/RunCalculation.h"
#include "calc/SetBits.h"
#include "tables/OutputFile.h"

#include <cstddef>
#include <filesystem>

namespace tarnwick {

// Trailing zeros are dropped and only the width is recorded: code {12, 3, 0, 0} adds 12 and 3 to
// kept, an end two past the previous one, and width 4. A code of all zeros keeps nothing, and its
// end equals the previous end.
Result::PackedCodes Result::PackedCodes::Of(const std::vector<PhoneCode>& codes) {
    PackedCodes packed;
    for (const PhoneCode& code : codes) {
        std::size_t used = code.size();
        while (used > 0 && code[used - 1] == 0)
            --used;
        packed.kept.insert(packed.kept.end(), code.begin(), code.begin() + static_cast<std::ptrdiff_t>(used));
        packed.ends.push_back(static_cast<int>(packed.kept.size()));
        packed.widths.push_back(static_cast<int>(code.size()));
    }
    return packed;
}

std::vector<PhoneCode> Result::PackedCodes::Codes() const {
    std::vector<PhoneCode> codes;
    codes.reserve(widths.size());
    std::size_t start = 0;
    for (std::size_t c = 0; c < widths.size(); ++c) {
        // ends are cumulative offsets into kept, so code c runs from the previous code's end to
        // its own; resize then restores the dropped zeros.
        const auto end = static_cast<std::size_t>(ends[c]);
        PhoneCode& code = codes.emplace_back(kept.begin() + static_cast<std::ptrdiff_t>(start),
                                             kept.begin() + static_cast<std::ptrdiff_t>(end));
        code.resize(static_cast<std::size_t>(widths[c]), 0);
        start = end;
    }
    return codes;
}

// Phone names are taken while the tables still hold the inventory; the inventory is then moved out
// and cleared, so a chart made from these tables carries none. When a chart is given, the
// remaining tables are left behind.
void Result::KeepTables(Tables& tables, std::shared_ptr<const Tables> chart) {
    phones = PhoneNames(tables);
    inventory_ = PackedCodes::Of(tables.Inventory);
    tables.Inventory.clear();
    writtenSymbols_ = std::move(tables.WrittenSymbols);
    inventoryFile_ = std::move(tables.InventoryFile);
    inventoryDir_ = std::move(tables.InventoryDir);
    // Standing alone, the result keeps the chart its computation read; the
    // inventory was moved out of it above.
    chart_ = chart ? std::move(chart) : std::make_shared<const Tables>(std::move(tables));
}

Result Result::From(Computation computation, std::shared_ptr<const Tables> chart, int threads) {
    Result result;
    result.computed_ = true;
    result.name = std::move(computation.name);
    result.unusable = std::move(computation.unusable);
    result.warnings = std::move(computation.warnings);
    // Feature values are numbered from 1, so value k's name lands at valueNames[k - 1].
    for (int k = 1; k <= computation.calc.NumValues(); ++k)
        result.valueNames.push_back(computation.calc.Value(k).Name);
    // The pair counts read computation.calc and computation.tables, so they are made before calc
    // is moved out and before KeepTables empties the tables.
    result.pairs = PairMatrix(computation.tables, computation.calc, threads);
    result.calc_ = std::move(computation.calc);
    result.calc_.Classes.ShrinkToFit();
    // Only the report reads skippables, and only the leading ones: a corpus's run to millions.
    result.calc_.Skippables.ForgetAllButLeading();
    result.KeepTables(computation.tables, std::move(chart));
    return result;
}

Result Result::ReadOnly(InventoryReading reading, std::shared_ptr<const Tables> chart) {
    Result result;
    result.name = std::move(reading.name);
    result.unusable = std::move(reading.unusable);
    result.warnings = std::move(reading.warnings);
    result.KeepTables(reading.tables, std::move(chart));
    return result;
}

Tables Result::WithInventory() const {
    // chart_ can be null only for a result read back from bytes saved without tables; then the
    // copy holds just the inventory parts.
    Tables tables = chart_ ? *chart_ : Tables{};
    tables.Inventory = inventory_.Codes();
    tables.WrittenSymbols = writtenSymbols_;
    tables.InventoryFile = inventoryFile_;
    tables.InventoryDir = inventoryDir_;
    return tables;
}

std::string Result::FileName(const Export& row) const {
    // A file's is its bare name already; a text's may be a path.
    const std::string& named = inventoryFile_.empty() ? name : inventoryFile_;
    // Only the last path component is used, so a text named "data/x.inv" is saved in the chosen
    // folder rather than under data.
    return OutputName(std::filesystem::path(named).filename().string(), std::string(row.extension));
}

void Result::RequireComputed(const Export& row) const {
    if (!computed_)
        throw FileError(ErrorKind::InvalidFileFormat, name, 0,
                        "not computed, so " + std::string(row.what) + " can't be written");
}

void Result::Write(const Export& row, TextSink& out, std::string title, PhoneOrder order,
                   const ProgressHook& progress) const {
    RequireComputed(row);
    // A full copy of the chart and the inventory is made for every write.
    const Tables tables = WithInventory();
    if (title.empty())
        title = inventoryFile_.empty() ? name : inventoryFile_;
    ExportSource source{tables, calc_, std::move(title), order};
    if (progress)
        source.progress = [&](long long done, long long total) {
            progress({Progress::Stage::Table, 0, calc_.NumClasses(), done, total});
        };
    row.write(source, out);
}

void Result::Save(const Export& row, const std::string& path, PhoneOrder order) const {
    // Checked before the file is opened, so that nothing is made in vain.
    RequireComputed(row);
    // Commit is reached only when Write returns; if Write throws, the earlier file of that name is
    // not replaced.
    OutputFile file(path);
    Write(row, file, {}, order);
    file.Commit();
}

std::string Result::SaveIn(const Export& row, const std::string& folder, PhoneOrder order) const {
    RequireComputed(row);
    const std::string fileName = FileName(row);
    // An empty folder means the current one, and joining an empty path with fileName gives
    // fileName alone.
    if (!folder.empty()) // the current folder
        MakeOutputFolder(folder);
    const std::string path = (std::filesystem::path(folder) / fileName).string();
    Save(row, path, order);
    return path;
}

// Class 1 with values {3, 7} and member bits 0 and 2 gives sizes [2], values [3, 7], memberCounts
// [2] and members [1, 3]; SetBits yields positions from 0, so 1 is added.
ClassRows RowsOf(const ClassTable& classes) {
    ClassRows rows;
    rows.sizes.reserve(static_cast<std::size_t>(classes.Count()));
    rows.memberCounts.reserve(static_cast<std::size_t>(classes.Count()));
    for (int c = 1; c <= classes.Count(); ++c) {
        const auto values = classes.Values(c);
        rows.sizes.push_back(static_cast<int>(values.size()));
        rows.values.insert(rows.values.end(), values.begin(), values.end());
        const std::size_t before = rows.members.size();
        for (const std::size_t p : SetBits(classes.Members(c)))
            rows.members.push_back(static_cast<int>(p) + 1);
        rows.memberCounts.push_back(static_cast<int>(rows.members.size() - before));
    }
    return rows;
}

} // namespace tarnwick
