#include "ui/widgets/Combo.h"

#include "core/SoundManager.h"
#include "platform/log.h"

namespace Ui {

namespace {
// Frame times summed to a whole gap land a hair above or below it; this is far below a frame.
constexpr double kGapTolerance = 1e-4;

void Play(engine::World& world, Sfx sfx) {
    if (auto* sound = Manager::SoundManager::Instance(world)) sound->PlaySfx(sfx, 1.0f);
}
}  // namespace

void Combo::Validate(engine::Validation& v) const {
    if (comboSprites.size() != 4) v.Error("comboSprites", "needs the four pictures for streaks of 2, 3, 4 and 5");
    for (size_t i = 0; i < comboSprites.size(); ++i)
        if (comboSprites[i].empty()) v.Error("comboSprites[" + std::to_string(i) + "]", "needs a picture");
        else engine::ValidateSprite(world(), v, "comboSprites[" + std::to_string(i) + "]", comboSprites[i]);
    if (legendarySprite.empty()) v.Error("legendarySprite", "needs the picture for streaks of 6 and more");
    else engine::ValidateSprite(world(), v, "legendarySprite", legendarySprite);
}

void Combo::Awake() {
    _image = engine::Ref<engine::Image>(GetComponent<engine::Image>());
    if (!_image) engine::Log::Error("Combo: " + object().path() + ": needs an Image on its own object");
}

void Combo::Start() { ResetStreak(); }

void Combo::Update() {
    if (_startCount) _timer += world().time().deltaTime;
}

void Combo::TweenBadge(float to, float duration) {
    if (engine::Image* image = _image.get()) _fadeTween = engine::tweens::Fade(*image, to, duration);
    _scaleTween = engine::tweens::Scale(object(), engine::Vector3{to, to, to}, duration);
}

void Combo::StopBadgeTweens() {
    _fadeTween.Kill();
    _scaleTween.Kill();
}

void Combo::ResetStreak() {
    TweenBadge(0.0f, 0.0f);
    _timer = 0;
    _isFirstBlood = false;
    _startCount = false;
    _comboCount = 0;
}

void Combo::OnEnemyDead() {
    if (!_isFirstBlood) {
        FirstBlood();
        _startCount = true;
    }
    _comboCount += 1;
    if (_timer > MinComboTime + kGapTolerance) _comboCount = 0;
    else if (_comboCount >= 2) ShowCombo();
    _timer = 0;
}

void Combo::FirstBlood() {
    _isFirstBlood = true;
    Play(world(), Sfx::FirstBlood);
}

void Combo::ShowCombo() {
    if (engine::Image* image = _image.get()) {
        size_t index = static_cast<size_t>(_comboCount - 2);
        if (_comboCount > 5) image->sprite = legendarySprite;
        else if (index < comboSprites.size()) image->sprite = comboSprites[index];
    }
    // The fade and shrink of an earlier badge's hide would otherwise finish after this badge's
    // 0.1 s appearance and leave it invisible.
    StopBadgeTweens();
    TweenBadge(0.0f, 0.0f);
    TweenBadge(1.0f, ShowTime);
    Play(world(), GetSfx());
    if (_hideComboRoutine) StopRoutine(_hideComboRoutine);
    if (object().activeInHierarchy()) {
        _hideComboRoutine = StartRoutine(HideCombo());
    } else {
        // A kill reported while the screen is hidden: no routine can run, so no badge is left
        // behind for a revive to show.
        StopBadgeTweens();
        TweenBadge(0.0f, 0.0f);
    }
}

Sfx Combo::GetSfx() const {
    switch (_comboCount) {
        case 2: return Sfx::DoubleKill;
        case 3: return Sfx::TripleKill;
        case 4: return Sfx::QuadraKill;
        case 5: return Sfx::PentaKill;
        default: return Sfx::LegendaryKill;
    }
}

engine::Task Combo::HideCombo() {
    co_await engine::Delay(world(), HoldTime);
    TweenBadge(0.0f, HideTime);
}

}  // namespace Ui
