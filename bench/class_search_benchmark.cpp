// The class search and the similarity table on generated charts, the fast
// search against the plain reference where the reference finishes.
#include "CountingSink.h"
#include "GeneratedTables.h"
#include "ReferenceSearch.h"
#include "calc/RunCalculation.h"
#include "calc/Similarities.h"

#include <benchmark/benchmark.h>

namespace tarnwick::bench {
namespace {

void Counters(benchmark::State& state, long long classes, long long skippables) {
    state.counters["classes"] = static_cast<double>(classes);
    state.counters["skippables"] = static_cast<double>(skippables);
}

// The search with its report written to memory.
void BM_Search(benchmark::State& state) {
    const Tables tables = GeneratedTables(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    Calc calc;
    for (auto _ : state) {
        StringSink report;
        SearchClasses(tables, calc, &report, {});
        benchmark::DoNotOptimize(report.Text().data());
    }
    Counters(state, calc.NumClasses(), calc.NumSkippables());
}

// Dense charts, where the classes run to hundreds of thousands and the
// skippables to millions. The report is formatted but not kept.
void BM_DenseSearch(benchmark::State& state) {
    const Tables tables = DenseTables(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    Calc calc;
    for (auto _ : state) {
        CountingSink report;
        SearchClasses(tables, calc, &report, {});
        benchmark::DoNotOptimize(report.Bytes());
    }
    Counters(state, calc.NumClasses(), calc.NumSkippables());
}

void BM_ReferenceSearch(benchmark::State& state) {
    const Tables tables = GeneratedTables(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    reference::Calc calc;
    for (auto _ : state) {
        StringSink report;
        reference::BuildSpecMatrix(tables, calc);
        reference::FindNaturalClasses(tables, calc, report);
        benchmark::DoNotOptimize(report.Text().data());
    }
    Counters(state, calc.NumClasses, calc.NumSkippables);
}

// The similarity table, written to memory, from the classes of one search.
void BM_Similarities(benchmark::State& state) {
    const Tables tables = GeneratedTables(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    Calc calc;
    SearchClasses(tables, calc, nullptr, {});
    for (auto _ : state) {
        StringSink table;
        WriteSimilarities(tables, calc, table);
        benchmark::DoNotOptimize(table.Text().data());
    }
    Counters(state, calc.NumClasses(), calc.NumSkippables());
}

// Only the counting behind the table: the part that is not writing.
void BM_PairCounts(benchmark::State& state) {
    const Tables tables = GeneratedTables(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    Calc calc;
    SearchClasses(tables, calc, nullptr, {});
    for (auto _ : state) {
        const PairCounter counter(calc, tables.NumPhones());
        long long sum = 0;
        for (int i = 1; i <= tables.NumPhones(); ++i)
            for (int j = i + 1; j <= tables.NumPhones(); ++j) {
                const int shared = counter.Shared(i, j);
                sum += shared + counter.TotalWith(i, j, shared);
            }
        benchmark::DoNotOptimize(sum);
    }
    Counters(state, calc.NumClasses(), calc.NumSkippables());
}

// features x phones
const std::vector<std::vector<long>> kSizes = {{12, 20, 30}, {20, 60, 150}};

BENCHMARK(BM_Search)->ArgsProduct(kSizes)->Unit(benchmark::kMillisecond);
// 38x250 takes seconds a run; --benchmark_filter='DenseSearch/(24|30|34)/' leaves it out.
BENCHMARK(BM_DenseSearch)
    ->Args({24, 100})
    ->Args({30, 150})
    ->Args({34, 200})
    ->Args({38, 250})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceSearch)
    ->Args({12, 20})
    ->Args({12, 60})
    ->Args({20, 20})
    ->Args({12, 150})
    ->Args({20, 60})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_Similarities)->ArgsProduct(kSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PairCounts)->ArgsProduct(kSizes)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tarnwick::bench

BENCHMARK_MAIN();
