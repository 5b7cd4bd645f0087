/*
 * Checks how a bitmap font is read from its text description, kept, refused and asked for its
 * measures, and how UTF-8 text becomes code points. Fonts are made in two ways here: getFont finds
 * a file by name through the search paths and keeps the result, while createFromText takes the
 * text itself and hands back the reason for a refusal. The font cache and the search paths outlive
 * a single test, so the fixture clears them around every test that uses it. The UTF-8 test needs
 * no window or files and runs without the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DrawFixture.h"
#include "platform/BitmapFont.h"
#include "platform/FileUtils.h"

using namespace platform;

namespace {

class BitmapFontTest : public DrawFixture {
protected:
    void SetUp() override {
        // The base goes first: it opens the window once per process and sets the resource root
        // that font names are looked up under.
        DrawFixture::SetUp();
        BitmapFont::purgeCache();
    }
    void TearDown() override {
        // A font kept here must not be met by a later test in the same process, which may expect
        // to read its file afresh.
        BitmapFont::purgeCache();
        // Cleared here as well as in the test that sets it, because a failed ASSERT there returns
        // before its own clearing line.
        FileUtils::getInstance()->setSearchPaths({});
        DrawFixture::TearDown();
    }
};

}  // namespace

// tests/data/fonts/tiny.fnt: CR LF line ends, keys in mixed orders, quoted values with spaces.
TEST_F(BitmapFontTest, ReadsMetricsGlyphsAndKerningWhateverTheKeyOrder) {
    BitmapFont* font = BitmapFont::getFont("fonts/tiny.fnt");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(BitmapFont::getFont("fonts/tiny.fnt"), font) << "read once and kept";
    EXPECT_EQ(font->getFace(), "Tiny Test");
    EXPECT_FLOAT_EQ(font->getSize(), 8);
    EXPECT_FLOAT_EQ(font->getLineHeight(), 10);
    EXPECT_FLOAT_EQ(font->getBase(), 8);
    EXPECT_EQ(font->getGlyphCount(), 6u);

    const BitmapFont::Glyph* b = font->getGlyph('b');   // its keys are all out of order
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->rect, Rect(18, 2, 4, 6));
    EXPECT_FLOAT_EQ(b->xOffset, 1);
    EXPECT_FLOAT_EQ(b->yOffset, 2);
    EXPECT_FLOAT_EQ(b->xAdvance, 6);
    ASSERT_NE(font->getGlyph(0x436), nullptr) << "Cyrillic zhe";
    EXPECT_EQ(font->getGlyph(0x436)->rect, Rect(25, 9, 6, 5));
    EXPECT_EQ(font->getGlyph('?'), nullptr);

    // The left character comes first. With an advance of 6, the pen after 'a' stands at 6 − 2 = 4
    // when 'b' follows.
    EXPECT_FLOAT_EQ(font->getKerning('a', 'b'), -2);
    EXPECT_FLOAT_EQ(font->getKerning('b', 'a'), 0) << "pairs are ordered";

    ASSERT_EQ(font->getPageCount(), 1u);
    EXPECT_EQ(font->getPageFile(0), "fonts/tiny.png") << "named relative to the font's folder";
    Texture* page = font->getPageTexture(0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getPixelsWide(), 32);
}

TEST_F(BitmapFontTest, TheSearchPathFindsTheHalfSizeFontAndItsPage) {
    // Both fonts are asked for by the same name; only the search path decides which file, and
    // which page picture, is read.
    FileUtils::getInstance()->setSearchPaths({"fonts/low"});
    BitmapFont* low = BitmapFont::getFont("fonts/tiny.fnt");
    ASSERT_NE(low, nullptr);
    EXPECT_FLOAT_EQ(low->getLineHeight(), 5);
    ASSERT_NE(low->getPageTexture(0), nullptr);
    EXPECT_EQ(low->getPageTexture(0)->getPixelsWide(), 16) << "the page beside the half-size font";

    // The cache is not purged between the two requests, so a cache keyed by the requested name
    // would hand back the half-size font here.
    FileUtils::getInstance()->setSearchPaths({});
    BitmapFont* full = BitmapFont::getFont("fonts/tiny.fnt");
    ASSERT_NE(full, nullptr);
    EXPECT_NE(full, low) << "kept by the file actually read";
    EXPECT_FLOAT_EQ(full->getLineHeight(), 10);
}

TEST_F(BitmapFontTest, MalformedTextIsRefusedWithTheReason) {
    const std::string common = "common lineHeight=10 base=8 scaleW=32 scaleH=16 pages=1\n";
    const std::string page = "page id=0 file=\"tiny.png\"\n";
    struct Case {
        const char* name;
        std::string text;
        const char* reason;   // a part of the error
    };
    // Each text has a single fault, and the reason names it. In the page count cases the first
    // number is what the common line promises and the second is how many page lines were found: 1
    // against 0, and 1 against 2.
    const std::vector<Case> cases = {
        {"empty", "", "no common line"},
        {"no common line", page + "char id=97 x=0 y=0 width=1 height=1\n", "no common line"},
        {"no line height", "common base=8 pages=1\n" + page, "no lineHeight"},
        {"zero line height", "common lineHeight=0 pages=1\n" + page, "lineHeight must be positive"},
        {"a word for a number", common + page + "char id=97 x=abc y=0\n", "line 3: x=abc is not a number"},
        {"a number with a tail", common + page + "char id=97 x=1 y=2px\n", "y=2px is not a number"},
        {"an open quote", common + "page id=0 file=\"tiny.png\n", "line 2: the value of file has no closing quote"},
        {"not key=value", common + page + "char id=97 x 1\n", "\"x\" is not key=value"},
        {"no page", common, "1 pages, the file 0"},
        {"a page the common line does not count", common + page + "page id=1 file=\"tiny.png\"\n",
         "1 pages, the file 2"},
        {"a glyph on a missing page", common + page + "char id=97 page=1\n", "which the font does not have"},
        {"a missing page picture", common + "page id=0 file=\"none.png\"\n", "fonts/none.png is not found"},
        {"a char without an id", common + page + "char x=1\n", "no id"},
        {"a negative rectangle", common + page + "char id=97 width=-1\n", "negative rectangle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh for each case, so that a reason left by an earlier one cannot satisfy the check.
        std::string error;
        // The folder is put before the page's file name, which is why the missing picture is
        // reported as fonts/none.png.
        EXPECT_EQ(BitmapFont::createFromText(c.text, "fonts/", error), nullptr);
        EXPECT_NE(error.find(c.reason), std::string::npos) << "error: " << error;
    }
    // The same pieces put together make a font.
    std::string error;
    // Shows that the refusals above come from the faults and not from the shared lines.
    BitmapFont* ok = BitmapFont::createFromText(common + page + "char id=97 x=1 y=1 width=2 height=2\n", "fonts/", error);
    ASSERT_NE(ok, nullptr) << error;
    EXPECT_NE(ok->getGlyph('a'), nullptr);
}

// The capitals' height is what a text's size is measured by: the baker's figure, else the 'H'
// picture's height, else nothing.
TEST_F(BitmapFontTest, TheCapHeightIsTheBakersFigureElseTheHsPicture) {
    const std::string page = "page id=0 file=\"tiny.png\"\n";
    // Code 72 is 'H'. Its height of 9 differs from the baker's 6, the base of 8 and the line
    // height of 10, so the result tells which figure was used.
    const std::string h = "char id=72 x=1 y=1 width=5 height=9\n";
    struct Case {
        const char* name;
        std::string text;
        float cap;
    };
    for (const Case& c : std::vector<Case>{
             {"written by the baker", "common lineHeight=10 base=8 capHeight=6 pages=1\n" + page + h, 6.f},
             {"no figure: the H picture", "common lineHeight=10 base=8 pages=1\n" + page + h, 9.f},
             {"neither", "common lineHeight=10 base=8 pages=1\n" + page, 0.f}}) {
        SCOPED_TRACE(c.name);
        std::string error;
        BitmapFont* font = BitmapFont::createFromText(c.text, "fonts/", error);
        ASSERT_NE(font, nullptr) << error;
        EXPECT_FLOAT_EQ(font->getCapHeight(), c.cap);
    }
    std::string error;
    // A missing capHeight is allowed, but an unreadable one refuses the whole font instead of
    // counting as missing.
    EXPECT_EQ(BitmapFont::createFromText("common lineHeight=10 capHeight=tall pages=1\n" + page, "fonts/", error), nullptr);
    EXPECT_NE(error.find("capHeight=tall is not a number"), std::string::npos) << error;
}

TEST_F(BitmapFontTest, AMissingOrBrokenFileIsLoggedOnceAndGivesNoFont) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(BitmapFont::getFont("fonts/broken.fnt"), nullptr);
    // The second request must add nothing to the log, so a failure has to be remembered just as a
    // good font is.
    EXPECT_EQ(BitmapFont::getFont("fonts/broken.fnt"), nullptr);
    EXPECT_EQ(BitmapFont::getFont("fonts/none.fnt"), nullptr);
    std::string log = testing::internal::GetCapturedStderr();

    std::vector<std::string> lines;
    // Splits the log into lines. A newline at the very end adds no empty line, and a last line
    // without one still counts: "a\nb\n" and "a\nb" both give two.
    for (size_t start = 0; start < log.size();) {
        size_t end = log.find('\n', start);
        if (end == std::string::npos) end = log.size();
        lines.push_back(log.substr(start, end - start));
        start = end + 1;
    }
    // Stops the test on a wrong count, since lines[0] and lines[1] are read next.
    ASSERT_EQ(lines.size(), 2u) << log;
    EXPECT_NE(lines[0].find("fonts/broken.fnt"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("x=abc"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("fonts/none.fnt"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("not found"), std::string::npos) << lines[1];
}

TEST(BitmapFontUtf8, DecodesCharactersAndSkipsBrokenBytes) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<uint32_t> codePoints;
    };
    // Two bytes carry 5 + 6 bits: D0 94 gives 0x10 · 64 + 0x14 = 0x414. C0 AF would decode to '/'
    // and ED A0 80 to 0xD800, but both forms are forbidden, so they yield nothing. Some literals
    // are split in two because a hex escape swallows every hex digit after it: "\x80b" would be
    // one escape.
    const std::vector<Case> cases = {
        {"ascii", "Ab 1", {'A', 'b', ' ', '1'}},
        {"Cyrillic", "\xD0\x94\xD0\xB6", {0x414, 0x436}},
        {"three and four bytes", "\xE2\x80\x94\xF0\x9F\x98\x80", {0x2014, 0x1F600}},
        {"a stray continuation byte", "a\x80" "b", {'a', 'b'}},
        {"a cut sequence", "a\xD0", {'a'}},
        {"a lead byte before ascii", "\xE2" "ab", {'a', 'b'}},
        {"an overlong slash", "\xC0\xAF" "a", {'a'}},
        {"a surrogate", "\xED\xA0\x80" "a", {'a'}},
    };
    // Shared by all the cases on purpose: decodeUtf8 must replace what the previous case left, not
    // add to it.
    std::vector<uint32_t> out;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BitmapFont::decodeUtf8(c.text, out);
        EXPECT_EQ(out, c.codePoints);
    }
}
