// The base of the level blocks that a button can switch: an on flag and two switch operations,
// empty here. Only buttons and gates give them meaning; every other block kind keeps the empty
// ones, so a button linked to a box, a bridge or a trap only moves its own cap.
#pragma once

#include "platform/scene.h"

// Like ENGINE_COMPONENT, with the content name given apart from the class name: block kinds
// whose plain names other components already use ("Button", "Saw") are "Blocks.Button" and
// "Blocks.Saw" in content.
#define BLOCKS_COMPONENT_NAMED(Type, Name)                                                \
public:                                                                                   \
    static constexpr std::string_view kTypeName = Name;                                   \
    std::string_view typeName() const override { return kTypeName; }                     \
    std::unique_ptr<::engine::Component> createEmpty() const override {                   \
        return std::make_unique<Type>();                                                  \
    }                                                                                     \
                                                                                          \
private:

namespace Blocks {

class Block : public engine::Component {
public:
    // Content links of type Block take the first block of any kind on the object.
    static constexpr std::string_view kTypeName = "Block";

    // The block's on state: designer-set for buttons; gates set it themselves.
    bool enable = false;

    void Fields(engine::FieldVisitor& v) override { v.field("enable", enable); }

    virtual void Enable() {}
    virtual void Disable() {}
};

// A designer's movement time as the tweens take it: a negative or broken one (refused by the
// content check) is an instant change.
float SafeDuration(float seconds);

// Tests whether a collider belongs to a character's own body ("Player" or "Enemy" tag).
bool IsCharacterCollider(const engine::Object& o);

}  // namespace Blocks
