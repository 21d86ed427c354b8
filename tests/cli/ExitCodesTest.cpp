// The exit statuses as each help tells them, from the one table of meanings.
#include "ExitCodes.h"
#include "CliRun.h"

#include <gtest/gtest.h>

namespace tarnwick::cli {
namespace {

TEST(ExitStatusList, TheProgramsHelpListsEveryStatus) {
    EXPECT_EQ(ExitStatusList(HelpOf::Program),
              "Exit status:\n"
              "  0  success\n"
              "  1  input problems reported (check findings, no usable phone, --strict failures)\n"
              "  2  a file that can't be read or written, or a usage error");
}

// A command words a status its own way where it has one, else as the program does.
TEST(ExitStatusSentence, EachCommandInItsOwnWords) {
    const std::vector<std::pair<HelpOf, std::string>> cases = {
        {HelpOf::Calc, "Exit status: 0 success; 1 an inventory with no usable phone, or unusable symbols or warnings "
                       "under --strict; 2 a file that can't be read or written, or a usage error"},
        {HelpOf::Check, "Exit status: 0 no problem (notes don't count); 1 problems reported; 2 a file that can't be "
                        "read, or a usage error"},
        {HelpOf::Features, "Exit status: 0 success; 1 no symbol of the inventory can be used, or unusable symbols "
                           "or warnings under --strict; 2 a file that can't be read, or a usage error"},
        {HelpOf::Import, "Exit status: 0 the files written; 1 a problem in the input, reported with its file, line "
                         "and column (nothing is written), or an --id the table doesn't hold; 2 a file that can't be "
                         "read or written, or a usage error"},
    };
    for (const auto& [help, sentence] : cases)
        EXPECT_EQ(ExitStatusSentence(help), sentence);
}

TEST(ExitStatus, HelpsEndWithTheirStatuses) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--help"}, ExitStatusList(HelpOf::Program) + "\n"},
        {{"check", "--help"}, "that can't be read, or a usage error.\n"},
        {{"features", "--help"}, "a file that can't be read, or a usage\nerror.\n"},
        {{"calc", "--help"}, "as the shell reports a program a\nsignal ended (130, 143).\n"},
        {{"import", "chart", "--help"}, "hold; 2 a file that can't be read or written, or a usage error.\n"},
    };
    for (const auto& [args, ending] : cases) {
        const test::CliResult help = test::RunTarnwick(args);
        EXPECT_EQ(help.exitCode, ExitStatus(ExitCode::Success));
        EXPECT_TRUE(help.out.ends_with(ending)) << help.out;
    }
}

} // namespace
} // namespace tarnwick::cli
