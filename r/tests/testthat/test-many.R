# Many inventories at once: each as calc() gives it, in long frames headed
# by the inventory, with what could not be computed set apart.

test_that("calc_many() gives each inventory's calc() result, in the order given", {
  files <- rev(list.files(system.file("examples", package = "tarnwick"), full.names = TRUE))
  many <- suppressWarnings(calc_many(files, jobs = 2, progress = FALSE))
  expect_identical(nrow(many$failures), 0L)
  frames <- list(pairs = pairs, classes = classes, phones = phones)
  for (kind in names(frames)) {
    long <- texts(frames[[kind]](many))
    expect_identical(unique(long$inventory), files, label = kind)
    for (file in files) {
      one <- suppressWarnings(frames[[kind]](calc(file)))
      expect_identical(unname(as.list(long[long$inventory == file, -1])), unname(as.list(one)),
                       label = paste(kind, basename(file)))
    }
  }
  expect_identical(names(pairs(many)), c("inventory", "a", "b", "shared", "total", "similarity", "a_label", "b_label"))
  expect_identical(similarity(many)[[files[3]]], similarity(calc(files[3])))
})

test_that("an inventory that can't be computed is set apart and warned about; the others are computed", {
  missing <- file.path(tempdir(), "nowhere.inv")
  inventories <- list(example("hawaiian"), missing, nothing = c("Q", "X"), few = c("p", "b", "Q"))
  warned <- list()
  many <- withCallingHandlers(calc_many(inventories, jobs = 2, progress = FALSE), warning = function(w) {
    warned[[length(warned) + 1L]] <<- w
    invokeRestart("muffleWarning")
  })
  expect_identical(vapply(warned, function(w) class(w)[1], ""),
                   c("tarnwick_not_computed", "tarnwick_unusable_symbols"))
  expect_match(conditionMessage(warned[[1]]), "^2 of 4 inventories not computed")
  # The symbols of an inventory with nothing usable are left out too.
  expect_match(conditionMessage(warned[[2]]), "^3 symbols of 2 inventories left out")
  expect_identical(many$failures$inventory, c(missing, "nothing"))
  expect_identical(many$failures$failure, c("file", "nothing_usable"))
  expect_identical(many$failures$kind, c("FILE_NOT_FOUND", "INVALID_FILE_FORMAT"))
  expect_match(many$failures$message[2], "none of its 2 symbols")
  expect_identical(levels(phones(many)$inventory), c(example("hawaiian"), "few"))
  expect_identical(texts(unusable(many)[c("inventory", "symbol")]),
                   list2DF(list(inventory = c("nothing", "nothing", "few"), symbol = c("Q", "X", "Q"))))
  expect_output(print(many), "2 inventories computed, 2 not computed")
})

test_that("the progress callback hears how many inventories are done", {
  files <- rep(example("hawaiian"), 3)
  messages <- capture.output(many <- calc_many(files, jobs = 1, progress = TRUE), type = "message")
  expect_match(paste(messages, collapse = ""), "100%")
  expect_length(many$results, 3L)
})

test_that("one search past max_classes fails alone", {
  many <- suppressWarnings(calc_many(list(example("english"), c("p", "b")), max_classes = 20, progress = FALSE))
  expect_identical(many$failures$failure, "class_limit")
  expect_length(many$results, 1L)
})

test_that("print counts each inventory's pairs", {
  # 6 phones have 15 pairs and 3 phones 3; halving 5 before multiplying gives 12 + 3.
  many <- calc_many(list(c("p", "t", "k", "b", "d", "g"), c("p", "b", "m")), progress = FALSE)
  expect_output(print(many), "3 to 6 phones, 18 pairs,")
})

test_that("names given to inventories, files among them, name them", {
  many <- suppressWarnings(calc_many(list(english = example("english"), few = c("p", "b")), progress = FALSE))
  expect_identical(many$inventories, c("english", "few"))
  expect_s3_class(many[["english"]], "tarnwick_result")
  expect_identical(many[["english"]]$inventory, example("english"))
  expect_identical(many[[2]], many[["few"]])
  expect_identical(levels(pairs(many)$inventory), c("english", "few"))
  expect_identical(names(similarity(many)), c("english", "few"))
  expect_error(many[["turkish"]], "no inventory 'turkish' was computed", class = "tarnwick_usage_error")
})

test_that("frames with no row keep their columns, so that frames of several calls bind together", {
  none <- suppressWarnings(calc_many(file.path(tempdir(), "nowhere.inv"), progress = FALSE))
  some <- calc_many(example("hawaiian"), progress = FALSE)
  for (frame_of in list(pairs, classes, phones, unusable)) {
    expect_identical(names(frame_of(none)), names(frame_of(some)))
    expect_identical(vapply(frame_of(none), typeof, ""), vapply(frame_of(some), typeof, ""))
    expect_identical(as.list(rbind(frame_of(none), frame_of(some))), as.list(frame_of(some)))
  }
})

test_that("the inventory and the phones' columns are factors, the phones' sharing their levels", {
  many <- calc_many(list(one = c("p", "b", "m"), two = c("m", "t")), progress = FALSE)
  p <- pairs(many)
  for (column in c("inventory", "a", "b", "a_label", "b_label")) {
    expect_s3_class(p[[column]], "factor")
  }
  expect_identical(levels(p$inventory), c("one", "two"))
  expect_identical(levels(p$a), c("p", "b", "m", "t"))
  expect_identical(levels(p$b), levels(p$a))
  expect_identical(p$a == p$b, logical(4))
  expect_identical(as.character(p$b[p$inventory == "two"]), "t")
  expect_identical(levels(classes(many)$member), levels(p$a))
})

test_that("pairs come once each unless asked for in both directions", {
  many <- calc_many(list(c("p", "t", "k")), progress = FALSE)
  expect_identical(nrow(pairs(many)), 3L)
  both <- pairs(many, both_directions = TRUE)
  expect_identical(paste(both$a, both$b), c("p t", "p k", "t p", "t k", "k p", "k t"))
  expect_identical(both[both$a == "t" & both$b == "p", "similarity"], pairs(many)[1, "similarity"])
})

test_that("the threads of an inventory change nothing of its result", {
  chart <- tarnwick_chart(features = dense_chart(16, 40, seed = 3L), diacritics = no_diacritics())
  symbols <- sprintf("s%d", 1:40)
  one <- calc(symbols, chart = chart, threads = 1)
  expect_gt(nrow(classes(one)), 1000)
  for (threads in 2:3) {
    other <- calc(symbols, chart = chart, threads = threads)
    expect_identical(classes(other), classes(one), label = paste(threads, "threads"))
    expect_identical(pairs(other), pairs(one), label = paste(threads, "threads"))
  }
  many <- calc_many(list(a = symbols, b = symbols), chart = chart, jobs = 1, threads = 2, progress = FALSE)
  expect_identical(texts(pairs(many))[pairs(many)$inventory == "b", -1], pairs(one), ignore_attr = TRUE)
  for (bad in list(0, -1, 1.5, "2", NA)) {
    expect_error(calc(symbols, chart = chart, threads = bad), "`threads` must be a whole number of at least 1",
                 class = "tarnwick_usage_error")
  }
})
