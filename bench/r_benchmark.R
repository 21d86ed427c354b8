#!/usr/bin/env Rscript
# The R package against the command line, on the same tasks, in one run.
#
# Usage:
#   Rscript bench/r_benchmark.R [--program PATH] [--raw DIR] [--repeat N]
#           [--lib DIR] [--skip-database]
#
# The stored PHOIBLE inventories (the raw sources in DIR, default
# ../shared/cases/raw/phoible beside the project, written as .inv files as
# data/tools/phoible_coverage.py --keep writes them, through python3) with the
# bundled charts. Each task runs in fresh processes, the command line and R
# taking turns, --repeat times (default 3); the median wall time and the
# median peak resident memory of each are printed side by side:
#
#   - the corpus: `tarnwick calc -j 2` against `calc_many(paths, jobs = 2)`;
#     R's memory is also given above an R that has only loaded the package;
#   - the corpus's pairs: `tarnwick calc -j 2 --pairs-csv` against
#     `pairs(calc_many(paths, jobs = 2))`, a frame of every pair;
#   - a chart read once: `lapply(paths, calc, chart = chart)` against
#     `calc_many(paths, chart = chart, jobs = 1)`, timed inside R, so that
#     starting R counts for neither;
#   - the corpus database with both charts: `tarnwick calc -j 2 --pairs-csv
#     --classes-tsv` with each chart against `write_sqlite()` of
#     `calc_many(paths, chart = chart, jobs = 2)` for each, into one file,
#     which is then read back with DBI and RSQLite and asked the mean
#     similarity of p-b and of t-d (t-like phones picked by their features).
#
# The command line writes its files to a temporary folder; R keeps its
# results in memory. R's times include starting R and loading the package,
# as the command line's include starting the program. The targets: the
# corpus at most 1.3 times the command line's time and 60 MB above the R
# with the package loaded; the pairs frame at most 1.5 times and 400 MB; the
# chart read once at most 1.3 times calc_many with one job; the database at
# most 2 times. The package is the one installed (--lib DIR adds a library
# folder); python3 measures each process (os.wait4) and writes the
# inventories.

options(warn = 1)

arguments <- function(args) {
  here <- dirname(normalizePath(sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE))))
  project <- dirname(here)
  settings <- list(program = file.path(project, "build", "bin", "tarnwick"),
                   raw = file.path(dirname(project), "shared", "cases", "raw", "phoible"),
                   `repeat` = "3", lib = "", project = project, skip_database = FALSE)
  while (length(args) > 0L) {
    flag <- args[1L]
    if (flag == "--skip-database") {
      settings$skip_database <- TRUE
      args <- args[-1L]
      next
    }
    name <- sub("^--", "", flag)
    if (!name %in% c("program", "raw", "repeat", "lib") || length(args) < 2L) {
      stop("usage: Rscript bench/r_benchmark.R [--program PATH] [--raw DIR] [--repeat N] [--lib DIR] [--skip-database]")
    }
    settings[[name]] <- args[2L]
    args <- args[-(1:2)]
  }
  settings$`repeat` <- as.integer(settings$`repeat`)
  settings
}

# Runs a process to its end: its wall seconds, peak resident memory (MB) and
# what it printed. The command is read from a file, a word a line: a corpus's
# paths are more than one shell argument holds.
MEASURE <- "
import os, subprocess, sys, time
command = open(sys.argv[1], encoding='utf-8').read().split('\\n')[:-1]
start = time.perf_counter()
child = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
out = child.stdout.read()
_, status, usage = os.wait4(child.pid, 0)
code = os.waitstatus_to_exitcode(status)
print(time.perf_counter() - start, usage.ru_maxrss / 1024, code, usage.ru_utime + usage.ru_stime)
sys.stdout.write(out.decode('utf-8', 'replace'))
"

