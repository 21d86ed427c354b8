# A calculation's result (class tarnwick_result) and what is read from it.

as_frame <- function(columns) {
  list2DF(columns)
}

# A frame of symbols left out or of findings, its file NA where none applies
# (symbols given as a vector): what is missing is NA in every frame.
placed_frame <- function(columns) {
  frame <- as_frame(columns)
  frame$file[!nzchar(frame$file)] <- NA_character_
  frame
}

# The tables as read: chart, features, diacritics, features_given.
tables_of <- function(raw_tables) {
  raw_tables[c("chart", "features", "diacritics", "features_given")]
}

new_result <- function(raw, tables) {
  symbols <- raw$phones$symbol
  n <- length(symbols)
  square <- function(cells) matrix(cells, n, n, dimnames = list(symbols, symbols))
  structure(list(
    inventory = raw$inventory,
    tables = tables,
    phones = as_frame(raw$phones),
    shared = square(raw$pairs$shared),
    total = square(raw$pairs$total),
    similarity = square(raw$pairs$similarity),
    classes = raw$classes,
    unusable = placed_frame(raw$unusable),
    warnings = placed_frame(raw$warnings)
  ), class = "tarnwick_result", core = raw$core) # the core's result, which write_exports() writes
}

# A result of no phone, whose frames have no row but every column: the frames
# of many inventories none of which was computed.
empty_result <- function(tables) {
  place <- list(file = character(), line = integer(), column = integer())
  new_result(list(
    inventory = "",
    phones = list(symbol = character(), label = character()),
    pairs = list(shared = integer(), total = integer(), similarity = double()),
    classes = list(sizes = integer(), values = integer(), member_counts = integer(), members = integer(),
                   value_names = character()),
    unusable = c(list(symbol = character()), place, list(reason = character())),
    warnings = c(place, list(message = character(), severity = character()))
  ), tables)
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
  cat(sprintf("%d phones, %d classes", nrow(x$phones), length(x$classes$sizes)))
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

# One row per pair, the earlier phone of the inventory first, in the order of
# the similarity table; with both_directions, a row for (a, b) and one for
# (b, a), each phone's rows together.
pairs.tarnwick_result <- function(x, both_directions = FALSE, ...) {
  n <- nrow(x$shared)
  if (isTRUE(both_directions)) {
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
  cells <- cbind(i, j)
  as_frame(list(
    a = x$phones$symbol[i], b = x$phones$symbol[j],
    shared = x$shared[cells], total = x$total[cells], similarity = x$similarity[cells],
    a_label = x$phones$label[i], b_label = x$phones$label[j]
  ))
}

similarity <- function(x, ...) UseMethod("similarity")

similarity.tarnwick_result <- function(x, ...) x$similarity

classes <- function(x, ...) UseMethod("classes")

classes.tarnwick_result <- function(x, ...) {
  k <- x$classes
  # A class without members keeps one row, its member NA (the files' empty field).
  rows <- pmax(k$member_counts, 1L)
  held <- rep.int(k$member_counts > 0L, rows)
  member <- member_label <- rep.int(NA_character_, sum(rows))
  member[held] <- x$phones$symbol[k$members]
  member_label[held] <- x$phones$label[k$members]
  as_frame(list(
    class = rep.int(seq_along(rows), rows),
    size = rep.int(k$sizes, rows),
    n_members = rep.int(k$member_counts, rows),
    feature_values = rep.int(tarnwick_joined_values(k$value_names, k$sizes, k$values), rows),
    member = member,
    member_label = member_label
  ))
}

phones <- function(x, ...) UseMethod("phones")

phones.tarnwick_result <- function(x, ...) x$phones

unusable <- function(x, ...) UseMethod("unusable")

unusable.tarnwick_result <- function(x, ...) x$unusable
