\name{corpus}
\alias{inventories}
\alias{inventories.tarnwick_many}
\alias{summary.tarnwick_many}
\alias{write_sqlite}
\title{A corpus run's table of inventories, and its database}
\description{
\code{inventories} (and \code{summary}) give one row per inventory of a run
of \code{\link{calc_many}}, with the columns of the command line's run
table; \code{write_sqlite} writes the whole run into a SQLite database,
which any language can query, and to which later runs (with another chart,
say) are added.
}
\usage{
inventories(x, ...)
\method{inventories}{tarnwick_many}(x, ...)
\method{summary}{tarnwick_many}(object, ...)
write_sqlite(x, path, progress = interactive())
}
\arguments{
  \item{x, object}{a result of \code{\link{calc_many}}.}
  \item{path}{the database file, made when missing.}
  \item{progress}{show a progress bar on stderr.}
  \item{...}{not used.}
}
\value{
\describe{
  \item{\code{inventories}, \code{summary}}{a data frame, a row for each
    inventory given, in order: \code{inventory} (its name in the run),
    \code{file} (the path as given; empty for a connection or symbols),
    \code{phones}, \code{classes} (\code{NA} when not computed; counted by
    the search, without making the classes' rows), \code{unusable} (symbols
    left out), \code{warnings} (phones listed twice or alike in every
    feature), \code{failure} (empty when computed, else as in
    \code{$failures}), \code{chart} (the bundled chart's name; empty when
    both tables were given), \code{chart_sha256} and
    \code{diacritics_sha256} (of the two tables' bytes as they were read),
    and \code{version} (the package's).}
  \item{\code{write_sqlite}}{the path, invisibly.}
}
}
\details{
The database has the tables \code{runs} (chart, files, checksums, version,
front end and start of each run), \code{inventories} (the columns above,
with the catalogue's \code{phoible_id}, \code{glottocode},
\code{iso639_3}, \code{language} and \code{source} when
\code{calc_many} was given one, and \code{message}), \code{phones}
(symbol as written, label, feature values), \code{phone_values} (a row for
each value each phone has, \code{"+voice"}), \code{pairs} (each pair once,
by the phones' numbers, \code{a < b}: shared, total, similarity, which is
\code{NULL} when no class holds either phone), \code{classes},
\code{class_members}, \code{unusable} and \code{warnings}, and the view
\code{named_pairs} (the pairs with the phones' symbols, the one first in
code-point order as \code{a}, as \code{pairs(x, unordered = TRUE)} gives
them). A run is written whole or not at all: one stopped (Ctrl-C) leaves
the file as it was. The results must be those computed: a run saved with
\code{saveRDS} and read back is computed again first.
}
\examples{
files <- system.file("examples", c("english.inv", "hindi.inv"), package = "tarnwick")
many <- calc_many(files, progress = FALSE)
summary(many)
path <- tempfile(fileext = ".sqlite")
write_sqlite(many, path, progress = FALSE)
if (requireNamespace("RSQLite", quietly = TRUE)) {
  con <- DBI::dbConnect(RSQLite::SQLite(), path)
  print(DBI::dbGetQuery(con, "SELECT inventory, a, b, similarity FROM named_pairs
                              WHERE a = 'b' AND b = 'p'"))
  DBI::dbDisconnect(con)
}
}
