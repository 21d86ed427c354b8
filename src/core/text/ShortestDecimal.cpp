#include "text/ShortestDecimal.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace tarnwick {

std::string ShortestDecimal(double value) {
    if (std::isnan(value))
        return "NaN";
    char text[40];
    // Seventeen significant digits always read back; fewer often do.
    for (int digits = 15; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*G", digits, value);
        if (std::strtod(text, nullptr) == value)
            break;
    }
    // snprintf and strtod agree on the locale's separator; files for other programs get a full stop.
    const std::string_view written = text;
    const std::string_view separator = std::localeconv()->decimal_point;
    const std::size_t at = separator == "." ? std::string_view::npos : written.find(separator);
    if (at == std::string_view::npos)
        return std::string(written);
    return std::string(written.substr(0, at)) + "." + std::string(written.substr(at + separator.size()));
}

} // namespace tarnwick
