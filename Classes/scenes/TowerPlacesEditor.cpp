/*
 * Edits the tower places of one level as draggable markers on a layer. Selecting a level reads its
 * places from the level file and turns each into a marker; from then on the markers' positions are
 * the only record of the places, and saving writes them back. Touches and the two buttons work on
 * one shared selection, which is either null or a marker still in the list.
 */
#include "scenes/TowerPlacesEditor.h"

#include <algorithm>

#include "game/GameBoard.h"
#include "platform/Menu.h"
#include "platform/Sprite.h"
#include "platform/Touch.h"
#include "scenes/EditorLevelFile.h"
#include "scenes/EditorScene.h"
#include "scenes/MenuItemTextBG.h"
#include "support/DesignScale.h"
#include "support/ImageManager.h"
#include "support/resources.h"

using namespace platform;

// Reach of a tap around a marker's position, exclusive: a tap 49 away can pick it, one exactly 50
// away cannot.
const float radiusPlace = 50.f;

namespace {

const std::string kMarkerPicture = kPlistCreep + "towerplace.png";
const Point kNewPlace = kFieldCentre;
// The chosen marker is tinted so that it can be told from the others.
const Color3B kSelectedTint(255, 150, 150);

}  // namespace

TowerPlacesEditor* TowerPlacesEditor::create() { return createWith(new TowerPlacesEditor()); }

bool TowerPlacesEditor::init() {
    if (!Layer::init()) return false;
    m_menu = Menu::create();
    m_menu->setPosition(0, 0);
    EditorScene::shared()->addControls(m_menu);
    m_menu->addChild(EditorScene::textButton("Add place", Point(1250, 550), [this](MenuItem*) { addPlace(kNewPlace); }));
    m_menu->addChild(EditorScene::textButton("Remove place", Point(1250, 520), [this](MenuItem*) { removeSelected(); }));

    listenToTouches();

    // Level 0 is loaded straight away, but touches are turned down for as long as the layer is
    // disabled.
    selectLevel(0);
    setEnabled(false);
    return true;
}

void TowerPlacesEditor::showControls(bool shown) { m_menu->setVisible(shown); }

// ---------------------------------------------------------------- the level file

void TowerPlacesEditor::selectLevel(int index) {
    m_levelIndex = index;
    for (Sprite* marker : m_markers) marker->removeFromParent();
    m_markers.clear();
    // Must be cleared before addPlace() runs below, since its select(nullptr) would otherwise tint
    // a marker that has just been removed.
    m_selected = nullptr;

    pugi::xml_document doc;
    EditorLevelFile::load(index, doc);
    std::vector<Point> places;
    GameBoard::loadTowerPlaces(places, EditorLevelFile::level(doc).child("towerplaces"));
    for (const Point& place : places) addPlace(place);
}

bool TowerPlacesEditor::saveLevel(std::string* error) {
    std::string reason;
    pugi::xml_document doc;
    if (pugi::xml_node level = EditorLevelFile::openForSave(m_levelIndex, doc, reason)) {
        pugi::xml_node places = EditorLevelFile::replaceSection(level, "towerplaces");
        // The file keeps level units whatever the screen's scale.
        const float s = DesignScale;
        // Places are written in list order, so loaded ones keep their order and added ones follow.
        // With a scale of 0.5, a marker at x 300 is stored as 600.
        for (const Sprite* marker : m_markers) {
            pugi::xml_node place = places.append_child("place");
            place.append_attribute("x") = floatToStr(marker->getPositionX() / s).c_str();
            place.append_attribute("y") = floatToStr(marker->getPositionY() / s).c_str();
        }
        if (EditorLevelFile::save(m_levelIndex, doc, reason)) return true;
    }
    if (error) *error = reason;
    return false;
}

// ---------------------------------------------------------------- places

void TowerPlacesEditor::addPlace(const Point& position) {
    Sprite* marker = ImageManager::sprite(kMarkerPicture);
    marker->setPosition(position);
    addChild(marker);
    m_markers.push_back(marker);
    // A new marker is left unselected, and the previous selection loses its tint.
    select(nullptr);
}

void TowerPlacesEditor::removeSelected() {
    auto it = std::find(m_markers.begin(), m_markers.end(), m_selected);
    if (it == m_markers.end()) return;
    // The marker is gone with its removal: it is no longer the selection to tint back.
    m_selected = nullptr;
    (*it)->removeFromParent();
    // With A, B, C and B selected, C becomes the selection; removing C as well leaves nothing
    // selected.
    it = m_markers.erase(it);
    // Removing again and again takes the following markers one after another.
    select(it == m_markers.end() ? nullptr : *it);
}

void TowerPlacesEditor::select(Sprite* marker) {
    if (m_selected) m_selected->setColor(Color3B::white());
    m_selected = marker;
    if (m_selected) m_selected->setColor(kSelectedTint);
}

bool TowerPlacesEditor::onTouchBegan(Touch* touch) {
    if (!getIsEnabled()) return false;
    const Point p = convertToNodeSpace(touch->getLocation());
    Sprite* nearest = nullptr;
    float best = radiusPlace;
    for (Sprite* marker : m_markers) {
        // The strict comparison lets the earlier marker win a tie, for example between two new
        // places still lying on the same spot.
        const float d = marker->getPosition().distance(p);
        if (d < best) {
            best = d;
            nearest = marker;
        }
    }
    // A tap away from all markers passes null here and so clears the selection.
    select(nearest);
    return true;
}

void TowerPlacesEditor::onTouchMoved(Touch* touch) {
    if (m_selected) m_selected->setPosition(m_selected->getPosition() + touch->getDelta());
}
