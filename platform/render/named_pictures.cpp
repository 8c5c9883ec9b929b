/*
 * Walks an object tree, gathers the strings in component fields that end in ".png", and passes
 * each distinct one to the render system. Collecting into a set first means a picture named by
 * many components is prepared once.
 */
#include "platform/render/named_pictures.h"

#include <algorithm>
#include <cctype>

#include "platform/fields.h"
#include "platform/render.h"
#include "platform/render/render_system.h"
#include "platform/scene.h"

namespace engine {

namespace {

class PictureNames final : public NullFieldVisitor {
public:
    explicit PictureNames(std::set<std::string>& out) : _out(out) {}
    void onString(const char*, std::string& v) override {
        // A bare ".png" names nothing; the test also keeps the subtraction below from wrapping.
        if (v.size() <= 4) return;
        std::string ext = v.substr(v.size() - 4);
        // The unsigned char parameter matters: tolower is undefined for negative values, which
        // bytes of non-ASCII text can be.
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (ext == ".png") _out.insert(v);
    }

private:
    std::set<std::string>& _out;
};

}  // namespace

void CollectNamedPictures(Object& root, std::set<std::string>& out) {
    PictureNames names(out);
    for (size_t i = 0; i < root.componentCount(); ++i) root.component(i)->Fields(names);
    for (size_t i = 0; i < root.childCount(); ++i) CollectNamedPictures(*root.child(i), out);
}

void PreparePictures(World& world, Object& root) {
    RenderSystem* render = world.system<RenderSystem>();
    // A world without a render system has nothing to prepare for, so the walk is skipped.
    if (!render) return;
    std::set<std::string> names;
    CollectNamedPictures(root, names);
    for (const std::string& name : names) render->PreparePicture(name);
}

}  // namespace engine
