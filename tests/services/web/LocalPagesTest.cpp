/*
 * Checks how a shipped page is copied from a pages folder into a cache folder, which addresses are
 * refused, and that the shipped pages agree with the picture catalogue. The fixture builds a small
 * tree holding the pages, a path for the cache and one file outside both. Its tests then compare
 * the returned path or error text with what is on disk. The last two tests do without the fixture,
 * since one compares plain paths and the other reads the real pages.
 */
#include "services/web/LocalPages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "meta/drawing/PictureCatalogue.h"
#include "tests/engine/StoreTestSupport.h"

namespace hexolo::testing {
namespace {

namespace fs = std::filesystem;

class LocalPagesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = MakeTestDir();
        pages = root / "pages";
        // Only the path is set. SetUp leaves the folder uncreated, so a successful copy also shows
        // that missing parent folders are made.
        cache = root / "data" / "cache";
        fs::create_directories(pages / "Hexolo");
        WriteBytes(pages / "Hexolo" / "collection1.html", "<p>one</p>");
        WriteBytes(pages / "Hexolo" / "collection1.jpg", "jpg");
        WriteBytes(pages / "Hexolo" / "collection2.html", "<p>two</p>");
        WriteBytes(root / "secret.html", "not a page");
    }
    LocalPages Pages() const { return LocalPages(pages, cache); }

    fs::path root, pages, cache;
};

TEST_F(LocalPagesTest, APageIsCopiedWithTheCompanionsItHas) {
    const LocalPages::Copy copy = Pages().CopyToCache("/Hexolo/collection1.html");
    ASSERT_TRUE(copy.Page) << copy.Error;
    EXPECT_EQ(*copy.Page, cache / "Hexolo" / "collection1.html");
    EXPECT_EQ(ReadBytes(*copy.Page), "<p>one</p>");
    EXPECT_EQ(ReadBytes(cache / "Hexolo" / "collection1.jpg"), "jpg");
    EXPECT_FALSE(fs::exists(cache / "Hexolo" / "collection1.js"));

    WriteBytes(pages / "Hexolo" / "collection1.html", "<p>new</p>");
    // Without its leading slash the address still reaches the same cached file, so both spellings
    // name one page.
    ASSERT_TRUE(Pages().CopyToCache("Hexolo/collection1.html").Page);
    EXPECT_EQ(ReadBytes(cache / "Hexolo" / "collection1.html"), "<p>new</p>") << "replaced";
}

TEST_F(LocalPagesTest, AMissingPageIsAnError) {
    const LocalPages::Copy copy = Pages().CopyToCache("/Hexolo/collection9.html");
    EXPECT_FALSE(copy.Page);
    EXPECT_EQ(copy.Error, "no page Hexolo/collection9.html");
}

TEST_F(LocalPagesTest, PathsLeavingTheFoldersAreRefused) {
    for (const char* url : {"../secret.html", "/Hexolo/../../secret.html", "Hexolo/.."}) {
        const LocalPages::Copy copy = Pages().CopyToCache(url);
        EXPECT_FALSE(copy.Page) << url;
        EXPECT_NE(copy.Error.find("refused"), std::string::npos) << url;
    }
    // A link inside the pages folder that points out of it.
    fs::create_symlink(root / "secret.html", pages / "Hexolo" / "linked.html");
    EXPECT_FALSE(Pages().CopyToCache("/Hexolo/linked.html").Page);
    // A link in the cache folder that would send the copy elsewhere.
    fs::create_directories(cache);
    fs::create_directories(root / "elsewhere");
    // The link stands where the copy's own folder would be, so the target path looks as if it lies
    // in the cache until the link is resolved.
    fs::create_directory_symlink(root / "elsewhere", cache / "Hexolo");
    EXPECT_FALSE(Pages().CopyToCache("/Hexolo/collection2.html").Page);
    EXPECT_FALSE(fs::exists(root / "elsewhere" / "collection2.html"));
}

TEST_F(LocalPagesTest, WithoutACacheFolderNothingIsCopied) {
    const LocalPages::Copy copy = LocalPages(pages, {}).CopyToCache("/Hexolo/collection1.html");
    EXPECT_FALSE(copy.Page);
    EXPECT_EQ(copy.Error, "no pages or cache folder is set");
}

TEST(LocalPages, InsideComparesWholeFolderNames) {
    EXPECT_TRUE(LocalPages::Inside("/a/pages", "/a/pages/x.html"));
    EXPECT_TRUE(LocalPages::Inside("/a/pages/", "/a/pages/b/x.html"));
    // A bare text prefix test would accept this pair, because "/a/pages2/x.html" begins with
    // "/a/pages".
    EXPECT_FALSE(LocalPages::Inside("/a/pages", "/a/pages2/x.html"));
    EXPECT_FALSE(LocalPages::Inside("/a/pages", "/a/pages"));
    EXPECT_FALSE(LocalPages::Inside("/a/pages", "/a/x.html"));
}

TEST(LocalPages, TheGameShipsOnePagePerPicture) {
    const auto pictures = ParsePictureCatalogue(kPictureCatalogueText);
    ASSERT_TRUE(pictures);
    const fs::path shipped = LocalPages::DefaultPagesDir() / "Hexolo";
    for (const PictureData& picture : *pictures) {
        // IdPicture counts from zero but file names and page text count from one, so id 0 is
        // checked against collection1.html.
        const int n = picture.IdPicture + 1;
        const fs::path page = shipped / ("collection" + std::to_string(n) + ".html");
        const std::string text = ReadBytes(page);
        EXPECT_NE(text.find("<h1>" + picture.NamePicture + "</h1>"), std::string::npos) << page;
        EXPECT_NE(
            text.find("Picture " + std::to_string(n) + " of " + std::to_string(pictures->size())),
            std::string::npos)
            << page;
    }
    // With N pictures a page numbered N + 1 must not exist, which catches a page without a
    // catalogue entry.
    EXPECT_FALSE(
        fs::exists(shipped / ("collection" + std::to_string(pictures->size() + 1) + ".html")));
    EXPECT_TRUE(fs::exists(shipped / "privacy.html"));
    EXPECT_TRUE(fs::exists(shipped / "about.html"));
}

}  // namespace
}  // namespace hexolo::testing
