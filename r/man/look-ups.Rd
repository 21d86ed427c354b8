\name{look-ups}
\alias{sim}
\alias{sim.tarnwick_result}
\alias{sim.tarnwick_many}
\alias{phones_with}
\alias{phones_with.tarnwick_result}
\alias{phones_with.tarnwick_many}
\alias{describe}
\alias{describe.tarnwick_result}
\alias{print.tarnwick_description}
\title{A pair's similarity, the phones feature values pick out, and natural classes}
\description{
\code{sim} gives the similarity of two phones named in either order;
\code{phones_with} the phones that have every one of some feature values,
which matches alike phones written differently (\code{"t"} and the dental
\code{"t\\u032a"});
\code{describe} whether phones form a natural class, and if not the
smallest class that holds them.
}
\usage{
sim(x, a, b, ...)
\method{sim}{tarnwick_result}(x, a, b, ...)
\method{sim}{tarnwick_many}(x, a, b, ...)
phones_with(x, values, ...)
\method{phones_with}{tarnwick_result}(x, values, ...)
\method{phones_with}{tarnwick_many}(x, values, ...)
describe(x, phones, ...)
\method{describe}{tarnwick_result}(x, phones, ...)
\method{print}{tarnwick_description}(x, ...)
}
\arguments{
  \item{x}{a result of \code{\link{calc}}, or of \code{\link{calc_many}}
    (\code{describe}: of \code{calc}, or one of \code{calc_many}'s
    results); \code{print}: a description.}
  \item{a, b}{two phones, each one string: the symbol as the inventory
    writes it, else the label, in any canonically equivalent spelling
    (\code{"\\u00e3"} or \code{"a\\u0303"}). A name two phones have names the
    first.}
  \item{values}{feature values as the class report names them:
    \code{c("-voice", "-continuant", "+coronal", "+anterior")}; U+2212
    MINUS SIGN is taken for \code{-}.}
  \item{phones}{the phones' symbols or labels, in any order; a name two
    phones have names both.}
  \item{...}{not used.}
}
\value{
\describe{
  \item{\code{sim}}{of a result, the similarity of the two phones (shared /
    total; \code{NaN} when no class holds either, 1 for a phone with
    itself), the same in either order. Of many results, a named vector of it
    for each inventory that has both phones, named by the inventory.}
  \item{\code{phones_with}}{the phones that have every value, in inventory
    order: a frame of \code{symbol} and \code{label}, as
    \code{\link{phones}} gives them; of many results headed by the
    inventory, with the factors of \code{\link{calc_many}}'s frames.}
  \item{\code{describe}}{an object of class \code{tarnwick_description}:
    \code{phones}, those asked about in inventory order, each once;
    \code{natural}, whether a class holds exactly them; \code{class}, that
    class's number (as \code{\link{classes}} numbers them) or else the
    number of the class with the fewest phones that holds them all
    (\code{NA} when none does); \code{members}, that class's phones;
    \code{added}, those it holds beyond the ones asked about; and
    \code{definitions}, a list of every shortest definition of the class,
    each a vector of feature values that picks out exactly its phones.
    It prints as sentences.}
}
}
\details{
A name no phone has, or a value no feature of the chart has, is an error of
class \code{tarnwick_not_found}. \code{phones_with} and \code{describe} ask
the computed result, which a result saved with \code{saveRDS} and read back
no longer holds (compute it again); \code{sim} of such a result finds
phones only as they are written.
}
\examples{
files <- system.file("examples", c("english.inv", "hindi.inv", "turkish.inv"), package = "tarnwick")
many <- suppressWarnings(calc_many(files, progress = FALSE))
sim(many, "b", "p")
phones_with(many, c("-voice", "-continuant", "+coronal", "+anterior"))
describe(many[[1]], c("p", "t", "k"))
}
