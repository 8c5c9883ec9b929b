#include "characters/AimController.h"

void AimController::Awake() {
    if (!Instance) Instance = this;
}

void AimController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AimController::SetHero(Characters::Hero* hero) { _hero = hero; }

void AimController::ActiveAim() { active = true; }

void AimController::DisableAim() {
    active = false;
    _isHolding = false;
}
