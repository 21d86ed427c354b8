// The search and the pair counts on several threads against one thread: the
// same classes and skippables in the same order, the same report and table
// bytes, and the class limit met at the same class.
#include "api/Compute.h"
#include "base/FileError.h"
#include "calc/BuildSpecMatrix.h"
#include "calc/ClassSearch.h"
#include "calc/Similarities.h"
#include "support/CaseName.h"
#include "support/ExpectFileError.h"
#include "support/Fixtures.h"
#include "support/Tables.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <ostream>
#include <system_error>
#include <thread>
#include <utility>

namespace tarnwick {
namespace {

// What a search leaves: its report, the table of its counts, and its
// skippables as they were met (class, value added).
struct Found {
    Calc calc;
    std::string report;
    std::string table;
    std::vector<std::pair<int, int>> skippables;
};

SearchControl ControlWith(int threads, std::size_t partGroups) {
    SearchControl control;
    control.threads = threads;
    control.partGroups = partGroups;
    control.inventoryName = "x.inv";
    return control;
}

Found SearchWith(const Tables& tables, int threads, std::size_t partGroups) {
    Found found;
    BuildSpecMatrix(tables, found.calc);
    StringSink report, table;
    FindNaturalClasses(tables, found.calc, &report, ControlWith(threads, partGroups));
    WriteSimilarities(tables, PairCounter(found.calc, tables.NumPhones(), threads), table);
    found.report = report.Text();
    found.table = table.Text();
    for (int s = 1; s <= found.calc.NumSkippables(); ++s)
        found.skippables.emplace_back(found.calc.Skippables.Base(s), found.calc.Skippables.Added(s));
    return found;
}

// Skippables whose phones a class of their size has that was found from a
// lower value, in an earlier row of their pass: with a part to each group
// of 64 parents, in an earlier part.
int MetAfterAnEarlierPart(const Calc& calc) {
    std::map<std::vector<Word>, int> classOf;
    for (int c = 1; c <= calc.NumClasses(); ++c) {
        const auto members = calc.Classes.Members(c);
        classOf.emplace(std::vector<Word>(members.begin(), members.end()), c);
    }
    int count = 0;
    for (int s = 1; s <= calc.NumSkippables(); ++s) {
        const int base = calc.Skippables.Base(s);
        const int added = calc.Skippables.Added(s);
        if (base == 0)
            continue;
        const auto members = calc.Classes.Members(base);
        std::vector<Word> phones(members.begin(), members.end());
        for (std::size_t w = 0; w < phones.size(); ++w)
            phones[w] &= calc.PhonesWith(added)[w];
        const auto known = classOf.find(phones);
        if (known != classOf.end() && calc.Classes.Size(known->second) == calc.Classes.Size(base) + 1 &&
            calc.Classes.Values(known->second)[0] < added)
            ++count;
    }
    return count;
}

using test::DenseTables;

Tables Bundled(const std::string& name) {
    const Tables chart =
        test::TablesFrom(test::ReadFileBytes(test::BundledChart()), test::ReadFileBytes(test::BundledTable()));
    return ReadInventory(chart, InventoryInput::From(InputSource::File(test::BundledInventory(name)))).tables;
}

struct ThreadsCase {
    std::string name;
    std::function<Tables()> tables;
    // With a part to each group, some skippable is only known as one by the
    // merge, its class having been found in an earlier part.
    bool metAcrossParts = false;
};

void PrintTo(const ThreadsCase& threadsCase, std::ostream* out) {
    *out << threadsCase.name;
}

std::vector<ThreadsCase> Cases() {
    std::vector<ThreadsCase> cases = {
        {"Stops", test::VoiceNasalSonorant, false},
        // +syllabic with +voice, and with -voice, hold no phone: +voice with
        // +nasal, one row on, meets that empty set again.
        {"ConsonantsAndVowels",
         [] {
             Tables tables = test::TablesFrom(test::kConsonantsAndVowelsChart);
             test::SetInventory(tables, {"p", "b", "m", "i", "a"});
             return tables;
         },
         true},
        {"NoPhone",
         [] {
             Tables tables = test::TablesFrom("a,b,NoMoreFeatures,p,,-,+,,NoMoreSegments");
             test::SetInventory(tables, {});
             return tables;
         }},
        {"Dense16x40", [] { return DenseTables(16, 40, false); }, true},
        {"Skewed18x70", [] { return DenseTables(18, 70, true); }, true},
    };
    for (const test::BundledExample& example : test::kBundledInventories)
        cases.push_back({"Bundled_" + example.name, [name = example.name] { return Bundled(name); }, true});
    return cases;
}

class SearchThreads : public testing::TestWithParam<ThreadsCase> {};

// Parts of one group each put every row of a small chart in a part of its
// own; the parts of the default size meet their boundaries within rows.
TEST_P(SearchThreads, FindTheSameAsOneThread) {
    const Tables tables = GetParam().tables();
    const Found one = SearchWith(tables, 1, kDefaultPartGroups);
    ASSERT_GT(one.calc.NumClasses(), 0);
    if (GetParam().metAcrossParts) {
        EXPECT_GT(MetAfterAnEarlierPart(one.calc), 0);
    }
    for (const int threads : {2, 3})
        for (const std::size_t partGroups : {std::size_t{1}, std::size_t{2}, kDefaultPartGroups}) {
            const Found many = SearchWith(tables, threads, partGroups);
            const std::string where =
                std::to_string(threads) + " threads, parts of " + std::to_string(partGroups) + " groups";
            EXPECT_TRUE(many.report == one.report) << where;
            EXPECT_TRUE(many.skippables == one.skippables) << where;
            EXPECT_TRUE(many.table == one.table) << where;
        }
}

// The class limit stops the search at the same class and skippable,
// wherever in a pass the limit falls, and says the same.
TEST_P(SearchThreads, StopAtTheSameClassPastTheLimit) {
    const Tables tables = GetParam().tables();
    const int classes = SearchWith(tables, 1, kDefaultPartGroups).calc.NumClasses();
    for (const int limit : {1, classes / 3, classes / 2 + 1, classes - 1}) {
        if (limit < 1)
            continue;
        const auto stopped = [&](int threads, std::size_t partGroups) {
            SearchControl control = ControlWith(threads, partGroups);
            control.maxClasses = static_cast<std::size_t>(limit);
            Calc calc;
            BuildSpecMatrix(tables, calc);
            try {
                FindNaturalClasses(tables, calc, nullptr, control);
            } catch (const FileError& error) {
                EXPECT_EQ(error.Kind(), ErrorKind::ClassLimit);
                return std::make_tuple(std::string(error.what()), calc.NumClasses(), calc.NumSkippables());
            }
            return std::make_tuple(std::string("no error"), calc.NumClasses(), calc.NumSkippables());
        };
        const auto one = stopped(1, kDefaultPartGroups);
        EXPECT_EQ(std::get<1>(one), limit);
        for (const int threads : {2, 3})
            for (const std::size_t partGroups : {std::size_t{1}, kDefaultPartGroups})
                EXPECT_EQ(stopped(threads, partGroups), one)
                    << "limit " << limit << ", " << threads << " threads, parts of " << partGroups << " groups";
    }
}

INSTANTIATE_TEST_SUITE_P(Charts, SearchThreads, testing::ValuesIn(Cases()), test::CaseName());

// A cancel that comes while the threads test a pass's parts, or the
// calling thread merges them, stops the search with the error one thread
// gives, and every thread with it.
TEST(SearchThreadsCancel, StopsAPassInParts) {
    const Tables tables = DenseTables(34, 200, false);
    std::atomic<bool> cancel{false};
    std::atomic<bool> firstPassDone{false};
    std::thread stopper;
    try {
        // Stops it once the first pass is over: the passes in parts, which
        // take nearly all of the search, are then to come, however slow or
        // busy the machine.
        stopper = std::thread([&] {
            while (!firstPassDone)
                std::this_thread::yield();
            cancel = true;
        });
    } catch (const std::system_error&) {
        GTEST_SKIP() << "this build has no threads";
    }
    SearchControl control = ControlWith(2, kDefaultPartGroups);
    control.cancel = &cancel;
    control.progress = [&](int, long long) { firstPassDone = true; };
    Calc calc;
    BuildSpecMatrix(tables, calc);
    EXPECT_FILE_ERROR(FindNaturalClasses(tables, calc, nullptr, control), ErrorKind::UserInterrupt,
                      "x.inv: the calculation was interrupted");
    firstPassDone = true; // a search that never told its progress must not leave the stopper waiting
    stopper.join();
}

// The counts alone: on more threads than phones; and over thousands of
// classes, which the threads share, with rows past a word of phones and
// classes both counted pair by pair and, the wide ones, as bits.
TEST(PairCounterThreads, CountTheSameWhateverTheThreads) {
    struct Chart {
        int features;
        int segments;
        bool skewed;
        int leastClasses;
    };
    for (const Chart& chart : {Chart{3, 2, false, 1}, Chart{18, 70, true, 10'000}}) {
        const Tables tables = DenseTables(chart.features, chart.segments, chart.skewed);
        Calc calc;
        BuildSpecMatrix(tables, calc);
        FindNaturalClasses(tables, calc, nullptr);
        ASSERT_GE(calc.NumClasses(), chart.leastClasses);
        const PairCounter one(calc, chart.segments);
        for (const int threads : {2, 3, 7}) {
            const PairCounter many(calc, chart.segments, threads);
            int differing = 0;
            for (int i = 1; i <= chart.segments; ++i)
                for (int j = 1; j <= chart.segments; ++j)
                    differing += many.Shared(i, j) != one.Shared(i, j);
            EXPECT_EQ(differing, 0) << chart.features << "x" << chart.segments << ", " << threads << " threads";
        }
    }
}

} // namespace
} // namespace tarnwick
