\name{check}
\alias{check}
\title{Problems of a chart, a diacritic table and inventories}
\description{
Reads the chart, the diacritic table and any inventories without computing
and reports every problem with its file, line and column, as
\code{tarnwick check} does.
}
\usage{
check(inventories = character(), chart = default_chart(), features = NULL,
      diacritics = NULL, verbose = FALSE)
}
\arguments{
  \item{inventories}{inventory files, or connections; none to check the
    tables alone.}
  \item{chart, features, diacritics}{as for \code{\link{calc}}; a chart of
    \code{\link{tarnwick_chart}} is checked as the files it was read from.}
  \item{verbose}{also the notes about the bundled tables (charts list other
    spellings of one sound on purpose, so there are many), after every other
    finding.}
}
\value{
A data frame of the findings in the command line's order (\code{file},
\code{line}, \code{column}, \code{message}, \code{severity}:
\code{"fatal"}, \code{"problem"} or \code{"note"}); no row when nothing is
wrong. Its attribute \code{left_out} counts the notes about bundled tables
left out. A chart or table that ends too soon leaves what depends on it
unchecked, with a warning of class \code{tarnwick_not_checked}; an
inventory that can't be read is an error of class
\code{tarnwick_file_error}.
}
\examples{
inventory <- tempfile(fileext = ".inv")
writeLines(c("p", "b", "Q", "p", "NoMorePhones"), inventory)
check(inventory)
}
