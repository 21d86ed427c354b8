# The contract every front end keeps (tests/contract/cases.json of the
# checkout, which scripts/r-package copies into the package's tests/contract),
# as the R package keeps it: each case computed by calc() or calc_many() in the
# contract's folder, and what came out held to the case, in the forms the
# contract gives for R.

contract_folder <- normalizePath(test_path("..", "contract"), mustWork = TRUE)
contract <- jsonlite::fromJSON(file.path(contract_folder, "cases.json"), simplifyVector = FALSE)
forms <- contract$forms$r
one_keys <- c("phones", "class_count", "classes", "pairs", "pair_rows", "unusable", "warnings", "table_warnings",
              "warned", "print", "error")
many_keys <- c("computed", "failures", "results", "frames", "warned", "print")

# A value of the contract in R's form: null is NA.
given <- function(value) if (is.null(value)) NA_character_ else value

# The contract's frame of these rows, with these columns (name and type).
expected_frame <- function(rows, columns) {
  as_type <- list(text = function(v) as.character(unlist(lapply(v, given))),
                  integer = function(v) as.integer(unlist(v)),
                  double = function(v) as.double(unlist(v)))
  frame <- lapply(columns, function(column) {
    as_type[[column[[2]]]](lapply(rows, `[[`, column[[1]]))
  })
  names(frame) <- vapply(columns, `[[`, "", 1L)
  list2DF(frame)
}

unusable_columns <- contract$frames$unusable
named_columns <- function(kind) c(list(list("inventory", "text")), contract$frames[[kind]])

# A frame of many with its factor columns as their texts, once they are
# found to be factors.
as_texts <- function(frame, label) {
  for (column in intersect(names(frame), unlist(forms$factors$columns))) {
    expect_true(is.factor(frame[[column]]), label = paste(label, column, "a factor"))
    frame[[column]] <- as.character(frame[[column]])
  }
  frame
}

check_columns <- function(frame, kind, named, label) {
  columns <- if (named) named_columns(kind) else contract$frames[[kind]]
  expect_identical(names(frame), vapply(columns, `[[`, "", 1L), label = paste(label, kind))
  types <- vapply(columns, function(column) forms$types[[column[[2]]]], "")
  expect_identical(unname(vapply(frame, typeof, "")), types, label = paste(label, kind, "types"))
}

inventory_of <- function(entry) {
  form <- intersect(c("file", "text", "symbols"), names(entry))
  stopifnot(length(form) == 1L)
  if (!form %in% unlist(forms$inputs)) {
    stop(sprintf("an inventory as %s, which R can't take, and not_for doesn't say so", form))
  }
  switch(form,
    file = entry$file,
    text = textConnection(strsplit(entry$text, "\n", fixed = TRUE)[[1]]),
    symbols = I(as.character(unlist(entry$symbols)))
  )
}

table_arguments <- function(case) {
  if (!is.null(case$tables)) {
    return(list(features = case$tables$features, diacritics = case$tables$diacritics))
  }
  list(chart = case$chart %||% "default")
}

`%||%` <- function(x, y) if (is.null(x)) y else x

# The value, the warnings given and the error signalled by expr.
caught <- function(expr) {
  warned <- list()
  error <- NULL
  value <- withCallingHandlers(
    tryCatch(expr, error = function(e) {
      error <<- e
      NULL
    }),
    warning = function(w) {
      warned[[length(warned) + 1L]] <<- w
      invokeRestart("muffleWarning")
    }
  )
  list(value = value, warned = warned, error = error)
}

# The contract's kinds of the warnings given; a warning of no kind fails.
warned_kinds <- function(warned) {
  kinds <- character()
  for (w in warned) {
    of <- names(forms$warnings)[vapply(forms$warnings, function(class) inherits(w, class), NA)]
    expect_true(length(of) > 0L, label = paste("a warning of a kind of the contract:", conditionMessage(w)))
    kinds <- union(kinds, of)
  }
  sort(kinds)
}

warnings_of <- function(warned, kind) Filter(function(w) inherits(w, forms$warnings[[kind]]), warned)

bound <- function(frames, empty) if (length(frames) == 0L) empty else do.call(rbind, frames)

check_warned <- function(warned, expected, label) {
  expect_identical(warned_kinds(warned), sort(as.character(unlist(expected))), label = paste(label, "warned"))
}

