\name{calc_many}
\alias{calc_many}
\alias{pairs.tarnwick_many}
\alias{similarity.tarnwick_many}
\alias{classes.tarnwick_many}
\alias{phones.tarnwick_many}
\alias{unusable.tarnwick_many}
\alias{print.tarnwick_many}
\alias{[[.tarnwick_many}
\title{Many inventories against one chart}
\description{
Reads the chart and its table once and computes every inventory against
them, \code{jobs} at a time on threads of their own, as \code{tarnwick calc
-j} does. The results are read as long data frames with an
\code{inventory} column.
}
\usage{
calc_many(files, chart = default_chart(), features = NULL, diacritics = NULL,
          jobs = NULL, max_classes = NULL, progress = interactive(),
          catalogue = NULL, name_by = NULL, threads = NULL)
\method{pairs}{tarnwick_many}(x, both_directions = FALSE, unordered = FALSE, ...)
\method{similarity}{tarnwick_many}(x, ...)
\method{classes}{tarnwick_many}(x, ...)
\method{phones}{tarnwick_many}(x, ...)
\method{unusable}{tarnwick_many}(x, ...)
\method{print}{tarnwick_many}(x, ...)
\method{[[}{tarnwick_many}(x, i, ...)
}
\arguments{
  \item{files}{inventory files as a character vector; or a list of
    inventories, each as \code{\link{calc}} takes one (a file, a connection,
    symbols). Names given (a list's or a vector's) name the inventories;
    without one, a file is named by its path as given (a file connection
    too), anything else \code{"inventory N"}, N its place from 1; with
    \code{catalogue} or \code{name_by}, a file as \code{name_by} says. A vector of
    symbols is named so in messages and in \code{unusable()}'s \code{file}
    as well.}
  \item{chart, features, diacritics, max_classes}{as for \code{\link{calc}}
    (\code{chart} a name or a chart of \code{\link{tarnwick_chart}});
    \code{max_classes} holds for each inventory.}
  \item{jobs}{how many inventories are computed at once; default: one per
    core of the machine, as the command line counts them.}
  \item{threads}{threads for each inventory's search and pair counts;
    default: the cores the inventories computed at once leave, as the
    command line's \code{--threads}.}
  \item{progress}{show a progress bar on stderr.}
  \item{catalogue}{the table of inventories \code{tarnwick import phoible}
    writes beside them (\code{inventories.tsv}: id, glottocode, iso639_3,
    language, source, file), which gives each file it lists (found by its
    name, without its folder) a PHOIBLE id, Glottocode, ISO 639-3 code,
    language and source; \code{\link{write_sqlite}} stores them.}
  \item{name_by}{what names a file not named in \code{files}: the
    catalogue's \code{"id"}, \code{"glottocode"} or \code{"language"}, or
    \code{"file"}, the file's name less its folder and \code{.inv} (the
    default when a catalogue is given). A file the catalogue lacks, or whose
    field is empty, is named by its file's name. Two inventories may get one
    name (PHOIBLE has several of many languages): \code{many[[name]]} is the
    first.}
  \item{x}{a result of \code{calc_many}.}
  \item{both_directions, unordered}{as for \code{\link{pairs.tarnwick_result}}.}
  \item{i}{an inventory's name, or its place among those computed.}
  \item{...}{not used.}
}
\details{
An inventory that can't be computed (a file that can't be read, no usable
symbol, a search past \code{max_classes}) does not stop the others: it is
left out of the results, listed in the element \code{failures}, and warned
about (class \code{tarnwick_not_computed}). The symbols left out of every
inventory, of one not computed because none was usable too, are warned about
once (class \code{tarnwick_unusable_symbols}). Ctrl-C stops them all.
}
\value{
An object of class \code{tarnwick_many}: \code{results}, the
\code{tarnwick_result} of each inventory computed, in the order given, and
\code{inventories}, their names (\code{many[["english"]]} is the result
of the one named so); \code{failures}, a data frame (\code{inventory},
\code{failure}: one of \code{"file"}, \code{"nothing_usable"},
\code{"class_limit"}, \code{"interrupted"}, \code{"other"}; \code{kind},
the kind of error as every front end names it: \code{"FILE_NOT_FOUND"},
\code{"INVALID_FILE_FORMAT"} when nothing was usable, \code{"CLASS_LIMIT"}
...; \code{message}); \code{tables}; and the run's records, which
\code{\link[=inventories]{summary}} and \code{\link{write_sqlite}} read.
\code{pairs}, \code{classes},
\code{phones} and \code{unusable} give the frames of
\code{\link{pairs.tarnwick_result}} and the others, one inventory after the
other, with the inventory's name as first column; \code{unusable} also the
symbols of an inventory not computed because none was usable. A frame with
no row keeps its columns and their types, so that frames of several calls
bind together. In these frames the \code{inventory} column and the phones'
symbols and labels (\code{a}, \code{b}, \code{a_label}, \code{b_label},
\code{symbol}, \code{label}, \code{member}, \code{member_label}) are
factors, which keep each text once however many rows repeat it: a corpus
repeats a few thousand symbols over millions of rows. Their levels are the
texts in the order first met, the inventories' in the order given, and the
phones' columns of a frame share theirs, so that \code{a == b} compares
them; \code{as.character()} gives the texts. \code{pairs} reads the counts
of each result without making its classes. \code{similarity} gives a list
of matrices named by inventory; \code{\link{sim}} one pair's similarity in
each inventory that has both phones. \code{print} shows how many inventories were computed and not,
their phones, their pairs (the rows \code{pairs} gives) and classes.
}
\examples{
files <- list.files(system.file("examples", package = "tarnwick"), full.names = TRUE)
many <- calc_many(files, jobs = 2, progress = FALSE)
many
p <- pairs(many, unordered = TRUE)
p[p$a == "b" & p$b == "p", c("inventory", "shared", "total", "similarity")]
sim(many, "p", "b")
}
