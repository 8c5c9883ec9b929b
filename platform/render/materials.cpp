// Material files and the material slots of renderers.
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/content.h"
#include "platform/json_text.h"
#include "platform/log.h"
#include "platform/render.h"

namespace engine {

namespace {

// The array must hold exactly n numbers. When a later element is bad, out already holds the ones
// before it, so callers use out only after a true result.
bool readNumbers(const nlohmann::json& j, float* out, size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
        // A number such as 1e39 fits JSON's double but becomes infinity as a float, so the test
        // comes after the conversion.
        if (!std::isfinite(out[i])) return false;
    }
    return true;
}

// Takes three numbers, four numbers or a hex text, and assigns c only on success, so a refused
// value leaves the old colour. Numbers are not clamped: 2.5 passes as it is.
bool readColor(const nlohmann::json& j, Color& c) {
    float f[4] = {1, 1, 1, 1};
    if (j.is_array() && j.size() == 3 && readNumbers(j, f, 3)) {
        c = {f[0], f[1], f[2], 1};
        return true;
    }
    if (readNumbers(j, f, 4)) {
        c = {f[0], f[1], f[2], f[3]};
        return true;
    }
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        // The '#' is optional: "ff8000" and "#ff8000" read the same.
        if (!s.empty() && s[0] == '#') s.erase(0, 1);
        if (s.size() != 6 && s.size() != 8) return false;
        // Hex digits only: a number parser would also take signs and spaces ("#-1-1-1").
        auto digit = [](char ch) -> int {
            if (ch >= '0' && ch <= '9') return ch - '0';
            if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
            if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
            return -1;
        };
        // Alpha starts at 255 because six digits fill only the first three entries. "#ff8000"
        // gives 255, 128, 0, 255, so the colour is about (1, 0.502, 0, 1).
        unsigned v[4] = {0, 0, 0, 255};
        for (size_t i = 0; i < s.size() / 2; ++i) {
            const int hi = digit(s[i * 2]), lo = digit(s[i * 2 + 1]);
            if (hi < 0 || lo < 0) return false;
            v[i] = static_cast<unsigned>(hi * 16 + lo);
        }
        c = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
        return true;
    }
    return false;
}

// Reads a material file; returns the first error ("field: message"), empty when fine.
std::string readMaterial(const nlohmann::json& j, Material& m) {
    // Fields are stored as they are met, so m can be half filled when an error comes back; absent
    // fields keep the value m came with. The JSON object iterates in key order, so with both
    // "unlit" and "color" wrong, "color" is reported.
    if (!j.is_object()) return "top level: expected an object";
    for (auto& [key, val] : j.items()) {
        if (key == "color") {
            if (!readColor(val, m.color)) return "color: expected [r, g, b, a] or \"#rrggbb\"";
        } else if (key == "texture") {
            if (!val.is_string()) return "texture: expected a text";
            m.texture = val.get<std::string>();
        } else if (key == "textureOffset" || key == "textureScale") {
            float f[2];
            if (!readNumbers(val, f, 2)) return key + ": expected [x, y]";
            (key == "textureOffset" ? m.textureOffset : m.textureScale) = {f[0], f[1]};
        } else if (key == "unlit") {
            if (!val.is_boolean()) return "unlit: expected true or false";
            m.unlit = val.get<bool>();
        } else {
            // An unknown key is an error, so a misspelled field is reported instead of being
            // silently ignored.
            return key + ": no such field";
        }
    }
    return {};
}

}  // namespace

// The library is created on first use and then found again as a system of the world, so each world
// has its own cache.
MaterialLibrary& MaterialLibrary::Of(World& world) {
    if (auto* lib = world.system<MaterialLibrary>()) return *lib;
    return *world.AddSystem<MaterialLibrary>(world);
}

// On false, error starts with the asset path or the resolved file, and out may be partly
// overwritten: a caller that goes on using it must reset it.
bool ReadMaterialFile(const Content& content, std::string_view assetPath, Material& out, std::string& error) {
    std::string pathError;
    auto file = content.Resolve(assetPath, pathError, ".json");
    if (!file) {
        error = std::string(assetPath) + ": material " + pathError;
        return false;
    }
    std::string text, why;
    switch (jsontext::ReadRegularFile(*file, text, why)) {
        case jsontext::FileRead::Ok: break;
        case jsontext::FileRead::Missing: error = file->string() + ": material file not found"; return false;
        case jsontext::FileRead::Refused: error = file->string() + ": " + why; return false;
    }
    nlohmann::json j;
    if (!jsontext::Parse(text, j, why)) {
        error = file->string() + ": not valid JSON: " + why;
        return false;
    }
    why = readMaterial(j, out);
    if (!why.empty()) {
        error = file->string() + ": " + why;
        return false;
    }
    return true;
}

