/*
 * Turns a JSON script into a list of checked steps and feeds them to the world as pointer input,
 * frame by frame. Load reads the file and passes its text to Parse, which gathers the field errors
 * and returns a player only when there are none. BeforeFrame then walks the list with one cursor,
 * queuing presses, moves, releases and taps. A shot outlives its step: StartShot presses, and
 * StepShot moves the drag on later calls until it releases, so BeforeFrame has to be called for
 * each frame in rising order.
 */
#include "app/ScriptPlayer.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "characters/AimController.h"
#include "characters/Hero.h"
#include "core/flow/Level.h"
#include "core/flow/LevelManager.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/json_text.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace {

using nlohmann::json;

// Accepts exactly two finite numbers. The finite test comes after out is written, so out means
// nothing when this returns false; the callers record an error then, and Parse gives no player
// back.
bool ReadPoint(const json& v, engine::Vector2& out) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
    out = {v[0].get<float>(), v[1].get<float>()};
    return std::isfinite(out.x) && std::isfinite(out.y);
}

// How far from the aim anchor a shot's drag lands: far enough that a pixel of rounding turns the
// aim by well under a tenth of a degree.
constexpr float kDragPixels = 400.0f;

// Reads a "shoot" object into the step; adds one error per bad field.
void ReadShot(const json& v, ScriptPlayer::Step& step, const std::string& at, std::vector<std::string>& errors) {
    if (!v.is_object()) {
        errors.push_back(at + ": expected { \"at\": [x, y] or an object path, \"offset\", \"press\" }");
        return;
    }
    for (auto& [key, value] : v.items())
        if (key != "at" && key != "offset" && key != "press") errors.push_back(at + "." + key + ": no such shot field");
    if (!v.contains("at")) {
        errors.push_back(at + ".at: expected [x, y] in world units or an object path");
    } else if (v["at"].is_string() && !v["at"].get<std::string>().empty()) {
        // A path leaves target untouched, free to hold the offset. An empty string fails this
        // test, goes on to ReadPoint and is refused there as not being a list.
        step.path = v["at"].get<std::string>();
    } else if (!ReadPoint(v["at"], step.target)) {
        errors.push_back(at + ".at: expected [x, y] in world units or an object path");
    }
    // Has to come after "at" is read, since a non-empty path is what marks a shot at an object.
    // The offset is stored in target, which StepShot adds to the object's centre.
    if (v.contains("offset")) {
        engine::Vector2 offset;
        if (step.path.empty()) errors.push_back(at + ".offset: only a shot at an object takes an offset");
        else if (!ReadPoint(v["offset"], offset)) errors.push_back(at + ".offset: expected [x, y] in world units");
        else step.target = offset;
    }
    if (v.contains("press")) {
        if (v["press"].is_string() && v["press"].get<std::string>() == "hero") step.pressAtHero = true;
        else if (ReadPoint(v["press"], step.point)) step.pressAtHero = false;
        else errors.push_back(at + ".press: expected [x, y] in screen pixels or \"hero\"");
    }
}

// An object of the level being played, by its path from the level's root. Where names repeat
// (the level's inactive template of its objects beside the working copy) the active one wins.
engine::Object* FindInLevel(engine::World& world, const std::string& path) {
    auto* levels = Managers::LevelManager::Instance(world);
    Managers::Level* level = levels ? levels->currentLevel.get() : nullptr;
    engine::Object* cur = level ? &level->object() : nullptr;
    size_t start = 0;
    // Each pass resolves one part of the path: "Step/Top" finds the child Step first, then Top
    // beneath it. An empty path or a trailing slash gives an empty part, which matches only a
    // child with an empty name. A part without a match makes cur null and ends the search.
    while (cur && start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        engine::Object* next = nullptr;
        for (size_t i = 0; i < cur->childCount(); ++i) {
            engine::Object* c = cur->child(i);
            if (c->name() != part || c->destroyQueued()) continue;
            // The first active match wins at once; the first inactive one is kept only as a
            // fallback. The choice is final for this part: if the chosen child lacks the next
            // part, another child of the same name is not tried.
            if (c->activeSelf()) {
                next = c;
                break;
            }
            if (!next) next = c;
        }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return cur;
}

// The world point an object stands for: the centre of its collider's box, else its position.
engine::Vector2 CentreOf(const engine::Object& o) {
    if (auto* c = o.GetComponent<engine::Collider>()) {
        const engine::Vector3 centre = c->bounds().center;
        return {centre.x, centre.y};
    }
    const engine::Vector3 p = o.position();
    return {p.x, p.y};
}

// A quit does not use the pointer, so it is the one kind of step that may fall inside the frames
// of a shot.
bool IsPointerStep(const ScriptPlayer::Step& s) {
    return s.kind != ScriptPlayer::Step::Kind::Quit;
}

}  // namespace

