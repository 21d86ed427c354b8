// Any bytes read field by field: the reader ends, with fields or error 62.
#include "base/FileError.h"
#include "tables/InputFile.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    using namespace tarnwick;
    InputFile file = InputFile::FromText(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    std::size_t fields = 0;
    while (!file.AtEndOfFile()) {
        file.ReadField();
        if (++fields > size + 1) // every field but the last consumes at least one byte
            std::abort();
    }
    try {
        file.ReadField();
        std::abort(); // reading past the end must fail
    } catch (const FileError& error) {
        if (error.Kind() != ErrorKind::InputPastEnd)
            std::abort();
    }
    return 0;
}
