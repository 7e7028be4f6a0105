// printf-style formatting into a std::string, checked by the compiler.
#pragma once

#include <cstdarg>
#include <string>

namespace engine {

[[gnu::format(printf, 1, 2)]] std::string format(const char* pattern, ...);
[[gnu::format(printf, 1, 0)]] std::string formatList(const char* pattern, std::va_list arguments);

}  // namespace engine
