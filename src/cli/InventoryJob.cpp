#include "InventoryJob.h"

#include "CliPerson.h"
#include "ReportedInventory.h"
#include "base/FileError.h"
#include "exports/SimilaritySummary.h"
#include "fileops/CheckFile.h"
#include "tables/OutputFile.h"
#include "text/Counted.h"

#include <filesystem>

namespace tarnwick::cli {
namespace {

// Marks the job finished on the board however it ends.
struct BoardEntry {
    BoardEntry(ProgressBoard& board, std::size_t job, std::string name) : board_(board), job_(job) {
        board_.Started(job_, std::move(name));
    }
    ~BoardEntry() { board_.Finished(job_); }
    BoardEntry(const BoardEntry&) = delete;
    BoardEntry& operator=(const BoardEntry&) = delete;

private:
    ProgressBoard& board_;
    std::size_t job_;
};

class Job {
public:
    Job(const Chart& chart, const std::string& path, std::size_t job, const JobSettings& settings, Console& console,
        ProgressBoard& board)
        : chart_(chart), path_(path), job_(job), settings_(settings), console_(console), board_(board),
          person_(console) {
        bareName_ = std::filesystem::path(path).filename().string();
    }

    JobOutcome Run() {
        const BoardEntry entry(board_, job_, bareName_);
        try {
            return Compute();
        } catch (const FileError& error) {
            const std::string message = Described(error, path_);
            console_.Message(message);
            Record(FailureOf(error), message);
        } catch (const std::exception& error) { // out of memory and the like: this inventory fails alone
            const std::string message = path_ + ": " + error.what();
            console_.Message(message);
            Record(Failure::Other, message);
        }
        return JobOutcome::Failed(ExitCode::FileError);
    }

private:
    JobOutcome Compute() {
        InventoryReading reading = ReadReportedInventory(chart_, path_, console_);
        const Tables& tables = reading.tables;
        const int skipped = static_cast<int>(reading.unusable.size());
        const int warnings = static_cast<int>(reading.warnings.size());
        board_.PhonesLoaded(job_, tables.NumPhones());
        if (const auto why = NothingUsable(reading)) {
            const std::string message = NotComputed(path_, *why);
            console_.Message(message);
            if (settings_.corpus)
                settings_.corpus->Add(job_, path_, chart_.Keep(std::move(reading)), Failure::NothingUsable, message);
            return JobOutcome::Failed(ExitCode::InputProblems);
        }
        if (settings_.strict && skipped + warnings > 0) {
            const std::string message = NotComputed(path_, StrictCounts(reading) + " (--strict)");
            console_.Message(message);
            if (settings_.corpus)
                settings_.corpus->Add(job_, path_, chart_.Keep(std::move(reading)), Failure::Other, message, "strict");
            return JobOutcome::Failed(ExitCode::InputProblems);
        }
        RunOptions options = settings_.run;
        options.progress = [this](const Progress& progress) { board_.Update(job_, progress); };
        Calc calc;
        const RunResult result = RunCalculation(tables, calc, person_, options);
        if (!result.reportWritten || !result.tableWritten)
            throw FileError(ErrorKind::PathFileAccess, path_, 0, "the outputs were not written");

        JobOutcome outcome;
        outcome.written = {result.reportPath, result.tablePath};
        const ExportSource source{tables, calc, bareName_,
                                  settings_.cluster ? PhoneOrder::Clustered : PhoneOrder::Inventory};
        for (std::size_t e = 0; e < kExports.size(); ++e)
            if (settings_.exports[e])
                outcome.written.push_back(WriteExport(kExports[e], source, tables));
        if (settings_.similarPhones) {
            outcome.similarPhones.push_back(path_ + ": most similar phones");
            for (const std::string& line : SummaryLines(source))
                outcome.similarPhones.push_back("  " + line);
        }
        outcome.summary = path_ + ": " + Counted(tables.NumPhones(), "phone", "phones") + ", " +
                          Counted(calc.NumClasses(), "class", "classes");
        if (skipped > 0)
            outcome.summary += ", " + Counted(skipped, "unusable symbol", "unusable symbols") + " skipped";
        if (settings_.corpus) {
            Computation computation{std::move(reading.tables), std::move(calc), std::move(reading.unusable),
                                    std::move(reading.warnings), path_};
            settings_.corpus->Add(job_, path_, chart_.Keep(std::move(computation), settings_.run.threads),
                                  Failure::None, "");
        }
        return outcome;
    }

    // A failure before anything could be kept: its name and why, for the run's records.
    void Record(Failure failure, const std::string& message) {
        if (settings_.corpus)
            settings_.corpus->AddFailure(job_, path_, failure, message);
    }

    // The export beside the run's other outputs, replaced only once its writer
    // has written all of it; returns its path.
    std::string WriteExport(const Export& row, const ExportSource& source, const Tables& tables) {
        const std::string path = OutputPath(tables, settings_.run, std::string(row.extension));
        if (CheckFile(path, CheckMode::ForOutput, person_) != CheckResult::GoOn)
            throw FileError(ErrorKind::PathFileAccess, path, 0, std::string(row.what) + " was not written");
        OutputFile file(path);
        row.write(source, file);
        file.Commit();
        return path;
    }

    const Chart& chart_;
    std::string path_;
    std::string bareName_;
    std::size_t job_;
    const JobSettings& settings_;
    Console& console_;
    ProgressBoard& board_;
    CliPerson person_;
};

} // namespace

JobOutcome RunInventory(const Chart& chart, const std::string& path, std::size_t job, const JobSettings& settings,
                        Console& console, ProgressBoard& board) {
    return Job(chart, path, job, settings, console, board).Run();
}

} // namespace tarnwick::cli