findings_frame <- function(findings) {
  expected_frame(findings, list(list("file", "text"), list("line", "integer"), list("column", "integer"),
                                list("message", "text")))
}

# The keys of one inventory's expect that a computed result answers.
check_result <- function(result, expect, both_directions, label) {
  got_pairs <- pairs(result, both_directions = both_directions)
  if (!is.null(expect$phones)) {
    expect_identical(unname(as.list(phones(result))),
                     list(vapply(expect$phones, `[[`, "", 1L), vapply(expect$phones, `[[`, "", 2L)),
                     label = paste(label, "phones"))
  }
  if (!is.null(expect$class_count)) {
    expect_identical(result$n_classes, as.integer(expect$class_count), label = paste(label, "class_count"))
  }
  listed <- classes(result)
  for (class in expect$classes) {
    rows <- listed[listed$class == class$number, ]
    what <- paste(label, "class", class$number)
    expect_identical(unique(rows$feature_values), paste(unlist(class$feature_values), collapse = " "), label = what)
    members <- as.character(unlist(class$members))
    # A class no phone has keeps one row, its member missing.
    expect_identical(rows$member, if (length(members) > 0L) members else NA_character_, label = what)
  }
  for (pair in expect$pairs) {
    row <- got_pairs[got_pairs$a == pair$a & got_pairs$b == pair$b, ][1L, ]
    what <- paste(label, "pair", pair$a, pair$b)
    expect_identical(c(row$shared, row$total), as.integer(c(pair$shared, pair$total)), label = what)
    if (pair$total > 0) {
      expect_identical(row$similarity, pair$shared / pair$total, label = what)
    } else {
      expect_true(is.nan(row$similarity), label = what)
    }
  }
  if (!is.null(expect$pair_rows)) {
    expect_identical(nrow(got_pairs), as.integer(expect$pair_rows), label = paste(label, "pair_rows"))
  }
  if (!is.null(expect$unusable)) {
    expect_identical(unusable(result), expected_frame(expect$unusable, unusable_columns),
                     label = paste(label, "unusable"))
  }
  if (!is.null(expect$warnings)) {
    expect_identical(result$warnings[c("file", "line", "column", "message")], findings_frame(expect$warnings),
                     label = paste(label, "warnings"))
  }
}

# Closes the inventory if it is a connection, once the call has read it.
closed <- function(inventory) {
  if (inherits(inventory, "connection")) {
    close(inventory)
  }
}

run_one <- function(case, expect) {
  inventory <- inventory_of(case$inventory)
  on.exit(closed(inventory), add = TRUE)
  arguments <- c(list(inventory), table_arguments(case),
                 if (!is.null(case$options$max_classes)) list(max_classes = case$options$max_classes))
  run <- caught(do.call(calc, arguments))
  label <- case$name

  if (!is.null(expect$error)) {
    wanted <- expect$error
    error <- run$error
    expect_false(is.null(error), label = paste(label, "an error"))
    expect_s3_class(error, forms$errors[[wanted$failure]])
    expect_identical(error$kind, wanted$kind, label = paste(label, "kind"))
    named <- if (inherits(error, "tarnwick_file_error")) error$file else error$inventory
    expect_identical(named, given(wanted$file), label = paste(label, "file"))
    expect_true(grepl(wanted$message, conditionMessage(error), fixed = TRUE), label = paste(label, "message"))
    if (!is.null(expect$unusable)) {
      got <- error$unusable %||% unusable(empty_result())
      expect_identical(got, expected_frame(expect$unusable, unusable_columns), label = paste(label, "unusable"))
    }
    return(invisible())
  }
  if (!is.null(run$error)) {
    stop(run$error)
  }
  result <- run$value
  both <- isTRUE(case$options$both_directions)
  frames <- list(phones = phones(result), pairs = pairs(result, both_directions = both), classes = classes(result),
                 unusable = unusable(result))
  for (kind in names(contract$frames)) {
    check_columns(frames[[kind]], kind, named = FALSE, label)
  }
  check_result(result, expect, both, label)

  if (!is.null(expect$warned)) {
    check_warned(run$warned, expect$warned, label)
    # What is warned about is what the result lists.
    left_out <- bound(lapply(warnings_of(run$warned, "unusable_symbols"), `[[`, "unusable"), unusable(empty_result()))
    expect_identical(left_out, expected_frame(expect$unusable %||% list(), unusable_columns),
                     label = paste(label, "warned unusable"))
    found <- lapply(warnings_of(run$warned, "input"), function(w) w$findings[c("file", "line", "column", "message")])
    expect_identical(bound(found, findings_frame(list())), findings_frame(c(expect$table_warnings, expect$warnings)),
                     label = paste(label, "warned findings"))
  }
  if (!is.null(expect$print)) {
    shown <- paste(capture.output(print(result)), collapse = "\n")
    pattern <- sub("{phones}", expect$print$phones, forms$print_one, fixed = TRUE)
    pattern <- sub("{classes}", expect$print$classes, pattern, fixed = TRUE)
    expect_match(shown, pattern, fixed = TRUE)
  }
}

