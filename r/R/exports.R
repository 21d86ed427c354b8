# The files a result can be written as, from the core's list of exports, so
# that a new export of the command line is one here too.

exports <- function() {
  as_frame(tarnwick_exports())
}

write_exports <- function(result, dir, exports = NULL, cluster = FALSE) {
  if (!inherits(result, "tarnwick_result")) {
    stop_usage("`result` must be a result of calc(), or one of calc_many()'s `$results`")
  }
  if (!is.character(dir) || length(dir) != 1L || is.na(dir) || !nzchar(dir)) {
    stop_usage("`dir` must be a folder (one string); it is made when missing")
  }
  if (!is.logical(cluster) || length(cluster) != 1L || is.na(cluster)) {
    stop_usage("`cluster` must be TRUE or FALSE")
  }
  rows <- as_frame(tarnwick_exports())
  exports <- exports %||% rows$id
  if (!is.character(exports) || anyNA(exports)) {
    stop_usage("`exports` must be ids of exports() (a character vector)")
  }
  unknown <- setdiff(exports, rows$id)
  if (length(unknown) > 0L) {
    stop_usage(sprintf("no export %s; the exports are %s", paste0("\"", unknown, "\"", collapse = ", "),
                       paste0("\"", rows$id, "\"", collapse = ", ")))
  }
  # --cluster needs --heatmap: an export whose phones it orders.
  if (cluster && !any(rows$clustered[match(exports, rows$id)])) {
    stop_usage(sprintf("`cluster = TRUE` orders the phones of %s, and none of them is written",
                       paste0("\"", rows$id[rows$clustered], "\"", collapse = ", ")))
  }
  core <- .subset2(result, "core")
  if (!tarnwick_holds_result(core)) {
    stop_usage("`result` no longer holds its classes (was it saved and read back?): compute it again")
  }
  folder <- path.expand(dir)
  paths <- vapply(exports, function(id) tarnwick_save_in(core, id, folder, cluster), "", USE.NAMES = FALSE)
  invisible(stats::setNames(paths, exports))
}
