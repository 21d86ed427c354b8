/*
 * Tests for Chart's TryCompute and ComputeMany. They check what one computation keeps (phones,
 * value names, Shared and Total counts, ratios and class rows) and what a failed outcome carries:
 * its failure kind, message, error and empty result. They also check that ComputeMany gives one
 * outcome per input, in input order, each matching the same input computed alone under jobs,
 * threads, stopAtFailure and a cancel flag. Symbols builds inputs, Counts tabulates pairwise
 * counts, and PrintTo lets gtest print a Failure by name. The concurrency tests skip themselves
 * where named pipes or threads can't be made.
 */
#include "api/Chart.h"

#include "support/Fixtures.h"
#include "support/Tables.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <ostream>
#include <system_error>
#include <thread>

#include <sys/stat.h>

namespace tarnwick {

// Failures by name in a test's messages.
void PrintTo(Failure failure, std::ostream* out) {
    // A name is picked by the Failure's integer value, so this list's order is taken to follow the
    // enum's.
    constexpr const char* kNames[] = {"None", "FileProblem", "NothingUsable", "ClassLimit", "Interrupted", "Other"};
    *out << kNames[static_cast<int>(failure)];
}

namespace {

using test::kConsonantsAndVowelsChart;
using test::kStopsChart;
using test::TablesFrom;
using test::TempFolder;

// The name defaults to empty, so messages for these inputs carry no inventory name.
InventoryInput Symbols(std::vector<std::string> symbols, std::string name = {}) {
    return InventoryInput::Symbols(std::move(symbols), std::move(name));
}

// Shared or Total for every pair, row by row.
std::vector<std::vector<int>> Counts(const Result& computed, int (Result::*count)(int, int) const) {
    // The member pointer picks Shared or Total. Phones are numbered from 1, so row i-1, column j-1
    // holds phone i against phone j, diagonal included.
    std::vector<std::vector<int>> rows;
    for (int i = 1; i <= computed.NumPhones(); ++i) {
        rows.emplace_back();
        for (int j = 1; j <= computed.NumPhones(); ++j)
            rows.back().push_back((computed.*count)(i, j));
    }
    return rows;
}

std::vector<std::vector<int>> SharedCounts(const Result& computed) {
    return Counts(computed, &Result::Shared);
}

TEST(ComputeInventory, KeepsThePhonesClassesAndCountsOfTheComputation) {
    const Chart chart(TablesFrom(kStopsChart));
    const InventoryOutcome outcome = chart.TryCompute(Symbols({"p", "b", "m"}));
    ASSERT_EQ(outcome.failure, Failure::None) << outcome.message;
    const Result& computed = outcome.result;

    // Phones keep inventory order p, b, m, and the phones vector is zero-based, so phones[1] is b.
    ASSERT_EQ(computed.NumPhones(), 3);
    EXPECT_EQ(computed.phones[1].symbol, "b");
    EXPECT_EQ(computed.valueNames,
              (std::vector<std::string>{"+voice", "-voice", "+nasal", "-nasal", "+sonorant", "-sonorant"}));
    // The diagonal is a phone with itself: b lies in 3 classes, p and m in 2 each.
    EXPECT_EQ(SharedCounts(computed), (std::vector<std::vector<int>>{{2, 1, 0}, {1, 3, 1}, {0, 1, 2}}));
    EXPECT_EQ(Counts(computed, &Result::Total), (std::vector<std::vector<int>>{{2, 4, 4}, {4, 3, 4}, {4, 4, 2}}));
    // Ratio is Shared over Total: p and b share 1 of their 4 classes, 1/4 = 0.25, and b with
    // itself gives 3/3 = 1.
    EXPECT_EQ(computed.Ratio(1, 2), 0.25);
    EXPECT_EQ(computed.Ratio(2, 2), 1.0);

    // -voice +nasal has no member and is kept, as the report keeps it.
    const ClassRows rows = RowsOf(computed.Classes());
    // Class c has sizes[c] values in values and memberCounts[c] phones in members. So the
    // 1+1+1+1+2+2 = 8 value entries and the 2+1+1+2+1+0 = 7 member entries run in class order.
    EXPECT_EQ(rows.sizes, (std::vector<int>{1, 1, 1, 1, 2, 2}));
    EXPECT_EQ(rows.values, (std::vector<int>{1, 2, 3, 4, 1, 4, 2, 3}));
    EXPECT_EQ(rows.memberCounts, (std::vector<int>{2, 1, 1, 2, 1, 0}));
    EXPECT_EQ(rows.members, (std::vector<int>{2, 3, 1, 3, 1, 2, 2}));
}

TEST(ComputeInventory, RatiosAreDoublePrecisionAndNaNWhereNoClassHoldsEither) {
    const Chart chart(TablesFrom(kConsonantsAndVowelsChart));
    const Result computed = chart.TryCompute(Symbols({"p", "i", "a"})).result;

    // i and a: one class of three.
    ASSERT_EQ(computed.Shared(2, 3), 1);
    ASSERT_EQ(computed.Total(2, 3), 3);
    // The quotient is compared exactly as a double and shown to differ from the float one, so a
    // single-precision division would fail here.
    EXPECT_EQ(computed.Ratio(2, 3), 1.0 / 3.0);
    EXPECT_NE(computed.Ratio(2, 3), static_cast<double>(1.0f / 3.0f));

    // Both segments carry 0 for the only feature, so no class holds either phone and Ratio divides
    // 0 by 0.
    const Chart unset(TablesFrom("voice,NoMoreFeatures\r\np,,0,\r\nb,,0,\r\nNoMoreSegments\r\n"));
    EXPECT_TRUE(std::isnan(unset.TryCompute(Symbols({"p", "b"})).result.Ratio(1, 2)));
}

// message is only a substring searched for in the outcome's message, and maxClasses is copied into
// the run's RunControl.
struct FailureCase {
    const char* what;
    InventoryInput input;
    std::size_t maxClasses;
    Failure failure;
    std::string message; // a part of it
};

TEST(ComputeInventory, SaysWhyAnInventoryWasNotComputed) {
    const TempFolder folder;
    const Chart chart(TablesFrom(kStopsChart));
    const std::string missing = folder.File("nowhere.inv");
    // The missing file's message must contain its full path; the symbol list is named two.inv so
    // its message can name it; a limit of 3 is below the classes p, b, m yield.
    const std::vector<FailureCase> cases = {
        {"a file that isn't there", InventoryInput::From(InputSource::File(missing)), kDefaultMaxClasses,
         Failure::FileProblem, missing},
        {"no usable symbol", Symbols({"Q", "X"}, "two.inv"), kDefaultMaxClasses, Failure::NothingUsable,
         "two.inv: not computed: none of its 2 symbols can be used as a phone"},
        {"past the class limit", Symbols({"p", "b", "m"}), 3, Failure::ClassLimit,
         "the search found more than 3 natural classes and stopped; allow more classes to go on"},
    };
    for (const FailureCase& c : cases) {
        RunControl control;
        control.maxClasses = c.maxClasses;
        const InventoryOutcome outcome = chart.TryCompute(c.input, control);
        EXPECT_EQ(outcome.failure, c.failure) << c.what;
        EXPECT_NE(outcome.message.find(c.message), std::string::npos) << c.what << ": " << outcome.message;
        // In these cases an error object is set for the file and class-limit failures and left
        // null only for NothingUsable.
        EXPECT_EQ(outcome.error == nullptr, c.failure == Failure::NothingUsable) << c.what;
        // Even the class-limit failure, which stops after finding classes, hands back a result
        // with none.
        EXPECT_EQ(outcome.result.NumClasses(), 0) << c.what;
    }
}

TEST(ComputeInventory, AnInventoryWithNothingUsableKeepsItsUnusableSymbols) {
    const Chart chart(TablesFrom(kStopsChart));
    const InventoryOutcome outcome = chart.TryCompute(Symbols({"Q", "X"}));

    ASSERT_EQ(outcome.result.unusable.size(), 2u);
    EXPECT_EQ(outcome.result.unusable[1].symbol, "X");
    EXPECT_EQ(outcome.result.unusable[1].place.line, 2);
    EXPECT_EQ(outcome.result.unusable[1].reason, "no base segment");
}

TEST(ComputeMany, GivesEachInventoryAsComputedAloneInTheOrderGiven) {
    const Chart chart(TablesFrom(kStopsChart));
    std::vector<InventoryInput> inputs;
    // Seven inputs over three jobs: an empty list, an unusable one at index 4 and a list repeating
    // b. Each outcome is then compared with TryCompute of the same input alone.
    for (const auto& symbols : std::vector<std::vector<std::string>>{
             {"p", "b", "m"}, {"m", "p"}, {"b"}, {}, {"Q"}, {"b", "m", "p", "b"}, {"p", "m"}})
        inputs.push_back(Symbols(symbols));
    ManyOptions options;
    options.jobs = 3;
    std::vector<std::size_t> heard;
    // finished is called once per input, but the order depends on the jobs, so heard is sorted
    // before it is checked.
    options.finished = [&](std::size_t input, const InventoryOutcome&) { heard.push_back(input); };

    const std::vector<InventoryOutcome> outcomes = chart.ComputeMany(inputs, options);

    ASSERT_EQ(outcomes.size(), inputs.size());
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const InventoryOutcome alone = chart.TryCompute(inputs[i]);
        EXPECT_EQ(outcomes[i].failure, alone.failure) << i;
        EXPECT_EQ(outcomes[i].result.NumPhones(), alone.result.NumPhones()) << i;
        EXPECT_EQ(outcomes[i].result.NumClasses(), alone.result.NumClasses()) << i;
        EXPECT_EQ(SharedCounts(outcomes[i].result), SharedCounts(alone.result)) << i;
    }
    EXPECT_EQ(outcomes[4].failure, Failure::NothingUsable);
    EXPECT_EQ(outcomes[6].failure, Failure::None); // a failure does not stop the rest
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(heard, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6}));
}

