/*
 * Holds a running total per kind in memory and, when asked, writes the new total to the stored
 * settings. The constructor loads the stored totals through change() with storing off, so reading
 * back writes nothing. From then on getMoney() answers from memory, while stored() asks the
 * settings.
 */
#include "support/ScoreCounter.h"

#include "platform/UserDefault.h"
#include "support/UserData.h"

namespace {

// Stored kinds read back on first use.
constexpr int kStoredKinds = 5;

std::string storedKey(int kind) { return kUserScore + intToStr(kind); }

}  // namespace

int ScoreCounter::stored(int kind) {
    return platform::UserDefault::getInstance()->getIntegerForKey(storedKey(kind), 0);
}

ScoreCounter::ScoreCounter() {
    platform::UserDefault* settings = platform::UserDefault::getInstance();
    for (int kind = 0; kind < kStoredKinds; ++kind) {
        int stored = settings->getIntegerForKey(storedKey(kind), 0);
        if (stored > 0) change(kind, stored, false);
    }
}

void ScoreCounter::change(int kind, long long delta, bool store) {
    auto i = m_scores.find(kind);
    if (i == m_scores.end()) i = m_scores.emplace(kind, 0).first;
    ML_ASSERT(i != m_scores.end());
    i->second = saturatedAdd(i->second, delta);
    // With storing switched off the total in memory still moves; only the write is dropped.
    if (store && UserData::isStoring()) {
        platform::UserDefault* settings = platform::UserDefault::getInstance();
        settings->setIntegerForKey(storedKey(kind), i->second);
        settings->flush();
    }
}

int ScoreCounter::getMoney(int kind) const {
    auto i = m_scores.find(kind);
    return i == m_scores.end() ? 0 : i->second;
}
