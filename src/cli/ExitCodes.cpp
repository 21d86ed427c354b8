/*
 * Keeps the help's wording of each exit status in one table and builds both help forms from it.
 * MeaningOf picks a command's own row for a status or falls back to the program's row.
 * ForEachStatus walks the program's rows so each status appears once, in table order.
 * ExitStatusList and ExitStatusSentence differ only in how they join the number-and-text pairs.
 */
#include "ExitCodes.h"

#include <array>
#include <string_view>

namespace tarnwick::cli {
namespace {

struct Meaning {
    ExitCode code;
    HelpOf help;
    std::string_view text;
};

// What each status means, in the order the help lists them: the program's
// wording, then where a command words it its own way.
constexpr std::array kMeanings = {
    Meaning{ExitCode::Success, HelpOf::Program, "success"},
    Meaning{ExitCode::Success, HelpOf::Check, "no problem (notes don't count)"},
    Meaning{ExitCode::Success, HelpOf::Import, "the files written"},
    Meaning{ExitCode::InputProblems, HelpOf::Program,
            "input problems reported (check findings, no usable phone, --strict failures)"},
    Meaning{ExitCode::InputProblems, HelpOf::Calc,
            "an inventory with no usable phone, or unusable symbols or warnings under --strict"},
    Meaning{ExitCode::InputProblems, HelpOf::Check, "problems reported"},
    Meaning{ExitCode::InputProblems, HelpOf::Features,
            "no symbol of the inventory can be used, or unusable symbols or warnings under --strict"},
    Meaning{ExitCode::InputProblems, HelpOf::Describe,
            "no symbol of the inventory can be used, or a phone named is none of its phones"},
    Meaning{ExitCode::InputProblems, HelpOf::Import,
            "a problem in the input, reported with its file, line and column (nothing is written), or an --id "
            "the table doesn't hold"},
    Meaning{ExitCode::FileError, HelpOf::Program, "a file that can't be read or written, or a usage error"},
    Meaning{ExitCode::FileError, HelpOf::Check, "a file that can't be read, or a usage error"},
    Meaning{ExitCode::FileError, HelpOf::Describe, "a file that can't be read, or a usage error"},
    Meaning{ExitCode::FileError, HelpOf::Features, "a file that can't be read, or a usage error"},
};

// The command's own wording of the status, or else the program's.
std::string_view MeaningOf(ExitCode code, HelpOf help) {
    // Scans every row of the code: a row for this help returns at once, while the program's row is
    // remembered as the fallback. For example, FileError for Calc has no row of its own and gets
    // the program's "a file that can't be read or written, or a usage error".
    std::string_view programs;
    for (const Meaning& meaning : kMeanings) {
        if (meaning.code != code)
            continue;
        if (meaning.help == help)
            return meaning.text;
        if (meaning.help == HelpOf::Program)
            programs = meaning.text;
    }
    return programs;
}

// Each status once, with its number and its meaning in this help.
template <typename Write> void ForEachStatus(HelpOf help, Write write) {
    // There is one program row per code, so the statuses come out as 0, 1, 2 in that order.
    for (const Meaning& meaning : kMeanings)
        if (meaning.help == HelpOf::Program)
            write(std::to_string(ExitStatus(meaning.code)), MeaningOf(meaning.code, help));
}

} // namespace

std::string ExitStatusList(HelpOf help) {
    std::string list = "Exit status:";
    ForEachStatus(help,
                  [&](const std::string& number, std::string_view text) { (list += "\n  " + number + "  ") += text; });
    return list;
}

std::string ExitStatusSentence(HelpOf help) {
    std::string sentence = "Exit status:";
    const char* separator = " ";
    ForEachStatus(help, [&](const std::string& number, std::string_view text) {
        (sentence += separator + number + " ") += text;
        // The first pair follows "Exit status:" after a space, and later pairs follow "; ". For
        // Check this gives "Exit status: 0 no problem (notes don't count); 1 problems reported; 2
        // ...".
        separator = "; ";
    });
    return sentence;
}

} // namespace tarnwick::cli
