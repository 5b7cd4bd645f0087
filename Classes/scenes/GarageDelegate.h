#pragma once
// What every garage screen shares: the scene it leads on to (the battle of the level about to be
// played, or none when the garage was opened from the map on its own) and the leaving flag. A
// garage that has gone on to its battle pops itself as soon as it shows again, so leaving the
// battle lands on the level map.

#include "platform/Layer.h"
#include "platform/RefPtr.h"

namespace platform {
class Scene;
}

class GarageDelegate : public platform::Layer {
public:
    // The scene the garage's button leads to, or null.
    platform::Scene* getContinuation() const { return m_continuation.get(); }
    bool isLeaving() const { return m_leaving; }

    // The leaving check: a garage shown again after its battle pops itself.
    void onEnter() override;

protected:
    // The garage keeps the continuation (may be null) until it is destroyed.
    explicit GarageDelegate(platform::Scene* continuation);
    void setLeaving(bool leaving) { m_leaving = leaving; }

private:
    platform::RefPtr<platform::Scene> m_continuation;
    bool m_leaving = false;
};
