# Many inventories computed against one chart (class tarnwick_many), their
# results read as long data frames with an `inventory` column.

# The inventories as the compiled code takes them, and the name of each: the
# name given (a list's or a vector's names), else a file's path as given (a
# file connection's too), else "inventory N", N its place from 1. A vector of
# symbols is named so in messages as well.
many_inputs <- function(files) {
  if (is.character(files)) {
    files <- as.list(files)
  }
  if (!is.list(files)) {
    stop_usage("`files` must be a character vector of inventory files, or a list of inventories")
  }
  given <- names(files) %||% character(length(files))
  given[is.na(given)] <- ""
  names <- character(length(files))
  inputs <- vector("list", length(files))
  for (at in seq_along(files)) {
    inventory <- files[[at]]
    input <- inventory_input(inventory)
    names[at] <- if (nzchar(given[at])) {
      enc2utf8(given[at])
    } else if (!is.null(input$path)) {
      enc2utf8(inventory)
    } else if (inherits(inventory, "file")) {
      input$name
    } else {
      sprintf("inventory %d", at)
    }
    if (!is.null(input$symbols)) {
      input$name <- names[at]
    }
    inputs[[at]] <- input
  }
  list(inputs = inputs, names = names)
}

`%||%` <- function(x, y) if (is.null(x)) y else x

progress_bar <- function(total) {
  bar <- utils::txtProgressBar(max = total, style = 3, file = stderr())
  list(update = function(done) utils::setTxtProgressBar(bar, done), close = function() close(bar))
}

calc_many <- function(files, chart = default_chart(), features = NULL, diacritics = NULL, jobs = NULL,
                      max_classes = NULL, progress = interactive()) {
  check_max_classes(max_classes)
  given <- many_inputs(files)
  inputs <- given$inputs
  jobs <- jobs %||% tarnwick_default_jobs()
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
  kind <- vapply(raw$outcomes, `[[`, "", "kind")
  kind[failure == "nothing_usable"] <- nothing_usable_kind
  failures <- as_frame(list(
    inventory = given$names[!computed],
    failure = failure[!computed],
    kind = kind[!computed],
    message = vapply(raw$outcomes[!computed], `[[`, "", "message")
  ))
  # The symbols left out of every inventory, of one not computed because none
  # was usable too.
  left_out <- lapply(raw$outcomes, function(outcome) placed_frame(outcome$inventory$unusable))
  left_out <- bind_frames(given$names, left_out, unusable(empty_result(tables)))
  many <- structure(list(results = results, inventories = given$names[computed], failures = failures,
                         unusable = left_out, tables = tables), class = "tarnwick_many")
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

# Frames one after the other, headed by an inventory column with the name of
# each; with no frame, the empty one's columns, so that frames of several
# calls bind together.
bind_frames <- function(inventories, frames, empty) {
  if (length(frames) == 0L) {
    return(as_frame(c(list(inventory = character()), empty)))
  }
  columns <- lapply(names(frames[[1L]]), function(column) {
    unlist(lapply(frames, `[[`, column), use.names = FALSE)
  })
  names(columns) <- names(frames[[1L]])
  as_frame(c(list(inventory = rep.int(inventories, vapply(frames, nrow, 0L))), columns))
}

# The frames of every result computed, one after the other, headed by the inventory.
bind_results <- function(many, frame_of, ...) {
  bind_frames(many$inventories, lapply(many$results, frame_of, ...), frame_of(empty_result(many$tables), ...))
}

# One inventory's result, by its name or its place among those computed.
`[[.tarnwick_many` <- function(x, i, ...) {
  results <- .subset2(x, "results")
  if (is.character(i) && length(i) == 1L) {
    at <- match(i, .subset2(x, "inventories"))
    if (is.na(at)) {
      failed <- i %in% .subset2(x, "failures")$inventory
      stop_usage(sprintf("no inventory '%s' was computed%s", i, if (failed) " (see $failures)" else ""))
    }
    return(results[[at]])
  }
  results[[i]]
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

pairs.tarnwick_many <- function(x, both_directions = FALSE, ...) {
  bind_results(x, pairs, both_directions = both_directions)
}

classes.tarnwick_many <- function(x, ...) bind_results(x, classes)

phones.tarnwick_many <- function(x, ...) bind_results(x, phones)

unusable.tarnwick_many <- function(x, ...) x$unusable

similarity.tarnwick_many <- function(x, ...) {
  stats::setNames(lapply(x$results, similarity), x$inventories)
}
