#include "ResultHandle.h"

#include "ResultLists.h"

#include <cpp11/declarations.hpp>
#include <cpp11/external_pointer.hpp>

#include <R_ext/Altrep.h>

#include <stdexcept>

namespace tarnwick::r {
namespace {

// Set once, as the package loads, and only read after.
R_altrep_class_t handleClass;

R_xlen_t HandleLength(SEXP) {
    return 0;
}

// A vector of no element has no cell to point at; R asks anyway when it copies one.
void* HandleCells(SEXP, Rboolean) {
    static Rbyte none = 0;
    return &none;
}

const void* HandleCellsOrNull(SEXP) {
    return nullptr;
}

// The result never changes, so a copy may be the handle itself.
SEXP HandleCopy(SEXP handle, Rboolean) {
    return handle;
}

Rboolean HandleInspect(SEXP handle, int, int, int, void (*)(SEXP, int, int, int)) {
    Rprintf(" tarnwick result%s\n", HeldResult(handle) == nullptr ? " (none)" : "");
    return TRUE;
}

SEXP HandleSavedState(SEXP handle) {
    BEGIN_CPP11
    const Result* result = HeldResult(handle);
    return result == nullptr ? R_NilValue : ResultData(*result);
    END_CPP11
}

// Read back, the handle is the lists it was saved as.
SEXP HandleReadBack(SEXP, SEXP state) {
    return state;
}

} // namespace

void RegisterResultHandle(DllInfo* dll) {
    handleClass = R_make_altraw_class("tarnwick_result_handle", "tarnwick", dll);
    R_set_altrep_Length_method(handleClass, HandleLength);
    R_set_altvec_Dataptr_method(handleClass, HandleCells);
    R_set_altvec_Dataptr_or_null_method(handleClass, HandleCellsOrNull);
    R_set_altrep_Duplicate_method(handleClass, HandleCopy);
    R_set_altrep_Inspect_method(handleClass, HandleInspect);
    R_set_altrep_Serialized_state_method(handleClass, HandleSavedState);
    R_set_altrep_Unserialize_method(handleClass, HandleReadBack);
}

SEXP HandleOf(Result result) {
    // Protected by the pointer until the handle holds it.
    const cpp11::external_pointer<Result> held(new Result(std::move(result)));
    return R_new_altrep(handleClass, held, R_NilValue);
}

const Result* HeldResult(SEXP handle) {
    if (!ALTREP(handle) || !R_altrep_inherits(handle, handleClass))
        return nullptr;
    return static_cast<const Result*>(R_ExternalPtrAddr(R_altrep_data1(handle)));
}

const Result& ResultOf(SEXP handle) {
    const Result* result = HeldResult(handle);
    if (result == nullptr)
        throw std::invalid_argument("the result no longer holds its classes (was it saved and read back?): "
                                    "compute it again");
    return *result;
}

} // namespace tarnwick::r
