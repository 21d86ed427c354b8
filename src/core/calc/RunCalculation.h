// RunCalculation: one whole calculation for the loaded inventory — the
// feature-value matrix, the class search with its report (.sbs), and the
// similarity table (.stb), each file checked before it is written.
#pragma once

#include "Person.h"
#include "Tables.h"
#include "calc/Calc.h"
#include "fileops/CheckFile.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>

namespace tarnwick {

// How far a run has come, for progress displays.
struct Progress {
    enum class Stage { Search, Table };
    Stage stage = Stage::Search;
    int size = 0;            // the size pass the search is in
    long long classes = 0;   // classes found so far
    long long pairsDone = 0; // pairs written to the table
    long long pairsTotal = 0;
};

using ProgressHook = std::function<void(const Progress&)>;

struct RunOptions {
    std::string outputDir;                     // empty: beside the inventory
    ProgressHook progress;                     // called now and then; may be empty
    std::size_t maxClasses = 10'000'000;       // the search stops with an error past this
    const std::atomic<bool>* cancel = nullptr; // when it turns true the run stops with an error
    FileLookUp lookUp = LookUpFile;            // how the output files are looked up before writing
};

struct RunResult {
    std::string reportPath; // the .sbs file, written when reportWritten
    std::string tablePath;  // the .stb file, written when tableWritten
    bool reportWritten = false;
    bool tableWritten = false;
};

// The output name: the inventory's name less its last four characters, then the extension.
std::string OutputName(const std::string& inventoryFile, const std::string& extension);
// That name in the folder the run writes to: options.outputDir, or else the
// inventory's own folder.
std::string OutputPath(const Tables& tables, const RunOptions& options, const std::string& extension);

// Runs the calculation. Each file is written only when CheckFile answers 1, and
// replaces an earlier file of its name only once complete. The search runs for
// whichever file is written first and leaves this run's classes in calc; when
// neither file is written it does not run, and calc holds no class. Throws
// FileError when a file cannot be written or the run is stopped.
RunResult RunCalculation(const Tables& tables, Calc& calc, Person& person, const RunOptions& options = {});

} // namespace tarnwick
