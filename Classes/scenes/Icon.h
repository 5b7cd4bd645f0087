#pragma once
// A floating marker: an amount followed by a picture. The text ends where the picture begins, at
// the icon's origin. The battle scene raises one where money is earned.

#include <string>

#include "platform/Action.h"
#include "platform/LabelBMFont.h"
#include "platform/Node.h"
#include "platform/Sprite.h"

class Icon : public platform::Node {
public:
    // Null when the picture or the label cannot be made.
    static Icon* create(const std::string& pictureName, const std::string& text);

    virtual platform::LabelBMFont* getLabel() const { return m_label; }
    virtual void setLabel(platform::LabelBMFont* label) { m_label = label; }
    // The picture.
    virtual platform::Sprite* getBG() const { return m_bg; }
    virtual void setBG(platform::Sprite* bg) { m_bg = bg; }

    // The label shows the value in decimal.
    void setIntegerValue(unsigned value);
    // Floats up and to the right over `duration` while the label and the picture half fade; `then`
    // (may be null) runs at the end. Returns the movement it started.
    platform::Action* createAndRunDisappearanceEffect(float duration, platform::FiniteTimeAction* then);

protected:
    Icon() = default;

private:
    platform::LabelBMFont* m_label = nullptr;   // children of the icon
    platform::Sprite* m_bg = nullptr;
};
