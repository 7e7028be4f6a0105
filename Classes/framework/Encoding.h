// The encodings that carry bytes and free text in request values.
#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Base64 with "-" and "_" for "+" and "/". The padding stays, and the result goes into a query as it is.
std::string urlSafeBase64(std::string_view bytes);
/// Gives nothing for a text that is not in that encoding.
std::optional<std::string> decodeUrlSafeBase64(std::string_view text);

/// Percent-encodes a form value; a space becomes "+".
std::string UrlEncode(std::string_view text);
/// The reverse of UrlEncode, which also takes lower-case digits. Gives nothing for an escape that is cut short or holds
/// a character that is no hexadecimal digit.
std::optional<std::string> UrlDecode(std::string_view text);
