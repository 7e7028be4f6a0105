// Base64 as in RFC 4648: the standard alphabet, "=" padding and no line breaks.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

std::string base64Encode(std::string_view bytes);

/// Gives nothing for a text with a foreign character, misplaced padding or an incomplete last group.
std::optional<std::string> base64Decode(std::string_view text);

}  // namespace engine
