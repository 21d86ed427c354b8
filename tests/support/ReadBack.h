// ReadBack: whether a decimal text an output wrote reads back as the double it
// stands for, in no more digits than that takes.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace tarnwick::test {

// The significant digits of a decimal text: "0.0012E-05" has two.
inline int SignificantDigits(const std::string& text) {
    const std::string mantissa = text.substr(0, text.find_first_of("Ee"));
    const std::size_t first = mantissa.find_first_of("123456789");
    int digits = 0;
    for (std::size_t i = first; first != std::string::npos && i < mantissa.size(); ++i)
        digits += mantissa[i] >= '0' && mantissa[i] <= '9';
    return digits;
}

// "NaN" for NaN; else text reads back (in the C locale) as value, and one digit
// fewer, as "%.NG" writes it, would not where it has more than fifteen.
inline bool ReadsBackInFewestDigits(const std::string& text, double value) {
    if (std::isnan(value) || text == "NaN")
        return std::isnan(value) && text == "NaN";
    char* end = nullptr;
    if (std::strtod(text.c_str(), &end) != value || *end != '\0')
        return false;
    const int digits = SignificantDigits(text);
    if (digits <= 15)
        return true;
    if (digits > 17)
        return false;
    char fewer[400]; // room for any double in any precision, as the compiler counts
    std::snprintf(fewer, sizeof fewer, "%.*G", digits - 1, value);
    return std::strtod(fewer, nullptr) != value;
}

} // namespace tarnwick::test
