# Errors are conditions of the package's classes, with the file, the line and
# the sentence the command line prints; warnings name what was left out.

test_that("each error has its class, its place and its message", {
  cut_short <- written(c("voice", "nasal", "NoMoreFeatures", 'p,"",-,-,""', 'b,"",+,-,""'))
  missing <- file.path(tempdir(), "nowhere.inv")
  phoible_chart <- file.path(system.file("tables", package = "tarnwick"), "phoible", "OLDFEAT.TXT")
  cases <- list(
    list(call = quote(calc(missing)), class = "tarnwick_file_error", file = missing, line = 0L, number = 53L,
         kind = "FILE_NOT_FOUND", message = "can't open the file"),
    list(call = quote(calc(c("p", "b"), features = cut_short)), class = "tarnwick_file_error", file = cut_short,
         line = 6L, number = 62L, message = "line 6: the file ends before NoMoreSegments"),
    list(call = quote(calc(c("p", "b"), features = missing)), class = "tarnwick_file_error", file = missing,
         line = 0L, number = 53L, message = "can't find the feature chart given to features ="),
    list(call = quote(calc(c("p", "b"), features = phoible_chart)), class = "tarnwick_file_error",
         message = "name the table made for that chart with diacritics ="),
    list(call = quote(calc(c("p", "b"), chart = "nope")), class = "tarnwick_file_error", number = 52L,
         message = "default, phoible"),
    # Not a file error: a handler meant for missing files must not catch it.
    list(call = quote(calc(example("english"), max_classes = 10)), class = "tarnwick_class_limit",
         not = "tarnwick_file_error", kind = "CLASS_LIMIT", limit = 10,
         message = "english.inv: the search found more than 10 natural classes and stopped; pass a larger max_classes (it was 10)"),
    list(call = quote(calc(c("Q", "X"))), class = "tarnwick_nothing_usable",
         message = "none of its 2 symbols can be used as a phone\nsymbol 1, 'Q', can't be used: no base segment"),
    list(call = quote(features(c("Q", "X"))), class = "tarnwick_nothing_usable",
         message = "none of its 2 symbols can be used"),
    list(call = quote(check(missing)), class = "tarnwick_file_error", file = missing, number = 53L,
         message = "can't open the file"),
    list(call = quote(calc(42)), class = "tarnwick_usage_error", message = "`inventory` must be"),
    list(call = quote(calc(c("p", "b"), max_classes = 0)), class = "tarnwick_usage_error",
         message = "`max_classes` must be a whole number from 1 to 2147483647, not 0"),
    list(call = quote(calc_many(list(c("p", "b")), max_classes = 2.5)), class = "tarnwick_usage_error",
         message = "`max_classes` must be a whole number from 1 to 2147483647, not 2.5"),
    list(call = quote(calc_many(example("english"), jobs = 0)), class = "tarnwick_usage_error",
         message = "`jobs` must be")
  )
  for (case in cases) {
    label <- deparse(case$call)
    error <- tryCatch(eval(case$call), error = identity)
    for (class in c(case$class, "tarnwick_error")) {
      expect_s3_class(error, class)
    }
    expect_match(conditionMessage(error), case$message, fixed = TRUE, label = label)
    if (!is.null(case$not)) {
      expect_false(inherits(error, case$not), label = paste(label, "is", case$not))
    }
    for (field in intersect(c("file", "line", "number", "kind", "limit"), names(case))) {
      expect_identical(error[[field]], case[[field]], label = paste(label, field))
    }
  }
})

test_that("max_classes is taken from 1 to the core's bound, an integer or a double", {
  expect_s3_class(tryCatch(calc(c("p", "b"), max_classes = 1L), error = identity), "tarnwick_class_limit")
  # The same values; each result holds its own pointer to the core's result.
  without_core <- function(result) unclass(result)[names(result) != "core"]
  expect_identical(without_core(calc(c("p", "b"), max_classes = 2147483647)), without_core(calc(c("p", "b"))))
})

test_that("an inventory with nothing usable carries the symbols and their reasons", {
  error <- tryCatch(calc(c("Q", "X")), tarnwick_nothing_usable = identity)
  expect_identical(error$unusable$symbol, c("Q", "X"))
  expect_identical(error$unusable$reason, c("no base segment", "no base segment"))
})

test_that("symbols left out and phones listed twice are warned about, and computed as the command line does", {
  path <- written(c("p", "b", "Q", "p", "NoMorePhones"), ".inv")
  expect_warning(
    expect_warning(result <- calc(path), "symbol 'Q' can't be used: no base segment", class = "tarnwick_unusable_symbols"),
    "phone 'p' is listed twice", class = "tarnwick_input_warning")
  expect_identical(phones(result)$symbol, c("p", "b", "p"))
  expect_identical(unusable(result)$line, 3L)
  expect_output(print(result), "3 phones, .* classes; 1 symbol left out")
})

test_that("check() gives the command line's findings, and says what a table cut short left unchecked", {
  path <- written(c("p", "b", "Q", "p", "NoMorePhones"), ".inv")
  findings <- check(path)
  expect_identical(names(findings), c("file", "line", "column", "message", "severity"))
  expect_identical(sprintf("%s:%d:%d: %s", findings$file, findings$line, findings$column, findings$message),
                   c(sprintf("%s:3:1: symbol 'Q' can't be used: no base segment", path),
                     sprintf("%s:4:1: phone 'p' is listed twice (first on line 1)", path)))
  expect_gt(attr(findings, "left_out"), 0L)
  expect_identical(nrow(check(example("english"))), 0L)

  cli <- Sys.getenv("TARNWICK_CLI")
  if (nzchar(cli)) {
    expect_equal(sprintf("%s:%d:%d: %s", findings$file, findings$line, findings$column, findings$message),
                     suppressWarnings(system2(cli, c("check", "--quiet", shQuote(path)), stdout = TRUE)),
                 ignore_attr = TRUE)
  }

  cut_short <- written(c("voice", "nasal", "NoMoreFeatures", 'p,"",-,-,""'))
  expect_warning(findings <- check(path, features = cut_short), "not checked", class = "tarnwick_not_checked")
  expect_identical(findings$severity, "fatal")
})
