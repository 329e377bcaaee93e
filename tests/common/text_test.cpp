#include "common/text.h"

#include <gtest/gtest.h>

TEST(Text, LiteralsConvertToCp932Bytes) {
    EXPECT_EQ(SJIS("進む"), std::string("\x90\x69\x82\xDE"));
    EXPECT_EQ(SJIS("ABC"), "ABC");
    EXPECT_EQ(SJIS("∇"), std::string("\x81\xDE"));
    // Byte lengths count for layout: full-width characters are two bytes.
    EXPECT_EQ(SJIS("【街】").size(), 6u);
}

TEST(Text, RoundTripAndReplacement) {
    EXPECT_EQ(Cp932ToUtf8(SJIS("画像読込み失敗！！")), "画像読込み失敗！！");
    // A lone lead byte and an invalid trail byte never crash and show U+FFFD.
    std::u32string bad = Cp932ToUnicode(std::string("A\x82", 2));
    ASSERT_EQ(bad.size(), 2u);
    EXPECT_EQ(bad[0], U'A');
    EXPECT_EQ(bad[1], U'\uFFFD');
    std::u32string mixed = Cp932ToUnicode(std::string("\xFF\x82\xA0Z", 4));
    EXPECT_EQ(mixed.back(), U'Z');
    // A character CP932 cannot hold becomes "?".
    EXPECT_EQ(Utf8ToCp932("a\xF0\x9F\x98\x80"
                          "b"),
              "a?b");
    EXPECT_EQ(Utf8ToCp932("a\xC3"), "a?");
}

TEST(Text, LeadBytes) {
    EXPECT_TRUE(IsCp932LeadByte(0x82));
    EXPECT_TRUE(IsCp932LeadByte(0xE0));
    EXPECT_FALSE(IsCp932LeadByte('A'));
    EXPECT_FALSE(IsCp932LeadByte(0xA0));  // half-width katakana are single bytes
}

TEST(Text, CutKeepsWholeCharacters) {
    const std::string name = SJIS("ab真鍮の鍵");  // 2 + 5 x 2 bytes
    EXPECT_EQ(CutCp932(name, 100), name);
    EXPECT_EQ(CutCp932(name, 12), name);
    EXPECT_EQ(CutCp932(name, 11), SJIS("ab真鍮の鍵").substr(0, 10));
    EXPECT_EQ(CutCp932(name, 3), "ab");
    EXPECT_EQ(CutCp932(name, 0), "");
    // A lone lead byte at the end is left out rather than kept half.
    EXPECT_EQ(CutCp932(std::string("A\x82", 2), 5), "A");
}
