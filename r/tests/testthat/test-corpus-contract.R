# The corpus cases every front end keeps (tests/contract/corpus_cases.json),
# as the R package keeps them: each case's inventory computed by calc(), or
# its inventories by calc_many(), in the contract's folder, and its
# questions asked of the result.

corpus_folder <- normalizePath(test_path("..", "contract"), mustWork = TRUE)
corpus_contract <- jsonlite::fromJSON(file.path(corpus_folder, "corpus_cases.json"), simplifyVector = FALSE)
corpus_forms <- corpus_contract$forms$r

texts_of <- function(values) as.character(unlist(values))

# An inventory of the case as calc() and calc_many() take it.
case_inventory <- function(entry) {
  if (!is.null(entry$file)) entry$file else I(texts_of(entry$symbols))
}

# The error of the call, held to what the case says of it.
check_not_found <- function(call, wanted, label) {
  error <- tryCatch(call, error = identity)
  expect_s3_class(error, corpus_forms$errors[[wanted$failure]])
  expect_true(grepl(wanted$message, conditionMessage(error), fixed = TRUE), label = paste(label, "message"))
}

ask_phones_with <- function(x, question, label) {
  values <- texts_of(question$values)
  if (!is.null(question$error)) {
    return(check_not_found(phones_with(x, values), question$error, label))
  }
  picked <- phones_with(x, values)
  if (!is.null(question$phones)) {
    expect_identical(picked$symbol, texts_of(question$phones), label = label)
  }
  if (!is.null(question$rows)) {
    expect_identical(as.character(picked$inventory), vapply(question$rows, `[[`, "", 1L), label = label)
    expect_identical(as.character(picked$symbol), vapply(question$rows, `[[`, "", 2L), label = label)
  }
}

ask_describe <- function(x, question, label) {
  phones <- texts_of(question$phones)
  if (!is.null(question$error)) {
    return(check_not_found(describe(x, phones), question$error, label))
  }
  found <- describe(x, phones)
  expect_identical(found$phones, texts_of(question$asked), label = paste(label, "phones"))
  expect_identical(found$natural, question$natural, label = paste(label, "natural"))
  expect_identical(found$class, as.integer(question$class), label = paste(label, "class"))
  expect_identical(found$members, texts_of(question$members), label = paste(label, "members"))
  expect_identical(found$added, texts_of(question$added), label = paste(label, "added"))
  expect_identical(found$definitions, lapply(question$definitions, texts_of), label = paste(label, "definitions"))
}

ratio <- function(counts) counts[[1L]] / counts[[2L]]

ask_sim <- function(x, question, label) {
  if (!is.null(question$error)) {
    return(check_not_found(sim(x, question$a, question$b), question$error, label))
  }
  if (inherits(x, "tarnwick_many")) {
    wanted <- vapply(question$found, ratio, 0)
    expect_identical(sim(x, question$a, question$b), if (length(wanted)) wanted else stats::setNames(double(), character()),
                     label = label)
  } else {
    expect_identical(sim(x, question$a, question$b), ratio(question$found), label = label)
  }
}

check_unordered <- function(x, rows, label) {
  got <- pairs(x, unordered = TRUE)
  expect_identical(got$a, vapply(rows, `[[`, "", 1L), label = paste(label, "a"))
  expect_identical(got$b, vapply(rows, `[[`, "", 2L), label = paste(label, "b"))
  expect_identical(got$shared, vapply(rows, function(row) as.integer(row[[3L]]), 0L), label = paste(label, "shared"))
  expect_identical(got$total, vapply(rows, function(row) as.integer(row[[4L]]), 0L), label = paste(label, "total"))
}

check_summary <- function(many, wanted, label) {
  table <- summary(many)
  expect_identical(names(table), texts_of(wanted$columns), label = paste(label, "columns"))
  for (k in seq_along(wanted$rows)) {
    row <- wanted$rows[[k]]
    got <- table[k, seq_along(row)]
    expected <- lapply(row, function(value) if (is.null(value)) NA else value)
    expect_identical(unname(lapply(got, function(v) if (is.integer(v)) as.double(v) else v)),
                     lapply(expected, function(v) if (is.numeric(v) || is.logical(v)) as.double(v) else v),
                     label = paste(label, "row", k))
  }
  expect_identical(unique(table$chart), wanted$chart, label = paste(label, "chart"))
}

for (case in corpus_contract$cases) {
  local({
    case <- case
    test_that(paste("corpus contract:", case$name), {
      old <- setwd(corpus_folder)
      on.exit(setwd(old), add = TRUE)
      x <- if (!is.null(case$many)) {
        inventories <- lapply(case$many, case_inventory)
        names(inventories) <- vapply(case$many, function(entry) entry$name %||% "", "")
        suppressWarnings(calc_many(inventories, chart = case$chart, progress = FALSE))
      } else {
        suppressWarnings(calc(case_inventory(case$inventory), chart = case$chart))
      }
      for (question in case$phones_with) ask_phones_with(x, question, paste(case$name, "phones_with"))
      for (question in case$describe) ask_describe(x, question, paste(case$name, "describe"))
      for (question in case$sim) ask_sim(x, question, paste(case$name, "sim", question$a, question$b))
      if (!is.null(case$unordered)) check_unordered(x, case$unordered, case$name)
      if (!is.null(case$summary)) check_summary(x, case$summary, case$name)
    })
  })
}
