#pragma once
// A text label drawn with a TrueType font (the level editor's labels): the text is drawn into a
// texture again whenever it, the font or the size changes, in white, and tinted with the label's
// colour. Lines break only at "\n". The content size is the drawn text's; an empty text, or a font
// that cannot be found, leaves the label empty (the latter logged once per font name).

#include <string>

#include "platform/Sprite.h"

namespace platform {

class LabelTTF : public Sprite {
public:
    // `fontName`: a .ttf file (packaged or absolute) or a face name such as "Arial", which is drawn
    // with our shipped sans-serif face. `fontSize` in design units.
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return m_fontName; }
    void setFontSize(float size);
    float getFontSize() const { return m_fontSize; }

protected:
    LabelTTF();
    // Draws the text into a new texture and takes its size.
    void render();

private:
    std::string m_text;
    std::string m_fontName;
    float m_fontSize = 16.f;
};

}  // namespace platform
