// Material files and the material slots of renderers.
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/content.h"
#include "platform/log.h"
#include "platform/render.h"

namespace engine {

namespace {

bool readNumbers(const nlohmann::json& j, float* out, size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
        if (!std::isfinite(out[i])) return false;
    }
    return true;
}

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
        if (!s.empty() && s[0] == '#') s.erase(0, 1);
        if (s.size() != 6 && s.size() != 8) return false;
        unsigned v[4] = {0, 0, 0, 255};
        for (size_t i = 0; i < s.size() / 2; ++i) {
            char* end = nullptr;
            std::string part = s.substr(i * 2, 2);
            v[i] = static_cast<unsigned>(std::strtoul(part.c_str(), &end, 16));
            if (end != part.c_str() + 2) return false;
        }
        c = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
        return true;
    }
    return false;
}

// Reads a material file; returns the first error ("field: message"), empty when fine.
std::string readMaterial(const nlohmann::json& j, Material& m) {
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
            return key + ": no such field";
        }
    }
    return {};
}

}  // namespace

MaterialLibrary& MaterialLibrary::Of(World& world) {
    if (auto* lib = world.system<MaterialLibrary>()) return *lib;
    return *world.AddSystem<MaterialLibrary>(world);
}

MaterialHandle MaterialLibrary::Get(std::string_view assetPath) {
    std::string key(assetPath);
    if (auto it = _cache.find(key); it != _cache.end()) return it->second;
    auto m = std::make_shared<Material>();
    m->name = key;
    std::string error;
    auto resolved = _world.content().Resolve(key, error);
    std::filesystem::path file = resolved ? *resolved += ".json" : std::filesystem::path(key);
    std::ifstream in;
    if (resolved) in.open(file);
    if (!resolved) {
        error = "material " + error;
    } else if (!in) {
        error = "material file not found";
    } else {
        std::stringstream ss;
        ss << in.rdbuf();
        auto j = nlohmann::json::parse(ss.str(), nullptr, false);
        if (j.is_discarded()) error = "not valid JSON";
        else error = readMaterial(j, *m);
    }
    if (!error.empty()) {
        Log::Error(file.string() + ": " + error);
        *m = Material{};
        m->name = key;
        m->color = Color(1, 0, 1, 1);
    }
    _cache[key] = m;
    return m;
}

MaterialHandle MaterialRef::resolve(World& world) {
    if (!handle) {
        if (!asset.empty()) {
            handle = MaterialLibrary::Of(world).Get(asset);
        } else {
            handle = std::make_shared<Material>(data);
        }
    }
    return handle;
}

void MaterialRef::Validate(World& world, Validation& v, const std::string& where) const {
    const Content& content = world.content();
    std::error_code ec;
    std::string error;
    if (!asset.empty()) {
        auto file = content.Resolve(asset, error);
        if (!file) v.Error(where + ".asset", error);
        else if (!std::filesystem::is_regular_file(*file += ".json", ec))
            v.Error(where + ".asset", "no material file " + asset + ".json");
    }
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

MaterialHandle Renderer::sharedMaterial() {
    if (_materials.empty()) return nullptr;
    return _materials[0].resolve(world());
}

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

void Renderer::setSharedMaterials(const std::vector<MaterialHandle>& list) {
    _materials.resize(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        _materials[i].handle = list[i];
        _materials[i].owner = nullptr;
    }
}

MaterialHandle Renderer::material() {
    if (_materials.empty()) _materials.emplace_back();
    MaterialRef& slot = _materials[0];
    if (slot.owner != this) {
        MaterialHandle shared = slot.resolve(world());
        slot.handle = std::make_shared<Material>(*shared);
        slot.handle->name = shared->name + " (instance)";
        slot.owner = this;
    }
    return slot.handle;
}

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

MaterialHandle Renderer::drawMaterial(size_t i) {
    if (i >= _materials.size()) return nullptr;
    return _materials[i].resolve(world());
}

}  // namespace engine
