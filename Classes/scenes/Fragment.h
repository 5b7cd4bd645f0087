#pragma once
// A burst of debris where a vehicle was destroyed. Each piece flies out along the ground in its own
// direction, grows and shrinks to suggest a throw arc, drags a shadow that parts from it while it is
// in the air, lands, skids a little, lies a moment and fades away (a piece that would come to rest
// under a tree's crown is lost in the leaves at once). The burst node draws nothing itself: its
// pieces live in the battle scene's object layer, in the air above every unit and, once landed,
// under them all. It runs while it is in a running scene and costs nothing once all have landed.

#include <functional>
#include <vector>

#include "platform/Node.h"
#include "platform/RefPtr.h"
#include "platform/Sprite.h"
#include "support/support.h"

class Fragment : public platform::Node {
public:
    // The flight of one piece.
    struct Part {
        Point start;
        float distance = 0.f;      // how far the piece flies
        float maxDistance = 0.f;
        float angle = 0.f;         // radians
        float speed = 0.f;         // units per second
    };

    // Depths of the pieces in the object layer.
    static constexpr int kZPieceInAir = 99999;
    static constexpr int kZShadow = 99998;
    static constexpr int kZPieceLanded = -9;
    // Opacity a landed piece fades to while it skids.
    static constexpr unsigned char kSettledOpacity = 170;
    // Once at rest a piece lies this long, then fades away in kFadeTime and leaves the field.
    static constexpr float kRestTime = 1.5f;
    static constexpr float kFadeTime = 1.5f;

    // Whether the ground at a point is hidden under something that stands on it (a tree's crown):
    // a piece that would come to rest there is gone at once instead.
    using Covered = std::function<bool(const Point&)>;

    // `count` pieces at `origin`, each flying between minDistance and maxDistance in flightTime
    // seconds; they are added to the battle scene's object layer at once. Add the burst to the
    // scene to start it.
    static Fragment* create(const Point& origin, int count, float flightTime, float minDistance, float maxDistance,
                            Covered covered = nullptr);
    ~Fragment() override;

    static Part createPart(const Point& origin, float flightTime, float minDistance, float maxDistance);
    // The piece's scale at `position`: 1 on the ground at both ends of the throw, highest halfway.
    static float computeSizeFragment(const Part& part, const Point& position);

    // Takes every piece and shadow off the field at once and lets them go; the burst is done.
    // Destroying the burst does the same.
    void removePieces();

    int getFlying() const { return m_flying; }
    // Pieces still on the field: in the air, skidding, resting or fading.
    int getShown() const;
    const std::vector<platform::RefPtr<platform::Sprite>>& getPieces() const { return m_pieces; }
    // Null for a piece that has landed.
    const std::vector<platform::RefPtr<platform::Sprite>>& getShadows() const { return m_shadows; }
    const std::vector<Part>& getParts() const { return m_parts; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

protected:
    Fragment() = default;
    using platform::Node::init;   // the base's init() too, not hidden by this one
    bool init(const Point& origin, int count, float flightTime, float minDistance, float maxDistance, Covered covered);

private:
    void land(size_t i, const Point& direction);

    int m_flying = 0;
    std::vector<platform::RefPtr<platform::Sprite>> m_pieces;
    std::vector<platform::RefPtr<platform::Sprite>> m_shadows;
    std::vector<Part> m_parts;
    Covered m_covered;
};
