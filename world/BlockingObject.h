// Something that may stand in the frog's way: moving road vehicles and the
// invisible obstacles of the level objects file. Implementations register with
// BlockInfo themselves (road objects when attached, invisible blocks in Init);
// the destructor takes every blocking object out of the registry again.
#pragma once

class BlockingObject {
public:
    virtual ~BlockingObject();
    // The integer pixel point is blocked now.
    virtual bool IsBlocking(int px, int py) = 0;
    // The point will be blocked after `seconds` of the object's own motion.
    virtual bool IsBlockingAfter(int px, int py, float seconds) = 0;
};
