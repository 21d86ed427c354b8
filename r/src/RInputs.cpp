/*
 * Builds the core's input objects from the lists and strings the R side passes. SourceOf picks a
 * file when the list has a path, and otherwise copies the raw text bytes one by one into a
 * std::string. InventoryOf wraps such a source unless a symbols vector is present.
 */
#include "RInputs.h"

#include "tables/TablePlaces.h"

#include <cpp11/as.hpp>
#include <cpp11/raws.hpp>
#include <cpp11/strings.hpp>

namespace tarnwick::r {

std::string StringOf(SEXP value) {
    return cpp11::as_cpp<std::string>(value);
}

InputSource SourceOf(const cpp11::list& input) {
    // path takes precedence, so a list holding both path and text is read as the file.
    if (input.contains("path"))
        return InputSource::File(StringOf(input["path"]));
    const cpp11::raws bytes(input["text"]);
    std::string text(bytes.size(), '\0');
    for (R_xlen_t i = 0; i < bytes.size(); ++i)
        text[static_cast<std::size_t>(i)] = static_cast<char>(bytes[i]);
    return InputSource::Text(std::move(text), StringOf(input["name"]));
}

InventoryInput InventoryOf(const cpp11::list& input) {
    if (!input.contains("symbols"))
        return InventoryInput::From(SourceOf(input));
    const cpp11::strings given(input["symbols"]);
    std::vector<std::string> symbols;
    symbols.reserve(static_cast<std::size_t>(given.size()));
    for (const cpp11::r_string symbol : given)
        symbols.emplace_back(symbol);
    // A symbols list without a name gets an empty name.
    return InventoryInput::Symbols(std::move(symbols), input.contains("name") ? StringOf(input["name"]) : "");
}

TableChoice ChoiceOf(SEXP chart, SEXP features, SEXP diacritics) {
    TableChoice choice;
    choice.chart = StringOf(chart);
    if (features != R_NilValue)
        choice.features = SourceOf(cpp11::list(features));
    if (diacritics != R_NilValue)
        choice.diacritics = SourceOf(cpp11::list(diacritics));
    return choice;
}

std::vector<std::string> PlacesOf(SEXP folder) {
    return TablePlaces(StringOf(folder));
}

} // namespace tarnwick::r