// The path text is the cache key, so repeated calls return the same object and a change made
// through one handle shows wherever it is shared.
MaterialHandle MaterialLibrary::Get(std::string_view assetPath) {
    std::string key(assetPath);
    if (auto it = _cache.find(key); it != _cache.end()) return it->second;
    auto m = std::make_shared<Material>();
    m->name = key;
    std::string error;
    if (!ReadMaterialFile(_world.content(), key, *m, error)) {
        Log::Error(error);
        *m = Material{};
        // The reset that drops half-read fields also wiped the name, so it is set again; magenta
        // makes the failed material stand out.
        m->name = key;
        m->color = Color(1, 0, 1, 1);
    }
    // Failed loads are cached too, so a broken file is read and logged once, not at every request.
    _cache[key] = m;
    return m;
}

// The first call settles the slot: an asset wins over the inline data, and later calls return the
// stored handle without looking at either again.
MaterialHandle MaterialRef::resolve(World& world) {
    if (!handle) {
        if (!asset.empty()) {
            handle = MaterialLibrary::Of(world).Get(asset);
        } else {
            // Inline data is copied into a new material, so editing the result leaves data as it
            // was.
            handle = std::make_shared<Material>(data);
        }
    }
    return handle;
}

// Reads into a scratch material, so checking neither fills the handle nor touches the library's
// cache.
void MaterialRef::Validate(World& world, Validation& v, const std::string& where) const {
    const Content& content = world.content();
    std::error_code ec;
    std::string error;
    if (!asset.empty()) {
        // The reader play uses, so that what passes here loads there.
        Material m;
        // Existence is tested before reading to give a shorter message. symlink_status does not
        // follow links, so a dangling link counts as present and is left to the reader.
        auto file = content.Resolve(asset, error, ".json");
        if (!file) v.Error(where + ".asset", error);
        else if (!std::filesystem::exists(std::filesystem::symlink_status(*file, ec)))
            v.Error(where + ".asset", "no material file " + asset + ".json");
        else if (!ReadMaterialFile(content, asset, m, error))
            v.Error(where + ".asset", error);
    }
    // Inline data matters only without an asset, the same precedence as in resolve().
    if (asset.empty() && !data.texture.empty()) {
        auto file = content.Resolve(data.texture, error);
        if (!file) v.Error(where + ".texture", error);
        else if (!std::filesystem::is_regular_file(*file, ec)) v.Error(where + ".texture", "no texture file " + data.texture);
    }
}

void Renderer::Validate(Validation& v) const {
    for (size_t i = 0; i < _materials.size(); ++i)
        _materials[i].Validate(world(), v, "materials[" + std::to_string(i) + "]");
}

// Returns slot 0's current material without copying it, so edits reach every other holder; once
// material() has run, that is this renderer's own instance.
MaterialHandle Renderer::sharedMaterial() {
    if (_materials.empty()) return nullptr;
    return _materials[0].resolve(world());
}

// Clearing the owner makes the next material() call copy the new handle instead of handing out the
// shared object for editing. A null handle sends the slot back to its asset or data.
void Renderer::setSharedMaterial(MaterialHandle m) {
    if (_materials.empty()) _materials.emplace_back();
    _materials[0].handle = std::move(m);
    _materials[0].owner = nullptr;
}

std::vector<MaterialHandle> Renderer::sharedMaterials() {
    std::vector<MaterialHandle> out;
    out.reserve(_materials.size());
    for (auto& s : _materials) out.push_back(s.resolve(world()));
    return out;
}

// The slot count follows the list: surplus slots are dropped, and a null entry falls back to that
// slot's asset or data.
void Renderer::setSharedMaterials(const std::vector<MaterialHandle>& list) {
    _materials.resize(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        _materials[i].handle = list[i];
        _materials[i].owner = nullptr;
    }
}

// Copies on first access so that edits stay with this renderer; later calls return the same copy.
// The owner is compared with this, so a slot carrying another renderer's pointer is copied again.
MaterialHandle Renderer::material() {
    if (_materials.empty()) _materials.emplace_back();
    MaterialRef& slot = _materials[0];
    if (slot.owner != this) {
        MaterialHandle shared = slot.resolve(world());
        slot.handle = std::make_shared<Material>(*shared);
        // A material named "wood" becomes "wood (instance)".
        slot.handle->name = shared->name + " (instance)";
        slot.owner = this;
    }
    return slot.handle;
}

// Makes the same per-slot copies as material(), but adds no slot when there are none: the result
// is then empty.
std::vector<MaterialHandle> Renderer::materials() {
    std::vector<MaterialHandle> out;
    for (auto& slot : _materials) {
        if (slot.owner != this) {
            MaterialHandle shared = slot.resolve(world());
            slot.handle = std::make_shared<Material>(*shared);
            slot.handle->name = shared->name + " (instance)";
            slot.owner = this;
        }
        out.push_back(slot.handle);
    }
    return out;
}

// An index past the last slot gives null; otherwise the slot's instance or shared material, with
// no copy made.
MaterialHandle Renderer::drawMaterial(size_t i) {
    if (i >= _materials.size()) return nullptr;
    return _materials[i].resolve(world());
}

}  // namespace engine
