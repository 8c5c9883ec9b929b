#include "app/ScriptPlayer.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/input.h"
#include "platform/json_text.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace {

using nlohmann::json;

bool ReadPoint(const json& v, engine::Vector2& out) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
    out = {v[0].get<float>(), v[1].get<float>()};
    return std::isfinite(out.x) && std::isfinite(out.y);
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
        if (step.frame < lastFrame) errors.push_back(at + ".frame: goes back from " + std::to_string(lastFrame));
        lastFrame = std::max(lastFrame, step.frame);
        int kinds = 0;
        for (const char* k : {"press", "drag", "release", "click", "quit"})
            if (s.contains(k)) ++kinds;
        if (kinds != 1) {
            errors.push_back(at + ": expected exactly one of press, drag, release, click, quit");
            continue;
        }
        for (auto& [key, value] : s.items())
            if (key != "frame" && key != "press" && key != "drag" && key != "release" && key != "click" &&
                key != "quit" && key != "optional")
                errors.push_back(at + "." + key + ": no such step field");
        if (s.contains("optional")) {
            if (!s["optional"].is_boolean()) errors.push_back(at + ".optional: expected true or false");
            else step.optional = s["optional"].get<bool>();
        }
        auto point = [&](const char* key, Step::Kind kind) {
            step.kind = kind;
            if (!ReadPoint(s[key], step.point)) errors.push_back(at + "." + key + ": expected [x, y] in screen pixels");
        };
        if (s.contains("press")) point("press", Step::Kind::Press);
        else if (s.contains("drag")) point("drag", Step::Kind::Drag);
        else if (s.contains("release")) point("release", Step::Kind::Release);
        else if (s.contains("click")) {
            step.kind = Step::Kind::Click;
            if (!s["click"].is_string() || s["click"].get<std::string>().empty())
                errors.push_back(at + ".click: expected an object path");
            else
                step.path = s["click"].get<std::string>();
        } else {
            step.kind = Step::Kind::Quit;
            if (!s["quit"].is_boolean() || !s["quit"].get<bool>()) errors.push_back(at + ".quit: expected true");
        }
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
    while (_next < _steps.size() && _steps[_next].frame <= frame) {
        const Step& s = _steps[_next];
        switch (s.kind) {
            case Step::Kind::Press: input.Press(s.point); break;
            case Step::Kind::Drag: input.Move(s.point); break;
            case Step::Kind::Release: input.Release(s.point); break;
            case Step::Kind::Click: Click(world, s, _next); break;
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
    if (!why && !rect) why = "the object is not a widget";
    if (why) {
        if (step.optional) engine::Log::Info(at + why + "; skipped");
        else engine::Log::Error(at + why);
        return;
    }
    engine::UiLayout(world);
    const engine::Rect r = rect->screenRect();
    const engine::Vector2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    // Through the input queue, like a tap of the mouse: the widget under that point takes it.
    engine::Input::Of(world).Tap(centre);
}
