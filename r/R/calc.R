# max_classes held to the core's bound, NULL for the core's default.
check_max_classes <- function(max_classes) {
  if (is.null(max_classes)) {
    return(invisible())
  }
  number <- if (is.numeric(max_classes) && length(max_classes) == 1L) as.double(max_classes) else NaN
  problem <- tarnwick_max_classes_problem(number, "`max_classes`")
  if (nzchar(problem)) {
    stop_usage(problem)
  }
}

# threads as a whole number of at least 1, NULL for the core's default.
check_threads <- function(threads) {
  if (!is.null(threads) && (!is.numeric(threads) || length(threads) != 1L || is.na(threads) || threads < 1 ||
    threads != round(threads))) {
    stop_usage("`threads` must be a whole number of at least 1")
  }
  if (is.null(threads)) NULL else as.integer(threads)
}

calc <- function(inventory, chart = default_chart(), features = NULL, diacritics = NULL, max_classes = NULL,
                 threads = NULL) {
  check_max_classes(max_classes)
  threads <- check_threads(threads)
  chart <- chart_of(chart, features, diacritics)
  result <- new_result(tarnwick_calc(chart$core, inventory_input(inventory), max_classes, threads), chart$tables)
  warn_about(.subset2(result, "inventory"), .subset2(result, "unusable"), .subset2(result, "warnings"))
  result
}

features <- function(inventory, chart = default_chart(), features = NULL, diacritics = NULL, numeric = FALSE) {
  chart <- chart_of(chart, features, diacritics)
  read <- tarnwick_features(chart$core, inventory_input(inventory))
  warn_about(read$inventory, placed_frame(read$unusable), placed_frame(read$warnings))
  symbols <- read$phones$symbol
  values <- matrix(read$values, length(symbols), length(read$feature_names),
                   dimnames = list(symbols, read$feature_names))
  if (numeric) {
    return(values)
  }
  frame <- as_frame(read$phones)
  for (f in read$feature_names) {
    frame[[f]] <- c("-", "0", "+")[values[, f] + 2L]
  }
  frame
}

check <- function(inventories = character(), chart = default_chart(), features = NULL, diacritics = NULL,
                  verbose = FALSE) {
  if (inherits(inventories, "connection")) {
    inventories <- list(inventories)
  }
  inputs <- lapply(inventories, function(inventory) {
    if (inherits(inventory, "connection")) connection_input(inventory) else file_input(inventory, "inventories")
  })
  raw <- if (inherits(chart, "tarnwick_chart")) {
    tarnwick_check_with(chart_of(chart, features, diacritics)$core, tables_folder(), unname(inputs), isTRUE(verbose))
  } else {
    do.call(tarnwick_check, c(tables_args(chart, features, diacritics), list(unname(inputs), isTRUE(verbose))))
  }
  if (length(raw$unchecked) > 0L) {
    warning(tarnwick_condition(paste(raw$unchecked, collapse = "\n"),
                               c("tarnwick_not_checked", "tarnwick_warning", "warning")))
  }
  findings <- as_frame(raw$findings)
  attr(findings, "left_out") <- raw$left_out
  findings
}

bundled_charts <- function() {
  tarnwick_bundled_charts()
}

# The chart every function reads when none is named, as the core names it.
default_chart <- function() {
  tarnwick_default_chart()
}
