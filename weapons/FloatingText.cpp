#include "weapons/FloatingText.h"

#include <random>
#include <stdexcept>
#include <string>

#include "platform/device.h"
#include "platform/log.h"
#include "platform/world.h"

namespace Weapons {

void FloatingText::Validate(engine::Validation& out) const {
    int t = static_cast<int>(type);
    if (t < 0 || t > static_cast<int>(FloatingTextType::Repel)) out.Error("textType", "not a floating text kind");
}

void FloatingText::Awake() { _renderer = engine::Ref<engine::Renderer>(GetComponent<engine::Renderer>()); }

void FloatingText::OnEnable() {
    SetMaterial();
    FaceScreen();
}

// A label rides on an enemy that turns to walk or strike; it stays readable, square to the screen.
void FloatingText::LateUpdate() { FaceScreen(); }

void FloatingText::FaceScreen() { object().setRotation(engine::Quaternion::identity()); }

void FloatingText::Start() { SetMaterial(); }

std::vector<engine::MaterialRef>& FloatingText::GetMaterials() {
    switch (type) {
        case FloatingTextType::Attention: return attention;
        case FloatingTextType::Hit: return hit;
        case FloatingTextType::Bomb: return bomb;
        case FloatingTextType::Miss: return miss;
        case FloatingTextType::Repel: return repel;
    }
    throw std::out_of_range("FloatingText.type " + std::to_string(static_cast<int>(type)) +
                            " is not a floating text kind");
}

void FloatingText::SetMaterial() {
    std::vector<engine::MaterialRef>* list = nullptr;
    try {
        list = &GetMaterials();
    } catch (const std::out_of_range& e) {
        // A hook must not end the process: the label keeps its look.
        engine::Log::Error(object().path() + ": " + e.what());
        return;
    }
    const size_t n = list->size();
    if (n == 0) return;
    // Looked up again when the renderer was added after this component.
    if (!_renderer) _renderer = engine::Ref<engine::Renderer>(GetComponent<engine::Renderer>());
    engine::Renderer* renderer = _renderer.get();
    if (!renderer) return;
    size_t index = 0;
    if (n > 1) {
        if (auto* device = world().system<engine::Device>()) {
            index = static_cast<size_t>(device->random().Range(0, static_cast<int>(n)));
        } else {
            index = std::uniform_int_distribution<size_t>(0, n - 1)(_fallbackRandom);
        }
    }
    renderer->setMaterial((*list)[index].resolve(world()));
}

}  // namespace Weapons
