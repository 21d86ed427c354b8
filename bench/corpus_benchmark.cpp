// A whole corpus through `tarnwick calc -j N`: every .inv of the folder that
// TARNWICK_CORPUS names (for example the PHOIBLE inventories that
// data/tools/phoible_coverage.py --keep writes), with the bundled tables or
// the ones TARNWICK_CORPUS_FEATURES and TARNWICK_CORPUS_DIACRITICS name.
#include "RunCli.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace tarnwick::bench {
namespace {

namespace fs = std::filesystem;

// Builds the command line as argv would hold it, program name first. The optional table options
// come before the inventories, and only entries whose extension is exactly .inv are added, in the
// order the directory iterator yields them.
std::vector<std::string> CorpusArguments(const fs::path& corpus, const fs::path& out, int jobs) {
    std::vector<std::string> args = {"tarnwick",           "calc",      "--quiet",   "-j",
                                     std::to_string(jobs), "--out-dir", out.string()};
    if (const char* features = std::getenv("TARNWICK_CORPUS_FEATURES"))
        args.insert(args.end(), {"--features", features});
    if (const char* diacritics = std::getenv("TARNWICK_CORPUS_DIACRITICS"))
        args.insert(args.end(), {"--diacritics", diacritics});
    for (const auto& entry : fs::directory_iterator(corpus))
        if (entry.path().extension() == ".inv")
            args.push_back(entry.path().string());
    return args;
}

void BM_CorpusRun(benchmark::State& state) {
    const char* corpus = std::getenv("TARNWICK_CORPUS");
    if (corpus == nullptr || !fs::is_directory(corpus)) {
        state.SkipWithError("set TARNWICK_CORPUS to a folder of inventories");
        return;
    }
    // One folder under the system temp folder, shared by both job counts and removed at the end.
    const fs::path out = fs::temp_directory_path() / "tarnwick-corpus-benchmark";
    fs::create_directories(out);
    const std::vector<std::string> args = CorpusArguments(corpus, out, static_cast<int>(state.range(0)));
    // These pointers point into args, which stays unchanged for the whole benchmark, so they stay
    // valid across iterations.
    std::vector<const char*> argv;
    for (const std::string& arg : args)
        argv.push_back(arg.c_str());
    for (auto _ : state) {
        std::ostringstream stdoutText;
        std::ostringstream stderrText;
        const int status = cli::RunCli(static_cast<int>(argv.size()), argv.data(), stdoutText, stderrText);
        // Only status 2 marks the benchmark as failed; any other status counts as a finished run.
        if (status == 2)
            state.SkipWithError(stderrText.str().c_str());
    }
    // Counts the inventory arguments, not the files written.
    state.counters["inventories"] = static_cast<double>(std::count_if(
        args.begin(), args.end(), [](const std::string& arg) { return fs::path(arg).extension() == ".inv"; }));
    fs::remove_all(out);
}
// One and two jobs, timed by wall clock because the work is spread over threads, three runs each.
BENCHMARK(BM_CorpusRun)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
} // namespace tarnwick::bench

BENCHMARK_MAIN();
