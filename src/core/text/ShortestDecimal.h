// ShortestDecimal: a double as text in the fewest digits that read back as the
// same double, written alike in every locale.
#pragma once

#include <string>

namespace tarnwick {

// "0.5", "0.5512820512820513", "1", "0", "5E-05": as "%.15G", "%.16G" or
// "%.17G" writes the value, the first that strtod reads back as the same
// double, with a full stop whatever LC_NUMERIC says; "NaN" for NaN.
std::string ShortestDecimal(double value);

} // namespace tarnwick
