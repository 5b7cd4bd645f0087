/*
 * Claims typed text when a tool is switched on or enters the stage already on, and gives it up on
 * switching off, leaving or destruction. Touches reach the tool's virtual handlers through one
 * listener.
 */
#include "scenes/EditorTool.h"

#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "scenes/EditorScene.h"

using namespace platform;

EditorTool::~EditorTool() { attachKeyboard(false); }

void EditorTool::setEnabled(bool enabled) {
    attachKeyboard(enabled);
    m_enabled = enabled;
    showControls(enabled);
}

void EditorTool::insertText(const std::string& utf8) {
    // Just the first byte counts: "erase" removes once, "E" does nothing.
    if (!utf8.empty() && utf8[0] == 'e') removeChosen();
}

void EditorTool::onEnter() {
    Layer::onEnter();
    if (m_enabled) attachKeyboard(true);
}

void EditorTool::onExit() {
    attachKeyboard(false);
    Layer::onExit();
}

void EditorTool::listenToTouches() {
    m_listener = EventListenerTouchOneByOne::create();
    // m_enabled does not switch this listener, so onTouchBegan must return false while the tool is
    // off, or the touch is swallowed.
    m_listener->setSwallowTouches(true);
    m_listener->onTouchBegan = [this](Touch* t) { return onTouchBegan(t); };
    m_listener->onTouchMoved = [this](Touch* t) { onTouchMoved(t); };
    m_listener->onTouchEnded = [this](Touch* t) { onTouchEnded(t); };
    m_listener->onTouchCancelled = [this](Touch* t) { onTouchCancelled(t); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_listener, this);
}

void EditorTool::attachKeyboard(bool attach) { EditorScene::attachKeyboard(this, attach); }
