#include "CsvReader.h"

#include <gtest/gtest.h>

namespace tarnwick::test {
namespace {

class Reader {
public:
    explicit Reader(const std::string& text) : text_(text) {}

    std::vector<std::vector<std::string>> Rows() {
        std::vector<std::vector<std::string>> rows;
        std::vector<std::string> row;
        while (i_ < text_.size()) {
            row.push_back(text_[i_] == '"' ? Quoted() : Plain());
            if (i_ < text_.size() && text_[i_] == ',') {
                ++i_;
                continue;
            }
            if (text_.compare(i_, 2, "\r\n") != 0) {
                ADD_FAILURE() << "record " << rows.size() + 1 << " does not end with CR LF";
                return rows;
            }
            i_ += 2;
            rows.push_back(std::move(row));
            row.clear();
        }
        return rows;
    }

private:
    std::string Quoted() {
        std::string field;
        for (++i_; i_ < text_.size(); ++i_) {
            if (text_[i_] != '"') {
                field += text_[i_];
                continue;
            }
            if (text_.compare(i_, 2, "\"\"") != 0) {
                ++i_;
                return field;
            }
            field += '"';
            ++i_;
        }
        ADD_FAILURE() << "a quoted field is not closed";
        return field;
    }

    std::string Plain() {
        const std::size_t start = i_;
        while (i_ < text_.size() && text_[i_] != ',' && text_[i_] != '\r' && text_[i_] != '\n') {
            if (text_[i_] == '"')
                ADD_FAILURE() << "a quote inside an unquoted field at byte " << i_;
            ++i_;
        }
        return text_.substr(start, i_ - start);
    }

    const std::string& text_;
    std::size_t i_ = 0;
};

} // namespace

std::vector<std::vector<std::string>> ReadCsv(const std::string& text) {
    return Reader(text).Rows();
}

} // namespace tarnwick::test
