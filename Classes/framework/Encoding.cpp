#include "framework/Encoding.h"

#include <algorithm>
#include <cstdint>

#include "engine/base/Base64.h"
#include "engine/base/Format.h"
#include "framework/Text.h"

namespace {

bool isUnreserved(char byte) {
    const bool isLetter = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
    return isLetter || (byte >= '0' && byte <= '9') || contains("-_.~", {&byte, 1});
}

std::string withDigitsSwapped(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t index = 0; index < from.size(); ++index) {
        std::replace(text.begin(), text.end(), from[index], to[index]);
    }
    return text;
}

}  // namespace

std::string urlSafeBase64(std::string_view bytes) {
    return withDigitsSwapped(engine::base64Encode(bytes), "+/", "-_");
}

std::optional<std::string> decodeUrlSafeBase64(std::string_view text) {
    return engine::base64Decode(withDigitsSwapped(std::string(text), "-_", "+/"));
}

std::string UrlEncode(std::string_view text) {
    std::string encoded;
    for (const char byte : text) {
        if (isUnreserved(byte)) {
            encoded += byte;
        } else if (byte == ' ') {
            encoded += '+';
        } else {
            encoded += engine::format("%%%02X", static_cast<std::uint8_t>(byte));
        }
    }
    return encoded;
}