measured <- function(command) {
  words <- tempfile()
  on.exit(unlink(words))
  writeLines(command, words, useBytes = TRUE)
  lines <- system2("python3", c("-c", shQuote(MEASURE), shQuote(words)), stdout = TRUE)
  first <- as.numeric(strsplit(lines[1L], " ")[[1L]])
  # The command line exits 1 when it left symbols out.
  if (!first[3L] %in% c(0, 1)) {
    stop(sprintf("%s failed (%d)", command[1L], first[3L]))
  }
  list(seconds = first[1L], mb = first[2L], cpu = first[4L], printed = lines[-1L])
}

# The stored inventories written as .inv files; their paths.
write_corpus <- function(settings, folder) {
  script <- "
import sys
sys.path.insert(0, sys.argv[1])
import phoible_coverage
inventories, _, missing, _ = phoible_coverage.load_inventories(sys.argv[2], False)
if missing:
    print('(PHOIBLE sources missing: ' + ', '.join(missing) + ')', file=sys.stderr)
print('\\n'.join(phoible_coverage.write_inventories(inventories, sys.argv[3])))
"
  dir.create(file.path(folder, "inventories"))
  system2("python3", c("-c", shQuote(script), shQuote(file.path(settings$project, "data", "tools")),
                       shQuote(settings$raw), shQuote(file.path(folder, "inventories"))), stdout = TRUE)
}

r_script <- function(folder, name, body) {
  path <- file.path(folder, paste0(name, ".R"))
  writeLines(c("suppressMessages(library(tarnwick))", "paths <- readLines(commandArgs(TRUE)[1])", body), path)
  path
}

# A shell script running the commands one after the other; it fails when one fails.
shell_script <- function(folder, name, ...) {
  path <- file.path(folder, paste0(name, ".sh"))
  lines <- vapply(list(...), function(command) paste(shQuote(command), collapse = " "), "")
  # The command line exits 1 when it left symbols out, which is no failure.
  writeLines(c(paste0(lines, " || [ $? -eq 1 ] || exit 2")), path)
  path
}

# The median of the k-th number the runs printed on their first line (the
# time they measured themselves); NA when they printed none.
inner_median <- function(runs, k) {
  stats::median(vapply(runs, function(run) {
    numbers <- suppressWarnings(as.numeric(strsplit(trimws(run$printed[1L]), " ")[[1L]]))
    if (length(numbers) < k) NA_real_ else numbers[k]
  }, 0))
}

# Medians of the runs, taking turns.
compare <- function(name, commands, settings, out_dir) {
  runs <- lapply(commands, function(command) list())
  for (i in seq_len(settings$`repeat`)) {
    for (k in names(commands)) {
      unlink(out_dir, recursive = TRUE)
      dir.create(out_dir)
      runs[[k]][[i]] <- measured(commands[[k]])
    }
  }
  lapply(runs, function(these) {
    list(seconds = stats::median(vapply(these, `[[`, 0, "seconds")), mb = stats::median(vapply(these, `[[`, 0, "mb")),
         cpu = stats::median(vapply(these, `[[`, 0, "cpu")),
         inner = inner_median(these, 1L), inner_cpu = inner_median(these, 2L))
  })
}

row <- function(task, what, cli, r, unit, target = NA, above = NA) {
  data.frame(task = task, what = what, `command line` = cli, R = r, unit = unit,
             ratio = if (is.na(above)) r / cli else NA, above = above, target = target, check.names = FALSE)
}

verdict <- function(value, target) {
  if (is.na(target)) "" else sprintf("<= %g  %s", target, if (value <= target) "met" else "MISSED")
}

print_rows <- function(rows) {
  cat(sprintf("\n%-66s %14s %14s %8s  %s\n", "task", "command line", "R", "ratio", "target"))
  for (i in seq_len(nrow(rows))) {
    r <- rows[i, ]
    digits <- if (r$unit == "s") 2 else 0
    value <- if (is.na(r$above)) r$ratio else r$above
    shown <- if (is.na(r$above)) sprintf("%8.2f", r$ratio) else sprintf("%+6.0f MB", r$above)
    cat(sprintf("%-66s %11.*f %-2s %11.*f %-2s %s  %s\n", paste0(r$task, ", ", r$what), digits, r$`command line`,
                r$unit, digits, r$R, r$unit, shown, verdict(value, r$target)))
  }
}

