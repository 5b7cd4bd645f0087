/*
 * Turns one creep kind into a card, from catalogue values and level files through a plain Figures
 * struct to text and sprites on a TowerInfo. The catalogue is a shared object that is loaded on
 * first need, and no state is kept here between calls. Catalogue figures come without rewards, so
 * a caller that wants the reward line fills them in itself, for instance from the level scan. The
 * card prints the figures it is handed and does not look them up again; only the name and the
 * picture are found from the kind.
 */
#include "scenes/CreepCard.h"

#include <cmath>
#include <vector>

#include <pugixml.hpp>

#include "game/mlCreepFactory.h"
#include "game/mlEffect.h"
#include "platform/FileUtils.h"
#include "platform/LabelBMFont.h"
#include "platform/Sprite.h"
#include "scenes/TowerInfo.h"
#include "support/Campaign.h"
#include "support/DesignScale.h"
#include "support/ImageManager.h"
#include "support/Language.h"
#include "support/resources.h"

using namespace platform;

namespace {

// Full-size: the lines right of the picture, under the name.
const Point kLinesTopLeft(-60.f, 140.f);
// Full-size like the corner above: the lines run from x -60 to at most x 310.
constexpr float kLinesWidth = 370.f;
// The round window on the card's left, and how much larger than on the field the creep shows.
const Point kPictureCentre(-170.f, 0.f);
constexpr float kPictureScale = 2.2f;
// A resistance this far from 1 is worth a word.
constexpr float kResistMargin = 0.05f;

// Replaces only the first placeholder in the text. A text without one comes back unchanged and the
// value is dropped.
std::string filled(const std::string& key, const std::string& value) {
    std::string line = text(key);
    const size_t at = line.find(kTextValue);
    if (at != std::string::npos) line.replace(at, kTextValue.size(), value);
    return line;
}

// Rounds to the nearest whole number, halves away from zero: 2.5 shows as 3 and 0.4 as 0.
std::string whole(float value) { return std::to_string(std::lround(value)); }

// The creep catalogue, read now if no battle has read it yet (the encyclopedia may come first).
mlCreepFactory* catalogueOf(const std::string& kind) {
    mlCreepFactory* catalogue = mlSinglton<mlCreepFactory>::shared();
    // An empty name is taken to mean that the catalogue is not loaded, so once a kind has a name,
    // later calls skip the load.
    if (catalogue->getParam(kind, "name").empty()) catalogue->load(kPathCreepCatalogue);
    return catalogue;
}

}  // namespace

CreepCard::Figures CreepCard::catalogueFigures(const std::string& kind) {
    mlCreepFactory* catalogue = catalogueOf(kind);
    Figures f;
    f.health = strToFloat(catalogue->getParam(kind, "health"));
    f.speed = strToFloat(catalogue->getParam(kind, "velocitymove"));
    f.air = catalogue->getParam(kind, "unitlayer") == "fly";
    // Without an effect the defaults stay: armour 0 and resistances of 1, which resistText passes
    // over as ordinary.
    if (const mlEffect* effect = catalogue->getEffect(kind)) {
        f.armour = effect->armor;
        f.fireResist = effect->fireResist;
        f.iceResist = effect->iceResist;
        f.electroResist = effect->electroResist;
    }
    return f;
}

void CreepCard::rewardsInLevels(const std::string& kind, int& low, int& high) {
    low = high = 0;
    for (int level = 0; level < kLevelCount; ++level) {
        const std::string path = FileUtils::getInstance()->fullPathForFilename(kPathLevelPrefix + intToStr(level) + ".xml");
        pugi::xml_document doc;
        // A level file that is missing or does not parse is skipped, and the other levels still
        // count.
        if (path.empty() || !doc.load_file(path.c_str())) continue;
        for (pugi::xml_node wave : doc.child("map").child("waves").children("wave"))
            for (pugi::xml_node creep : wave.children("creep")) {
                if (kind != creep.attribute("name").as_string()) continue;
                const int score = creep.attribute("score").as_int(0);
                // Only positive rewards count. This also keeps 0 free to mean "none found yet" in
                // low: scores 5, 3, 8 take low through 5, 3, 3 and high through 5, 5, 8.
                if (score <= 0) continue;
                if (low == 0 || score < low) low = score;
                if (score > high) high = score;
            }
    }
}

std::string CreepCard::kindName(const std::string& kind) { return text(kTextCreepPrefix + kind); }

