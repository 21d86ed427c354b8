/*
 * Declares the calc subcommand's options and help text, then runs it. The chart is opened once.
 * Inventories are computed on RunEach's pool of job threads, and OrderedReport prints their
 * outcomes in command-line order. A stop signal sets the shared interrupted flag, which is handed
 * to the core as its cancel flag and checked by jobs not yet started; the run then ends with the
 * signal's exit status. An inventory whose output stem an earlier one already has fails without
 * being computed. Corpus outputs are written only after every job has returned and only when the
 * run was not stopped.
 */
#include "CalcCommand.h"

#include "CliPerson.h"
#include "ExitCodes.h"
#include "ExportOptions.h"
#include "HelpText.h"
#include "ProgressBoard.h"
#include "api/Chart.h"
#include "api/ComputeMany.h"
#include "api/LoadTables.h"
#include "base/FileError.h"
#include "calc/ClassSearch.h"
#include "tables/OutputFile.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

namespace tarnwick::cli {
namespace {

// Written from the signal handler and read by job threads, hence atomic. interrupted is also the
// core's cancel flag.
std::atomic<bool> interrupted{false};
std::atomic<int> interruptSignal{0};

void OnInterrupt(int signal) {
    // The signal is stored before the flag, so a thread that sees interrupted also finds which
    // signal set it.
    interruptSignal = signal;
    interrupted = true;
}

// The signals that stop a calculation cleanly: Ctrl-C, and the polite stop of
// kill and timeout.
constexpr std::array kStopSignals{SIGINT, SIGTERM};

// While a calculation runs, a stop signal ends it cleanly (no half-written
// output left behind); a second one ends the program at once.
class InterruptGuard {
public:
    InterruptGuard() {
        // Both flags are reset so that a signal from an earlier run in the same process cannot
        // stop this one.
        interrupted = false;
        interruptSignal = 0;
        struct sigaction action {};
        action.sa_handler = OnInterrupt;
        // SA_RESETHAND restores the default action once the handler has run, so a second Ctrl-C or
        // TERM ends the program at once.
        action.sa_flags = SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < kStopSignals.size(); ++i)
            ::sigaction(kStopSignals[i], &action, &previous_[i]);
    }
    // Restores each signal's earlier action, whether or not the handler ever ran.
    ~InterruptGuard() {
        for (std::size_t i = 0; i < kStopSignals.size(); ++i)
            ::sigaction(kStopSignals[i], &previous_[i], nullptr);
    }
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;

private:
    // One saved action per signal, at the same index as in kStopSignals.
    std::array<struct sigaction, kStopSignals.size()> previous_{};
};

// Prints the outcomes in command-line order, each as soon as all before it are in.
class OrderedReport {
public:
    OrderedReport(Console& console, std::size_t inventories, bool quiet)
        : console_(console), outcomes_(inventories), quiet_(quiet) {}

    // Called from job threads. Under the mutex it stores the outcome, then prints every
    // consecutive finished outcome from next_. For example, if jobs finish in the order 2, 0, 1,
    // adding 2 prints nothing, adding 0 prints 0, and adding 1 prints 1 and then 2.
    void Add(std::size_t job, JobOutcome outcome) {
        std::lock_guard lock(mutex_);
        outcomes_[job] = std::move(outcome);
        for (; next_ < outcomes_.size() && outcomes_[next_]; ++next_)
            Print(*outcomes_[next_]);
    }

    // The worst outcome's; an inventory never reached counts as failed.
    ExitCode Worst() const {
        // Ranks outcomes by ExitCode's declared order, starting from Success. An empty slot counts
        // as FileError.
        ExitCode worst = ExitCode::Success;
        for (const auto& outcome : outcomes_)
            worst = std::max(worst, outcome ? outcome->exitCode : ExitCode::FileError);
        return worst;
    }

private:
    void Print(const JobOutcome& outcome) {
        // Paths written and similar-phone lines go to stdout; the summary goes to stderr unless
        // quiet.
        for (const std::string& path : outcome.written)
            console_.Out(path);
        for (const std::string& line : outcome.similarPhones)
            console_.Out(line);
        if (!quiet_ && !outcome.summary.empty())
            console_.Err(outcome.summary);
    }

