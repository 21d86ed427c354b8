# A chart loaded once by tarnwick_chart() and given to any number of calls
# reads as the tables named do, and warns about its tables once.

test_that("a chart given gives what its name or its files give", {
  chart <- tarnwick_chart("phoible")
  file <- example("hindi")
  by_name <- suppressWarnings(calc(file, chart = "phoible"))
  by_chart <- suppressWarnings(calc(file, chart = chart))
  expect_identical(pairs(by_chart), pairs(by_name))
  expect_identical(classes(by_chart), classes(by_name))
  expect_identical(by_chart$tables, by_name$tables)
  expect_identical(features(file, chart = chart), features(file, chart = "phoible"))
  files <- c(example("english"), file)
  expect_identical(pairs(suppressWarnings(calc_many(files, chart = chart, progress = FALSE))),
                   pairs(suppressWarnings(calc_many(files, chart = "phoible", progress = FALSE))))
  expect_identical(check(file, chart = chart), check(file, chart = "phoible"))
  # The default chart's results differ: the chart given is the one read.
  expect_false(identical(pairs(by_chart), pairs(suppressWarnings(calc(file)))))
  expect_output(print(chart), "<tarnwick chart> phoible: .*OLDFEAT.TXT")
})

test_that("a chart's tables are warned about once, when it is made", {
  tables <- test_path("..", "contract", "tables")
  features <- file.path(tables, "OLDFEAT.TXT")
  diacritics <- file.path(tables, "DIACRITICS.TXT")
  expect_warning(chart <- tarnwick_chart(features = features, diacritics = diacritics),
                 "stores nothing", class = "tarnwick_input_warning")
  expect_no_warning(result <- calc(c("p", "b"), chart = chart))
  expect_identical(result$tables$features, features)
  expect_true(result$tables$features_given)
  expect_output(print(result), paste("chart", features), fixed = TRUE)
})

test_that("a chart given takes no tables beside it, and one saved and read back is made again", {
  chart <- tarnwick_chart()
  expect_error(calc(c("p", "b"), chart = chart, features = example("english")),
               "go to tarnwick_chart()", class = "tarnwick_usage_error")
  path <- tempfile(fileext = ".rds")
  saveRDS(chart, path)
  expect_error(calc(c("p", "b"), chart = readRDS(path)), "make it again with tarnwick_chart()",
               class = "tarnwick_usage_error")
  expect_error(tarnwick_chart(42), "or a chart of tarnwick_chart()", class = "tarnwick_usage_error")
})