main <- function() {
  settings <- arguments(commandArgs(TRUE))
  if (nzchar(settings$lib)) {
    Sys.setenv(R_LIBS = paste(c(normalizePath(settings$lib), Sys.getenv("R_LIBS")), collapse = ":"))
  }
  if (!dir.exists(settings$raw)) {
    cat(sprintf("(no PHOIBLE sources at %s: nothing to measure)\n", settings$raw))
    return(invisible())
  }
  folder <- tempfile("tarnwick_r_benchmark_")
  dir.create(folder)
  on.exit(unlink(folder, recursive = TRUE))
  out_dir <- file.path(folder, "out")
  paths <- write_corpus(settings, folder)
  listing <- file.path(folder, "paths.txt")
  writeLines(paths, listing)
  program <- normalizePath(settings$program)
  rscript <- file.path(R.home("bin"), "Rscript")
  version <- system2(rscript, c("-e", shQuote("cat(format(packageVersion('tarnwick')))")), stdout = TRUE)
  cat(sprintf("tarnwick %s (R package), %s; %d inventories; %d cores\n", version, program, length(paths),
              parallel::detectCores()))
  task <- sprintf("%s PHOIBLE inventories", format(length(paths), big.mark = ","))
  cli <- function(...) c(program, "calc", "--quiet", "-j", "2", "--out-dir", out_dir, ..., paths)
  r <- function(name, body) c(rscript, r_script(folder, name, body), listing)
  rows <- list()

  corpus <- compare("corpus", list(
    cli = cli(),
    r = r("corpus", c("many <- suppressWarnings(calc_many(paths, jobs = 2, progress = FALSE))",
                      "cat(length(many$results), '\\n')")),
    empty = r("empty", "invisible()")
  ), settings, out_dir)
  rows <- c(rows, list(
    row(paste(task, "2 jobs"), "time", corpus$cli$seconds, corpus$r$seconds, "s", 1.3),
    row(paste(task, "2 jobs"), "processor time", corpus$cli$cpu, corpus$r$cpu, "s"),
    row(paste(task, "2 jobs"), "peak memory", corpus$cli$mb, corpus$r$mb, "MB", 60,
        above = corpus$r$mb - corpus$empty$mb)
  ))
  cat(sprintf("(an R with the package loaded: %.0f MB)\n", corpus$empty$mb))

  frame <- compare("pairs", list(
    cli = cli("--pairs-csv"),
    r = r("pairs", c("many <- suppressWarnings(calc_many(paths, jobs = 2, progress = FALSE))",
                     "frame <- pairs(many)", "cat(nrow(frame), '\\n')"))
  ), settings, out_dir)
  rows <- c(rows, list(
    row(paste(task, "pairs frame"), "time", frame$cli$seconds, frame$r$seconds, "s", 1.5),
    row(paste(task, "pairs frame"), "processor time", frame$cli$cpu, frame$r$cpu, "s"),
    row(paste(task, "pairs frame"), "peak memory", frame$cli$mb, frame$r$mb, "MB", 400, above = frame$r$mb)
  ))

  once <- compare("lapply", list(
    many = r("one_job", c("chart <- tarnwick_chart()",
                          "seconds <- system.time(suppressWarnings(calc_many(paths, chart = chart, jobs = 1, progress = FALSE)))",
                          "cat(seconds[['elapsed']], sum(seconds[1:2]), '\\n')")),
    lapply = r("lapply", c("chart <- tarnwick_chart()",
                           "seconds <- system.time(suppressWarnings(lapply(paths, calc, chart = chart)))",
                           "cat(seconds[['elapsed']], sum(seconds[1:2]), '\\n')"))
  ), settings, out_dir)
  rows <- c(rows, list(row(paste(task, "lapply, chart read once"), "time (vs 1 job)", once$many$inner,
                           once$lapply$inner, "s", 1.3),
                       row(paste(task, "lapply, chart read once"), "processor time (vs 1 job)", once$many$inner_cpu,
                           once$lapply$inner_cpu, "s")))

  if (!settings$skip_database) {
    database <- file.path(folder, "corpus.sqlite")
    both <- compare("database", list(
      cli = c("sh", shell_script(folder, "both_charts", cli("--chart", "default", "--pairs-csv", "--classes-tsv"),
                                 cli("--chart", "phoible", "--pairs-csv", "--classes-tsv"))),
      r = r("database", c(sprintf("database <- '%s'", database), "unlink(database)",
                          "for (chart in c('default', 'phoible')) {",
                          "  many <- suppressWarnings(calc_many(paths, chart = chart, jobs = 2, progress = FALSE))",
                          "  write_sqlite(many, database, progress = FALSE)",
                          "}"))
    ), settings, out_dir)
    rows <- c(rows, list(row(paste(task, "database, both charts"), "time", both$cli$seconds, both$r$seconds, "s", 2),
                         row(paste(task, "database, both charts"), "processor time", both$cli$cpu, both$r$cpu, "s")))
    read_back(database)
  }
  print_rows(do.call(rbind, rows))
  cat("(the chart read once: calc_many(jobs = 1) in the command line's column, both timed inside R)\n")
}

