\name{calc_many}
\alias{calc_many}
\alias{pairs.tarnwick_many}
\alias{similarity.tarnwick_many}
\alias{classes.tarnwick_many}
\alias{phones.tarnwick_many}
\alias{unusable.tarnwick_many}
\alias{print.tarnwick_many}
\title{Many inventories against one chart}
\description{
Reads the chart and its table once and computes every inventory against
them, \code{jobs} at a time on threads of their own, as \code{tarnwick calc
-j} does. The results are read as long data frames with an
\code{inventory} column.
}
\usage{
calc_many(files, chart = default_chart(), features = NULL, diacritics = NULL,
          jobs = NULL, max_classes = NULL, progress = interactive())
\method{pairs}{tarnwick_many}(x, ...)
\method{similarity}{tarnwick_many}(x, ...)
\method{classes}{tarnwick_many}(x, ...)
\method{phones}{tarnwick_many}(x, ...)
\method{unusable}{tarnwick_many}(x, ...)
\method{print}{tarnwick_many}(x, ...)
}
\arguments{
  \item{files}{inventory files as a character vector; or a list of
    inventories, each as \code{\link{calc}} takes one (a file, a connection,
    symbols); a list's names name its symbol vectors.}
  \item{chart, features, diacritics, max_classes}{as for \code{\link{calc}};
    \code{max_classes} holds for each inventory.}
  \item{jobs}{how many inventories are computed at once; default: one per
    core (\code{parallel::detectCores()}).}
  \item{progress}{show a progress bar on stderr.}
  \item{x}{a result of \code{calc_many}.}
  \item{...}{not used.}
}
\details{
An inventory that can't be computed (a file that can't be read, no usable
symbol, a search past \code{max_classes}) does not stop the others: it is
left out of the results, listed in the element \code{failures}, and warned
about (class \code{tarnwick_not_computed}). Ctrl-C stops them all.
}
\value{
An object of class \code{tarnwick_many}: \code{results}, the
\code{tarnwick_result} of each inventory computed, in the order given;
\code{failures}, a data frame (\code{inventory}, \code{failure}: one of
\code{"file"}, \code{"nothing_usable"}, \code{"class_limit"},
\code{"interrupted"}, \code{"other"}; \code{message}); and \code{tables}.
\code{pairs}, \code{classes}, \code{phones} and \code{unusable} give the
frames of \code{\link{pairs.tarnwick_result}} and the others, one inventory
after the other, with the inventory's name (its file as given) as first
column; \code{similarity} a list of matrices named by inventory.
}
\examples{
files <- list.files(system.file("examples", package = "tarnwick"), full.names = TRUE)
many <- calc_many(files, jobs = 2, progress = FALSE)
many
p <- pairs(many)
p[p$a == "p" & p$b == "b", c("inventory", "shared", "total", "similarity")]
}
