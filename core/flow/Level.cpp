#include "core/flow/Level.h"

#include "characters/Enemy.h"
#include "characters/Hero.h"

namespace Managers {

void Level::Validate(engine::Validation& v) const {
    auto* root = object().GetComponentInChildren<DynamicObjects>();
    if (!root) {
        v.Error("Level", "a level needs a DynamicObjects root among its active objects");
        return;
    }
    if (root->object().parent() != &object())
        v.Error("Level", "the DynamicObjects root must lie directly under the level object");
    // A revive recreates the hero at its start place, which holds for a hero directly under the root.
    auto* hero = root->object().GetComponentInChildren<Characters::Hero>();
    if (!hero)
        v.Error("Level", "the DynamicObjects root holds no active Hero");
    else if (hero->object().parent() != &root->object())
        v.Error("Level", "the Hero must lie directly under the DynamicObjects root");
    if (root->object().GetComponentsInChildren<Characters::Enemy>().empty())
        v.Error("Level", "the DynamicObjects root holds no active Enemy; the level could never be won");
}

}  // namespace Managers
