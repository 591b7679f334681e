/*
 * Follows text from markup to placed boxes. ParseRichText splits a string into lines of runs, each
 * with its own size and colour; LayoutText then wraps and aligns those runs in a box, asking a
 * TextMeasurer for their widths. The layout tests use NullTextMeasurer, whose widths depend only
 * on character count and font size, so the expected positions can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextMeasurer.h"

namespace hexolo::testing {
namespace {

const Color kBase = Color::White();
const Color kGold = Color::FromRGBA8(0xCB, 0x95, 0x3C, 0xFF);
const Color kRed = Color::FromRGBA8(0xFF, 0, 0);

// The defaults match the base size and colour that the parse tests pass in, so text outside any
// tag needs no more than its string.
TextRun R(std::string text, float size = 30, Color c = kBase) {
    return {std::move(text), size, c};
}

struct ParseCase {
    const char* Name;
    const char* Source;
    // One entry per line of the source; an empty line is an entry without runs.
    std::vector<TextLine> Expected;
};

class RichTextParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParse, Lines) {
    // The comparison is exact, run for run, so a tag rejected as text must join the text around it
    // in a single run.
    EXPECT_EQ(ParseRichText(GetParam().Source, 30, kBase), GetParam().Expected);
}

// A closing tag restores what was in force before its own opening: after "d" the size returns to
// 50 while the colour stays red. In the crossed case the size closing ends size 50 though the
// colour was opened later, so "b" is size 30 and still red. Colours have six or eight hex digits;
// five make the tag plain text, as does a missing closing tag.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextParse,
    ::testing::Values(
        ParseCase{"plain", "GOAL", {{R("GOAL")}}},
        ParseCase{"goal notice",
                  "<size=40>Level 3</size>\nGOAL <color=#CB953Cff>120</color>",
                  {{R("Level 3", 40)}, {R("GOAL "), R("120", 30, kGold)}}},
        ParseCase{"nested size and colour",
                  "a<size=50>b<color=#FF0000>c<size=10>d</size>e</color>f</size>g",
                  {{R("a"), R("b", 50), R("c", 50, kRed), R("d", 10, kRed), R("e", 50, kRed),
                    R("f", 50), R("g")}}},
        ParseCase{"crossed closings still close their own kind",
                  "<size=50><color=#FF0000>a</size>b</color>",
                  {{R("a", 50, kRed), R("b", 30, kRed)}}},
        ParseCase{"unknown tag is text", "<b>bold</b>", {{R("<b>bold</b>")}}},
        ParseCase{
            "bad colour is text", "<color=#12345>x</color>", {{R("<color=#12345>x</color>")}}},
        ParseCase{"bad size is text", "<size=big>x</size>", {{R("<size=big>x</size>")}}},
        ParseCase{"unclosed opening is text", "<size=40>x", {{R("<size=40>x")}}},
        ParseCase{"stray closing is text", "x</color>", {{R("x</color>")}}},
        ParseCase{"unterminated tag is text", "a <size=40 b", {{R("a <size=40 b")}}},
        ParseCase{"lone angle brackets", "1 < 2 > 0", {{R("1 < 2 > 0")}}},
        ParseCase{"empty lines", "a\n\nb", {{R("a")}, {}, {R("b")}}},
        ParseCase{"tag spans a line break",
                  "<color=#FF0000>a\nb</color>",
                  {{R("a", 30, kRed)}, {R("b", 30, kRed)}}},
        ParseCase{"colour with alpha",
                  "<color=#FF000080>a</color>",
                  {{R("a", 30, Color::FromRGBA8(255, 0, 0, 0x80))}}}),
    [](const auto& info) {
        std::string n = info.param.Name;
        // Test names may hold only letters, digits and underscores, so "goal notice" becomes
        // "goal_notice". The cast is needed because isalnum is undefined for negative char values.
        for (char& c : n)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

// The last argument turns tag parsing off, so the whole string is one run at the base size.
TEST(RichText, PlainModeKeepsTags) {
    EXPECT_EQ(ParseRichText("<size=40>x</size>", 30, kBase, false),
              std::vector<TextLine>{{R("<size=40>x</size>")}});
}

// With the headless measurer a character is half the font size wide and a line 1.2 sizes high.
TEST(TextLayout, AlignsLinesAndBlock) {
    auto lines = ParseRichText("ab\nabcd", 10, kBase);
    UiRect box{0, 0, 100, 100};
    struct Case {
        TextAnchor Anchor;
        float FirstX, FirstTop, SecondX;
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 100, 0},
        {TextAnchor::MiddleCenter, 45, 62, 40},
        {TextAnchor::LowerRight, 90, 24, 80},
    };
    for (const Case& c : cases) {
        TextLayoutOptions o;
        o.Alignment = c.Anchor;
        auto runs = LayoutText(lines, box, o, NullTextMeasurer::Get());
        ASSERT_EQ(runs.size(), 2u);
        EXPECT_FLOAT_EQ(runs[0].Box.X, c.FirstX);
        EXPECT_FLOAT_EQ(runs[0].Box.YMax(), c.FirstTop);
        EXPECT_FLOAT_EQ(runs[0].Box.Height, 12);
        EXPECT_FLOAT_EQ(runs[1].Box.X, c.SecondX);
        EXPECT_FLOAT_EQ(runs[1].Box.Width, 20);
    }
}

// "ab cd" would need 50 pixels, so it breaks after the space, which stays on the upper row. The
// long word begins on a row of its own and is then cut every four characters.
TEST(TextLayout, WrapsAtSpacesAndBreaksLongWords) {
    TextLayoutOptions o;
    o.Alignment = TextAnchor::UpperLeft;
    // 10 px per character; 45 px lines hold four characters.
    auto runs = LayoutText(ParseRichText("ab cd abcdefghij", 20, kBase), {0, 0, 45, 200}, o,
                           NullTextMeasurer::Get());
    std::vector<std::string> texts;
    for (auto& r : runs) texts.push_back(r.Text);
    EXPECT_EQ(texts, (std::vector<std::string>{"ab ", "cd ", "abcd", "efgh", "ij"}));
    // Rows are numbered from 0, so the fifth is 4.
    EXPECT_EQ(runs.back().Line, 4);
    // Without wrapping the 160 pixels of text stay in one run, although the box is 45 wide.
    o.Wrap = false;
    EXPECT_EQ(LayoutText(ParseRichText("ab cd abcdefghij", 20, kBase), {0, 0, 45, 200}, o,
                         NullTextMeasurer::Get())
                  .size(),
              1u);
}

// Each row as one text, in order.
std::vector<std::string> Rows(const std::vector<PlacedRun>& runs) {
    std::vector<std::string> rows;
    for (const PlacedRun& r : runs) {
        // Runs on the same row are joined; a row that has no run stays as an empty string.
        if (static_cast<size_t>(r.Line) >= rows.size())
            rows.resize(static_cast<size_t>(r.Line) + 1);
        rows[static_cast<size_t>(r.Line)] += r.Text;
    }
    return rows;
}

TEST(TextLayout, NeverLeavesTheLastWordAloneOnARow) {
    TextLayoutOptions o;
    o.Alignment = TextAnchor::UpperLeft;
    struct Case {
        const char* Text;
        float Width;  // 10 px per character
        // Hides the function Rows inside Case only, so the call in the loop still reaches the
        // function.
        std::vector<std::string> Rows;
    };
    // In the first case "aa bb cc" takes 80 of 85 pixels and leaves "dd" alone, so "cc" moves down
    // to join it. The space at the end of a row does not count towards its width: "aa bb cc "
    // would be 90, yet it is accepted where "cc" cannot move down.
    const Case cases[] = {
        // Greedy would give "aa bb cc " / "dd": the word before comes down.
        {"aa bb cc dd", 85, {"aa bb ", "cc dd"}},
        // Each paragraph on its own.
        {"aa bb cc dd\naa bb cc dd", 85, {"aa bb ", "cc dd", "aa bb ", "cc dd"}},
        // Two words that do not fit together stay one per row.
        {"aaaaaa bbbbbb", 65, {"aaaaaa ", "bbbbbb"}},
        // A row of one word above is left as it is.
        {"aaaaaaa bb cc", 75, {"aaaaaaa ", "bb cc"}},
        // The row before holds one word: nothing to bring down.
        {"aaa bbb ccc dddddd", 75, {"aaa bbb ", "ccc ", "dddddd"}},
        // Bringing a word down would take a row more: kept.
        {"aa bb cc dddddddd", 85, {"aa bb cc ", "dddddddd"}},
        // Fits on one row: untouched.
        {"aa bb", 85, {"aa bb"}},
        // A word broken over rows is not moved.
        {"aa abcdefghijkl", 45, {"aa ", "abcd", "efgh", "ijkl"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(Rows(LayoutText(ParseRichText(c.Text, 20, kBase), {0, 0, c.Width, 400}, o,
                                  NullTextMeasurer::Get())),
                  c.Rows);
    }
}

// The larger run is 20 * 1.2 = 24 high and both boxes take that height. "b" starts at 5, the width
// of "a" at size 10.
TEST(TextLayout, MixedSizesShareALineAndTheTallestSetsItsHeight) {
    TextLayoutOptions o;
    o.Alignment = TextAnchor::UpperLeft;
    auto runs = LayoutText(ParseRichText("a<size=20>b</size>", 10, kBase), {0, 0, 100, 100}, o,
                           NullTextMeasurer::Get());
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_FLOAT_EQ(runs[1].Box.X, 5);
    EXPECT_FLOAT_EQ(runs[0].Box.Height, 24);
    EXPECT_FLOAT_EQ(runs[1].Box.Height, 24);
}

// The first word is six bytes but five characters. The two characters measured below are 5 wide
// each at size 10; counting bytes would give 15.
TEST(TextMeasurer, CountsCodePointsNotBytes) {
    EXPECT_EQ(Utf8Length("h\xC3\xA9llo"), 5u);
    EXPECT_FLOAT_EQ(NullTextMeasurer::Get().Width("h\xC3\xA9", 10, false), 10);
}

}  // namespace
}  // namespace hexolo::testing
