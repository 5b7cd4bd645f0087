#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DrawFixture.h"
#include "platform/BitmapFont.h"
#include "platform/LabelBMFont.h"

using namespace platform;

namespace {

// tests/data/fonts/tiny.fnt: line height 10; 'a' and 'b' are 4 × 6 pictures 1 right of the pen and
// 2 below the line's top, advancing 6; a space advances 4; the pair "ab" is kerned by −2. Lower
// left corner of a glyph on line l of n: y = 10·(n − l) − 8.
class LabelBMFontTest : public DrawFixture {
protected:
    void SetUp() override {
        DrawFixture::SetUp();
        BitmapFont::purgeCache();
    }
    void TearDown() override {
        BitmapFont::purgeCache();
        DrawFixture::TearDown();
    }
    static constexpr const char* kFont = "fonts/tiny.fnt";
};

}  // namespace

TEST_F(LabelBMFontTest, WrapsAtSpacesAndAlignsLinesInTheBlock) {
    struct Case {
        const char* name;
        const char* text;
        float width;
        TextAlignment alignment;
        Size size;
        int lines;
        std::vector<Vec2> glyphs;   // lower-left corners, in text order
    };
    const TextAlignment L = TextAlignment::Left, C = TextAlignment::Center, R = TextAlignment::Right;
    const std::vector<Case> cases = {
        {"kerned pair", "ab", 0, L, {10, 10}, 1, {{1, 2}, {5, 2}}},
        {"one line without a width", "aa aa", 0, L, {28, 10}, 1, {{1, 2}, {7, 2}, {17, 2}, {23, 2}}},
        {"wrapped, left", "aa aa", 20, L, {20, 20}, 2, {{1, 12}, {7, 12}, {1, 2}, {7, 2}}},
        {"wrapped, centred", "aa aa", 20, C, {20, 20}, 2, {{5, 12}, {11, 12}, {5, 2}, {11, 2}}},
        {"wrapped, right", "aa aa", 20, R, {20, 20}, 2, {{9, 12}, {15, 12}, {9, 2}, {15, 2}}},
        {"as many words as fit", "aa aa aa", 30, L, {30, 20}, 2,
         {{1, 12}, {7, 12}, {17, 12}, {23, 12}, {1, 2}, {7, 2}}},
        {"a word wider than the width stands alone", "aaaa a", 10, L, {10, 20}, 2,
         {{1, 12}, {7, 12}, {13, 12}, {19, 12}, {1, 2}}},
        // The font has no hyphen: it is skipped, but the line still breaks after it.
        {"a line may break after a hyphen inside a word", "aa-aa", 14, L, {14, 20}, 2,
         {{1, 12}, {7, 12}, {1, 2}, {7, 2}}},
        {"explicit breaks centre within the widest line", "a\naaa", 0, C, {18, 20}, 2,
         {{7, 12}, {1, 2}, {7, 2}, {13, 2}}},
        {"an empty line between two", "a\n\na", 0, L, {6, 30}, 3, {{1, 22}, {1, 2}}},
        {"trailing spaces do not count", "aa  ", 0, R, {12, 10}, 1, {{1, 2}, {7, 2}}},
        {"empty", "", 0, L, {0, 0}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LabelBMFont* label = LabelBMFont::create(c.text, kFont, c.width, c.alignment);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getContentSize(), c.size);
        EXPECT_EQ(label->getLineCount(), c.lines);
        ASSERT_EQ(label->getGlyphCount(), c.glyphs.size());
        for (size_t i = 0; i < c.glyphs.size(); ++i) {
            EXPECT_EQ(label->getGlyphRect(i), Rect(c.glyphs[i], Size(4, 6))) << "glyph " << i;
        }
    }
}

TEST_F(LabelBMFontTest, LaysOutAgainWhenTextWidthOrAlignmentChange) {
    LabelBMFont* label = LabelBMFont::create("aa aa", kFont);
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(label->getContentSize(), Size(28, 10));
    label->setWidth(20);
    EXPECT_EQ(label->getContentSize(), Size(20, 20));
    label->setAlignment(TextAlignment::Right);
    EXPECT_EQ(label->getGlyphRect(0).origin, Vec2(9, 12));
    label->setString("a");
    EXPECT_EQ(label->getLineCount(), 1);
    EXPECT_EQ(label->getGlyphRect(0).origin, Vec2(15, 2));
    label->setWidth(0);
    EXPECT_EQ(label->getContentSize(), Size(6, 10));
}

TEST_F(LabelBMFontTest, AFitWidthSetsATooWideTextSmallerAsAWholeAndLeavesANarrowOneAlone) {
    // "aa aa" is 28 wide on one line; 14 halves it.
    LabelBMFont* label = LabelBMFont::create("aa aa", kFont);
    label->setFitWidth(14);
    EXPECT_FLOAT_EQ(label->getFitScale(), 0.5f);
    EXPECT_EQ(label->getContentSize(), Size(14, 5));
    EXPECT_EQ(label->getGlyphRect(3), Rect(11.5f, 1, 2, 3)) << "the last glyph, at half size";
    EXPECT_EQ(label->getScale(), 1.f) << "the node's own scale stays free for actions";

    label->setString("aa");   // 12 wide: fits as it is
    EXPECT_FLOAT_EQ(label->getFitScale(), 1.f);
    EXPECT_EQ(label->getContentSize(), Size(12, 10));

    // With a wrapping width the lines are broken first; only a word wider than both shrinks.
    label->setString("aaaa a");
    label->setWidth(10);
    label->setFitWidth(12);
    EXPECT_EQ(label->getLineCount(), 2);
    EXPECT_FLOAT_EQ(label->getFitScale(), 0.5f) << "the 24-wide word";
    EXPECT_EQ(label->getContentSize(), Size(5, 10));
    label->setFitWidth(0);
    EXPECT_EQ(label->getContentSize(), Size(10, 20));
}

