#include "scenes/LayerLoader.h"

#include "platform/Director.h"
#include "platform/FadeTo.h"
#include "platform/FileUtils.h"
#include "platform/RefPtr.h"
#include "platform/Sprite.h"
#include "platform/TextureCache.h"
#include "support/ImageManager.h"
#include "support/resources.h"

using namespace platform;

namespace {

const std::string kSheetSuffix = ".plist";
const std::string kDownloadKey = "LayerLoader.download";

bool endsWith(const std::string& text, const std::string& tail) {
    // The length is tested first because the unsigned subtraction would wrap round for a text
    // shorter than the tail.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

LayerLoader* LayerLoader::create(const std::vector<std::string>& textures, std::function<void()> done) {
    return startNew(new LayerLoader(), textures, std::move(done));
}

bool LayerLoader::initWithTextures(const std::vector<std::string>& textures, std::function<void()> done) {
    m_textures = textures;
    m_done = std::move(done);

    const Size design = Director::getInstance()->getWinSize();
    setPosition(design.width / 2.f, design.height / 2.f);

    Sprite* dimmer = ImageManager::shade(design.width, design.height, 0);
    dimmer->setAnchorPoint(Vec2(0.5f, 0.5f));
    dimmer->runAction(FadeTo::create(0.1f, 192));
    addChild(dimmer);

    m_label = LabelBMFont::create("loading (0%)", kFontButtons);
    addChild(m_label, 1, kLabelTag);
    return true;
}

void LayerLoader::loadTexture(const std::string& name) {
    // The request holds the loader, so a loader taken off the screen early is not gone when the
    // texture arrives.
    RefPtr<LayerLoader> self(this);
    TextureCache::getInstance()->addImageAsync(name, [self, name](Texture* texture) { self->progress(texture, name); });
}

void LayerLoader::start() {
    m_finished = 0;
    if (waitForFiles()) return;
    for (const std::string& name : m_textures) loadTexture(name);
}

bool LayerLoader::waitForFiles() {
    FileUtils* files = FileUtils::getInstance();
    if (m_waiting) return true;
    if (!files->filesOnTheWay()) return false;
    m_waiting = true;
    m_waited = true;
    setPercent(int(files->arrivingShare() * 50.f));
    schedule([this](float) { setPercent(int(FileUtils::getInstance()->arrivingShare() * 50.f)); }, kDownloadKey);
    // The request holds the loader, as a texture's does.
    RefPtr<LayerLoader> self(this);
    files->whenFilesArrived([self] {
        self->m_waiting = false;
        self->unschedule(kDownloadKey);
        self->start();
    });
    return true;
}

void LayerLoader::addPlists(const std::vector<std::string>& sheets) {
    m_plists = sheets;
    for (const std::string& sheet : sheets) {
        if (!endsWith(sheet, kSheetSuffix)) continue;
        std::string texture = sheet.substr(0, sheet.size() - kSheetSuffix.size()) + ".png";
        m_textures.push_back(texture);
        if (!m_waiting) loadTexture(texture);
    }
}

void LayerLoader::progress(Texture* texture, const std::string& name) {
    RefPtr<LayerLoader> keep(this);   // the finishing call-back may take the loader away
    ++m_finished;
    const int total = static_cast<int>(m_textures.size());
    if (m_finished == total) on_load_textures();
    const int percent = total > 0 ? m_finished * 100 / total : 100;
    setPercent(m_waited ? 50 + percent / 2 : percent);
}

void LayerLoader::setPercent(int percent) { m_label->setString("loading (" + intToStr(percent) + "%)"); }

void LayerLoader::on_load_textures() {
    ImageManager* images = ImageManager::shared();
    for (const std::string& sheet : m_plists) {
        // A sheet is registered once per process; one already there is left as it is.
        if (!images->sheetTexture(sheet)) images->load_plist(sheet);
    }
    on_finished_loading();
}

void LayerLoader::on_finished_loading() {
    // Taken out first: the call-back may take the loader off the screen, which drops m_done.
    std::function<void()> done = std::move(m_done);
    m_done = nullptr;
    if (done) done();
}

void LayerLoader::cleanup() {
    // The call-back often holds the screen the loader lies on; a loader taken down before it
    // finished (the run ended, the screen went) lets go of it, or the two would keep each other.
    m_done = nullptr;
    Layer::cleanup();
}