std::optional<ScriptPlayer> ScriptPlayer::Load(const std::filesystem::path& file, std::string& error) {
    std::string text, readError;
    if (!engine::jsontext::ReadFile(file, text, readError)) {
        error = file.string() + ": the script can't be read: " + readError;
        return std::nullopt;
    }
    return Parse(text, file.string(), error);
}

std::optional<ScriptPlayer> ScriptPlayer::Parse(std::string_view text, const std::string& where,
                                                std::string& error) {
    json j;
    std::string parseError;
    if (!engine::jsontext::Parse(text, j, parseError)) {
        error = where + ": not valid JSON: " + parseError;
        return std::nullopt;
    }
    if (!j.is_object() || !j.contains("steps") || !j["steps"].is_array()) {
        error = where + ": steps: expected a list of steps";
        return std::nullopt;
    }
    ScriptPlayer player;
    player._where = where;
    std::vector<std::string> errors;
    long lastFrame = 0;
    std::optional<size_t> lastShot;  // the latest shot step, which holds the pointer for a while
    const json& steps = j["steps"];
    for (size_t i = 0; i < steps.size(); ++i) {
        const std::string at = "steps[" + std::to_string(i) + "]";
        const json& s = steps[i];
        if (!s.is_object()) {
            errors.push_back(at + ": expected an object");
            continue;
        }
        Step step;
        if (!s.contains("frame") || !s["frame"].is_number_integer() || s["frame"].get<long>() < 0) {
            errors.push_back(at + ".frame: expected a whole number of 0 or more");
            continue;
        }
        step.frame = s["frame"].get<long>();
        // Equal frames are allowed. lastFrame keeps the highest frame so far, not the latest:
        // after 30, 90 and 60, a step at 70 is also reported as going back from 90.
        if (step.frame < lastFrame) errors.push_back(at + ".frame: goes back from " + std::to_string(lastFrame));
        lastFrame = std::max(lastFrame, step.frame);
        int kinds = 0;
        for (const char* k : {"press", "drag", "release", "click", "shoot", "quit"})
            if (s.contains(k)) ++kinds;
        // The branches below rely on this: with exactly one kind present, their order does not
        // matter, and the last else can only be a quit.
        if (kinds != 1) {
            errors.push_back(at + ": expected exactly one of press, drag, release, click, shoot, quit");
            continue;
        }
        for (auto& [key, value] : s.items())
            if (key != "frame" && key != "press" && key != "drag" && key != "release" && key != "click" &&
                key != "shoot" && key != "quit" && key != "optional")
                errors.push_back(at + "." + key + ": no such step field");
        if (s.contains("optional")) {
            if (!s["optional"].is_boolean()) errors.push_back(at + ".optional: expected true or false");
            else step.optional = s["optional"].get<bool>();
        }
        auto point = [&](const char* key, Step::Kind kind) {
            step.kind = kind;
            if (!ReadPoint(s[key], step.point)) errors.push_back(at + "." + key + ": expected [x, y] in screen pixels");
        };
        // Each key is tested before it is read, because s is const and operator[] on a const JSON
        // object needs the key to exist.
        if (s.contains("press")) point("press", Step::Kind::Press);
        else if (s.contains("drag")) point("drag", Step::Kind::Drag);
        else if (s.contains("release")) point("release", Step::Kind::Release);
        else if (s.contains("click")) {
            step.kind = Step::Kind::Click;
            if (!s["click"].is_string() || s["click"].get<std::string>().empty())
                errors.push_back(at + ".click: expected an object path");
            else
                step.path = s["click"].get<std::string>();
        } else if (s.contains("shoot")) {
            step.kind = Step::Kind::Shoot;
            ReadShot(s["shoot"], step, at + ".shoot", errors);
        } else {
            step.kind = Step::Kind::Quit;
            if (!s["quit"].is_boolean() || !s["quit"].get<bool>()) errors.push_back(at + ".quit: expected true");
        }
        // A shot at frame 90 is released at frame 94, so a pointer step at 94 is still refused and
        // 95 is the first free frame. Checking the latest shot is enough, since frames may not go
        // down.
        if (lastShot && IsPointerStep(step) && step.frame <= player._steps[*lastShot].frame + ShotFrames)
            errors.push_back(at + ".frame: falls inside the shot of steps[" + std::to_string(*lastShot) +
                             "], which holds the pointer until frame " +
                             std::to_string(player._steps[*lastShot].frame + ShotFrames));
        // Taken before the push, so the size is the index this step is about to get.
        if (step.kind == Step::Kind::Shoot) lastShot = player._steps.size();
        player._steps.push_back(step);
    }
    if (!errors.empty()) {
        error.clear();
        for (auto& e : errors) error += (error.empty() ? "" : "\n") + where + ": " + e;
        return std::nullopt;
    }
    return player;
}

