/*
 * Frees the registered class records and builds units through a name lookup.
 */
#include "game/mlFactory.h"

mlFactory::~mlFactory() {
    for (auto& entry : m_classes) delete entry.second;
}

mlObject* mlFactory::buildRaw(const std::string& name) {
    auto i = m_classes.find(name);
    ML_ASSERT(i != m_classes.end());
    return i->second->build();
}
