\name{bundled_charts}
\alias{bundled_charts}
\alias{default_chart}
\title{The bundled feature charts}
\description{
The names the argument \code{chart} takes, and the one every function reads
when none is named (\code{default_chart()}). \code{"default"} is the chart of
28 features the command line reads when none is named; \code{"phoible"}
has PHOIBLE's 37 features. Each comes with its diacritic table. The files
are in \code{system.file("tables", package = "tarnwick")}; the environment
variable \code{TARNWICK_DATA} names a folder looked in after it.
}
\usage{
bundled_charts()
default_chart()
}
\value{A character vector; for \code{default_chart()}, one name.}
\examples{
bundled_charts()
default_chart()
}