void ScriptPlayer::BeforeFrame(engine::World& world, long frame) {
    engine::Input& input = engine::Input::Of(world);
    // Runs before the due steps, so a shot started below gets only its press in this call and its
    // first drag in the next one. The index in _shot stays valid because the list does not change
    // after Parse.
    if (_shot) StepShot(world, frame);
    // Takes late steps too: if the first call is for frame 40, a step of frame 30 is played then.
    // Steps sharing a frame are all queued in one call.
    while (_next < _steps.size() && _steps[_next].frame <= frame) {
        const Step& s = _steps[_next];
        switch (s.kind) {
            case Step::Kind::Press: input.Press(s.point); break;
            case Step::Kind::Drag: input.Move(s.point); break;
            case Step::Kind::Release: input.Release(s.point); break;
            case Step::Kind::Click: Click(world, s, _next); break;
            case Step::Kind::Shoot: StartShot(world, s, _next); break;
            // Only sets the flag that quitRequested reports; other steps due in this frame are
            // still played.
            case Step::Kind::Quit: _quit = true; break;
        }
        ++_next;
    }
}

void ScriptPlayer::Click(engine::World& world, const Step& step, size_t index) {
    const std::string at = _where + ": steps[" + std::to_string(index) + "]: click \"" + step.path + "\": ";
    engine::Object* o = world.FindByPath(step.path);
    const char* why = nullptr;
    if (!o) why = "no object at this path";
    else if (!o->activeInHierarchy()) why = "the object is inactive";
    engine::RectTransform* rect = o ? o->GetComponentInParent<engine::RectTransform>() : nullptr;
    // The first reason found is the one reported. When why stays null, both o and rect are set,
    // which the code after the early return depends on.
    if (!why && !rect) why = "the object is not a widget";
    if (why) {
        if (step.optional) engine::Log::Info(at + why + "; skipped");
        else engine::Log::Error(at + why);
        return;
    }
    // The layout runs before the rectangle is read, since the tap lands on the point worked out
    // from it. A rectangle at (100, 200) that is 80 wide and 40 high is tapped at (140, 220).
    engine::UiLayout(world);
    const engine::Rect r = rect->screenRect();
    const engine::Vector2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    // Through the input queue, like a tap of the mouse: the widget under that point takes it.
    engine::Input::Of(world).Tap(centre);
}

