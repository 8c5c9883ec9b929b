// Reading animator controllers and their clips from JSON; every error names the file and field.
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/animation.h"
#include "platform/content.h"
#include "platform/json_text.h"

namespace engine {
namespace {

using json = nlohmann::json;

struct Reader {
    std::string where;
    // A reference to the caller's list, so readers for the controller and for separate clip files
    // add to the same one. That list must outlive the reader.
    std::vector<std::string>& errors;
    void fail(const std::string& field, const std::string& message) {
        // Gives text such as "walk.json: clip.name: expected a non-empty text"; an empty field
        // leaves out the middle part.
        errors.push_back(where + ": " + (field.empty() ? message : field + ": " + message));
    }
};

bool finiteNumbers(const json& a, size_t from) {
    // The type is tested first because reading a number from a text value would throw. A range
    // without elements passes.
    for (size_t i = from; i < a.size(); ++i)
        if (!a[i].is_number() || !std::isfinite(a[i].get<double>())) return false;
    return true;
}

// Keys of one kind: [[t, ...values], ...], times rising within [0, length].
template <class Key, class Make>
void readKeys(const json& j, const std::string& field, float length, std::vector<Key>& out, Reader& r,
              size_t minValues, size_t maxValues, const char* shape, Make make) {
    if (!j.is_array()) {
        r.fail(field, std::string("expected a list of ") + shape);
        return;
    }
    // Lies below every accepted time, so a first key at 0 passes the rising test.
    float last = -1;
    for (size_t i = 0; i < j.size(); ++i) {
        const json& k = j[i];
        std::string f = field + "[" + std::to_string(i) + "]";
        // The time takes one place before the values: a rotation key has four or five elements, a
        // position key exactly four. Once this test has passed, the elements can be read as
        // numbers.
        if (!k.is_array() || k.size() < 1 + minValues || k.size() > 1 + maxValues || !finiteNumbers(k, 0)) {
            r.fail(f, std::string("expected ") + shape);
            // A bad key is skipped rather than ending the loop, so one pass reports the faults of
            // the whole list. Nothing incomplete gets out, because Parse() returns null once an
            // error has been added.
            continue;
        }
        float t = k[0].get<float>();
        // The small tolerance admits a last key whose time was rounded slightly past the length,
        // such as 1.33335 in a clip of 1.3333 s.
        if (t < 0 || t > length + 1e-4f) {
            r.fail(f, "key time " + std::to_string(t) + " lies outside the clip (0 to " + std::to_string(length) +
                          " s)");
            continue;
        }
        // Equal times are refused as well. The binary search in findSegment() needs sorted keys,
        // and a segment needs a span to divide by. A refused key leaves last unchanged, so the
        // next one is compared with the last key that was kept.
        if (t <= last) {
            r.fail(f, "key times must rise");
            continue;
        }
        last = t;
        out.push_back(make(t, k));
    }
}

// Reports through r and returns nothing, so after an early return the clip may be only partly
// filled. The caller tells a clip without a usable name by its empty name.
void readClip(const json& j, const std::string& field, AnimationClip& clip, Reader& r) {
    if (!j.is_object()) {
        r.fail(field, "expected a clip object or a clip resource path");
        return;
    }
    static const char* const kKeys[] = {"name", "length", "loop", "interpolation", "bones"};
    for (auto& [k, v] : j.items()) {
        // Unknown keys are reported, so that a misspelt "loop" is not silently ignored.
        bool known = false;
        for (const char* n : kKeys) known = known || k == n;
        if (!known) r.fail(field + "." + k, "no such clip key");
    }
    // The name comes first because later messages quote it.
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty()) {
        r.fail(field + ".name", "expected a non-empty text");
        return;
    }
    clip.name = j["name"].get<std::string>();
    std::string f = field + " (\"" + clip.name + "\")";
    // The length must be settled before the bones are read, since readKeys() checks every key time
    // against it. Zero is refused, so a clip that loads has time to divide by and wrap around.
    if (!j.contains("length") || !j["length"].is_number() || !std::isfinite(j["length"].get<double>()) ||
        j["length"].get<double>() <= 0) {
        r.fail(f + ".length", "expected a number of seconds above 0");
        return;
    }
    clip.length = j["length"].get<float>();
    // Without this key the clip keeps the default of its type; the same holds for the
    // interpolation below.
    if (j.contains("loop")) {
        if (j["loop"].is_boolean()) clip.loop = j["loop"].get<bool>();
        else r.fail(f + ".loop", "expected true or false");
    }
    if (j.contains("interpolation")) {
        // A value that is not text ends in the same error as an unknown word.
        std::string mode = j["interpolation"].is_string() ? j["interpolation"].get<std::string>() : "";
        if (mode == "smooth") clip.interpolation = ClipInterpolation::Smooth;
        else if (mode == "linear") clip.interpolation = ClipInterpolation::Linear;
        else r.fail(f + ".interpolation", "expected \"smooth\" or \"linear\"");
    }
    // A clip without bones is valid: it still has a name and a length, so a state can use it.
    if (!j.contains("bones")) return;
    if (!j["bones"].is_object()) {
        r.fail(f + ".bones", "expected an object of bone names");
        return;
    }
    for (auto& [bone, tj] : j["bones"].items()) {
        std::string bf = f + ".bones." + bone;
        if (!tj.is_object()) {
            r.fail(bf, "expected { \"rotation\": [...], \"position\": [...] }");
            continue;
        }
        BoneTrack track;
        track.bone = bone;
        // Either kind of key may be absent. Its list then stays empty, the matching Sample
        // function returns false, and the animator keeps the rest value for it.
        for (auto& [k, v] : tj.items()) {
            if (k == "rotation") {
                readKeys(v, bf + ".rotation", clip.length, track.rotations, r, 3, 4,
                         "[time, x, y, z] (Euler degrees) or [time, x, y, z, w]", [](float t, const json& a) {
                             // The array's size includes the time, so five elements mean a
                             // quaternion and four mean Euler angles: [0, 0, 90, 0] is 90 degrees
                             // about y at time 0. Quaternions are normalised because values
                             // written with few decimals are rarely of exact unit length.
                             Quaternion q = a.size() == 5 ? Quaternion(a[1].get<float>(), a[2].get<float>(),
                                                                       a[3].get<float>(), a[4].get<float>())
                                                                .normalized()
                                                          : Quaternion::Euler(a[1].get<float>(), a[2].get<float>(),
                                                                              a[3].get<float>());
                             return BoneTrack::RotationKey{t, q};
                         });
            } else if (k == "position") {
                readKeys(v, bf + ".position", clip.length, track.positions, r, 3, 3, "[time, x, y, z]",
                         [](float t, const json& a) {
                             return BoneTrack::PositionKey{
                                 t, Vector3(a[1].get<float>(), a[2].get<float>(), a[3].get<float>())};
                         });
            } else {
                r.fail(bf + "." + k, "no such track key (rotation, position)");
            }
        }
        clip.tracks.push_back(std::move(track));
    }
}

}  // namespace

