/*
 * Parses CSV or tab-separated text into a header and records of equal width. ParseTable drives a
 * TableParser, which walks the text record by record with one position, tracking the line number
 * and the offset where the current line starts, so that errors can name a line and a character
 * column. Blank records are dropped both before and after the header, and the first record kept
 * becomes the header whose width every later record must match. SeparatorOf picks the separator
 * from the file name, else from the first line.
 */
#include "imports/DelimitedTable.h"

#include "base/FileError.h"
#include "imports/AsciiText.h"
#include "tables/InputFile.h"
#include "text/TextCodec.h"

#include <algorithm>
#include <optional>

namespace tarnwick {
namespace {

bool EndsWith(const std::string& text, std::string_view ending) {
    // The size test guards the subtraction, which would wrap for a text shorter than the ending.
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// Walks the text record by record, keeping the line and column of its place.
class TableParser {
public:
    TableParser(std::string_view text, std::string fileName, char separator)
        : text_(text), fileName_(std::move(fileName)), separator_(separator) {}

    // The next record, or nothing at the end of the text.
    std::optional<TableRow> NextRecord() {
        // Checked before reading, so text ending in a line end yields no trailing empty record:
        // "a,b\n" gives one record.
        if (AtEnd())
            return std::nullopt;
        // The record's line is where it begins, even when a quoted field carries it onto later
        // lines.
        TableRow row{line_, {}};
        for (;;) {
            row.fields.push_back(ReadField());
            if (AtEnd())
                break;
            // ReadField stops only at the end, a line end or the separator, so anything else here
            // is a line end. A separator just before a line end yields a last empty field: "a,"
            // reads as two fields.
            if (text_[pos_] == separator_) {
                ++pos_;
                continue;
            }
            ConsumeLineEnd();
            break;
        }
        return row;
    }

    FileError Error(int line, int column, std::string detail) const {
        return {ErrorKind::InvalidFileFormat, fileName_, line, column, std::move(detail)};
    }

private:
    bool AtEnd() const { return pos_ >= text_.size(); }
    bool AtLineEnd() const { return !AtEnd() && (text_[pos_] == '\r' || text_[pos_] == '\n'); }
    bool AtFieldEnd() const { return AtEnd() || AtLineEnd() || text_[pos_] == separator_; }
    // Spaces, and tabs when they don't separate fields.
    bool AtBlank() const { return !AtEnd() && (text_[pos_] == ' ' || (text_[pos_] == '\t' && separator_ != '\t')); }

    // Counted only for a message, so that a long line is not counted field by field.
    int ColumnAt(std::size_t lineStart, std::size_t pos) const {
        // Counting characters from the line start gives a 1-based character column, so a line with
        // multibyte characters still reports a column a reader can find.
        return static_cast<int>(CharacterCount(text_.substr(lineStart, pos - lineStart))) + 1;
    }

    void ConsumeLineEnd() {
        // CR LF counts as one line end; a lone CR or a lone LF each end a line too.
        if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n')
            ++pos_;
        ++pos_;
        ++line_;
        // Lets ColumnAt measure from the start of the current line.
        lineStart_ = pos_;
    }

    void SkipBlanks() {
        while (AtBlank())
            ++pos_;
    }

    std::string ReadField() {
        // Blanks go first, so a quote after leading spaces still opens a quoted field.
        SkipBlanks();
        if (!AtEnd() && text_[pos_] == '"')
            return ReadQuoted();
        const std::size_t start = pos_;
        while (!AtFieldEnd())
            ++pos_;
        std::size_t end = pos_;
        while (end > start && (text_[end - 1] == ' ' || (text_[end - 1] == '\t' && separator_ != '\t')))
            --end;
        return std::string(text_.substr(start, end - start));
    }

    std::string ReadQuoted() {
        // The opening place is saved because line_ and lineStart_ may have moved across many lines
        // by the time the end is reached.
        const int openLine = line_;
        const std::size_t openLineStart = lineStart_;
        const std::size_t openPos = pos_;
        ++pos_;
        std::string field;
        for (;;) {
            if (AtEnd())
                throw Error(openLine, ColumnAt(openLineStart, openPos),
                            "the quoted field that begins here has no closing quote");
            // A line end inside quotes is copied as written, CR LF kept whole, and still advances
            // line_ so that later lines keep their right numbers.
            if (AtLineEnd()) {
                const std::size_t start = pos_;
                ConsumeLineEnd();
                field += text_.substr(start, pos_ - start);
            } else if (text_[pos_] != '"') {
                field += text_[pos_++];
            } else if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
                field += '"';
                pos_ += 2;
            } else {
                ++pos_;
                break;
            }
        }
        SkipBlanks();
        // Only blanks may follow the closing quote: "\"a\" ,b" is accepted, "\"a\"b" throws.
        if (!AtFieldEnd())
            throw Error(line_, ColumnAt(lineStart_, pos_),
                        "text after the closing quote of a field; a quote inside a quoted field "
                        "is written twice (\"\")");
        return field;
    }

    std::string_view text_;
    std::string fileName_;
    char separator_;
    std::size_t pos_ = 0;
    std::size_t lineStart_ = 0;
    int line_ = 1;
};

bool IsEmpty(const TableRow& row) {
    return std::all_of(row.fields.begin(), row.fields.end(), [](const std::string& field) { return field.empty(); });
}

std::string Fields(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " field" : " fields");
}

} // namespace

char SeparatorOf(const std::string& path, std::string_view text) {
    // Lowercased so that ".CSV" or ".Tsv" match too.
    const std::string name = AsciiLower(path);
    if (EndsWith(name, ".tsv") || EndsWith(name, ".tab"))
        return '\t';
    if (EndsWith(name, ".csv"))
        return ',';
    // Without a known extension only the first line decides: any tab in it means tab-separated.
    const std::string_view firstLine = text.substr(0, text.find_first_of("\r\n"));
    return firstLine.find('\t') != std::string_view::npos ? '\t' : ',';
}

DelimitedTable ReadDelimitedTable(const std::string& path) {
    const std::string text = ReadDecodedText(path, path);
    return ParseTable(text, path, SeparatorOf(path, text));
}

DelimitedTable ParseTable(std::string_view text, std::string fileName, char separator) {
    // The parser copies fileName before it is moved into the table below; swapping these two lines
    // would hand the parser a moved-from name.
    TableParser parser(text, fileName, separator);
    DelimitedTable table{std::move(fileName), 0, {}, {}};
    bool headerRead = false;
    while (std::optional<TableRow> row = parser.NextRecord()) {
        // Skipped before and after the header, so leading blank lines never become the header.
        if (IsEmpty(*row))
            continue;
        if (!headerRead) {
            table.headerLine = row->line;
            table.header = std::move(row->fields);
            headerRead = true;
            continue;
        }
        // A width mismatch is reported with no column, since it concerns the whole record.
        if (row->fields.size() != table.header.size())
            throw parser.Error(row->line, 0,
                               "the record has " + Fields(row->fields.size()) + ", but the header has " +
                                   Fields(table.header.size()));
        table.rows.push_back(std::move(*row));
    }
    if (!headerRead)
        throw parser.Error(0, 0, "the file holds no table");
    return table;
}

} // namespace tarnwick
