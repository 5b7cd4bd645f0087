#pragma once
// The creep catalogue: per creep kind, its text parameters (health, size, speed, layer, body type,
// image directory, move sound) and its effects record, read once from ini/creeps.xml.

#include <map>
#include <memory>
#include <string>

#include "game/mlEffect.h"
#include "support/support.h"

class mlCreepFactory : public mlSinglton<mlCreepFactory> {
public:
    mlCreepFactory() = default;
    mlCreepFactory(const mlCreepFactory&) = delete;
    mlCreepFactory& operator=(const mlCreepFactory&) = delete;

    // Adds the kinds of a catalogue file. Nothing already known is overwritten, so the first value
    // of a parameter wins and loading the same file twice changes nothing. False when the file
    // cannot be read.
    bool load(const std::string& path);

    // The parameter's text; empty for an unknown kind or parameter.
    std::string getParam(const std::string& creep, const std::string& param) const;
    // The kind's effects record, or null for an unknown kind.
    mlEffect* getEffect(const std::string& creep) const;

    const std::map<std::string, std::map<std::string, std::string>>& getParams() const { return m_params; }

private:
    std::map<std::string, std::map<std::string, std::string>> m_params;
    std::map<std::string, std::unique_ptr<mlEffect>> m_effects;
};
