/*
 * Checks the pure address functions with tables of input and expected output: encoding web
 * addresses, turning a file path into a file address, telling web addresses from the rest, and
 * reducing a page address to a relative path. A null path in the last table means the address must
 * be refused.
 */
#include "services/web/PageAddress.h"

#include <gtest/gtest.h>

#include <string>

namespace hexolo::testing {
namespace {

TEST(PageAddress, WebAddressesAreFullyEncoded) {
    struct Case {
        std::string url, encoded;
    };
    for (const Case& c : {
             Case{"http://127.0.0.1/a page.html", "http://127.0.0.1/a%20page.html"},
             Case{"https://h/p?q=a b&r=1#top", "https://h/p?q=a%20b&r=1#top"},
             Case{"http://h/already%20done%2F", "http://h/already%20done%2F"},
             Case{"http://h/50% off", "http://h/50%25%20off"},
             Case{"http://h/\"q\"<b>{c}|^`\\", "http://h/%22q%22%3Cb%3E%7Bc%7D%7C%5E%60%5C"},
             Case{"http://h/caf\xc3\xa9", "http://h/caf%C3%A9"},
             Case{"http://h/line\nbreak\t", "http://h/line%0Abreak%09"},
             Case{"http://h/[x]:@!$'()*+,;=-._~", "http://h/[x]:@!$'()*+,;=-._~"},
         }) {
        EXPECT_EQ(PageAddress::EncodeUrl(c.url), c.encoded) << c.url;
        // Encoding twice must equal encoding once, or %20 would turn into %2520 on a second pass.
        EXPECT_EQ(PageAddress::EncodeUrl(c.encoded), c.encoded) << "stable: " << c.encoded;
    }
}

TEST(PageAddress, FileAddressesEncodeEverythingButThePath) {
    // In a file name #, ? and % are ordinary characters, so each is escaped here, unlike in a web
    // address.
    EXPECT_EQ(PageAddress::FileUrl("/home/me/My Game/cache/a#b?c%.html"),
              "file:///home/me/My%20Game/cache/a%23b%3Fc%25.html");
}

TEST(PageAddress, OnlyWebAddressesGoToTheWeb) {
    EXPECT_TRUE(PageAddress::IsWebAddress("http://x"));
    EXPECT_TRUE(PageAddress::IsWebAddress("https://x"));
    EXPECT_FALSE(PageAddress::IsWebAddress("/Hexolo/collection1.html"));
    EXPECT_FALSE(PageAddress::IsWebAddress("file:///etc/passwd"));
    EXPECT_FALSE(PageAddress::IsWebAddress("htt"));
}

TEST(PageAddress, PagePathsStayInTheirFolder) {
    struct Case {
        std::string url;
        const char* path;  // null: refused
    };
    for (const Case& c : {
             Case{"/Hexolo/collection1.html", "Hexolo/collection1.html"},
             Case{"Hexolo/./a.html", "Hexolo/a.html"},
             Case{"//Hexolo/x/../a.html", "Hexolo/a.html"},
             Case{"a.html", "a.html"},
             Case{"../a.html", nullptr},
             Case{"/../a.html", nullptr},
             Case{"Hexolo/../../a.html", nullptr},
             Case{"Hexolo/..", nullptr},
             Case{"", nullptr},
             Case{"/", nullptr},
             Case{"Hexolo/", nullptr},
             Case{std::string("a\0.html", 7), nullptr},
         }) {
        const auto path = PageAddress::PagePath(c.url);
        if (c.path == nullptr) {
            // The streamed path is evaluated only when the expectation fails, which is when path
            // holds a value.
            EXPECT_FALSE(path) << c.url << " -> " << path->string();
        } else {
            ASSERT_TRUE(path) << c.url;
            EXPECT_EQ(path->string(), c.path);
        }
    }
}

}  // namespace
}  // namespace hexolo::testing
