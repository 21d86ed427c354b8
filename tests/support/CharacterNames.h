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

// A value field's hint: "write '-': U+2212 MINUS SIGN looks like U+002D HYPHEN-MINUS".
inline std::string ValueHintFor(const std::string& token, const std::string& code, const std::string& name,
                                const std::string& tokenCode, const std::string& tokenName) {
    return "write '" + token + "': " + Named(code, name) + " looks like " + Named(tokenCode, tokenName);
}

} // namespace tarnwick::test
