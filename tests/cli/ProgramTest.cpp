// The built program itself, in a child process.
#include "CliRun.h"
#include "Fixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace tarnwick::test {
namespace {

TEST(Program, ReadsTheBundledTablesFromItsOwnFolder) {
    const TempFolder folder;
    std::filesystem::copy_file(BundledInventory("hawaiian"), folder.File("hawaiian.inv"));
    const CliResult run = RunProgram({"calc", "--quiet", folder.File("hawaiian.inv")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, folder.File("hawaiian.sbs") + "\n" + folder.File("hawaiian.stb") + "\n");
    EXPECT_EQ(run.err, "");

    const TempFolder reference;
    ASSERT_EQ(RunTarnwick(Args({"calc", "--quiet", "--out-dir", reference.Path()}, BundledTableOptions(),
                               {BundledInventory("hawaiian")}))
                  .exitCode,
              0);
    EXPECT_EQ(folder.Read("hawaiian.sbs"), reference.Read("hawaiian.sbs"));
    EXPECT_EQ(folder.Read("hawaiian.stb"), reference.Read("hawaiian.stb"));
}

TEST(Program, ExitStatus) {
    const TableFolder tables;
    const TableFolder cutShort("voice,NoMoreFeatures\r\np,,-,\r\n", kAspirationTable);
    const std::string inventory = tables.Write("x.inv", "p\r\nq\r\n");
    const std::vector<std::pair<std::vector<std::string>, int>> cases = {
        {{"--version"}, 0},
        {Args({"calc"}, tables.Options(), {inventory}), 0},
        {Args({"calc", "--strict"}, tables.Options(), {inventory}), 1}, // q can't be used
        {Args({"check"}, cutShort.Options()), 1},                       // no NoMoreSegments
        {Args({"calc"}, tables.Options(), {tables.File("gone.inv")}), 2},
        {{"calc", "--no-such-option"}, 2},
    };
    for (const auto& [args, code] : cases)
        EXPECT_EQ(RunProgram(args).exitCode, code) << testing::PrintToString(args);
    EXPECT_EQ(RunProgram({"--version"}).out, std::string(TARNWICK_VERSION) + "\n");
}

// A locale with a decimal comma, built for the test; skipped where localedef can't.
class CommaLocale {
public:
    CommaLocale() {
        const std::string command = "localedef -i de_DE -f UTF-8 " + folder_.File("de_DE.UTF-8") + " >/dev/null 2>&1";
        available_ = std::system(command.c_str()) == 0;
    }
    bool Available() const { return available_; }
    std::vector<std::string> Environment() const { return {"LOCPATH=" + folder_.Path(), "LC_ALL=de_DE.UTF-8"}; }

private:
    TempFolder folder_;
    bool available_ = false;
};

TEST(Program, TableFollowsTheLocaleAndTheMatrixDoesNot) {
    const CommaLocale locale;
    if (!locale.Available())
        GTEST_SKIP() << "localedef can't build de_DE here";
    const TableFolder tables;
    const std::string inventory = tables.Write("stops.inv", "p\r\nb\r\nm\r\n");
    const CliResult run =
        RunProgram(Args({"calc", "--matrix", "--quiet"}, tables.Options(), {inventory}), locale.Environment());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(tables.Read("stops.stb"), "p b 1/4 = 0,25\r\np m 0/4 = 0\r\nb m 1/4 = 0,25\r\n");
    EXPECT_EQ(tables.Read("stops.csv"), ",p,b,m\r\np,1,0.25,0\r\nb,0.25,1,0.25\r\nm,0,0.25,1\r\n");
}

} // namespace
} // namespace tarnwick::test
