#pragma once
// A speech cloud over a unit: a short random text that follows the unit for four seconds, fades
// out over one more and is gone; it goes at once when its unit leaves the field.

#include "platform/Node.h"
#include "platform/RefPtr.h"

class mlObject;

class Outcry : public platform::Node {
public:
    static Outcry* create(mlObject* unit);

    mlObject* getUnit() const { return m_unit.get(); }
    // Follows the unit; leaves the field when the unit has.
    void update(float dt) override;

protected:
    explicit Outcry(mlObject* unit) : m_unit(unit) {}
    bool init() override;

private:
    void leave();

    platform::RefPtr<mlObject> m_unit;
};
