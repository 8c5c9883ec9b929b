// Turns the player's press, drag and release into the hero's shots, while aiming is switched on
// by the game flow. For now it holds the hero and the on switch that the flow sets; the input
// handling joins it with the hero's work.
//
// Rules callers rely on:
// - Instance is set at creation only if none is set yet, and cleared when that controller goes.
// - SetHero must be called before aiming is switched on.
#pragma once

#include "characters/Hero.h"
#include "platform/scene.h"

class AimController final : public engine::Component {
    ENGINE_COMPONENT(AimController)
public:
    static inline AimController* Instance = nullptr;

    // Aiming is switched on (ActiveAim); the lose panel's revive sets it directly.
    bool active = false;

    void Awake() override;
    void OnDestroy() override;

    void SetHero(Characters::Hero* hero);
    void ActiveAim();
    // Switches aiming off and drops a hold under way; it does not shoot.
    void DisableAim();
    bool IsAiming() const { return _isHolding; }
    Characters::Hero* hero() const { return _hero.get(); }

private:
    engine::Ref<Characters::Hero> _hero;
    bool _isHolding = false;
};
