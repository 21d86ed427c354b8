# Look-ups in results: the similarity of two phones named, the phones some
# feature values pick out, and whether phones form a natural class.

# The first phone each name names: its symbol as written, else its label, in
# any canonically equivalent spelling; NA for none, or with strict an error
# of class tarnwick_not_found. A result saved and read back has no core to
# look the names up in, and finds them only as they are written.
phones_named <- function(x, names, strict = FALSE) {
  core <- .subset2(x, "core")
  if (tarnwick_holds_result(core)) {
    return(tarnwick_first_named(core, names, strict))
  }
  phones <- .subset2(x, "phones")
  at <- match(names, phones$symbol)
  at[is.na(at)] <- match(names[is.na(at)], phones$label)
  if (strict && anyNA(at)) {
    signal_not_found(sprintf("no phone '%s' in %s", names[is.na(at)][1L], inventory_label(x)))
  }
  at
}

one_name <- function(name, what) {
  if (!is.character(name) || length(name) != 1L || is.na(name)) {
    stop_usage(sprintf("`%s` must be a phone's symbol or label (one string)", what))
  }
  enc2utf8(name)
}

sim <- function(x, a, b, ...) UseMethod("sim")

sim.tarnwick_result <- function(x, a, b, ...) {
  at <- phones_named(x, c(one_name(a, "a"), one_name(b, "b")), strict = TRUE)
  pair_cells(x, at[1L], at[2L])$similarity
}

# Each inventory that has both phones, named by the inventory.
sim.tarnwick_many <- function(x, a, b, ...) {
  names <- c(one_name(a, "a"), one_name(b, "b"))
  found <- vapply(x$results, function(result) {
    at <- phones_named(result, names)
    if (anyNA(at)) NA_real_ else pair_cells(result, at[1L], at[2L])$similarity
  }, 0)
  kept <- !is.na(found) | is.nan(found)
  stats::setNames(found[kept], x$inventories[kept])
}

feature_values <- function(values) {
  if (!is.character(values) || anyNA(values)) {
    stop_usage("`values` must be feature values as the class report names them (\"+voice\", \"-nasal\")")
  }
  enc2utf8(values)
}

phones_with <- function(x, values, ...) UseMethod("phones_with")

# The phones that have every one of the values; an inventory of no phone has none to pick.
picked_rows <- function(x, values) {
  picked <- if (nrow(x$phones) == 0L) integer() else tarnwick_phones_with(held_core(x), values)
  phone_list_rows(x, picked)
}

phones_with.tarnwick_result <- function(x, values, ...) frame_of(x, picked_rows(x, feature_values(values)))

phones_with.tarnwick_many <- function(x, values, ...) bind_results(x, picked_rows, feature_values(values))

describe <- function(x, phones, ...) UseMethod("describe")

describe.tarnwick_result <- function(x, phones, ...) {
  if (!is.character(phones) || anyNA(phones)) {
    stop_usage("`phones` must be the phones' symbols or labels (a character vector)")
  }
  found <- tarnwick_describe(held_core(x), enc2utf8(phones))
  symbols <- x$phones$symbol
  structure(list(
    phones = symbols[found$phones],
    natural = found$natural,
    class = found$class,
    members = symbols[found$members],
    added = symbols[found$added],
    definitions = found$definitions
  ), class = "tarnwick_description")
}

print.tarnwick_description <- function(x, ...) {
  asked <- if (length(x$phones) > 0L) paste(x$phones, collapse = " ") else "No phone"
  one <- length(x$phones) == 1L
  definitions <- sprintf("  [%s]\n", vapply(x$definitions, paste, "", collapse = " "))
  if (x$natural) {
    cat(sprintf("%s %s (class %d).\n", asked, if (one) "is a natural class by itself" else "form a natural class",
                x$class))
    count <- length(x$definitions)
    cat(if (count == 1L) "Its shortest definition:\n" else sprintf("Its %d shortest definitions:\n", count))
  } else {
    cat(sprintf("%s %s not a natural class.\n", asked, if (one) "is" else "are"))
    if (is.na(x$class)) {
      cat("No natural class holds them all.\n")
      return(invisible(x))
    }
    cat(sprintf("The smallest natural class holding them (class %d) is %s; it adds %s. Defined by:\n", x$class,
                paste(x$members, collapse = " "), paste(x$added, collapse = " ")))
  }
  cat(definitions, sep = "")
  invisible(x)
}
