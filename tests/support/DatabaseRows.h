// DatabaseRows: what a query of a SQLite file gives, as text, for tests that
// read the corpus database back.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace tarnwick::test {

using DatabaseRows = std::vector<std::vector<std::string>>;

// Every row the query gives, each column as text: "NULL" for no value, a
// real in full (as text SQLite gives only 15 digits), so it reads back as stored.
inline DatabaseRows QueryRows(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    DatabaseRows rows;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
    while (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW) {
        rows.emplace_back();
        for (int c = 0; c < sqlite3_column_count(statement); ++c) {
            if (sqlite3_column_type(statement, c) == SQLITE_FLOAT) {
                std::array<char, 32> digits{};
                std::snprintf(digits.data(), digits.size(), "%.17g", sqlite3_column_double(statement, c));
                rows.back().emplace_back(digits.data());
                continue;
            }
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
            rows.back().emplace_back(text ? text : "NULL");
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

} // namespace tarnwick::test
