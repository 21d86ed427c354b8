# The command line program to compare with: TARNWICK_CLI names it (the
# checkout's build/bin/tarnwick; scripts/test sets it). Without it the
# comparisons skip; a name that is no program fails them.
cli_program <- function() {
  program <- Sys.getenv("TARNWICK_CLI")
  if (!nzchar(program)) {
    skip("TARNWICK_CLI is not set: no command line to compare with")
  }
  if (!file.exists(program)) {
    stop("TARNWICK_CLI names no file: ", program)
  }
  program
}

# The chart's two files in the package, which the command line is given too,
# so that both read the very same tables.
chart_files <- function(chart) {
  folder <- if (chart == "default") "" else chart
  file.path(system.file("tables", package = "tarnwick"), folder, c("OLDFEAT.TXT", "DIACRITICS.TXT"))
}

# The program's stdout, and its stderr as the attribute "stderr".
run_cli <- function(args) {
  errors <- tempfile()
  output <- suppressWarnings(system2(cli_program(), shQuote(args), stdout = TRUE, stderr = errors))
  stderr <- readLines(errors, encoding = "UTF-8")
  status <- attr(output, "status")
  if (!is.null(status) && status != 0L) {
    stop("tarnwick ", paste(args, collapse = " "), " exited with ", status, ":\n", paste(stderr, collapse = "\n"))
  }
  structure(enc2utf8(output), stderr = stderr)
}

# The pairs CSV and classes TSV `tarnwick calc` writes for the inventory, and
# the warnings it prints.
cli_calc <- function(inventory, chart) {
  out <- tempfile("cli")
  dir.create(out)
  files <- chart_files(chart)
  run <- run_cli(c("calc", "--quiet", "--features", files[1], "--diacritics", files[2], "--pairs-csv", "--classes-tsv",
                   "--out-dir", out, inventory))
  stem <- file.path(out, sub("\\.inv$", "", basename(inventory)))
  pairs <- utils::read.csv(paste0(stem, ".pairs.csv"), encoding = "UTF-8", na.strings = character(),
                           colClasses = c(a = "character", b = "character", shared = "integer", total = "integer",
                                          similarity = "numeric", a_label = "character", b_label = "character"))
  classes <- utils::read.delim(paste0(stem, ".classes.tsv"), encoding = "UTF-8", na.strings = character(),
                               colClasses = "character")
  for (count in intersect(c("class", "size", "n_members"), names(classes))) {
    classes[[count]] <- as.integer(classes[[count]])
  }
  # A class no phone has: the file's empty member is NA in classes().
  none <- classes$n_members == 0L
  classes$member[none] <- NA_character_
  classes$member_label[none] <- NA_character_
  list(pairs = pairs, classes = classes, warnings = grep(": warning: ", attr(run, "stderr"), value = TRUE))
}

# `tarnwick features --matrix` as a data frame of "+", "-" and "0".
cli_features <- function(inventory, chart) {
  files <- chart_files(chart)
  lines <- run_cli(c("features", "--matrix", "--features", files[1], "--diacritics", files[2], inventory))
  utils::read.delim(text = lines, encoding = "UTF-8", colClasses = "character", check.names = FALSE,
                    na.strings = character())
}

examples <- function() {
  list.files(system.file("examples", package = "tarnwick"), pattern = "\\.inv$", full.names = TRUE)
}
