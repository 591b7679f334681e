/*
 * Checks the catalogue parser from two sides. The first two tests read the committed catalogue
 * through one copy parsed on first use, and check its numbering, files, points and geometry. The
 * other two feed small hand-written texts to the same parser, to see what it accepts and how it
 * words a refusal. Both sides rest on one rule: every part has its own TotalPoint and a running
 * CheckPoint, and the last CheckPoint equals the picture's MaxPoint.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "meta/drawing/PictureCatalogue.h"

namespace hexolo {
namespace {

constexpr size_t kPictures = 30;
constexpr float kViewBox = 512;

// Parsed once, on the first call. A parse error is reported in whichever test calls first, and
// leaves an empty list, so the size check in the first test fails too.
const std::vector<PictureData>& Committed() {
    static const std::vector<PictureData> pictures = [] {
        std::string error;
        auto parsed = ParsePictureCatalogue(kPictureCatalogueText, &error);
        EXPECT_TRUE(parsed.has_value()) << error;
        return parsed.value_or(std::vector<PictureData>{});
    }();
    return pictures;
}

// Both edges count as inside, so a pen line may run along the border at exactly 0 or 512.
bool InViewBox(PicturePoint p) {
    return p.x >= 0 && p.x <= kViewBox && p.y >= 0 && p.y <= kViewBox;
}

TEST(PictureCatalogue, CommittedCatalogueHasThirtyPicturesOfThreeToSixParts) {
    const auto& pictures = Committed();
    // An assertion, because the loop below means little if the number of pictures is wrong.
    ASSERT_EQ(pictures.size(), kPictures);
    std::set<std::string> titles;
    for (size_t i = 0; i < pictures.size(); ++i) {
        const PictureData& picture = pictures[i];
        SCOPED_TRACE(picture.NamePicture);
        // The id doubles as the position in the list, so a picture cannot be moved without
        // renumbering.
        EXPECT_EQ(picture.IdPicture, static_cast<int32_t>(i));
        EXPECT_TRUE(titles.insert(picture.NamePicture).second) << "title used twice";
        EXPECT_GE(picture.items.size(), 3u);
        EXPECT_LE(picture.items.size(), 6u);
        // File names start with the two-digit id: picture 7 needs "07-", picture 12 needs "12-".
        // Searching backwards from position 0 can match only at the start, which makes it a prefix
        // test.
        const std::string number = (i < 10 ? "0" : "") + std::to_string(i) + "-";
        EXPECT_EQ(picture.File.rfind(number, 0), 0u) << picture.File;
        EXPECT_TRUE(
            std::filesystem::exists(std::filesystem::path(HEXOLO_PICTURE_DIR) / picture.File));
        if (i > 0) {
            // Strictly greater: two neighbours with equal MaxPoint fail as well.
            EXPECT_GT(picture.MaxPoint, pictures[i - 1].MaxPoint) << "later pictures cost more";
        }
    }
}

TEST(PictureCatalogue, CommittedPartsAddUpAndCarryWholePenPaths) {
    for (const PictureData& picture : Committed()) {
        int32_t sum = 0;
        for (const ItemData& item : picture.items) {
            SCOPED_TRACE(picture.NamePicture + " / " + item.Name);
            // Adding before the comparison makes CheckPoint include the part itself: parts worth 4
            // and 6 carry 4 and 10.
            sum += item.TotalPoint;
            EXPECT_GT(item.TotalPoint, 0);
            EXPECT_EQ(item.CheckPoint, sum);
            ASSERT_GE(item.ListPoint.size(), 2u);
            // Points come in pairs, one pair for each pen line, so an odd count would leave a line
            // without its end.
            EXPECT_EQ(item.ListPoint.size() % 2, 0u);
            for (PicturePoint p : item.ListPoint) EXPECT_TRUE(InViewBox(p)) << p.x << "," << p.y;
            // The percent tag has to lie on the box of the part it belongs to, edges included.
            const PicturePoint tag = item.PointShowDrawPercent;
            EXPECT_TRUE(tag.x >= item.RectMin.x && tag.x <= item.RectMax.x &&
                        tag.y >= item.RectMin.y && tag.y <= item.RectMax.y);
            // TimeFinish is stored in the catalogue but follows from the points: a part of 100
            // points in a picture of 1000 takes sqrt(100) * 500 / 1000 = 5. Changing points
            // therefore means changing the time too, within the 0.001 left for rounding in the
            // text.
            const float time = std::sqrt(static_cast<float>(item.TotalPoint)) * 500 /
                               static_cast<float>(picture.MaxPoint);
            EXPECT_NEAR(item.TimeFinish, time, 1e-3f);
        }
        EXPECT_EQ(picture.items.back().CheckPoint, picture.MaxPoint) << picture.NamePicture;
    }
}

// A well-formed catalogue of one picture, to break one field at a time.
const std::string kPicture = "P;0;Tiny;00-tiny.svg;10;2\n";
// Fields in order: record kind, part index, name, TotalPoint, CheckPoint, scan direction,
// TimeFinish, percent tag, rectangle as two corners, pen points. The two parts are worth 4 and 6,
// which makes the 10 that the picture line promises.
const std::string kPart0 = "I;0;Sky;4;4;top;1.5;10,20;0,0,512,100;512,4.5 0,4.5 512,12.5 0,12.5\n";
const std::string kPart1 = "I;1;Hill;6;10;left;2;30,40;0,100,512,512;4.5,100 4.5,512\n";

TEST(PictureCatalogue, ParsesCommentsBlankLinesAndWindowsLineEnds) {
    // Mixes both line ends on purpose: the comment and the first blank line end in \r\n, the
    // records in \n, and another blank line separates the two parts.
    const std::string text = "# comment\r\n\r\n" + kPicture + kPart0 + "\n" + kPart1;
    std::string error;
    auto pictures = ParsePictureCatalogue(text, &error);
    ASSERT_TRUE(pictures.has_value()) << error;
    ASSERT_EQ(pictures->size(), 1u);
    const PictureData& picture = pictures->front();
    EXPECT_EQ(picture.NamePicture, "Tiny");
    EXPECT_EQ(picture.MaxPoint, 10);
    ASSERT_EQ(picture.items.size(), 2u);
    const ItemData& sky = picture.items[0];
    EXPECT_EQ(sky.Scan, ScanDirection::TOP);
    EXPECT_EQ(picture.items[1].Scan, ScanDirection::LEFT);
    EXPECT_FLOAT_EQ(sky.PointShowDrawPercent.x, 10);
    EXPECT_FLOAT_EQ(sky.RectMax.y, 100);
    // Two pen lines of two points each, kept in one flat list; index 3 is the end of the second
    // line.
    ASSERT_EQ(sky.ListPoint.size(), 4u);
    EXPECT_FLOAT_EQ(sky.ListPoint[3].y, 12.5f);
    EXPECT_FLOAT_EQ(sky.TimePerPoint(), 1.5f / 4);
    EXPECT_FLOAT_EQ(sky.TimePerFloor(), 1.5f / 2);  // two pen lines
}

// Each text is refused as a whole, with no partial result. The expected reason is only a piece of
// the message, so some cases leave out the line number.
TEST(PictureCatalogue, MalformedTextIsRefusedWithItsLine) {
    struct Case {
        std::string text;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"X;0\n", "line 1: unknown record"},
        {kPart0, "line 1: part line outside a picture"},
        {"P;1;Tiny;00-tiny.svg;10;2\n" + kPart0 + kPart1, "line 1: picture 0 expected"},
        {"P;0;Tiny;00-tiny.svg;10\n", "line 1: a picture line has 6 fields"},
        {"P;0;;00-tiny.svg;10;2\n", "line 1: empty title"},
        {"P;0;Tiny;00-tiny.svg;ten;2\n", "line 1: bad MaxPoint"},
        {"P;0;Tiny;00-tiny.svg;10;0\n", "line 1: a picture needs at least one part"},
        {kPicture + kPart0, "the last picture misses parts"},
        {kPicture + kPart0 + kPicture, "line 3: picture line before its parts ended"},
        {kPicture + "I;1;Sky;4;4;top;1.5;10,20;0,0,512,100;1,1 2,2\n", "line 2: part 0 expected"},
        {kPicture + "I;0;Sky;4;5;top;1.5;10,20;0,0,512,100;1,1 2,2\n", "line 2: CheckPoint is not"},
        {kPicture + "I;0;Sky;0;0;top;1.5;10,20;0,0,512,100;1,1 2,2\n",
         "TotalPoint must be positive"},
        {kPicture + "I;0;Sky;12;12;top;1.5;10,20;0,0,512,100;1,1 2,2\n",
         "CheckPoint passes MaxPoint"},
        {kPicture + kPart0 + "I;1;Hill;5;9;left;2;30,40;0,100,512,512;4.5,100 4.5,512\n",
         "line 3: parts do not add up to MaxPoint"},
        {kPicture + "I;0;Sky;4;4;diagonal;1.5;10,20;0,0,512,100;1,1 2,2\n", "bad scan direction"},
        {kPicture + "I;0;Sky;4;4;top;nan;10,20;0,0,512,100;1,1 2,2\n", "bad TimeFinish"},
        {kPicture + "I;0;Sky;4;4;top;1.5;10;0,0,512,100;1,1 2,2\n", "bad percent tag position"},
        {kPicture + "I;0;Sky;4;4;top;1.5;10,20;0,0,512;1,1 2,2\n", "bad rectangle"},
        {kPicture + "I;0;Sky;4;4;top;1.5;10,20;512,0,0,100;1,1 2,2\n", "corners out of order"},
        {kPicture + "I;0;Sky;4;4;top;1.5;10,20;0,0,512,100;1,1 2,2 3,3\n", "odd number of points"},
        {kPicture + "I;0;Sky;4;4;top;1.5;10,20;0,0,512,100;\n", "bad pen point"},
        {kPicture + "I;0;Sky;4;4;top;1.5;10,20;0,0,512,100;1,1  2,2\n", "bad pen point"},
        {kPicture + "I;0;Sky;4;4;top;1.5;10,20;0,0,512,100\n", "a part line has 10 fields"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(ParsePictureCatalogue(c.text, &error).has_value());
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // The error pointer is optional; the same refusal must come without one.
        EXPECT_FALSE(ParsePictureCatalogue(c.text).has_value()) << "no error string asked for";
    }
}

}  // namespace
}  // namespace hexolo
