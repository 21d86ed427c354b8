# A corpus run's table of inventories, its names from the import's catalogue,
# and its database read back with DBI and compared with the flat exports.

corpus_inventories <- function() {
  twice <- written(c("p", "b", "p", "m", "NoMorePhones"), ".inv")
  list(example("english"), example("hindi"), twice, file.path(tempdir(), "nowhere.inv"), c("p", "b", "Q"),
       c("Q", "X"))
}

test_that("the table of inventories has the run table's columns, a row for each inventory given", {
  given <- corpus_inventories()
  many <- suppressWarnings(calc_many(given, progress = FALSE))
  table <- inventories(many)
  expect_identical(names(table), c("inventory", "file", "phones", "classes", "unusable", "warnings", "failure",
                                   "chart", "chart_sha256", "diacritics_sha256", "version"))
  expect_identical(summary(many), table)
  expect_identical(table$file, c(unlist(given[1:4]), "", ""))
  expect_identical(table$inventory, c(unlist(given[1:4]), "inventory 5", "inventory 6"))
  # A phone listed twice counts twice, and is warned about.
  expect_identical(table$phones, c(36L, 50L, 4L, 0L, 2L, 0L))
  expect_identical(table$classes, c(808L, many[[2]]$n_classes, many[[3]]$n_classes, NA, many[[4]]$n_classes, NA))
  expect_identical(table$unusable, c(0L, 0L, 0L, 0L, 1L, 2L))
  expect_identical(table$warnings, c(0L, 0L, 1L, 0L, 0L, 0L))
  expect_identical(table$failure, c("", "", "", "file", "", "nothing_usable"))
  expect_identical(unique(table$chart), "default")
  expect_identical(unique(table$version), as.character(packageVersion("tarnwick")))
  # The checksums of the chart's files as they are.
  sums <- vapply(chart_files("default"), function(file) sub(" .*", "", system2("sha256sum", shQuote(file), stdout = TRUE)), "")
  expect_identical(c(unique(table$chart_sha256), unique(table$diacritics_sha256)), unname(sums))
})

test_that("the catalogue names the inventories as name_by asks, a file it lacks by its name", {
  folder <- file.path(tempdir(), "catalogued")
  dir.create(folder, showWarnings = FALSE)
  files <- file.path(folder, c("0001_english.inv", "0002_hawaiian.inv"))
  file.copy(c(example("english"), example("hawaiian")), files, overwrite = TRUE)
  catalogue <- written(c("id\tglottocode\tiso639_3\tlanguage\tsource\tfile",
                         "160\tstan1293\teng\tEnglish\tspa\t0001_english.inv"), ".tsv")
  cases <- list(file = c("0001_english", "0002_hawaiian"), id = c("160", "0002_hawaiian"),
                glottocode = c("stan1293", "0002_hawaiian"), language = c("English", "0002_hawaiian"))
  for (name_by in names(cases)) {
    many <- calc_many(files, catalogue = catalogue, name_by = name_by, progress = FALSE)
    expect_identical(many$inventories, cases[[name_by]], label = name_by)
    expect_identical(inventories(many)$inventory, cases[[name_by]], label = name_by)
    expect_identical(levels(pairs(many)$inventory), cases[[name_by]], label = name_by)
  }
  # Without a catalogue, "file" names a file by its name less folder and .inv.
  expect_identical(calc_many(files, name_by = "file", progress = FALSE)$inventories, cases$file)
  # Names given win.
  expect_identical(calc_many(list(mine = files[1]), catalogue = catalogue, name_by = "id", progress = FALSE)$inventories,
                   "mine")
  expect_error(calc_many(files, name_by = "glottocode"), "give `catalogue`", class = "tarnwick_usage_error")
  expect_error(calc_many(files, catalogue = catalogue, name_by = "iso"), "file, id, glottocode or language",
               class = "tarnwick_usage_error")
  expect_error(calc_many(files, catalogue = file.path(folder, "none.tsv")), class = "tarnwick_file_error")
})

# A table of the database at path.
read_table <- function(path, sql) {
  con <- DBI::dbConnect(RSQLite::SQLite(), path)
  on.exit(DBI::dbDisconnect(con))
  DBI::dbGetQuery(con, sql)
}

