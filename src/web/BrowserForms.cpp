// The canonical forms of a core built without ICU, from the browser's (or
// node's) String.prototype.normalize, installed before anything else runs.
#include "text/Unicode.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <string>

namespace tarnwick::web {
namespace {

// The text in the form ("NFC", "NFD"), in memory the caller frees.
EM_JS(char*, NormalizedUtf8, (const char* text, int length, const char* form), {
    const normalized = UTF8ToString(text, length).normalize(UTF8ToString(form));
    const size = lengthBytesUTF8(normalized) + 1;
    const copy = _malloc(size);
    stringToUTF8(normalized, copy, size);
    return copy;
});

std::string Normalized(const std::string& utf8, const char* form) {
    char* normalized = NormalizedUtf8(utf8.c_str(), static_cast<int>(utf8.size()), form);
    std::string result(normalized);
    std::free(normalized);
    return result;
}

std::string Decompose(const std::string& utf8) {
    return Normalized(utf8, "NFD");
}

std::string Compose(const std::string& utf8) {
    return Normalized(utf8, "NFC");
}

[[maybe_unused]] const bool installed = (InstallCanonicalForms({Decompose, Compose}), true);

} // namespace
} // namespace tarnwick::web
