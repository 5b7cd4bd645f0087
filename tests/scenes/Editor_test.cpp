// The level editor on a level folder of its own: routes, tower places and decorations edited with
// injected touches and typed text, saved, and read back with the battle's own readers.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "ScreenFixture.h"
#include "UndrawnScreen.h"
#include "game/GameBoard.h"
#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/FileUtils.h"
#include "platform/LabelBMFont.h"
#include "platform/LabelTTF.h"
#include "platform/Menu.h"
#include "platform/Sprite.h"
#include "scenes/DecorationEditor.h"
#include "scenes/EditorScene.h"
#include "scenes/MainGS.h"
#include "scenes/MenuItemImageWithText.h"
#include "scenes/MenuItemTextBG.h"
#include "scenes/PathEditor.h"
#include "scenes/TowerPlacesEditor.h"
#include "support/Campaign.h"
#include "support/DesignScale.h"
#include "support/Random.h"

using platform::EventDispatcher;

namespace {

// A level index without a file in the test folder.
constexpr int kNoFile = 20;

// Buttons of the editor, as laid out on the screen.
const Point kLevel2Button(1080, 725);
const Point kPlacesButton(1250, 720);
const Point kDecorButton(1250, 690);
const Point kSaveButton(1250, 640);
const Point kAddPlaceButton(1250, 550);
const Point kAddTree2Button(1250, 460);

// Reads the bytes unchanged, so that a file can be compared exactly before and after a save. A
// file that cannot be opened gives an empty string, not a failure.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writes out a node with its whole subtree, so that sections of two documents compare by content
// and not by the whitespace between elements in their files. A missing section gives an empty
// string.
std::string printed(const pugi::xml_node& node) {
    std::ostringstream out;
    node.print(out, "\t");
    return out.str();
}

// Gives a test a resource root of its own inside the fixture's directory, with a real ini/maps
// folder and links to the game's other resources. The editor saves into ini/maps, so a save
// changes the test's copy of a level and leaves the source resources alone.
class EditorTest : public support_test::ScreenFixture {
protected:
    void SetUp() override {
        openScreen();
        // A fatal failure inside openScreen() returns from that function only, so SetUp has to
        // stop here by itself.
        if (HasFatalFailure()) return;
        // The game's pictures and fonts beside a level folder of our own.
        m_root = m_dir + "/res";
        ASSERT_TRUE(platform::FileUtils::createDirectories(m_root + "/ini/maps"));
        // ini is not among the links: it is the real folder made above. Linking it too would send
        // the editor's saves into the source tree.
        for (const char* folder : {"plist", "images", "fonts", "lang"})
            ASSERT_EQ(::symlink((std::string(ISLE_SOURCE_RESOURCES) + "/" + folder).c_str(), (m_root + "/" + folder).c_str()), 0);
        // Level 0 is the one level with a file at the start. Tests that need another file write it
        // themselves, and kNoFile counts on its own being absent.
        support_test::writeFile(levelPath(0), readText(std::string(ISLE_TEST_DATA) + "/editor/map.xml"));
        platform::FileUtils::getInstance()->setResourceRoot(m_root);
        support_test::startUndrawnScreen();
    }
    void TearDown() override {
        support_test::endUndrawnScreen();
        // FileUtils is a shared instance that outlives the test, so the root has to be put back
        // before another test looks for its resources.
        platform::FileUtils::getInstance()->setResourceRoot(ISLE_SOURCE_RESOURCES);
    }

    // Makes a new editor the running scene; it opens on level index 0. An earlier editor must be
    // gone first, since a second one fails the instance check, so tests that open several in a row
    // call director()->reset() in between.
    static EditorScene* openEditor() {
        EditorScene* editor = EditorScene::create();
        director()->runWithScene(editor);
        return editor;
    }
    // The index counts from 0 while the editor's status counts from 1: index 0 is map0.xml and
    // reads "Level 1".
    std::string levelPath(int index) const { return m_root + "/ini/maps/map" + std::to_string(index) + ".xml"; }

    std::string m_root;
};

// Copies a route into a vector, so that it can be compared with a list of points written in the
// test.
std::vector<Point> pointsOf(const Route& route) { return std::vector<Point>(route.begin(), route.end()); }

}  // namespace

