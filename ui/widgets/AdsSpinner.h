// The win panel's coin spinner: a needle travels between limit points, and the zone of check
// points under it chooses the coins a rewarded ad pays.
//
// Rules callers rely on:
// - BeginSpin (at start and from the win panel's Show) sets the needle moving from where it
//   stopped; the zone and its text keep their values until the needle enters another zone.
// - GetCoinReward reads the zone under the needle now; the text follows a zone change 0.05 s
//   later, so for that moment text and payment can differ.
// - The needle moves on scaled game time; SetDisable stops it where it is.
#pragma once

#include <array>
#include <vector>

#include "platform/scene.h"
#include "platform/ui.h"

namespace Ui {

class AdsSpinner final : public engine::Component {
    ENGINE_COMPONENT(AdsSpinner)
public:
    // Coins by zone index, left to right; any other index pays 0.
    static constexpr std::array<int, 7> spinnerZoneCoins{100, 150, 200, 250, 200, 150, 100};

    engine::Ref<engine::RectTransform> pointer;
    std::vector<engine::Ref<engine::RectTransform>> checkPoints;
    std::vector<engine::Ref<engine::RectTransform>> limitPoints;
    engine::Ref<engine::Text> textCoin;
    engine::Ref<engine::Button> earnRewardButton;
    float moveTime = 5.0f;
    bool disable = false;

    void Fields(engine::FieldVisitor& v) override {
        v.field("pointer", pointer);
        v.field("checkPoints", checkPoints);
        v.field("limitPoints", limitPoints);
        v.field("textCoin", textCoin);
        v.field("earnRewardButton", earnRewardButton);
        v.field("moveTime", moveTime);
        v.field("disable", disable);
    }
    void Validate(engine::Validation& v) const override;

    void Start() override;
    void Update() override;

    void BeginSpin();
    void SetDisable();
    int GetCoinReward() const;
    static int GetCoinDisplayByIndex(int index);
    void Move();
    void UpdateCoinDisplay();

    int checkPointIndex() const { return _checkPointIndex; }
    int nextPosIndex() const { return _nextPosIndex; }

private:
    int _nextPosIndex = 0;
    engine::Ref<engine::RectTransform> _nextPos;
    int _checkPointIndex = 0;
    float _speed = 0;
};

}  // namespace Ui
