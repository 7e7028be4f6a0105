// The signature with which the server checks a request's values.
#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Sets `SIGN_SALT`, a setting of the installation that the server shares. The host calls this before the launch.
void setSignSalt(std::string salt);

/// The MD5 of the values with the salt between each pair of neighbours.
std::string makeSign(const std::vector<std::string>& values);

namespace detail {
inline std::string signedText(int value) {
    return std::to_string(value);
}
inline std::string signedText(std::string_view value) {
    return std::string(value);
}
}  // namespace detail

/// The same for a mix of ints and texts, in the order that the endpoint wants: `makeSign(userId, log, createTime)`.
template <typename... Values>
std::string makeSign(const Values&... values) {
    return makeSign(std::vector<std::string>{detail::signedText(values)...});
}
