#pragma once
// The pause screen, pushed over the battle scene: a frozen snapshot of the battle under a dark
// shadow, the "Pause" caption, the sound and music switches, and either a single "Resume" button
// (the pause button: a light shadow) or the column "Resume", "Restart", "Exit" (the settings
// button and the back key: a darker one). The back key resumes.

#include "platform/LabelBMFont.h"
#include "platform/Layer.h"
#include "platform/RefPtr.h"
#include "platform/Sprite.h"
#include "scenes/BackKey.h"

namespace platform {
class Scene;
}

class AudioMenu;
class TowerInfo;
class GameMenu;

class GamePauseGS : public platform::Layer {
public:
    // Shadow opacity over the snapshot: with "Resume" only, and with the whole column.
    static constexpr uint8_t kShadowLight = 150;
    static constexpr uint8_t kShadowDark = 165;

    // A new scene holding the pause layer over `snapshot` (may be null: no picture behind).
    // With a card (a creep's), the card lies on the screen under its caption, and closing it
    // resumes.
    static platform::Scene* createScene(bool resumeOnly, platform::Sprite* snapshot, TowerInfo* card = nullptr);
    ~GamePauseGS() override;

    // The picture behind everything, at the centre of the screen; replaces the one before.
    void setBackGround(platform::Sprite* sprite);
    // Shows the short or the full button column.
    void appearanceMenu(bool resumeOnly);
    void createMenu();

    // Back to the battle (the back key does the same): the battle's command to resume, which
    // returns to it. Takes the place of the node's resume of its actions, which this layer never
    // pauses.
    void resume() override;
    // The shadow lifts and the screen pops, back to the battle.
    void returnToBattle();
    // The same level again, from the level map.
    void restart();
    // Back to the level map.
    void exit();

    void onEnter() override;
    void onExit() override;

    bool isResumeOnly() const { return m_resumeOnly; }
    GameMenu* getFullMenu() const { return m_fullMenu.get(); }
    GameMenu* getShortMenu() const { return m_shortMenu.get(); }
    AudioMenu* getAudioMenu() const { return m_audioMenu; }
    platform::Sprite* getBackGround() const { return m_background; }
    platform::Sprite* getShadow() const { return m_shadow; }
    platform::LabelBMFont* getCaption() const { return m_caption; }
    TowerInfo* getCard() const { return m_card; }

protected:
    GamePauseGS() = default;
    using platform::Layer::init;   // the base's init() too, not hidden by this one
    bool init(bool resumeOnly, platform::Sprite* snapshot, TowerInfo* card);

private:
    // Takes the buttons and the back key away once the player has chosen: the choice pops scenes,
    // and a second one would pop one too many.
    bool leave();

    platform::RefPtr<GameMenu> m_fullMenu;    // "Exit", "Restart", "Resume", bottom to top
    platform::RefPtr<GameMenu> m_shortMenu;   // "Resume"
    bool m_resumeOnly = false;
    platform::Sprite* m_background = nullptr;   // children of the layer
    platform::Sprite* m_shadow = nullptr;
    platform::LabelBMFont* m_caption = nullptr;
    AudioMenu* m_audioMenu = nullptr;
    TowerInfo* m_card = nullptr;   // a child while shown

    BackKey m_backKey;
    bool m_leaving = false;
};
