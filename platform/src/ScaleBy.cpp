/*
 * Multiplies a node's scale by stored factors, using ScaleTo for the motion once the end values
 * are known.
 */
#include "platform/ScaleBy.h"

#include "ActionSupport.h"
#include "platform/Node.h"

namespace platform {

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    auto* a = new ScaleBy();
    return createAutoreleased(a, a->initFactors(duration, factorX, factorY));
}

bool ScaleBy::initFactors(float duration, float factorX, float factorY) {
    if (!init(duration, factorX, factorY)) return false;
    m_factorX = factorX;
    m_factorY = factorY;
    return true;
}

ScaleBy* ScaleBy::clone() const { return ScaleBy::create(m_duration, m_factorX, m_factorY); }

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // The base call above has just read the start scale, which this needs: 2 with factor 1.5 ends
    // at 3. The factors stay unchanged for clone.
    m_endX = m_startX * m_factorX;
    m_endY = m_startY * m_factorY;
}

}  // namespace platform
