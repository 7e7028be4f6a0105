/*
 * Pins down the helpers for texts, digests, signatures and encodings with fixed inputs and their
 * exact results. Most cases sit at an edge: empty text, numbers out of range, a character cut in
 * the middle, a broken escape.
 */
#include <gmock/gmock.h>

#include <climits>

#include "framework/Encoding.h"
#include "framework/MD5.h"
#include "framework/Signing.h"
#include "framework/Text.h"

using testing::ElementsAre;
using testing::IsEmpty;

TEST(Text, SplittingKeepsEmptyPiecesButMakesNoneOfAnEmptyText) {
    EXPECT_THAT(splitByString("", ","), IsEmpty());
    EXPECT_THAT(splitByString("abc", ","), ElementsAre("abc"));
    // One separator makes two pieces, even with nothing on either side.
    EXPECT_THAT(splitByString(",", ","), ElementsAre("", ""));
    EXPECT_THAT(splitByString(",a,,b,", ","), ElementsAre("", "a", "", "b", ""));
}

TEST(Text, ReplacingDoesNotSearchWhatItInserted) {
    // Searching the inserted text again would find "a" without end.
    EXPECT_EQ(replaced("aa", "a", "aa"), "aaaa");
    EXPECT_EQ(replaced("本武将碎片*5,本武将", "本武将", "关羽"), "关羽碎片*5,关羽");
    EXPECT_EQ(replaced("abc", "", "x"), "abc");
}

TEST(Text, ReadsTheIntegerAtTheStart) {
    // Blanks, one sign and then digits are read, up to the first other character. A blank after
    // the sign ends it, so "- 3" gives 0; numbers out of range stop at the nearest limit.
    const std::pair<const char*, int> cases[] = {
        {" \t42x", 42},
        {"-7", -7},
        {"+7", 7},
        {"", 0},
        {"级5", 0},
        {"- 3", 0},
        {"99999999999999999999999", INT_MAX},
        {"-2147483649", INT_MIN},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(getInt(text), value) << text;
}

TEST(Text, CuttingSplitsNoCharacter) {
    // Each character takes three bytes in UTF-8, so 5 bytes hold the first and only part of the
    // second, which is dropped.
    EXPECT_EQ(cutToBytes("关羽", 5), "关");
    EXPECT_EQ(cutToBytes("关羽", 6), "关羽");
}

TEST(MD5, MatchesTheVectorsOfItsRfc) {
    // The 62 characters leave no room for the padding in a 64-byte block, and the 80 fill more
    // than one block, so both need a second round.
    const std::pair<const char*, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, digest] : cases) EXPECT_EQ(md5(text), digest) << text;
}

TEST(Signing, PutsTheSaltOnlyBetweenValues) {
    setSignSalt("pepper");
    EXPECT_EQ(makeSign(-1, std::string("日志"), "456"), md5("-1pepper日志pepper456"));
    EXPECT_EQ(makeSign(7), md5("7"));
}

TEST(Encoding, MakesValuesFitForAQuery) {
    // Ordinary Base64 gives "+/8=" here; the two signs with a meaning in a query are exchanged,
    // and the padding stays.
    EXPECT_EQ(urlSafeBase64("\xFB\xFF"), "-_8=");
    EXPECT_EQ(decodeUrlSafeBase64("-_8="), "\xFB\xFF");
    EXPECT_EQ(decodeUrlSafeBase64("-_8!"), std::nullopt);
    EXPECT_EQ(UrlEncode("a b&c~关"), "a+b%26c~%E5%85%B3");
    EXPECT_EQ(UrlDecode("a+b%26c~%E5%85%b3"), "a b&c~关");
    // An escape that is cut off or not hexadecimal refuses the whole text.
    for (const char* broken : {"%", "%2", "a%2g", "%G0"}) EXPECT_EQ(UrlDecode(broken), std::nullopt) << broken;
}