// With a floor under the capitals (tiny.fnt's are 6 high), a fit stops there: a text with a
// wrapping width is broken into more lines as narrow as the fit width instead, one without (or a
// single word too wide) stands wider, and fitsIn says so.
TEST_F(LabelBMFontTest, AFitStopsAtTheReadableFloorAndAWrappingTextTakesMoreLines) {
    struct Case {
        const char* name;
        const char* text;
        float width, floor, fitWidth;
        float scale;
        int lines;
        Size size;
        bool fitsOneLine, fitsTwoLines;
    };
    const std::vector<Case> cases = {
        {"above the floor: set smaller on one line", "aa aa", 0, 4.5f, 24, 24.f / 28.f, 1, {24, 10 * 24.f / 28.f}, true, true},
        {"at the floor: two lines of the fit width", "aa aa aa", 50, 4.5f, 22, 0.75f, 2, {22, 15}, false, true},
        // (the block keeps the fit width; the word runs over both its sides)
        {"a word wider than the fit width at the floor", "aaaa", 50, 4.5f, 12, 0.75f, 1, {12, 7.5f}, false, false},
        {"no wrapping width: one line, wider", "aa aa aa", 0, 4.5f, 22, 0.75f, 1, {33, 7.5f}, false, false},
        {"a floor above the font's own capitals: no smaller at all", "aa aa aa", 50, 8.f, 22, 1.f, 3, {22, 30}, false, false},
        {"no floor", "aa aa aa", 50, 0.f, 22, 0.5f, 1, {25, 5}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LabelBMFont::setMinimumCapHeight(c.floor);
        LabelBMFont* label = LabelBMFont::create(c.text, kFont, c.width, TextAlignment::Center);
        label->setFitWidth(c.fitWidth);
        EXPECT_FLOAT_EQ(label->getFitScale(), c.scale);
        EXPECT_EQ(label->getLineCount(), c.lines);
        EXPECT_NEAR(label->getContentSize().width, c.size.width, 1e-4f);
        EXPECT_NEAR(label->getContentSize().height, c.size.height, 1e-4f);
        EXPECT_EQ(label->fitsIn(1), c.fitsOneLine);
        EXPECT_EQ(label->fitsIn(2), c.fitsTwoLines);
        // The lines are centred in the fit width: the second line's "aa" of the two-line case.
        if (c.lines == 2) {
            EXPECT_NEAR(label->getGlyphRect(4).getMinX(), ((22.f / 0.75f - 12.f) / 2.f + 1.f) * 0.75f, 1e-4f);
        }
    }
    LabelBMFont::setMinimumCapHeight(0.f);
}

TEST_F(LabelBMFontTest, CyrillicGlyphsAreFoundAndMissingOnesSkipped) {
    // De, zhe, a question mark the font lacks, a broken byte, then 'a'.
    LabelBMFont* label = LabelBMFont::create("\xD0\x94\xD0\xB6?\xFF" "a", kFont);
    ASSERT_EQ(label->getGlyphCount(), 3u);
    EXPECT_EQ(label->getGlyphRect(0), Rect(1, 2, 6, 6));    // De: 6 × 6, advance 8
    EXPECT_EQ(label->getGlyphRect(1), Rect(9, 2, 6, 5));    // zhe: 6 × 5, 3 below the top
    EXPECT_EQ(label->getGlyphRect(2), Rect(17, 2, 4, 6));   // 'a' right after: nothing for '?'
    EXPECT_EQ(label->getContentSize(), Size(22, 10));
}

TEST_F(LabelBMFontTest, AMissingFontLeavesAnEmptyLabel) {
    testing::internal::CaptureStderr();
    LabelBMFont* label = LabelBMFont::create("ab", "fonts/none.fnt");
    std::string log = testing::internal::GetCapturedStderr();
    ASSERT_NE(label, nullptr);
    EXPECT_NE(log.find("fonts/none.fnt"), std::string::npos);
    EXPECT_EQ(label->getFont(), nullptr);
    EXPECT_EQ(label->getGlyphCount(), 0u);
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    label->setPosition(100, 100);
    scene->addChild(label);
    frame();   // draws nothing, and does not fall over

    label->setFntFile(kFont);
    EXPECT_EQ(label->getContentSize(), Size(10, 10)) << "a good font later lays the text out";
}

// The page's left half is red and its right half green: 'a' is cut from the red half, 'b' from the
// green one. Drawn 10 times larger from (100, 100): 'a' covers x 110..150, 'b' 150..190, y 120..180.
TEST_F(LabelBMFontTest, DrawsEachGlyphFromItsPlaceOnThePageTintedByTheLabel) {
    LabelBMFont* label = LabelBMFont::create("ab", kFont);
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(100, 100);
    label->setScale(10);
    scene->addChild(label);

    Picture p = frame();
    EXPECT_TRUE(near(p.at(130, 150), 255, 0, 0));
    EXPECT_TRUE(near(p.at(170, 150), 0, 255, 0));
    EXPECT_TRUE(near(p.at(130, 185), 0, 0, 0)) << "above the glyphs";
    EXPECT_TRUE(near(p.at(105, 150), 0, 0, 0)) << "left of the first glyph's picture";

    label->setColor(Color3B(255, 128, 0));
    label->setOpacity(255);
    p = frame();
    EXPECT_TRUE(near(p.at(130, 150), 255, 0, 0));
    EXPECT_TRUE(near(p.at(170, 150), 0, 128, 0));

    label->setOpacity(0);
    p = frame();
    EXPECT_TRUE(near(p.at(130, 150), 0, 0, 0));
}