// Edits routes, places and decorations by touch, saves once, and then checks the file in two ways:
// as text for the layout, and parsed for the content.
TEST_F(EditorTest, SaveRewritesTheEditedSectionsAndKeepsTheRestOfTheFile) {
    EditorScene* editor = openEditor();
    EXPECT_EQ(EditorScene::shared(), editor);
    EXPECT_EQ(editor->getStatus(), "Level 1 (ini/maps/map0.xml)");

    // The routes come in index order (3, then 7); the last is the current one.
    PathEditor* paths = editor->getPathEditor();
    ASSERT_TRUE(paths->getIsEnabled());
    ASSERT_EQ(paths->getRoutes().size(), 2u);
    EXPECT_EQ(paths->getRoute(0)->type, RouteType::normal);
    EXPECT_EQ(paths->getRoute(1)->type, RouteType::fly);
    ASSERT_EQ(paths->getCurrentRouteIndex(), 1);
    EXPECT_EQ(paths->getRouteButton(1)->getLabel()->getString(), "Route# 1(fly)");

    // The fly route's middle point is dragged; its side lanes follow.
    touch(Point(501, 702), Point(521, 682));
    TripleRoute expectedFly;
    expectedFly.type = RouteType::fly;
    // The finger ended at (521, 682), but the point is expected at (520, 680): it moves by the
    // finger's travel of (20, -20) and does not jump to the finger.
    expectedFly.main = {Point(0, 700), Point(520, 680), Point(1000, 600)};
    // The expected lanes come from the editor's own function, so this test checks that the lanes
    // were rebuilt after the drag. Their geometry has a test of its own below.
    PathEditor::buildSideLanes(expectedFly);
    EXPECT_EQ(pointsOf(paths->getRoute(1)->main), pointsOf(expectedFly.main));
    // The finish caption is pulled in from the field's edge to show whole.
    const platform::Rect finish = paths->getFinishLabel()->getBoundingBox();
    EXPECT_LE(finish.getMaxX(), kFieldWidth);
    // Together with the bound above, this says that the caption is moved no farther than it has to
    // be: it ends on the field but still beyond 990, beside the route's end at x = 1000.
    EXPECT_GT(finish.getMaxX(), 990.f);
    EXPECT_FLOAT_EQ(finish.getMidY(), 600.f);

    // A tower place added with its button and dragged to a point with a fraction.
    tap(kPlacesButton);
    ASSERT_TRUE(editor->getTowerPlacesEditor()->getIsEnabled());
    // Choosing one tool switches the other off; otherwise the touches that follow would edit the
    // routes as well.
    EXPECT_FALSE(paths->getIsEnabled());
    tap(kAddPlaceButton);
    // A new place appears at (512, 384), so the drag has to begin there to pick it up.
    touch(Point(512, 384), Point(100.5f, 50));

    // A tree of kind 2 from its button.
    tap(kDecorButton);
    tap(kAddTree2Button);
    ASSERT_EQ(editor->getDecorationEditor()->getDecorations().size(), 4u);

    tap(kSaveButton);
    EXPECT_EQ(editor->getStatus(), "Saved ini/maps/map0.xml");

    const std::string text = readText(levelPath(0));
    // The layout is checked on the raw text, because a parsed document no longer tells how the
    // file was indented.
    EXPECT_NE(text.find("\n\t<routes>\n\t\t<route name=\"0\" type=\"normal\">\n\t\t\t<main>\n\t\t\t\t<point"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("<flyroutes"), std::string::npos);
    // This is looked up in the text as well: pugixml drops comments when it loads with its default
    // options, so the parsed document could not show that the comment was kept.
    EXPECT_NE(text.find("<!-- A small level for the editor's tests"), std::string::npos);
    EXPECT_NE(text.find("x=\"100.50\" y=\"50.00\""), std::string::npos);

    pugi::xml_document saved, original;
    ASSERT_TRUE(saved.load_file(levelPath(0).c_str()));
    ASSERT_TRUE(original.load_file((std::string(ISLE_TEST_DATA) + "/editor/map.xml").c_str()));
    // The default options also drop the XML declaration, so the first child is the root element
    // even if a declaration or a comment stands above it.
    const pugi::xml_node level = saved.first_child();
    ASSERT_STREQ(level.name(), "map");
    for (const char* name : {"startscore", "healths", "star1", "star2", "star3", "exclude"})
        EXPECT_STREQ(level.attribute(name).value(), original.first_child().attribute(name).value()) << name;
    // The editor does not edit these sections, so they must come through the save with the same
    // content as in the original file.
    for (const char* section : {"waves", "tutorial"})
        EXPECT_EQ(printed(level.child(section)), printed(original.first_child().child(section))) << section;

    // Renumbered in list order; the untouched route keeps the side lanes it was read with.
    std::map<int, TripleRoute> routes;
    GameBoard::loadRoutes(routes, level.child("routes"));
    // This must hold before the lines below, because operator[] of a std::map would quietly insert
    // an empty route for a missing index.
    ASSERT_EQ(routes.size(), 2u);
    EXPECT_EQ(routes[0].type, RouteType::normal);
    EXPECT_EQ(pointsOf(routes[0].main), (std::vector<Point>{Point(0, 200), Point(1000, 200)}));
    EXPECT_EQ(pointsOf(routes[0].left), (std::vector<Point>{Point(0, 225), Point(1000, 225)}));
    EXPECT_EQ(routes[1].type, RouteType::fly);
    EXPECT_EQ(pointsOf(routes[1].main), pointsOf(expectedFly.main));
    ASSERT_EQ(routes[1].left.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // The side lanes come back as whole numbers with the fraction cut off, not rounded: 692.9
        // would come back as 692. The expected lanes are therefore truncated before they are
        // compared.
        EXPECT_EQ(routes[1].left[i], Point(std::trunc(expectedFly.left[i].x), std::trunc(expectedFly.left[i].y))) << i;
        EXPECT_EQ(routes[1].right[i], Point(std::trunc(expectedFly.right[i].x), std::trunc(expectedFly.right[i].y))) << i;
    }

    std::vector<Point> places;
    GameBoard::loadTowerPlaces(places, level.child("towerplaces"));
    // Places keep their fractions and their order: the two from the file come first, then the one
    // added by the button.
    EXPECT_EQ(places, (std::vector<Point>{Point(300, 300), Point(700.25f, 420.5f), Point(100.5f, 50)}));

    // Name, x, y and z of each decoration in list order. The tree from the button comes last, at
    // (512, 384), with the same z of 10 as the tree2 read from the file.
    const std::vector<std::string> expected = {"tree2 150 500 10", "stone3 600 150 1", "wall0 850 420 0",
                                               "tree2 512 384 10"};
    std::vector<std::string> decorations;
    for (pugi::xml_node d : level.child("decorations").children())
        decorations.push_back(std::string(d.name()) + " " + d.attribute("x").value() + " " + d.attribute("y").value() +
                              " " + d.attribute("z").value());
    EXPECT_EQ(decorations, expected);
}

// In every mode the buttons lie on the panel right of the field, none over another, the way out
// is captioned, and the captions of the route's ends stay whole on the field.
TEST_F(EditorTest, TheButtonsLieApartOnThePanelAndTheRouteCaptionsOnTheField) {
    EditorScene* editor = openEditor();
    PathEditor* paths = editor->getPathEditor();
    // A route that starts and ends past the field's edges.
    paths->addNewRoute(RouteType::normal);
    // A new route runs from (100, 384) to (900, 384), so these two touches pick up its ends and
    // drag them off the field.
    touch(Point(100, 384), Point(-40, 790));
    touch(Point(900, 384), Point(1200, 300));
    ASSERT_EQ(pointsOf(paths->getCurrentRoute()->main), (std::vector<Point>{Point(-40, 790), Point(1200, 300)}));
    for (platform::LabelBMFont* label : {paths->getStartLabel(), paths->getFinishLabel()}) {
        SCOPED_TRACE(label->getString());
        EXPECT_TRUE(label->isVisible());
        const platform::Rect box = label->getBoundingBox();
        EXPECT_GE(box.getMinX(), 0.f);
        EXPECT_GE(box.getMinY(), 0.f);
        EXPECT_LE(box.getMaxX(), kFieldWidth);
        EXPECT_LE(box.getMaxY(), 768.f);
        EXPECT_EQ(label->getColor(), platform::Color3B(255, 255, 255)) << "white on the dark panel and ground";
    }
    const platform::Rect panel = editor->getPanel()->getBoundingBox();
    EXPECT_EQ(panel.getMinX(), kFieldWidth);
    EXPECT_EQ(panel.getMaxX(), 1366.f);
    EXPECT_EQ(panel.getMaxY(), 768.f);

    auto* close = dynamic_cast<MenuItemImageWithText*>(editor->getMenu()->getChildByTag(EditorScene::kTagCloseButton));
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->getLabelNormal()->getString().empty());

    // Every button shown, in world space.
    std::function<void(platform::Node*, std::vector<std::pair<std::string, platform::Rect>>&)> collect;
    // The variable is declared first and assigned here because the lambda calls itself through it.
    // It is captured by reference, since at the moment of capture it is still empty.
    collect = [&collect](platform::Node* node, std::vector<std::pair<std::string, platform::Rect>>& out) {
        // A hidden node ends the walk for its whole subtree, so buttons inside a hidden group are
        // not taken for overlapping ones.
        if (!node->isVisible()) return;
        if (auto* item = dynamic_cast<platform::MenuItem*>(node)) {
            const platform::Rect local(Point(), item->getContentSize());
            // Two opposite corners are converted instead of adding the size to one of them, so the
            // scale of the item and its parents is counted in. This gives the right rectangle as
            // long as nothing is rotated.
            const Point a = item->convertToWorldSpace(Point(local.getMinX(), local.getMinY()));
            const Point b = item->convertToWorldSpace(Point(local.getMaxX(), local.getMaxY()));
            std::string name = "button";
            if (auto* text = dynamic_cast<MenuItemTextBG*>(item)) name = text->getLabel()->getString();
            out.push_back({name, platform::Rect(a.x, a.y, b.x - a.x, b.y - a.y)});
            return;
        }
        for (platform::Node* child : node->getChildren()) collect(child, out);
    };
    for (int tool = 0; tool < EditorScene::kToolCount; ++tool) {
        SCOPED_TRACE("tool " + std::to_string(tool));
        editor->chooseTool(tool);
        frames(1);
        std::vector<std::pair<std::string, platform::Rect>> buttons;
        collect(editor, buttons);
        // Without this bound an empty list would pass the checks below, because the loops would
        // have nothing to compare.
        EXPECT_GT(buttons.size(), size_t(kLevelCount + 5));
        for (size_t i = 0; i < buttons.size(); ++i) {
            const platform::Rect& a = buttons[i].second;
            EXPECT_GE(a.getMinX(), kFieldWidth + 4.f) << buttons[i].first;
            EXPECT_LE(a.getMaxX(), 1366.f) << buttons[i].first;
            // Starting at i + 1 compares each pair once and no button with itself.
            for (size_t j = i + 1; j < buttons.size(); ++j)
                EXPECT_FALSE(a.intersectsRect(buttons[j].second)) << buttons[i].first << " and " << buttons[j].first;
        }
    }
}

