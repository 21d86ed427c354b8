# The look-ups: a pair's similarity named in either order, pairs keyed by
# code-point order, the phones feature values pick out, and whether phones
# form a natural class.

test_that("sim() names a pair in either order, by symbol, label or an equivalent spelling", {
  many <- calc_many(list(pb = c("p", "b", "m"), bp = c("b", "t", "p"), none = c("b", "m")), progress = FALSE)
  expected <- c(pb = pairs(many[["pb"]])$similarity[1], bp = pairs(many[["bp"]])$similarity[2])
  expect_identical(sim(many, "p", "b"), expected)
  expect_identical(sim(many, "b", "p"), expected)
  expect_identical(sim(many, "p", "q"), stats::setNames(double(), character()))
  expect_identical(sim(many[["bp"]], "p", "p"), 1)

  # Phones with no feature value are in no class: their similarity is NaN, and found.
  chart <- written(c("f1", "f2", "NoMoreFeatures", 'p,"",+,-,""', 'x,"",0,0,""', 'y,"",0,0,""', "NoMoreSegments"))
  none <- suppressWarnings(calc_many(list(zeros = c("x", "y", "p")), features = chart, diacritics = no_diacritics(),
                                     progress = FALSE))
  expect_identical(sim(none, "y", "x"), c(zeros = NaN))

  # ã written composed; its label is a and the combining tilde.
  result <- calc(c("p", "t", "\u00e3"))
  expect_identical(phones(result)$label[3], "a\u0303")
  for (name in c("\u00e3", "a\u0303")) {
    expect_identical(sim(result, name, "p"), similarity(result)["\u00e3", "p"], label = name)
  }
})

test_that("sim() says which phone is missing, and takes one name for each phone", {
  result <- calc(example("hawaiian"))
  expect_error(sim(result, "p", "q"), "no phone 'q' in .*hawaiian.inv", class = "tarnwick_not_found")
  expect_error(sim(result, c("p", "k"), "m"), "`a` must be a phone's symbol or label", class = "tarnwick_usage_error")
})

test_that("unordered pairs put the symbol first in code-point order first, whatever the locale", {
  # t̪ is t and U+032A; ʔ is U+0294, after every ASCII letter.
  result <- calc(c("t\u032a", "b", "\u0294", "a", "p"))
  got <- pairs(result, unordered = TRUE)
  expect_identical(paste(got$a, got$b), c("b t\u032a", "t\u032a \u0294", "a t\u032a", "p t\u032a", "b \u0294",
                                          "a b", "b p", "a \u0294", "p \u0294", "a p"))
  expect_identical(paste(got$a_label, got$b_label), paste(got$a, got$b))
  # The same pairs with the same counts as in inventory order, row for row.
  listed <- pairs(result)
  expect_identical(got[c("shared", "total", "similarity")], listed[c("shared", "total", "similarity")])
  expect_identical(paste(pmin(got$a, got$b), pmax(got$a, got$b)), paste(pmin(listed$a, listed$b),
                                                                       pmax(listed$a, listed$b)))

  # The filter of the README finds a pair whatever order the inventories list it in.
  many <- calc_many(list(one = c("p", "b"), two = c("b", "p", "m")), progress = FALSE)
  p <- pairs(many, unordered = TRUE)
  expect_identical(as.character(p[p$a == "b" & p$b == "p", "inventory"]), c("one", "two"))
  expect_error(pairs(result, unordered = TRUE, both_directions = TRUE), "ask for one", class = "tarnwick_usage_error")
})

test_that("phones_with() picks the phones having every value, t and t\u032a alike", {
  many <- suppressWarnings(calc_many(list(english = example("english"), hindi = example("hindi"),
                                          hawaiian = example("hawaiian")), progress = FALSE))
  stops <- c("-voice", "-continuant", "+coronal", "+anterior")
  got <- phones_with(many, stops)
  expect_identical(texts(got), list2DF(list(inventory = c("english", "hindi", "hindi"),
                                            symbol = c("t", "t\u032a", "t\u032a\u02b0"),
                                            label = c("t", "t\u032a", "t\u032a\u02b0"))))
  expect_identical(levels(got$inventory), c("english", "hindi", "hawaiian"))
  # U+2212 MINUS SIGN is taken for '-'.
  expect_identical(phones_with(many, sub("-", "\u2212", stops)), got)
  expect_identical(phones_with(many[["hindi"]], c(stops, "-spreadgl")),
                   list2DF(list(symbol = "t\u032a", label = "t\u032a")))
  expect_identical(nrow(phones_with(many[["hawaiian"]], stops)), 0L)
  expect_error(phones_with(many, "+bogus"), "no feature value '+bogus' in the chart", fixed = TRUE,
               class = "tarnwick_not_found")
  expect_error(phones_with(many, NA_character_), "`values` must be feature values", class = "tarnwick_usage_error")
})

test_that("describe() gives the verdict, every shortest definition, and the class that holds the phones", {
  english <- calc(example("english"))
  listed <- classes(english)
  cases <- list(
    list(phones = c("b", "p"), natural = TRUE, asked = c("p", "b"), added = character(),
         printed = function(found) {
           sprintf("p b form a natural class (class %d).\nIts %d shortest definitions:", found$class,
                   length(found$definitions))
         }),
    list(phones = c("t", "p", "b"), natural = FALSE, asked = c("p", "b", "t"), added = "d",
         printed = function(found) {
           sprintf("p b t are not a natural class.\nThe smallest natural class holding them (class %d) is p b t d; it adds d. Defined by:",
                   found$class)
         })
  )
  for (case in cases) {
    found <- describe(english, case$phones)
    label <- paste(case$phones, collapse = " ")
    expect_identical(found$phones, case$asked, label = label)
    expect_identical(found$natural, case$natural, label = label)
    expect_identical(found$added, case$added, label = label)
    expect_identical(found$members, listed$member[listed$class == found$class], label = label)
    expect_true(length(found$definitions) > 0L, label = label)
    # Each definition picks out exactly the class's phones.
    for (definition in found$definitions) {
      expect_identical(phones_with(english, definition)$symbol, found$members, label = paste(label, definition))
    }
    expect_output(print(found), case$printed(found), fixed = TRUE)
  }
  expect_output(print(describe(english, "p")), "p is a natural class by itself")
  expect_error(describe(english, c("p", "q")), "no phone 'q'", class = "tarnwick_not_found")
})

test_that("results saved and read back give their frames and similarities; the look-ups need them computed again", {
  many <- suppressWarnings(calc_many(list(english = example("english"), few = c("b", "p", "m")), progress = FALSE))
  path <- tempfile(fileext = ".rds")
  saveRDS(many, path)
  back <- readRDS(path)
  for (frame_of in list(pairs, classes, phones, unusable, similarity)) {
    expect_identical(frame_of(back), frame_of(many))
  }
  expect_identical(pairs(back, unordered = TRUE), pairs(many, unordered = TRUE))
  expect_identical(sim(back, "b", "p"), sim(many, "p", "b"))
  expect_identical(back[["few"]]$shared, many[["few"]]$shared)
  expect_output(print(back[["english"]]), "36 phones, 808 classes")
  for (look_up in list(quote(phones_with(back, "+voice")), quote(describe(back[["few"]], "p")),
                       quote(write_exports(back[["few"]], tempdir())))) {
    expect_error(eval(look_up), "saved and read back", class = "tarnwick_usage_error")
  }
})
