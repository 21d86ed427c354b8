// ResultHandle: a computed Result held for R in a vector of no element, which
// saveRDS() writes as the plain lists of its pairs and classes (ResultData),
// so that a result read back still answers pairs() and classes() without the
// core, while one in memory keeps nothing but the core's result.
#pragma once

#include "api/Result.h"

#include <cpp11/R.hpp>

#include <R_ext/Rdynload.h>

namespace tarnwick::r {

// Registers the handle's class with R; called once as the package loads.
void RegisterResultHandle(DllInfo* dll);

// The result, moved into a new handle.
SEXP HandleOf(Result result);

// The result a handle holds; nullptr for anything else (a result read back
// holds the lists it was saved as).
const Result* HeldResult(SEXP handle);

// As HeldResult, throwing std::invalid_argument when there is no result.
const Result& ResultOf(SEXP handle);

} // namespace tarnwick::r