TEST_F(EditorTest, AFileThatCannotBeReadAsALevelIsNeverWrittenOver) {
    // Three ways to fail: markup cut short, well-formed XML with another root element, and plain
    // text.
    const std::string contents[] = {"<map><routes>", "<level startscore=\"1\"/>", "no markup at all"};
    for (const std::string& content : contents) {
        SCOPED_TRACE(content);
        support_test::writeFile(levelPath(1), content);
        EditorScene* editor = openEditor();
        tap(kLevel2Button);
        ASSERT_EQ(editor->getLevelIndex(), 1);
        EXPECT_NE(editor->getStatus().find("cannot be read"), std::string::npos) << editor->getStatus();
        // It edits as an empty level, but does not save.
        EXPECT_EQ(editor->getPathEditor()->getRoutes().size(), 1u);
        EXPECT_FALSE(editor->save());
        // rfind with position 0 can match at the very start only, so this asks whether the status
        // begins with "Not saved: ".
        EXPECT_EQ(editor->getStatus().rfind("Not saved: ", 0), 0u) << editor->getStatus();
        EXPECT_EQ(readText(levelPath(1)), content);
        // Takes the editor down, so that the next round can create its own without running into
        // the check for a single instance.
        director()->reset();
    }

    // A level read from outside the level folder is not written, neither there nor here.
    const std::string elsewhere = m_dir + "/elsewhere";
    support_test::writeFile(elsewhere + "/ini/maps/map2.xml", readText(levelPath(0)));
    // The search path lets level 2 be found in the other folder, while the resource root has no
    // such file. The two routes expected below show that it was read from there.
    platform::FileUtils::getInstance()->setSearchPaths({elsewhere});
    EditorScene* editor = openEditor();
    editor->selectLevel(2);
    EXPECT_EQ(editor->getPathEditor()->getRoutes().size(), 2u);
    EXPECT_FALSE(editor->save());
    EXPECT_NE(editor->getStatus().find("lies outside"), std::string::npos) << editor->getStatus();
    EXPECT_EQ(readText(elsewhere + "/ini/maps/map2.xml"), readText(levelPath(0)));
    EXPECT_FALSE(platform::FileUtils::fileExistsAtPath(levelPath(2)));
}

