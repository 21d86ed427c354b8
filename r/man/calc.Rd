\name{calc}
\alias{calc}
\title{Natural classes and phone similarities of an inventory}
\description{
Reads an inventory against a feature chart and its diacritic table, finds
its natural classes, and counts for every pair of phones the classes holding
both and the classes holding at least one, as \code{tarnwick calc} does.
}
\usage{
calc(inventory, chart = default_chart(), features = NULL, diacritics = NULL,
     max_classes = NULL, threads = NULL)
}
\arguments{
  \item{inventory}{an inventory file (\code{.inv}); a connection to read one
    from (its description names it in messages); or the phone symbols as a
    character vector. One string is taken for a file: wrap a single symbol
    in \code{I()}.}
  \item{chart}{which bundled chart to read (see \code{\link{bundled_charts}}),
    or a chart \code{\link{tarnwick_chart}} has loaded, which is not read
    again.}
  \item{features}{a feature chart (\code{OLDFEAT.TXT}) to read instead of the
    bundled chart's: a file or a connection.}
  \item{diacritics}{a diacritic table (\code{DIACRITICS.TXT}) to read instead
    of the bundled chart's: a file or a connection. A table is made for one
    chart; give it with \code{features}.}
  \item{max_classes}{the search stops with an error of class
    \code{tarnwick_class_limit} once it has found more classes than this
    (default: ten million), before it runs out of memory: a whole number from
    1 to 2147483647, as for the command line's \code{--max-classes}.}
  \item{threads}{how many threads share the search and the pair counts, a
    whole number of at least 1; default: every core, as the command line's
    \code{--threads}. The result is the same whatever the number.}
}
\details{
Files are read as the command line reads them: UTF-8, or Windows-1252 when
not valid UTF-8. A symbol that can't be used as a phone is left out with a
warning (class \code{tarnwick_unusable_symbols}); an inventory none of whose
symbols can be used is an error (\code{tarnwick_nothing_usable}). Phones
listed twice, or alike in every feature, are warned about
(\code{tarnwick_input_warning}) and computed as listed.

The search runs on a thread of its own; Ctrl-C (or a time limit of
\code{\link{setTimeLimit}}) stops it within moments.
}
\value{
An object of class \code{tarnwick_result}, which prints a summary. Read it
with \code{\link[=pairs.tarnwick_result]{pairs}}, \code{\link{similarity}},
\code{\link{classes}}, \code{\link{phones}}, \code{\link{unusable}} and
the look-ups \code{\link{sim}}, \code{\link{phones_with}} and
\code{\link{describe}}.
Its element \code{inventory} is the inventory's name as given (empty for
symbols), \code{tables} the chart and the files read, \code{n_classes} the
number of classes, \code{shared} and \code{total} square integer matrices
of the counts (made when read), and \code{warnings} the warnings as a data
frame (file, line, column, message, severity).

The result keeps the core's computation and makes its frames only when
asked, so that many results take little memory. Saved with \code{saveRDS}
and read back, it is written and read as its pairs and classes: its frames,
matrices and \code{sim} are the same, while \code{\link{write_exports}},
\code{\link{phones_with}} and \code{\link{describe}} need it computed
again.
}
\seealso{\code{\link{calc_many}} for many inventories at once,
\code{\link{tarnwick_chart}} for a chart read once for many calls.}
\examples{
english <- calc(system.file("examples", "english.inv", package = "tarnwick"))
english
similarity(english)["p", c("b", "t")]

# Phones as symbols, with the PHOIBLE chart.
calc(c("p", "b", "m", "t", "d", "n"), chart = "phoible")
}