run_many <- function(case, expect) {
  entries <- case$many
  names <- vapply(entries, function(entry) entry$name %||% "", "")
  stopifnot(all(nzchar(names)) || !any(nzchar(names)))
  inventories <- lapply(entries, inventory_of)
  on.exit(lapply(inventories, closed), add = TRUE)
  if (all(nzchar(names))) {
    names(inventories) <- names
  }
  run <- caught(do.call(calc_many, c(list(inventories), table_arguments(case), list(jobs = 2, progress = FALSE))))
  label <- case$name
  if (!is.null(run$error)) {
    stop(run$error)
  }
  many <- run$value
  both <- isTRUE(case$options$both_directions)

  if (!is.null(expect$computed)) {
    expect_identical(many$inventories, as.character(unlist(expect$computed)), label = paste(label, "computed"))
    for (name in many$inventories) {
      expect_s3_class(many[[name]], "tarnwick_result")
    }
  }
  if (!is.null(expect$failures)) {
    wanted <- list2DF(lapply(list(inventory = "inventory", failure = "failure", kind = "kind"), function(field) {
      as.character(vapply(expect$failures, `[[`, "", field))
    }))
    expect_identical(many$failures[c("inventory", "failure", "kind")], wanted, label = paste(label, "failures"))
  }
  frames <- list(phones = phones(many), pairs = pairs(many, both_directions = both), classes = classes(many),
                 unusable = unusable(many))
  frames <- Map(as_texts, frames, paste(label, names(frames)))
  for (kind in names(contract$frames)) {
    check_columns(frames[[kind]], kind, named = TRUE, label)
  }
  for (name in names(expect$results)) {
    wanted <- expect$results[[name]]
    stopifnot(all(names(wanted) %in% setdiff(one_keys, c("error", "warned", "print"))))
    check_result(many[[name]], wanted, FALSE, paste(label, name))
  }
  for (kind in names(expect$frames)) {
    wanted <- expect$frames[[kind]]
    if (kind == "unusable") {
      expect_identical(frames$unusable, expected_frame(wanted, named_columns("unusable")),
                       label = paste(label, "frames unusable"))
    } else {
      expect_identical(nrow(frames[[kind]]), as.integer(wanted), label = paste(label, "frames", kind))
    }
  }
  if (!is.null(expect$warned)) {
    check_warned(run$warned, expect$warned, label)
    if (!is.null(expect$frames$unusable)) {
      left_out <- bound(lapply(warnings_of(run$warned, "unusable_symbols"), function(w) {
        as_texts(w$unusable, paste(label, "warned"))
      }), frames$unusable[0, ])
      expect_identical(left_out, expected_frame(expect$frames$unusable, named_columns("unusable")),
                       label = paste(label, "warned unusable"))
    }
  }
  if (!is.null(expect$print)) {
    shown <- paste(capture.output(print(many)), collapse = "\n")
    expect_match(shown, sub("{pairs}", expect$print$pairs, forms$print_many, fixed = TRUE), fixed = TRUE)
  }
}

# A result of no phone: the frames with no row, as the package makes them.
empty_result <- function() tarnwick:::empty_result(list())

for (case in contract$cases) {
  local({
    case <- case
    test_that(paste("contract:", case$name), {
      if (!is.null(case$not_for$r)) {
        skip(case$not_for$r)
      }
      old <- setwd(contract_folder)
      on.exit(setwd(old), add = TRUE)
      expect <- case$expect
      if (!is.null(case$many)) {
        stopifnot(all(names(expect) %in% many_keys))
        run_many(case, expect)
      } else {
        stopifnot(all(names(expect) %in% one_keys))
        run_one(case, expect)
      }
    })
  })
}