TEST_F(EditorTest, SavingALevelWithoutAFileMakesOneWithAllThreeSections) {
    EditorScene* editor = openEditor();
    editor->selectLevel(kNoFile);
    EXPECT_NE(editor->getStatus().find("no such file yet"), std::string::npos);
    editor->getTowerPlacesEditor()->addPlace(Point(10, 20));
    // The fraction is dropped on the way to the file, not rounded: x = 30.9 is expected back as
    // 30, where rounding would give 31.
    editor->getDecorationEditor()->addObject("wall", Point(30.9f, 40.2f));
    ASSERT_TRUE(editor->save());

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(levelPath(kNoFile).c_str()));
    const pugi::xml_node level = doc.child("map");
    std::map<int, TripleRoute> routes;
    GameBoard::loadRoutes(routes, level.child("routes"));
    ASSERT_EQ(routes.size(), 1u);
    // No route was added here. This is the default route that the editor gives a level without
    // routes, saved with its side lanes 25 above and 25 below it.
    EXPECT_EQ(pointsOf(routes[0].main), (std::vector<Point>{Point(100, 384), Point(900, 384)}));
    EXPECT_EQ(pointsOf(routes[0].left), (std::vector<Point>{Point(100, 409), Point(900, 409)}));
    EXPECT_EQ(pointsOf(routes[0].right), (std::vector<Point>{Point(100, 359), Point(900, 359)}));
    std::vector<Point> places;
    GameBoard::loadTowerPlaces(places, level.child("towerplaces"));
    EXPECT_EQ(places, std::vector<Point>{Point(10, 20)});
    const pugi::xml_node wall = level.child("decorations").first_child();
    EXPECT_STREQ(wall.name(), "wall");
    EXPECT_EQ(wall.attribute("x").as_int(), 30);
    EXPECT_EQ(wall.attribute("y").as_int(), 40);
}

