// InputSource: where an input's text comes from — a file, or text a front end
// already holds (a browser page's upload, an R connection) with the name
// messages give it.
#pragma once

#include "tables/InputFile.h"

#include <optional>
#include <string>

namespace tarnwick {

struct InputSource {
    std::string path;                // the file; empty for text
    std::optional<std::string> text; // the text itself, instead of a file
    std::string name;                // how messages name it

    // A file, named in messages by `name` (by default its path).
    static InputSource File(std::string path, std::string name = {});
    static InputSource Text(std::string text, std::string name);

    bool IsFile() const { return !text.has_value(); }
    // Reads and decodes the whole input; throws FileError when a file can't be read.
    InputFile Open() const;
};

} // namespace tarnwick