// Threads within each inventory change none of its classes or counts.
TEST(ComputeMany, ThreadsForEachInventoryFindTheSame) {
    // The bundled chart and table with two bundled inventories, run once with default options and
    // once with two jobs of three threads each.
    const Chart chart(TablesFrom(test::ReadFileBytes(test::BundledChart()), test::ReadFileBytes(test::BundledTable())));
    const std::vector<InventoryInput> inputs = {
        InventoryInput::From(InputSource::File(test::BundledInventory("xhosa"))),
        InventoryInput::From(InputSource::File(test::BundledInventory("hawaiian")))};
    const std::vector<InventoryOutcome> one = chart.ComputeMany(inputs);
    ManyOptions options;
    options.jobs = 2;
    options.threads = 3;
    const std::vector<InventoryOutcome> many = chart.ComputeMany(inputs, options);
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        ASSERT_EQ(many[i].failure, Failure::None) << many[i].message;
        // Class rows are compared in report order, so threads must find the same classes and
        // number them the same way, not just find as many.
        const ClassRows expected = RowsOf(one[i].result.Classes());
        const ClassRows found = RowsOf(many[i].result.Classes());
        EXPECT_EQ(found.values, expected.values) << i;
        EXPECT_EQ(found.members, expected.members) << i;
        EXPECT_EQ(SharedCounts(many[i].result), SharedCounts(one[i].result)) << i;
    }
}

