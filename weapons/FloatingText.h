// A small world-space label that names what happened (an enemy noticing the hero, a hit, a bomb
// blast, a miss, a shield push). Its look, words included, comes from its material: each kind has
// a designer-set list, and every showing wears one of its kind's materials drawn at random.
//
// Rules callers rely on:
// - Set `type` before the label is shown. The pick runs at every activation (the one at creation
//   included) and once more when the object starts, before its first frame, so a label created
//   and then given its type right away wears a look of that type when first drawn.
// - The renderer's own slot is replaced; the template's shared material is not touched.
// - A kind with no materials leaves the current look. GetMaterials raises std::out_of_range for
//   a type outside the five kinds; SetMaterial logs that and keeps the look.
// - While shown, the label keeps a world rotation square to the screen, whatever its carrier's
//   turns.
#pragma once

#include <random>
#include <vector>

#include "core/Enums.h"
#include "core/FloatingLabel.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace Weapons {

class FloatingText final : public engine::Component, public Managers::FloatingLabel {
    ENGINE_COMPONENT(FloatingText)
public:
    FloatingTextType type = FloatingTextType::Attention;
    std::vector<engine::MaterialRef> attention;
    std::vector<engine::MaterialRef> hit;
    std::vector<engine::MaterialRef> bomb;
    std::vector<engine::MaterialRef> miss;
    std::vector<engine::MaterialRef> repel;

    void Fields(engine::FieldVisitor& v) override {
        // In content the kind is "textType": a component's "type" key names its class.
        v.field("textType", type);
        v.field("attention", attention);
        v.field("hit", hit);
        v.field("bomb", bomb);
        v.field("miss", miss);
        v.field("repel", repel);
    }
    void Validate(engine::Validation& out) const override;
    void SetType(FloatingTextType t) override { type = t; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;

    std::vector<engine::MaterialRef>& GetMaterials();
    void SetMaterial();

private:
    void FaceScreen();
    engine::Ref<engine::Renderer> _renderer;
    // Draws come from the run's one random source when the world has a device (the game);
    // this one serves worlds without (tools, tests).
    std::minstd_rand _fallbackRandom{std::random_device{}()};
};

}  // namespace Weapons