    Console& console_;
    std::mutex mutex_;
    std::vector<std::optional<JobOutcome>> outcomes_;
    std::size_t next_ = 0;
    bool quiet_;
};

// Where an inventory's outputs go, less their extension; empty when its name
// can't name outputs (its job reports that).
std::string OutputStem(const std::string& inventory, const std::string& outputDir) {
    // OutputName with no extension gives the stem from the file name alone. A FileError there
    // yields "", which leaves the clash check to skip this inventory.
    const std::filesystem::path given(inventory);
    std::string stem;
    try {
        stem = OutputName(given.filename().string(), "");
    } catch (const FileError&) {
        return {};
    }
    // Without --out-dir the outputs go to the inventory's own folder; a bare "x.inv" has an empty
    // parent, so "." is used.
    std::filesystem::path folder = outputDir.empty() ? given.parent_path() : std::filesystem::path(outputDir);
    std::error_code error;
    // Canonical folders make "data/x.inv" and "./data/x.inv" give the same stem. If canonicalising
    // fails, the folder is kept as written.
    if (const auto canonical = std::filesystem::weakly_canonical(folder.empty() ? "." : folder, error); !error)
        folder = canonical;
    return (folder / stem).string();
}

// For each inventory, the earlier one whose outputs it would replace (or, on
// another thread, mix with), if any.
std::vector<std::optional<std::size_t>> OutputClashes(const std::vector<std::string>& inventories,
                                                      const std::string& outputDir) {
    // firstWith maps each stem to the first job that has it. For example, stems "r/a", "r/b",
    // "r/a" give clashes {none, none, 0}. Jobs with an empty stem are skipped.
    std::vector<std::optional<std::size_t>> clashes(inventories.size());
    std::map<std::string, std::size_t> firstWith;
    for (std::size_t job = 0; job < inventories.size(); ++job) {
        const std::string stem = OutputStem(inventories[job], outputDir);
        if (stem.empty())
            continue;
        if (const auto [first, isNew] = firstWith.emplace(stem, job); !isNew)
            clashes[job] = first->second;
    }
    return clashes;
}

constexpr const char* kCalcExamples = R"(Examples:
  tarnwick calc english.inv
      writes english.sbs and english.stb beside english.inv
  tarnwick calc --out-dir results -j 4 inventories/*.inv
      four inventories at a time; NAME.sbs and NAME.stb in results/
  tarnwick calc --chart phoible x.inv
      with the bundled chart made from PHOIBLE's features, and its table
  tarnwick calc --features my/OLDFEAT.TXT --diacritics my/DIACRITICS.TXT x.inv
)";

constexpr const char* kUnusableSymbols = R"(Unusable symbols are reported on stderr as
  FILE:LINE: symbol 'X' can't be used: REASON
and skipped: the run still succeeds (exit 0) unless --strict is given.
Phones listed twice, or with the same feature bundle as another, are warned
about on stderr (even with --quiet) as
  FILE:LINE: warning: phone 'X' is listed twice (first on line N)
and computed as listed unless --strict is given. An inventory none of whose
symbols can be used is not computed (exit 1). Value fields of the chart or the
diacritic table that store nothing (a minus sign typed as U+2212, an x) are
warned about as
  FILE:LINE:COLUMN: warning: value 'x' ... stores nothing (write +, - or 0)
and read as no value; with --strict nothing is computed (exit 1).)";

constexpr const char* kStopping = R"(Ctrl-C (or kill's TERM signal) stops the run: outputs not yet complete are
not written, earlier files of those names stay as they were.)";

// "Exit status: ...; ended by Ctrl-C or TERM, as ... (130, 143)."
std::string ExitStatusHelp() {
    // The statuses are joined with commas in kStopSignals order.
    std::string signalStatuses;
    for (const int signal : kStopSignals)
        signalStatuses += (signalStatuses.empty() ? "" : ", ") + std::to_string(SignalExitStatus(signal));
    const std::string signals = "; ended by Ctrl-C or TERM, as the shell reports a program a signal ended (";
    return Filled(ExitStatusSentence(HelpOf::Calc) + signals + signalStatuses + ").");
}

constexpr const char* kCorpusHelp = R"(A corpus run:
  tarnwick calc -j 2 --out-dir results --runs-tsv runs.tsv --db corpus.sqlite \
      --catalogue phoible/inventories.tsv --name-by glottocode phoible/*.inv
      runs.tsv: one row per inventory; corpus.sqlite: the run's tables, added
      to those of earlier runs (with another chart, say)
The run table has the columns inventory (as --name-by names it), file (the
path as given), phones, classes (empty when not computed), unusable (symbols
left out), warnings, failure (empty when computed, else file, nothing_usable,
class_limit, interrupted, strict or other), chart (the bundled chart's name,
empty when both tables were given), chart_sha256 and diacritics_sha256 (of the
two files' bytes) and version (the program's); tab-separated, lines end with LF.
The database holds the tables runs, inventories, phones (symbol, label,
feature_values), phone_values (one row per phone and value it has), pairs (each
pair once, a < b in inventory order: shared, total, similarity, NULL for 0/0),
classes, class_members, unusable and warnings, and the view named_pairs (the
pairs by symbol, a before b in code-point order). Both are written once every
inventory is done, and not at all when the run is stopped.)";

void AddCorpusOptions(CLI::App& calc, CorpusOptions& options) {
    calc.add_option("--runs-tsv", options.runsTable,
                    "Also write the run table: one row per inventory, with its counts, why it was not computed, "
                    "and the chart's checksums and the program's version")
        ->type_name("FILE");
    calc.add_option("--db", options.database,
                    "Also write the run into the SQLite database FILE (made when missing; earlier runs are kept): "
                    "its inventories, phones and feature values, pairs, classes and members")
        ->type_name("FILE");
    CLI::Option* catalogue =
        calc.add_option("--catalogue", options.catalogue,
                        "The table of the inventories' languages and sources that `tarnwick import phoible` writes "
                        "(inventories.tsv), for the run table's names and the database")
            ->type_name("FILE");
    // The callback rejects an unknown naming and lists the choices. needs(catalogue) makes CLI11
    // refuse --name-by without --catalogue.
    calc.add_option_function<std::string>(
            "--name-by",
            [&options](const std::string& name) {
                const std::optional<InventoryNaming> naming = InventoryNamingNamed(name);
                if (!naming)
                    throw CLI::ValidationError("--name-by: " + name + " is none of " + InventoryNamingChoices());
                options.naming = *naming;
            },
            "What the run table and the database name each inventory by: " + InventoryNamingChoices() +
                " (default: file, its file name less .inv; the others from --catalogue)")
        ->type_name("NAMING")
        ->needs(catalogue);
}

std::string CalcFooter() {
    return std::string(kCalcExamples) + ExportExamples("english.inv") + "\n" + OutputNamesHelp() + "\n\n" +
           kCorpusHelp + "\n\n" + kUnusableSymbols + "\n\n" + FormatsHelp() + "\n\n" + kStopping + "\n\n" +
           ExitStatusHelp();
}

} // namespace

int InterruptingSignal() {
    return interruptSignal;
}

// Each option is bound to a field of options, which therefore must outlive parsing.
CLI::App* AddCalcCommand(CLI::App& app, CalcOptions& options) {
    CLI::App* calc = app.add_subcommand("calc", "Find the natural classes of each inventory; write its class report "
                                                "(NAME.sbs) and similarity table (NAME.stb)");
    AddTableOptions(*calc, options);
    calc->add_option("--out-dir", options.job.run.outputDir,
                     "Write the outputs into DIR rather than beside each inventory; a missing DIR is created")
        ->type_name("DIR");
    // CLI::Range limits both counts to 1..1024; the empty description keeps the range out of the
    // help text.
    calc->add_option("-j,--jobs", options.jobs,
                     "Inventories computed at once (default: the number of cores, " + std::to_string(DefaultJobs()) +
                         ")")
        ->check(CLI::Range(1u, 1024u).description(""))
        ->type_name("N");
    calc->add_option("--threads", options.threads,
                     "Threads for each inventory: with 2 or more they share its class search and pair counts, and "
                     "its similarity table is written out while its class report is written (default: the cores "
                     "left beside the inventories computed at once); the outputs are the same whatever the number")
        ->check(CLI::Range(1u, 1024u).description(""))
        ->type_name("N");
    AddExportOptions(*calc, options.job);
    calc->add_flag("--summary", options.job.similarPhones,
                   "Print each phone's most similar phones (as NAME.summary.tsv holds them) on stdout, after the "
                   "paths written");
    AddCorpusOptions(*calc, options.corpus);
    calc->add_flag("-q,--quiet", options.quiet, "No progress display and no per-inventory summary on stderr");
    calc->add_flag("--strict", options.job.strict,
                   "An inventory with an unusable symbol or a warning fails (exit 1): nothing is written for it; a "
                   "warning about the tables fails every inventory");
    // Set first, because the option below is named by it and its callback passes it to
    // ReadMaxClasses. The default shown in help is taken from run.maxClasses when the option is
    // added.
    options.job.run.maxClassesName = "--max-classes";
    // Read by the core, which holds every front end to the same bound. Its
    // sentence names the option itself, so it is thrown as it is rather than
    // from a CLI11 check, which would put the option's name before it again.
    calc->add_option_function<std::string>(
            options.job.run.maxClassesName,
            [&run = options.job.run](const std::string& written) {
                const MaxClassesReading reading = ReadMaxClasses(written, run.maxClassesName);
                // ReadMaxClasses reports a bad count as a sentence in problem; any such sentence
                // becomes the parse error.
                if (!reading.problem.empty())
                    throw CLI::ValidationError(reading.problem);
                run.maxClasses = reading.value;
            },
            "Stop an inventory's search with an error once it has found more than N classes, before it runs out of "
            "memory (default: " +
                std::to_string(options.job.run.maxClasses) + ")")
        ->type_name("N");
    calc->add_option("INVENTORY", options.inventories, "Inventory files (.inv)")->required()->type_name("INVENTORY");
    calc->footer(CalcFooter());
    return calc;
}

int RunCalc(const CalcOptions& options, Console& console) {
    CliPerson person(console);
    // Nothing is computed when the tables cannot be opened; the exit status is then InputProblems.
    const std::optional<Chart> chart =
        OpenReportedChart(options, options.job.strict, "nothing computed", person, console);
    if (!chart)
        return ExitStatus(ExitCode::InputProblems);
    std::optional<CorpusOutputs> corpus;
    if (options.corpus.Wanted())
        corpus.emplace(options.corpus, *chart, options.inventories.size());
    if (!options.job.run.outputDir.empty())
        MakeOutputFolder(options.job.run.outputDir);
    // The guard is installed only once the chart, corpus and output folder are ready. It stays in
    // place through every job and the corpus write, and is removed on return.
    const InterruptGuard interruptGuard;
    // A copy, because each run adds the corpus pointer and the cancel flag. The pointer is to
    // corpus's value, which lives until the end of RunCalc.
    JobSettings settings = options.job;
    settings.corpus = corpus ? &*corpus : nullptr;
    settings.run.cancel = &interrupted;
    const std::size_t count = options.inventories.size();
    ProgressBoard board(console, count, !options.quiet);
    OrderedReport report(console, count, options.quiet);

    const std::vector<std::optional<std::size_t>> clashes =
        OutputClashes(options.inventories, options.job.run.outputDir);
    // At most one job thread per inventory: for example, -j 8 with 3 inventories runs 3 at once.
    const unsigned threads =
        static_cast<unsigned>(std::min<std::size_t>(options.jobs > 0 ? options.jobs : DefaultJobs(), count));
    // The cores the inventories at once leave go to each of them.
    settings.run.threads = static_cast<int>(options.threads > 0 ? options.threads : DefaultThreads(threads));
    RunEach(count, threads, [&](std::size_t job) {
        if (interrupted)
            return; // never reached: counted as failed
        // clashes only points back to an earlier job, so the later inventory is refused and the
        // earlier one's outputs are left as written. The refusal is also recorded in the corpus.
        if (const auto first = clashes[job]) {
            const std::string message = NotComputed(options.inventories[job],
                                                    "its outputs would replace " + options.inventories[*first] + "'s");
            console.Message(message);
            if (corpus)
                corpus->AddFailure(job, options.inventories[job], Failure::FileProblem, message);
            report.Add(job, JobOutcome::Failed(ExitCode::FileError));
            return;
        }
        report.Add(job, RunInventory(*chart, options.inventories[job], job, settings, console, board));
    });
    // A stopped run returns here, before the corpus is finished, so nothing of it is written and
    // Worst is not consulted.
    if (interrupted) {
        console.Message("interrupted");
        return SignalExitStatus(interruptSignal);
    }
    if (corpus) {
        // Finish returns the paths it wrote, which go to stdout. A FileError there fails the whole
        // run even though every inventory was done.
        try {
            for (const std::string& path : corpus->Finish())
                console.Out(path);
        } catch (const FileError& error) {
            console.Message(error.what());
            return ExitStatus(ExitCode::FileError);
        }
    }
    // With no corpus problem, the exit status is the worst inventory's.
    return ExitStatus(report.Worst());
}

} // namespace tarnwick::cli
