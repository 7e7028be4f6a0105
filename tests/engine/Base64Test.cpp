/*
 * Checks base64 in both directions against known pairs, and that the decoder answers malformed
 * text with nullopt.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/base/Base64.h"

namespace engine {
namespace {

TEST(Base64, MatchesTheStandardBothWays) {
    // FB FF yields the values 62, 63 and 60, and so covers both + and /. The zero bytes need their
    // length given, since a plain literal would end at the first.
    const std::pair<std::string, std::string> cases[] = {{"", ""},
                                                         {"f", "Zg=="},
                                                         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},
                                                         {"foobar", "Zm9vYmFy"},
                                                         {"\xFB\xFF", "+/8="},
                                                         {{"\0\0", 2}, "AAA="}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(base64Encode(bytes), text);
        EXPECT_EQ(base64Decode(text), bytes);
    }
}

TEST(Base64, RefusesMalformedText) {
    // Among these are missing padding, text that goes on after padding, the URL-safe alphabet and
    // a line break.
    for (const char* text : {"Zg", "Z===", "Zg==Zg==", "-_8=", "Zm9\n", "====", "Zm\xC3\xA9"}) {
        EXPECT_EQ(base64Decode(text), std::nullopt) << text;
    }
}

}  // namespace
}  // namespace engine
