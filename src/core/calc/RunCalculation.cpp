#include "calc/RunCalculation.h"

#include "FileError.h"
#include "TextCodec.h"
#include "calc/BuildSpecMatrix.h"
#include "calc/ClassSearch.h"
#include "calc/Similarities.h"
#include "tables/OutputFile.h"

namespace tarnwick {
namespace {

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty())
        return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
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

RunResult RunCalculation(const Tables& tables, Calc& calc, Person& person, const RunOptions& options) {
    BuildSpecMatrix(tables, calc);
    const std::string folder = options.outputDir.empty() ? tables.InventoryDir : options.outputDir;

    SearchControl control;
    control.maxClasses = options.maxClasses;
    control.cancel = options.cancel;
    control.inventoryName = tables.InventoryFile;
    if (options.progress)
        control.progress = [&](int size, long long classes) {
            options.progress({Progress::Stage::Search, size, classes, 0, 0});
        };

    RunResult result;
    result.reportPath = JoinPath(folder, OutputName(tables.InventoryFile, ".sbs"));
    if (CheckFile(result.reportPath, CheckMode::ForOutput, person, options.lookUp) == CheckResult::GoOn) {
        OutputFile report(result.reportPath);
        FindNaturalClasses(tables, calc, &report, control);
        result.searched = true;
        report.Commit();
        result.reportWritten = true;
    }

    result.tablePath = JoinPath(folder, OutputName(tables.InventoryFile, ".stb"));
    if (CheckFile(result.tablePath, CheckMode::ForOutput, person, options.lookUp) == CheckResult::GoOn) {
        // Without the report the search has not run yet; the table needs this run's classes.
        if (!result.searched) {
            FindNaturalClasses(tables, calc, nullptr, control);
            result.searched = true;
        }
        OutputFile table(result.tablePath);
        WriteSimilarities(tables, calc, table, [&](long long done, long long total) {
            if (options.progress)
                options.progress({Progress::Stage::Table, 0, calc.NumClasses, done, total});
            if (options.cancel != nullptr && options.cancel->load())
                throw FileError(ErrUserInterrupt, tables.InventoryFile, 0, "the calculation was interrupted");
        });
        table.Commit();
        result.tableWritten = true;
    }
    return result;
}

} // namespace tarnwick
