#pragma once
// A text label drawn with a bitmap font: one textured quad per glyph, tinted with the label's
// colour and opacity. The text is UTF-8; a character the font has no glyph for is skipped.
//
// Layout: "\n" starts a new line; with a width above 0 lines are also broken at spaces so that
// they fit it (a single word wider than the width stands alone on its line, unless a fit width
// sets the whole text smaller). Each line is aligned
// left, centred or right within the width, or, without a width, within the widest line. Spaces at
// a line's end do not count. The content size is the text block: (width, or the widest line) ×
// (number of lines × the font's line height). The anchor is the centre (0.5, 0.5) unless set.
//
// The glyph quads are laid out again only when the text, font, width or alignment changes.

#include <string>
#include <vector>

#include "platform/BitmapFont.h"
#include "platform/BlendMode.h"
#include "platform/Node.h"
#include "platform/RefPtr.h"
#include "platform/Vertex.h"

namespace platform {

enum class TextAlignment { Left, Center, Right };

class LabelBMFont : public Node {
public:
    // An empty label without a font.
    static LabelBMFont* create();
    // A missing or malformed font is logged (once per file) and leaves the label empty; the label
    // is made all the same.
    static LabelBMFont* create(const std::string& text, const std::string& fntFile, float width = 0.f,
                               TextAlignment alignment = TextAlignment::Left);

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return m_fntFile; }
    BitmapFont* getFont() const { return m_font.get(); }
    // Line width for wrapping; 0 = lines break only at "\n".
    void setWidth(float width);
    float getWidth() const { return m_width; }
    void setAlignment(TextAlignment alignment);
    TextAlignment getAlignment() const { return m_alignment; }
    // The widest a line may be drawn: a text whose widest line is wider is set smaller as a whole
    // (lines, line height and content size alike) until it fits; a narrower one keeps its size.
    // 0 = no limit. Works on the glyphs, not on the node's scale, so actions may still scale it.
    void setFitWidth(float width);
    float getFitWidth() const { return m_fitWidth; }
    // How much the text was set smaller to fit (1 = its own size).
    float getFitScale() const { return m_fitScale; }
    // The lowest a fit width may set the capitals of a text, in the label's own units (0, the
    // default: no floor), for every label laid out from then on. A text that would have to go
    // lower stays at that height: with a wrapping width it is broken at its spaces into more lines
    // as narrow as the fit width instead (a single word wider than that still stands wider);
    // without one it stands wider. The game sets it at launch to what a small phone's player can
    // still read.
    static void setMinimumCapHeight(float units);
    static float getMinimumCapHeight();
    // Whether the text stands within its fit width (if it has one) in at most `lines` lines: false
    // when the floor above made it take more lines or left a word wider than the fit width. A
    // caller with a shorter wording then sets that.
    bool fitsIn(int lines) const;

    void setBlendMode(BlendMode mode) { m_blend = mode; }
    BlendMode getBlendMode() const { return m_blend; }

    // Lines of the laid-out text (0 for an empty text).
    int getLineCount() const { return m_lineCount; }
    // The drawn glyphs in text order (skipped characters and empty glyphs such as spaces are not
    // drawn) and each one's rectangle in node space.
    size_t getGlyphCount() const { return m_quads.size() / 4; }
    Rect getGlyphRect(size_t index) const;

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    LabelBMFont();
    bool init() override;
    // Lays the glyph quads out again and sets the content size.
    void relayout();

private:
    struct Run {   // consecutive glyphs on one page
        int page;
        int firstVertex;
        int vertexCount;
    };

    std::string m_text;
    std::string m_fntFile;
    RefPtr<BitmapFont> m_font;
    float m_width = 0.f;
    float m_fitWidth = 0.f;
    float m_fitScale = 1.f;
    TextAlignment m_alignment = TextAlignment::Left;
    BlendMode m_blend = BlendMode::Normal;
    int m_lineCount = 0;
    float m_widestLine = 0.f;   // as drawn, the fit included

    std::vector<Vertex> m_quads;   // node space, four corners per glyph in drawQuad order
    std::vector<Vertex> m_world;   // the same corners in world space, filled at every draw
    std::vector<int> m_indices;    // two triangles per quad, for the longest run
    std::vector<Run> m_runs;
    std::vector<uint32_t> m_codePoints;   // scratch of the layout
};

}  // namespace platform
