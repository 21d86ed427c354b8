\name{tarnwick-conditions}
\alias{tarnwick-conditions}
\alias{tarnwick_error}
\alias{tarnwick_file_error}
\alias{tarnwick_class_limit}
\alias{tarnwick_too_many_classes}
\alias{tarnwick_nothing_usable}
\alias{tarnwick_usage_error}
\alias{tarnwick_not_found}
\alias{tarnwick_warning}
\alias{tarnwick_unusable_symbols}
\alias{tarnwick_input_warning}
\alias{tarnwick_not_checked}
\alias{tarnwick_not_computed}
\title{The package's errors and warnings}
\description{
Every error the package signals has the class \code{tarnwick_error}, every
warning \code{tarnwick_warning}, and each a class of its own, for
\code{tryCatch()} and \code{withCallingHandlers()}. The message is the
sentence the command line prints.
}
\section{Errors}{
\describe{
  \item{\code{tarnwick_file_error}}{a file that can't be read or is cut
    short, a diacritic table made for another chart, an unknown chart name.
    Fields: \code{file} (as named, \code{NA} when no file applies),
    \code{line} and \code{column} (0 when none applies), \code{number} (53
    file not found, 62 the file ends too soon, 70 permission denied, 52 no
    such chart, ...), \code{kind} (the kind of error by the name every front
    end gives it: \code{"FILE_NOT_FOUND"}, \code{"INPUT_PAST_END"},
    \code{"PERMISSION_DENIED"}, \code{"BAD_FILE_NAME"}, ...), \code{detail}
    (the message without the place).}
  \item{\code{tarnwick_class_limit}}{the search passed \code{max_classes}
    and stopped; not a file error. Fields: \code{inventory}, \code{limit},
    \code{kind} (\code{"CLASS_LIMIT"}). Also of the class
    \code{tarnwick_too_many_classes}, its name in earlier versions.}
  \item{\code{tarnwick_nothing_usable}}{no symbol of the inventory can be
    used as a phone. Fields: \code{inventory} (\code{NA} for symbols given
    as a vector), \code{unusable} (a data frame as \code{\link{unusable}}
    gives), \code{kind} (\code{"INVALID_FILE_FORMAT"}, as every front end
    names it).}
  \item{\code{tarnwick_not_found}}{\code{\link{sim}},
    \code{\link{phones_with}}, \code{\link{describe}}: a phone or a feature
    value named that the result has not (\code{"no phone 'q' in
    english.inv"}).}
  \item{\code{tarnwick_usage_error}}{an argument of the wrong kind.}
}
An interrupt (Ctrl-C) is R's own \code{interrupt} condition.
}
\section{Warnings}{
\describe{
  \item{\code{tarnwick_unusable_symbols}}{symbols left out; field
    \code{unusable}.}
  \item{\code{tarnwick_input_warning}}{phones listed twice or alike in every
    feature, values of a table that store nothing; field \code{findings}.}
  \item{\code{tarnwick_not_checked}}{\code{\link{check}}: a table cut short
    left the rest unchecked.}
  \item{\code{tarnwick_not_computed}}{\code{\link{calc_many}}: inventories
    that were not computed; field \code{failures}.}
}
}
\examples{
error <- tryCatch(calc("no-such-file.inv"), tarnwick_file_error = identity)
error$file
error$number
conditionMessage(error)
}
