// FieldWriter: texts written as fields that InputFile reads back unchanged.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarnwick {

// Why no field can hold the text ("it holds a double quote", "it holds a line
// break": a quoted field ends at the next quote, and a line end ends any other
// field); nothing when one can.
std::optional<std::string> FieldProblem(std::string_view text);

// The text as a field: in double quotes when it is empty, holds a comma, has
// spaces or tabs at its edges, or begins with a byte-order mark, which an
// unquoted field would lose; else as it is. The text must have no
// FieldProblem.
std::string WrittenField(std::string_view text);

} // namespace tarnwick
