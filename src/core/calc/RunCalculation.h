// RunCalculation: one whole calculation for the loaded inventory — the
// feature-value matrix, the class search with its report (.sbs), and the
// similarity table (.stb), each file checked before it is written.
#pragma once

#include "base/Person.h"
#include "base/Tables.h"
#include "calc/Calc.h"
#include "calc/ClassSearch.h"
#include "fileops/CheckFile.h"
#include "tables/TextSink.h"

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

// How a search is watched and bounded, wherever it runs.
struct RunControl {
    ProgressHook progress;                       // called now and then; may be empty
    std::size_t maxClasses = kDefaultMaxClasses; // the search stops with an error past this
    std::string maxClassesName;                  // how the person sets maxClasses ("--max-classes"), for that error
    const std::atomic<bool>* cancel = nullptr;   // when it turns true the run stops with an error
    // Threads the search and the pair counts may use, the calling thread
    // among them; the results are the same whatever the number.
    int threads = 1;
};

// With two threads or more a run also writes its similarity table out on a
// thread of its own while the class report is written.
struct RunOptions : RunControl {
    std::string outputDir;          // empty: beside the inventory
    FileLookUp lookUp = LookUpFile; // how the output files are looked up before writing
};

struct RunResult {
    std::string reportPath; // the .sbs file, written when reportWritten
    std::string tablePath;  // the .stb file, written when tableWritten
    bool reportWritten = false;
    bool tableWritten = false;
};

// The output name: the inventory's name with a trailing ".inv" (in any letter
// case) replaced by the extension; any other name keeps all of itself and
// gets the extension added ("german" gives "german.sbs").
std::string OutputName(const std::string& inventoryFile, const std::string& extension);
// That name in the folder the run writes to: options.outputDir, or else the
// inventory's own folder.
std::string OutputPath(const Tables& tables, const RunOptions& options, const std::string& extension);

// The feature-value matrix and the class search of a run, its report lines
// written to report unless it is null; the classes are left in calc. Throws
// FileError when the search passes control.maxClasses or is cancelled.
void SearchClasses(const Tables& tables, Calc& calc, TextSink* report, const RunControl& control);

// Runs the calculation. Each file is written only when CheckFile answers 1, and
// replaces an earlier file of its name only once complete. The search runs for
// whichever file is written first and leaves this run's classes in calc; when
// neither file is written it does not run, and calc holds no class. Throws
// FileError when a file cannot be written or the run is stopped.
RunResult RunCalculation(const Tables& tables, Calc& calc, Person& person, const RunOptions& options = {});

} // namespace tarnwick
