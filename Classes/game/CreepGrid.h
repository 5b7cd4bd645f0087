#pragma once
// Where the live creeps stand, in square cells of the field, so that a range query looks only at
// the creeps near it instead of walking the whole list. The cells cover the field and a wide border
// around it; a creep farther out is kept in the nearest border cell. The board enters each creep when it joins
// the field and takes it out when it leaves; a creep reports its own moves and body size changes.
// Queries answer in the order the creeps were entered, which is the order of the board's list.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/Geometry.h"

class mlCreep;

class CreepGrid {
public:
    // What a creep keeps of its place in a grid.
    struct Membership {
        CreepGrid* grid = nullptr;
        uint64_t order = 0;   // rank of entry: earlier creeps have smaller ranks
        int32_t cell = 0;
    };

    explicit CreepGrid(float cellSize = 64.f);
    ~CreepGrid();
    CreepGrid(const CreepGrid&) = delete;
    CreepGrid& operator=(const CreepGrid&) = delete;

    void add(mlCreep* creep);
    void remove(mlCreep* creep);
    // Takes every creep out.
    void clear();
    // The creep's position has changed.
    void moved(mlCreep* creep);
    // A creep in the grid has a new body radius.
    void bodyRadiusChanged(float radius);

    size_t size() const { return m_size; }
    // The largest body radius of a creep entered since the grid was last cleared.
    float maxBodyRadius() const { return m_maxBodyRadius; }

    // Appends to `out` every creep whose position lies within `reach` of `point` and passes
    // `accept`, in order of entry. False, with `out` untouched, when the square around the point
    // covers more cells than there are creeps: a walk over the list is cheaper then.
    template <class Accept>
    bool query(const platform::Vec2& point, float reach, std::vector<mlCreep*>& out, Accept accept) const;

private:
    struct Entry {
        uint64_t order;
        mlCreep* creep;
    };
    using Cell = std::vector<Entry>;

    // Columns and rows of the cells, counted from the first one, which starts this far before
    // the origin.
    static constexpr int32_t kColumns = 64, kRows = 48, kBorder = 16;
    int32_t cellOf(const platform::Vec2& position) const;
    int32_t column(float x) const { return line(x, kColumns); }
    int32_t row(float y) const { return line(y, kRows); }
    int32_t line(float at, int32_t count) const;
    void insert(int32_t cell, uint64_t order, mlCreep* creep);
    void erase(int32_t cell, const mlCreep* creep);
    static Membership& membership(mlCreep* creep);

    float m_perCell;   // cells per unit of length
    std::vector<Cell> m_cells;
    size_t m_size = 0;
    uint64_t m_nextOrder = 0;
    float m_maxBodyRadius = 0.f;
    mutable std::vector<Entry> m_found;
};

template <class Accept>
bool CreepGrid::query(const platform::Vec2& point, float reach, std::vector<mlCreep*>& out, Accept accept) const {
    // A little more than the reach: a distance computed in floats may come out a hair below the
    // distance along one axis.
    const float margin = reach + 1.f + reach * 1e-4f;
    if (!(margin >= 0.f)) return true;   // nothing lies within a negative reach
    const int32_t left = column(point.x - margin), right = column(point.x + margin);
    const int32_t bottom = row(point.y - margin), top = row(point.y + margin);
    if (size_t(right - left + 1) * size_t(top - bottom + 1) > m_size) return false;

    m_found.clear();
    for (int32_t r = bottom; r <= top; ++r)
        for (int32_t c = left; c <= right; ++c)
            for (const Entry& entry : m_cells[size_t(r * kColumns + c)])
                if (accept(entry.creep)) m_found.push_back(entry);
    if (m_found.size() > 1) {
        // Cells hold their creeps in no particular order.
        std::sort(m_found.begin(), m_found.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
    }
    for (const Entry& entry : m_found) out.push_back(entry.creep);
    return true;
}
