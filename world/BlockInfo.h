// The registry of blocking objects, asked by the frog before and while it
// moves and by the per-tick death test. Holds each object at most once, in
// address order; owns none of them.
#pragma once

#include <set>

#include "app/Singleton.h"

class BlockingObject;

class BlockInfo : public Singleton<BlockInfo> {
public:
    void Add(BlockingObject* object);
    void Remove(BlockingObject* object);
    // First object (in set order) that blocks the point; false for an empty set.
    bool IsBlocked(int px, int py);
    bool IsBlockedAfter(int px, int py, float seconds);
    // Forgets everything (a new game starts).
    bool Clear();

    std::set<BlockingObject*> objects;
};
