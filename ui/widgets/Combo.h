// The kill-streak badge: plays the first-kill sound at a level's first kill, and for kills that
// follow each other within MinComboTime shows a picture for the streak count with its sound,
// then hides 1 s after the last badge was shown.
//
// Rules callers rely on:
// - The streak timer counts scaled game time (slow motion stretches the window) and runs from
//   the first kill after a reset. A gap of exactly MinComboTime keeps the streak (the frame sum
//   is compared with a tolerance far below one frame); a longer one sets the count to 0.
// - A new badge stops the running hide (its wait and its fade), so the new badge stays shown
//   for the full second.
// - ResetStreak hides the badge at once and clears the streak; it does not stop a running hide.
#pragma once

#include <string>
#include <vector>

#include "core/Sfx.h"
#include "platform/scene.h"
#include "platform/tasks.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace Ui {

class Combo final : public engine::Component {
    ENGINE_COMPONENT(Combo)
public:
    static constexpr float MinComboTime = 2.0f;
    static constexpr float ShowTime = 0.1f;
    static constexpr float HoldTime = 1.0f;
    static constexpr float HideTime = 0.2f;

    // The pictures for streak counts 2, 3, 4 and 5, at indexes 0 to 3.
    std::vector<std::string> comboSprites;
    // The picture for streak counts 6 and above.
    std::string legendarySprite;

    void Fields(engine::FieldVisitor& v) override {
        v.field("comboSprites", comboSprites);
        v.field("legendarySprite", legendarySprite);
    }
    void Validate(engine::Validation& v) const override;

    void Awake() override;
    void Start() override;
    void Update() override;

    void ResetStreak();
    void OnEnemyDead();
    void FirstBlood();
    void ShowCombo();
    Sfx GetSfx() const;
    // Timed routine: hold, then fade and shrink the badge away.
    engine::Task HideCombo();

    int comboCount() const { return _comboCount; }
    double timer() const { return _timer; }
    bool isFirstBlood() const { return _isFirstBlood; }

private:
    void StopBadgeTweens();
    void TweenBadge(float to, float duration);

    engine::Ref<engine::Image> _image;
    double _timer = 0;  // summed in double: 1200 slow-motion frames must still add up to 2 s
    bool _isFirstBlood = false;
    bool _startCount = false;
    int _comboCount = 0;
    engine::RoutineHandle _hideComboRoutine;
    engine::Tween _fadeTween;
    engine::Tween _scaleTween;
};

}  // namespace Ui
