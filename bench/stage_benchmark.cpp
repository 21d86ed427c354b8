// The stages of one run on the dense charts, each timed on its own: the
// search, the class listing, the similarity counts, the formatting of each
// file and the writing, then the whole run as the command line does it;
// each chart on one thread and on two (the search and the counts split,
// the table formatted beside the report).
//
//   stage_benchmark [--repeat N] [FEATURESxPHONES ...]
//
// Default: 30x150, 34x200 and 38x250, 3 repeats, the median of each stage in
// milliseconds. The charts are written by the shared dense_chart.py (seed 1)
// and read as the command line reads them; without the script, or without
// python3, they are skipped. The report is formatted into a sink that counts
// its bytes and keeps none, the table from counts made beforehand.
#include "CountingSink.h"
#include "api/UnattendedPerson.h"
#include "calc/ClassListing.h"
#include "calc/ClassReport.h"
#include "calc/RunCalculation.h"
#include "calc/Similarities.h"
#include "tables/LoadDiacritics.h"
#include "tables/LoadFeatures.h"
#include "tables/LoadInventory.h"
#include "tables/OutputFile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tarnwick::bench {
namespace {

double Milliseconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    const std::size_t middle = times.size() / 2;
    return times.size() % 2 == 1 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
}

double MedianOf(int repeat, const std::function<void()>& work) {
    std::vector<double> times;
    for (int r = 0; r < repeat; ++r)
        times.push_back(Milliseconds(work));
    return Median(times);
}

struct Chart {
    int features;
    int phones;
};

// The chart's files as dense_chart.py writes them, read into tables with
// its inventory; none when the script can't write them.
std::optional<Tables> DenseChart(const Chart& chart, const std::filesystem::path& folder) {
    const std::filesystem::path script = TARNWICK_DENSE_CHART_SCRIPT;
    if (!std::filesystem::exists(script))
        return std::nullopt;
    const std::filesystem::path files = folder / (std::to_string(chart.features) + "x" + std::to_string(chart.phones));
    const std::string command = "python3 '" + script.string() + "' " + std::to_string(chart.features) + " " +
                                std::to_string(chart.phones) + " 1 '" + files.string() + "'";
    if (std::system(command.c_str()) != 0)
        return std::nullopt;
    UnattendedPerson person;
    Tables tables;
    if (!LoadFeatures(tables, (files / "OLDFEAT.TXT").string(), person) ||
        !LoadDiacritics(tables, (files / "DIACRITICS.TXT").string(), person))
        return std::nullopt;
    tables.InventoryDir = files.string();
    LoadInventory(tables, "dense.inv", person);
    return tables;
}

void Measure(const Chart& chart, const Tables& tables, int threads, int repeat, const std::filesystem::path& folder) {
    Calc calc;
    RunControl control;
    control.threads = threads;
    const double search = MedianOf(repeat, [&] { SearchClasses(tables, calc, nullptr, control); });
    CountingSink reportBytes;
    const double reportFormatting = MedianOf(repeat, [&] {
        reportBytes = {};
        WriteClassReport(tables, calc, reportBytes);
    });
    const double listing = MedianOf(repeat, [&] {
        const std::vector<ClassEntry> entries = ListClasses(calc);
        if (entries.size() != static_cast<std::size_t>(calc.NumClasses()))
            std::abort();
    });
    long long sum = 0;
    const double counts = MedianOf(repeat, [&] {
        const PairCounter counter(calc, tables.NumPhones(), threads);
        for (int i = 1; i <= tables.NumPhones(); ++i)
            for (int j = i + 1; j <= tables.NumPhones(); ++j) {
                const int shared = counter.Shared(i, j);
                sum += shared + counter.TotalWith(i, j, shared);
            }
    });
    const PairCounter counter(calc, tables.NumPhones(), threads);
    CountingSink tableBytes;
    const double tableFormatting = MedianOf(repeat, [&] {
        tableBytes = {};
        WriteSimilarities(tables, counter, tableBytes);
    });

    StringSink report, table;
    SearchClasses(tables, calc, &report, control);
    WriteSimilarities(tables, counter, table);
    const double writing = MedianOf(repeat, [&] {
        for (const auto* text : {&report, &table}) {
            OutputFile file((folder / (text == &report ? "kept.sbs" : "kept.stb")).string());
            file.WriteText(text->Text());
            file.Commit();
        }
    });
    report = {};
    table = {};

    UnattendedPerson person;
    RunOptions options;
    options.outputDir = folder.string();
    options.threads = threads;
    const double run = MedianOf(repeat, [&] { RunCalculation(tables, calc, person, options); });

    std::printf("%3dx%-4d %7d %9d %8.2f %8.2f | %8.1f %8.1f %8.1f %8.1f %8.1f %8.1f | %8.1f\n", chart.features,
                chart.phones, threads, calc.NumClasses(), static_cast<double>(reportBytes.Bytes()) / 1e6,
                static_cast<double>(tableBytes.Bytes()) / 1e6, search, reportFormatting, listing, counts,
                tableFormatting, writing, run);
    std::fflush(stdout);
    if (sum == 0)
        std::abort();
}

} // namespace
} // namespace tarnwick::bench

int main(int argc, char** argv) {
    using namespace tarnwick::bench;
    int repeat = 3;
    std::vector<Chart> charts;
    for (int a = 1; a < argc; ++a) {
        const std::string arg = argv[a];
        Chart chart{};
        if (arg == "--repeat" && a + 1 < argc)
            repeat = std::max(1, std::atoi(argv[++a]));
        else if (std::sscanf(arg.c_str(), "%dx%d", &chart.features, &chart.phones) == 2)
            charts.push_back(chart);
        else {
            std::fprintf(stderr, "usage: stage_benchmark [--repeat N] [FEATURESxPHONES ...]\n");
            return 2;
        }
    }
    if (charts.empty())
        charts = {{30, 150}, {34, 200}, {38, 250}};

    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tarnwick-stage-benchmark";
    std::filesystem::create_directories(folder);
    std::printf("medians of %d runs, ms; formatting and writing into memory or %s\n", repeat, folder.c_str());
    std::printf("%-8s %7s %9s %8s %8s | %8s %8s %8s %8s %8s %8s | %8s\n", "chart", "threads", "classes", "sbs MB",
                "stb MB", "search", "report", "listing", "counts", "table", "writing", "run");
    for (const Chart& chart : charts) {
        const std::optional<tarnwick::Tables> tables = DenseChart(chart, folder);
        if (!tables) {
            std::printf("%3dx%-4d skipped: no chart from %s\n", chart.features, chart.phones,
                        TARNWICK_DENSE_CHART_SCRIPT);
            continue;
        }
        for (const int threads : {1, 2})
            Measure(chart, *tables, threads, repeat, folder);
    }
    std::filesystem::remove_all(folder);
    return 0;
}
