# A calculation's result (class tarnwick_result) and what is read from it.

# A data frame of named columns of one length, made without list2DF()'s
# checks: a corpus makes thousands.
as_frame <- function(columns) {
  rows <- if (length(columns) > 0L) length(columns[[1L]]) else 0L
  structure(columns, class = "data.frame", row.names = .set_row_names(rows))
}

# A frame of symbols left out or of findings, its file NA where none applies
# (symbols given as a vector): what is missing is NA in every frame.
placed_frame <- function(columns) {
  columns$file[!nzchar(columns$file)] <- NA_character_
  as_frame(columns)
}

# The tables as read: chart, features, diacritics, features_given.
tables_of <- function(raw_tables) {
  raw_tables[c("chart", "features", "diacritics", "features_given")]
}

# A result keeps the core's result in `core` (see ResultHandle.h) and reads
# its pairs and classes from it only when asked, so that thousands of results
# cost little more than the core's own. Saved and read back, `core` is the
# two lists of result_data() instead, without their names: R gives what it
# reads back the attributes the handle had, which are none.
new_result <- function(raw, tables) {
  structure(list(
    inventory = raw$inventory,
    tables = tables,
    phones = as_frame(raw$phones),
    n_classes = raw$n_classes,
    unusable = placed_frame(raw$unusable),
    warnings = placed_frame(raw$warnings),
    core = raw$core
  ), class = "tarnwick_result")
}

# A result of no phone, whose frames have no row but every column: the frames
# of many inventories none of which was computed.
empty_result <- function(tables) {
  place <- list(file = character(), line = integer(), column = integer())
  new_result(list(
    inventory = "",
    phones = list(symbol = character(), label = character()),
    n_classes = 0L,
    unusable = c(list(symbol = character()), place, list(reason = character())),
    warnings = c(place, list(message = character(), severity = character())),
    core = list(
      list(shared = integer(), total = integer(), similarity = double()),
      list(sizes = integer(), values = integer(), member_counts = integer(), members = integer(),
           value_names = character())
    )
  ), tables)
}

# The pairs of every phone with every phone (shared, total, similarity: n * n,
# by column) and the classes in compressed rows (sizes, values, member_counts,
# members, value_names).
result_data <- function(x) {
  core <- .subset2(x, "core")
  if (is.list(core)) list(pairs = core[[1L]], classes = core[[2L]]) else tarnwick_result_data(core)
}

# The counts of the pairs (i[k], j[k]), phones from 1: shared, total, similarity.
pair_cells <- function(x, i, j) {
  core <- .subset2(x, "core")
  if (!is.list(core)) {
    return(tarnwick_pair_cells(core, as.integer(i), as.integer(j)))
  }
  cells <- (j - 1L) * nrow(.subset2(x, "phones")) + i
  lapply(core[[1L]], `[`, cells)
}

# The core's result, for what only the core can answer.
held_core <- function(x) {
  core <- .subset2(x, "core")
  if (!tarnwick_holds_result(core)) {
    stop_usage("`x` no longer holds its classes (was it saved and read back?): compute it again")
  }
  core
}

# A square matrix of one of the counts, named by the symbols.
square <- function(x, what) {
  symbols <- .subset2(x, "phones")$symbol
  n <- length(symbols)
  cells <- pair_cells(x, rep.int(seq_len(n), n), rep(seq_len(n), each = n))[[what]]
  matrix(cells, n, n, dimnames = list(symbols, symbols))
}

# shared and total as square matrices, made when read.
`$.tarnwick_result` <- function(x, name) {
  if (name %in% c("shared", "total")) square(x, name) else .subset2(x, name)
}

# What messages and printouts call an inventory: its file, or its symbols.
inventory_label <- function(x) {
  if (nzchar(x$inventory)) x$inventory else sprintf("%d symbols", nrow(x$phones) + nrow(x$unusable))
}

# The bundled chart's name, or the feature chart given.
chart_label <- function(tables) {
  if (tables$features_given) tables$features else tables$chart
}

