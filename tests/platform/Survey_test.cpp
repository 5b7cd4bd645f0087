#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DrawFixture.h"
#include "platform/BitmapFont.h"
#include "platform/LabelBMFont.h"
#include "platform/Menu.h"
#include "platform/MenuItem.h"
#include "platform/Survey.h"

using namespace platform;

namespace {

// Two small buttons of 20 units 50 apart, middle to middle, with a minimum hit size of 60: where
// their grown areas meet the nearer picture wins, so each reaches 50 across and 60 up and down.
// A caption labels the first; the second goes by its node name. Under them a text at twice its
// size, and one that is hidden.
class SurveyTest : public DrawFixture {
protected:
    void SetUp() override {
        DrawFixture::SetUp();
        director->setDesignResolutionSize(1366.f, 768.f);
        BitmapFont::purgeCache();
        Menu::setMinimumHitSize(60.f);
        first = MenuItem::create();
        first->setContentSize(Size(20, 20));
        first->setPosition(300, 300);
        LabelBMFont* caption = LabelBMFont::create("ab", "fonts/tiny.fnt");
        first->addChild(caption);
        second = MenuItem::create();
        second->setContentSize(Size(20, 20));
        second->setPosition(350, 300);
        second->setName("say \"ok\"");
        scene->addChild(Menu::create({first, second}));

        LabelBMFont* big = LabelBMFont::create("ba", "fonts/tiny.fnt");
        big->setScale(2.f);
        big->setPosition(600, 200);
        scene->addChild(big);
        LabelBMFont* hidden = LabelBMFont::create("aa", "fonts/tiny.fnt");
        hidden->setVisible(false);
        scene->addChild(hidden);
    }
    void TearDown() override {
        Menu::setMinimumHitSize(0.f);
        BitmapFont::purgeCache();
        DrawFixture::TearDown();
    }
    MenuItem* first = nullptr;
    MenuItem* second = nullptr;
};

}  // namespace

TEST_F(SurveyTest, ListsEveryControlsRealReachAndEveryShownTextsCapHeight) {
    const std::vector<Survey::Control> controls = Survey::controls();
    ASSERT_EQ(controls.size(), 2u);
    EXPECT_EQ(controls[0].name, "ab") << "its caption";
    EXPECT_EQ(controls[0].picture, Rect(290, 290, 20, 20));
    EXPECT_NEAR(controls[0].hitWidth, 30.f + 25.f, 0.6f) << "30 to its grown edge, 25 to the midpoint";
    EXPECT_NEAR(controls[0].hitHeight, 60.f, 0.6f);
    EXPECT_NEAR(controls[0].hitSquare, 55.f, 0.6f) << "its own taps: 55 across, 60 up";
    EXPECT_NEAR(controls[0].hitAcross, 55.f, 0.6f);
    EXPECT_NEAR(controls[0].hitUp, 60.f, 0.6f);
    EXPECT_EQ(controls[1].name, "say \"ok\"");
    EXPECT_NEAR(controls[1].hitWidth, 55.f, 0.6f);

    // A disabled control is not one; a control another takes the middle of reaches nothing.
    second->setEnabled(false);
    EXPECT_EQ(Survey::controls().size(), 1u);
    EXPECT_NEAR(Survey::controls()[0].hitWidth, 60.f, 0.6f) << "alone, its whole grown area";
    EXPECT_NEAR(Survey::controls()[0].hitSquare, 60.f, 0.6f);
    second->setEnabled(true);

    const std::vector<Survey::Text> texts = Survey::texts();
    ASSERT_EQ(texts.size(), 2u) << "the hidden text is not read";
    EXPECT_EQ(texts[0].text, "ab");
    EXPECT_FLOAT_EQ(texts[0].capHeight, 6.f);
    EXPECT_EQ(texts[1].text, "ba");
    EXPECT_FLOAT_EQ(texts[1].capHeight, 12.f) << "times its scale";
    EXPECT_EQ(texts[1].font, "fonts/tiny.fnt");

    const std::string json = Survey::json();
    EXPECT_EQ(json.rfind("{\"design\":[1366.00,768.00],\"controls\":[{\"name\":\"ab\",", 0), 0u) << json;
    EXPECT_EQ(Survey::json(false).rfind("{\"design\":[1366.00,768.00],\"controls\":[],\"texts\":[{", 0), 0u)
        << "the quick one lists texts alone";
    EXPECT_NE(json.find("\"name\":\"say \\\"ok\\\"\""), std::string::npos) << "quotes escaped: " << json;
    EXPECT_NE(json.find("{\"text\":\"ba\",\"font\":\"fonts/tiny.fnt\",\"x\":600.00,\"y\":200.00,\"cap\":12.00}"),
              std::string::npos)
        << json;
}
