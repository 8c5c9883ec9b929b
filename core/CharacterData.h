// The skin catalogue, a designer data asset: the hero skins the player can own and wear, and the
// skins from which each enemy kind draws its look. Read-only at run time.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui.h"

struct HeroSkin {
    int id = 0;  // the shop's items carry the ids 1 to n in their order; skin 1 is owned from the start
    engine::MaterialRef bodySkin;  // first material of the hero's renderer
    engine::MaterialRef headSkin;  // second material
    std::string skinItemSprite;        // the shop item's picture while unlocked (PNG path)
    std::string skinItemLockedSprite;  // ... while locked
    void Fields(engine::FieldVisitor& v) {
        v.field("id", id);
        v.field("bodySkin", bodySkin);
        v.field("headSkin", headSkin);
        v.field("skinItemSprite", skinItemSprite);
        v.field("skinItemLockedSprite", skinItemLockedSprite);
    }
};

struct EnemySkin {
    EnemyType type = EnemyType::Baton;
    engine::MaterialRef skin;  // given to an enemy of that type; several rows may share a type
    void Fields(engine::FieldVisitor& v) {
        v.field("type", type);
        v.field("skin", skin);
    }
};

// Lives on an object of its own template (content/Data/CharacterData.json).
class CharacterData final : public engine::Component {
    ENGINE_COMPONENT(CharacterData)
public:
    std::vector<HeroSkin> heroSkins;
    std::vector<EnemySkin> enemySkins;
    void Fields(engine::FieldVisitor& v) override {
        v.field("heroSkins", heroSkins);
        v.field("enemySkins", enemySkins);
    }
    void Validate(engine::Validation& out) const override {
        std::set<int> seen;
        for (size_t i = 0; i < heroSkins.size(); ++i) {
            const std::string where = "heroSkins[" + std::to_string(i) + "].id";
            if (heroSkins[i].id < 1) out.Error(where, "skin ids start at 1");
            if (!seen.insert(heroSkins[i].id).second) out.Error(where, "the id is used twice");
            const std::string item = "heroSkins[" + std::to_string(i) + "].";
            engine::ValidateSprite(world(), out, item + "skinItemSprite", heroSkins[i].skinItemSprite);
            engine::ValidateSprite(world(), out, item + "skinItemLockedSprite", heroSkins[i].skinItemLockedSprite);
        }
        if (!seen.count(1)) out.Error("heroSkins", "skin 1, owned from the start, is missing");
        for (size_t i = 0; i < enemySkins.size(); ++i) {
            int t = static_cast<int>(enemySkins[i].type);
            if (t < 0 || t > static_cast<int>(EnemyType::Toilet))
                out.Error("enemySkins[" + std::to_string(i) + "].type", "not an enemy type");
        }
    }
};
