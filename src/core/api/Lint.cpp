/*
 * Checks a feature chart, then a diacritic table, then each inventory, gathering every finding
 * into a LintReport through the Report builder. Each stage adds its findings. A fatal finding in
 * the chart or the table ends the run early, with one item naming what was skipped. Notes about a
 * bundled table are held back to the end with verbose, or only counted in leftOut without it. An
 * inventory that can't be read becomes an error item and sets unreadable, and the inventories
 * after it are still checked. Lint turns each InputSource into an InventoryInput and hands over to
 * LintInputs.
 */
#include "api/Lint.h"

#include <algorithm>

namespace tarnwick {
namespace {

// An empty list has no fatal finding, so the next stage goes on.
bool HasFatal(const std::vector<Finding>& findings) {
    return std::any_of(findings.begin(), findings.end(),
                       [](const Finding& finding) { return finding.severity == Severity::Fatal; });
}

class Report {
public:
    // Holds a reference, so the options must outlive the Report; in LintInputs they are the
    // caller's argument, alive for the whole call.
    explicit Report(const LintOptions& options) : options_(options) {}

    // Notes about a bundled table are the bundled data's, not the person's:
    // they come last, and only when asked for.
    void Add(const std::vector<Finding>& findings, bool bundled) {
        for (const Finding& finding : findings) {
            if (bundled && finding.severity == Severity::Note) {
                if (options_.verbose)
                    deferred_.push_back({finding, std::nullopt, ""});
                else
                    ++report_.leftOut;
            } else {
                report_.items.push_back({finding, std::nullopt, ""});
            }
        }
    }

    void NotChecked(const std::string& what, const std::string& name) {
        report_.items.push_back(
            {std::nullopt, std::nullopt, what + " not checked: " + name + " must be complete first"});
    }

    void Unreadable(const FileError& error) {
        report_.items.push_back({std::nullopt, error, error.what()});
        report_.unreadable = true;
    }

    // Moves the report out, so it is called once per run, as each return path of LintInputs does.
    LintReport Finish() {
        report_.items.insert(report_.items.end(), deferred_.begin(), deferred_.end());
        return std::move(report_);
    }

private:
    const LintOptions& options_;
    LintReport report_;
    std::vector<LintItem> deferred_;
};

} // namespace

// Items made by NotChecked or Unreadable have no finding and are in neither count: items {Fatal,
// Note, error} give Problems 1 and Notes 1.
int LintReport::Problems() const {
    return static_cast<int>(std::count_if(items.begin(), items.end(), [](const LintItem& item) {
        return item.finding && item.finding->severity != Severity::Note;
    }));
}

int LintReport::Notes() const {
    return static_cast<int>(std::count_if(items.begin(), items.end(), [](const LintItem& item) {
        return item.finding && item.finding->severity == Severity::Note;
    }));
}

LintReport Lint(const ChosenTables& chosen, const std::vector<InputSource>& inventories, Person& person,
                const LintOptions& options, const TableOptionNames& names) {
    std::vector<InventoryInput> inputs;
    for (const InputSource& inventory : inventories)
        inputs.push_back(InventoryInput::From(inventory));
    return LintInputs(chosen, inputs, person, options, names);
}

LintReport LintInputs(const ChosenTables& chosen, const std::vector<InventoryInput>& inventories, Person& person,
                      const LintOptions& options, const TableOptionNames& names) {
    Report report(options);
    Tables tables;

    InputFile chart = OpenTable(chosen.features, TableRole::Features, person, names);
    const std::vector<Finding> chartFindings = LintAndReadFeatureChart(chart, tables);
    report.Add(chartFindings, chosen.features.Bundled());
    if (HasFatal(chartFindings)) {
        report.NotChecked("the diacritic table and the inventories", chosen.features.source.name);
        return report.Finish();
    }

    InputFile table = OpenTable(chosen.diacritics, TableRole::Diacritics, person, names);
    const std::vector<Finding> tableFindings = LintAndReadDiacriticTable(table, tables);
    report.Add(tableFindings, chosen.diacritics.Bundled());
    if (HasFatal(tableFindings)) {
        // With no inventories nothing was skipped, so no message; after a fatal chart the table is
        // always skipped, so that message is unconditional.
        if (!inventories.empty())
            report.NotChecked("the inventories", chosen.diacritics.source.name);
        return report.Finish();
    }

    for (const InventoryInput& inventory : inventories) {
        // Only a FileError from reading this one inventory is caught; errors from OpenTable above
        // propagate to the caller.
        try {
            // Inventory findings are never treated as bundled, so their notes stay in place and
            // are never deferred or left out.
            report.Add(LintInventory(tables, ReadInventoryRecords(inventory)), false);
        } catch (const FileError& error) {
            report.Unreadable(error);
        }
    }
    return report.Finish();
}

} // namespace tarnwick
