# Many inventories computed against one chart (class tarnwick_many), their
# results read as long data frames with an `inventory` column.

# The inventories as the compiled code takes them, the name of each and its
# file as given ("" for a connection or symbols). An inventory is named by
# the name given (a list's or a vector's names); else a file as name_by asks
# of the catalogue, when either is given, or by its path as given; else a
# file connection by its file, anything else "inventory N", N its place from
# 1. A vector of symbols is named so in messages as well.
many_inputs <- function(files, catalogue = NULL, name_by = NULL) {
  if (is.character(files)) {
    files <- as.list(files)
  }
  if (!is.list(files)) {
    stop_usage("`files` must be a character vector of inventory files, or a list of inventories")
  }
  given <- names(files) %||% character(length(files))
  given[is.na(given)] <- ""
  inputs <- lapply(files, inventory_input)
  paths <- vapply(seq_along(files), function(at) {
    if (is.null(inputs[[at]]$path)) "" else enc2utf8(files[[at]])
  }, "")
  names <- paths
  names[!nzchar(paths)] <- sprintf("inventory %d", which(!nzchar(paths)))
  connected <- vapply(files, inherits, NA, "file")
  names[connected] <- vapply(inputs[connected], `[[`, "", "name")
  if (!is.null(catalogue) || !is.null(name_by)) {
    named <- nzchar(paths)
    names[named] <- tarnwick_inventory_names(paths[named], catalogue, name_by %||% "file")
  }
  names[nzchar(given)] <- enc2utf8(given[nzchar(given)])
  for (at in seq_along(inputs)) {
    if (!is.null(inputs[[at]]$symbols)) {
      inputs[[at]]$name <- names[at]
    }
  }
  list(inputs = unname(inputs), names = names, files = paths)
}

# The catalogue's path, and how inventories are named by it: NULL for none.
catalogue_path <- function(catalogue, name_by) {
  if (!is.null(name_by)) {
    if (!is.character(name_by) || length(name_by) != 1L || is.na(name_by)) {
      stop_usage("`name_by` must be one string")
    }
    problem <- tarnwick_naming_problem(name_by)
    if (nzchar(problem)) {
      stop_usage(problem)
    }
    if (name_by != "file" && is.null(catalogue)) {
      stop_usage(sprintf("`name_by = \"%s\"` names inventories by the catalogue's field: give `catalogue`", name_by))
    }
  }
  if (is.null(catalogue)) {
    return(NULL)
  }
  file_input(catalogue, "catalogue")$path
}

`%||%` <- function(x, y) if (is.null(x)) y else x

progress_bar <- function(total) {
  bar <- utils::txtProgressBar(max = total, style = 3, file = stderr())
  list(update = function(done) utils::setTxtProgressBar(bar, done), close = function() close(bar))
}

calc_many <- function(files, chart = default_chart(), features = NULL, diacritics = NULL, jobs = NULL,
                      max_classes = NULL, progress = interactive(), catalogue = NULL, name_by = NULL,
                      threads = NULL) {
  check_max_classes(max_classes)
  threads <- check_threads(threads)
  catalogue <- catalogue_path(catalogue, name_by)
  given <- many_inputs(files, catalogue, name_by)
  inputs <- given$inputs
  jobs <- jobs %||% tarnwick_default_jobs()
  if (!is.numeric(jobs) || length(jobs) != 1L || is.na(jobs) || jobs < 1) {
    stop_usage("`jobs` must be a number of at least 1")
  }
  chart <- chart_of(chart, features, diacritics)
  bar <- NULL
  if (isTRUE(progress) && length(inputs) > 1L) {
    bar <- progress_bar(length(inputs))
    on.exit(bar$close())
  }
  raw <- tarnwick_calc_many(chart$core, inputs, given$names, given$files, catalogue, as.integer(jobs), max_classes,
                            bar$update, threads)
  outcomes <- raw$outcomes
  tables <- chart$tables
  failure <- vapply(outcomes, `[[`, "", "failure")
  computed <- !nzchar(failure)
  results <- lapply(outcomes[computed], function(outcome) new_result(outcome$inventory, tables))
  kind <- vapply(outcomes, `[[`, "", "kind")
  kind[failure == "nothing_usable"] <- nothing_usable_kind
  failures <- as_frame(list(
    inventory = given$names[!computed],
    failure = failure[!computed],
    kind = kind[!computed],
    message = vapply(outcomes[!computed], `[[`, "", "message")
  ))
  # The symbols left out of every inventory, of one not computed because none
  # was usable too.
  left_out <- lapply(outcomes, function(outcome) placed_frame(outcome$inventory$unusable))
  left_out <- factored(bind_frames(given$names, left_out, unusable(empty_result(tables))), c("inventory", "symbol"))
  # What summary() and write_sqlite() read: the run, a record of each
  # inventory, and the result of each not computed (its phones and the
  # symbols left out).
  many <- structure(list(results = results, inventories = given$names[computed], failures = failures,
                         unusable = left_out, tables = tables, run = raw$run, records = as_frame(raw$records),
                         not_computed = lapply(outcomes[!computed], function(outcome) outcome$inventory$core)),
                    class = "tarnwick_many")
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
  warned <- vapply(many$results, function(result) nrow(result$warnings) > 0L, NA)
  warn_findings(bind_frames(many$inventories[warned], lapply(many$results[warned], `[[`, "warnings"),
                            empty_result(many$tables)$warnings)[-1])
}

