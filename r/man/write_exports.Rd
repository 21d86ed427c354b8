\name{write_exports}
\alias{write_exports}
\alias{exports}
\title{The command line's files of a result}
\description{
Writes a result of \code{\link{calc}} (or one of \code{calc_many()}'s
\code{$results}) as the files \code{tarnwick calc} writes, byte for byte:
the class report (\code{.sbs}), the similarity table (\code{.stb}) and the
exports its options add. \code{exports()} lists them, as the core lists
them for every front end.
}
\usage{
write_exports(result, dir, exports = NULL, cluster = FALSE)
exports()
}
\arguments{
  \item{result}{a result of \code{\link{calc}}.}
  \item{dir}{the folder to write into; it is made, with the folders it is
    in, when missing.}
  \item{exports}{the ids of the exports to write (\code{exports()$id});
    \code{NULL}, the default, writes every one.}
  \item{cluster}{order the heat map's phones by average-linkage clustering,
    similar phones side by side, as \code{--cluster} does; it needs an
    export whose phones it orders (\code{exports()$clustered}).}
}
\value{
\code{write_exports} returns, invisibly, the paths written, named by the
exports' ids. Each file is named as the command line names it: the
inventory's file name with \code{.inv} replaced by the export's extension
(\code{english.sbs}, \code{english.pairs.csv}); symbols given as a vector
are named by their name in \code{calc_many}, and unnamed ones can't be
written into a folder. A file replaces an earlier one of its name only once
it is complete.

\code{exports()} returns a data frame with a row per export, in the
command line's order: \code{id}, \code{flag} (the command line's option;
empty for the class report and the similarity table, which \code{calc}
always writes), \code{extension}, \code{media_type}, \code{columns} (a
long table's columns, comma-separated; empty for other files),
\code{clustered} (\code{cluster = TRUE} orders its phones), \code{picture}
(a picture rather than a table) and \code{contents} (what it holds).
}
\details{
The similarity table writes its ratios with R's decimal point, a full
stop, as the command line does in the C locale.
}
\examples{
english <- calc(system.file("examples", "english.inv", package = "tarnwick"))
exports()[, c("id", "extension")]
folder <- file.path(tempdir(), "english")
write_exports(english, folder, exports = c("report", "pairs_csv", "heatmap"), cluster = TRUE)
list.files(folder)
}
