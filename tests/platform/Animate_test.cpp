/*
 * Checks which sprite frame an animation shows at each moment, by stepping the director and noting
 * the frame after every step. The fixture turns the shown frame into an index, so a whole run
 * compares as a list of numbers. Timing, loops, restoring the first picture, nesting in other
 * actions and refused arguments are all tested this way or on the returned pointers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "DrawFixture.h"
#include "platform/Animate.h"
#include "platform/Animation.h"
#include "platform/DelayTime.h"
#include "platform/RefPtr.h"
#include "platform/RepeatForever.h"
#include "platform/Sequence.h"
#include "platform/Sprite.h"

using namespace platform;

namespace {

class AnimateTest : public DrawFixture {
protected:
    void SetUp() override {
        DrawFixture::SetUp();
        // These tests look only at which frame is set, so nothing needs to be drawn. The director
        // is shared, which is why TearDown turns drawing on again.
        director->setDrawEnabled(false);
        Texture* t = quadrants();
        // The index runs through the 2 by 2 texture row by row, so frame 2 is the texel at (0, 1).
        for (int i = 0; i < 4; ++i) frames.push_back(SpriteFrame::create(t, Rect(float(i % 2), float(i / 2), 1, 1), Vec2(), Size(1, 1)));
        original = SpriteFrame::create(t);
        // The pool gives up its references once director frames run, and the plain pointers in
        // frames and original don't hold anything. The references in keep make them last for the
        // whole test.
        keep.assign(frames.begin(), frames.end());
        keep.emplace_back(original);
        sprite = Sprite::createWithSpriteFrame(original);
        scene->addChild(sprite);
    }
    void TearDown() override {
        director->setDrawEnabled(true);
        DrawFixture::TearDown();
    }
    Animation* animation(int count, float delay, unsigned loops = 1) {
        // Takes the first count frames, so count must not exceed the four in the list.
        return Animation::create(std::vector<SpriteFrame*>(frames.begin(), frames.begin() + count), delay, loops);
    }
    // Which of `frames` the sprite shows (−1 for the original, −2 for anything else).
    int shown() const {
        // Compares pointers, so each frame has to stay the same object throughout a test.
        for (size_t i = 0; i < frames.size(); ++i)
            if (sprite->getSpriteFrame() == frames[i]) return int(i);
        return sprite->getSpriteFrame() == original ? -1 : -2;
    }
    // The frame shown after each of `count` frames of dt.
    std::vector<int> run(int count, float dt) {
        std::vector<int> out;
        for (int i = 0; i < count; ++i) {
            director->stepFrame(dt);
            out.push_back(shown());
        }
        return out;
    }

    std::vector<SpriteFrame*> frames;   // one per texel
    std::vector<RefPtr<SpriteFrame>> keep;
    SpriteFrame* original = nullptr;
    Sprite* sprite = nullptr;
};

}  // namespace

TEST_F(AnimateTest, FrameIShowsFromTimeITimesTheDelayAtFortyFiveFramesASecond) {
    Animation* a = animation(3, 4.f / 45);
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->getTotalDuration(), 12.f / 45);
    Animate* animate = Animate::create(a);
    EXPECT_FLOAT_EQ(animate->getDuration(), 12.f / 45);
    sprite->runAction(animate);
    EXPECT_EQ(shown(), 0) << "the first frame shows at once";
    // One delay is four steps, so frame 1 appears in step 4 and frame 2 in step 8. The action ends
    // at step 12, and the last frame stays for the two steps after it.
    EXPECT_EQ(run(14, 1.f / 45), (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2}));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(sprite->getContentSize(), Size(1, 1));
}

TEST_F(AnimateTest, LoopsAndTheOriginalFrameComesBackOnlyWhenAsked) {
    Animate* keep = Animate::create(animation(2, 0.25f, 2));
    EXPECT_FLOAT_EQ(keep->getDuration(), 1.f);
    RefPtr<Animate> restore(keep->clone());   // used after frames have drained the pool
    // The clone has a flag of its own, so keep still leaves its last frame in place.
    restore->setRestoreOriginalFrame(true);
    EXPECT_FALSE(keep->getRestoreOriginalFrame());

    sprite->runAction(keep);
    EXPECT_EQ(run(9, 0.125f), (std::vector<int>{0, 1, 1, 0, 0, 1, 1, 1, 1}));

    // The first run left frame 1 on the sprite, so the original is put back before the restoring
    // run starts.
    sprite->setSpriteFrame(original);
    sprite->runAction(restore.get());
    // Two loops of two frames last 1 s, which is step 8. The original is back in that very step,
    // where the first run still showed frame 1.
    EXPECT_EQ(run(9, 0.125f), (std::vector<int>{0, 1, 1, 0, 0, 1, 1, -1, -1}));
}

TEST_F(AnimateTest, WorksInsideSequencesAndForever) {
    sprite->runAction(Sequence::create({DelayTime::create(0.25f), Animate::create(animation(2, 0.25f))}));
    // The delay ends at 0.25 s, and frame 0 appears in that same step. Frame 1 follows at 0.5 s
    // and stays after the end at 0.75 s.
    EXPECT_EQ(run(7, 0.125f), (std::vector<int>{-1, 0, 0, 1, 1, 1, 1}));

    sprite->runAction(RepeatForever::create(Animate::create(animation(3, 0.25f))));
    // One round takes 0.75 s, so in step 6 the next one begins at frame 0 without a step in
    // between.
    EXPECT_EQ(run(10, 0.125f), (std::vector<int>{0, 1, 1, 2, 2, 0, 0, 1, 1, 2}));
}

TEST_F(AnimateTest, BadAnimationsAreRefused) {
    // An empty list, a null among the frames, a negative delay and zero loops each give null.
    // Animate passes a null on in the same way, so a nested call can be checked once, at its final
    // result.
    EXPECT_EQ(Animation::create({}, 0.1f), nullptr);
    EXPECT_EQ(Animation::create({frames[0], nullptr}, 0.1f), nullptr);
    EXPECT_EQ(Animation::create({frames[0]}, -1.f), nullptr);
    EXPECT_EQ(Animation::create({frames[0]}, 0.1f, 0), nullptr);
    EXPECT_EQ(Animate::create(nullptr), nullptr);
    // A frame may stand in the list twice and counts each time: 5 * 0.12 = 0.6 s.
    EXPECT_FLOAT_EQ(Animation::create({frames[0], frames[1], frames[2], frames[3], frames[0]}, 0.12f)->getCycleDuration(), 0.6f);
}
