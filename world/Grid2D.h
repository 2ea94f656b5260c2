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

    // A grid whose pixel size would not fit an int (counts and sizes come
    // from the settings) is refused: no cells, every size 0.
    bool Init(int newLatCount, int newLongCount, int newCellWidth, int newCellHeight) {
        cells.reset();
        const long long width = static_cast<long long>(newLatCount) * newCellWidth;
        const long long height = static_cast<long long>(newLongCount) * newCellHeight;
        if (width > kMaxPixels || width < -kMaxPixels || height > kMaxPixels || height < -kMaxPixels) {
            latCount = longCount = cellWidth = cellHeight = totalWidth = totalHeight = 0;
            return false;
        }
        latCount = newLatCount;
        longCount = newLongCount;
        cellWidth = newCellWidth;
        cellHeight = newCellHeight;
        totalWidth = static_cast<int>(width);
        totalHeight = static_cast<int>(height);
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

    // Any cell index, inside the grid or not, in 64 bits.
    Point CellCenter(int lat, int lng) const {
        return Point{ClampToFar(static_cast<long long>(lat) * cellWidth + cellWidth / 2),
                     ClampToFar(static_cast<long long>(lng) * cellHeight + cellHeight / 2)};
    }

    bool HasCells() const { return cells != nullptr; }

    // Room for the offsets and margins the world adds to a position.
    static constexpr long long kMaxPixels = kFarPixel / 2;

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