TEST_F(EditorTest, SideLanesRunBesideTheMainLaneAlongTheBisectors) {
    // The share of 25 along each axis on a diagonal, about 17.68. The left lane's corner is thus
    // (182.32, 117.68), which is 25 from (200, 100); keeping 25 from each leg would put it at
    // (175, 125).
    const float d = 25.f / std::sqrt(2.f);
    const struct {
        Route main;
        Route left, right;
    } cases[] = {
        {{Point(100, 384), Point(900, 384)}, {Point(100, 409), Point(900, 409)}, {Point(100, 359), Point(900, 359)}},
        // A right-angle corner: 25 from the corner along the bisector, not 25 from each leg.
        {{Point(100, 100), Point(200, 100), Point(200, 200)},
         {Point(100, 125), Point(200 - d, 100 + d), Point(175, 200)},
         {Point(100, 75), Point(200 + d, 100 - d), Point(225, 200)}},
        // Fewer than two points: nothing to go beside.
        {{Point(5, 5)}, {Point(5, 5)}, {Point(5, 5)}},
    };
    for (const auto& c : cases) {
        TripleRoute route;
        route.main = c.main;
        PathEditor::buildSideLanes(route);
        // The sizes are asserted first because the loop below indexes the lanes by the number of
        // expected points.
        ASSERT_EQ(route.left.size(), c.left.size());
        ASSERT_EQ(route.right.size(), c.right.size());
        for (size_t i = 0; i < c.left.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << "point " << i << " of " << c.main.size());
            EXPECT_NEAR(route.left[i].x, c.left[i].x, 1e-3f);
            EXPECT_NEAR(route.left[i].y, c.left[i].y, 1e-3f);
            EXPECT_NEAR(route.right[i].x, c.right[i].x, 1e-3f);
            EXPECT_NEAR(route.right[i].y, c.right[i].y, 1e-3f);
        }
    }
}

