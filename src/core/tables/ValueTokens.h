// ValueTokens: the value tokens of an input format, what each stores, and the
// list a message gives a person.
#pragma once

#include <optional>
#include <span>
#include <string>

namespace tarnwick {

struct ValueToken {
    const char* text;
    int value;
};

// The value of the token that equals text exactly; any other text stores nothing.
inline std::optional<int> ValueOf(std::span<const ValueToken> tokens, const std::string& text) {
    for (const ValueToken& token : tokens)
        if (text == token.text)
            return token.value;
    return std::nullopt;
}

// The tokens as a person writes them: "None, +, - or 0".
inline std::string TokenList(std::span<const ValueToken> tokens) {
    std::string list;
    for (std::size_t i = 0; i < tokens.size(); ++i)
        list += (i == 0 ? "" : i + 1 == tokens.size() ? " or " : ", ") + std::string(tokens[i].text);
    return list;
}

} // namespace tarnwick
