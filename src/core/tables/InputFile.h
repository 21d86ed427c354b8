// InputFile: an input file read one field at a time, in the field syntax all
// three input formats share.
#pragma once

#include <string>

namespace tarnwick {

// The whole file as UTF-8 text, decoded as every input file is (TextCodec);
// throws FileError, naming the file displayName, when it cannot be read.
std::string ReadDecodedText(const std::string& path, const std::string& displayName);

// Field syntax: a field ends at a comma or a line end (CR LF, LF or CR); spaces
// and tabs around it are dropped; a field in double quotes keeps commas, spaces
// and line ends, and whatever stands between its closing quote and the next
// comma or line end is dropped; a blank line is one empty field.
class InputFile {
public:
    // Opens and decodes the whole file; throws FileError when it cannot be read.
    // displayName names the file in messages (defaults to path).
    explicit InputFile(const std::string& path, std::string displayName = {});
    // A file over text already in memory, for tests and tools.
    static InputFile FromText(std::string text, std::string displayName);

    // The next field. Throws FileError 62 when no character is left.
    std::string ReadField();
    // True when no character is left to read.
    bool AtEndOfFile() const { return pos_ >= text_.size(); }

    const std::string& DisplayName() const { return name_; }
    // Line and column (in characters, from 1) where the last field read began.
    int FieldLine() const { return fieldLine_; }
    int FieldColumn() const { return fieldColumn_; }
    // Line of the current position.
    int Line() const { return line_; }

private:
    InputFile() = default;

    bool AtLineEnd() const;
    void ConsumeLineEnd();
    void SkipBlanks();
    int ColumnAt(std::size_t pos);

    std::string text_; // UTF-8
    std::string name_;
    std::size_t pos_ = 0;
    int line_ = 1;
    // Characters counted so far on the current line, up to countedTo_: columns
    // are counted on from there, so a long line is scanned once, not per field.
    std::size_t countedTo_ = 0;
    int countedColumns_ = 0;
    int fieldLine_ = 0;
    int fieldColumn_ = 0;
};

} // namespace tarnwick