std::string CreepCard::linesText(const Figures& f) {
    std::vector<std::string> lines;
    lines.push_back(filled(kTextCardHealth, whole(f.health)));
    lines.push_back(filled(kTextCardSpeed, whole(f.speed)));
    lines.push_back(filled(kTextCardArmour, whole(f.armour)));
    lines.push_back(text(f.air ? kTextCardAir : kTextCardGround));
    // Figures straight from the catalogue have rewardHigh 0 and get no reward line. Rewards of 3
    // and 8 show as "3-8", two equal ones of 5 as "5".
    if (f.rewardHigh > 0)
        lines.push_back(filled(kTextCardReward, f.rewardLow == f.rewardHigh
                                                    ? std::to_string(f.rewardHigh)
                                                    : std::to_string(f.rewardLow) + "-" + std::to_string(f.rewardHigh)));
    std::string out;
    for (const std::string& line : lines) out += (out.empty() ? "" : "\n") + line;
    return out;
}

std::string CreepCard::resistText(const Figures& f) {
    std::string resists, weak;
    const std::pair<float, const std::string*> effects[] = {
        {f.fireResist, &kTextEffectFire}, {f.iceResist, &kTextEffectIce}, {f.electroResist, &kTextEffectElectric}};
    for (const auto& e : effects) {
        // With the margin of 0.05, a resistance of 1.04 is left out, 1.2 goes to the resists and
        // 0.8 to the weaknesses.
        if (std::fabs(e.first - 1.f) <= kResistMargin) continue;
        // A resist above 1 divides what the effect does; below 1 the effect hurts more.
        std::string& list = e.first > 1.f ? resists : weak;
        list += (list.empty() ? "" : ", ") + text(*e.second);
    }
    std::string out;
    if (!resists.empty()) out = filled(kTextCardResists, resists);
    if (!weak.empty()) out += (out.empty() ? "" : "\n") + filled(kTextCardWeak, weak);
    // When neither list has an entry, the panel gets the text for no resistances instead of a
    // blank.
    return out.empty() ? text(kTextCardNoResists) : out;
}

std::string CreepCard::pictureFrame(const std::string& kind) {
    // Goes through catalogueOf, so the directory can be read even before any battle has loaded the
    // catalogue.
    const std::string directory = catalogueOf(kind)->getParam(kind, "directory");
    // The body each creep class draws: soldiers walk, helicopters and planes fly, tanks and cars drive.
    for (const char* frame : {"move1.png", "body.png", "airplain.png", "base.png", "car.png"}) {
        const std::string name = kPlistCreep + directory + frame;
        // The first frame found wins, so the order of the names matters. If none exists the result
        // is empty and create leaves the picture out.
        if (ImageManager::shared()->spriteFrame(name)) return name;
    }
    return std::string();
}

TowerInfo* CreepCard::create(const std::string& kind, const Figures& figures, const std::string& note) {
    const float s = DesignScale;
    TowerInfo::Def def;
    // The note comes first, with the resistances on the line below it.
    def.desc = note.empty() ? resistText(figures) : note + "\n" + resistText(figures);
    def.name = kindName(kind);
    TowerInfo* card = TowerInfo::create(def, false);
    if (!card) return nullptr;
    // The creep's own body, larger than on the field, in the card's round window; a tank with
    // its turret on.
    const std::string body = pictureFrame(kind);
    if (!body.empty()) {
        Sprite* picture = ImageManager::sprite(body);
        // The shared catalogue can be read directly here because pictureFrame has just made sure
        // it is loaded.
        const std::string directory = mlSinglton<mlCreepFactory>::shared()->getParam(kind, "directory");
        const std::string turret = kPlistCreep + directory + "turret.png";
        if (ImageManager::shared()->spriteFrame(turret)) {
            Sprite* top = ImageManager::sprite(turret);
            top->setPosition(picture->getContentSize().width / 2.f, picture->getContentSize().height / 2.f);
            // As a child of the body, the turret also takes the rotation and scale set below, so
            // the two stay aligned.
            picture->addChild(top, 1);
        }
        // Facing up the card, as the field's creeps face their way.
        picture->setRotation(-90.f);
        picture->setScale(kPictureScale);
        picture->setPosition(kPictureCentre * s);
        picture->setName("creep");
        card->addChild(picture, 1);
    }
    LabelBMFont* lines = LabelBMFont::create(linesText(figures), kFontArial);
    lines->setAlignment(TextAlignment::Left);
    lines->setFitWidth(kLinesWidth * s);
    // Anchored at its top left corner, the text keeps its first line in place and grows downward
    // when there are more lines.
    lines->setAnchorPoint(Vec2(0.f, 1.f));
    lines->setPosition(kLinesTopLeft * s);
    lines->setName("lines");
    card->addChild(lines, 1);
    return card;
}
