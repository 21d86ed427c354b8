# Many inventories computed against one chart (class tarnwick_many), their
# results read as long data frames with an `inventory` column.

many_inputs <- function(files) {
  if (is.character(files)) {
    files <- as.list(files)
  }
  if (!is.list(files)) {
    stop_usage("`files` must be a character vector of inventory files, or a list of inventories")
  }
  names <- names(files) %||% character(length(files))
  Map(function(inventory, name) {
    input <- inventory_input(inventory)
    if (!is.null(input$symbols)) {
      input$name <- enc2utf8(name)
    }
    input
  }, files, names, USE.NAMES = FALSE)
}

`%||%` <- function(x, y) if (is.null(x)) y else x

progress_bar <- function(total) {
  bar <- utils::txtProgressBar(max = total, style = 3, file = stderr())
  list(update = function(done) utils::setTxtProgressBar(bar, done), close = function() close(bar))
}

calc_many <- function(files, chart = default_chart(), features = NULL, diacritics = NULL, jobs = NULL,
                      max_classes = NULL, progress = interactive()) {
  check_max_classes(max_classes)
  inputs <- many_inputs(files)
  jobs <- jobs %||% parallel::detectCores()
  if (!is.numeric(jobs) || length(jobs) != 1L || is.na(jobs) || jobs < 1) {
    stop_usage("`jobs` must be a number of at least 1")
  }
  bar <- NULL
  if (isTRUE(progress) && length(inputs) > 1L) {
    bar <- progress_bar(length(inputs))
    on.exit(bar$close())
  }
  raw <- do.call(tarnwick_calc_many, c(tables_args(chart, features, diacritics),
                          list(inputs, as.integer(jobs), max_classes, bar$update)))
  warn_about_tables(raw$tables)
  tables <- tables_of(raw$tables)
  failure <- vapply(raw$outcomes, `[[`, "", "failure")
  computed <- !nzchar(failure)
  results <- lapply(raw$outcomes[computed], function(outcome) new_result(outcome$inventory, tables))
  failures <- as_frame(list(
    inventory = vapply(raw$outcomes[!computed], function(outcome) outcome$inventory$inventory, ""),
    failure = failure[!computed],
    message = vapply(raw$outcomes[!computed], `[[`, "", "message")
  ))
  many <- structure(list(results = results, failures = failures, tables = tables), class = "tarnwick_many")
  warn_about_many(many)
  many
}

warn_about_many <- function(many) {
  if (nrow(many$failures) > 0L) {
    warning(tarnwick_condition(
      sprintf("%d of %s not computed (see $failures)\n%s", nrow(many$failures),
              counted(nrow(many$failures) + length(many$results), "inventory", "inventories"),
              listed(many$failures$message)),
      c("tarnwick_not_computed", "tarnwick_warning", "warning"), failures = many$failures))
  }
  left_out <- unusable(many)
  if (nrow(left_out) > 0L) {
    warning(tarnwick_condition(
      sprintf("%s of %s left out (see unusable())", counted(nrow(left_out), "symbol", "symbols"),
              counted(length(unique(left_out$inventory)), "inventory", "inventories")),
      c("tarnwick_unusable_symbols", "tarnwick_warning", "warning"), unusable = left_out))
  }
  warn_findings(bind_results(many, function(result) result$warnings)[-1])
}

# The frames of every result, one after the other, headed by the inventory.
bind_results <- function(many, frame_of) {
  frames <- lapply(many$results, frame_of)
  if (length(frames) == 0L) {
    return(as_frame(list(inventory = character())))
  }
  inventories <- vapply(many$results, `[[`, "", "inventory")
  columns <- lapply(names(frames[[1L]]), function(column) {
    unlist(lapply(frames, `[[`, column), use.names = FALSE)
  })
  names(columns) <- names(frames[[1L]])
  as_frame(c(list(inventory = rep.int(inventories, vapply(frames, nrow, 0L))), columns))
}

print.tarnwick_many <- function(x, ...) {
  cat(sprintf("<tarnwick results> %d inventories computed", length(x$results)))
  if (nrow(x$failures) > 0L) {
    cat(sprintf(", %d not computed ($failures)", nrow(x$failures)))
  }
  cat(sprintf(", chart %s\n", chart_label(x$tables)))
  phones <- vapply(x$results, function(result) nrow(result$phones), 0L)
  if (length(phones) > 0L) {
    cat(sprintf("%d to %d phones, %d pairs, %d classes in all\n", min(phones), max(phones),
                sum((phones * (phones - 1L)) %/% 2L),
                sum(vapply(x$results, function(result) length(result$classes$sizes), 0L))))
  }
  invisible(x)
}

pairs.tarnwick_many <- function(x, ...) bind_results(x, pairs)

classes.tarnwick_many <- function(x, ...) bind_results(x, classes)

phones.tarnwick_many <- function(x, ...) bind_results(x, phones)

unusable.tarnwick_many <- function(x, ...) bind_results(x, unusable)

similarity.tarnwick_many <- function(x, ...) {
  stats::setNames(lapply(x$results, similarity), vapply(x$results, `[[`, "", "inventory"))
}
