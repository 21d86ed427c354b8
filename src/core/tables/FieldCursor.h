// FieldCursor: the fields of an input file with their places, and where the
// file ends when it ends too soon; what the three format readers walk.
#pragma once

#include "base/FileError.h"
#include "tables/InputFile.h"

#include <optional>
#include <string>

namespace tarnwick {

// A field with the line and column (from 1) where it began.
struct Field {
    std::string text;
    int line = 0;
    int column = 0;
};

// A file that ends before what its reader still expected: the one fatal
// problem of an input file. The place is the line the file ends on and, when
// the last field stood on it, the column just after that field.
struct CutShort {
    std::string fileName;
    int line = 0;
    int column = 0;
    std::string expected; // "NoMoreSegments", "the record of segment 'p' is complete"
    // Set by a reader that can tell why: the whole sentence, the place then
    // being the field the problem began at.
    std::string explanation;

    // "the file ends before NoMoreSegments", or the explanation
    std::string Message() const;
    // What a loader raises: input past end of file (62), worded by Message(),
    // with the column when it explains.
    FileError Error() const;
};

class FieldCursor {
public:
    explicit FieldCursor(InputFile& file) : file_(file) {}

    // The next field, or nothing when no character is left.
    std::optional<Field> Next();
    // The file has ended (Next() gave nothing) before `expected`.
    CutShort EndsBefore(std::string expected) const;

    const std::string& FileName() const { return file_.DisplayName(); }

private:
    InputFile& file_;
    int lastLine_ = 0;
    int lastEndColumn_ = 0; // column of the last field plus its characters
};

} // namespace tarnwick
