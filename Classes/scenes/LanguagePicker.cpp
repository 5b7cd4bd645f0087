#include "scenes/LanguagePicker.h"

#include "platform/Director.h"
#include "platform/LabelBMFont.h"
#include "platform/RefPtr.h"
#include "platform/Sprite.h"
#include "scenes/GameMenu.h"
#include "scenes/MenuItemImageWithText.h"
#include "support/DesignScale.h"
#include "support/ImageManager.h"
#include "support/Language.h"
#include "support/resources.h"

using namespace platform;

namespace {

// The shade over the main menu, as the pause screen's.
constexpr uint8_t kShade = 165;
// Buttons per column, the gap between the two columns' centres and between rows (design units).
constexpr int kRows = 3;
constexpr float kColumnGap = 272.f;
constexpr float kRowGap = 25.f;
const Color3B kCurrentColour(255, 205, 80);

}  // namespace

LanguagePicker* LanguagePicker::create(std::function<void()> closed) {
    auto* layer = new LanguagePicker(std::move(closed));
    return createAutoreleased(layer, layer->init());
}

bool LanguagePicker::init() {
    if (!Layer::init()) return false;
    const float s = DesignScale;
    const Size visible = Director::getInstance()->getVisibleSize();

    addChild(ImageManager::shade(visible.width, visible.height, kShade), 0);

    Language* texts = Language::shared();
    m_languages = texts->ids();
    const int columns = (static_cast<int>(m_languages.size()) + kRows - 1) / kRows;
    // The button picture's height sets the rows; the block sits in the middle of the screen.
    float buttonHeight = 72.f * s;
    if (Sprite* picture = ImageManager::sprite(kPathButtonMenuNormal)) buttonHeight = picture->getContentSize().height;
    const float block = kRows * buttonHeight + (kRows - 1) * kRowGap * s;
    const float bottom = (visible.height - block) / 2.f - 80.f * s;

    for (int c = 0; c < columns; ++c) {
        GameMenu* column = GameMenu::create(GameMenu::AlignCenter);
        column->setBorderBottom(bottom);
        column->setSpaceY(kRowGap * s);
        column->setPosition(Vec2((c - (columns - 1) / 2.f) * kColumnGap * s, 0.f));
        addChild(column, 10);
        m_columns.push_back(column);
    }
    // A column stacks upward: its last language goes in first, so the list reads top to bottom.
    m_buttons.assign(m_languages.size(), nullptr);
    for (int c = 0; c < columns; ++c)
        for (int r = kRows - 1; r >= 0; --r) {
            const size_t i = static_cast<size_t>(c * kRows + r);
            if (i >= m_languages.size()) continue;
            const std::string id = m_languages[i];
            m_buttons[i] = m_columns[static_cast<size_t>(c)]->push(texts->nativeName(id), false, [this, id] { pick(id); });
            if (!m_buttons[i]) return false;
            // The language spoken now has its name in gold.
            if (id == texts->currentId())
                for (LabelBMFont* label : {m_buttons[i]->getLabelNormal(), m_buttons[i]->getLabelSelected()})
                    label->setColor(kCurrentColour);
        }

    LabelBMFont* title = LabelBMFont::create(text(kTextLanguage), kFontButtons);
    title->setPosition(visible.width / 2.f, bottom + block + 60.f * s);
    addChild(title, 10);
    return true;
}

void LanguagePicker::onEnter() {
    Layer::onEnter();
    m_backKey.listen(this, [this] { close(); });
}

void LanguagePicker::onExit() {
    m_backKey.stop();
    Layer::onExit();
}

void LanguagePicker::pick(const std::string& id) {
    if (m_closing) return;
    Language::shared()->choose(id);
    close();
}

void LanguagePicker::close() {
    if (m_closing) return;
    m_closing = true;
    // Kept until the call-back is done: the menu may take it down meanwhile.
    RefPtr<LanguagePicker> self(this);
    m_backKey.stop();
    for (GameMenu* column : m_columns) column->setEnabled(false);
    removeFromParentAndCleanup(true);
    if (m_closed) m_closed();
}
