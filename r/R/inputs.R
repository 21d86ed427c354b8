# The arguments that name inventories and tables, shaped as the compiled code
# takes them: list(path = ), list(text = <raw>, name = ) or list(symbols = ).

tables_folder <- function() {
  system.file("tables", package = "tarnwick")
}

connection_input <- function(con) {
  name <- summary(con)$description
  if (!isOpen(con)) {
    open(con, "r")
    on.exit(close(con))
  }
  lines <- readLines(con, warn = FALSE)
  # The bytes as read: the core decodes UTF-8, or else Windows-1252, as it
  # decodes a file.
  list(text = charToRaw(paste0(paste(lines, collapse = "\n"), "\n")), name = name)
}

file_input <- function(path, what) {
  if (!is.character(path) || length(path) != 1L || is.na(path)) {
    stop_usage(sprintf("`%s` must be a file path (one string) or a connection", what))
  }
  list(path = path.expand(path))
}

inventory_input <- function(inventory) {
  if (inherits(inventory, "connection")) {
    return(connection_input(inventory))
  }
  if (!is.character(inventory) || anyNA(inventory)) {
    stop_usage("`inventory` must be a file path, a connection, or a character vector of phone symbols")
  }
  if (length(inventory) == 1L && !inherits(inventory, "AsIs")) {
    return(file_input(inventory, "inventory"))
  }
  list(symbols = enc2utf8(as.character(inventory)))
}

table_input <- function(table, what) {
  if (is.null(table)) {
    return(NULL)
  }
  if (inherits(table, "connection")) {
    return(connection_input(table))
  }
  file_input(table, what)
}

chart_name <- function(chart) {
  if (!is.character(chart) || length(chart) != 1L || is.na(chart)) {
    stop_usage(sprintf("`chart` must be one of the names bundled_charts() gives (%s), or a chart of tarnwick_chart()",
                       paste(bundled_charts(), collapse = ", ")))
  }
  chart
}

# The four arguments every table-reading entry takes first.
tables_args <- function(chart, features, diacritics) {
  list(chart_name(chart), table_input(features, "features"), table_input(diacritics, "diacritics"),
       tables_folder())
}