test_that("the database read back holds the inventories, phones, pairs and classes of the flat exports", {
  skip_if_not_installed("DBI")
  skip_if_not_installed("RSQLite")
  many <- suppressWarnings(calc_many(corpus_inventories(), progress = FALSE))
  path <- tempfile(fileext = ".sqlite")
  expect_identical(write_sqlite(many, path, progress = FALSE), path)

  listed <- read_table(path, "SELECT inventory, file, phones, classes, unusable, warnings, failure FROM inventories
                               ORDER BY position")
  expect_identical(listed, inventories(many)[names(listed)])
  # No class count where none was computed: NULL, not R's NA stored as a number (which RSQLite reads back as NA).
  expect_identical(read_table(path, "SELECT position FROM inventories WHERE classes IS NULL")$position, c(4L, 6L))

  flat <- file.path(tempdir(), "flat")
  for (at in seq_along(many$results)) {
    result <- many$results[[at]]
    name <- many$inventories[at]
    id <- read_table(path, sprintf("SELECT inventory_id FROM inventories WHERE inventory = '%s'", name))$inventory_id
    files <- write_exports(result, flat, c("pairs_csv", "classes_tsv"))
    pairs_csv <- utils::read.csv(files[["pairs_csv"]], encoding = "UTF-8", colClasses = "character",
                                 na.strings = character())
    stored <- read_table(path, sprintf("SELECT x.symbol AS a, y.symbol AS b, shared, total, similarity,
                                               x.label AS a_label, y.label AS b_label
                                        FROM pairs JOIN phones AS x ON x.inventory_id = pairs.inventory_id AND x.phone = a
                                        JOIN phones AS y ON y.inventory_id = pairs.inventory_id AND y.phone = b
                                        WHERE pairs.inventory_id = %d ORDER BY pairs.a, pairs.b", id))
    expect_identical(stored[c("a", "b", "a_label", "b_label")], pairs_csv[c("a", "b", "a_label", "b_label")],
                     label = name)
    expect_identical(as.character(stored$shared), pairs_csv$shared, label = name)
    expect_identical(as.character(stored$total), pairs_csv$total, label = name)
    # No class holds either phone: NaN in the file, NULL in the database.
    expect_equal(stored$similarity, as.double(pairs_csv$similarity), label = name)

    classes_tsv <- utils::read.delim(files[["classes_tsv"]], encoding = "UTF-8", colClasses = "character",
                                     na.strings = character())
    members <- read_table(path, sprintf("SELECT c.class, c.size, c.n_members, c.feature_values,
                                                coalesce(p.symbol, '') AS member, coalesce(p.label, '') AS member_label
                                         FROM classes AS c LEFT JOIN class_members AS m
                                           ON m.inventory_id = c.inventory_id AND m.class = c.class
                                         LEFT JOIN phones AS p ON p.inventory_id = m.inventory_id AND p.phone = m.phone
                                         WHERE c.inventory_id = %d ORDER BY c.class, m.phone", id))
    members[] <- lapply(members, as.character)
    expect_identical(members, classes_tsv, label = name)
  }
  # The view finds a pair whichever phone an inventory lists first, as pairs(unordered = TRUE) does.
  named <- read_table(path, "SELECT inventory, a, b, shared, total FROM named_pairs ORDER BY inventory_id, a, b")
  unordered <- texts(pairs(many, unordered = TRUE))
  unordered <- unordered[order(match(unordered$inventory, many$inventories), unordered$a, unordered$b,
                               method = "radix"), names(named)]
  rownames(unordered) <- NULL
  expect_identical(named, unordered)
  expect_identical(read_table(path, "SELECT symbol, reason FROM unusable ORDER BY inventory_id, line"),
                   texts(unusable(many))[c("symbol", "reason")])
})

test_that("a second run with the other chart is added beside the first", {
  skip_if_not_installed("DBI")
  skip_if_not_installed("RSQLite")
  files <- c(example("english"), example("hawaiian"))
  path <- tempfile(fileext = ".sqlite")
  write_sqlite(calc_many(files, progress = FALSE), path, progress = FALSE)
  write_sqlite(suppressWarnings(calc_many(files, chart = "phoible", progress = FALSE)), path, progress = FALSE)
  runs <- read_table(path, "SELECT run_id, chart, front_end FROM runs ORDER BY run_id")
  expect_identical(runs, data.frame(run_id = 1:2, chart = c("default", "phoible"), front_end = "R"))
  per_run <- read_table(path, "SELECT run_id, count(*) AS n FROM inventories GROUP BY run_id")
  expect_identical(per_run$n, c(2L, 2L))

  saved <- tempfile(fileext = ".rds")
  saveRDS(calc_many(files, progress = FALSE), saved)
  expect_error(write_sqlite(readRDS(saved), path), "saved and read back", class = "tarnwick_usage_error")
})
