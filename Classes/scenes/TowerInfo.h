#pragma once
// The card that describes one tower kind: its picture, its name, a description and, in the battle,
// three bars for damage, fire rate and radius. The battle's build menu shows it through the battle
// scene's dialog slot; the garage shows it without bars and adds its own upgrade text and button.
// The card starts at scale 0: appearance() brings it in, the close button (or the owner) sends it
// away, and once it is gone it tells its owner and takes itself off its parent.

#include <functional>
#include <string>
#include <vector>

#include "platform/LabelBMFont.h"
#include "platform/Menu.h"
#include "platform/MenuItemSprite.h"
#include "platform/Node.h"
#include "platform/Sprite.h"
#include "scenes/IDialog.h"

class TowerInfo : public platform::Node, public IDialog {
public:
    // What the card shows, filled by the caller.
    struct Def {
        // One bar: its caption, the value shown and the value that fills the whole bar.
        struct param {
            std::string name;
            float value = 0.f;
            float max = 10.f;
        };
        std::string desc;   // may be empty
        std::string name;   // as displayed
        std::string icon;   // picture name ("<sheet>::<frame>" or a file)
        param params[3];    // damage, fire rate, radius, in display order
    };
    using ClosedCallback = std::function<void(TowerInfo*)>;

    // Segments a bar holds when its value reaches the maximum.
    static constexpr int kSegments = 10;
    // Tag of the card's own fly-in and fly-out.
    static constexpr int kMoveActionTag = 4501;

    // The battle's card of a tower kind: localised name and description, its picture, and the
    // catalogue's damage, fire rate and radius out of 10.
    static Def battleDef(const std::string& towerName);
    // The garage's card of a tower kind: localised name and picture only.
    static Def garageDef(const std::string& towerName);

    // A new card at scale 0 (show it with appearance()); with or without the three bars.
    static TowerInfo* create(const Def& def, bool withIndicators);

    // The card grows to full size with a little overshoot (0.5 s); it runs from now on.
    void appearance() override;
    // The card shrinks away (0.4 s), then calls the closed call-back and removes itself. It stops
    // running at once; a second call does nothing.
    void disappearance() override;
    // The dialog's state, not the node's: a card is running between appearance() and
    // disappearance(). (Node::isRunning() still tells whether the node is on a running scene.)
    bool isRunning() const override { return m_running; }

    // The close button: the tapped item is ignored.
    void close(platform::MenuItem* sender);
    void setCallbackOnClosed(ClosedCallback callback) { m_closed = std::move(callback); }
    // Tells the owner, once one is set.
    void didClosed();

    // One bar: the background, a segment per tenth of the maximum (each grows in after a short
    // delay, one after the other), the value as a whole number and the caption above the bar.
    platform::Node* createIndicator(const Def::param& param);

    platform::Sprite* getBackground() const { return m_background; }
    platform::LabelBMFont* getNameLabel() const { return m_nameLabel; }
    platform::Sprite* getPicture() const { return m_picture; }
    platform::LabelBMFont* getDescLabel() const { return m_descLabel; }
    platform::MenuItemSprite* getCloseButton() const { return m_closeButton; }
    // The bars in display order; empty on a card without them.
    const std::vector<platform::Node*>& getIndicators() const { return m_indicators; }

protected:
    TowerInfo() = default;
    using platform::Node::init;   // the base's init() too, not hidden by this one
    bool init(const Def& def, bool withIndicators);

private:
    ClosedCallback m_closed;
    bool m_running = false;
    bool m_closing = false;

    platform::Sprite* m_background = nullptr;   // children of the card
    platform::LabelBMFont* m_nameLabel = nullptr;
    platform::Sprite* m_picture = nullptr;      // null when the picture does not exist
    platform::LabelBMFont* m_descLabel = nullptr;
    platform::MenuItemSprite* m_closeButton = nullptr;
    std::vector<platform::Node*> m_indicators;
};
