// Helpers for the comma-, colon- and star-separated texts that fill the tables and the save records.
#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The pieces between separators, empty ones included. An empty text has no pieces at all.
std::vector<std::string> splitByString(std::string_view text, std::string_view separator);

/// The reverse of splitByString.
std::string joinStrings(const std::vector<std::string>& pieces, std::string_view separator);

/// Replaces every `from` in place, from left to right. Inserted text is not searched again.
std::string& replaceString(std::string& text, std::string_view from, std::string_view to);

/// As replaceString, on a copy.
std::string replaced(std::string text, std::string_view from, std::string_view to);

/// The decimal integer at the start of a text, after blanks and an optional sign. It is 0 when there is none, and the
/// nearest int when it does not fit.
int getInt(std::string_view text);

bool contains(std::string_view text, std::string_view part);

/// The longest start of a UTF-8 text that fits into so many bytes without splitting a character.
std::string_view cutToBytes(std::string_view text, std::size_t bytes);
