/*
 * Adds the check subcommand and runs it. RunCheck turns each inventory path into a file source and
 * hands these, the chosen chart and table, and a CliPerson to Lint, then prints the report.
 * Findings go to stdout through Print. Report items without a finding go to stderr as the
 * program's messages, and a count line closes the run on stderr. The exit status comes from the
 * report alone: an unreadable file first, then any problem, then success.
 */
#include "CheckCommand.h"

#include "CliPerson.h"
#include "ExitCodes.h"
#include "HelpText.h"
#include "api/Lint.h"
#include "base/FileError.h"
#include "text/Counted.h"

#include <CLI/CLI.hpp>

namespace tarnwick::cli {
namespace {

constexpr const char* kExamplesAndFindings = R"(Examples:
  tarnwick check
      checks the bundled chart and diacritic table
  tarnwick check english.inv hindi.inv
      checks the bundled tables and two inventories
  tarnwick check --chart phoible
      checks the bundled chart made from PHOIBLE's features, and its table
  tarnwick check --features my/OLDFEAT.TXT --diacritics my/DIACRITICS.TXT

Reported: symbols that can't be used (no base segment, a character that is no
diacritic, more diacritics than the table has slots, an empty symbol from a
blank line), value fields that store nothing, diacritic symbols that can never
match, repeated symbols and phones, phones with the same feature bundle, and
files that end before their end marker. Segments of the chart with the same
feature bundle are notes: charts list other spellings of one sound on purpose.
Notes about the bundled chart and table are left out (only counted) unless
--verbose is given, and then come after all other findings.)";

std::string CheckFooter() {
    // ExitStatusSentence ends without a full stop, so one is added here before Filled wraps the
    // sentence to the help's width.
    return std::string(kExamplesAndFindings) + "\n\n" + Filled(ExitStatusSentence(HelpOf::Check) + ".");
}

// "; 312 notes about the bundled tables left out (--verbose shows them)"
std::string LeftOutText(int leftOut) {
    // Gives no text at all when nothing was left out, so the count line ends at its notes. With
    // exactly 1 the wording switches to "shows it".
    if (leftOut == 0)
        return "";
    return "; " + Counted(leftOut, "note", "notes") + " about the bundled tables left out (--verbose shows " +
           (leftOut == 1 ? "it" : "them") + ")";
}

void Print(const Finding& finding, Console& console) {
    // Only notes are marked in the line; every other severity prints the bare message after the
    // position.
    const bool note = finding.severity == Severity::Note;
    console.Out(finding.file + ":" + std::to_string(finding.line) + ":" + std::to_string(finding.column) + ": " +
                (note ? "note: " : "") + finding.message);
}

} // namespace

CLI::App* AddCheckCommand(CLI::App& app, CheckOptions& options) {
    CLI::App* check = app.add_subcommand("check", "Check the feature chart, the diacritic table and inventories "
                                                  "without computing; print FILE:LINE:COLUMN: message lines");
    AddTableOptions(*check, options);
    check->add_flag("-q,--quiet", options.quiet, "Problems only: no notes and no count on stderr");
    check->add_flag("-v,--verbose", options.verbose,
                    "Also the notes about the bundled chart and table, after all other findings");
    check->add_option("INVENTORY", options.inventories, "Inventory files (.inv) to check")->type_name("INVENTORY");
    check->footer(CheckFooter());
    return check;
}

int RunCheck(const CheckOptions& options, Console& console) {
    CliPerson person(console);
    std::vector<InputSource> inventories;
    for (const std::string& path : options.inventories)
        inventories.push_back(InputSource::File(path));
    // The verbose flag is Lint's only option here. Notes Lint leaves out come back only as the
    // report's leftOut count.
    const LintReport report = Lint(ChosenFor(options), inventories, person, {options.verbose});
    for (const LintItem& item : report.items) {
        // An item without a finding is Lint's own message and goes to stderr even under --quiet.
        // Quiet drops only the notes among findings.
        if (!item.finding)
            console.Message(item.message);
        else if (!(options.quiet && item.finding->severity == Severity::Note))
            Print(*item.finding, console);
    }
    const int problems = report.Problems();
    // The count line appears whenever anything was counted or left out, so 0 problems, 0 notes and
    // 12 left out still prints it. "no problems found" is held back when a file couldn't be read,
    // which leaves no summary at all when nothing was counted.
    if (!options.quiet && problems + report.Notes() + report.leftOut > 0)
        console.Message(Counted(problems, "problem", "problems") + ", " + Counted(report.Notes(), "note", "notes") +
                        LeftOutText(report.leftOut));
    else if (!options.quiet && !report.unreadable)
        console.Message("no problems found");
    // An unreadable file outranks problems: the status is FileError even when problem findings
    // were reported too.
    if (report.unreadable)
        return ExitStatus(ExitCode::FileError);
    return ExitStatus(problems > 0 ? ExitCode::InputProblems : ExitCode::Success);
}

} // namespace tarnwick::cli