print.tarnwick_result <- function(x, ...) {
  cat(sprintf("<tarnwick result> %s, chart %s\n", inventory_label(x), chart_label(x$tables)))
  cat(sprintf("%d phones, %d classes", nrow(x$phones), x$n_classes))
  if (nrow(x$unusable) > 0L) {
    cat(sprintf("; %s left out (unusable())", counted(nrow(x$unusable), "symbol", "symbols")))
  }
  cat("\n")
  top <- pairs(x)
  top <- utils::head(top[order(-top$similarity, na.last = TRUE), ], 5L)
  if (nrow(top) > 0L) {
    cat("most similar pairs:\n")
    cat(sprintf("  %s %s %d/%d = %.7g\n", top$a, top$b, top$shared, top$total, top$similarity), sep = "")
  }
  invisible(x)
}

# A frame's columns with its phones' columns as phone numbers (NA for none),
# which attr "phones" names, each with what it gives of the phone ("symbol"
# or "label"): a frame of one result gives the names, one of many factors
# over every inventory's phones.
phone_rows <- function(columns, phones) structure(columns, phones = phones)

frame_of <- function(x, rows) {
  phones <- .subset2(x, "phones")
  named <- attr(rows, "phones")
  for (column in names(named)) {
    rows[[column]] <- phones[[named[[column]]]][rows[[column]]]
  }
  attr(rows, "phones") <- NULL
  as_frame(rows)
}

# One row per pair, the earlier phone of the inventory first, in the order of
# the similarity table; with both_directions, a row for (a, b) and one for
# (b, a), each phone's rows together; unordered, a and b swapped where b's
# symbol comes first in code-point order.
pair_rows <- function(x, both_directions = FALSE, unordered = FALSE) {
  both_directions <- is_true(both_directions, "both_directions")
  if (is_true(unordered, "unordered") && both_directions) {
    stop_usage("`unordered = TRUE` gives each pair once, and `both_directions = TRUE` twice: ask for one")
  }
  phones <- .subset2(x, "phones")
  n <- nrow(phones)
  if (both_directions) {
    i <- rep(seq_len(n), each = n)
    j <- rep.int(seq_len(n), n)
    apart <- i != j
    i <- i[apart]
    j <- j[apart]
  } else if (n < 2L) {
    i <- j <- integer()
  } else {
    i <- rep.int(seq_len(n - 1L), (n - 1L):1L)
    j <- sequence((n - 1L):1L, from = 2:n)
  }
  if (unordered) {
    swap <- tarnwick_code_point_before(phones$symbol[j], phones$symbol[i])
    later <- i[swap]
    i[swap] <- j[swap]
    j[swap] <- later
  }
  cells <- pair_cells(x, i, j)
  phone_rows(list(a = i, b = j, shared = cells$shared, total = cells$total, similarity = cells$similarity,
                  a_label = i, b_label = j),
             c(a = "symbol", b = "symbol", a_label = "label", b_label = "label"))
}

pairs.tarnwick_result <- function(x, both_directions = FALSE, unordered = FALSE, ...) {
  frame_of(x, pair_rows(x, both_directions, unordered))
}

# A flag given as TRUE or FALSE.
is_true <- function(flag, name) {
  if (!is.logical(flag) || length(flag) != 1L || is.na(flag)) {
    stop_usage(sprintf("`%s` must be TRUE or FALSE", name))
  }
  flag
}

similarity <- function(x, ...) UseMethod("similarity")

similarity.tarnwick_result <- function(x, ...) square(x, "similarity")

classes <- function(x, ...) UseMethod("classes")

# One row per member of each class; a class without members keeps one row,
# its member NA (the files' empty field).
class_rows <- function(x) {
  k <- result_data(x)$classes
  rows <- pmax(k$member_counts, 1L)
  member <- rep.int(NA_integer_, sum(rows))
  member[rep.int(k$member_counts > 0L, rows)] <- k$members
  phone_rows(list(
    class = rep.int(seq_along(rows), rows),
    size = rep.int(k$sizes, rows),
    n_members = rep.int(k$member_counts, rows),
    feature_values = rep.int(tarnwick_joined_values(k$value_names, k$sizes, k$values), rows),
    member = member,
    member_label = member
  ), c(member = "symbol", member_label = "label"))
}

classes.tarnwick_result <- function(x, ...) frame_of(x, class_rows(x))

phones <- function(x, ...) UseMethod("phones")

phones.tarnwick_result <- function(x, ...) x$phones

phone_list_rows <- function(x, picked = seq_len(nrow(.subset2(x, "phones")))) {
  phone_rows(list(symbol = picked, label = picked), c(symbol = "symbol", label = "label"))
}

unusable <- function(x, ...) UseMethod("unusable")

unusable.tarnwick_result <- function(x, ...) x$unusable
