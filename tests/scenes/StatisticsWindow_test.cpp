/*
 * Opens the end-of-battle card with made-up results and checks its texts, the timing and sounds of
 * its entrance, its buttons, its snapshot of the field and its look on screen. Most tests call
 * open(), which puts a recording window over a two-coloured field and notes the director's time;
 * untilOpenedFor() then steps frames up to a moment counted from there. The screenshot test uses
 * the plain window over a real battle instead. Language, design scale and search paths are shared
 * by the whole program, so tests that change them set them back at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "LayoutFit.h"
#include "Picture.h"
#include "WindowsFixture.h"
#include "platform/Actions.h"
#include "platform/Layer.h"
#include "platform/Renderer.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"
#include "scenes/GameGS.h"
#include "scenes/MenuItemImageWithText.h"
#include "scenes/StatisticsWindow.h"
#include "support/AudioEngine.h"
#include "support/ImageManager.h"
#include "support/Language.h"
#include "support/resources.h"

using namespace platform;
using picture_test::Difference;
using picture_test::Picture;
using windows_test::WindowsFixture;

namespace {

// The window with the time of every sound it plays written down.
class RecordingWindow : public StatisticsWindow {
public:
    // The speed goes in through the constructor and the results through init(), which runs before
    // createAutoreleased() is entered, so that call receives both the window and the outcome of
    // its set-up.
    static RecordingWindow* make(const InitParams& params, Node* scene, float speed) {
        auto* window = new RecordingWindow(speed);
        return createAutoreleased(window, window->init(params, scene));
    }
    // Times are the director's running total, not counted from the opening; subtract m_opened
    // before comparing them with a schedule.
    std::vector<std::pair<double, std::string>> sounds;

protected:
    explicit RecordingWindow(float speed) : StatisticsWindow(speed) {}
    // Replaces the window's own playing of the sound, so a test can compare names and times in the
    // order the calls came.
    void playSound(const std::string& name) override { sounds.emplace_back(Director::getInstance()->getTotalTime(), name); }
};

// Builds the results of one battle out of 20 health. With health 15 and 3 stars the crystals are 2
// + 5, shown as "+7"; with health 0 and 2 stars the star part is 0, which leaves "+2".
StatisticsWindow::InitParams record(int health, int stars, const std::string& tower = "laser") {
    StatisticsWindow::InitParams p;
    p.crystals = 2;
    p.starCrystals = stars >= 1 && health >= 1 ? 5 : 0;   // new stars pay too (a won battle only)
    p.scored = 340;
    p.spent = 275;
    p.health = health;
    p.healthMax = 20;
    p.stars = stars;
    p.towerName = tower;
    // Covers the whole design area, which is why the snapshot's texture is later expected to be
    // 1366 by 768.
    p.snapshotRect.size = Size(1366, 768);
    return p;
}

// A stand-in battlefield: the upper-left quarter red, the rest blue.
Node* quarteredField() {
    // Two colours in one corner pattern tell an upright snapshot from a flipped one: a mirror
    // image in either direction would move the red quarter.
    Layer* field = Layer::create();
    // The wanted size is used directly as the scale, so the area comes out right as long as the
    // square's picture is one unit wide and high.
    auto square = [field](const Color3B& colour, const Vec2& at, const Size& size) {
        Sprite* s = ImageManager::sprite(kPathSquare);
        s->setAnchorPoint(Vec2(0, 0));
        s->setPosition(at);
        s->setScale(size.width, size.height);
        s->setColor(colour);
        field->addChild(s);
    };
    // Blue goes in first and red after it, so that red covers its quarter. With y running upwards,
    // 384 to 768 is the upper half.
    square(Color3B(0, 0, 255), Vec2(0, 0), Size(1366, 768));
    square(Color3B(255, 0, 0), Vec2(0, 384), Size(683, 384));
    return field;
}

// Holds one field per test and the opening time of the latest window; opening another window moves
// that time, so all checks of one window belong before the next open().
class StatisticsWindowTest : public WindowsFixture {
protected:
    // The window as the battle scene opens it: at (512, 384) over the field, appearing.
    RecordingWindow* open(const StatisticsWindow::InitParams& params, float speed = 2.f) {
        // A test may open several windows in a row; they share the field made by the first call.
        if (!field) {
            field = quarteredField();
            bottom->addChild(field);
        }
        RecordingWindow* window = RecordingWindow::make(params, field, speed);
        EXPECT_NE(window, nullptr);
        window->setPosition(512, 384);
        bottom->addChild(window, 9999);
        window->appearance(nullptr);
        // No frame is stepped between the start of the entrance and this reading, so both happen
        // at the same director time.
        m_opened = director()->getTotalTime();
        return window;
    }
    double sinceOpened() const { return director()->getTotalTime() - m_opened; }
    // Steps whole frames, so it can overshoot by just under one (about 0.022 s at 45 a second).
    // The tiny allowance keeps rounding from costing an extra frame, and a moment already past
    // steps nothing.
    void untilOpenedFor(double seconds) {
        while (sinceOpened() + 1e-6 < seconds) director()->stepFrame(windows_test::kFrame);
    }

    // Null until the first open(); after that it hangs under the bottom node.
    Node* field = nullptr;
    double m_opened = 0;
};

// Compares the frame object itself with the one the image manager returns for that name. A null
// node or one that is not a sprite gives false, so a missing star fails the check instead of
// crashing it.
bool showsFrame(Node* node, const std::string& frame) {
    auto* sprite = dynamic_cast<Sprite*>(node);
    return sprite && sprite->getSpriteFrame() == ImageManager::shared()->spriteFrame(frame);
}

}  // namespace

TEST_F(StatisticsWindowTest, TheCardShowsTheRecordWonOrLost) {
    // Winning hangs on health, not on stars: the last case has two stars but no health, so it
    // expects the losing title, no star crystals and still two stars drawn. Restart is expected
    // for every case short of three stars.
    struct Case {
        const char* what;
        int health, stars;
        std::string tower;
        bool won;
        const char* healthText;
        bool restart;
        std::string starFrame;   // empty: no stars
        bool towerPicture;
    } cases[] = {
        {"three stars", 15, 3, "laser", true, "15/20", false, kPathStar3, true},
        {"one star", 4, 1, "ackack", true, "4/20", true, kPathStar1, true},
        {"won without a star", 1, 0, "tesla", true, "1/20", true, "", true},
        {"lost", 0, 0, "", false, "0/20", true, "", false},
        {"lost, rated by the board", 0, 2, "nosuchtower", false, "0/20", true, kPathStar2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StatisticsWindow* w = open(record(c.health, c.stars, c.tower));
        EXPECT_EQ(w->getTitle()->getString(), c.won ? text("Congratulations") + "!!!" : text("Bad luck") + "...");
        // The kills' drops and the new stars' crystals: everything the battle gave.
        EXPECT_EQ(w->getCrystalsLabel()->getString(), c.health >= 1 && c.stars >= 1 ? "+7" : "+2");
        EXPECT_EQ(w->getHealthLabel()->getString(), c.healthText);
        EXPECT_EQ(w->getScoredLabel()->getString(), text("Scored") + ": 340");
        EXPECT_EQ(w->getSpentLabel()->getString(), text("Spent") + ": 275");
        EXPECT_EQ(w->getRestartButton() != nullptr, c.restart);
        // The close button is in the menu either way; restart is the second entry when present.
        EXPECT_EQ(w->getMenu()->getChildrenCount(), c.restart ? 2u : 1u);

        const int count = c.starFrame.empty() ? 0 : c.stars;
        ASSERT_EQ(int(w->getStars()->getChildrenCount()), count);
        // Stars carry the tags 1 to count, and all of them use the same frame, picked by the
        // rating.
        for (int tag = 1; tag <= count; ++tag) EXPECT_TRUE(showsFrame(w->getStars()->getChildByTag(tag), c.starFrame));

        // A kind without a picture (or no kind) keeps the frame and its caption.
        EXPECT_EQ(w->getTowerPicture() != nullptr, c.towerPicture);
        EXPECT_EQ(w->getTowerIcon()->getChildrenCount(), c.towerPicture ? 3u : 2u);
        if (c.towerPicture) {
            EXPECT_TRUE(showsFrame(w->getTowerPicture(), kPlistGamescene + c.tower + ".png")) << "the card's picture, without a price strip";
        }
        // Taken away before the next case, so that the windows do not pile up over the field.
        w->removeFromParent();
    }
}

TEST_F(StatisticsWindowTest, TheContentsPopInOneAfterTheOtherEachWithItsSound) {
    struct Item {
        std::string what;
        double start;
        std::string sound;
    };
    const std::string text = kSoundAppearanceText, image = kSoundAppearanceImage, button = kSoundButtonAppearance;
    // These entrances come at the same times whatever the rating; what follows the tower shifts
    // with the number of stars.
    const std::vector<Item> head = {
        {"card", 1.0, kSoundStatisticAppearance}, {"title", 1.6, text},     {"crystals", 1.7, text},
        {"cartridges", 1.8, image},               {"health", 1.9, text},    {"heart", 2.0, image},
        {"scored", 2.1, text},                    {"coin 1", 2.2, image},   {"spent", 2.3, text},
        {"coin 2", 2.4, image},                   {"snapshot", 2.6, image}, {"tower", 2.7, image},
    };
    // Each star takes 0.1 s from 2.8 s on, and the close button follows the last: three stars put
    // it at 2.8 + 0.3 = 3.1 s, one at 2.9 s, none at 2.8 s. Restart comes 0.2 s after close.
    struct Case {
        int stars;
        std::vector<Item> tail;
    } cases[] = {
        {3, {{"star 1", 2.8, image}, {"star 2", 2.9, image}, {"star 3", 3.0, image}, {"close", 3.1, button}}},
        {1, {{"star 1", 2.8, image}, {"close", 2.9, button}, {"restart", 3.1, button}}},
        {0, {{"close", 2.8, button}, {"restart", 3.0, button}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stars) + " stars");
        RecordingWindow* w = open(record(10, c.stars));
        std::vector<Item> expected = head;
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());

        // Which node each item is, and whether its entrance has begun.
        auto node = [w](const std::string& what) -> Node* {
            if (what == "card") return w->getCard();
            if (what == "title") return w->getTitle();
            if (what == "crystals") return w->getCrystalsLabel();
            if (what == "health") return w->getHealthLabel();
            if (what == "scored") return w->getScoredLabel();
            if (what == "spent") return w->getSpentLabel();
            // The row's picture is its first child; a change in the order of children would make
            // this pick another node.
            if (what == "cartridges") return w->getCrystalsRow()->getChildren().front();
            if (what == "heart") return w->getHealthRow()->getChildren().front();
            if (what == "coin 1") return w->getMoneyRow()->getChildren()[0];
            if (what == "coin 2") return w->getMoneyRow()->getChildren()[1];
            if (what == "snapshot") return w->getSnapshot();
            if (what == "tower") return w->getTowerIcon();
            if (what == "close") return w->getCloseButton();
            if (what == "restart") return w->getRestartButton();
            // What is left are the stars: "star 2" ends in '2', and '2' - '0' gives the tag 2.
            return w->getStars()->getChildByTag(what.back() - '0');
        };
        // The sound also tells the kind of entrance: texts fade in from zero opacity, buttons grow
        // from zero scale, and the card and pictures are hidden until their turn.
        auto begun = [](Node* n, const std::string& sound) {
            if (sound == kSoundAppearanceText) return n->getOpacity() > 0;
            if (sound == kSoundButtonAppearance) return n->getScale() > 0.f;
            return n->isVisible();
        };
        for (const Item& item : expected) {
            SCOPED_TRACE(item.what);
            // The margin of 0.03 s is wider than a frame, so the clock still stands before the
            // start here even after overshooting. For 1.6 s it stops between 1.57 and about 1.592
            // s.
            untilOpenedFor(item.start - 0.03);
            EXPECT_FALSE(begun(node(item.what), item.sound));
            untilOpenedFor(item.start + 0.03);
            EXPECT_TRUE(begun(node(item.what), item.sound));
        }

        untilOpenedFor(5.0);
        // An extra or missing sound fails here, before the loop below uses the same index on both
        // lists.
        ASSERT_EQ(w->sounds.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(expected[i].what);
            EXPECT_EQ(w->sounds[i].second, expected[i].sound);
            EXPECT_NEAR(w->sounds[i].first - m_opened, expected[i].start, 0.03);
        }
        // 192 of 255 lets about a quarter of the light through, the figure behind the brightness
        // check on the real battle.
        EXPECT_EQ(w->getDimmer()->getOpacity(), 192);
        w->removeFromParent();
    }
}

TEST_F(StatisticsWindowTest, ButtonsReactOnlyOnceTheirEntranceEndsWhichTheSpeedStretches) {
    // The close button starts at 3.1 s; its entrance lasts a quarter second times the speed.
    for (float speed : {1.f, 2.f}) {
        SCOPED_TRACE(speed);
        int closed = 0;
        StatisticsWindow* w = open(record(20, 3), speed);
        w->setCallBackOnClose([&closed](MenuItem*) { ++closed; });
        w->setCallBackOnRestart([](MenuItem*) { FAIL() << "no restart button after three stars"; });

        untilOpenedFor(2.0);
        // This tap must be ignored; the count is still expected to be 0 once the button has become
        // enabled.
        tap(w->getCloseButton());   // still flying in
        // At 3.4 s the entrance is over at speed 1 (3.1 + 0.25 = 3.35 s) but not at speed 2, where
        // it lasts until 3.6 s.
        untilOpenedFor(3.1 + 0.25 + 0.05);
        EXPECT_EQ(w->getCloseButton()->isEnabled(), speed == 1.f);
        EXPECT_FLOAT_EQ(w->getTitle()->getScale(), 1.f) << "every text has landed";
        untilOpenedFor(3.1 + 0.5 + 0.05);
        ASSERT_TRUE(w->getCloseButton()->isEnabled());
        EXPECT_EQ(closed, 0);

        tap(w->getCloseButton());
        EXPECT_EQ(closed, 1);
        w->removeFromParent();
    }
}

TEST_F(StatisticsWindowTest, LeavingShrinksTheCardRunsTheFollowUpAndTakesNoMoreTaps) {
    int restarted = 0, after = 0;
    // One star, because a three-star result would have no restart button to tap.
    StatisticsWindow* w = open(record(12, 1));
    w->setCallBackOnRestart([&restarted](MenuItem*) { ++restarted; });
    untilOpenedFor(4.0);
    tap(w->getRestartButton());
    EXPECT_EQ(restarted, 1);

    w->disappearance(CallFunc::create([&after] { ++after; }));
    // Tapped before the shrinking has had its frames: the count must stay at 1, so leaving has to
    // shut the buttons at once and not when the card is gone.
    tap(w->getRestartButton());
    frames(12);   // 0.27 s
    EXPECT_EQ(restarted, 1);
    EXPECT_EQ(after, 1);
    EXPECT_FLOAT_EQ(w->getCard()->getScale(), 0.f);
}

TEST_F(StatisticsWindowTest, TheSnapshotIsTheFieldUprightInTheFrameWindow) {
    StatisticsWindow* w = open(record(20, 3));
    Sprite* picture = w->getSnapshotPicture();
    ASSERT_NE(picture, nullptr);
    // The picture fills the top frame less its border.
    const Size top = ImageManager::sprite("images/statwin/frame0_top.png")->getContentSize();
    // Size times scale is the size as drawn; the 8 units are a border of 4 on each of two opposite
    // sides.
    EXPECT_FLOAT_EQ(picture->getContentSize().width * picture->getScaleX(), top.width - 8);
    EXPECT_FLOAT_EQ(picture->getContentSize().height * picture->getScaleY(), top.height - 8);
    EXPECT_TRUE(picture->getTexture()->isSmooth());

    std::vector<unsigned char> rgba;
    int width = 0, height = 0;
    Renderer* renderer = Application::getInstance()->getRenderer();
    // With the snapshot's texture as the target, readPixels() reads the picture itself and not the
    // window; the pop returns to the earlier target.
    renderer->pushTarget(picture->getTexture());
    ASSERT_TRUE(renderer->readPixels(rgba, width, height));
    renderer->popTarget();
    // The pixel lookups below rely on this size; a smaller texture would send them past the end of
    // the buffer.
    ASSERT_EQ(width, 1366);
    ASSERT_EQ(height, 768);
    // Four bytes a pixel, red at 0 and blue at 2. Pixel (300, 150) starts at (150 * 1366 + 300) *
    // 4 = 820800.
    auto pixel = [&](int x, int row) { return &rgba[(size_t(row) * size_t(width) + size_t(x)) * 4]; };
    // Rows run top first: the red quarter is the upper left one.
    EXPECT_EQ(pixel(300, 150)[0], 255);
    EXPECT_EQ(pixel(300, 150)[2], 0);
    // The lower left and upper right must both be blue, which rules out a flip in either
    // direction.
    EXPECT_EQ(pixel(300, 600)[2], 255);
    EXPECT_EQ(pixel(1000, 150)[2], 255);
}

TEST_F(StatisticsWindowTest, OverTheBattlefieldTheCardDimsTheBattleAndShowsTheSnapshotAndItsStars) {
    // The real battle of the first level behind the card, as the battle scene opens it.
    Scene* battleScene = GameGS::createScene();
    GameGS* battle = GameGS::getInstance();
    battle->getGameBoard()->loadLevel(0);
    director()->pushScene(battleScene);
    frames(2);

    struct Shot {
        const char* name;
        StatisticsWindow::InitParams params;
    } shots[] = {
        {"statistics-won-3-stars", record(18, 3, "flaregun")},
        {"statistics-won-1-star", record(5, 1, "laser")},
        {"statistics-lost", record(0, 0, "")},
    };
    std::vector<int> starPixels;
    for (Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        StatisticsWindow* w = StatisticsWindow::create(shot.params, battle, 2.f);
        w->setPosition(512, 384);
        battle->getInterfaceNode()->addChild(w, GameGS::kZStatisticWindow);
        w->appearance(nullptr);
        // Four seconds, past the last entrance: at speed 2 a button starting at 3.1 s is done at
        // 3.6 s.
        frames(45 * 4);
        support_test::screenshot(shot.name);
        EXPECT_TRUE(w->getCloseButton()->isEnabled());

        // The card with what it holds fills its place; the ribbon and the buttons reach a little
        // past its edge.
        const Rect card = layout_test::worldBox(w->getCard());
        picture_test::expectShownInItsPlace(w->getCard(), card, 0.8f, 40);
        // The tilted snapshot of the battle, round the middle of its place.
        const Rect photo = layout_test::worldBox(w->getSnapshotPicture());
        // Measures what changes on screen through this node alone, so the centre and area are
        // those of the visible photo, even though it is tilted.
        const Difference snapshot = Difference::madeBy({w->getSnapshotPicture()});
        EXPECT_LT(snapshot.centre.distance(Point(photo.getMidX(), photo.getMidY())), 6.f) << snapshot;
        EXPECT_GT(float(snapshot.pixels), 0.75f * photo.size.width * photo.size.height) << snapshot;
        // Under the card, the battle is dimmed to a quarter.
        const Picture with = Picture::ofRunningScene(), undimmed = Picture::without({w->getDimmer()});
        // A strip below the card, kept 10 units clear of its edge so that the card's own pixels do
        // not count.
        const Rect under(card.getMinX(), 0, card.size.width, card.getMinY() - 10);
        // The dimmer should leave about 0.25 of the brightness; the limit of 0.35 gives some room.
        EXPECT_LT(with.mean(under).brightness(), undimmed.mean(under).brightness() * 0.35f) << "dimmed";
        const Difference stars = Difference::madeBy({w->getStars()});
        // Kept for after the loop, where the three shots are compared with each other.
        starPixels.push_back(stars.pixels);
        if (shot.params.stars > 0) {
            EXPECT_GT(stars.added.r, stars.added.b + 40) << "gold: " << stars;
            EXPECT_GT(stars.added.g, stars.added.b + 20) << stars;
        }
        w->removeFromParent();
    }
    ASSERT_EQ(starPixels.size(), 3u);
    EXPECT_GT(starPixels[0], 2500) << "three stars";
    // If three stars cover 3000 pixels, one must cover 1000, give or take 300.
    EXPECT_NEAR(float(starPixels[1]), starPixels[0] / 3.f, starPixels[0] / 10.f) << "one star of three";
    EXPECT_LT(starPixels[2], starPixels[1] / 10) << "none when lost";
}

// In every language the strongest tower's caption stays on its frame's strip, and no caption or
// sum is shrunk below three quarters of its size to fit.
TEST_F(StatisticsWindowTest, EveryLanguagesCaptionsFitTheCardWithoutShrinkingFar) {
    for (const std::string& lang : Language::shared()->ids()) {
        Language::shared()->set(lang);
        // Losing brings the other title and the restart button, winning with three stars has
        // neither, so both are needed to measure every caption.
        for (int health : {0, 18}) {
            SCOPED_TRACE(lang + (health ? " won" : " lost"));
            StatisticsWindow::InitParams params = record(health, health ? 3 : 0, "flaregun");
            params.scored = 9999;   // more than any level pays
            params.spent = 9999;
            RecordingWindow* w = open(params);
            untilOpenedFor(4.0);
            LabelBMFont* caption = w->getTowerCaption();
            ASSERT_NE(caption, nullptr);
            // The frame stands tilted (it or a parent); measured upright.
            Node* frame = caption->getParent();
            // Remembers the rotation of each node from the frame up to the window itself, so that
            // they can be set to zero for the measurement and put back afterwards.
            std::vector<std::pair<Node*, float>> tilts;
            for (Node* n = frame; n && n != w->getParent(); n = n->getParent()) tilts.emplace_back(n, n->getRotation());
            for (auto& t : tilts) t.first->setRotation(0.f);
            // In the frame's own coordinates the strip runs from -88 to 88 across and from 46 to
            // 86 up.
            EXPECT_TRUE(layout_test::fits(caption, layout_test::toWorld(frame, Rect(-88, 46, 176, 40))));
            for (auto& t : tilts) t.first->setRotation(t.second);
            for (LabelBMFont* label : {caption, w->getScoredLabel(), w->getSpentLabel(), w->getTitle()})
                EXPECT_GE(label->getFitScale(), 0.75f) << label->getString();
            // The restart button is null in the won case, hence the check inside the loop.
            for (MenuItemImageWithText* button : {w->getCloseButton(), w->getRestartButton()})
                if (button) {
                    EXPECT_GE(button->getLabelNormal()->getFitScale(), 0.75f) << button->getLabelNormal()->getString();
                }
            w->removeFromParent();
        }
    }
    Language::shared()->set("en");
}

// At half size, in the half-size font, the strongest tower's caption is never set under the
// readable height: where the long wording would have to be, the short one fits its strip's width.
TEST_F(StatisticsWindowTest, AtHalfSizeTheTowerCaptionIsReadableAndFitsItsStrip) {
    // The scale and the search path have to be in place before open(), because the window is built
    // there.
    DesignScale = 0.5f;
    FileUtils::getInstance()->setSearchPaths({"low"});
    for (const std::string& lang : Language::shared()->ids()) {
        SCOPED_TRACE(lang);
        Language::shared()->set(lang);
        RecordingWindow* w = open(record(18, 3, "flaregun"));
        LabelBMFont* caption = w->getTowerCaption();
        ASSERT_NE(caption, nullptr);
        EXPECT_TRUE(caption->fitsIn(1)) << caption->getString();
        // The font's capital height times the fit scale is the height of the letters as drawn, so
        // shrinking to fit counts against the limit.
        EXPECT_GE(caption->getFont()->getCapHeight() * caption->getFitScale(), kReadableCapHeight) << caption->getString();
        w->removeFromParent();
    }
    Language::shared()->set("en");
    FileUtils::getInstance()->setSearchPaths({});
    DesignScale = 1.f;
}
