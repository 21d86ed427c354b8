// Blank: the characters a field may be padded with.
#pragma once

namespace tarnwick {

// A space or a tab: what the readers trim around a field, and what makes the
// writers quote a field that starts or ends with it.
constexpr bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace tarnwick
