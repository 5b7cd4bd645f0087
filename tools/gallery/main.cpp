// gallery: builds one scene with every kind of thing the platform draws, steps it headless for a
// few frames and writes the picture.
//
//   gallery --out FILE.png [--frames N] [--seed N] [--resources DIR]
//
// It uses the game's sheets (plist/*.plist) and fonts (fonts/*.fnt) when the resource folder has
// them, and otherwise pictures it draws itself at run time. Each cell of the 4 × 3 grid shows one
// kind of drawing; its caption names what to look for.

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/Actions.h"
#include "platform/Application.h"
#include "platform/Director.h"
#include "platform/DrawNode.h"
#include "platform/FileUtils.h"
#include "platform/LabelBMFont.h"
#include "platform/LabelTTF.h"
#include "platform/Log.h"
#include "platform/Menu.h"
#include "platform/MenuItemImage.h"
#include "platform/MenuItemLabel.h"
#include "platform/MenuItemSprite.h"
#include "platform/Options.h"
#include "platform/ProgressFromTo.h"
#include "platform/ProgressTimer.h"
#include "platform/ParticleFire.h"
#include "platform/ParticleSmoke.h"
#include "platform/ParticleSystem.h"
#include "platform/RenderTexture.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/SpriteFrameCache.h"
#include "platform/Texture.h"

using namespace platform;

namespace {

constexpr float kWidth = 1366.f, kHeight = 768.f;
constexpr int kColumns = 4, kRows = 3;
constexpr float kCellW = kWidth / kColumns, kCellH = kHeight / kRows;
constexpr float kCaptionH = 30.f;   // the caption strip at the top of every cell

const Color4F kFrameColor(0.45f, 0.5f, 0.56f, 1.f);
const Color4F kMarkColor(1.f, 0.9f, 0.2f, 1.f);

// ---------------------------------------------------------------- pictures made at run time

struct Canvas {
    int w, h;
    std::vector<unsigned char> px;
    Canvas(int w_, int h_) : w(w_), h(h_), px(size_t(w_) * size_t(h_) * 4, 0) {}
    void set(int x, int y, int r, int g, int b, int a) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        unsigned char* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
        p[0] = static_cast<unsigned char>(r);
        p[1] = static_cast<unsigned char>(g);
        p[2] = static_cast<unsigned char>(b);
        p[3] = static_cast<unsigned char>(a);
    }
    Texture* texture() const { return Texture::createFromPixels(px.data(), w, h); }
};

// A teal plate with an arrow pointing right and a yellow corner at the top right, so that turns,
// flips and anchors can be told apart; in greys when `grey`.
Texture* makeArrowPicture(int w, int h, bool grey = false) {
    Canvas c(w, h);
    const int corner = std::max(3, h * 3 / 10);
    for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) {
            const float fx = (x + 0.5f) / float(w), fy = std::abs((y + 0.5f) / float(h) - 0.5f);
            const bool edge = x < 2 || y < 2 || x >= c.w - 2 || y >= c.h - 2;
            const bool mark = x >= c.w - corner && y < corner;
            const bool shaft = fx >= 0.18f && fx < 0.55f && fy <= 0.09f;
            const bool head = fx >= 0.55f && fx < 0.82f && fy <= 0.3f * (0.82f - fx) / 0.27f;
            int r = 40, g = 150, b = 160;
            if (edge) r = 20, g = 60, b = 70;
            else if (mark) r = 250, g = 210, b = 40;
            else if (shaft || head) r = g = b = 245;
            if (grey) r = g = b = (r + g + b) / 3;
            c.set(x, y, r, g, b, 255);
        }
    }
    return c.texture();
}

// A green bar with a light top edge, for progress bars.
Texture* makeBarPicture() {
    Canvas c(276, 16);
    for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) {
            float t = float(x) / float(c.w - 1);
            int light = y < 4 ? 50 : 0;
            c.set(x, y, std::min(255, int(60 + 180 * t) + light), std::min(255, 200 + light), 60 + light, 255);
        }
    }
    return c.texture();
}

// The same bar in dark grey, for the empty part.
Texture* makeBarBackPicture() {
    Canvas c(288, 26);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) c.set(x, y, 30, 34, 40, 255);
    return c.texture();
}

