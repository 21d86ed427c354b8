// The canonical forms a test program installs in a core built without ICU, as
// a front end does: utf8proc's NFD and NFC, a second implementation of the same
// Unicode algorithm, so the canonical-equivalence cases run unchanged.
#include "text/Unicode.h"

#include <utf8proc.h>

#include <cstdlib>

namespace tarnwick {
namespace {

std::string Mapped(const std::string& utf8, utf8proc_option_t options) {
    utf8proc_uint8_t* mapped = nullptr;
    const utf8proc_ssize_t length = utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(utf8.data()),
                                                 static_cast<utf8proc_ssize_t>(utf8.size()), &mapped, options);
    if (length < 0)
        return utf8;
    std::string result(reinterpret_cast<const char*>(mapped), static_cast<std::size_t>(length));
    std::free(mapped);
    return result;
}

std::string Decompose(const std::string& utf8) {
    return Mapped(utf8, static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_DECOMPOSE));
}

std::string Compose(const std::string& utf8) {
    return Mapped(utf8, static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
}

// Installed before main, so before any test reads text.
[[maybe_unused]] const CanonicalForms before = InstallCanonicalForms({&Decompose, &Compose});

} // namespace
} // namespace tarnwick
