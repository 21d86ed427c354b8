# write_exports() writes the command line's files byte for byte: every export
# of every bundled example, in both phone orders, named as calc names them.

bytes <- function(path) readBin(path, "raw", file.size(path))

# calc with every export's option into a new folder, the decimal point a full stop.
cli_exports <- function(inventories, cluster) {
  out <- tempfile("cli")
  dir.create(out)
  flags <- exports()$flag
  old <- Sys.getenv("LC_ALL", unset = NA)
  Sys.setenv(LC_ALL = "C.UTF-8")
  on.exit(if (is.na(old)) Sys.unsetenv("LC_ALL") else Sys.setenv(LC_ALL = old))
  run_cli(c("calc", "--quiet", flags[nzchar(flags)], if (cluster) "--cluster", "--out-dir", out, inventories))
  out
}

test_that("every export of every example has the command line's bytes, under its name", {
  inventories <- examples()
  results <- lapply(inventories, function(inventory) suppressWarnings(calc(inventory)))
  for (cluster in c(FALSE, TRUE)) {
    cli <- cli_exports(inventories, cluster)
    ours <- file.path(tempfile("ours"), "made on the way")
    for (i in seq_along(inventories)) {
      written <- write_exports(results[[i]], ours, cluster = cluster)
      expect_identical(names(written), exports()$id)
      expect_identical(basename(written), paste0(sub("\\.inv$", "", basename(inventories[i])), exports()$extension))
    }
    expect_setequal(list.files(ours), list.files(cli))
    for (name in list.files(cli)) {
      expect_identical(bytes(file.path(ours, name)), bytes(file.path(cli, name)), label = name)
    }
  }
})

test_that("the exports are the command line's files, their columns the frames'", {
  rows <- exports()
  expect_identical(rows$id, c("report", "table", "matrix", "heatmap", "classes_tsv", "pairs_csv", "summary_tsv",
                              "json"))
  expect_identical(rows$flag[1:2], c("", ""))
  expect_identical(rows$id[rows$clustered], "heatmap")
  result <- calc(c("p", "b", "m"))
  columns <- function(id) strsplit(rows$columns[rows$id == id], ",")[[1]]
  expect_identical(columns("pairs_csv"), names(pairs(result)))
  expect_identical(columns("classes_tsv"), names(classes(result)))
})

test_that("the chosen exports are written, named by the inventory's name", {
  many <- calc_many(list(stops = c("p", "b", "m")), progress = FALSE)
  folder <- tempfile("chosen")
  written <- write_exports(many$results[[1]], folder, exports = c("json", "report"))
  expect_identical(written, c(json = file.path(folder, "stops.json"), report = file.path(folder, "stops.sbs")))
  expect_setequal(list.files(folder), c("stops.json", "stops.sbs"))
})

test_that("what can't be written is refused, and nothing is written", {
  result <- calc(c("p", "b"))
  stops <- calc_many(list(stops = c("p", "b")), progress = FALSE)$results[[1]]
  saved <- tempfile(fileext = ".rds")
  saveRDS(stops, saved)
  folder <- tempfile("refused")
  cases <- list(
    list(call = quote(write_exports(stops, folder, exports = c("report", "nope"))), class = "tarnwick_usage_error",
         message = "no export \"nope\"; the exports are \"report\", \"table\""),
    list(call = quote(write_exports(stops, folder, exports = "matrix", cluster = TRUE)),
         class = "tarnwick_usage_error", message = "`cluster = TRUE` orders the phones of \"heatmap\""),
    list(call = quote(write_exports(pairs(stops), folder)), class = "tarnwick_usage_error",
         message = "`result` must be a result of calc()"),
    list(call = quote(write_exports(readRDS(saved), folder)), class = "tarnwick_usage_error",
         message = "was it saved and read back?"),
    list(call = quote(write_exports(result, folder, exports = "report")), class = "tarnwick_file_error",
         message = "the inventory has no name to name its output files by")
  )
  for (case in cases) {
    error <- tryCatch(eval(case$call), error = identity)
    expect_s3_class(error, case$class)
    expect_s3_class(error, "tarnwick_error")
    expect_match(conditionMessage(error), case$message, fixed = TRUE)
  }
  expect_false(dir.exists(folder))
})
