/*
 * Lays out text in a bitmap font and draws it. A setter that really changes something calls
 * relayout(), which breaks the text into lines, finds the scale that fits, builds one quad per
 * visible glyph in the label's own space and groups the quads into runs by font page. draw() only
 * transforms these quads into m_world and sends one batch per run. The minimum cap height is
 * shared by all labels and is read during layout.
 */
#include "platform/LabelBMFont.h"

#include <algorithm>

#include "platform/MenuItemLabel.h"
#include "platform/Renderer.h"

namespace platform {

namespace {

// Width of the glyphs in [begin, end) as the pen moves over them, kerning included; trailing
// spaces do not count.
float measure(const BitmapFont& font, const std::vector<uint32_t>& cps, size_t begin, size_t end) {
    while (end > begin && cps[end - 1] == ' ') --end;
    // The pen must move here as it does in the placing loop of relayout(), or wrapping and
    // alignment would go by other widths than those drawn. A character without a glyph is skipped,
    // and kerning then joins its neighbours.
    float pen = 0.f;
    uint32_t prev = 0;
    bool hasPrev = false;
    for (size_t i = begin; i < end; ++i) {
        const BitmapFont::Glyph* g = font.getGlyph(cps[i]);
        if (!g) continue;
        if (hasPrev) pen += font.getKerning(prev, cps[i]);
        pen += g->xAdvance;
        prev = cps[i];
        hasPrev = true;
    }
    return pen;
}

float gMinimumCapHeight = 0.f;

}  // namespace

// Zero, negative or NaN turns the floor off. Labels already laid out keep their scale until their
// next relayout().
void LabelBMFont::setMinimumCapHeight(float units) { gMinimumCapHeight = units > 0.f ? units : 0.f; }
float LabelBMFont::getMinimumCapHeight() { return gMinimumCapHeight; }

// Goes by the last layout. m_widestLine already includes the fit scale, and the small tolerance
// absorbs rounding, since a shrunk line is meant to match the fit width exactly. Without a fit
// width only the line count matters.
bool LabelBMFont::fitsIn(int lines) const {
    if (m_lineCount > lines) return false;
    return !(m_fitWidth > 0.f) || m_widestLine <= m_fitWidth + 1e-3f;
}

LabelBMFont::LabelBMFont() = default;

bool LabelBMFont::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

LabelBMFont* LabelBMFont::create() { return createWith(new LabelBMFont()); }

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, float width,
                                 TextAlignment alignment) {
    LabelBMFont* label = create();
    if (!label) return nullptr;
    // The members are set directly so that the text is laid out once, not once per setter.
    label->m_text = text;
    label->m_fntFile = fntFile;
    label->m_font = fntFile.empty() ? nullptr : BitmapFont::getFont(fntFile);
    label->m_width = width > 0.f ? width : 0.f;
    label->m_alignment = alignment;
    label->relayout();
    return label;
}

void LabelBMFont::setString(const std::string& text) {
    if (text == m_text) return;
    m_text = text;
    relayout();
}

void LabelBMFont::setFntFile(const std::string& fntFile) {
    if (fntFile == m_fntFile) return;
    m_fntFile = fntFile;
    m_font = fntFile.empty() ? nullptr : BitmapFont::getFont(fntFile);
    relayout();
}

void LabelBMFont::setWidth(float width) {
    // Written so that NaN becomes 0 as well; NaN is unequal to itself and would cause a new layout
    // on each call.
    if (!(width > 0.f)) width = 0.f;
    if (width == m_width) return;
    m_width = width;
    relayout();
}

// 0 turns the shrinking off. Unlike setWidth(), this width is a limit in the label's final units,
// after scaling.
void LabelBMFont::setFitWidth(float width) {
    if (!(width > 0.f)) width = 0.f;
    if (width == m_fitWidth) return;
    m_fitWidth = width;
    relayout();
}

void LabelBMFont::setAlignment(TextAlignment alignment) {
    if (alignment == m_alignment) return;
    m_alignment = alignment;
    relayout();
}

// The index counts quads, not characters: glyphs with an empty rectangle and characters missing
// from the font have none. Corners 0 and 3 are the lower left and the upper right; past the end
// the result is an empty rectangle.
Rect LabelBMFont::getGlyphRect(size_t index) const {
    if (index * 4 + 3 >= m_quads.size()) return Rect();
    const Vertex& ll = m_quads[index * 4];
    const Vertex& ur = m_quads[index * 4 + 3];
    return Rect(ll.x, ll.y, ur.x - ll.x, ur.y - ll.y);
}

