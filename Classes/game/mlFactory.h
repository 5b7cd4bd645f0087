#pragma once
// Builds units by kind name. Each kind name is registered with the class that implements it; several
// names may share a class and differ only by their data.

#include <map>
#include <string>

#include "game/mlObject.h"
#include "support/support.h"

class mlFactory : public mlSinglton<mlFactory> {
public:
    class mlClassInstanceBase {
    public:
        virtual mlObject* build() = 0;
        virtual ~mlClassInstanceBase() = default;
    };

    // A fresh, default-constructed T handed to the autorelease pool: it is gone at the end of the
    // frame unless somebody has taken a reference by then.
    template <class T>
    class mlClassInstance : public mlClassInstanceBase {
    public:
        mlObject* build() override {
            T* unit = new T();
            unit->autorelease();
            return unit;
        }
    };

    mlFactory() = default;
    ~mlFactory();
    mlFactory(const mlFactory&) = delete;
    mlFactory& operator=(const mlFactory&) = delete;

    // The first registration of a name stays; a later one is discarded.
    template <class T>
    void registerClass(const std::string& name) {
        mlClassInstanceBase* record = new mlClassInstance<T>();
        if (!m_classes.emplace(name, record).second) delete record;
    }

    // A unit of the class registered under `name`; an unknown name is a data error.
    mlObject* buildRaw(const std::string& name);
    bool isRegistered(const std::string& name) const { return m_classes.count(name) != 0; }

private:
    std::map<std::string, mlClassInstanceBase*> m_classes;
};