// A soft orange glow: bright centre, transparent rim.
Texture* makeGlowPicture(int side) {
    Canvas c(side, side);
    for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) {
            float dx = (x + 0.5f) / (side * 0.5f) - 1.f, dy = (y + 0.5f) / (side * 0.5f) - 1.f;
            float f = std::max(0.f, 1.f - std::sqrt(dx * dx + dy * dy));
            c.set(x, y, 255, int(140 + 100 * f), int(60 * f), int(255 * f * f));
        }
    }
    return c.texture();
}

// ---------------------------------------------------------------- the gallery

class Gallery {
public:
    explicit Gallery(Scene* scene) : m_scene(scene) {
        SpriteFrameCache* frames = SpriteFrameCache::getInstance();
        for (const char* sheet : {"plist/gamescene.plist", "plist/creep.plist", "plist/towers.plist", "plist/interface.plist"}) {
            if (FileUtils::getInstance()->isFileExist(sheet)) frames->addSpriteFramesWithFile(sheet);
        }
        m_borders = DrawNode::create();
        m_scene->addChild(m_borders, 100);
    }

    void build() {
        spritesAndAnchors(cell(0, 0, "rotation and scale about anchors"));
        tintAndFade(cell(1, 0, "tint, fade, cascade"));
        blending(cell(2, 0, "normal | additive"));
        shapes(cell(3, 0, "draw node"));
        labels(cell(0, 1, "labels: wrapped, aligned; system font"));
        menu(cell(1, 1, "menu: normal | selected | disabled"));
        progress(cell(2, 1, "progress: bar up | radial | bar right"));
        renderTexture(cell(3, 1, "render texture"));
        fire(cell(0, 2, "fire: own dots | sheet picture"));
        smoke(cell(1, 2, "smoke"));
        modes(cell(2, 2, "radius mode | free trail"));
        grouped(cell(3, 2, "relative | grouped"));
        captions();
    }

private:
    // The node of a cell: its origin at the cell's lower left, content size the area under the
    // caption strip. Column from the left, row from the top.
    Node* cell(int column, int row, const std::string& caption) {
        Node* n = Node::create();
        n->setPosition(column * kCellW, kHeight - (row + 1) * kCellH);
        n->setContentSize(Size(kCellW, kCellH - kCaptionH));
        m_scene->addChild(n);
        Vec2 o = n->getPosition();
        m_borders->drawLine(o, o + Vec2(kCellW, 0.f), 1.f, kFrameColor);
        m_borders->drawLine(o, o + Vec2(0.f, kCellH), 1.f, kFrameColor);
        m_borders->drawLine(o + Vec2(0.f, kCellH - kCaptionH), o + Vec2(kCellW, kCellH - kCaptionH), 1.f,
                            Color4F(0.3f, 0.34f, 0.4f, 1.f));
        m_captions.push_back({n, caption});
        return n;
    }