void LabelBMFont::relayout() {
    m_quads.clear();
    m_runs.clear();
    m_lineCount = 0;
    m_widestLine = 0.f;
    m_fitScale = 1.f;

    if (m_font && !m_text.empty()) {
        const BitmapFont& font = *m_font;
        BitmapFont::decodeUtf8(m_text, m_codePoints);
        // Without this, the "\r" of a "\r\n" would stay in the line as a character of its own.
        m_codePoints.erase(std::remove(m_codePoints.begin(), m_codePoints.end(), uint32_t('\r')), m_codePoints.end());
        const std::vector<uint32_t>& cps = m_codePoints;

        // Lines as ranges of code points, broken at spaces and after inner hyphens to `wrap` (0: only
        // at "\n").
        std::vector<std::pair<size_t, size_t>> lines;
        auto breakLines = [&](float wrap) {
            lines.clear();
            // [p0, p1) is one paragraph. An empty one still gives a line, so blank lines take up
            // height, and "a\n" has two lines.
            size_t p0 = 0;
            while (true) {
                size_t p1 = p0;
                while (p1 < cps.size() && cps[p1] != '\n') ++p1;
                if (wrap <= 0.f) {
                    lines.emplace_back(p0, p1);
                } else {
                    // Greedy: words join the line while it still fits.
                    size_t lineStart = p0, lastEnd = p0, i = p0;
                    bool hasWord = false;
                    while (i < p1) {
                        size_t j = i;
                        while (j < p1 && cps[j] == ' ') ++j;
                        if (j == p1) break;
                        // A word runs to the next space, or just past a hyphen inside it
                        // ("anti-|aircraft"), where a line may also break.
                        size_t k = j;
                        while (k < p1 && cps[k] != ' ') {
                            ++k;
                            // Breaks after a hyphen only inside a word: "well-known" may split
                            // after "well-", "-5" stays whole, and "a--b" splits after the second
                            // hyphen.
                            if (cps[k - 1] == '-' && k - 1 > j && k < p1 && cps[k] != ' ' && cps[k] != '-') break;
                        }
                        // With a wrap of 100, words of 40 and spaces of 10, two words measure 90
                        // and a third would make 140, so it starts a new line without the spaces
                        // before it. A single word wider than the wrap stays whole, since hasWord
                        // is still false.
                        if (hasWord && measure(font, cps, lineStart, k) > wrap + 1e-3f) {
                            lines.emplace_back(lineStart, lastEnd);
                            lineStart = j;
                        }
                        lastEnd = k;
                        hasWord = true;
                        i = k;
                    }
                    lines.emplace_back(lineStart, hasWord ? lastEnd : p1);
                }
                if (p1 >= cps.size()) break;
                p0 = p1 + 1;   // past the "\n"
            }
        };
        std::vector<float> widths;
        float widest = 0.f;
        auto measureLines = [&] {
            widths.assign(lines.size(), 0.f);
            widest = 0.f;
            for (size_t l = 0; l < lines.size(); ++l) {
                widths[l] = measure(font, cps, lines[l].first, lines[l].second);
                widest = std::max(widest, widths[l]);
            }
        };
        breakLines(m_width);
        measureLines();
        float wrapWidth = m_width;
        // The scale comes from the widest line: 400 units in a fit width of 200 give 0.5. Text
        // that already fits is not enlarged.
        if (m_fitWidth > 0.f && widest > m_fitWidth) {
            m_fitScale = m_fitWidth / widest;
            // Not under the readable floor: at the floor, a text that wraps is broken into lines
            // as narrow as the fit width; one that does not stands wider.
            const float cap = font.getCapHeight();
            if (gMinimumCapHeight > 0.f && cap > 0.f && m_fitScale * cap < gMinimumCapHeight) {
                // With a cap height of 20 and a floor of 12, a scale of 0.5 would give 10, so 0.6
                // is used. A floor above the font's own cap height stops at 1.
                m_fitScale = std::min(1.f, gMinimumCapHeight / cap);
                if (m_width > 0.f) {
                    // Lines are broken in unscaled font units, so the fit width is divided by the
                    // scale: 200 / 0.6 is about 333, which is drawn 200 wide.
                    wrapWidth = m_fitWidth / m_fitScale;
                    breakLines(wrapWidth);
                    measureLines();
                }
            }
        }
        // Wrapped text is aligned within the wrap width, other text within its widest line. A line
        // of 200 centered in 300 starts at 50.
        const float blockWidth = wrapWidth > 0.f ? wrapWidth : widest;
        const float lineHeight = font.getLineHeight();
        const float blockHeight = lineHeight * float(lines.size());
        m_lineCount = int(lines.size());
        const float f = m_fitScale;
        m_widestLine = widest * f;

        for (size_t l = 0; l < lines.size(); ++l) {
            float pen = 0.f;
            if (m_alignment == TextAlignment::Center) pen = (blockWidth - widths[l]) * 0.5f;
            else if (m_alignment == TextAlignment::Right) pen = blockWidth - widths[l];
            // y grows upwards, so the first line has the highest top: three lines of 30 have their
            // tops at 90, 60 and 30.
            const float top = blockHeight - lineHeight * float(l);
            uint32_t prev = 0;
            bool hasPrev = false;
            for (size_t i = lines[l].first; i < lines[l].second; ++i) {
                const BitmapFont::Glyph* g = font.getGlyph(cps[i]);
                if (!g) continue;
                if (hasPrev) pen += font.getKerning(prev, cps[i]);
                prev = cps[i];
                hasPrev = true;
                // A glyph with an empty rectangle gets no quad, but the pen still moves on below.
                if (g->rect.size.width > 0.f && g->rect.size.height > 0.f) {
                    const float x0 = (pen + g->xOffset) * f, x1 = x0 + g->rect.size.width * f;
                    const float y1 = (top - g->yOffset) * f, y0 = y1 - g->rect.size.height * f;
                    // Texture coordinates in page pixels; the draw divides by the page's size.
                    const float u0 = g->rect.getMinX(), u1 = g->rect.getMaxX();
                    // Page rows count downwards while the label's y goes up, so the lower corners
                    // take the larger v.
                    const float vTop = g->rect.getMinY(), vBottom = g->rect.getMaxY();
                    const Vertex corners[4] = {{x0, y0, 255, 255, 255, 255, u0, vBottom},
                                               {x1, y0, 255, 255, 255, 255, u1, vBottom},
                                               {x0, y1, 255, 255, 255, 255, u0, vTop},
                                               {x1, y1, 255, 255, 255, 255, u1, vTop}};
                    const int first = int(m_quads.size());
                    m_quads.insert(m_quads.end(), corners, corners + 4);
                    // Glyphs on pages 0, 0, 1, 0 give three runs, of 8, 4 and 4 vertices.
                    if (m_runs.empty() || m_runs.back().page != g->page) m_runs.push_back({g->page, first, 0});
                    m_runs.back().vertexCount += 4;
                }
                pen += g->xAdvance;
            }
        }
        setContentSize(Size(blockWidth * f, blockHeight * f));
    } else {
        // Without a font or text the label keeps its wrap width but has no height.
        setContentSize(Size(m_width, 0.f));
    }

    int longest = 0;
    for (const Run& r : m_runs) longest = std::max(longest, r.vertexCount / 4);
    // Indices count from the first vertex of a run, so one list as long as the longest run serves
    // them all, and it only grows. The second quad, for example, uses 4, 5, 6 and 6, 5, 7.
    if (m_indices.size() < size_t(longest) * 6) {
        m_indices.resize(size_t(longest) * 6);
        for (int k = 0; k < longest; ++k) {
            int* q = &m_indices[size_t(k) * 6];
            q[0] = 4 * k;
            q[1] = 4 * k + 1;
            q[2] = 4 * k + 2;
            q[3] = 4 * k + 2;
            q[4] = 4 * k + 1;
            q[5] = 4 * k + 3;
        }
    }
    // Sized here so that draw() can write into it without allocating.
    m_world.resize(m_quads.size());

    // Comes last, when the content size and the quads are already the new ones for the item to
    // use.
    if (auto* item = dynamic_cast<MenuItemLabel*>(getParent())) item->labelChanged(this);
}

void LabelBMFont::draw(Renderer& renderer, const AffineTransform& t) {
    if (!m_font || m_quads.empty() || m_displayedOpacity == 0) return;
    for (const Run& run : m_runs) {
        Texture* texture = m_font->getPageTexture(size_t(run.page));
        // A page without a usable texture is left out and the other runs are still drawn; a size
        // of 0 would make the division below infinite.
        if (!texture || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) continue;
        const float su = 1.f / float(texture->getPixelsWide()), sv = 1.f / float(texture->getPixelsHigh());
        Vertex* out = &m_world[size_t(run.firstVertex)];
        transformVertices(&m_quads[size_t(run.firstVertex)], out, run.vertexCount,
                          {t, m_displayedColor.r, m_displayedColor.g, m_displayedColor.b, m_displayedOpacity, su, sv});
        // Four vertices make two triangles: a run of 8 vertices uses the first 12 indices.
        renderer.drawTriangles(texture, m_blend, out, run.vertexCount, m_indices.data(), run.vertexCount / 4 * 6);
    }
}

}  // namespace platform
