// What the laser sets off besides killing characters: a thing on the object its beam meets
// (the bomb, which explodes). The laser looks it up on that object each frame it is hit.
#pragma once

namespace Blocks {

class LaserTarget {
public:
    virtual void SetOff() = 0;

protected:
    ~LaserTarget() = default;
};

}  // namespace Blocks
