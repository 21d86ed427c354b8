/*
 * Quotes text as a CSV or TSV field only when it needs it; both use Quoted, which wraps the text
 * in double quotes and doubles each inner quote, so a"b becomes "a""b".
 */
#include "exports/QuotedFields.h"

#include "text/Blank.h"

namespace tarnwick {
namespace {

std::string Quoted(std::string_view text) {
    std::string field = "\"";
    for (const char c : text) {
        if (c == '"')
            field += '"';
        field += c;
    }
    return field + '"';
}

} // namespace

std::string CsvField(std::string_view text) {
    // In CSV, a blank at either end, as IsBlank judges it, also forces quotes; the empty text is
    // never quoted.
    const bool needsQuotes = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                             (!text.empty() && (IsBlank(text.front()) || IsBlank(text.back())));
    return needsQuotes ? Quoted(text) : std::string(text);
}

std::string TsvField(std::string_view text) {
    return text.find_first_of("\t\"\r\n") != std::string_view::npos ? Quoted(text) : std::string(text);
}

} // namespace tarnwick
