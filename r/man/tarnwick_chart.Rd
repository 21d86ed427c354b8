\name{tarnwick_chart}
\alias{tarnwick_chart}
\alias{print.tarnwick_chart}
\title{A chart loaded once for many calls}
\description{
Reads a feature chart and its diacritic table once, for any number of calls
of \code{\link{calc}}, \code{\link{calc_many}}, \code{\link{features}} and
\code{\link{check}}, which take it as their \code{chart}. Naming a chart in
each call reads its tables again each time; \code{lapply(files, calc, chart
= chart)} reads them once.
}
\usage{
tarnwick_chart(chart = default_chart(), features = NULL, diacritics = NULL)
\method{print}{tarnwick_chart}(x, ...)
}
\arguments{
  \item{chart, features, diacritics}{the tables, as for \code{\link{calc}}.}
  \item{x}{a chart of \code{tarnwick_chart}.}
  \item{...}{not used.}
}
\details{
Fields of the tables that store nothing are warned about once, here
(\code{tarnwick_input_warning}), and not by the calls given the chart. A
call given the chart takes no \code{features} or \code{diacritics} beside
it. The chart lives in memory only: saved with \code{saveRDS} and read back,
it holds no tables, and a call given it asks for it to be made again.
}
\value{
An object of class \code{tarnwick_chart}: \code{tables}, the chart's name and
the files read, as a result's \code{tables}; and the loaded tables.
}
\examples{
chart <- tarnwick_chart("phoible")
chart
files <- list.files(system.file("examples", package = "tarnwick"), full.names = TRUE)
results <- suppressWarnings(lapply(files, calc, chart = chart))
}
