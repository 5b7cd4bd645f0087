/*
 * Checks that the texture cache hands out one shared texture per resolved file, for direct loads
 * as well as for loads decoded in the background. The fixture empties the cache before each test,
 * so comparing pointers tells a cache hit from a second load. The asynchronous test queues
 * requests, steps the director until the callbacks have run, then compares their order, thread and
 * texture with what the cache holds.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "DrawFixture.h"
#include "platform/TextureCache.h"

using namespace platform;

namespace {

class TextureCacheTest : public DrawFixture {
protected:
    void SetUp() override {
        DrawFixture::SetUp();
        // The cache is a singleton that outlives a test, so textures left by an earlier one have
        // to go before pointers and keys are compared.
        cache->removeAllTextures();
    }
    // Steps frames until `done` holds or two seconds have passed.
    template <class F>
    bool frameUntil(F done) {
        // The limit is wall-clock time because the decoding runs on another thread; the short
        // sleep in the loop gives that thread time to finish.
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!done() && std::chrono::steady_clock::now() < end) {
            director->stepFrame(1.f / 45);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The loop ends for either reason, so the condition is asked again to tell success from a
        // timeout.
        return done();
    }
    TextureCache* cache = TextureCache::getInstance();
};

}  // namespace

TEST_F(TextureCacheTest, OneTexturePerResolvedFile) {
    Texture* a = cache->addImage("sheets/good.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(cache->addImage("sheets/good.png"), a);
    std::string full = FileUtils::getInstance()->fullPathForFilename("sheets/good.png");
    EXPECT_EQ(cache->addImage(full), a) << "the full path names the same file";
    EXPECT_EQ(cache->getTextureForKey("sheets/good.png"), a);
    EXPECT_EQ(a->getPath(), full);

    // The search paths decide which file a name means.
    FileUtils::getInstance()->setResourceRoot(std::string(ISLE_TEST_DATA) + "/sheets/res");
    FileUtils::getInstance()->setSearchPaths({"low"});
    Texture* low = cache->addImage("plist/mini.png");
    ASSERT_NE(low, nullptr);
    EXPECT_EQ(low->getPixelsWide(), 4);

    cache->removeTextureForKey("plist/mini.png");
    EXPECT_EQ(cache->getTextureForKey("plist/mini.png"), nullptr);
    EXPECT_EQ(cache->addImage("plist/no-such.png"), nullptr);
}

TEST_F(TextureCacheTest, AsyncCallsBackOncePerRequestOnTheMainLoopInCompletionOrder) {
    struct Call {
        std::string who;
        Texture* texture;
        std::thread::id thread;
    };
    std::vector<Call> calls;
    auto record = [&](const std::string& who) {
        // `who` is copied because record's parameter is gone by the time the callback runs;
        // `calls` is shared by reference and must outlive the requests.
        return [&calls, who](Texture* t) { calls.push_back({who, t, std::this_thread::get_id()}); };
    };
    cache->addImageAsync("sheets/good.png", record("good"));
    cache->addImageAsync("sheets/res/plist/mini.png", record("mini"));
    cache->addImageAsync("sheets/good.png", record("good again"));   // in flight: waits for the same decode
    cache->addImageAsync("sheets/no-such.png", record("missing"));
    EXPECT_TRUE(calls.empty()) << "never called back from inside the request";

    ASSERT_TRUE(frameUntil([&] { return calls.size() >= 4; }));
    std::vector<std::string> order;
    for (const Call& c : calls) {
        // The failed request is left out of the order: its place among the others is not fixed
        // here, only that it is answered, with null.
        if (c.who != "missing") order.push_back(c.who);
        EXPECT_EQ(c.thread, std::this_thread::get_id()) << c.who;
    }
    // One worker decodes in request order; requests for one file are answered together, in order.
    EXPECT_EQ(order, (std::vector<std::string>{"good", "good again", "mini"}));
    Texture* good = cache->getTextureForKey("sheets/good.png");
    ASSERT_NE(good, nullptr);
    for (const Call& c : calls) {
        if (c.who == "missing") EXPECT_EQ(c.texture, nullptr);
        else if (c.who == "mini") EXPECT_EQ(c.texture, cache->getTextureForKey("sheets/res/plist/mini.png"));
        else EXPECT_EQ(c.texture, good) << c.who;
    }

    // A cached name is still answered through the main loop, with the cached texture.
    calls.clear();
    cache->addImageAsync("sheets/good.png", record("cached"));
    EXPECT_TRUE(calls.empty());
    // One frame is enough here, since a cached texture needs no decoding.
    director->stepFrame(1.f / 45);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].texture, good);
    EXPECT_EQ(cache->addImage("sheets/good.png"), good);

    // Nothing more comes later.
    for (int i = 0; i < 5; ++i) director->stepFrame(1.f / 45);
    EXPECT_EQ(calls.size(), 1u);
}
