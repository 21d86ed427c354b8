#include "tables/FieldWriter.h"

#include "text/Blank.h"

namespace tarnwick {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

} // namespace

std::optional<std::string> FieldProblem(std::string_view text) {
    if (text.find('"') != std::string_view::npos)
        return "it holds a double quote";
    if (text.find_first_of("\r\n") != std::string_view::npos)
        return "it holds a line break";
    return std::nullopt;
}

std::string WrittenField(std::string_view text) {
    // A byte-order mark that begins a file is dropped as the file is decoded.
    const bool quoted = text.empty() || text.find(',') != std::string_view::npos || IsBlank(text.front()) ||
                        IsBlank(text.back()) || text.starts_with(kByteOrderMark);
    return quoted ? "\"" + std::string(text) + "\"" : std::string(text);
}

} // namespace tarnwick
