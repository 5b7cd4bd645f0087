/*
 * Sets up the level editor's screen and keeps its three tools on the same level. The scene owns
 * the ground picture, the side panel, the status line and the buttons, while the tools are layers
 * that do the editing and hang their own menus into the scene through addControls(). Choosing a
 * level reloads all three tools, choosing a tool enables just that one, and saving runs through
 * them in turn and reports on the status line. The tools reach the scene through shared(), so
 * there can be only one at a time.
 */
#include "scenes/EditorScene.h"

#include <algorithm>

#include "platform/Application.h"
#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/EventListenerKeyboard.h"
#include "platform/FileUtils.h"
#include "platform/LabelTTF.h"
#include "platform/Log.h"
#include "platform/Menu.h"
#include "platform/Sprite.h"
#include "platform/TextInputDelegate.h"
#include "platform/TextureCache.h"
#include "scenes/DecorationEditor.h"
#include "scenes/EditorLevelFile.h"
#include "scenes/EditorTool.h"
#include "scenes/MenuItemImageWithText.h"
#include "scenes/MenuItemTextBG.h"
#include "scenes/PathEditor.h"
#include "scenes/TowerPlacesEditor.h"
#include "support/Campaign.h"
#include "support/DesignScale.h"
#include "support/ImageManager.h"
#include "support/Language.h"
#include "support/resources.h"

using namespace platform;

EditorScene* EditorScene::s_instance = nullptr;

namespace {

const Color4F kButtonBackground(0.7f, 0.7f, 0.7f, 1.f);
const Color3B kButtonText(0, 0, 0);
// The chosen level's and editor's buttons stand out from the rest.
const Color3B kButtonChosen(255, 225, 110);
// The same grey as kButtonBackground (0.7 * 255 is about 178), so a button that loses its
// highlight looks as it did when made.
const Color3B kButtonPlain(178, 178, 178);

// The side panel's colour, as dark as the battle's.
const Color3B kPanelColour(38, 43, 48);

// Level buttons use their index from 0 up as the tag, so the tool buttons start well above them
// and markChosen() can address each group as a range.
constexpr int kTagModeButtons = 1000;
constexpr float kButtonScale = 0.7f;

void leave() { Director::getInstance()->popScene(); }

}  // namespace

