#include "CheckCommand.h"

#include "CliPerson.h"
#include "ExitCodes.h"
#include "FileError.h"
#include "HelpText.h"
#include "TableFiles.h"
#include "tables/CheckTables.h"

#include <algorithm>
#include <functional>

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

std::string Footer() {
    return std::string(kExamplesAndFindings) + "\n\n" + Filled(ExitStatusSentence(HelpOf::Check) + ".");
}

std::string Count(int count, const std::string& one, const std::string& many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Whether the command line named the file: notes about a bundled one are the
// bundled data's, not the person's.
enum class Origin { Named, Bundled };

class Checker {
public:
    Checker(Console& console, bool quiet, bool verbose) : console_(console), quiet_(quiet), verbose_(verbose) {}

    void Report(const std::vector<Finding>& findings, Origin origin = Origin::Named) {
        for (const Finding& finding : findings) {
            const bool note = finding.severity == Severity::Note;
            if (note && origin == Origin::Bundled)
                Defer(finding);
            else
                Print(finding);
        }
    }

    // Checks a file and reads it into tables, in one pass over it; false when
    // it is cut short, so that what depends on it can't be checked.
    bool CheckAndRead(const std::string& path, Origin origin,
                      const std::function<std::vector<Finding>(InputFile&)>& checkAndRead) {
        InputFile file(path);
        const std::vector<Finding> findings = checkAndRead(file);
        Report(findings, origin);
        return std::none_of(findings.begin(), findings.end(),
                            [](const Finding& finding) { return finding.severity == Severity::Fatal; });
    }

    // Returns false when the inventory can't be read.
    bool CheckInventoryFile(const Tables& tables, const std::string& path) {
        try {
            InputFile file(path);
            Report(CheckInventory(tables, file));
            return true;
        } catch (const FileError& error) {
            console_.Message(error.what());
            return false;
        }
    }

    void NotChecked(const std::string& what, const std::string& path) {
        console_.Message(what + " not checked: " + path + " must be complete first");
    }

    // Prints the deferred notes and the count of findings; returns the exit status.
    int Finish(bool fileError) {
        for (const Finding& finding : deferred_)
            Print(finding);
        if (!quiet_ && problems_ + notes_ + leftOut_ > 0)
            console_.Message(Count(problems_, "problem", "problems") + ", " + Count(notes_, "note", "notes") +
                             LeftOutText());
        if (fileError)
            return ExitStatus(ExitCode::FileError);
        return ExitStatus(problems_ > 0 ? ExitCode::InputProblems : ExitCode::Success);
    }

private:
    void Print(const Finding& finding) {
        const bool note = finding.severity == Severity::Note;
        (note ? notes_ : problems_) += 1;
        if (note && quiet_)
            return;
        console_.Out(finding.file + ":" + std::to_string(finding.line) + ":" + std::to_string(finding.column) + ": " +
                     (note ? "note: " : "") + finding.message);
    }

    void Defer(const Finding& finding) {
        if (verbose_)
            deferred_.push_back(finding);
        else
            ++leftOut_;
    }

    // "; 312 notes about the bundled tables left out (--verbose shows them)"
    std::string LeftOutText() const {
        if (leftOut_ == 0)
            return "";
        return "; " + Count(leftOut_, "note", "notes") + " about the bundled tables left out (--verbose shows " +
               (leftOut_ == 1 ? "it" : "them") + ")";
    }

    Console& console_;
    bool quiet_;
    bool verbose_;
    int problems_ = 0;
    int notes_ = 0;
    int leftOut_ = 0;
    std::vector<Finding> deferred_; // notes about the bundled tables, printed last with --verbose
};

Origin OriginOf(const TableFile& table) {
    return table.bundledName.empty() ? Origin::Named : Origin::Bundled;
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
    check->footer(Footer());
    return check;
}

int RunCheck(const CheckOptions& options, Console& console) {
    CliPerson person(console);
    const TableFiles files = ChosenTables(options, person);
    Checker checker(console, options.quiet, options.verbose);
    Tables tables;

    RequireTable(files.features, kFeatureChart, person);
    if (!checker.CheckAndRead(files.features.path, OriginOf(files.features),
                              [&](InputFile& file) { return CheckAndReadFeatureChart(file, tables); })) {
        checker.NotChecked("the diacritic table and the inventories", files.features.path);
        return checker.Finish(false);
    }
    RequireTable(files.diacritics, kDiacriticTable, person);
    if (!checker.CheckAndRead(files.diacritics.path, OriginOf(files.diacritics),
                              [&](InputFile& file) { return CheckAndReadDiacriticTable(file, tables); })) {
        if (!options.inventories.empty())
            checker.NotChecked("the inventories", files.diacritics.path);
        return checker.Finish(false);
    }
    bool fileError = false;
    for (const std::string& path : options.inventories)
        fileError = !checker.CheckInventoryFile(tables, path) || fileError;
    return checker.Finish(fileError);
}

} // namespace tarnwick::cli
