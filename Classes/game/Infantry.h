#pragma once
// An infantry leader: a foot soldier on the middle lane who brings two companions, one on each
// side lane of the same route. The companions are creeps of their own; the leader hands them its
// reward and its health.

#include "game/InfantrySecond.h"
#include "platform/RefPtr.h"

class Infantry : public InfantrySecond {
public:
    bool init(const std::string& directory) override;
    void start(RouteSubType lane, int routePosition) override;
    void setCost(uint32_t cost) override;
    void setHealthTotal(float health) override;

    InfantrySecond* getLeft() const { return m_left.get(); }
    InfantrySecond* getRight() const { return m_right.get(); }

private:
    // A companion on lane `side` of the route at `routePosition`.
    InfantrySecond* createCompanion(RouteSubType side, int routePosition);

    platform::RefPtr<InfantrySecond> m_left;
    platform::RefPtr<InfantrySecond> m_right;
};