    // A frame of the game's sheets, or the picture made here when the sheet is not there.
    // (The stand-ins have about the size of the frames they stand for.)
    SpriteFrame* picture(const char* frameName, const std::function<Texture*()>& fallback) {
        if (SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName)) return f;
        return SpriteFrame::create(fallback());
    }
    SpriteFrame* arrow() { return picture("flaregun/racket.png", [] { return makeArrowPicture(30, 16); }); }
    SpriteFrame* plate() { return picture("button_info.png", [] { return makeArrowPicture(34, 30); }); }
    SpriteFrame* glow() { return picture("fire.png", [] { return makeGlowPicture(28); }); }
    SpriteFrame* car() { return picture("car0/car.png", [] { return makeArrowPicture(66, 41); }); }
    SpriteFrame* hull() { return picture("tank/base.png", [] { return makeArrowPicture(61, 32); }); }
    SpriteFrame* turret() { return picture("tank/turret.png", [] { return makeArrowPicture(40, 14, true); }); }

    // A label of a bitmap font of the game, or of the system font when the font is not there
    // (which neither wraps nor aligns).
    Node* text(const std::string& str, const char* fnt, float size, float width = 0.f,
               TextAlignment alignment = TextAlignment::Left) {
        if (FileUtils::getInstance()->isFileExist(fnt)) return LabelBMFont::create(str, fnt, width, alignment);
        if (width <= 0.f) return LabelTTF::create(str, "DejaVu Sans", size);
        // Break the lines here, at about the width (an average glyph is some 0.55 of the size).
        const size_t perLine = size_t(width / (size * 0.55f));
        std::string wrapped, line, word;
        for (size_t i = 0; i <= str.size(); ++i) {
            if (i < str.size() && str[i] != ' ') {
                word += str[i];
                continue;
            }
            if (!line.empty() && line.size() + 1 + word.size() > perLine) {
                wrapped += line + "\n";
                line.clear();
            }
            line += (line.empty() ? "" : " ") + word;
            word.clear();
        }
        return LabelTTF::create(wrapped + line, "DejaVu Sans", size);
    }

    void captions() {
        for (const Caption& c : m_captions) {
            Node* label = text(c.text, "fonts/smalltext.fnt", 16.f);
            label->setAnchorPoint(Vec2(0.f, 0.5f));
            label->setPosition(8.f, c.cell->getContentSize().height + kCaptionH * 0.5f);
            label->setColor(Color3B(200, 210, 220));
            c.cell->addChild(label, 50);
        }
    }

    Sprite* sprite(SpriteFrame* frame, Node* parent, float x, float y) {
        Sprite* s = Sprite::createWithSpriteFrame(frame);
        s->setPosition(x, y);
        parent->addChild(s);
        return s;
    }

    // A small cross where a node's position is.
    void mark(Node* parent, float x, float y) {
        DrawNode* d = DrawNode::create();
        d->drawLine(Vec2(x - 6, y), Vec2(x + 6, y), 2.f, kMarkColor);
        d->drawLine(Vec2(x, y - 6), Vec2(x, y + 6), 2.f, kMarkColor);
        parent->addChild(d, 10);
    }

    // Three copies turned 30° clockwise and scaled 1.2, pivoting on the lower-left corner, the
    // centre and the upper-right corner (the cross); a faint copy shows each unturned.
    void spritesAndAnchors(Node* c) {
        const Vec2 anchors[3] = {Vec2(0.f, 0.f), Vec2(0.5f, 0.5f), Vec2(1.f, 1.f)};
        SpriteFrame* f = car();
        for (int i = 0; i < 3; ++i) {
            float x = 30.f + i * 142.f, y = 115.f;
            Sprite* ghost = sprite(f, c, x, y);
            ghost->setAnchorPoint(anchors[i]);
            ghost->setOpacity(70);
            Sprite* s = sprite(f, c, x, y);
            s->setAnchorPoint(anchors[i]);
            s->setRotation(30.f);
            s->setScale(1.2f);
            mark(c, x, y);
        }
        // Non-uniform scale and flip on the arrow.
        Sprite* wide = sprite(arrow(), c, 100.f, 30.f);
        wide->setScale(3.f, 1.5f);
        Sprite* flipped = sprite(arrow(), c, 250.f, 30.f);
        flipped->setScale(2.f);
        flipped->setFlippedX(true);
    }

    // Plain, tinted red, faded to 35 %, and a faded parent whose child fades with it.
    void tintAndFade(Node* c) {
        SpriteFrame* f = plate();
        const Color3B tints[4] = {Color3B::white(), Color3B(255, 90, 90), Color3B(120, 255, 120), Color3B::white()};
        for (int i = 0; i < 4; ++i) {
            Sprite* s = sprite(f, c, 55.f + i * 78.f, 160.f);
            s->setScale(1.4f);
            s->setColor(tints[i]);
            if (i == 3) s->setOpacity(80);
        }
        // A hull with its turret as a child: opaque, then the hull faded (the turret follows).
        for (int i = 0; i < 2; ++i) {
            Sprite* hullSprite = sprite(hull(), c, 90.f + i * 150.f, 60.f);
            Sprite* turretSprite = Sprite::createWithSpriteFrame(turret());
            turretSprite->setPosition(hullSprite->getContentSize().width * 0.45f, hullSprite->getContentSize().height * 0.5f);
            turretSprite->setRotation(-25.f);
            hullSprite->addChild(turretSprite);
            if (i == 1) hullSprite->setOpacity(100);
        }
    }

    // Three overlapping glows on a dark panel, drawn normally (left) and added (right).
    void blending(Node* c) {
        DrawNode* panel = DrawNode::create();
        panel->drawSolidRect(Vec2(10, 10), Vec2(kCellW - 10, kCellH - kCaptionH - 10), Color4F(0.1f, 0.12f, 0.3f, 1.f));
        c->addChild(panel, -1);
        SpriteFrame* f = glow();
        const float scale = 110.f / f->getOriginalSize().width;
        for (int side = 0; side < 2; ++side) {
            float cx = side == 0 ? 90.f : 250.f;
            const Vec2 at[3] = {Vec2(cx - 22, 95), Vec2(cx + 22, 95), Vec2(cx, 135)};
            for (const Vec2& p : at) {
                Sprite* s = sprite(f, c, p.x, p.y);
                s->setScale(scale);
                s->setBlendMode(side == 0 ? BlendMode::Normal : BlendMode::Additive);
            }
        }
    }

    // The same sentence wrapped at 300 units and aligned left, centred and right (the boxes show
    // the width), then a line of the system font.
    void labels(Node* c) {
        const TextAlignment alignments[3] = {TextAlignment::Left, TextAlignment::Center, TextAlignment::Right};
        const char* names[3] = {"left", "centred", "right"};
        DrawNode* boxes = DrawNode::create();
        c->addChild(boxes, -1);
        for (int i = 0; i < 3; ++i) {
            std::string sentence = std::string("Wrapped at three hundred units and aligned ") + names[i] +
                                   " within its box.";
            Node* label = text(sentence, "fonts/smalltext.fnt", 16.f, 300.f, alignments[i]);
            label->setPosition(kCellW * 0.5f, 190.f - i * 52.f);
            c->addChild(label);
            Rect box = label->getBoundingBox();
            boxes->drawPolygon({box.origin, Vec2(box.getMaxX(), box.getMinY()), Vec2(box.getMaxX(), box.getMaxY()),
                                Vec2(box.getMinX(), box.getMaxY())},
                               Color4F(0.2f, 0.24f, 0.3f, 1.f), 1.f, Color4F(0.4f, 0.45f, 0.5f, 1.f));
        }
        Node* multi = text("Two lines,\nset apart by a break", "fonts/4.fnt", 24.f, 0.f, TextAlignment::Center);
        multi->setScale(0.6f);
        multi->setColor(Color3B(255, 210, 90));
        multi->setPosition(110.f, 30.f);
        c->addChild(multi);
        LabelTTF* system = LabelTTF::create("System font", "DejaVu Sans", 18.f);
        system->setPosition(kCellW * 0.78f, 30.f);
        c->addChild(system);
    }

    // Picture items (normal, held down, disabled) and text items in the same three states.
    void menu(Node* c) {
        std::vector<MenuItem*> items;
        const float y = 150.f;
        for (int i = 0; i < 3; ++i) {
            MenuItem* item = nullptr;
            if (SpriteFrameCache::getInstance()->getSpriteFrameByName("button_left_normal.png")) {
                item = MenuItemImage::create("button_left_normal.png", "button_left_selected.png",
                                             "button_left_disabled.png");
            } else {
                SpriteFrame* button = SpriteFrame::create(makeArrowPicture(72, 60));
                Sprite* normal = Sprite::createWithSpriteFrame(button);
                Sprite* held = Sprite::createWithSpriteFrame(button);
                held->setColor(Color3B(255, 200, 120));
                Sprite* off = Sprite::createWithSpriteFrame(button);
                off->setColor(Color3B(110, 110, 110));
                item = MenuItemSprite::create(normal, held, off);
            }
            item->setPosition(70.f + i * 100.f, y);
            items.push_back(item);
        }
        const char* words[3] = {"Play", "Garage", "Locked"};
        for (int i = 0; i < 3; ++i) {
            Node* label = text(words[i], "fonts/buttons.fnt", 30.f);
            label->setScale(0.55f);
            MenuItemLabel* item = MenuItemLabel::create(label);
            item->setPosition(60.f + i * 110.f, 55.f);
            items.push_back(item);
        }
        Menu* m = Menu::createWithArray(items);
        m->setPosition(0.f, 0.f);
        c->addChild(m);
        for (int row = 0; row < 2; ++row) {
            items[size_t(row * 3 + 1)]->selected();
            items[size_t(row * 3 + 2)]->setEnabled(false);
        }
    }

    // Pictures over their dimmed twins: an icon filling upward (40 %), the same icon swept by a
    // clock hand (running from 0 to 100 % in 3 s), a star filling from the left (60 %), and a long
    // bar at 75 %.
    ProgressTimer* timer(Node* c, SpriteFrame* shown, SpriteFrame* under, float x, float y, float scale) {
        Sprite* back = sprite(under, c, x, y);
        back->setScale(scale);
        if (under == shown) back->setColor(Color3B(45, 45, 50));
        ProgressTimer* t = ProgressTimer::create(Sprite::createWithSpriteFrame(shown));
        t->setPosition(x, y);
        t->setScale(scale);
        c->addChild(t);
        return t;
    }

    void progress(Node* c) {
        SpriteFrame* icon = picture("firegun.png", [] { return makeArrowPicture(126, 126); });
        SpriteFrame* iconOff = picture("firegun_un.png", [] { return makeArrowPicture(126, 126, true); });
        ProgressTimer* up = timer(c, icon, iconOff, 60.f, 140.f, 0.75f);
        up->setType(ProgressTimer::Type::Bar);
        up->setMidpoint(Vec2(0.5f, 0.f));
        up->setBarChangeRate(Vec2(0.f, 1.f));
        up->setPercentage(40.f);

        ProgressTimer* radial = timer(c, icon, iconOff, 170.f, 140.f, 0.75f);
        radial->setType(ProgressTimer::Type::Radial);
        radial->runAction(ProgressFromTo::create(3.f, 0.f, 100.f));

        SpriteFrame* star = picture("star_3.png", [] { return makeGlowPicture(72); });
        ProgressTimer* right = timer(c, star, star, 275.f, 140.f, 1.f);
        right->setType(ProgressTimer::Type::Bar);
        right->setMidpoint(Vec2(0.f, 0.5f));
        right->setBarChangeRate(Vec2(1.f, 0.f));
        right->setPercentage(60.f);

        SpriteFrame* back = picture("indicator_bg.png", makeBarBackPicture);
        sprite(back, c, kCellW * 0.5f, 45.f);
        ProgressTimer* bar = ProgressTimer::create(Sprite::createWithTexture(makeBarPicture()));
        bar->setType(ProgressTimer::Type::Bar);
        bar->setMidpoint(Vec2(0.f, 0.5f));
        bar->setBarChangeRate(Vec2(1.f, 0.f));
        bar->setPercentage(75.f);
        bar->setPosition(kCellW * 0.5f, 45.f);
        c->addChild(bar);
    }

    void shapes(Node* c) {
        DrawNode* d = DrawNode::create();
        d->drawLine(Vec2(20, 30), Vec2(150, 70), 1.f, Color4F(1, 1, 1, 1));
        d->drawLine(Vec2(20, 60), Vec2(150, 100), 4.f, Color4F(0.3f, 0.9f, 0.4f, 1));
        d->drawLine(Vec2(20, 95), Vec2(150, 135), 9.f, Color4F(0.9f, 0.3f, 0.3f, 0.8f));
        d->drawCircle(Vec2(230, 150), 42.f, Color4F(0.4f, 0.7f, 1.f, 1.f), 3.f, 48);
        d->drawSolidCircle(Vec2(230, 150), 20.f, Color4F(1.f, 0.8f, 0.2f, 0.9f));
        d->drawSolidRect(Vec2(180, 20), Vec2(320, 70), Color4F(0.6f, 0.3f, 0.8f, 1.f));
        d->drawPolygon({Vec2(40, 160), Vec2(120, 150), Vec2(140, 200), Vec2(70, 215)}, Color4F(0.2f, 0.5f, 0.5f, 1.f),
                       3.f, Color4F(1.f, 1.f, 1.f, 1.f));
        c->addChild(d);
    }

    // A picture drawn into a texture once at build time (a panel, a sprite, shapes), shown by the
    // render texture's sprite, turned a little.
    void renderTexture(Node* c) {
        RenderTexture* rt = RenderTexture::create(220, 150);
        rt->setPosition(kCellW * 0.5f, (kCellH - kCaptionH) * 0.5f);
        rt->setRotation(-8.f);
        c->addChild(rt);

        Node* content = Node::create();
        content->retain();
        DrawNode* d = DrawNode::create();
        d->drawSolidRect(Vec2(0, 0), Vec2(220, 150), Color4F(0.85f, 0.8f, 0.65f, 1.f));
        d->drawCircle(Vec2(110, 75), 60.f, Color4F(0.5f, 0.2f, 0.1f, 1.f), 4.f, 40);
        d->drawLine(Vec2(10, 10), Vec2(210, 140), 3.f, Color4F(0.2f, 0.2f, 0.6f, 1.f));
        content->addChild(d);
        Sprite* s = Sprite::createWithSpriteFrame(arrow());
        s->setPosition(110.f, 75.f);
        s->setScale(1.5f);
        content->addChild(s);

        rt->beginWithClear(0.f, 0.f, 0.f, 0.f);
        rt->visitNode(content);
        rt->end();
        content->release();
    }

    // Left: the preset as it is (its own soft dots); right: with the game's flame picture.
    void fire(Node* c) {
        for (int side = 0; side < 2; ++side) {
            ParticleFire* f = ParticleFire::createWithTotalParticles(150);
            if (side == 1) f->setSpriteFrame(glow());
            f->setPosition(side == 0 ? 90.f : 250.f, 40.f);
            c->addChild(f);
        }
    }

    void smoke(Node* c) {
        ParticleSmoke* s = ParticleSmoke::createWithTotalParticles(120);
        s->setPosition(kCellW * 0.5f, 30.f);
        c->addChild(s);
    }

    // Left: a radius-mode swirl shrinking into its centre. Right: a rocket circling with a free
    // smoke trail that stays where it was laid.
    void modes(Node* c) {
        ParticleSystem* swirl = ParticleSystem::createWithTotalParticles(160);
        swirl->setEmitterMode(ParticleSystem::Mode::Radius);
        swirl->setStartRadius(80.f);
        swirl->setStartRadiusVar(6.f);
        swirl->setEndRadius(0.f);
        swirl->setRotatePerSecond(180.f);
        swirl->setRotatePerSecondVar(20.f);
        swirl->setAngle(0.f);
        swirl->setAngleVar(180.f);
        swirl->setLife(1.6f);
        swirl->setLifeVar(0.2f);
        swirl->setEmissionRate(100.f);
        swirl->setStartSize(14.f);
        swirl->setEndSize(4.f);
        swirl->setStartColor(Color4F(0.3f, 0.8f, 1.f, 1.f));
        swirl->setEndColor(Color4F(0.6f, 0.2f, 1.f, 0.2f));
        swirl->setBlendAdditive(true);
        swirl->setPosition(90.f, 110.f);
        c->addChild(swirl);

        Node* pivot = Node::create();
        pivot->setPosition(250.f, 110.f);
        c->addChild(pivot);
        Sprite* rocket = Sprite::createWithSpriteFrame(arrow());
        rocket->setPosition(0.f, 60.f);
        rocket->setScale(0.8f);
        pivot->addChild(rocket, 1);
        ParticleSmoke* trail = ParticleSmoke::createWithTotalParticles(80);
        trail->setLife(1.2f);
        trail->setEmissionRate(60.f);
        trail->setStartSize(10.f);
        trail->setEndSize(26.f);
        trail->setSpeed(5.f);
        trail->setGravity(Vec2());
        trail->setPosition(0.f, 60.f);
        pivot->addChild(trail);
        pivot->runAction(RepeatForever::create(RotateBy::create(2.f, 360.f)));
    }

    // Two turning holders carrying a moving emitter each: the left one's particles stay in the
    // holder (they turn with it but leave the emitter behind), the right one's move with the
    // emitter.
    void grouped(Node* c) {
        for (int side = 0; side < 2; ++side) {
            Node* holder = Node::create();
            holder->setPosition(side == 0 ? 90.f : 250.f, 110.f);
            c->addChild(holder);
            DrawNode* d = DrawNode::create();
            d->drawCircle(Vec2(), 70.f, Color4F(0.4f, 0.45f, 0.5f, 1.f), 1.f, 40);
            holder->addChild(d);
            ParticleSystem* ps = ParticleSystem::createWithTotalParticles(60);
            ps->setPositionType(side == 0 ? ParticleSystem::PositionType::Relative
                                          : ParticleSystem::PositionType::Grouped);
            ps->setEmissionRate(40.f);
            ps->setLife(1.4f);
            ps->setSpeed(10.f);
            ps->setAngleVar(180.f);
            ps->setStartSize(12.f);
            ps->setEndSize(ParticleSystem::kStartSizeEqualToEndSize);
            ps->setStartColor(side == 0 ? Color4F(1.f, 0.5f, 0.3f, 1.f) : Color4F(0.4f, 1.f, 0.5f, 1.f));
            ps->setEndColor(Color4F(1.f, 1.f, 1.f, 0.1f));
            ps->setPosition(-50.f, 0.f);
            holder->addChild(ps);
            ps->runAction(RepeatForever::create(Sequence::create({
                MoveBy::create(0.8f, Vec2(100.f, 0.f)),
                MoveBy::create(0.8f, Vec2(-100.f, 0.f)),
            })));
            holder->runAction(RepeatForever::create(RotateBy::create(3.f, -120.f)));
        }
    }

    Scene* m_scene;
    DrawNode* m_borders = nullptr;
    struct Caption {
        Node* cell;
        std::string text;
    };
    std::vector<Caption> m_captions;
};

