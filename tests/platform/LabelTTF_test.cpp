/*
 * Checks a label's text picture first by measurement, then by pixels. One label is put through a
 * chain of string and font size changes, each compared with the size measured at the start, and is
 * then drawn in a scene where the pixels of its rectangle are counted by colour. A second test
 * creates two labels with the same absent font file and reads what went to stderr.
 */
#include <gtest/gtest.h>

#include <string>

#include "DrawFixture.h"
#include "platform/LabelTTF.h"

using namespace platform;

namespace {

class LabelTTFTest : public DrawFixture {};

}  // namespace

TEST_F(LabelTTFTest, DrawsTheTextAgainWhenItChanges) {
    LabelTTF* label = LabelTTF::create("Hi", "Arial", 20);   // a face name: our shipped sans-serif
    ASSERT_NE(label, nullptr);
    const Size one = label->getContentSize();
    EXPECT_GT(one.width, 10);
    EXPECT_GE(one.height, 20);

    label->setString("Hi there");
    EXPECT_GT(label->getContentSize().width, one.width * 2);
    label->setString("Hi\nthere");
    EXPECT_GE(label->getContentSize().height, one.height * 2) << "two lines";
    label->setFontSize(40);
    // Two lines at double size come to about four times the first height; asking for more than
    // three leaves room for rounding and line spacing.
    EXPECT_GT(label->getContentSize().height, one.height * 3) << "two lines at twice the size";
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    EXPECT_EQ(label->getTexture(), nullptr);

    // Drawn in white and tinted: red text on the black background.
    label->setFontSize(40);
    label->setString("HHH");
    label->setColor(Color3B(255, 0, 0));
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(300, 300);
    scene->addChild(label);
    Picture p = frame();
    const Size s = label->getContentSize();
    int red = 0, other = 0;
    for (int y = 300; y < 300 + int(s.height); ++y) {
        for (int x = 300; x < 300 + int(s.width); ++x) {
            Rgba c = p.at(float(x) + 0.5f, float(y) + 0.5f);
            // A smoothed stroke edge such as (120, 0, 0) falls into neither count, so only a trace
            // of green or blue can fail the check.
            if (c.r > 200 && c.g < 40 && c.b < 40) ++red;
            else if (c.g > 40 || c.b > 40) ++other;
        }
    }
    EXPECT_GT(red, 100) << "the strokes of the letters";
    EXPECT_EQ(other, 0) << "nothing but red and black";
}

TEST_F(LabelTTFTest, AMissingFontFileLeavesTheLabelEmptyAndIsLoggedOnce) {
    testing::internal::CaptureStderr();
    LabelTTF* a = LabelTTF::create("text", "fonts/no-such-face.ttf", 16);
    LabelTTF* b = LabelTTF::create("more", "fonts/no-such-face.ttf", 16);
    std::string log = testing::internal::GetCapturedStderr();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->getContentSize(), Size(0, 0));
    EXPECT_EQ(a->getTexture(), nullptr);
    size_t first = log.find("fonts/no-such-face.ttf");
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find("fonts/no-such-face.ttf", first + 1), std::string::npos) << log;
}
