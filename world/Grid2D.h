// The level's cell grid: fixes the world's size, turns pixel points into
// cells and keeps one bit set per cell (only CELL_WATER is used).
//
// Every point, inside the grid or not, maps to a valid cell (CellIndexOf
// clamps), so CellAt never reads outside the array. A grid whose array could
// not be made (or that was never built) answers with one scratch cell.
// Rebuilt by Game::InitWorldGrid at every level start; Init frees the old cells.
#pragma once

#include <memory>
#include <new>

#include "app/Geometry.h"

// Tag for the world's grid.
struct WorldCell {};

constexpr int CELL_WATER = 1;
constexpr int LONG_CELL_HEIGHT = 75;

template <typename T, typename Tag>
class Grid2D {
public:
    Grid2D() = default;
    Grid2D(const Grid2D&) = delete;
    Grid2D& operator=(const Grid2D&) = delete;
    virtual ~Grid2D() = default;

    bool Init(int newLatCount, int newLongCount, int newCellWidth, int newCellHeight) {
        cells.reset();
        latCount = newLatCount;
        longCount = newLongCount;
        cellWidth = newCellWidth;
        cellHeight = newCellHeight;
        totalWidth = latCount * cellWidth;
        totalHeight = longCount * cellHeight;
        if (latCount > 0 && longCount > 0) {
            cells.reset(new (std::nothrow) T[static_cast<size_t>(latCount) * static_cast<size_t>(longCount)]());
        }
        return cells != nullptr;
    }

    // Integer division truncating toward zero, then clamped into the grid.
    Point CellIndexOf(int px, int py) const {
        Point cell;
        cell.x = cellWidth != 0 ? px / cellWidth : 0;
        cell.y = cellHeight != 0 ? py / cellHeight : 0;
        if (cell.x >= latCount) cell.x = latCount - 1;
        if (cell.x < 0) cell.x = 0;
        if (cell.y >= longCount) cell.y = longCount - 1;
        if (cell.y < 0) cell.y = 0;
        return cell;
    }

    T& CellAt(int px, int py) {
        if (cells == nullptr) {
            scratch = T();
            return scratch;
        }
        Point cell = CellIndexOf(px, py);
        return cells[static_cast<size_t>(cell.y) * static_cast<size_t>(latCount) + static_cast<size_t>(cell.x)];
    }

    bool IsOutside(int px, int py) const { return px < 0 || px >= totalWidth || py < 0 || py >= totalHeight; }

    Point CellCenter(int lat, int lng) const {
        return Point{lat * cellWidth + cellWidth / 2, lng * cellHeight + cellHeight / 2};
    }

    bool HasCells() const { return cells != nullptr; }

    std::unique_ptr<T[]> cells;
    int latCount = 0;
    int longCount = 0;
    int cellWidth = 0;
    int cellHeight = 0;
    int totalWidth = 0;
    int totalHeight = 0;

private:
    T scratch = T();
};
