/*
 * Wraps an InputFile so each field carries the line and column it began at, and remembers where
 * the last field ended so an early end of file can be placed just after it.
 */
#include "tables/FieldCursor.h"

#include "text/TextCodec.h"

namespace tarnwick {

std::string CutShort::Message() const {
    return explanation.empty() ? "the file ends before " + expected : explanation;
}

FileError CutShort::Error() const {
    if (explanation.empty())
        return {ErrorKind::InputPastEnd, fileName, line, Message()};
    return {ErrorKind::InputPastEnd, fileName, line, column, Message()};
}

std::optional<Field> FieldCursor::Next() {
    if (file_.AtEndOfFile())
        return std::nullopt;
    Field field{file_.ReadField(), file_.FieldLine(), file_.FieldColumn()};
    lastLine_ = field.line;
    lastEndColumn_ = field.column + static_cast<int>(CharacterCount(field.text));
    return field;
}

CutShort FieldCursor::EndsBefore(std::string expected) const {
    const int line = file_.Line();
    // When the last field ended on an earlier line, the file ends at the start of its current
    // line, so the column is 1.
    return {FileName(), line, lastLine_ == line ? lastEndColumn_ : 1, std::move(expected), {}};
}

} // namespace tarnwick
