/*
 * Builds an InputSource for a file or for in-memory text, and opens it as an InputFile.
 */
#include "api/InputSource.h"

namespace tarnwick {

InputSource InputSource::File(std::string path, std::string name) {
    InputSource source;
    // The name is set before the path is moved from, so an empty name can still take a copy of the
    // path.
    source.name = name.empty() ? path : std::move(name);
    source.path = std::move(path);
    return source;
}

InputSource InputSource::Text(std::string text, std::string name) {
    InputSource source;
    source.text = std::move(text);
    source.name = std::move(name);
    return source;
}

InputFile InputSource::Open() const {
    return text ? InputFile::FromText(*text, name) : InputFile(path, name);
}

} // namespace tarnwick
