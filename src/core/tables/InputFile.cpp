/*
 * Loads a file's bytes, decodes them, and then hands out comma-separated fields one at a time
 * while tracking line and column. Blanks before a field are skipped; a quoted field runs to the
 * next quote, even across line ends, and an unquoted one ends at a comma or line end with its
 * trailing blanks cut. A blank line yields one empty field. Columns are counted in characters,
 * incrementally from the start of the current line.
 */
#include "tables/InputFile.h"

#include "base/FileError.h"
#include "text/Blank.h"
#include "text/TextCodec.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace tarnwick {
namespace {

std::string ReadBytes(const std::string& path, const std::string& name) {
    // A folder opens like a file but reads as nothing: say what it is.
    std::error_code ignored;
    // A failed directory check leaves ignored set and simply falls through to the open.
    if (std::filesystem::is_directory(path, ignored))
        throw SystemFileError(EISDIR, name, "can't open the file");
    // errno is cleared so a stale value is not reported; ENOENT or EIO stand in when the stream
    // leaves it at zero.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw SystemFileError(errno != 0 ? errno : ENOENT, name, "can't open the file");
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad())
        throw SystemFileError(errno != 0 ? errno : EIO, name, "can't read the file");
    return std::move(bytes).str();
}

} // namespace

std::string ReadDecodedText(const std::string& path, const std::string& displayName) {
    return DecodeText(ReadBytes(path, displayName));
}

InputFile::InputFile(const std::string& path, std::string displayName)
    : name_(displayName.empty() ? path : std::move(displayName)) {
    text_ = ReadDecodedText(path, name_);
}

InputFile InputFile::FromText(std::string text, std::string displayName) {
    InputFile file;
    file.text_ = DecodeText(text);
    file.name_ = std::move(displayName);
    return file;
}

bool InputFile::AtLineEnd() const {
    return pos_ < text_.size() && (text_[pos_] == '\r' || text_[pos_] == '\n');
}

void InputFile::ConsumeLineEnd() {
    // CR LF counts as one line end, and a lone CR or LF also counts as one.
    if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n')
        ++pos_;
    ++pos_;
    ++line_;
    countedTo_ = pos_;
    countedColumns_ = 0;
}

int InputFile::ColumnAt(std::size_t pos) {
    // Counting only moves forward from countedTo_: with "ab,cd", a field at position 3 counts 3
    // characters and gets column 4.
    countedColumns_ += static_cast<int>(CharacterCount(std::string_view(text_).substr(countedTo_, pos - countedTo_)));
    countedTo_ = pos;
    return countedColumns_ + 1;
}

void InputFile::SkipBlanks() {
    while (pos_ < text_.size() && IsBlank(text_[pos_]))
        ++pos_;
}

std::string InputFile::ReadField() {
    // FieldCursor checks AtEndOfFile first, so this throw only meets a direct caller that reads
    // past the end.
    if (AtEndOfFile())
        throw FileError(ErrorKind::InputPastEnd, name_, line_, "input past end of file");
    SkipBlanks();
    fieldLine_ = line_;
    fieldColumn_ = ColumnAt(pos_);
    // Blanks at the very end of the text still yield one empty field.
    if (AtEndOfFile())
        return {};
    if (AtLineEnd()) {
        ConsumeLineEnd();
        return {};
    }
    if (text_[pos_] == ',') {
        ++pos_;
        return {};
    }
    std::string field;
    if (text_[pos_] == '"') {
        ++pos_;
        const std::size_t start = pos_;
        // A quoted field may span lines; the line count advances, and the line break stays in the
        // field text.
        while (pos_ < text_.size() && text_[pos_] != '"') {
            if (AtLineEnd())
                ConsumeLineEnd();
            else
                ++pos_;
        }
        field = text_.substr(start, pos_ - start);
        if (pos_ < text_.size())
            ++pos_; // closing quote
        // Any text between the closing quote and the next comma or line end is dropped.
        while (pos_ < text_.size() && text_[pos_] != ',' && !AtLineEnd())
            ++pos_;
    } else {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] != ',' && !AtLineEnd())
            ++pos_;
        std::size_t end = pos_;
        while (end > start && IsBlank(text_[end - 1]))
            --end;
        field = text_.substr(start, end - start);
    }
    // The separator is consumed here, so the next field starts after it, on the next line if it
    // was a line end.
    if (AtLineEnd())
        ConsumeLineEnd();
    else if (pos_ < text_.size())
        ++pos_; // the comma
    return field;
}

} // namespace tarnwick
