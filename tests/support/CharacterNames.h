// A character as the core's messages name it, in a core with and without ICU.
#pragma once

#include <string>

namespace tarnwick::test {

// "U+0027 APOSTROPHE" where the core is built with ICU; "U+0027" without it,
// which has no names.
inline std::string Named(const std::string& code, const std::string& name) {
#if TARNWICK_WITH_ICU
    return code + " " + name;
#else
    (void)name;
    return code;
#endif
}

} // namespace tarnwick::test
