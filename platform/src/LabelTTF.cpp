/*
 * Shows text drawn with a system font as one texture. A setter that changes something runs
 * render(), which finds the font file, renders the whole text and sets the result as the label's
 * texture. Without a texture, because the text is empty or rendering failed, the label has size
 * zero.
 */
#include "platform/LabelTTF.h"

#include <cmath>
#include <unordered_set>

#include "platform/Log.h"
#include "platform/MenuItemLabel.h"
#include "platform/SystemFont.h"
#include "platform/Texture.h"

namespace platform {

LabelTTF::LabelTTF() = default;

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    auto* label = new LabelTTF();
    // The label is not yet autoreleased at this point, so a failed one is deleted directly.
    if (!label->init()) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    label->m_text = text;
    label->m_fontName = fontName;
    label->m_fontSize = fontSize;
    label->render();
    return label;
}

void LabelTTF::setString(const std::string& text) {
    if (text == m_text) return;
    m_text = text;
    render();
}

void LabelTTF::setFontName(const std::string& fontName) {
    if (fontName == m_fontName) return;
    m_fontName = fontName;
    render();
}

void LabelTTF::setFontSize(float size) {
    if (size == m_fontSize) return;
    m_fontSize = size;
    render();
}

void LabelTTF::render() {
    Texture* texture = nullptr;
    if (!m_text.empty()) {
        static std::unordered_set<std::string> reported;   // font names whose failure was logged
        std::string error;
        std::string file = SystemFont::findFontFile(m_fontName);
        if (file.empty()) error = "no such font file";
        else texture = SystemFont::renderText(file, int(std::lround(m_fontSize)), m_text, error);
        // insert() runs only on failure and reports true only for a new name, so a failing font
        // name is logged once, and later failures with it stay silent even for another reason.
        if (!texture && reported.insert(m_fontName).second)
            Log::print("Cannot draw text with the font %s: %s", m_fontName.c_str(), error.c_str());
    }
    setTexture(texture);
    if (!texture) setContentSize(Size());
    if (auto* item = dynamic_cast<MenuItemLabel*>(getParent())) item->labelChanged(this);
}

}  // namespace platform