std::string ScriptPlayer::StepName(size_t index) const {
    return _where + ": steps[" + std::to_string(index) + "]";
}

void ScriptPlayer::StartShot(engine::World& world, const Step& step, size_t index) {
    auto* levels = Managers::LevelManager::Instance(world);
    Characters::Hero* hero = levels ? levels->currentHero.get() : nullptr;
    engine::Camera* camera = engine::Camera::main(world);
    const char* why = nullptr;
    // Hero, camera and target are tested before the press, so a shot that can't start leaves _shot
    // empty and the pointer free. The object found here is not kept; StepShot looks it up again by
    // its path.
    if (!hero) why = "no hero in the level";
    else if (!camera) why = "no main camera";
    else if (!step.path.empty() && !FindInLevel(world, step.path)) why = "no such object in the level";
    if (why) {
        const std::string at = StepName(index) + ": shoot" + (step.path.empty() ? "" : " \"" + step.path + "\"");
        if (step.optional) engine::Log::Info(at + ": " + why + "; skipped");
        else engine::Log::Error(at + ": " + why);
        return;
    }
    engine::Vector2 press = step.point;
    if (step.pressAtHero) {
        // The press point is worked out once, from where the chest is on screen now; it does not
        // follow the hero afterwards.
        const engine::Vector3 s = camera->WorldToScreenPoint(hero->chestPosition());
        press = {s.x, s.y};
    }
    engine::Input::Of(world).Press(press);
    _shot = index;
    // The drag point starts at the press point, so the release has a place to land even if no drag
    // is ever worked out.
    _shotPress = _shotDrag = press;
}

void ScriptPlayer::StepShot(engine::World& world, long frame) {
    const Step& step = _steps[*_shot];
    engine::Input& input = engine::Input::Of(world);
    // Tested before the early returns below, so the pointer is let go even when the hero or the
    // target has vanished. For a shot at frame 90, the moves come at 91, 92 and 93, and the
    // release at 94 uses the last drag point.
    if (frame - step.frame >= ShotFrames) {
        input.Release(_shotDrag);
        _shot.reset();
        return;
    }
    // Live each frame: the hero, the camera and a moving target may all have moved.
    auto* levels = Managers::LevelManager::Instance(world);
    Characters::Hero* hero = levels ? levels->currentHero.get() : nullptr;
    // Without a hero, or without the target object below, no move is queued in this frame and the
    // last drag point stands; the shot still runs on to its release.
    if (!hero) return;
    engine::Vector2 target = step.target;
    if (!step.path.empty()) {
        engine::Object* o = FindInLevel(world, step.path);
        if (!o) return;
        target = CentreOf(*o) + step.target;
    }
    const engine::Vector3 chest = hero->chestPosition();
    engine::Vector2 dir{target.x - chest.x, target.y - chest.y};
    const float length = dir.magnitude();
    // A target right on the chest gives no usable direction, and dividing by a length near zero
    // must be avoided. The zero vector puts the drag on the anchor itself.
    dir = length > 1e-5f ? engine::Vector2{dir.x / length, dir.y / length} : engine::Vector2{0, 0};
    // Aiming measures the drag from its own anchor (the press point moved toward the hero), and
    // screen directions are world directions in this room: so the drag goes from that anchor
    // along the world direction from the chest to the target.
    auto* aim = AimController::Instance(world);
    // Until aiming has begun, or when there is no aim controller, the press point serves as the
    // anchor.
    const engine::Vector2 anchor = aim && aim->IsAiming() ? aim->anchorPos() : _shotPress;
    // With the chest at (1, 1) and the target at (4, 5), the difference (3, 4) has length 5, so
    // dir is (0.6, 0.8) and the drag lands 240 and 320 pixels from the anchor.
    _shotDrag = anchor + dir * kDragPixels;
    input.Move(_shotDrag);
}