TEST(ComputeMany, TheFirstFailureStopsTheRestWhenAskedTo) {
    const Chart chart(TablesFrom(kStopsChart));
    ManyOptions options;
    // With stopAtFailure, the failure at index 1 keeps index 0's outcome. Index 2 is never
    // computed and is reported Interrupted with the fixed message below.
    options.stopAtFailure = true;
    const std::vector<InventoryOutcome> outcomes =
        chart.ComputeMany({Symbols({"p"}), Symbols({"Q"}, "q.inv"), Symbols({"b"})}, options);

    EXPECT_EQ(outcomes[0].failure, Failure::None);
    EXPECT_EQ(outcomes[1].failure, Failure::NothingUsable);
    EXPECT_EQ(outcomes[2].failure, Failure::Interrupted);
    EXPECT_EQ(outcomes[2].message, "not computed: the run was stopped");
}

TEST(ComputeMany, TwoJobsComputeTwoInventoriesAtOnce) {
    // The first inventory is a named pipe, which can't be read until something
    // writes to it; the second inventory's finish has it written. A run that
    // computed one at a time would wait on the first for ever, so after a
    // while the pipe is written anyway, and the order then tells.
    const TempFolder folder;
    const std::string pipe = folder.File("first.inv");
    // Skipped where mkfifo fails, since the test depends on a reader blocking until a writer opens
    // the pipe.
    if (mkfifo(pipe.c_str(), 0600) != 0)
        GTEST_SKIP() << "no named pipes here";
    std::mutex mutex;
    std::condition_variable secondFinished;
    std::vector<std::size_t> heard;
    bool writtenAnyway = false;
    std::thread writer;
    try {
        // The writer waits up to 30 s for finished to report input 1 first. wait_for then returns
        // false only on timeout, which sets writtenAnyway. Either way it opens the pipe and writes
        // two symbols, so the blocked read of input 0 can end with p and b.
        writer = std::thread([&] {
            {
                std::unique_lock lock(mutex);
                writtenAnyway = !secondFinished.wait_for(lock, std::chrono::seconds(30),
                                                         [&] { return !heard.empty() && heard.front() == 1; });
            }
            std::ofstream(pipe, std::ios::binary) << "p\r\nb\r\n";
        });
    } catch (const std::system_error&) {
        GTEST_SKIP() << "this build has no threads";
    }
    const Chart chart(TablesFrom(kStopsChart));
    ManyOptions options;
    options.jobs = 2;
    // heard is changed under the same mutex the writer waits on, and each call notifies it so the
    // writer rechecks its predicate.
    options.finished = [&](std::size_t input, const InventoryOutcome&) {
        const std::lock_guard lock(mutex);
        heard.push_back(input);
        secondFinished.notify_one();
    };

    const std::vector<InventoryOutcome> outcomes =
        chart.ComputeMany({InventoryInput::From(InputSource::File(pipe)), Symbols({"m"})}, options);
    // Joined before the checks so writtenAnyway and heard are settled.
    writer.join();

    EXPECT_FALSE(writtenAnyway) << "the second inventory was not computed while the first waited";
    // Input 1 finishing before input 0 shows the two were under way at once.
    EXPECT_EQ(heard, (std::vector<std::size_t>{1, 0}));
    EXPECT_EQ(outcomes[0].failure, Failure::None) << outcomes[0].message;
    EXPECT_EQ(outcomes[0].result.NumPhones(), 2);
    EXPECT_EQ(outcomes[1].result.NumPhones(), 1);
}

