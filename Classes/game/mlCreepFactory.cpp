/*
 * Reads the creep catalogue into two maps keyed by kind name, one for text parameters and one for
 * effects records, and answers lookups from them. Parameters stay text, and callers convert them.
 */
#include "game/mlCreepFactory.h"

#include <pugixml.hpp>

#include "platform/FileUtils.h"

bool mlCreepFactory::load(const std::string& path) {
    std::string fullPath = platform::FileUtils::getInstance()->fullPathForFilename(path);
    pugi::xml_document doc;
    if (fullPath.empty() || !doc.load_file(fullPath.c_str())) {
        logfile::error("creep catalogue not read: %s", path.c_str());
        return false;
    }
    for (pugi::xml_node creep : doc.child("creeps").children()) {
        if (creep.type() != pugi::node_element) continue;
        std::string kind = creep.attribute("name").as_string();
        // A kind seen before gets its existing map back, so a later entry can only add parameters
        // it lacks.
        std::map<std::string, std::string>& params = m_params[kind];

        // The record has no owner, since it describes a kind; a creep copies it into its own
        // effects.
        auto effect = std::make_unique<mlEffect>(nullptr);
        effect->load(creep.child("effects"));
        m_effects.emplace(kind, std::move(effect));

        // Attributes go in before the param children, and emplace() keeps what is there: a health
        // attribute of 100 beats a param of 80.
        for (pugi::xml_attribute a : creep.attributes()) params.emplace(a.name(), a.value());
        for (pugi::xml_node param : creep.children("param")) {
            std::string name = param.attribute("name").as_string();
            if (name.empty()) continue;
            params.emplace(name, param.attribute("value").as_string());
        }
    }
    return true;
}

std::string mlCreepFactory::getParam(const std::string& creep, const std::string& param) const {
    auto i = m_params.find(creep);
    if (i == m_params.end()) return std::string();
    auto j = i->second.find(param);
    return j == i->second.end() ? std::string() : j->second;
}

// The catalogue keeps ownership of the record, so callers must not delete it.
mlEffect* mlCreepFactory::getEffect(const std::string& creep) const {
    auto i = m_effects.find(creep);
    return i == m_effects.end() ? nullptr : i->second.get();
}