# Frames one after the other, headed by an inventory column with the name of
# each; with no frame, the empty one's columns, so that frames of several
# calls bind together.
bind_frames <- function(inventories, frames, empty) {
  frames <- c(list(empty), frames)
  columns <- lapply(names(empty), function(column) unlist(lapply(frames, `[[`, column), use.names = FALSE))
  names(columns) <- names(empty)
  as_frame(c(list(inventory = rep.int(c("", inventories), vapply(frames, nrow, 0L))), columns))
}

# The values once each, in the order first met, NA left out.
levels_of <- function(values) {
  levels <- unique(values)
  levels[!is.na(levels)]
}

# Codes into levels, as a factor.
coded <- function(codes, levels) {
  attr(codes, "levels") <- levels
  class(codes) <- "factor"
  codes
}

# The long frames' columns of inventories and of symbols are factors: each of
# their values stands on many rows (an inventory on all of its own, a symbol
# in most inventories), which a factor holds once.
factored <- function(frame, columns) {
  frame[columns] <- lapply(frame[columns], function(values) coded(match(values, levels_of(values)), levels_of(values)))
  frame
}

# The rows of every result computed, one after the other (rows_of gives one
# result's, as phone_rows() shapes them), headed by the inventory: its
# phones' columns factors whose levels are the symbols and labels of every
# inventory's phones, in the order first met, shared by those columns so
# that they compare (a == b).
bind_results <- function(many, rows_of, ...) {
  results <- many$results
  empty <- rows_of(empty_result(many$tables), ...)
  rows <- c(list(empty), lapply(results, rows_of, ...))
  column_of <- function(column) unlist(lapply(rows, `[[`, column), use.names = FALSE)
  # Every inventory's phones one after the other; a row's phone is found at
  # its inventory's start plus its number.
  phones <- c(list(empty_result(many$tables)$phones), lapply(results, `[[`, "phones"))
  sizes <- vapply(phones, function(p) length(.subset2(p, "symbol")), 0L)
  spelled <- list(symbol = unlist(lapply(phones, .subset2, "symbol"), use.names = FALSE),
                  label = unlist(lapply(phones, .subset2, "label"), use.names = FALSE))
  levels <- levels_of(c(rbind(spelled$symbol, spelled$label)))
  codes <- lapply(spelled, match, levels)
  counts <- vapply(rows, function(r) length(r[[1L]]), 0L)
  start <- rep.int(cumsum(sizes) - sizes, counts)
  named <- attr(empty, "phones")
  columns <- lapply(names(empty), function(column) {
    kind <- named[column]
    if (is.na(kind)) column_of(column) else coded(codes[[kind]][start + column_of(column)], levels)
  })
  names(columns) <- names(empty)
  inventories <- levels_of(many$inventories)
  as_frame(c(list(inventory = coded(rep.int(c(NA, match(many$inventories, inventories)), counts), inventories)),
             columns))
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
    cat(sprintf("%d to %d phones, %.0f pairs, %.0f classes in all\n", min(phones), max(phones),
                sum((phones * (phones - 1)) %/% 2), sum(vapply(x$results, `[[`, 0, "n_classes"))))
  }
  invisible(x)
}

pairs.tarnwick_many <- function(x, both_directions = FALSE, unordered = FALSE, ...) {
  bind_results(x, pair_rows, both_directions = both_directions, unordered = unordered)
}

classes.tarnwick_many <- function(x, ...) bind_results(x, class_rows)

phones.tarnwick_many <- function(x, ...) bind_results(x, phone_list_rows)

unusable.tarnwick_many <- function(x, ...) x$unusable

similarity.tarnwick_many <- function(x, ...) {
  stats::setNames(lapply(x$results, similarity), x$inventories)
}
