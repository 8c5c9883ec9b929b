// Content loading: object trees from JSON under the content folder. Resources are addressed
// by path ("Levels/Level1" is content/Levels/Level1.json) and kept as inactive templates.
//
// File format (scenes, levels, templates alike), one object:
//   { "name", "tag", "layer", "active", "position", "rotation" (Euler degrees), "scale",
//     "components": [ { "type": "ClassName", "enabled": true, <designer fields> } ],
//     "children": [ ... ] }
// or a template placed by path, with overrides of its objects by path inside it:
//   { "template": "Characters/Hero", "name", "position", ..., 
//     "overrides": { "": { "Hero": { "speed": 12 } }, "Chest": { "active": false } } }
// Links are paths from the file's (or template's) root: "" is none, "." the root, "A/B" below
// it; a link to a component takes the first component of that class on the object.
// Load errors name the file, the object path and the field; a file with errors loads nothing.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class World;
class Object;
class Component;

struct LoadError {
    std::string file;
    std::string objectPath;
    std::string field;
    std::string message;
    std::string text() const;
};

// The file of a resource name inside the content folder: root / name, with extension appended.
// Names are relative paths that stay inside the folder: an empty or absolute name, one with a ".."
// part, or one whose real path (every link followed) lies outside the real path of root, is refused
// (nullopt) and error says why. Every resource kind (templates, scenes, materials, textures, clips,
// controllers, sounds) is opened through this, so that no content name can read a file outside root.
std::optional<std::filesystem::path> ResolveResource(const std::filesystem::path& root, std::string_view name,
                                                     std::string& error, std::string_view extension = {});
// True when the real path of file (links followed) lies inside the real path of root.
bool StaysInsideFolder(const std::filesystem::path& root, const std::filesystem::path& file);

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    template <class T>
    void Add() {
        _factories[std::string(T::kTypeName)] = [] { return std::make_unique<T>(); };
    }
    std::unique_ptr<Component> Create(std::string_view type) const;
    bool Has(std::string_view type) const { return _factories.count(std::string(type)) > 0; }
    std::vector<std::string> names() const;

private:
    std::map<std::string, Factory, std::less<>> _factories;
};

// Layer names and the layer collision matrix, from content/settings/layers.json when present.
class LayerTable {
public:
    LayerTable();
    int NameToLayer(std::string_view name) const;  // -1 when unknown
    std::string LayerToName(int layer) const;
    uint32_t GetMask(std::initializer_list<std::string_view> names) const;
    bool Collides(int a, int b) const { return (_matrix[a & 31] >> (b & 31)) & 1u; }
    // Every layer that layer a collides with, one bit each.
    uint32_t CollisionRow(int a) const { return _matrix[a & 31]; }
    void SetCollides(int a, int b, bool on);
    void Set(int layer, std::string name);
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;

private:
    std::string _names[32];
    uint32_t _matrix[32];
};

class Content {
public:
    explicit Content(World& world);
    ~Content();

    // Sets the folder and reads its settings/layers.json (when there is one); each bad entry is
    // logged, skipped and kept in settingsErrors() until the next setRoot.
    void setRoot(std::filesystem::path root);
    const std::vector<LoadError>& settingsErrors() const { return _settingsErrors; }
    const std::filesystem::path& root() const { return _root; }
    // ResolveResource under this content's root.
    std::optional<std::filesystem::path> Resolve(std::string_view name, std::string& error,
                                                 std::string_view extension = {}) const {
        return ResolveResource(_root, name, error, extension);
    }
    // Objects nest at most this deep in one file, and a file's JSON at most kMaxJsonDepth: deeper
    // input is refused with an error instead of running the loader (and the stack) that far.
    static constexpr int kMaxObjectDepth = 64;
    static constexpr int kMaxJsonDepth = 256;
    ComponentRegistry& registry() { return _registry; }
    LayerTable& layers() { return _layers; }

    // The template at a resource path, loaded once and kept inactive; nullptr when it is
    // missing or has errors (each logged with file, object path and field).
    Object* Load(std::string_view resourcePath);
    // Builds the tree of a file under parent (nullptr: a new scene root), with its creation
    // steps run if the place is active. Returns nullptr and fills errors on failure.
    Object* BuildFile(const std::filesystem::path& file, Object* parent, std::vector<LoadError>& errors);
    // Builds a tree from JSON text (tests, fuzzing); "where" names it in errors.
    Object* BuildText(std::string_view json, std::string_view where, Object* parent,
                      std::vector<LoadError>& errors);
    // Every error of the loaded templates since the last call.
    std::vector<LoadError> takeErrors();
    void clearCache();

    // A thing made from content files, made once per kind and key and then shared by every
    // caller that asks (one parsed controller for all the animators that name it). make()
    // returns a std::shared_ptr<const T>; a null one is kept too, so a failure is not retried.
    // Dropped with the other caches when the root changes.
    template <class T, class Make>
    std::shared_ptr<const T> Shared(const std::string& key, Make&& make) {
        auto [it, fresh] = _shared.try_emplace(std::string(typeid(T).name()) + '\n' + key);
        if (fresh) it->second = std::shared_ptr<const T>(make());
        return std::static_pointer_cast<const T>(it->second);
    }

    // For the loader: a parsed file, cached; and a tree built from JSON under parent.
    std::shared_ptr<const nlohmann::json> parsedFile(const std::filesystem::path& file, const std::string& name,
                                                     std::vector<LoadError>& errors);
    Object* buildTree(const nlohmann::json& j, const std::string& fileName, Object* parent,
                      std::vector<LoadError>& errors);

private:
    struct Impl;
    World& _world;
    std::filesystem::path _root;
    ComponentRegistry _registry;
    LayerTable _layers;
    std::vector<LoadError> _settingsErrors;
    std::unordered_map<std::string, std::shared_ptr<const void>> _shared;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
