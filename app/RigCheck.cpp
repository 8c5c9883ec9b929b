/*
 * Checks that the rig of each character kind can play the animation states listed for it. A table
 * pairs kinds with rig paths and state lists; the check loads each rig, finds its animator and
 * controller, then looks up the states one by one. Problems are gathered as text lines instead of
 * ending the run, so one pass covers the whole list.
 */
#include "app/RigCheck.h"

#include "characters/AnimationStates.h"
#include "platform/animation.h"
#include "platform/content.h"
#include "platform/world.h"

namespace {

namespace S = Characters::AnimationStates;

// ShippedRigStates hands out a view of this array, which lives as long as the program, so a caller
// may keep the span.
const RigStates kShipped[] = {
    {"Hero", "Characters/Hero", S::kHero},
    {"TutorialEnemy", "Characters/TutorialEnemy", S::kTutorialEnemy},
    {"TutorialToiletEnemy", "Characters/TutorialToiletEnemy", S::kTutorialToiletEnemy},
    {"BatonEnemy", "Characters/Rigs/BatonEnemy", S::kBatonEnemy},
    {"ArmToiletEnemy", "Characters/Rigs/ArmToiletEnemy", S::kArmToiletEnemy},
    {"ShieldEnemy", "Characters/Rigs/ShieldEnemy", S::kShieldEnemy},
    {"ShieldToiletEnemy", "Characters/Rigs/ShieldToiletEnemy", S::kShieldToiletEnemy},
    {"BombEnemy", "Characters/BombEnemy", S::kBombEnemy},
    {"BombToiletEnemy", "Characters/BombToiletEnemy", S::kBombToiletEnemy},
    {"BruteEnemy", "Characters/BruteEnemy", S::kBruteEnemy},
    {"FlyToiletEnemy", "Characters/Rigs/FlyToiletEnemy", S::kFlyToiletEnemy},
    {"SawToiletEnemy", "Characters/Rigs/SawToiletEnemy", S::kSawToiletEnemy},
};

}  // namespace

std::span<const RigStates> ShippedRigStates() { return kShipped; }

std::vector<std::string> CheckRigStates(engine::World& world, std::span<const RigStates> rigs) {
    std::vector<std::string> errors;
    for (const RigStates& r : rigs) {
        // The extension is added for the messages only; Load takes the path without it.
        std::string file = std::string(r.rig) + ".json";
        std::string kind(r.kind);
        engine::Object* rig = world.content().Load(r.rig);
        // This failure and the next two end the work on this rig alone, since the state lookups
        // need an animator with a loaded controller.
        if (!rig) {
            errors.push_back(file + ": the rig of " + kind + " is missing or does not load");
            continue;
        }
        auto* animator = rig->GetComponentInChildren<engine::Animator>(true);
        if (!animator) {
            errors.push_back(file + ": the rig of " + kind + " has no Animator");
            continue;
        }
        if (!animator->controllerData()) {
            errors.push_back(file + ": Animator.controller '" + animator->controller + "' does not load");
            continue;
        }
        for (std::string_view state : r.states) {
            std::string s(state);
            // A state gives at most one error, because its clip is looked up only once the state
            // is known to exist.
            if (!animator->HasState(state))
                errors.push_back(file + ": " + kind + " plays the state \"" + s + "\", which " +
                                 animator->controller + " lacks");
            else if (!animator->GetClip(state))
                errors.push_back(file + ": " + kind + " waits on the state \"" + s + "\", which has no clip of that name in " +
                                 animator->controller);
        }
    }
    return errors;
}

std::vector<std::string> CheckRigStates(engine::World& world) { return CheckRigStates(world, ShippedRigStates()); }
