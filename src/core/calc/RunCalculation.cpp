#include "calc/RunCalculation.h"

#include "base/FileError.h"
#include "calc/BuildSpecMatrix.h"
#include "calc/ClassReport.h"
#include "calc/ClassSearch.h"
#include "calc/Similarities.h"
#include "calc/Threads.h"
#include "tables/OutputFile.h"

#include <algorithm>
#include <filesystem>
#include <future>
#include <optional>
#include <string_view>
#include <system_error>

namespace tarnwick {
namespace {

SearchControl ControlOf(const Tables& tables, const RunControl& options) {
    SearchControl control;
    control.maxClasses = options.maxClasses;
    control.maxClassesName = options.maxClassesName;
    control.cancel = options.cancel;
    control.inventoryName = tables.InventoryFile;
    control.threads = options.threads;
    if (options.progress)
        control.progress = [&progress = options.progress](int size, long long classes) {
            progress({Progress::Stage::Search, size, classes, 0, 0});
        };
    return control;
}

} // namespace

std::string OutputName(const std::string& inventoryFile, const std::string& extension) {
    if (inventoryFile.empty())
        throw FileError(ErrorKind::BadFileName, inventoryFile, 0,
                        "the inventory has no name to name its output files by");
    // The extension is ASCII, so its bytes are its characters in UTF-8 and in a one-byte code page alike.
    constexpr std::string_view kInventoryExtension = ".inv";
    const std::size_t size = inventoryFile.size();
    const bool isInventory = size >= kInventoryExtension.size() &&
                             std::equal(kInventoryExtension.begin(), kInventoryExtension.end(), inventoryFile.end() - 4,
                                        [](char wanted, char given) {
                                            return wanted == (given >= 'A' && given <= 'Z' ? given - 'A' + 'a' : given);
                                        });
    return (isInventory ? inventoryFile.substr(0, size - kInventoryExtension.size()) : inventoryFile) + extension;
}

std::string OutputPath(const Tables& tables, const RunOptions& options, const std::string& extension) {
    const std::filesystem::path folder = options.outputDir.empty() ? tables.InventoryDir : options.outputDir;
    return (folder / OutputName(tables.InventoryFile, extension)).string();
}

void SearchClasses(const Tables& tables, Calc& calc, TextSink* report, const RunControl& control) {
    BuildSpecMatrix(tables, calc);
    FindNaturalClasses(tables, calc, report, ControlOf(tables, control));
}

RunResult RunCalculation(const Tables& tables, Calc& calc, Person& person, const RunOptions& options) {
    BuildSpecMatrix(tables, calc);
    const SearchControl control = ControlOf(tables, options);
    // The pair counts, made once the search is over, on the threads the run may use.
    std::optional<PairCounter> counter;
    const auto countPairs = [&]() -> const PairCounter& {
        if (!counter)
            counter.emplace(calc, tables.NumPhones(), options.threads);
        return *counter;
    };
    const auto writeTable = [&](TextSink& out) {
        WriteSimilarities(tables, countPairs(), out, [&](long long done, long long total) {
            if (options.progress)
                options.progress({Progress::Stage::Table, 0, calc.NumClasses(), done, total});
            if (options.cancel != nullptr && options.cancel->load())
                throw FileError(ErrorKind::UserInterrupt, tables.InventoryFile, 0, "the calculation was interrupted");
        });
    };
    // The table worked out beside the report, when there are threads for it;
    // it is waited for before anything it reads goes.
    std::future<std::string> tableText;

    RunResult result;
    result.reportPath = OutputPath(tables, options, ".sbs");
    if (CheckFile(result.reportPath, CheckMode::ForOutput, person, options.lookUp) == CheckResult::GoOn) {
        OutputFile report(result.reportPath);
        FindNaturalClasses(tables, calc, nullptr, control);
        if (options.threads > 1 && kThreadsToBeHad) {
            countPairs(); // on every thread, before the report and the table share them
            try {
                tableText = std::async(std::launch::async, [&] {
                    StringSink text;
                    writeTable(text);
                    return text.Text();
                });
            } catch (const std::system_error&) {
                // No thread to be had (a build without threads): the table is written after the report.
            }
        }
        WriteClassReport(tables, calc, report);
        report.Commit();
        result.reportWritten = true;
    }

    result.tablePath = OutputPath(tables, options, ".stb");
    if (CheckFile(result.tablePath, CheckMode::ForOutput, person, options.lookUp) == CheckResult::GoOn) {
        // Without the report the search has not run yet; the table needs this run's classes.
        if (!result.reportWritten)
            FindNaturalClasses(tables, calc, nullptr, control);
        OutputFile table(result.tablePath);
        if (tableText.valid())
            table.WriteText(tableText.get());
        else
            writeTable(table);
        table.Commit();
        result.tableWritten = true;
    }
    return result;
}

} // namespace tarnwick
