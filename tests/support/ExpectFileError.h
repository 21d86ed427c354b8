// ExpectFileError: checks that a statement raises the core's FileError with a
// given kind or error number and the whole message a person reads.
#pragma once

#include "base/FileError.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tarnwick::test {

// Success when `statement` throws a FileError with this number and, unless
// `message` is empty, exactly this what().
inline ::testing::AssertionResult ThrowsFileError(const std::function<void()>& statement, int number,
                                                  const std::string& message) {
    try {
        statement();
    } catch (const FileError& error) {
        if (error.Number() != number)
            return ::testing::AssertionFailure()
                   << "error number " << error.Number() << ", expected " << number << " (" << error.what() << ")";
        if (!message.empty() && error.what() != message)
            return ::testing::AssertionFailure()
                   << "message \"" << error.what() << "\", expected \"" << message << "\"";
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "no FileError was raised";
}

// The same for a kind of error.
inline ::testing::AssertionResult ThrowsFileError(const std::function<void()>& statement, ErrorKind kind,
                                                  const std::string& message) {
    try {
        statement();
    } catch (const FileError& error) {
        if (error.Kind() != kind)
            return ::testing::AssertionFailure() << "error " << ErrorKindName(error.Kind()) << ", expected "
                                                 << ErrorKindName(kind) << " (" << error.what() << ")";
        return ThrowsFileError([&] { throw error; }, error.Number(), message);
    }
    return ::testing::AssertionFailure() << "no FileError was raised";
}

} // namespace tarnwick::test

// EXPECT_FILE_ERROR(LoadThing(), 62, "F.TXT line 3: the file ends before NoMoreSegments");
// An empty message checks the number only.
#define EXPECT_FILE_ERROR(statement, number, message)                                                                  \
    EXPECT_TRUE(::tarnwick::test::ThrowsFileError([&] { statement; }, number, message))
