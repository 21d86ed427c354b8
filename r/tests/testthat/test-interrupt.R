# An interrupt stops a long search within moments: R's time limit is
# checked where Ctrl-C is, so it stands in for a person pressing it.

interrupted_after <- function(seconds, expr) {
  started <- proc.time()[["elapsed"]]
  error <- tryCatch({
    setTimeLimit(elapsed = seconds, transient = TRUE)
    on.exit(setTimeLimit(elapsed = Inf), add = TRUE)
    expr
    NULL
  }, error = identity)
  list(error = error, elapsed = proc.time()[["elapsed"]] - started)
}

test_that("calc() and calc_many() stop at an interrupt, long before the search would end", {
  chart <- dense_chart(48, 500)
  symbols <- paste0("s", 1:500)
  table <- no_diacritics()
  # Uninterrupted, the search alone takes seconds on any machine, on every
  # core it is given.
  for (run in list(quote(calc(symbols, features = chart, diacritics = table)),
                   quote(calc_many(list(symbols, symbols), features = chart, diacritics = table, jobs = 2,
                                   progress = FALSE)))) {
    stopped <- interrupted_after(0.5, eval(run))
    expect_match(conditionMessage(stopped$error), "elapsed time limit", label = deparse(run))
    expect_lt(stopped$elapsed, 2, label = deparse(run))
  }
})

test_that("an interrupt a tenth of the way into a search stops it within half the search's time", {
  chart <- dense_chart(48, 500)
  symbols <- paste0("s", 1:500)
  table <- no_diacritics()
  # Searched to this many classes, the dense chart takes seconds.
  limit <- 3e6
  started <- proc.time()[["elapsed"]]
  expect_error(calc(symbols, features = chart, diacritics = table, max_classes = limit),
               class = "tarnwick_too_many_classes")
  uninterrupted <- proc.time()[["elapsed"]] - started
  for (run in list(quote(calc(symbols, features = chart, diacritics = table, max_classes = limit)),
                   quote(calc_many(list(symbols, symbols), features = chart, diacritics = table, jobs = 2,
                                   max_classes = limit, progress = FALSE)))) {
    stopped <- interrupted_after(uninterrupted / 10, eval(run))
    expect_match(conditionMessage(stopped$error), "elapsed time limit", label = deparse(run))
    expect_lt(stopped$elapsed, uninterrupted / 2, label = paste(deparse(run), "stopped after (s)"))
  }
})
