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
  chart <- dense_chart(38, 250)
  symbols <- paste0("s", 1:250)
  table <- no_diacritics()
  # Uninterrupted, the search alone takes seconds on any machine.
  for (run in list(quote(calc(symbols, features = chart, diacritics = table)),
                   quote(calc_many(list(symbols, symbols), features = chart, diacritics = table, jobs = 2,
                                   progress = FALSE)))) {
    stopped <- interrupted_after(0.5, eval(run))
    expect_match(conditionMessage(stopped$error), "elapsed time limit", label = deparse(run))
    expect_lt(stopped$elapsed, 2, label = deparse(run))
  }
})
