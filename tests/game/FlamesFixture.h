#pragma once
// What the fire gun and nitrogen tests share: the tower scene with their own catalogue (the game's
// two files and two kinds with round numbers), creeps that stand still and do not die, and the
// sound device opened silently so that sounds get real ids.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "TowerFixture.h"
#include "game/towers/FireGun.h"
#include "game/towers/Nitrogen.h"
#include "platform/Audio.h"
#include "support/AudioEngine.h"

namespace flames_test {

using tower_test::kFrame;

class FlamesFixture : public tower_test::TowerFixture {
protected:
    void SetUp() override {
        TowerFixture::SetUp();
        mlFactory* factory = mlSinglton<mlFactory>::shared();
        factory->registerClass<FireGun>("roundflame");
        factory->registerClass<Nitrogen>("roundfrost");
        ASSERT_TRUE(mlSinglton<mlTowersInfo>::shared()->load("catalogue-flames.xml"));
    }

    void TearDown() override {
        TowerFixture::TearDown();
        if (m_openedAudio) platform::Audio::getInstance()->close();
        m_openedAudio = false;
    }

    // Opens the sound device (the dummy driver) for this test; false when there is none.
    bool openAudio() {
        platform::Audio* device = platform::Audio::getInstance();
        if (device->isOpen()) return true;
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        m_openedAudio = device->open();
        return m_openedAudio;
    }

    // How many sounds were started while `step` ran: sounds get consecutive ids, so a probe sound
    // before and after counts them. Needs the sound device.
    template <class F>
    int soundsStartedBy(F step) {
        AudioEngine* audio = mlSinglton<AudioEngine>::shared();
        int before = audio->playEffect(kSoundTowerNitrogenShoot);
        audio->stopEffect(before);
        step();
        int after = audio->playEffect(kSoundTowerNitrogenShoot);
        audio->stopEffect(after);
        return after - before - 1;
    }

    // A "testwalker" (ground, armour 2, body 10) standing at `at` that will not die.
    board_test::TestCreep* walker(const Point& at) {
        board_test::TestCreep* c = creep("testwalker", at);
        c->setHealthTotal(1e6f);
        c->setHealthCurrent(1e6f);
        return c;
    }

    static platform::SpriteFrame* towerFrame(const std::string& name) {
        return ImageManager::shared()->spriteFrame(kPlistTower + name);
    }

private:
    bool m_openedAudio = false;
};

}  // namespace flames_test
