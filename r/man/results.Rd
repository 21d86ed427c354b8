\name{results}
\alias{pairs.tarnwick_result}
\alias{similarity}
\alias{similarity.tarnwick_result}
\alias{classes}
\alias{classes.tarnwick_result}
\alias{phones}
\alias{phones.tarnwick_result}
\alias{unusable}
\alias{unusable.tarnwick_result}
\alias{print.tarnwick_result}
\title{What a calculation found}
\description{
The pairs, the similarity matrix, the natural classes, the phones and the
symbols left out of a result of \code{\link{calc}}, as data frames and a
matrix. For a result of \code{\link{calc_many}} see
\code{\link{pairs.tarnwick_many}}.
}
\usage{
\method{pairs}{tarnwick_result}(x, both_directions = FALSE, unordered = FALSE, ...)
similarity(x, ...)
\method{similarity}{tarnwick_result}(x, ...)
classes(x, ...)
\method{classes}{tarnwick_result}(x, ...)
phones(x, ...)
\method{phones}{tarnwick_result}(x, ...)
unusable(x, ...)
\method{unusable}{tarnwick_result}(x, ...)
\method{print}{tarnwick_result}(x, ...)
}
\arguments{
  \item{x}{a result of \code{\link{calc}}.}
  \item{both_directions}{\code{pairs}: also a row for (b, a) after each
    phone's rows, so that every phone's pairs are those whose \code{a} it
    is.}
  \item{unordered}{\code{pairs}: the same rows, each pair's phones in
    code-point order of their symbols: \code{a} and \code{b} (with their
    labels) swapped where \code{b}'s symbol comes first, so that a filter
    \code{a == "b" & b == "p"} finds the pair whichever phone the inventory
    lists first. Code-point order is the order of the characters' numbers
    (of UTF-8's bytes), whatever the locale: \code{"a" < "b" < "p" < "t"
    < "t\\u032a" < "\\u0294"}. Not with \code{both_directions}.}
  \item{...}{not used.}
}
\value{
\describe{
  \item{\code{pairs}}{one row per pair of phones, the earlier of the
    inventory first, in the order of the similarity table: \code{a},
    \code{b} (the symbols as the inventory writes them), \code{shared} (the
    classes holding both), \code{total} (the classes holding at least one),
    \code{similarity} (shared / total in double precision; \code{NaN} when
    no class holds either phone), \code{a_label} and \code{b_label} (the
    program's labels, as the class report writes them). The same columns and
    rows as \code{tarnwick calc --pairs-csv}: each pair once, unless
    \code{both_directions}; with \code{unordered}, the phones of each row
    in code-point order.}
  \item{\code{similarity}}{the square matrix of similarities, its rows and
    columns named by the phones' symbols, 1 on the diagonal.}
  \item{\code{classes}}{the natural classes in long form, the columns and
    rows of \code{tarnwick calc --classes-tsv}: \code{class} (numbered in
    the order found), \code{size} (the number of feature values that define
    it, not of its members), \code{n_members}, \code{feature_values} (joined
    by spaces: \code{"+voice -nasal"}), \code{member} and
    \code{member_label}; one row per member. A class without members keeps
    one row, its member and member label \code{NA} (the empty field of
    \code{--classes-tsv}) and \code{n_members} 0.}
  \item{\code{phones}}{the phones in inventory order: \code{symbol} as
    written, \code{label}.}
  \item{\code{unusable}}{the symbols left out: \code{symbol}, \code{file},
    \code{line}, \code{column} and \code{reason}. For symbols given as a
    vector, \code{file} is \code{NA}, \code{line} the position and
    \code{column} 0.}
}
\code{print} shows the inventory, the numbers of phones and classes, and
the five most similar pairs.
}
\examples{
english <- calc(system.file("examples", "english.inv", package = "tarnwick"))
p <- pairs(english)
p[p$a == "p" & p$b \%in\% c("b", "t"), ]
heatmap(similarity(english), symm = TRUE)
cl <- classes(english)
table(tapply(cl$n_members, cl$class, `[`, 1))
}
