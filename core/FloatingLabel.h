// What the effects manager sets on a floating label it makes from the designers' template: its
// kind, before the label's first frame. Weapons::FloatingText is the one implementation.
#pragma once

#include "core/Enums.h"

namespace Managers {

class FloatingLabel {
public:
    virtual void SetType(FloatingTextType type) = 0;

protected:
    ~FloatingLabel() = default;
};

}  // namespace Managers
