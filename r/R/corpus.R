# A corpus run as a table of its inventories and as a SQLite database.

inventories <- function(x, ...) UseMethod("inventories")

# The run table: one row per inventory given, in order, with the run's chart,
# checksums and version on each.
inventories.tarnwick_many <- function(x, ...) {
  records <- x$records
  run <- x$run
  columns <- c(as.list(records), lapply(run, rep.int, nrow(records)))
  as_frame(columns[tarnwick_run_columns()])
}

summary.tarnwick_many <- function(object, ...) inventories(object)

write_sqlite <- function(x, path, progress = interactive()) {
  if (!inherits(x, "tarnwick_many")) {
    stop_usage("`x` must be a result of calc_many()")
  }
  path <- file_input(path, "path")$path
  computed <- !nzchar(x$records$failure)
  cores <- vector("list", length(computed))
  cores[computed] <- lapply(x$results, function(result) .subset2(result, "core"))
  cores[!computed] <- x$not_computed
  if (!all(vapply(cores, tarnwick_holds_result, NA))) {
    stop_usage("`x` no longer holds its classes (was it saved and read back?): compute it again")
  }
  bar <- NULL
  if (isTRUE(progress) && length(cores) > 1L) {
    bar <- progress_bar(length(cores))
    on.exit(bar$close())
  }
  invisible(tarnwick_write_database(path, x$run, x$records, cores, bar$update))
}
