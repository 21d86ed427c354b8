// Counted: a count with its noun, as messages write it ("1 phone", "3 phones").
#pragma once

#include <string>
#include <string_view>

namespace tarnwick {

inline std::string Counted(long long count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

} // namespace tarnwick
