// RInputs: the package's arguments, as its R functions hand them over, made
// into the core's inputs: a table or an inventory as a file or as the text of
// a connection, an inventory as symbols, and the places of the bundled tables.
#pragma once

#include "api/Compute.h"
#include "api/InputSource.h"
#include "api/TableChoice.h"

#include <cpp11/list.hpp>

#include <string>
#include <vector>

namespace tarnwick::r {

// How messages name the arguments that name the tables.
inline const TableOptionNames kOptionNames{"features =", "diacritics =", ""};

// An input as R/inputs.R shapes it: list(path = "x.inv") or
// list(text = <raw UTF-8 or Windows-1252 bytes>, name = "what messages call it").
InputSource SourceOf(const cpp11::list& input);

// An inventory: an input as above, or list(symbols = <UTF-8 strings>), with
// name = what messages call them, when they have a name.
InventoryInput InventoryOf(const cpp11::list& input);

// The tables asked for: the bundled chart's name, and features and diacritics
// each NULL (the chart's) or an input.
TableChoice ChoiceOf(SEXP chart, SEXP features, SEXP diacritics);

// Where the bundled tables are looked for: the package's own folder of tables
// (system.file("tables", package = "tarnwick")), then $TARNWICK_DATA.
std::vector<std::string> PlacesOf(SEXP folder);

// A string argument of length one, as UTF-8.
std::string StringOf(SEXP value);

} // namespace tarnwick::r
