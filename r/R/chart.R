# A chart and its diacritic table loaded once (class tarnwick_chart), for any
# number of calc() and calc_many() calls: the core's session, held in an
# external pointer.

tarnwick_chart <- function(chart = default_chart(), features = NULL, diacritics = NULL) {
  raw <- do.call(tarnwick_load_chart, tables_args(chart, features, diacritics))
  warn_about_tables(raw$tables)
  structure(list(tables = tables_of(raw$tables), core = raw$core), class = "tarnwick_chart")
}

# The chart a function reads: the one given, or the tables named, loaded.
chart_of <- function(chart, features, diacritics) {
  if (!inherits(chart, "tarnwick_chart")) {
    return(tarnwick_chart(chart, features, diacritics))
  }
  if (!is.null(features) || !is.null(diacritics)) {
    stop_usage("`features` and `diacritics` go to tarnwick_chart(), which reads them once, not beside its chart")
  }
  if (!tarnwick_holds_chart(chart$core)) {
    stop_usage("`chart` no longer holds its tables (was it saved and read back?): make it again with tarnwick_chart()")
  }
  chart
}

print.tarnwick_chart <- function(x, ...) {
  tables <- x$tables
  cat(sprintf("<tarnwick chart> %s: %s, %s\n", chart_label(tables), tables$features, tables$diacritics))
  invisible(x)
}