TEST_F(EditorTest, TwoTapsOnASegmentWithinHalfASecondPutAPointThere) {
    // Frames before each tap (a frame is 1/45 s) and the points put in.
    const struct {
        // Half a second is 22.5 frames, so a gap of 5 (0.11 s) makes a pair and a gap of 30 does
        // not.
        std::vector<int> gaps;
        size_t inserted;
    } cases[] = {
        {{0, 5}, 1},
        {{0, 5, 5}, 1},        // the third tap starts a new pair
        {{0, 5, 5, 5}, 2},
        {{0, 30}, 0},          // 0.67 s apart
        {{0, 30, 5}, 1},       // the tap after the pause begins a pair of its own
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.gaps));
        EditorScene* editor = openEditor();
        editor->selectLevel(kNoFile);
        PathEditor* paths = editor->getPathEditor();
        // The taps step 40 to the right along the default route at y = 384, so that a later tap
        // meets the line away from the point just put in.
        float x = 200;
        for (int gap : c.gaps) {
            frames(gap);
            tap(Point(x, 385));
            x += 40;
        }
        // The default route has two points of its own, so the inserted ones come on top of 2.
        EXPECT_EQ(paths->getCurrentRoute()->main.size(), 2 + c.inserted);
        director()->reset();
    }

    // Touching next to a segment's line, even beyond its ends, holds the segment; farther off, nothing.
    EditorScene* editor = openEditor();
    editor->selectLevel(kNoFile);
    PathEditor* paths = editor->getPathEditor();
    // The touch is 50 past the end at x = 900 but only 2 from the line through the segment, and
    // that still holds it.
    input()->dispatchTouch(EventDispatcher::TouchPhase::Began, 1, Point(950, 386));
    EXPECT_EQ(paths->getHeldSegment(), 0);
    input()->dispatchTouch(EventDispatcher::TouchPhase::Moved, 1, Point(950, 396));
    // The finger went up by 10, so both ends of the held segment go from y = 384 to 394.
    EXPECT_EQ(pointsOf(paths->getCurrentRoute()->main), (std::vector<Point>{Point(100, 394), Point(900, 394)}));
    input()->dispatchTouch(EventDispatcher::TouchPhase::Ended, 1, Point(950, 396));
    // The line now lies at y = 394, so this touch is 14 away from it and takes hold of nothing.
    input()->dispatchTouch(EventDispatcher::TouchPhase::Began, 2, Point(500, 380));
    EXPECT_EQ(paths->getHeldSegment(), PathEditor::kNone);
    EXPECT_EQ(paths->getDraggedPoint(), PathEditor::kNone);
    input()->dispatchTouch(EventDispatcher::TouchPhase::Ended, 2, Point(500, 380));
}

TEST_F(EditorTest, RoutesAreAddedUpToTenAndDeletedByTypingE) {
    EditorScene* editor = openEditor();
    PathEditor* paths = editor->getPathEditor();

    // The level opens with its second route, the fly route, as the current one. That is the route
    // deleted, which leaves the normal one.
    input()->dispatchText("e");
    ASSERT_EQ(paths->getRoutes().size(), 1u);
    EXPECT_EQ(paths->getRoute(0)->type, RouteType::normal);
    EXPECT_EQ(paths->getCurrentRouteIndex(), 0);
    EXPECT_FALSE(paths->getRouteButton(1)->isVisible());

    // One route exists already, so the first nine calls fill the list to ten and the last three
    // change nothing. Even steps add fly routes, which makes route 1 a fly route and route 2 a
    // normal one.
    for (int i = 0; i < 12; ++i) paths->addNewRoute(i % 2 ? RouteType::normal : RouteType::fly);
    ASSERT_EQ(paths->getRoutes().size(), size_t(PathEditor::kMaxRoutes));
    EXPECT_EQ(paths->getCurrentRouteIndex(), 9);
    EXPECT_TRUE(paths->getRouteButton(9)->isVisible());
    EXPECT_EQ(paths->getRouteButton(1)->getLabel()->getString(), "Route# 1(fly)");
    EXPECT_EQ(paths->getRouteButton(2)->getLabel()->getString(), "Route# 2");

    // Typed text goes to the active editor only.
    editor->chooseTool(EditorScene::kToolPlaces);
    input()->dispatchText("e");
    EXPECT_EQ(paths->getRoutes().size(), size_t(PathEditor::kMaxRoutes));
    editor->chooseTool(EditorScene::kToolPaths);

    // Deleting the last route leaves a new default one.
    for (int i = 0; i < PathEditor::kMaxRoutes; ++i) input()->dispatchText("e");
    ASSERT_EQ(paths->getRoutes().size(), 1u);
    EXPECT_EQ(pointsOf(paths->getRoute(0)->main), (std::vector<Point>{Point(100, 384), Point(900, 384)}));
    input()->dispatchDeleteBackward();
    input()->dispatchText("x");
    EXPECT_EQ(paths->getRoutes().size(), 1u);
}

