# The corpus cases every front end keeps (tests/contract/corpus_cases.json,
# beside cases.json until they are merged into it), as the R package keeps
# them: each case's inventory computed by calc(), or its inventories by
# calc_many(), in the contract's folder, and its look-ups and run table held
# to the case. R's forms: a name not found is a tarnwick_not_found whose
# message is the core's; a class number is from 1, NA for none; a count not
# computed is NA; phones_with() over many gives a frame whose inventory
# factor has every inventory computed as a level.

corpus_folder <- normalizePath(test_path("..", "contract"), mustWork = TRUE)
corpus_contract <- jsonlite::fromJSON(file.path(corpus_folder, "corpus_cases.json"), simplifyVector = FALSE)
look_ups <- c("phones_with", "describe", "sim")

texts_of <- function(values) as.character(unlist(values))

# An inventory of the case as calc() and calc_many() take it.
case_inventory <- function(entry) {
  switch(intersect(c("file", "text", "symbols"), names(entry)),
    file = entry$file,
    text = textConnection(strsplit(entry$text, "\n", fixed = TRUE)[[1]]),
    symbols = I(texts_of(entry$symbols))
  )
}

check_one_look_ups <- function(result, expect, label) {
  for (wanted in expect$phones_with) {
    expect_identical(phones_with(result, texts_of(wanted$values))$symbol, texts_of(wanted$phones),
                     label = paste(label, "phones_with", paste(texts_of(wanted$values), collapse = " ")))
  }
  for (wanted in expect$describe) {
    what <- paste(label, "describe", paste(texts_of(wanted$phones), collapse = " "))
    found <- describe(result, texts_of(wanted$phones))
    asked <- phones(result)$symbol
    expect_identical(found$phones, asked[asked %in% texts_of(wanted$phones)], label = paste(what, "phones"))
    expect_identical(found$natural, wanted$natural, label = paste(what, "natural"))
    expect_identical(found$class, if (is.null(wanted$class)) NA_integer_ else as.integer(wanted$class),
                     label = paste(what, "class"))
    expect_identical(found$members, texts_of(wanted$members), label = paste(what, "members"))
    expect_identical(found$definitions, lapply(wanted$definitions, texts_of), label = paste(what, "definitions"))
    expect_identical(found$added, texts_of(wanted$added), label = paste(what, "added"))
  }
  for (wanted in expect$sim) {
    what <- paste(label, "sim", wanted$a, wanted$b)
    expect_identical(sim(result, wanted$a, wanted$b), wanted$shared / wanted$total, label = what)
    expect_identical(sim(result, wanted$b, wanted$a), wanted$shared / wanted$total, label = what)
  }
  for (wanted in expect$look_up_error) {
    look_up <- intersect(look_ups, names(wanted))
    names <- texts_of(wanted[[look_up]])
    call <- switch(look_up,
      phones_with = quote(phones_with(result, names)),
      describe = quote(describe(result, names)),
      sim = quote(sim(result, names[1L], names[2L]))
    )
    error <- tryCatch(eval(call), error = identity)
    expect_s3_class(error, "tarnwick_not_found")
    expect_identical(conditionMessage(error), wanted$message, label = paste(label, look_up))
  }
}

check_many_look_ups <- function(many, expect, label) {
  if (!is.null(expect$summary)) {
    table <- summary(many)
    wanted <- expect$summary
    expect_identical(names(table), texts_of(wanted$columns), label = paste(label, "columns"))
    for (key in names(wanted$rows[[1L]])) {
      values <- lapply(wanted$rows, function(row) if (is.null(row[[key]])) NA else row[[key]])
      expect_identical(table[[key]], as(unlist(values), typeof(table[[key]])), label = paste(label, "summary", key))
    }
    for (key in c("chart", "chart_sha256", "diacritics_sha256", "version")) {
      expect_identical(unique(table[[key]]), many$run[[key]], label = paste(label, "summary", key))
    }
  }
  if (!is.null(expect$phones_with)) {
    picked <- phones_with(many, texts_of(expect$phones_with$values))
    got <- lapply(split(as.character(picked$symbol), picked$inventory), unname)
    expect_identical(got, lapply(expect$phones_with$phones, texts_of), label = paste(label, "phones_with"))
  }
  for (wanted in expect$sim) {
    ratios <- vapply(wanted$similarity, function(counts) counts[[1L]] / counts[[2L]], 0)
    expect_identical(sim(many, wanted$a, wanted$b), ratios, label = paste(label, "sim", wanted$a, wanted$b))
    expect_identical(sim(many, wanted$b, wanted$a), ratios, label = paste(label, "sim", wanted$b, wanted$a))
  }
}

for (case in corpus_contract$cases) {
  local({
    case <- case
    test_that(paste("corpus contract:", case$name), {
      if (!is.null(case$not_for$r)) {
        skip(case$not_for$r)
      }
      old <- setwd(corpus_folder)
      on.exit(setwd(old), add = TRUE)
      chart <- case$chart %||% "default"
      if (!is.null(case$many)) {
        inventories <- lapply(case$many, case_inventory)
        names(inventories) <- vapply(case$many, function(entry) entry$name %||% "", "")
        many <- suppressWarnings(calc_many(inventories, chart = chart, progress = FALSE))
        check_many_look_ups(many, case$expect, case$name)
      } else {
        result <- suppressWarnings(calc(case_inventory(case$inventory), chart = chart))
        check_one_look_ups(result, case$expect, case$name)
      }
    })
  })
}
