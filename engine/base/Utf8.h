// Walking UTF-8 text by character.
#pragma once

#include <string>
#include <string_view>

namespace engine::utf8 {

/// The characters of a text. Each byte that is not part of a valid sequence becomes U+FFFD.
std::u32string decode(std::string_view text);
std::string encode(std::u32string_view characters);

}  // namespace engine::utf8
