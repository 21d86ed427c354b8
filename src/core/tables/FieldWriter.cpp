#include "FieldWriter.h"

namespace tarnwick {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

std::optional<std::string> FieldProblem(std::string_view text) {
    if (text.find('"') != std::string_view::npos)
        return "it holds a double quote";
    if (text.find_first_of("\r\n") != std::string_view::npos)
        return "it holds a line break";
    return std::nullopt;
}

std::string WrittenField(std::string_view text) {
    const bool quoted =
        text.empty() || text.find(',') != std::string_view::npos || IsBlank(text.front()) || IsBlank(text.back());
    return quoted ? "\"" + std::string(text) + "\"" : std::string(text);
}

} // namespace tarnwick
