#include "calc/RunCalculation.h"

#include "FileError.h"
#include "TextCodec.h"
#include "calc/BuildSpecMatrix.h"
#include "calc/ClassSearch.h"
#include "calc/Similarities.h"
#include "tables/OutputFile.h"

#include <filesystem>

namespace tarnwick {
namespace {

SearchControl ControlOf(const Tables& tables, const RunOptions& options) {
    SearchControl control;
    control.maxClasses = options.maxClasses;
    control.cancel = options.cancel;
    control.inventoryName = tables.InventoryFile;
    if (options.progress)
        control.progress = [&progress = options.progress](int size, long long classes) {
            progress({Progress::Stage::Search, size, classes, 0, 0});
        };
    return control;
}

} // namespace

std::string OutputName(const std::string& inventoryFile, const std::string& extension) {
    // A name that is no UTF-8 comes from a one-byte code page: a character is a byte,
    // and the stem must keep the name's own bytes.
    const bool utf8 = IsValidUtf8(inventoryFile);
    const std::size_t length = utf8 ? CharacterCount(inventoryFile) : inventoryFile.size();
    if (length < 4)
        throw FileError(ErrBadFileName, inventoryFile, 0,
                        "the inventory's name needs at least four characters to name its output files");
    if (!utf8)
        return inventoryFile.substr(0, length - 4) + extension;
    const std::u32string characters = CodePoints(inventoryFile);
    return ToUtf8(std::u32string_view(characters).substr(0, length - 4)) + extension;
}

std::string OutputPath(const Tables& tables, const RunOptions& options, const std::string& extension) {
    const std::filesystem::path folder = options.outputDir.empty() ? tables.InventoryDir : options.outputDir;
    return (folder / OutputName(tables.InventoryFile, extension)).string();
}

RunResult RunCalculation(const Tables& tables, Calc& calc, Person& person, const RunOptions& options) {
    BuildSpecMatrix(tables, calc);
    const SearchControl control = ControlOf(tables, options);

    RunResult result;
    result.reportPath = OutputPath(tables, options, ".sbs");
    if (CheckFile(result.reportPath, CheckMode::ForOutput, person, options.lookUp) == CheckResult::GoOn) {
        OutputFile report(result.reportPath);
        FindNaturalClasses(tables, calc, &report, control);
        report.Commit();
        result.reportWritten = true;
    }

    result.tablePath = OutputPath(tables, options, ".stb");
    if (CheckFile(result.tablePath, CheckMode::ForOutput, person, options.lookUp) == CheckResult::GoOn) {
        // Without the report the search has not run yet; the table needs this run's classes.
        if (!result.reportWritten)
            FindNaturalClasses(tables, calc, nullptr, control);
        OutputFile table(result.tablePath);
        WriteSimilarities(tables, calc, table, [&](long long done, long long total) {
            if (options.progress)
                options.progress({Progress::Stage::Table, 0, calc.NumClasses(), done, total});
            if (options.cancel != nullptr && options.cancel->load())
                throw FileError(ErrUserInterrupt, tables.InventoryFile, 0, "the calculation was interrupted");
        });
        table.Commit();
        result.tableWritten = true;
    }
    return result;
}

} // namespace tarnwick
