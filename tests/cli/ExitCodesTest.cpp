// The exit statuses as each help tells them: every status once and in order,
// in the command's own words where it has some, else in the program's.
#include "ExitCodes.h"
#include "CliRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

namespace tarnwick::cli {
namespace {

// (status, meaning) in the order a help tells them.
using Meanings = std::vector<std::pair<std::string, std::string>>;

// "Exit status:\n  0  success\n  1  ..."
Meanings FromList(std::string_view list) {
    constexpr std::string_view heading = "Exit status:";
    EXPECT_TRUE(list.starts_with(heading)) << list;
    Meanings meanings;
    for (std::size_t at = list.find("\n  "); at != std::string_view::npos;) {
        const std::size_t next = list.find("\n  ", at + 1);
        const std::string_view line = list.substr(at + 3, next == std::string_view::npos ? next : next - at - 3);
        const std::size_t gap = line.find("  ");
        meanings.emplace_back(line.substr(0, gap), gap == std::string_view::npos ? "" : line.substr(gap + 2));
        at = next;
    }
    return meanings;
}

// "Exit status: 0 success; 1 ...; 2 ..."
Meanings FromSentence(std::string_view sentence) {
    constexpr std::string_view heading = "Exit status: ";
    EXPECT_TRUE(sentence.starts_with(heading)) << sentence;
    sentence.remove_prefix(std::min(heading.size(), sentence.size()));
    Meanings meanings;
    for (std::size_t start = 0; start <= sentence.size();) {
        const std::size_t end = std::min(sentence.find("; ", start), sentence.size());
        const std::string_view part = sentence.substr(start, end - start);
        const std::size_t space = part.find(' ');
        meanings.emplace_back(part.substr(0, space), space == std::string_view::npos ? "" : part.substr(space + 1));
        start = end + 2;
    }
    return meanings;
}

std::vector<std::string> Statuses(const Meanings& meanings) {
    std::vector<std::string> statuses;
    for (const auto& [status, meaning] : meanings)
        statuses.push_back(status);
    return statuses;
}

// The meaning a help gives a status, or nothing when it gives none.
std::string MeaningIn(const Meanings& meanings, ExitCode code) {
    for (const auto& [status, meaning] : meanings)
        if (status == std::to_string(ExitStatus(code)))
            return meaning;
    return {};
}

constexpr HelpOf kHelps[] = {HelpOf::Program, HelpOf::Calc, HelpOf::Check, HelpOf::Features, HelpOf::Import};

TEST(ExitStatusHelp, EveryHelpTellsEachStatusOnceInOrder) {
    const std::vector<std::string> statuses = {std::to_string(ExitStatus(ExitCode::Success)),
                                               std::to_string(ExitStatus(ExitCode::InputProblems)),
                                               std::to_string(ExitStatus(ExitCode::FileError))};
    for (const HelpOf help : kHelps) {
        const Meanings list = FromList(ExitStatusList(help));
        EXPECT_EQ(Statuses(list), statuses) << ExitStatusList(help);
        for (const auto& [status, meaning] : list)
            EXPECT_FALSE(meaning.empty()) << ExitStatusList(help);
        EXPECT_EQ(FromSentence(ExitStatusSentence(help)), list) << ExitStatusSentence(help);
    }
}

// A command that words a status its own way says so in its help; where it
// doesn't, the program's words stand, never another command's.
TEST(ExitStatusHelp, ACommandWithoutItsOwnWordsUsesTheProgramsWording) {
    constexpr ExitCode codes[] = {ExitCode::Success, ExitCode::InputProblems, ExitCode::FileError};
    // For each of codes: whether the command has its own words for it.
    const std::vector<std::pair<HelpOf, std::vector<bool>>> cases = {
        {HelpOf::Calc, {false, true, false}},
        {HelpOf::Check, {true, true, true}},
        {HelpOf::Features, {false, true, true}},
        {HelpOf::Import, {true, true, false}},
    };
    const Meanings program = FromList(ExitStatusList(HelpOf::Program));
    for (const auto& [help, ownWords] : cases) {
        const std::string sentence = ExitStatusSentence(help);
        for (std::size_t c = 0; c < std::size(codes); ++c) {
            const std::string meaning = MeaningIn(FromSentence(sentence), codes[c]);
            if (ownWords[c])
                EXPECT_NE(meaning, MeaningIn(program, codes[c])) << sentence;
            else
                EXPECT_EQ(meaning, MeaningIn(program, codes[c])) << sentence;
        }
    }
    EXPECT_NE(MeaningIn(FromSentence(ExitStatusSentence(HelpOf::Check)), ExitCode::InputProblems),
              MeaningIn(FromSentence(ExitStatusSentence(HelpOf::Features)), ExitCode::InputProblems));
}

// The last paragraph of a help, its lines joined again.
std::string LastParagraph(const std::string& help) {
    const std::size_t blank = help.rfind("\n\n");
    std::string paragraph = help.substr(blank == std::string::npos ? 0 : blank + 2);
    while (paragraph.ends_with('\n'))
        paragraph.pop_back();
    for (char& c : paragraph)
        if (c == '\n')
            c = ' ';
    return paragraph;
}

TEST(ExitStatusHelp, HelpsEndWithTheirStatuses) {
    const test::CliResult program = test::RunTarnwick({"--help"});
    EXPECT_EQ(program.exitCode, ExitStatus(ExitCode::Success));
    EXPECT_TRUE(program.out.ends_with(ExitStatusList(HelpOf::Program) + "\n")) << program.out;

    const std::vector<std::pair<std::vector<std::string>, HelpOf>> cases = {
        {{"check", "--help"}, HelpOf::Check},
        {{"features", "--help"}, HelpOf::Features},
        {{"import", "chart", "--help"}, HelpOf::Import},
    };
    for (const auto& [args, help] : cases) {
        const test::CliResult result = test::RunTarnwick(args);
        EXPECT_EQ(result.exitCode, ExitStatus(ExitCode::Success));
        EXPECT_EQ(LastParagraph(result.out), ExitStatusSentence(help) + ".") << result.out;
    }
    // calc adds the statuses of a run a stop signal ended.
    const test::CliResult calc = test::RunTarnwick({"calc", "--help"});
    const std::string statuses = LastParagraph(calc.out);
    EXPECT_TRUE(statuses.starts_with(ExitStatusSentence(HelpOf::Calc) + "; ")) << statuses;
    EXPECT_TRUE(statuses.ends_with(" (130, 143).")) << statuses;
}

} // namespace
} // namespace tarnwick::cli
