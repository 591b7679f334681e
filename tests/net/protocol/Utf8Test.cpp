/*
 * Checks how UTF-8 text is validated, counted, repaired, cut and reduced to ASCII. The table runs
 * each text through the validator, the counter and the sanitizer together, while the separate
 * tests fix exact results for cuts and replacements. Texts are mostly hex escapes, so the bytes
 * under test are plain to see.
 */
#include "net/protocol/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace hexolo {
namespace {

struct Utf8Case {
    const char* Name;
    std::string Text;
    bool Valid;
    size_t Characters;
};

class Utf8Validity : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Validity, ChecksAndCounts) {
    const Utf8Case& c = GetParam();
    EXPECT_EQ(IsValidUtf8(c.Text), c.Valid);
    // An invalid byte counts as one character: "a" and two bytes of an unfinished sequence make 3.
    EXPECT_EQ(CountUtf8Characters(c.Text), c.Characters);
    EXPECT_TRUE(IsValidUtf8(SanitizeUtf8(c.Text)));
    if (c.Valid) {
        EXPECT_EQ(SanitizeUtf8(c.Text), c.Text);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8Validity,
    ::testing::Values(Utf8Case{"Ascii", "Hexolo", true, 6},
                      Utf8Case{"TwoThreeFourBytes", "\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80", true,
                               3},
                      Utf8Case{"Empty", "", true, 0}, Utf8Case{"Overlong", "\xC0\x80", false, 2},
                      Utf8Case{"Surrogate", "\xED\xA0\x80", false, 3},
                      Utf8Case{"AboveTheLastCodePoint", "\xF4\x90\x80\x80", false, 4},
                      Utf8Case{"CutShort", "a\xE2\x82", false, 3},
                      Utf8Case{"StrayContinuation",
                               "\x80"
                               "a",
                               false, 2}),
    [](const auto& info) { return info.param.Name; });

TEST(Utf8, CutNeverEndsInsideACharacter) {
    const std::string text = "a\xC3\xA9\xF0\x9F\x98\x80";  // a é 😀
    EXPECT_EQ(CutUtf8(text, 0), "");
    EXPECT_EQ(CutUtf8(text, 1), "a");
    EXPECT_EQ(CutUtf8(text, 2), "a");
    EXPECT_EQ(CutUtf8(text, 3), "a\xC3\xA9");
    // The last character fills bytes 3 to 6, so a limit of 6 drops it whole.
    EXPECT_EQ(CutUtf8(text, 6), "a\xC3\xA9");
    EXPECT_EQ(CutUtf8(text, 7), text);
    EXPECT_EQ(CutUtf8(text, 100), text);
}

TEST(Utf8, SanitizeReplacesEachInvalidByte) {
    // The literal is split because a hex escape would swallow the b as one more digit.
    EXPECT_EQ(SanitizeUtf8("a\xFF\xFE"
                           "b"),
              "a\xEF\xBF\xBD\xEF\xBF\xBD"
              "b");
}

TEST(Utf8, AsciiKeepsOneCharacterPerCharacter) {
    EXPECT_EQ(ToAscii("Zo\xC3\xAB!\xF0\x9F\x98\x80\xFF"), "Zo?!??");
}

}  // namespace
}  // namespace hexolo
