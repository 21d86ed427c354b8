// SymbolHints: what a person most likely meant by a symbol that can't be used,
// or by a value field of a chart or diacritic table that stores nothing.
#pragma once

#include "base/Tables.h"

#include "phonecodes/EncodePhone.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace tarnwick {

// A hint for an unusable symbol, or "" when there is none worth giving:
// a keyboard look-alike of a character the tables use ("k'" for "kʼ", "a:"
// for "aː", ASCII g for ɡ, the under-tie for the tie bar), given only when the
// symbol so written can be used; or, for a precomposed letter, what its
// decomposed spelling lacks.
// `reserved` are the words the symbol's file gives a meaning of their own
// (its markers): one of them in other letter case is hinted at first.
std::string SymbolHint(const Tables& tables, const std::string& symbol,
                       std::span<const std::string_view> reserved = {});

// Why the symbol can't be used, and what was most likely meant:
// "character U+0027 APOSTROPHE is no diacritic; write 'kʼ': ..."; a mark
// read with a diacritic table that defines none says so and names the table.
std::string UnusableReason(const Tables& tables, const std::string& symbol, const Encoding& encoding,
                           std::span<const std::string_view> reserved = {});

// A hint for a value field that stores nothing, or "" when there is none worth
// giving: a character typed for the one a value token is written with (a
// word processor's minus sign U+2212 or en dash U+2013 for "-", the fullwidth
// plus U+FF0B for "+"), given only when `stores` takes the field so written:
// "write '-': U+2212 MINUS SIGN looks like U+002D HYPHEN-MINUS".
std::string ValueHint(const std::string& field, const std::function<bool(const std::string&)>& stores);

} // namespace tarnwick
