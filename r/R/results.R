# A calculation's result (class tarnwick_result) and what is read from it.

as_frame <- function(columns) {
  list2DF(columns)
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
    unusable = as_frame(raw$unusable),
    warnings = as_frame(raw$warnings)
  ), class = "tarnwick_result", core = raw$core) # the core's result, which write_exports() writes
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
# the similarity table.
pairs.tarnwick_result <- function(x, ...) {
  n <- nrow(x$shared)
  if (n < 2L) {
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
  # A class without members keeps one row, with an empty member.
  rows <- pmax(k$member_counts, 1L)
  held <- rep.int(k$member_counts > 0L, rows)
  member <- member_label <- character(sum(rows))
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
