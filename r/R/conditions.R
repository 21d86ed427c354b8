# The package's conditions. Every error is a tarnwick_error and every warning
# a tarnwick_warning; the compiled code signals the core's errors through
# signal_file_error() and signal_nothing_usable().

tarnwick_condition <- function(message, class, call = NULL, ...) {
  structure(class = c(class, "condition"), list(message = message, call = call, ...))
}

stop_usage <- function(message) {
  stop(tarnwick_condition(message, c("tarnwick_usage_error", "tarnwick_error", "error")))
}

# The core's kinds of error (by their names) that are not file errors, and
# their classes; every other kind is a tarnwick_file_error.
kind_classes <- list(
  CLASS_LIMIT = c("tarnwick_class_limit", "tarnwick_too_many_classes")
)

# The kind of an inventory none of whose symbols can be used, as every front
# end names it (the browser's module throws it so).
nothing_usable_kind <- "INVALID_FILE_FORMAT"

# A file that can't be read or is cut short, a table made for another chart, an
# unknown chart; or another kind of error the core raised as one.
signal_file_error <- function(message, detail, file, line, column, number, kind) {
  class <- c(kind_classes[[kind]] %||% "tarnwick_file_error", "tarnwick_error", "error")
  stop(tarnwick_condition(message, class, file = if (nzchar(file)) file else NA_character_,
                          line = line, column = column, number = number, kind = kind, detail = detail))
}

# A search that found more classes than max_classes allows and stopped, before
# it would run out of memory. (tarnwick_too_many_classes is its former class.)
signal_class_limit <- function(inventory, limit) {
  name <- if (nzchar(inventory)) paste0(inventory, ": ") else ""
  shown <- format(limit, scientific = FALSE, big.mark = "")
  stop(tarnwick_condition(
    sprintf("%sthe search found more than %s natural classes and stopped; pass a larger max_classes (it was %s) to go on",
            name, shown, shown),
    c(kind_classes$CLASS_LIMIT, "tarnwick_error", "error"),
    inventory = if (nzchar(inventory)) inventory else NA_character_, limit = limit, kind = "CLASS_LIMIT"))
}

# A phone or a feature value named that the result has not.
signal_not_found <- function(message) {
  stop(tarnwick_condition(message, c("tarnwick_not_found", "tarnwick_error", "error")))
}

signal_nothing_usable <- function(inventory, message, unusable) {
  unusable <- placed_frame(unusable)
  stop(tarnwick_condition(paste0(message, "\n", listed(unusable_lines(unusable))),
                          c("tarnwick_nothing_usable", "tarnwick_error", "error"),
                          inventory = if (nzchar(inventory)) inventory else NA_character_, unusable = unusable,
                          kind = nothing_usable_kind))
}

# As the command line reports them: "x.inv:4: symbol 'Q' can't be used: no
# base segment"; a symbol of a vector by its position.
unusable_lines <- function(unusable) {
  ifelse(!is.na(unusable$file),
         sprintf("%s:%d: symbol '%s' can't be used: %s", unusable$file, unusable$line, unusable$symbol,
                 unusable$reason),
         sprintf("symbol %d, '%s', can't be used: %s", unusable$line, unusable$symbol, unusable$reason))
}

# "1 symbol", "2 symbols"
counted <- function(n, one, many) {
  sprintf("%d %s", n, if (n == 1L) one else many)
}

# At most `most` lines, and how many more there are.
listed <- function(lines, most = 5L) {
  shown <- utils::head(lines, most)
  if (length(lines) > most) {
    shown <- c(shown, sprintf("... and %d more", length(lines) - most))
  }
  paste(shown, collapse = "\n")
}

warn_findings <- function(findings) {
  if (nrow(findings) > 0L) {
    lines <- ifelse(!is.na(findings$file),
                    sprintf("%s:%d: warning: %s", findings$file, findings$line, findings$message),
                    sprintf("symbol %d: warning: %s", findings$line, findings$message))
    warning(tarnwick_condition(listed(lines), c("tarnwick_input_warning", "tarnwick_warning", "warning"),
                               findings = findings))
  }
}

# Fields of the tables that store nothing, as the command line warns of them.
warn_about_tables <- function(raw_tables) {
  warn_findings(as_frame(raw_tables$warnings))
}

# One warning for the symbols left out of an inventory and one for the
# phones listed twice or alike in every feature.
warn_about <- function(inventory, unusable, findings) {
  if (nrow(unusable) > 0L) {
    what <- if (nzchar(inventory)) paste0(inventory, ": ") else ""
    warning(tarnwick_condition(
      sprintf("%s%s left out (see unusable())\n%s", what, counted(nrow(unusable), "symbol", "symbols"),
              listed(unusable_lines(unusable))),
      c("tarnwick_unusable_symbols", "tarnwick_warning", "warning"), unusable = unusable))
  }
  warn_findings(findings)
  invisible()
}
