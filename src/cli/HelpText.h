// HelpText: paragraphs of the help that are built from tables, filled to the
// width the written ones keep.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarnwick::cli {

// The columns the help's paragraphs fill.
inline constexpr std::size_t kHelpWidth = 77;

// The words of text (split at single spaces) filled into lines of at most
// width characters, joined by line ends; a word longer than width stands alone.
std::string Filled(std::string_view text, std::size_t width = kHelpWidth);

} // namespace tarnwick::cli
