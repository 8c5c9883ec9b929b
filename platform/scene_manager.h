// Scenes by name: content/scenes/<Name>.json. A background load builds the scene's tree
// inactive and holds activation until allowSceneActivation; activation destroys the roots of
// the scenes loaded before (except those kept across loads) and brings the new roots alive.
// Loads advance at the start of each frame (before the start step).
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class World;
class Object;

class SceneLoad {
public:
    float progress = 0;  // 0.9 while activation is held, 1 when done
    bool isDone = false;
    bool allowSceneActivation = true;
    bool failed = false;
    std::string name;

private:
    friend class SceneManager;
    Object* staged = nullptr;
    int step = 0;
};

class SceneManager {
public:
    explicit SceneManager(World& world) : _world(world) {}
    // Starts a background load; the tree is built at the next frame start.
    std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
    // Loads and activates at once (start-up and tests). False when the scene can't be loaded.
    bool LoadScene(const std::string& name);
    const std::string& activeScene() const { return _active; }
    // The name of the last scene whose background load failed (its errors were logged); empty
    // when none has.
    const std::string& failedScene() const { return _failed; }
    void Update();

private:
    bool activate(SceneLoad& load);
    // The tree of scenes/<name>.json under the asset holder; nullptr (errors logged) on failure.
    Object* build(const std::string& name);
    World& _world;
    std::string _active;
    std::string _failed;
    std::vector<std::shared_ptr<SceneLoad>> _loads;
};

}  // namespace engine
