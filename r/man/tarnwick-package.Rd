\name{tarnwick-package}
\alias{tarnwick-package}
\alias{tarnwick}
\docType{package}
\title{Natural classes and phone similarity of phoneme inventories}
\description{
A natural class is a set of phones that some combination of feature values
picks out ([+voice, -continuant] picks out the voiced stops, say). The
package searches every such combination in an inventory, keeps each
distinct set of phones once, and gives every pair of phones a similarity:
the number of classes holding both over the number holding at least one.

It is the C++ core of the command line program \code{tarnwick}, with the
same bundled feature charts (\code{\link{bundled_charts}}), diacritic tables
and example inventories (in \code{system.file("examples", package =
"tarnwick")}), and gives the same numbers.

\itemize{
  \item \code{\link{calc}}: one inventory; read the result with
    \code{\link[=pairs.tarnwick_result]{pairs}}, \code{\link{similarity}},
    \code{\link{classes}}, \code{\link{phones}} and \code{\link{unusable}}.
  \item \code{\link{calc_many}}: many inventories against one chart, on
    several threads, read as long data frames with an \code{inventory}
    column.
  \item \code{\link{tarnwick_chart}}: a chart read once, for any number of
    calls.
  \item \code{\link{sim}}, \code{\link{phones_with}},
    \code{\link{describe}}: a pair's similarity named in either order, the
    phones feature values pick out, and natural classes.
  \item \code{\link{inventories}} and \code{\link{write_sqlite}}: a
    corpus run's table of inventories, and its SQLite database.
  \item \code{\link{write_exports}}: a result as the command line's files
    (\code{\link{exports}} lists them).
  \item \code{\link{features}}: each phone's feature values.
  \item \code{\link{check}}: what is wrong in a chart, a diacritic table or
    inventories, without computing.
}
Errors and warnings are conditions of the classes listed in
\code{\link{tarnwick-conditions}}.
}
\examples{
english <- calc(system.file("examples", "english.inv", package = "tarnwick"))
english
head(pairs(english))
}
