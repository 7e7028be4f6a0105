/*
 * Formats into a stack buffer first, and only a text too long for it is formatted again at its
 * exact size.
 */
#include "engine/base/Format.h"

#include <array>
#include <cstdio>

namespace engine {

std::string formatList(const char* pattern, std::va_list arguments) {
    std::va_list secondPass;
    // The first pass uses up `arguments`, so a second needs its own copy.
    va_copy(secondPass, arguments);
    std::array<char, 256> buffer;
    const int length = std::vsnprintf(buffer.data(), buffer.size(), pattern, arguments);
    std::string text(length > 0 ? length : 0, '\0');
    // 255 characters fit beside the terminator; 256 need the second pass. A formatting error gives
    // an empty text.
    if (text.size() < buffer.size()) {
        text.assign(buffer.data(), text.size());
    } else {
        std::vsnprintf(text.data(), text.size() + 1, pattern, secondPass);
    }
    va_end(secondPass);
    return text;
}

std::string format(const char* pattern, ...) {
    std::va_list arguments;
    va_start(arguments, pattern);
    std::string text = formatList(pattern, arguments);
    va_end(arguments);
    return text;
}

}  // namespace engine
