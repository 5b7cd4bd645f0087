#pragma once
// The build menu: six tower buttons in the interface strip on the right of the battle, each with
// its price and an information button. A tower button is live (its buyable look) only while a
// tower place is selected, the money covers the kind's first level and the kind is not locked out
// (by the level, or by the first level's tutorial for a while); otherwise it shows its unavailable
// look, whose tap only plays the refusal. The menu stays on the screen for the whole battle.

#include <map>
#include <string>
#include <vector>

#include "game/IGameScene.h"
#include "platform/LabelBMFont.h"
#include "platform/RefPtr.h"
#include "platform/Sprite.h"
#include "scenes/MenuSelect.h"
#include "support/support.h"

class MenuCreateTower : public MenuSelect, public IGameScene::ITowerMenu {
public:
    // Suffix of the key (and of the frame) of a kind's unavailable look.
    static inline const std::string kUnavailable = "_un";
    // Tag of the pop of a look that comes back into view.
    static constexpr int kSwapActionTag = 3201;
    static constexpr int kSlotCount = 6;

    static MenuCreateTower* create();

    virtual bool getActived() const { return m_actived; }
    // Whether a tower place is selected; the scene tells after every touch.
    virtual void setActived(bool actived) { m_actived = actived; }
    virtual const std::vector<std::string>& getExcludedTowers() const { return m_excludedTowers; }
    virtual void setExcludedTowers(const std::vector<std::string>& kinds) { m_excludedTowers = kinds; }
    virtual const Point& getClickPoint() const { return m_clickPoint; }
    virtual void setClickPoint(const Point& point) { m_clickPoint = point; }

    // Locks a kind out unless it already is; unlocks its first entry.
    void addExludedTower(const std::string& kind) override;
    void removeExludedTower(const std::string& kind) override;

    // Button actions: build the kind on the selected place; the refusal of an unavailable look;
    // the information card of a kind (also without a selected place).
    void selectCreate(const std::string& kind);
    void cancelBuy(platform::Ref* sender);
    void showInfo(platform::Ref* sender, const std::string& kind);

    // Shows each kind's buyable or unavailable look.
    void update(float dt) override;

    // The button of a kind's look (kind, or kind + kUnavailable), its price label, and the
    // information button of a kind; null when there is none.
    platform::MenuItem* getTowerButton(const std::string& key) const;
    platform::LabelBMFont* getCostLabel(const std::string& key) const;
    platform::MenuItem* getInfoButton(const std::string& kind) const;
    const std::vector<Point>& getSlots() const { return m_slots; }
    const std::vector<std::string>& getSlotKinds() const { return m_slotKinds; }
    // The range ring a pressed build button shows around the selected place (the kind's reach at
    // level 1, garage bonus included), or null before the first press; the kind it shows, "" when
    // hidden.
    platform::Sprite* getRangeRing() const { return m_ring.get(); }
    const std::string& getRangeRingKind() const { return m_ringKind; }
    ~MenuCreateTower() override;

protected:
    MenuCreateTower() = default;
    bool init() override;

private:
    std::map<std::string, platform::MenuItem*> m_towerButtons;   // children of the menu
    std::map<std::string, platform::LabelBMFont*> m_costLabels;  // children of the buttons
    std::vector<Point> m_slots;
    std::vector<std::string> m_slotKinds;
    bool m_actived = false;
    std::vector<std::string> m_excludedTowers;
    Point m_clickPoint;
    std::map<std::string, platform::MenuItem*> m_infoButtons;    // children of the menu
    // While a build button is held down over a selected place: the ring of that kind there.
    void showRangeRing(const std::string& kind);
    platform::RefPtr<platform::Sprite> m_ring;   // in the battle's object layer while shown
    std::string m_ringKind;
};