# The database read back: the mean similarity of p-b and of t-d in each run,
# t and d picked by their features (the chart's names for them), so that the
# dental t and d count too: every pair of plain coronal stops that differ in
# voice.
read_back <- function(database) {
  if (!requireNamespace("RSQLite", quietly = TRUE)) {
    return(invisible())
  }
  con <- DBI::dbConnect(RSQLite::SQLite(), database)
  on.exit(DBI::dbDisconnect(con))
  names <- list(default = c(voice = "voice", delrel = "delrel", spread = "spreadgl"),
                phoible = c(voice = "periodicGlottalSource", delrel = "delayedRelease", spread = "spreadGlottis"))
  query <- "
    WITH stops AS (
      SELECT v.inventory_id, v.phone, sum(v.value = '-' || :voice) AS voiceless
      FROM phone_values AS v JOIN inventories AS i ON i.inventory_id = v.inventory_id
      WHERE i.run_id = :run AND v.value IN ('-' || :voice, '+' || :voice, '-continuant', '-sonorant', '+coronal',
                                            '+anterior', '-' || :delrel, '-' || :spread)
      GROUP BY v.inventory_id, v.phone
      HAVING count(*) = 7)
    SELECT (SELECT avg(similarity) FROM named_pairs WHERE run_id = :run AND a = 'b' AND b = 'p') AS p_b,
           avg(p.similarity) AS t_d, count(DISTINCT p.inventory_id) AS inventories_with_t_d
    FROM pairs AS p
    JOIN stops AS x ON x.inventory_id = p.inventory_id AND x.phone = p.a
    JOIN stops AS y ON y.inventory_id = p.inventory_id AND y.phone = p.b
    WHERE x.voiceless + y.voiceless = 1"
  runs <- DBI::dbGetQuery(con, "SELECT run_id, chart FROM runs ORDER BY run_id")
  cat("\nRead back with DBI and RSQLite: the mean similarity of p-b, and of t-d with t and d by their features\n")
  for (i in seq_len(nrow(runs))) {
    chosen <- names[[runs$chart[i]]]
    found <- DBI::dbGetQuery(con, query, params = list(run = runs$run_id[i], voice = chosen[["voice"]],
                                                       delrel = chosen[["delrel"]], spread = chosen[["spread"]]))
    cat(sprintf("  %-8s p-b %.4f  t-d %.4f (%d inventories)\n", runs$chart[i], found$p_b, found$t_d,
                found$inventories_with_t_d))
  }
}

main()
