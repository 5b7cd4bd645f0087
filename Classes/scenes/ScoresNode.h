#pragma once
// The battle's score panel: health, money and the wave counter on the panel picture, and under it
// the crystal count, which shows up for a few seconds after each change. It never reads the counters
// on its own: the battle scene asks it to refresh.

#include "platform/LabelBMFont.h"
#include "platform/Node.h"
#include "platform/Sprite.h"
#include "scenes/CartridgeIcon.h"
#include "scenes/HeartIcon.h"
#include "scenes/MoneyIcon.h"
#include "scenes/WaveIcon.h"

class ScoresNode : public platform::Node {
public:
    // The panel with all its contents; its content size is the panel picture's, anchor the centre.
    static ScoresNode* create();

    // Money and health from the counters; the crystal display pops up when the crystal counter
    // differs from the count it shows.
    void updateScores();
    // "Wave i/n" from the wave generator, and a wobble of the wave arrow.
    void updateWaves();
    // "Wave i/n", or only "i/n" where the word would not fit the strip at a readable size.
    void showWave(int index, int count);

    platform::LabelBMFont* getHealthLabel() const { return m_healthLabel; }
    platform::LabelBMFont* getMoneyLabel() const { return m_moneyLabel; }
    platform::LabelBMFont* getWaveLabel() const { return m_waveLabel; }
    platform::LabelBMFont* getCrystalLabel() const { return m_crystalLabel; }
    platform::Sprite* getShadow() const { return m_shadow; }
    MoneyIcon* getMoneyIcon() const { return m_moneyIcon; }
    WaveIcon* getWaveIcon() const { return m_waveIcon; }
    HeartIcon* getHeartIcon() const { return m_heartIcon; }
    CartridgeIcon* getCartridgeIcon() const { return m_cartridgeIcon; }

protected:
    ScoresNode() = default;
    bool init() override;

private:
    // Scale up from nothing, stay 1 s, fade out in 5 s; starts fully opaque.
    static void runCrystalPop(platform::Node* node);

    // Children of the panel.
    platform::LabelBMFont* m_healthLabel = nullptr;
    platform::LabelBMFont* m_moneyLabel = nullptr;
    platform::LabelBMFont* m_waveLabel = nullptr;
    platform::LabelBMFont* m_crystalLabel = nullptr;
    platform::Sprite* m_shadow = nullptr;
    MoneyIcon* m_moneyIcon = nullptr;
    WaveIcon* m_waveIcon = nullptr;
    HeartIcon* m_heartIcon = nullptr;
    CartridgeIcon* m_cartridgeIcon = nullptr;
};