TEST(ComputeMany, TheCancelFlagStopsASearchUnderWay) {
    // A search that runs for seconds.
    const Chart chart(TablesFrom(test::DenseChartText(34, 200)));
    // 200 symbols, s0 to s199, against the dense chart give the long search the cancel must cut
    // short.
    std::vector<std::string> segments;
    for (int s = 0; s < 200; ++s)
        segments.push_back("s" + std::to_string(s));
    std::atomic<bool> cancel{false};
    ManyOptions options;
    options.cancel = &cancel;
    std::thread stopper;
    try {
        // The flag is set after 100 ms, while the first search is still running.
        stopper = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            cancel = true;
        });
    } catch (const std::system_error&) {
        GTEST_SKIP() << "this build has no threads";
    }

    const auto started = std::chrono::steady_clock::now();
    const std::vector<InventoryOutcome> outcomes = chart.ComputeMany({Symbols(segments), Symbols({"s1"})}, options);
    const auto took = std::chrono::steady_clock::now() - started;
    stopper.join();

    // The elapsed time is printed only on failure, to show how long the search ran before it
    // noticed the flag.
    EXPECT_EQ(outcomes[0].failure, Failure::Interrupted)
        << outcomes[0].message << " after " << std::chrono::duration<double>(took).count() << " s";
    // The small second inventory is also reported Interrupted once the flag is set.
    EXPECT_EQ(outcomes[1].failure, Failure::Interrupted);
}

} // namespace
} // namespace tarnwick
