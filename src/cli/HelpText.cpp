#include "HelpText.h"

namespace tarnwick::cli {

std::string Filled(std::string_view text, std::size_t width) {
    std::string filled;
    std::size_t lineStart = 0;
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        if (filled.size() > lineStart && filled.size() - lineStart + 1 + word.size() > width) {
            filled += '\n';
            lineStart = filled.size();
        } else if (filled.size() > lineStart) {
            filled += ' ';
        }
        filled += word;
        text.remove_prefix(space == std::string_view::npos ? text.size() : space + 1);
    }
    return filled;
}

} // namespace tarnwick::cli
