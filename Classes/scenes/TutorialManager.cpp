#include "scenes/TutorialManager.h"

#include <pugixml.hpp>

#include "scenes/Tutorial.h"
#include "support/DesignScale.h"

namespace {

std::unique_ptr<ITutorialManager> makeManager() { return std::make_unique<TutorialManager>(); }

}  // namespace

void TutorialManager::install() { ITutorialManager::setMaker(&makeManager); }

TutorialManager::~TutorialManager() {
    // A step still on the screen outlives its manager only inside the scene's teardown.
    if (m_current && m_current->getManager() == this) m_current->setManager(nullptr);
}

Tutorial* TutorialManager::getCurrentEvent() const { return m_current.get(); }

void TutorialManager::setCurrentEvent(Tutorial* step) { m_current = step; }

void TutorialManager::load(const pugi::xml_node& tutorial) {
    for (pugi::xml_node event : tutorial.children("event")) {
        TutorialInfo info;
        info.text = event.attribute("text").as_string("");
        info.arrow = strToPoint(event.attribute("arrow").as_string("")) * DesignScale;
        info.closed = event.attribute("closed").as_bool(false);
        m_steps[event.attribute("event").as_string("")] = info;
    }
}

Tutorial* TutorialManager::create(const std::string& eventName) {
    auto entry = m_steps.find(eventName);
    if (entry == m_steps.end()) return nullptr;
    const TutorialInfo& info = entry->second;
    Tutorial* step = Tutorial::create(info.text, info.arrow, info.closed);
    m_steps.erase(entry);
    if (!step) return nullptr;
    // A step still open when the next one comes leaves the screen at once and unreported: nothing
    // would close it any more (it is no longer the open step), and its bubble and arrow would stay
    // over the battle and the results to the end, under the new one's.
    if (Tutorial* open = getCurrentEvent()) {
        setCurrentEvent(nullptr);
        open->removeFromParent();
    }
    setCurrentEvent(step);
    step->setEventName(eventName);
    step->setManager(this);
    return step;
}