// Returns null on failure, with the reason added to errors. The resource is named without its
// extension.
std::shared_ptr<const AnimatorController> AnimatorController::LoadFile(const std::filesystem::path& contentRoot,
                                                                       std::string_view resource,
                                                                       std::vector<std::string>& errors) {
    const std::string name = std::string(resource) + ".json";
    std::string error;
    auto file = ResolveResource(contentRoot, resource, error, ".json");
    if (!file) {
        errors.push_back(error);
        return nullptr;
    }
    std::string text;
    switch (jsontext::ReadRegularFile(*file, text, error)) {
        case jsontext::FileRead::Ok: break;
        // A missing file gets its own message, while a refused one passes on the reason given by
        // the reader.
        case jsontext::FileRead::Missing: errors.push_back("no controller file '" + name + "'"); return nullptr;
        case jsontext::FileRead::Refused: errors.push_back("controller file '" + name + "': " + error); return nullptr;
    }
    // The name becomes both the prefix of the error messages and the controller's source, which
    // Animator quotes when a state is not found.
    return Parse(text, name, errors, contentRoot);
}

// The result is all or nothing: reading goes on past most faults to collect them, but a single
// error makes it null.
std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view text, std::string_view where,
                                                                    std::vector<std::string>& errors,
                                                                    const std::filesystem::path& contentRoot) {
    // The list may already hold the caller's entries, so only growth beyond this count is a
    // failure here. With 2 before and 3 after, the result is null; with 2 and 2, the controller is
    // returned.
    size_t before = errors.size();
    Reader r{std::string(where), errors};
    json j;
    std::string parseError;
    if (!jsontext::Parse(text, j, parseError)) {
        r.fail("", "not valid JSON: " + parseError);
        return nullptr;
    }
    if (!j.is_object()) {
        r.fail("", "not a JSON object");
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    c->source = std::string(where);
    for (auto& [k, v] : j.items())
        if (k != "defaultState" && k != "states" && k != "clips") r.fail(k, "no such controller key");

    // Clips are read before states, whatever their order in the JSON, because states refer to
    // clips by index.
    if (j.contains("clips")) {
        if (!j["clips"].is_array()) r.fail("clips", "expected a list");
        else
            for (size_t i = 0; i < j["clips"].size(); ++i) {
                const json& cj = j["clips"][i];
                std::string f = "clips[" + std::to_string(i) + "]";
                AnimationClip clip;
                if (cj.is_string()) {
                    // A clip kept in a file of its own, by resource path.
                    std::string res = cj.get<std::string>();
                    std::string pathError;
                    auto resolved = ResolveResource(contentRoot, res, pathError, ".json");
                    if (!resolved) {
                        r.fail(f, pathError);
                        continue;
                    }
                    std::string clipText, readError;
                    const jsontext::FileRead read = jsontext::ReadRegularFile(*resolved, clipText, readError);
                    if (read == jsontext::FileRead::Missing) {
                        r.fail(f, "clip file '" + res + ".json' not found");
                        continue;
                    }
                    if (read == jsontext::FileRead::Refused) {
                        r.fail(f, "clip file '" + res + ".json': " + readError);
                        continue;
                    }
                    json file;
                    // Messages about the contents of a separate clip file begin with that file's
                    // name. They still go to the shared list, so they make the whole controller
                    // fail.
                    Reader fr{res + ".json", errors};
                    if (!jsontext::Parse(clipText, file, readError)) {
                        fr.fail("", "not valid JSON: " + readError);
                        continue;
                    }
                    readClip(file, "clip", clip, fr);
                } else {
                    readClip(cj, f, clip, r);
                }
                // readClip() has already reported the missing name. A clip that has a name but
                // failed later is still added, so states that use it do not cause a second,
                // misleading error.
                if (clip.name.empty()) continue;
                // Names must be unique because lookups return the first match. The duplicate is
                // still added, but the recorded error keeps the controller from being returned.
                if (c->FindClip(clip.name)) r.fail(f, "a second clip named \"" + clip.name + "\"");
                // Adding a clip may move the earlier ones in memory, which is why states keep an
                // index rather than a pointer.
                c->clips.push_back(std::move(clip));
            }
    }

    // A duplicate is reported and not added; f is the place in the JSON that the message names.
    auto addState = [&](std::string name, int clip, const std::string& f) {
        if (c->FindState(name)) {
            r.fail(f, "a second state named \"" + name + "\"");
            return;
        }
        c->states.push_back({std::move(name), clip});
    };
    auto clipIndex = [&](std::string_view name) {
        for (size_t i = 0; i < c->clips.size(); ++i)
            if (c->clips[i].name == name) return static_cast<int>(i);
        // States store -1 for "no clip", and Animator::startState() tests for it before indexing.
        return -1;
    };
    if (j.contains("states")) {
        if (!j["states"].is_array()) r.fail("states", "expected a list");
        else
            for (size_t i = 0; i < j["states"].size(); ++i) {
                const json& sj = j["states"][i];
                std::string f = "states[" + std::to_string(i) + "]";
                // The short form takes the clip of the same name. If there is none, the state is
                // still valid without a clip, and its bones go to their rest pose.
                if (sj.is_string() && !sj.get<std::string>().empty()) {
                    std::string n = sj.get<std::string>();
                    addState(n, clipIndex(n), f);
                } else if (sj.is_object() && sj.contains("name") && sj["name"].is_string() &&
                           !sj["name"].get<std::string>().empty()) {
                    int clip = -1;
                    // An explicit clip name must exist, and an empty one asks for a state without
                    // a clip. With the key left out, the state's own name is tried, and finding no
                    // clip by that name is not an error.
                    if (sj.contains("clip")) {
                        if (!sj["clip"].is_string()) {
                            r.fail(f + ".clip", "expected a clip name or \"\"");
                            continue;
                        }
                        std::string cn = sj["clip"].get<std::string>();
                        if (!cn.empty()) {
                            clip = clipIndex(cn);
                            if (clip < 0) r.fail(f + ".clip", "no clip named \"" + cn + "\"");
                        }
                    } else {
                        clip = clipIndex(sj["name"].get<std::string>());
                    }
                    for (auto& [k, v] : sj.items())
                        if (k != "name" && k != "clip") r.fail(f + "." + k, "no such state key");
                    // Runs even when the clip name was not found, so a defaultState naming this
                    // state is not reported as unknown too.
                    addState(sj["name"].get<std::string>(), clip, f);
                } else {
                    r.fail(f, "expected a state name or { \"name\", \"clip\" }");
                }
            }
    } else {
        // Without a list of states, each clip becomes a state of the same name: clips "walk" and
        // "run" give {"walk", 0} and {"run", 1}. An empty list under "states" does not do this and
        // leaves the controller without states.
        for (size_t i = 0; i < c->clips.size(); ++i) c->states.push_back({c->clips[i].name, static_cast<int>(i)});
    }

    if (j.contains("defaultState")) {
        if (!j["defaultState"].is_string()) r.fail("defaultState", "expected a state name");
        else {
            c->defaultState = j["defaultState"].get<std::string>();
            // Checked last because it needs the finished list of states. An empty name is allowed
            // and means that Animator starts no state by itself.
            if (!c->defaultState.empty() && !c->FindState(c->defaultState))
                r.fail("defaultState", "no state named \"" + c->defaultState + "\"");
        }
    }
    if (errors.size() > before) return nullptr;
    return c;
}

}  // namespace engine