void usage() {
    std::printf(
        "gallery: draws one scene with every kind of platform drawing and writes its picture.\n"
        "usage: gallery --out FILE.png [--frames N] [--seed N] [--resources DIR]\n"
        "  --out FILE.png   where to write the picture (required)\n"
        "  --frames N       frames to step before the picture (default 90, two seconds)\n"
        "  --seed N         random seed (default 1)\n"
        "  --resources DIR  the game's resource folder (default: the one found beside the program\n"
        "                   or in the source tree); without sheets, pictures are made at run time\n");
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!Options::parse(argc, argv, options, error)) {
        std::fprintf(stderr, "gallery: %s\n", error.c_str());
        return 2;
    }
    std::string out;
    for (size_t i = 0; i < options.rest.size(); ++i) {
        if (options.rest[i] == "--out" && i + 1 < options.rest.size()) {
            out = options.rest[++i];
        } else {
            std::fprintf(stderr, "gallery: unknown argument '%s'\n", options.rest[i].c_str());
            usage();
            return 2;
        }
    }
    if (options.help) {
        usage();
        return 0;
    }
    if (out.empty()) {
        std::fprintf(stderr, "gallery: --out FILE.png is required\n");
        usage();
        return 2;
    }
    const long frames = options.frames >= 0 ? options.frames : 90;
    options.headless = true;
    if (!options.seedGiven) {
        options.seed = 1;
        options.seedGiven = true;
    }
    if (options.dataDir.empty()) options.dataDir = std::string(P_tmpdir) + "/isle-gallery";

    Application* app = Application::getInstance();
    app->setupServices(options);
    if (!app->openWindow()) {
        std::fprintf(stderr, "gallery: cannot open the off-screen window\n");
        return 1;
    }
    Director* director = Director::getInstance();
    Renderer* renderer = director->getRenderer();
    renderer->setClearColor(Color4B(30, 36, 44, 255));

    Scene* scene = Scene::create();
    director->runWithScene(scene);
    Gallery(scene).build();

    director->setDrawEnabled(false);
    for (long i = 0; i < frames; ++i) director->stepFrame(1.f / 45.f);
    const bool ok = renderer->saveScreenshot(out);

    director->reset();
    app->closeWindow();
    if (!ok) {
        std::fprintf(stderr, "gallery: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("gallery: wrote %s (%ld frames)\n", out.c_str(), frames);
    return 0;
}
