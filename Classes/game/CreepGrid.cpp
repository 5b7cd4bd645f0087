/*
 * Sorts creeps into square cells by position, so that they can be looked up by place. Each creep
 * carries its own membership (grid, cell and order number), which add, moved and remove keep in
 * step with the cell lists. moved has to be called after a position changes.
 */
#include "game/CreepGrid.h"

#include <cmath>

#include "game/mlCreep.h"

CreepGrid::CreepGrid(float cellSize)
    : m_perCell(1.f / (cellSize > 0.f ? cellSize : 64.f)), m_cells(size_t(kColumns) * size_t(kRows)) {}

CreepGrid::~CreepGrid() { clear(); }

CreepGrid::Membership& CreepGrid::membership(mlCreep* creep) { return creep->gridMembership(); }

// Positions outside the grid land in its outermost cells, so the result is a valid index. The
// comparison is made in float, before a huge value could overflow the conversion.
int32_t CreepGrid::line(float at, int32_t count) const {
    const float c = std::floor(at * m_perCell) + float(kBorder);
    if (c >= float(count - 1)) return count - 1;
    if (c > 0.f) return int32_t(c);
    return 0;   // also for NaN
}

int32_t CreepGrid::cellOf(const platform::Vec2& position) const {
    return row(position.y) * kColumns + column(position.x);
}

void CreepGrid::insert(int32_t cell, uint64_t order, mlCreep* creep) { m_cells[size_t(cell)].push_back(Entry{order, creep}); }

void CreepGrid::erase(int32_t cell, const mlCreep* creep) {
    Cell& entries = m_cells[size_t(cell)];
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].creep != creep) continue;
        // The last entry fills the gap, so a cell's list is not sorted; the order number tells who
        // was added first.
        entries[i] = entries.back();
        entries.pop_back();
        return;
    }
}

void CreepGrid::add(mlCreep* creep) {
    Membership& m = membership(creep);
    if (m.grid == this) return;
    if (m.grid) m.grid->remove(creep);
    m.grid = this;
    m.order = m_nextOrder++;
    m.cell = cellOf(creep->getPosition());
    insert(m.cell, m.order, creep);
    ++m_size;
    m_maxBodyRadius = std::max(m_maxBodyRadius, creep->getRadiusBody());
}

void CreepGrid::remove(mlCreep* creep) {
    Membership& m = membership(creep);
    if (m.grid != this) return;
    erase(m.cell, creep);
    m = Membership();
    --m_size;
}

void CreepGrid::clear() {
    for (Cell& cell : m_cells) {
        for (const Entry& entry : cell) membership(entry.creep) = Membership();
        cell.clear();
    }
    m_size = 0;
    m_maxBodyRadius = 0.f;
}

void CreepGrid::moved(mlCreep* creep) {
    Membership& m = membership(creep);
    if (m.grid != this) return;
    const int32_t cell = cellOf(creep->getPosition());
    if (cell == m.cell) return;
    erase(m.cell, creep);
    m.cell = cell;
    insert(cell, m.order, creep);
}

// The largest radius only grows until clear, so it may exceed that of the creeps present.
void CreepGrid::bodyRadiusChanged(float radius) { m_maxBodyRadius = std::max(m_maxBodyRadius, radius); }