EditorScene* EditorScene::create() {
    ML_ASSERT(s_instance == nullptr);
    auto* scene = new EditorScene();
    // Set before init(), because the tools made there call shared(). If init() fails, the
    // destructor clears it again.
    s_instance = scene;
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

EditorScene* EditorScene::shared() {
    ML_ASSERT(s_instance);
    return s_instance;
}

EditorScene::~EditorScene() {
    if (s_instance == this) s_instance = nullptr;
}

MenuItemTextBG* EditorScene::textButton(const std::string& text, const Point& position, MenuItem::Callback action) {
    // `position` is in design units and is scaled here, so callers must not scale it themselves.
    MenuItemTextBG* item = MenuItemTextBG::create(text, kButtonBackground, kButtonText, std::move(action));
    ML_ASSERT(item);
    item->setPosition(position * DesignScale);
    // Our button font is large for the editor's rows, which lie 19 to 30 units apart.
    item->setScale(kButtonScale);
    return item;
}

// Detaching works only for the delegate that holds the keyboard now, so a late detach by one tool
// cannot take it from another. Without a living director, as at shutdown, there is nothing to do.
void EditorScene::attachKeyboard(TextInputDelegate* delegate, bool attach) {
    Director* director = Director::getInstanceIfAlive();
    if (!director) return;
    EventDispatcher* input = director->getEventDispatcher();
    if (attach) {
        input->setTextInputDelegate(delegate);
        Application::getInstance()->setTextInputActive(true);
    } else if (input->getTextInputDelegate() == delegate) {
        input->setTextInputDelegate(nullptr);
        Application::getInstance()->setTextInputActive(false);
    }
}

bool EditorScene::init() {
    if (!Scene::init()) return false;

    // The status line first: loading a level reports on it.
    m_statusBackground = ImageManager::sprite(kPathSquare);
    m_statusBackground->setAnchorPoint(Vec2(0, 0));
    m_statusBackground->setColor(Color3B(230, 230, 230));
    m_statusBackground->setOpacity(210);
    addChild(m_statusBackground, kZStatus);
    // Rounds to the nearest size but not below 10: a scale of 1.5 gives 24, while 0.5 would give 8
    // and is raised to 10.
    m_status = LabelTTF::create("", "Arial", std::max(10, int(16.f * DesignScale + 0.5f)));
    m_status->setColor(Color3B(0, 0, 0));
    m_status->setAnchorPoint(Vec2(0, 0));
    m_status->setPosition(8.f * DesignScale, 6.f * DesignScale);
    addChild(m_status, kZStatus);

    // Has no picture until selectLevel() sets one.
    m_ground = Sprite::create();
    m_ground->setPosition(kFieldCentre * DesignScale);
    addChild(m_ground, kZGround);
    // What lies past the field's right edge (route ends, decorations) is covered, as in the
    // battle, and the buttons read on a plain panel.
    m_panel = ImageManager::sprite(kPathSquare);
    m_panel->setAnchorPoint(Vec2(0, 0));
    m_panel->setPosition(kFieldWidth * DesignScale, 0);
    m_panel->setScale((kDesignSize.width - kFieldWidth) * DesignScale, designHeight());
    m_panel->setColor(kPanelColour);
    addChild(m_panel, kZPanel);
    m_decorationEditor = DecorationEditor::create();
    addChild(m_decorationEditor, kZEditor);
    m_pathEditor = PathEditor::create();
    addChild(m_pathEditor, kZEditor);
    m_towerPlacesEditor = TowerPlacesEditor::create();
    addChild(m_towerPlacesEditor, kZEditor);

    // The order matters: selectLevel() and chooseTool() mark buttons in the menu made here, and
    // selectLevel() also passes the level on to the three tools made above.
    createMenu();
    selectLevel(0);
    chooseTool(kToolPaths);

    m_backKey.listen(this, leave);
    return true;
}

void EditorScene::createMenu() {
    m_menu = Menu::create();
    m_menu->setPosition(0, 0);
    addChild(m_menu, kZMenu);
    // Three blocks of nine, one per island.
    for (int i = 0; i < kLevelCount; ++i) {
        // The integer division adds 20 units of space after each block: level index 8 lies at 550
        // and index 9 at 750 - 225 - 20 = 505, a step of 45 instead of 25.
        const Point at(1080, 750 - 25 * i - 20 * (i / kLevelsPerIsland));
        MenuItemTextBG* button = textButton("Lvl# " + intToStr(i + 1), at, [this, i](MenuItem*) { selectLevel(i); });
        button->setTag(i);
        m_menu->addChild(button);
    }
    // The index in this table is the tool number given to chooseTool(), so the order must match
    // the `tools` array there.
    const struct {
        const char* text;
        float y;
    } buttons[kToolCount] = {{"Paths", 750}, {"Places", 720}, {"Decor", 690}};
    for (int i = 0; i < kToolCount; ++i) {
        MenuItemTextBG* button =
            textButton(buttons[i].text, Point(1250, buttons[i].y), [this, i](MenuItem*) { chooseTool(i); });
        button->setTag(kTagModeButtons + i);
        m_menu->addChild(button);
    }
    m_menu->addChild(textButton("Save", Point(1250, 640), [this](MenuItem*) { save(); }));
    // If the button cannot be made the menu does without it, and the back key still leaves the
    // scene.
    if (MenuItemImageWithText* close = MenuItemImageWithText::create(
            kPathButtonMenuNormal, kPathButtonMenuSelect, kFontButtons, Language::shared()->string(kTextClose),
            [](MenuItem*) { leave(); })) {
        const Size size = close->getContentSize();
        const Size visible = Director::getInstance()->getVisibleSize();
        close->setPosition(visible.width - size.width / 2.f, size.height / 2.f);
        close->setTag(kTagCloseButton);
        m_menu->addChild(close);
    }
}

void EditorScene::addControls(Node* controls) { addChild(controls, kZMenu); }

// ---------------------------------------------------------------- level and mode

void EditorScene::selectLevel(int index) {
    m_levelIndex = index;
    // The picture number is one more than the level index, as in the battle.
    const std::string ground = "images/maps/map" + intToStr(index + 1) + ".jpg";
    // Looks for the file first, so a level without a picture passes a null texture and addImage is
    // not asked for a missing file.
    Texture* texture = FileUtils::getInstance()->isFileExist(ground) ? TextureCache::getInstance()->addImage(ground)
                                                                       : nullptr;
    m_ground->setTexture(texture);

    // The three switch together because save() writes through all of them as one level. The
    // decorations' unsaved changes are lost here.
    m_decorationEditor->selectLevel(index);
    m_pathEditor->selectLevel(index);
    m_towerPlacesEditor->selectLevel(index);

    markChosen(0, kLevelCount, index);

    const std::string name = EditorLevelFile::fileName(index);
    const std::string level = "Level " + intToStr(index + 1) + " (" + name + ")";
    // Read once more only to learn the file's state for the status line; the document is dropped
    // at the end.
    pugi::xml_document doc;
    switch (EditorLevelFile::load(index, doc)) {
        case EditorLevelFile::State::ok: setStatus(level); break;
        case EditorLevelFile::State::missing: setStatus(level + ": no such file yet; Save makes it"); break;
        case EditorLevelFile::State::unreadable:
            Log::print("editor: %s cannot be read as a level file; it will not be saved over", name.c_str());
            setStatus(level + " cannot be read as a level file; it will not be saved over");
            break;
    }
}

void EditorScene::chooseTool(int tool) {
    EditorTool* const tools[kToolCount] = {m_pathEditor, m_towerPlacesEditor, m_decorationEditor};
    // Guards the array access below; an unknown number leaves the current tool enabled.
    if (tool < 0 || tool >= kToolCount) return;
    // All are switched off before one is switched on, so two tools are not enabled together.
    for (EditorTool* each : tools) each->setEnabled(false);
    tools[tool]->setEnabled(true);
    markChosen(kTagModeButtons, kToolCount, kTagModeButtons + tool);
}

bool EditorScene::save() {
    std::string error;
    // Stops at the first tool that fails, so `error` holds that tool's reason and the later ones
    // are not run. Nothing is rolled back: decorations already written stay in the file when the
    // tower places fail.
    const bool saved = m_pathEditor->menuSave(&error) && m_decorationEditor->saveLevel(&error) &&
                       m_towerPlacesEditor->saveLevel(&error);
    if (saved) {
        Log::print("editor: saved %s", EditorLevelFile::fileName(m_levelIndex).c_str());
        setStatus("Saved " + EditorLevelFile::fileName(m_levelIndex));
    } else {
        setStatus("Not saved: " + error);
    }
    return saved;
}

void EditorScene::markChosen(int firstTag, int count, int chosenTag) {
    // Goes through the whole range so that the earlier choice loses its highlight. With firstTag
    // 1000 and chosenTag 1001, "Places" lights up and the other tool buttons turn grey. A tag
    // without a text button is passed over.
    for (int tag = firstTag; tag < firstTag + count; ++tag)
        if (auto* button = dynamic_cast<MenuItemTextBG*>(m_menu->getChildByTag(tag)))
            button->getBG()->setColor(tag == chosenTag ? kButtonChosen : kButtonPlain);
}

// ---------------------------------------------------------------- status line

const std::string& EditorScene::getStatus() const { return m_status->getString(); }

void EditorScene::setStatus(const std::string& text) {
    // The text has to be set before the size is read, as the background is fitted to it. At a
    // DesignScale of 1 the text starts 8 units in and 6 up, so adding 16 and 12 leaves equal
    // margins on opposite sides.
    m_status->setString(text);
    const Size size = m_status->getContentSize();
    m_statusBackground->setScale(size.width + 16, size.height + 12);
}
