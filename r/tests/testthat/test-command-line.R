# Every bundled example with every bundled chart gives what the command line
# writes: every pair's counts and ratio, every class and its members, every
# phone's feature values, and the warnings.

muffled <- function(expr) {
  withCallingHandlers(expr, tarnwick_input_warning = function(w) invokeRestart("muffleWarning"))
}

for (chart in bundled_charts()) {
  for (inventory in examples()) {
    test_that(sprintf("%s with the %s chart is the command line's", basename(inventory), chart), {
      cli <- cli_calc(inventory, chart)
      result <- muffled(calc(inventory, chart = chart))

      got <- pairs(result)
      expect_identical(got[c("a", "b", "shared", "total", "a_label", "b_label")],
                       cli$pairs[c("a", "b", "shared", "total", "a_label", "b_label")])
      expect_identical(got$similarity, got$shared / got$total)
      # The CSV's text of the ratio reads back to the same double.
      expect_equal(got$similarity, cli$pairs$similarity, tolerance = 5e-7)

      got_classes <- classes(result)
      expect_identical(got_classes[names(cli$classes)], cli$classes)
      # n_members counts the members the file lists for the class; a class without one has 0.
      listed <- tapply(!is.na(cli$classes$member), cli$classes$class, sum)
      expect_identical(got_classes$n_members[!duplicated(got_classes$class)], as.integer(unname(listed)))
      expect_identical(with(result$warnings, sprintf("%s:%d: warning: %s", file, line, message)), cli$warnings)
      expect_identical(muffled(features(inventory, chart = chart))[-2], cli_features(inventory, chart))
    })
  }
}

test_that("the similarity matrix holds the pairs both ways, labelled by symbol, with 1 on the diagonal", {
  result <- calc(examples()[1])
  matrix <- similarity(result)
  listed <- pairs(result)
  expect_identical(rownames(matrix), phones(result)$symbol)
  expect_identical(colnames(matrix), phones(result)$symbol)
  expect_identical(matrix[cbind(listed$a, listed$b)], listed$similarity)
  expect_identical(matrix[cbind(listed$b, listed$a)], listed$similarity)
  expect_true(all(diag(matrix) == 1))
})
