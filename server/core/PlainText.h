// Checking text that one player sends and others will see.
#pragma once

#include <optional>
#include <string_view>

namespace server {

/// How wide a text is, with an ASCII character as 1 and any other as 2. Gives nothing for bytes that are not UTF-8, and
/// for control and invisible characters.
std::optional<int> plainTextWidth(std::string_view text);

}  // namespace server