TEST_F(EditorTest, ATouchChoosesTheNearestPlaceAndRemovingMovesToTheNext) {
    EditorScene* editor = openEditor();
    editor->selectLevel(kNoFile);
    editor->chooseTool(EditorScene::kToolPlaces);
    TowerPlacesEditor* places = editor->getTowerPlacesEditor();
    for (float x : {400.f, 430.f, 460.f, 800.f}) places->addPlace(Point(x, 400));
    // A copy taken before anything is removed. The pointers are used only for comparing
    // afterwards; a marker that has been removed must not be accessed through them.
    const std::vector<platform::Sprite*> markers = places->getMarkers();

    // 420 is 20 from the place at 400 and 10 from the one at 430, so the nearer one is chosen, not
    // the first in the list.
    tap(Point(420, 400));
    EXPECT_EQ(places->getSelected(), markers[1]);
    tap(Point(460, 460));   // 60 from the nearest
    EXPECT_EQ(places->getSelected(), nullptr);

    tap(Point(430, 401));
    places->removeSelected();
    // The selection moves on to the next marker in the list, so repeated removals work their way
    // to its end.
    EXPECT_EQ(places->getSelected(), markers[2]);
    input()->dispatchText("e");
    EXPECT_EQ(places->getSelected(), markers[3]);
    places->removeSelected();
    // The marker removed was the last in the list. The selection does not wrap round to the one
    // left at the front.
    EXPECT_EQ(places->getSelected(), nullptr);
    EXPECT_EQ(places->getMarkers(), std::vector<platform::Sprite*>{markers[0]});
}

TEST_F(EditorTest, ASweptRectangleChoosesAGroupThatMovesTogether) {
    EditorScene* editor = openEditor();
    editor->chooseTool(EditorScene::kToolDecorations);
    DecorationEditor* decor = editor->getDecorationEditor();
    const std::vector<DecorationEditor::decor> all = decor->getDecorations();
    ASSERT_EQ(all.size(), 3u);   // tree2 (150, 500), stone3 (600, 150), wall0 (850, 420)
    EXPECT_EQ(all[1].name, "stone3");
    EXPECT_EQ(all[2].name, "wall0");

    // Up and to the right, then down and to the left: the same two are chosen.
    for (const auto& sweep : {std::make_pair(Point(500, 100), Point(960, 480)),
                              std::make_pair(Point(960, 480), Point(500, 100))}) {
        // Both sweeps span 500 to 960 by 100 to 480, which takes in (600, 150) and (850, 420) but
        // not (150, 500).
        touch(sweep.first, sweep.second);
        EXPECT_EQ(decor->getSelection(), (std::vector<platform::Node*>{all[1].node, all[2].node}));
    }

    // The touch starts between the two chosen decorations and moves both by its travel of (10,
    // -20), so the stone goes from (600, 150) to (610, 130). The tree is not in the group and
    // stays.
    touch(Point(700, 300), Point(710, 280));
    EXPECT_EQ(all[0].node->getPosition(), Point(150, 500));
    EXPECT_EQ(all[1].node->getPosition(), Point(610, 130));
    EXPECT_EQ(all[2].node->getPosition(), Point(860, 400));

    // A touch on a decoration outside the group chooses it alone; "e" removes it.
    tap(Point(150, 500));
    EXPECT_EQ(decor->getSelection(), std::vector<platform::Node*>{all[0].node});
    input()->dispatchText("e");
    EXPECT_EQ(decor->getDecorations().size(), 2u);
    EXPECT_TRUE(decor->getSelection().empty());

    // A frame that does not exist adds nothing.
    decor->addObject("no-such-picture", Point(1, 1));
    EXPECT_EQ(decor->getDecorations().size(), 2u);
}

TEST_F(EditorTest, ThereIsOneEditorAtATime) {
    openEditor();
    // In this style the death test starts the test program anew and runs this test up to the
    // statement, instead of going on in a forked copy of a process that may have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(EditorScene::create(), support_test::checkMessage("s_instance == nullptr"));
    director()->reset();
    // With the editor gone, shared() stops the program instead of returning null, so it may be
    // called only while an editor exists.
    EXPECT_DEATH(EditorScene::shared(), support_test::checkMessage("s_instance"));
}
