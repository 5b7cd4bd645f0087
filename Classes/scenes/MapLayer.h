#pragma once
// The level map: the campaign screen between the main menu and the battles. The islands (level
// packs) lie side by side on a strip that the player drags or steps with two arrows; the pack in
// the middle is the current one and the only one that takes taps. A tap on an open marker, or the
// "Game" button (the newest open level of the current pack), creates the battle, loads its level
// and opens the garage in front of it; "Garage" opens the garage on its own; "Back" goes back to
// the main menu. Which levels are open comes only from the stored passed count: level L is open
// when L <= passed count.
//
// The look (background, frame, packs, emblem) belongs to the derived map; this class is the strip,
// the buttons, the touches and the start of a level. One map exists at a time (getInstace()).

#include <vector>

#include "platform/EventListenerKeyboard.h"
#include "platform/EventListenerTouchOneByOne.h"
#include "platform/Layer.h"
#include "platform/RefPtr.h"
#include "scenes/BackKey.h"

namespace platform {
class LabelBMFont;
class Menu;
class MenuItem;
class Sprite;
class Touch;
}  // namespace platform

class GameMenu;
class LevelPack;
class MenuItemImageWithText;

class MapLayer : public platform::Layer {
public:
    // Tags of the arrows in their menu.
    static constexpr int kTagArrowLeft = 100;
    static constexpr int kTagArrowRight = 101;
    // A finger that moves further than this from where it went down drags the strip (unscaled).
    static constexpr float kDragDistance = 30.f;

    // The live map; a failed check when there is none.
    static MapLayer* getInstace();
    // The live map, or null.
    static MapLayer* getInstanceOrNull();
    // True when the level's file ships with the game.
    static bool levelExists(int level);

    ~MapLayer() override;

    // Creates the battle of the level, loads it and opens the garage in front of it. Does nothing
    // while a battle scene exists or when the level has no file.
    virtual void startLevel(int level);
    // The map's next frame starts the level (the restart of a battle).
    virtual void fastStartGame(int level);
    // The newest open level of the current pack, if any.
    virtual void startCurrentLevel();
    virtual int getCurrentLevel() const { return m_currentLevel; }
    virtual void setCurrentLevel(int level) { m_currentLevel = level; }
    // The pack of that index has become the current one.
    virtual void event_packDidEnabled(int index) {}
    // Final placing of the controls.
    virtual void design() {}
    virtual void createBG() {}
    virtual void createFrame() {}
    // A new pack of that index for the strip.
    virtual LevelPack* buildLevelPack(int index) = 0;

    // One pack to the left (-1) or to the right (+1), within the strip.
    void scroll(int to);
    // The pack in the middle becomes the current one.
    void enablePack();
    // The garage on its own, back to the map with its "Back" button.
    void openGarage();
    // A line of text on a dark plate over the map that fades after a few seconds (one at a time).
    void showNote(const std::string& note);
    // The note on the screen now, or "".
    std::string getNote() const;

    // ---- queries
    const std::vector<LevelPack*>& getPacks() const { return m_packs; }
    LevelPack* getCurrentPack() const { return m_currentPack; }
    platform::Node* getStrip() const { return m_strip; }
    platform::Sprite* getTouchArea() const { return m_touchArea; }
    // The strip offset: 0 shows pack 0 in the middle, -k × W/2 pack k.
    float getStripOffset() const;
    void setStripOffset(float offset);
    float getScrollMinimum() const { return m_scrollMin; }
    float getScrollMaximum() const { return m_scrollMax; }
    bool isFastStart() const { return m_fastStart; }
    bool isDragging() const { return m_dragging; }
    GameMenu* getGameMenu() const { return m_gameMenu; }
    MenuItemImageWithText* getGameButton() const { return m_gameButton; }
    platform::Menu* getArrowMenu() const { return m_arrowMenu; }
    MenuItemImageWithText* getEncyclopediaButton() const { return m_encyclopediaButton; }
    // The encyclopedia over the map (its button, or the key E).
    void openEncyclopedia();
    platform::MenuItem* getLeftArrow() const { return m_leftArrow; }
    platform::MenuItem* getRightArrow() const { return m_rightArrow; }
    platform::LabelBMFont* getTitle() const { return m_title; }

    // ---- platform call-backs
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    bool onTouchBegan(platform::Touch* touch);
    void onTouchMoved(platform::Touch* touch);
    void onTouchEnded(platform::Touch* touch);
    void onTouchCancelled(platform::Touch* touch);

protected:
    MapLayer();
    // The common part of the map, after the derived map's own pictures.
    bool init() override;

private:
    void createMenu();
    void createStrip();
    float halfWidth() const;
    float clampOffset(float offset) const;
    // Brings the strip to a whole pack after a drag.
    void snapStrip();
    // Sizes and shades every pack by its distance from the middle of the screen.
    void arrangePacks();
    void finishTouch(platform::Touch* touch, bool cancelled);

    std::vector<LevelPack*> m_packs;           // children of the strip, index = pack index
    LevelPack* m_currentPack = nullptr;
    int m_currentLevel = -1;
    bool m_fastStart = false;
    platform::Node* m_strip = nullptr;         // children
    platform::Sprite* m_touchArea = nullptr;   // child of the strip
    bool m_touchInside = false;
    bool m_packsCancelled = false;
    bool m_dragging = false;
    int m_touchId = -1;                        // the finger the map follows, -1 for none
    float m_lastDeltaX = 0.f;
    float m_scrollMin = 0.f;
    float m_scrollMax = 0.f;
    platform::LabelBMFont* m_title = nullptr;
    GameMenu* m_gameMenu = nullptr;
    MenuItemImageWithText* m_gameButton = nullptr;   // in the game menu
    platform::Menu* m_arrowMenu = nullptr;
    MenuItemImageWithText* m_encyclopediaButton = nullptr;
    platform::RefPtr<platform::EventListenerKeyboard> m_keys;
    platform::MenuItem* m_leftArrow = nullptr;       // in the arrow menu
    platform::MenuItem* m_rightArrow = nullptr;

    platform::RefPtr<platform::EventListenerTouchOneByOne> m_touchListener;
    BackKey m_backKey;
};
