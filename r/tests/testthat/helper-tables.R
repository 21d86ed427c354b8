# Small files written for a test, and a dense chart whose search runs long.

written <- function(lines, ext = ".txt") {
  path <- tempfile(fileext = ext)
  con <- file(path, "wb")
  writeLines(enc2utf8(lines), con, sep = "\r\n", useBytes = TRUE)
  close(con)
  path
}

# A chart of `features` features and `segments` segments s1, s2 ... with
# values drawn at random: its natural classes number in the hundreds of
# thousands at 38 by 250, a search of seconds.
dense_chart <- function(features, segments, seed = 1L) {
  old <- if (exists(".Random.seed", globalenv())) get(".Random.seed", globalenv())
  on.exit(if (!is.null(old)) assign(".Random.seed", old, globalenv()))
  set.seed(seed)
  values <- matrix(sample(c("+", "-", "0"), features * segments, replace = TRUE), segments)
  rows <- apply(values, 1L, paste, collapse = ",")
  written(c(paste0("f", seq_len(features)), "NoMoreFeatures",
            sprintf('s%d,"",%s,""', seq_len(segments), rows), "NoMoreSegments"))
}

no_diacritics <- function() written("EndOfRequirements")

example <- function(name) {
  system.file("examples", paste0(name, ".inv"), package = "tarnwick")
}

# A long frame of many with its factors as their texts, to compare with one
# inventory's frame.
texts <- function(frame) {
  frame[] <- lapply(frame, function(column) if (is.factor(column)) as.character(column) else column)
  frame
}
