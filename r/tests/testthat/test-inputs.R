# An inventory or a table given as a file, as the text of a connection, or as
# symbols is read alike.

test_that("an inventory as a connection or as symbols gives the file's result", {
  file <- example("hawaiian")
  expected <- calc(file)
  symbols <- phones(expected)$symbol
  cases <- list(
    "a file connection" = file(file),
    "a text connection" = textConnection(readLines(file, encoding = "UTF-8")),
    "the symbols" = symbols
  )
  for (case in names(cases)) {
    result <- calc(cases[[case]])
    expect_identical(pairs(result), pairs(expected), label = case)
    expect_identical(classes(result), classes(expected), label = case)
  }
})

test_that("a connection's name is the inventory's in results and messages", {
  path <- written(c("p", "b", "Q", "NoMorePhones"), ".inv")
  expect_warning(result <- calc(file(path)), class = "tarnwick_unusable_symbols")
  expect_identical(result$inventory, path)
  expect_identical(unusable(result)[c("symbol", "file", "line")], list2DF(list(symbol = "Q", file = path, line = 3L)))
})

test_that("one symbol is taken for a file unless wrapped in I()", {
  expect_error(calc("p"), class = "tarnwick_file_error")
  result <- calc(I("p"))
  expect_identical(phones(result)$symbol, "p")
  expect_identical(nrow(pairs(result)), 0L)
})

test_that("Windows-1252 bytes from a connection are read as a file's are", {
  utf8 <- c("p", "\u00e6", "\u00f0", "NoMorePhones")
  path <- tempfile(fileext = ".inv")
  writeBin(charToRaw(paste0(iconv(paste(utf8, collapse = "\r\n"), "UTF-8", "CP1252"), "\r\n")), path)
  expect_identical(phones(calc(path))$symbol, c("p", "\u00e6", "\u00f0"))
  expect_identical(phones(calc(file(path)))$symbol, c("p", "\u00e6", "\u00f0"))
})

test_that("a composed letter and its decomposed spelling are one phone", {
  composed <- calc(c("p", "\u00e3", "\u00e9"))
  decomposed <- calc(c("p", "a\u0303", "e\u0301"))
  expect_identical(phones(decomposed)$label, phones(composed)$label)
  expect_identical(pairs(decomposed)[-(1:2)], pairs(composed)[-(1:2)])
  expect_identical(nrow(unusable(composed)), 0L)
})

test_that("tables given as files or connections are read instead of the bundled ones", {
  chart <- written(c("voice", "nasal", "sonorant", "NoMoreFeatures",
                     'p,"",-,-,-,""', 'b,"",+,-,-,""', 'm,"",+,+,+,""', "NoMoreSegments"))
  table <- no_diacritics()
  by_file <- calc(c("p", "b", "m"), features = chart, diacritics = table)
  by_connection <- calc(c("p", "b", "m"), features = file(chart), diacritics = file(table))
  # The classes of the README's example: +voice, -voice, +nasal, -nasal, then two of size 2.
  expect_identical(unique(classes(by_file)$feature_values),
                   c("+voice", "-voice", "+nasal", "-nasal", "+voice -nasal", "-voice +nasal"))
  expect_identical(pairs(by_file)$similarity, c(1 / 4, 0 / 4, 1 / 4))
  expect_identical(pairs(by_connection), pairs(by_file))
  expect_identical(by_file$tables$features, chart)
})

test_that("features() gives signs in a data frame, or a numeric matrix", {
  frame <- features(c("p", "m"))
  matrix <- features(c("p", "m"), numeric = TRUE)
  expect_identical(names(frame)[1:2], c("symbol", "label"))
  expect_identical(names(frame)[-(1:2)], colnames(matrix))
  expect_identical(rownames(matrix), c("p", "m"))
  expect_true(is.numeric(matrix))
  expect_identical(unname(matrix[, c("voice", "nasal", "labial")]), rbind(c(-1L, -1L, 1L), c(1L, 1L, 1L)))
  expect_identical(frame$nasal, c("-", "+"))
  expect_identical(frame$anterior, c("0", "0"))
})

test_that("bundled_charts() names the charts chart = takes", {
  expect_identical(bundled_charts(), c("default", "phoible"))
  phoible <- calc(c("p", "b"), chart = "phoible")
  expect_identical(phoible$tables$chart, "phoible")
  expect_true(file.exists(phoible$tables$features))
  expect_identical(basename(dirname(phoible$tables$features)), "phoible")
})

test_that("a function given no chart reads the core's default chart", {
  expect_identical(default_chart(), "default")
  expect_identical(calc(c("p", "b"))$tables$chart, default_chart())
  expect_identical(calc_many(list(c("p", "b")))$tables$chart, default_chart())
})
