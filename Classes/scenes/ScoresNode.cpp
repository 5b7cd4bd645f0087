#include "scenes/ScoresNode.h"

#include "game/WaveGenerator.h"
#include "platform/Actions.h"
#include "support/DesignScale.h"
#include "support/ImageManager.h"
#include "support/Language.h"
#include "support/ScoreCounter.h"
#include "support/resources.h"

using namespace platform;

namespace {
// The widest the wave counter may be, at full size: from its place to the strip's end.
constexpr float kWaveLabelWidth = 172.f;
// The parts of the strip the health and money counters stand in, between the icons, at full size.
constexpr float kHealthLabelWidth = 44.f;
constexpr float kMoneyLabelWidth = 84.f;
}  // namespace

ScoresNode* ScoresNode::create() { return createWith(new ScoresNode()); }

bool ScoresNode::init() {
    const float s = DesignScale;

    m_healthLabel = LabelBMFont::create("", kFontInfoTable);
    m_moneyLabel = LabelBMFont::create("", kFontInfoTable);
    m_waveLabel = LabelBMFont::create("", kFontInfoTable);
    m_crystalLabel = LabelBMFont::create("0", kFontInfoTable);
    m_healthLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
    m_moneyLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
    // The largest sums only just fit the half-size strip at the readable size.
    m_healthLabel->setFitWidth(kHealthLabelWidth * s);
    m_moneyLabel->setFitWidth(kMoneyLabelWidth * s);
    // The wave counter starts right of its arrow and never runs past the strip's rounded end.
    m_waveLabel->setAnchorPoint(Vec2(0.f, 0.5f));
    m_waveLabel->setFitWidth(kWaveLabelWidth * s);
    m_crystalLabel->setAnchorPoint(Vec2(0.f, 0.5f));
    addChild(m_healthLabel, 1);
    addChild(m_moneyLabel, 1);
    addChild(m_waveLabel, 1);
    addChild(m_crystalLabel, 1);

    Sprite* background = ImageManager::sprite(kFrameInfomainBG);
    background->setAnchorPoint(Vec2(0.f, 0.f));
    addChild(background, -1);

    m_shadow = ImageManager::sprite(kPlistInterface + "shadow128x64.png");
    m_shadow->setPosition(75.f * s, -32.f * s);
    addChild(m_shadow, -1);

    setContentSize(background->getContentSize());
    setAnchorPoint(Vec2(0.5f, 0.5f));

    // Places in the panel picture: the heart's ring ends at x 69, the dark strip at 459.
    m_healthLabel->setPosition(92.f * s, 34.f * s);
    m_moneyLabel->setPosition(191.f * s, 34.f * s);
    m_waveLabel->setPosition(276.f * s, 35.f * s);
    m_crystalLabel->setPosition(m_shadow->getPosition() + Vec2(5.f * s, 0.f));

    m_moneyIcon = MoneyIcon::create();
    m_moneyIcon->setPosition(132.f * s, 34.f * s);
    addChild(m_moneyIcon);

    m_heartIcon = HeartIcon::create();
    if (!m_heartIcon) return false;
    m_heartIcon->setPosition(18.f * s, 10.f * s);
    addChild(m_heartIcon);

    m_waveIcon = WaveIcon::create();
    m_waveIcon->setPosition(253.f * s, 34.f * s);
    addChild(m_waveIcon);

    m_cartridgeIcon = CartridgeIcon::create(3);
    if (!m_cartridgeIcon) return false;
    m_cartridgeIcon->setPosition(m_shadow->getPosition() - Vec2(15.f * s, 0.f));
    addChild(m_cartridgeIcon);
    return true;
}

void ScoresNode::updateScores() {
    const ScoreCounter* counters = ScoreCounter::shared();
    const int shown = strToInt(m_crystalLabel->getString());
    const int crystals = counters->getMoney(kScoreCrystals);

    m_moneyLabel->setString(intToStr(counters->getMoney(kScoreMoney)));
    m_healthLabel->setString(intToStr(counters->getMoney(kScoreHealth)));

    if (crystals != shown) {
        // Only the number grows from nothing; the icon and shadow keep their scale when the pop
        // begins.
        m_crystalLabel->setScale(0.f);
        m_crystalLabel->setString(intToStr(crystals));
        runCrystalPop(m_cartridgeIcon);
        runCrystalPop(m_crystalLabel);
        runCrystalPop(m_shadow);
        m_cartridgeIcon->runOnce();
    }
}

void ScoresNode::updateWaves() {
    const WaveGenerator* waves = WaveGenerator::shared();
    // Before the battle starts the generator counts no waves yet: the level's queue holds them all.
    const unsigned count = waves->getWavesCount() ? waves->getWavesCount() : unsigned(waves->getWaves().size());
    showWave(int(waves->getWaveIndex()), int(count));
    m_waveIcon->runOnce();
}

void ScoresNode::showWave(int index, int count) {
    const std::string numbers = intToStr(index) + "/" + intToStr(count);
    m_waveLabel->setString(Language::shared()->string(kTextWave) + " " + numbers);
    // Where the word would take a second line (the half size, a long word), the arrow says it.
    if (!m_waveLabel->fitsIn(1)) m_waveLabel->setString(numbers);
}

void ScoresNode::runCrystalPop(Node* node) {
    // The pop before this one ended in a fade to nothing, so without this the node would scale up
    // unseen.
    node->setOpacity(255);
    node->runAction(Sequence::create({
        EaseBackOut::create(ScaleTo::create(0.1f, 1.f)),
        DelayTime::create(1.f),
        FadeOut::create(5.f),
    }));
}
