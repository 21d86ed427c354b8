\name{features}
\alias{features}
\title{Each phone's feature values}
\description{
Every phone's value for every feature of the chart once its diacritics have
had their effects, as \code{tarnwick features --matrix} prints them: to see
why two phones fall together.
}
\usage{
features(inventory, chart = default_chart(), features = NULL, diacritics = NULL,
         numeric = FALSE)
}
\arguments{
  \item{inventory, chart, features, diacritics}{as for \code{\link{calc}}
    (\code{chart} a name or a chart of \code{\link{tarnwick_chart}}).}
  \item{numeric}{give a numeric matrix instead of a data frame.}
}
\value{
A data frame with the phones' \code{symbol} and \code{label} and one
column per feature holding \code{"+"}, \code{"-"} or \code{"0"}; or, with
\code{numeric = TRUE}, an integer matrix of +1, -1 and 0, phones (named by
symbol) by features.
}
\examples{
features(c("p", "b", "m"))[, 1:8]
features(c("p", "b", "m"), numeric = TRUE)[, c("voice", "nasal", "labial")]
}
