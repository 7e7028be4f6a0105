// Digests, and randomness that cannot be guessed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace server {

/// In lower-case hexadecimal digits.
std::string md5Hex(std::string_view bytes);
std::string sha256Hex(std::string_view bytes);

bool equalInConstantTime(std::string_view a, std::string_view b);

std::uint32_t secureNumber();
std::string secureText(std::size_t length, std::string_view alphabet);

}  // namespace server
