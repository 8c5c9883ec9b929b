/*
 * Builds a scene's object tree from its file and swaps it in for the loaded scene, either at once
 * or over several frames. LoadScene runs build and activate in one call, while LoadSceneAsync only
 * queues a load that Update takes through the same two steps in separate passes. The SceneLoad is
 * shared with the caller, who reads its progress and can hold back activation.
 */
#include "platform/scene_manager.h"

#include "platform/content.h"
#include "platform/log.h"
#include "platform/world.h"

namespace engine {

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(const std::string& name) {
    auto l = std::make_shared<SceneLoad>();
    l->name = name;
    _loads.push_back(l);
    return l;
}

Object* SceneManager::build(const std::string& name) {
    std::vector<LoadError> errors;
    std::string pathError;
    Object* staged = nullptr;
    if (auto file = _world.content().Resolve("scenes/" + name, pathError, ".json"))
        staged = _world.content().BuildFile(*file, _world.assetRoot(), errors);
    else
        errors.push_back({"scenes/" + name, "", "", pathError});
    for (auto& e : errors) Log::Error(e.text());
    return staged;
}

bool SceneManager::LoadScene(const std::string& name) {
    SceneLoad l;
    l.name = name;
    l.staged = build(name);
    if (!l.staged) return false;
    return activate(l);
}

bool SceneManager::activate(SceneLoad& l) {
    // The old scene goes now, so that the new scene's creation steps don't meet it.
    std::vector<Object*> old;
    // Collected first, so that nothing is destroyed while the list of roots is being walked.
    for (auto& r : _world.roots())
        if (!r->dontDestroyOnLoadFlag()) old.push_back(r.get());
    for (Object* o : old) _world.DestroyImmediate(o);
    _world.setCurrentSceneName(l.name);
    _active = l.name;
    // The file's root is a holder: its children become the scene's roots.
    Object* staged = l.staged;
    l.staged = nullptr;
    while (staged->childCount() > 0) staged->child(0)->SetParent(nullptr, false);
    _world.DestroyImmediate(staged);
    l.progress = 1;
    l.isDone = true;
    return true;
}

void SceneManager::Update() {
    for (size_t i = 0; i < _loads.size(); ++i) {
        // Holds its own reference: if code run by a build or an activation queues another load,
        // _loads may reallocate. The loop re-reads size(), so such a load is visited in this same
        // pass.
        auto l = _loads[i];
        if (l->step == 0) {
            l->staged = build(l->name);
            // activate is not reached on failure, so the current scene stays loaded.
            if (!l->staged) {
                l->failed = true;
                l->isDone = true;
                _failed = l->name;
                continue;
            }
            l->progress = 0.9f;
            l->step = 1;
            continue;  // activation at the earliest in the next frame
        }
        if (l->step == 1 && l->allowSceneActivation) {
            activate(*l);
            l->step = 2;
        }
    }
    std::erase_if(_loads, [](const std::shared_ptr<SceneLoad>& l) { return l->isDone; });
}

}  // namespace engine
