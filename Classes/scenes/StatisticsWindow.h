#pragma once
// The results card that flies in over the battlefield when a level ends, won or lost: the title, a
// framed snapshot of the field as it looked at the end, the tower kind that dealt the most damage,
// the crystals gained, the health left, the money scored and spent, up to three stars, and the
// close and restart buttons (no restart after three stars). It shows what it is given and stores
// nothing: the board has stored the result before the card opens.
//
// The card lands a second after appearance(); its contents then pop in one after the other, each
// with its sound, and the buttons only react once their own entrance has ended.

#include <string>

#include "game/StatisticsInitParams.h"
#include "platform/Action.h"
#include "platform/LabelBMFont.h"
#include "platform/Menu.h"
#include "platform/MenuItem.h"
#include "platform/Node.h"
#include "platform/Sprite.h"

class MenuItemImageWithText;

class StatisticsWindow : public platform::Node {
public:
    using InitParams = StatisticsInitParams;
    using Callback = platform::MenuItem::Callback;

    // The contents start popping in this long after construction, one step apart.
    static constexpr float kEntranceStart = 1.5f;
    static constexpr float kEntranceStep = 0.1f;
    // Tags of the stars in the star node, left to right.
    static constexpr int kTagStarFirst = 1;

    // A new window for the record. `scene` is the node captured for the snapshot; `speed` scales
    // the durations of the contents' entrances (not their start times).
    static StatisticsWindow* create(const InitParams& params, platform::Node* scene, float speed);

    // Hides the card and clears the dimmer, then: after 1 s the card shows and grows in (0.2 s),
    // `then` (may be null) runs on the card; meanwhile the dimmer darkens to 192 in 0.5 s.
    void appearance(platform::FiniteTimeAction* then = nullptr);
    // The card shrinks away (0.2 s), then `then` (may be null) runs on it. The buttons stop
    // reacting at once.
    void disappearance(platform::FiniteTimeAction* then = nullptr);
    void setCallBackOnClose(Callback callback);
    // Nothing without a restart button.
    void setCallBackOnRestart(Callback callback);
    void setEnable() {}

    platform::Sprite* getCard() const { return m_card; }
    platform::Sprite* getDimmer() const { return m_dimmer; }
    platform::Menu* getMenu() const { return m_menu; }
    MenuItemImageWithText* getCloseButton() const { return m_closeButton; }
    // Null after three stars.
    MenuItemImageWithText* getRestartButton() const { return m_restartButton; }
    platform::LabelBMFont* getTitle() const { return m_title; }
    platform::Node* getSnapshot() const { return m_snapshot; }
    // The captured picture inside the snapshot frame; null when nothing could be captured.
    platform::Sprite* getSnapshotPicture() const { return m_snapshotPicture; }
    platform::Node* getTowerIcon() const { return m_towerIcon; }
    // The tower's picture in the tower frame; null when there is none.
    platform::Sprite* getTowerPicture() const { return m_towerPicture; }
    platform::Node* getStars() const { return m_stars; }
    // The lowest world y of the buttons and the stars as they stand once the card is shown.
    float getControlsBottom() const;
    // Rows: crystals, health, money.
    platform::Node* getCrystalsRow() const { return m_rowCrystals; }
    platform::Node* getHealthRow() const { return m_rowHealth; }
    platform::Node* getMoneyRow() const { return m_rowMoney; }
    platform::LabelBMFont* getCrystalsLabel() const { return m_crystalsLabel; }
    platform::LabelBMFont* getHealthLabel() const { return m_healthLabel; }
    platform::LabelBMFont* getScoredLabel() const { return m_scoredLabel; }
    platform::LabelBMFont* getSpentLabel() const { return m_spentLabel; }
    // The caption on the strip of the strongest tower's frame.
    platform::LabelBMFont* getTowerCaption() const { return m_towerCaption; }
    float getSpeed() const { return m_speed; }

protected:
    explicit StatisticsWindow(float speed) : m_speed(speed) {}
    using platform::Node::init;   // the base's init() too, not hidden by this one
    bool init(const InitParams& params, platform::Node* scene);

    // The card's sounds go through here.
    virtual void playSound(const std::string& name);

    // Building blocks of the card.
    platform::Menu* createMenu(bool withRestart);
    platform::Node* createSnapshot(platform::Node* node, const platform::Rect& rect);
    platform::Node* createTowericon(const std::string& towerName);
    platform::Node* createStarsNode(int stars);

private:
    enum class Entrance { Text, Image, Button };

    // A row: the label right of its icon, which sits in a holder of the icon's scaled size.
    platform::Node* createRow(platform::Node* icon, float iconScale, const platform::Vec2& iconOffset,
                              platform::LabelBMFont* label, platform::Node** holderOut);
    // Row C: "Scored" above "Spent", each with a coin.
    platform::Node* createMoneyRow(const InitParams& params, platform::Node** scoredIcon, platform::Node** spentIcon);
    // Starts the entrance of one item `steps` steps after the previous one.
    void scheduleEntrance(platform::Node* node, Entrance kind, int steps = 1);

    float m_speed;
    float m_entranceTime = kEntranceStart;

    platform::Sprite* m_card = nullptr;   // children of the window
    platform::Sprite* m_dimmer = nullptr;
    platform::Menu* m_menu = nullptr;     // children of the card
    MenuItemImageWithText* m_closeButton = nullptr;
    MenuItemImageWithText* m_restartButton = nullptr;
    platform::LabelBMFont* m_title = nullptr;
    platform::Node* m_snapshot = nullptr;
    platform::Sprite* m_snapshotPicture = nullptr;
    platform::Node* m_towerIcon = nullptr;
    platform::Sprite* m_towerPicture = nullptr;
    platform::Node* m_stars = nullptr;
    platform::Node* m_rowCrystals = nullptr;
    platform::Node* m_rowHealth = nullptr;
    platform::Node* m_rowMoney = nullptr;
    platform::LabelBMFont* m_crystalsLabel = nullptr;
    platform::LabelBMFont* m_healthLabel = nullptr;
    platform::LabelBMFont* m_scoredLabel = nullptr;
    platform::LabelBMFont* m_spentLabel = nullptr;
    platform::LabelBMFont* m_towerCaption = nullptr;
};
