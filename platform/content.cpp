/*
 * Turns JSON content into trees of objects in a World. Load and BuildFile parse a file and
 * BuildText parses a string; all three end in buildTree, where buildObject walks objects,
 * components and children and goes through buildTemplateInstance for placed templates. Links
 * between objects are just collected in the BuildContext during that walk and are set by
 * resolveRefs once the whole tree stands. Errors are gathered rather than stopping at the first,
 * and a tree that raised one is destroyed, so the caller gets a full tree or null. setRoot drops
 * the caches and reads the layer names that placements look up.
 */
#include "platform/content.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <set>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_map>

#include "platform/json_text.h"
#include "platform/log.h"
#include "platform/world.h"

namespace engine {

using json = nlohmann::json;

// Empty parts are left out, so the text grows with what is known: "levels/a.json: not valid JSON:
// ..." for a whole file, "levels/a.json: object 'Door/Handle': field 'Mover.speed': expected a
// number" for one field.
std::string LoadError::text() const {
    std::string s = file;
    if (!objectPath.empty()) s += ": object '" + objectPath + "'";
    if (!field.empty()) s += ": field '" + field + "'";
    return s + ": " + message;
}

// Compares the two real paths part by part, not as strings: with the root /game/content, the file
// /game/content2/a.json fails at "content2", though its text begins with the root's. When the file
// system reports an error the answer is false, so a path that cannot be worked out counts as
// outside.
bool StaysInsideFolder(const std::filesystem::path& root, const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The real paths, links followed as far as they lead (a part that is not there yet is taken by
    // its name): a link inside the folder to a file or folder outside it leaves the folder.
    const fs::path realRoot = fs::weakly_canonical(root.empty() ? fs::path(".") : root, ec);
    if (ec) return false;
    const fs::path real = fs::weakly_canonical(file, ec);
    if (ec) return false;
    auto r = realRoot.begin(), f = real.begin();
    for (; r != realRoot.end(); ++r, ++f) {
        if (r->empty()) continue;  // a trailing separator
        if (f == real.end() || *r != *f) return false;
    }
    return true;
}

// Turns a resource name into a path under root, or sets error and returns nothing. The checks on
// the text come first and need no disk; the check on the real path comes last, since it needs the
// joined path with its extension.
std::optional<std::filesystem::path> ResolveResource(const std::filesystem::path& root, std::string_view name,
                                                     std::string& error, std::string_view extension) {
    if (name.empty()) {
        error = "an empty resource name";
        return std::nullopt;
    }
    const std::string text(name);
    // A std::string may hold a NUL in its middle, but system calls that take C strings stop at it,
    // so the file opened could differ from the name checked. The message shows just the part
    // before the NUL.
    if (text.find('\0') != std::string::npos) {
        error = "'" + text.substr(0, text.find('\0')) + "...': a resource name with a NUL character";
        return std::nullopt;
    }
    const std::filesystem::path rel(text);
    // has_root_path also catches names that are not absolute but still replace part of root when
    // joined with "/", such as "C:x" on Windows.
    if (rel.is_absolute() || rel.has_root_path()) {
        error = "'" + text + "': an absolute path; resource names are relative to the content folder";
        return std::nullopt;
    }
    // Refused wherever it stands, even in "a/../b", which would end up inside the folder again.
    for (const auto& part : rel)
        if (part == "..") {
            error = "'" + text + "': leaves the content folder ('..' is refused)";
            return std::nullopt;
        }
    std::filesystem::path file = root / rel;
    // Appends to the last part without a separator and without replacing a suffix: "Pieces/Step"
    // becomes "Pieces/Step.json", and "a.b" becomes "a.b.json".
    file += std::string(extension);
    if (!StaysInsideFolder(root, file)) {
        error = "'" + text + "': leads out of the content folder (through a link)";
        return std::nullopt;
    }
    return file;
}

// Makes a new component from the factory registered under type. An unknown type gives null, which
// addComponents reports as an error of the content.
std::unique_ptr<Component> ComponentRegistry::Create(std::string_view type) const {
    auto it = _factories.find(type);
    return it == _factories.end() ? nullptr : it->second();
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    for (auto& [k, v] : _factories) out.push_back(k);
    return out;
}

// ---- layers ----

LayerTable::LayerTable() {
    // One row of 32 bits for each layer, bit b of row a saying that a and b collide. All bits set
    // means that everything collides until SetCollides clears a pair.
    for (auto& m : _matrix) m = 0xffffffffu;
    _names[0] = "Default";
    _names[1] = "TransparentFX";
    _names[2] = "IgnoreRaycast";
    _names[4] = "Water";
    _names[5] = "UI";
    _names[8] = "Wall";
    _names[9] = "Dead";
}

// Returns the lowest layer with this name, or -1. Unnamed layers are passed over, so an empty name
// gives -1 instead of the first free layer (3, with the default names).
int LayerTable::NameToLayer(std::string_view name) const {
    for (int i = 0; i < 32; ++i)
        if (!_names[i].empty() && _names[i] == name) return i;
    return -1;
}
std::string LayerTable::LayerToName(int layer) const { return (layer >= 0 && layer < 32) ? _names[layer] : ""; }
// Ors together one bit for each known name; unknown names add nothing and raise no error. With the
// default names, "Default" and "Water" give 1 | 16 = 17.
uint32_t LayerTable::GetMask(std::initializer_list<std::string_view> names) const {
    uint32_t m = 0;
    for (auto n : names) {
        int l = NameToLayer(n);
        if (l >= 0) m |= 1u << l;
    }
    return m;
}
// Writes both rows, so the matrix stays symmetric and either layer's row gives the same answer.
// SetCollides(8, 9, false) clears bit 9 of row 8 and bit 8 of row 9. Numbers are cut to their low
// five bits, which keeps the index and the shift within 0 to 31: 32 acts as layer 0.
void LayerTable::SetCollides(int a, int b, bool on) {
    if (on) {
        _matrix[a & 31] |= 1u << (b & 31);
        _matrix[b & 31] |= 1u << (a & 31);
    } else {
        _matrix[a & 31] &= ~(1u << (b & 31));
        _matrix[b & 31] &= ~(1u << (a & 31));
    }
}
void LayerTable::Set(int layer, std::string name) {
    if (layer >= 0 && layer < 32) _names[layer] = std::move(name);
}

// ---- loading ----

namespace {

// A link read from JSON but not yet set. The target may stand later in the file than the component
// that names it, so the path waits here until the tree is built. ref points straight at the
// component's field, which therefore must keep its address until resolveRefs has run.
struct PendingRef {
    RefBase* ref;
    std::string path;
    // The object that path starts from: the root of the tree, or of the template, in which the
    // component was listed. A link inside a template thus means the same wherever the template is
    // placed.
    Object* scope;
    RefKind kind;
    LoadError where;
};

// State shared by one whole build, from buildTree down through nested templates. errors is the
// caller's own list, and file is the name put in messages; buildTemplateInstance changes file and
// templateStack for the time of the inner build and puts them back.
struct BuildContext {
    World& world;
    Content& content;
    std::vector<LoadError>& errors;
    std::vector<PendingRef> refs;
    std::vector<std::string> templateStack;
    std::string file;
    int depth = 0;  // objects above the one being built, templates included
};

std::string joinPath(const std::string& a, const std::string& b) { return a.empty() ? b : a + "/" + b; }

// A text key of an object, or fallback when it is missing or not a text (the caller reports that).
std::string textOr(const json& j, const char* key, const std::string& fallback) {
    if (!j.is_object()) return fallback;
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// Reads exactly n finite numbers; a shorter or longer list is refused. On failure out may already
// hold the first few values, so callers read into a local array and copy it to the field after
// success.
bool readFloats(const json& j, float* out, size_t n) {
    if (j.is_number() && n == 1) {
        out[0] = j.get<float>();
        return std::isfinite(out[0]);
    }
    if (!j.is_array() || j.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
        if (!std::isfinite(out[i])) return false;
    }
    return true;
}

// Reads designer fields from a JSON object; every key must name a field.
class JsonReader final : public FieldVisitor {
public:
    JsonReader(const json& j, BuildContext& ctx, Object* scope, LoadError where)
        : _j(j), _ctx(ctx), _scope(scope), _where(std::move(where)) {}

    void onBool(const char* n, bool& v) override {
        if (auto* x = take(n)) {
            if (x->is_boolean()) v = x->get<bool>();
            else fail(n, "expected true or false");
        }
    }
    void onInt(const char* n, int& v) override {
        if (auto* x = take(n)) {
            // The range is tested before the cast, since a larger number would lose its high bits:
            // 4294967297 would become 1 without a message.
            if (x->is_number_integer() && fitsInt(*x)) v = static_cast<int>(x->get<int64_t>());
            else fail(n, "expected a whole number from -2147483648 to 2147483647");
        }
    }
    void onFloat(const char* n, float& v) override {
        if (auto* x = take(n)) {
            // The test is made on the float, because a number that is finite as a double can be
            // too large for a float: 1e300 is refused here and accepted by onDouble.
            if (x->is_number() && std::isfinite(x->get<float>())) v = x->get<float>();
            else fail(n, "expected a number");
        }
    }
    void onDouble(const char* n, double& v) override {
        if (auto* x = take(n)) {
            if (x->is_number()) v = x->get<double>();
            else fail(n, "expected a number");
        }
    }
    void onString(const char* n, std::string& v) override {
        if (auto* x = take(n)) {
            if (x->is_string()) v = x->get<std::string>();
            else fail(n, "expected a text");
        }
    }
    void onVector2(const char* n, Vector2& v) override {
        if (auto* x = take(n)) {
            float f[2];
            if (readFloats(*x, f, 2)) v = {f[0], f[1]};
            else fail(n, "expected [x, y]");
        }
    }
    void onVector3(const char* n, Vector3& v) override {
        if (auto* x = take(n)) {
            float f[3];
            if (readFloats(*x, f, 3)) v = {f[0], f[1], f[2]};
            else fail(n, "expected [x, y, z]");
        }
    }
    void onColor(const char* n, Color& v) override {
        if (auto* x = take(n)) {
            float f[4] = {1, 1, 1, 1};
            // Three numbers mean an opaque color, so alpha is set to 1. The length is tested
            // first, so that a list of three with a bad entry falls through to the message at the
            // end.
            if (x->is_array() && x->size() == 3 && readFloats(*x, f, 3)) v = {f[0], f[1], f[2], 1};
            else if (readFloats(*x, f, 4)) v = {f[0], f[1], f[2], f[3]};
            else if (x->is_string() && parseHex(x->get<std::string>(), v)) {
            } else fail(n, "expected [r, g, b, a] or \"#rrggbb\"");
        }
    }
    void onEnum(const char* n, int& v, std::span<const char* const> names) override {
        if (auto* x = take(n)) {
            // A number names the member by its place in the list of names.
            if (x->is_number_integer() && fitsInt(*x) &&
                (names.empty() || (x->get<int64_t>() >= 0 && x->get<int64_t>() < static_cast<int64_t>(names.size())))) {
                v = static_cast<int>(x->get<int64_t>());
                return;
            }
            if (x->is_string()) {
                std::string s = x->get<std::string>();
                for (size_t i = 0; i < names.size(); ++i)
                    if (s == names[i]) {
                        v = static_cast<int>(i);
                        return;
                    }
            }
            std::string allowed;
            for (auto* nm : names) allowed += std::string(allowed.empty() ? "" : ", ") + nm;
            fail(n, "expected one of: " + (allowed.empty() ? std::string("a whole number") : allowed));
        }
    }
    void onRef(const char* n, RefBase& v, const RefKind& kind) override {
        if (auto* x = take(n)) {
            // Null and the empty text both mean "no link": the field keeps what it has, and
            // nothing is left for resolveRefs to look for.
            if (x->is_null()) return;
            if (!x->is_string()) {
                fail(n, "expected a path to an object");
                return;
            }
            std::string p = x->get<std::string>();
            if (p.empty()) return;
            LoadError w = _where;
            w.field = fieldName(n);
            // Nothing is looked up yet. The error place is stored with the link, since by the time
            // resolveRefs finds a path without an object, this reader is gone.
            _ctx.refs.push_back({&v, p, _scope, kind, w});
        }
    }
    void onList(const char* n, ListAccess& l) override {
        if (auto* x = take(n)) {
            if (!x->is_array()) {
                fail(n, "expected a list");
                return;
            }
            // Sized once, before the first element is read. A later resize could move the elements
            // and leave the addresses stored by onRef pointing at freed memory.
            l.resize(x->size());
            for (size_t i = 0; i < x->size(); ++i) {
                // An element has no key of its own, so it is wrapped in an object under the empty
                // key. A visit with an empty name then finds it through take, and fieldName gives
                // the prefix alone, such as "Path.points[2]".
                json wrap = json::object({{"", (*x)[i]}});
                LoadError w = _where;
                w.field = fieldName(n) + "[" + std::to_string(i) + "]";
                JsonReader sub(wrap, _ctx, _scope, w);
                sub._prefix = w.field;
                l.visitElement(i, sub);
                // Links inside list elements point into the vector; resolve them later by
                // address, which stays stable once the list is sized.
            }
        }
    }
    void onStruct(const char* n, StructAccess& s) override {
        if (auto* x = take(n)) {
            if (!x->is_object()) {
                fail(n, "expected an object");
                return;
            }
            LoadError w = _where;
            w.field = fieldName(n);
            JsonReader sub(*x, _ctx, _scope, w);
            sub._prefix = w.field;
            s.visitFields(sub);
            // The nested object gets its own check for unknown keys, because the outer reader's
            // check sees just the key of the struct as a whole.
            sub.finish();
        }
    }

    // Reports keys that name no field.
    void finish() {
        if (!_j.is_object()) return;
        for (auto& [k, v] : _j.items()) {
            if (k == "type" || k == "enabled" || _seen.count(k)) continue;
            fail(k.c_str(), "no such field");
        }
    }

    // Put before field names in messages, so that nested readers build up a full place: "Mover",
    // then "Mover.path", then "Mover.path.speed".
    std::string _prefix;

private:
    std::string fieldName(const char* n) const {
        if (!n || !*n) return _prefix;
        return _prefix.empty() ? n : _prefix + "." + n;
    }
    // Notes the key as known even when the JSON lacks it, then returns its value or null. On null
    // the visiting methods do nothing, so a field that the content leaves out keeps the value its
    // component started with.
    const json* take(const char* n) {
        std::string key = n ? n : "";
        _seen.insert(key);
        if (!_j.is_object()) return nullptr;
        auto it = _j.find(key);
        return it == _j.end() ? nullptr : &*it;
    }
    // Adds an error and goes on. The field keeps its old value, but buildTree counts the error and
    // later drops the whole tree.
    void fail(const char* n, std::string msg) {
        LoadError e = _where;
        e.field = fieldName(n);
        e.message = std::move(msg);
        _ctx.errors.push_back(std::move(e));
    }
    static bool fitsInt(const json& x) {
        // Unsigned values are tested as unsigned first: read as int64_t, 18446744073709551615
        // would turn into -1 and pass the range test below.
        if (x.is_number_unsigned()) return x.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX);
        return x.get<int64_t>() >= INT32_MIN && x.get<int64_t>() <= INT32_MAX;
    }
    static bool parseHex(const std::string& s, Color& c) {
        // Accepts "#rrggbb" and "#rrggbbaa". Without the last pair alpha is 1: "#ff8000" gives 1,
        // 128/255 (about 0.502), 0, 1.
        if (s.size() != 7 && s.size() != 9) return false;
        if (s[0] != '#') return false;
        // Each digit is checked because std::stoi is more lenient: it stops at the first bad
        // character, so "1g" would read as 1, and it accepts a sign or leading spaces.
        for (size_t i = 1; i < s.size(); ++i)
            if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
        auto h = [&](size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16) / 255.0f; };
        try {
            c = {h(1), h(3), h(5), s.size() == 9 ? h(7) : 1.0f};
        } catch (...) {
            return false;
        }
        return true;
    }

    // Held by reference, as take returns pointers into it: the JSON, or the wrapper made in
    // onList, must outlive the reader.
    const json& _j;
    BuildContext& _ctx;
    Object* _scope;
    LoadError _where;
    std::set<std::string> _seen;
};

}  // namespace

// The caches behind Content. parsed is keyed by file path and templates by resource name.
// templates holds Refs rather than owning pointers, so an object destroyed elsewhere reads as null
// and is built again. failed remembers names that did not load, and errors waits for takeErrors.
struct Content::Impl {
    std::unordered_map<std::string, std::shared_ptr<json>> parsed;
    std::unordered_map<std::string, Ref<Object>> templates;
    std::unordered_map<std::string, bool> failed;
    std::vector<LoadError> errors;

    // Returns the cached document or reads and parses the file. name is used for messages alone.
    // Failures are not cached here, so a file that was missing or broken is read again at the next
    // call. The result is shared with the cache: change a copy, as buildTemplateInstance does.
    std::shared_ptr<json> parseFile(const std::filesystem::path& file, const std::string& name,
                                    std::vector<LoadError>& errors) {
        auto it = parsed.find(file.string());
        if (it != parsed.end()) return it->second;
        std::string text, error;
        if (!jsontext::ReadFile(file, text, error)) {
            errors.push_back({name, "", "", error + " (" + file.string() + ")"});
            return nullptr;
        }
        auto j = std::make_shared<json>();
        if (!jsontext::Parse(text, *j, error, Content::kMaxJsonDepth)) {
            errors.push_back({name, "", "", "not valid JSON: " + error});
            return nullptr;
        }
        parsed[file.string()] = j;
        return j;
    }
};

namespace {

// Follows a path of names such as "Body/Arm" down from root, taking the first child with a
// matching name at each step; null when a step finds none. It sees the children written in this
// JSON, not those that a child's own template would bring in.
json* findInTree(json& root, std::string_view path) {
    json* cur = &root;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string part(path.substr(0, slash));
        json* next = nullptr;
        if (cur->contains("children") && (*cur)["children"].is_array())
            for (auto& ch : (*cur)["children"])
                if (textOr(ch, "name", "") == part) {
                    next = &ch;
                    break;
                }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return cur;
}

// The keys an object may have. Overrides use the same set to tell an object key from a component
// class: a key that is not in here is taken as a class name.
const std::set<std::string> kObjectKeys = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                                           "components", "children", "template", "overrides"};
// An instance has no "components" or "children" of its own, since these come from the template;
// additions go through "overrides".
const std::set<std::string> kInstanceKeys = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                                             "template", "overrides"};

}  // namespace

Content::Content(World& world) : _world(world), _impl(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, because the unique_ptr to it cannot be destroyed where the
// type is just declared.
Content::~Content() = default;

void Content::setRoot(std::filesystem::path root) {
    _root = std::move(root);
    // The cached templates and documents came from the old folder, and the same resource name may
    // mean another file in the new one.
    clearCache();
    _settingsErrors.clear();
    // Layers and their collision matrix, when the content defines them. A bad entry is named and
    // skipped; the rest still applies.
    const std::filesystem::path file = _root / "settings" / "layers.json";
    std::error_code ec;
    // The status of a link itself is asked for, not that of its target, so a broken link counts as
    // present and goes on to the checks below. Without any file the layers stay as they are, and
    // that is no error.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return;
    const std::string name = "settings/layers.json";
    auto report = [&](std::string field, std::string message) {
        LoadError e{name, "", std::move(field), std::move(message)};
        Log::Error(e.text());
        _settingsErrors.push_back(std::move(e));
    };
    json j;
    std::string error;
    if (!StaysInsideFolder(_root, file)) return report("", "leads out of the content folder (through a link); default layers are used");
    if (!jsontext::ParseFile(file, j, error) || !j.is_object())
        return report("", (error.empty() ? "expected an object" : error) + "; default layers are used");
    // Names are set before the pairs below are read, so a pair can use a layer that this same file
    // defines: {"layers": {"Enemy": 10}, "ignoreCollisions": [["Enemy", "Water"]]} clears the pair
    // 10 and 4.
    if (j.contains("layers")) {
        if (!j["layers"].is_object()) report("layers", "expected an object of name: number");
        else
            for (auto& [layer, idx] : j["layers"].items()) {
                if (idx.is_number_integer() && idx.get<int64_t>() >= 0 && idx.get<int64_t>() < 32)
                    _layers.Set(static_cast<int>(idx.get<int64_t>()), layer);
                else
                    report("layers." + layer, "expected a layer number from 0 to 31; skipped");
            }
    }
    if (j.contains("ignoreCollisions")) {
        if (!j["ignoreCollisions"].is_array()) report("ignoreCollisions", "expected a list of name pairs");
        else
            for (size_t i = 0; i < j["ignoreCollisions"].size(); ++i) {
                const json& pair = j["ignoreCollisions"][i];
                // -1 stands for a malformed pair as well as for an unknown name, so one test below
                // covers both.
                int a = -1, b = -1;
                if (pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string()) {
                    a = _layers.NameToLayer(pair[0].get<std::string>());
                    b = _layers.NameToLayer(pair[1].get<std::string>());
                }
                if (a >= 0 && b >= 0) _layers.SetCollides(a, b, false);
                else report("ignoreCollisions[" + std::to_string(i) + "]", "expected two known layer names; skipped");
            }
    }
    for (auto& [k, v] : j.items())
        if (k != "layers" && k != "ignoreCollisions") report(k, "no such key (layers, ignoreCollisions)");
}

// Destroys the template objects that are still alive, then forgets them, so pointers handed out
// earlier by Load must not be used afterwards. Names that failed are forgotten too and will be
// tried again. Errors not yet taken stay.
void Content::clearCache() {
    for (auto& [k, r] : _impl->templates)
        if (Object* o = r.get()) _world.Destroy(o);
    _impl->templates.clear();
    _impl->parsed.clear();
    _shared.clear();
    _impl->failed.clear();
}

// Hands over the errors that Load has gathered and leaves the list empty, so each error is given
// out once.
std::vector<LoadError> Content::takeErrors() {
    std::vector<LoadError> out;
    out.swap(_impl->errors);
    return out;
}

namespace {

Object* buildObject(const json& jIn, Object* parent, Object* scopeRoot, const std::string& objPath, BuildContext& ctx,
                    const std::string& field = "");

// Sets just the keys that are present. A template instance relies on this: its root is placed with
// the template's own values first, then this runs again with the instance's keys, and what the
// instance leaves out stays as the template had it.
void applyPlacement(const json& j, Object* o, const std::string& path, BuildContext& ctx) {
    auto err = [&](const std::string& field, const std::string& msg) {
        ctx.errors.push_back({ctx.file, path, field, msg});
    };
    if (j.contains("name")) {
        if (j["name"].is_string()) o->setName(j["name"].get<std::string>());
        else err("name", "expected a text");
    }
    if (j.contains("tag")) {
        if (j["tag"].is_string()) o->setTag(j["tag"].get<std::string>());
        else err("tag", "expected a text");
    }
    if (j.contains("layer")) {
        int l = -1;
        if (j["layer"].is_string()) l = ctx.content.layers().NameToLayer(j["layer"].get<std::string>());
        else if (j["layer"].is_number_integer() && !j["layer"].is_number_unsigned()) l = static_cast<int>(std::clamp<int64_t>(j["layer"].get<int64_t>(), -1, 32));
        else if (j["layer"].is_number_unsigned()) l = static_cast<int>(std::min<uint64_t>(j["layer"].get<uint64_t>(), 32));
        if (l < 0 || l > 31) err("layer", "unknown layer");
        else o->setLayer(l);
    }
    if (j.contains("active")) {
        if (j["active"].is_boolean()) o->SetActive(j["active"].get<bool>());
        else err("active", "expected true or false");
    }
    float f[3];
    if (j.contains("position")) {
        if (readFloats(j["position"], f, 3)) o->setLocalPosition({f[0], f[1], f[2]});
        else err("position", "expected [x, y, z]");
    }
    if (j.contains("rotation")) {
        if (readFloats(j["rotation"], f, 3)) o->setLocalEulerAngles({f[0], f[1], f[2]});
        else err("rotation", "expected [x, y, z] in degrees");
    }
    if (j.contains("scale")) {
        // A single number scales all three axes alike: 2 means [2, 2, 2].
        if (j["scale"].is_number() && std::isfinite(j["scale"].get<float>())) {
            float s = j["scale"].get<float>();
            o->setLocalScale({s, s, s});
        } else if (readFloats(j["scale"], f, 3)) {
            o->setLocalScale({f[0], f[1], f[2]});
        } else {
            err("scale", "expected [x, y, z]");
        }
    }
}

// Builds the components one by one. A bad entry is reported and skipped and the rest are still
// read, so that one load shows as many mistakes as it can.
void addComponents(const json& list, Object* o, Object* scopeRoot, const std::string& path, BuildContext& ctx) {
    if (!list.is_array()) {
        ctx.errors.push_back({ctx.file, path, "components", "expected a list"});
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const json& cj = list[i];
        std::string where = "components[" + std::to_string(i) + "]";
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
            ctx.errors.push_back({ctx.file, path, where, "expected an object with a \"type\""});
            continue;
        }
        std::string type = cj["type"].get<std::string>();
        auto c = ctx.content.registry().Create(type);
        if (!c) {
            ctx.errors.push_back({ctx.file, path, where, "unknown component type '" + type + "'"});
            continue;
        }
        if (cj.contains("enabled")) {
            if (cj["enabled"].is_boolean()) c->setEnabledBeforeAttach(cj["enabled"].get<bool>());
            else ctx.errors.push_back({ctx.file, path, type + ".enabled", "expected true or false"});
        }
        JsonReader reader(cj, ctx, scopeRoot, LoadError{ctx.file, path, "", ""});
        // Messages then name the class with the field, such as "Mover.speed".
        reader._prefix = type;
        c->Fields(reader);
        reader.finish();
        // The pointer is moved, not the component, so its fields keep the addresses that onRef may
        // have stored for links. The fields are filled before this point, so the component joins
        // its object with its values read.
        o->AddComponentInstance(std::move(c));
    }
}

// The first component of a class in an object's tree; a template instance whose own overrides
// add components to its root (a character on a rig) is searched there too, so that a level can
// set the fields of such a component like any other.
json* findComponent(json& node, const std::string& type) {
    if (node.contains("components") && node["components"].is_array())
        for (auto& c : node["components"])
            if (c.is_object() && textOr(c, "type", "") == type) return &c;
    // contains is asked before each use of [], because [] on a JSON object that can be changed
    // adds a missing key with a null value.
    if (node.contains("template") && node.contains("overrides") && node["overrides"].is_object() &&
        node["overrides"].contains(""))
        return findComponent(node["overrides"][""], type);
    return nullptr;
}

// Object keys inside an override: placement, flags, components to add, and fields by class.
void applyOverride(json& target, const json& patch, const std::string& where, BuildContext& ctx) {
    if (!patch.is_object()) {
        ctx.errors.push_back({ctx.file, where, "overrides", "expected an object"});
        return;
    }
    for (auto& [k, v] : patch.items()) {
        if (k == "components" || k == "children") {
            if (!v.is_array()) {
                ctx.errors.push_back({ctx.file, where, "overrides." + k, "expected a list"});
                continue;
            }
            if (!target.contains(k) || !target[k].is_array()) target[k] = json::array();
            for (auto& c : v) target[k].push_back(c);
            continue;
        }
        if (kObjectKeys.count(k)) {
            target[k] = v;
            continue;
        }
        // A component class: merge its fields into the first component of that class.
        json* c = findComponent(target, k);
        if (!c) {
            ctx.errors.push_back({ctx.file, where, k, "the object has no component of this class"});
            continue;
        }
        if (v.is_object())
            for (auto& [fk, fv] : v.items()) (*c)[fk] = fv;
        else
            ctx.errors.push_back({ctx.file, where, "overrides." + k, "expected an object of fields"});
    }
}

// An override of a template that is itself placed from another template ({"template", "overrides"})
// cannot patch that tree yet: its objects and components come from the inner template and the
// inner overrides. The patch joins the inner overrides for the same path instead, after them, so
// a level can change a field that a character template's own override set.
void forwardOverride(json& inner, const std::string& path, const json& patch) {
    if (!inner.contains("overrides") || !inner["overrides"].is_object()) inner["overrides"] = json::object();
    json& dst = inner["overrides"][path];
    if (!dst.is_object()) dst = json::object();
    if (!patch.is_object()) return;
    for (auto& [k, v] : patch.items()) {
        if ((k == "components" || k == "children") && v.is_array()) {
            if (!dst.contains(k) || !dst[k].is_array()) dst[k] = json::array();
            for (auto& c : v) dst[k].push_back(c);
            continue;
        }
        // A class value that is not an object is passed on as it is; applyOverride reports it once
        // it reaches a tree that can be patched.
        if (kObjectKeys.count(k) || !v.is_object()) {
            dst[k] = v;
            continue;
        }
        // A component class: into the inner override's own component of that class, if it adds one.
        bool merged = false;
        if (dst.contains("components") && dst["components"].is_array())
            for (auto& c : dst["components"])
                if (c.is_object() && c.value("type", std::string()) == k) {
                    for (auto& [fk, fv] : v.items()) c[fk] = fv;
                    merged = true;
                    break;
                }
        if (merged) continue;
        if (!dst.contains(k) || !dst[k].is_object()) dst[k] = json::object();
        for (auto& [fk, fv] : v.items()) dst[k][fk] = fv;
    }
}

// Places a template: loads its JSON, patches a copy with the overrides, builds that as a tree of
// its own and then applies the placement of the instance. Overrides must come before the build, as
// they change JSON and not objects. Returns null with an error added when the template cannot be
// used.
Object* buildTemplateInstance(const json& j, Object* parent, const std::string& objPath, BuildContext& ctx) {
    std::string res = j["template"].is_string() ? j["template"].get<std::string>() : "";
    if (res.empty()) {
        ctx.errors.push_back({ctx.file, objPath, "template", "expected a resource path"});
        return nullptr;
    }
    // The stack holds the templates being built right now, not all those used so far, so the same
    // template may be placed many times side by side, but not within itself.
    for (auto& s : ctx.templateStack)
        if (s == res) {
            ctx.errors.push_back({ctx.file, objPath, "template", "template '" + res + "' includes itself"});
            return nullptr;
        }
    if (ctx.templateStack.size() > 16) {
        ctx.errors.push_back({ctx.file, objPath, "template", "templates nested too deep"});
        return nullptr;
    }
    std::string pathError;
    auto resolved = ctx.content.Resolve(res, pathError, ".json");
    if (!resolved) {
        ctx.errors.push_back({ctx.file, objPath, "template", pathError});
        return nullptr;
    }
    const std::filesystem::path& file = *resolved;
    std::vector<LoadError> parseErrors;
    auto parsed = ctx.content.parsedFile(file, res + ".json", parseErrors);
    if (!parsed) {
        for (auto& e : parseErrors) ctx.errors.push_back({ctx.file, objPath, "template", e.file + ": " + e.message});
        return nullptr;
    }
    json tree = *parsed;  // a copy: overrides change it
    if (!tree.is_object()) {
        ctx.errors.push_back({ctx.file, objPath, "template", res + ".json: expected an object"});
        return nullptr;
    }
    if (j.contains("overrides")) {
        const json& ov = j["overrides"];
        if (!ov.is_object()) {
            ctx.errors.push_back({ctx.file, objPath, "overrides", "expected an object"});
        } else {
            for (auto& [p, patch] : ov.items()) {
                // The patched JSON has a "template" key, so the objects named by p are not in it
                // yet; forwardOverride hands the patch on to the next build down.
                if (tree.contains("template")) {
                    forwardOverride(tree, p, patch);
                    continue;
                }
                json* target = p.empty() ? &tree : findInTree(tree, p);
                if (!target) {
                    ctx.errors.push_back({ctx.file, objPath, "overrides." + p, "no such object in '" + res + "'"});
                    continue;
                }
                applyOverride(*target, patch, objPath + (p.empty() ? "" : "/" + p), ctx);
            }
        }
    }
    // Errors inside the template should name the template's file. The switch is made after the
    // overrides are applied, so a mistake in an override still names the file that wrote it.
    std::string savedFile = ctx.file;
    ctx.file = res + ".json";
    ctx.templateStack.push_back(res);
    const int savedDepth = ctx.depth;
    // A null scope makes the template's root the start for links inside it, and an empty path
    // makes object paths in messages start at that root.
    Object* o = buildObject(tree, parent, nullptr, "", ctx);
    ctx.depth = savedDepth;
    ctx.templateStack.pop_back();
    ctx.file = savedFile;
    if (o) {
        // Applied after the build so that the instance wins over the template's root. ctx.file is
        // restored by now, so a bad value here names the placing file.
        json placement = json::object();
        for (const char* k : {"name", "tag", "layer", "active", "position", "rotation", "scale"})
            if (j.contains(k)) placement[k] = j[k];
        applyPlacement(placement, o, objPath, ctx);
    }
    return o;
}

// Builds one object and all below it. The checks that return null come before CreateObject, so a
// null result leaves no object behind. Errors found later are just recorded, and buildTree then
// removes the whole tree.
Object* buildObject(const json& j, Object* parent, Object* scopeRoot, const std::string& objPath, BuildContext& ctx,
                    const std::string& field) {
    if (!j.is_object()) {
        ctx.errors.push_back({ctx.file, objPath, field, "expected an object"});
        return nullptr;
    }
    // A non-text name is reported by the placement; the object is named as if it had none. An
    // unnamed template instance is named in messages by its place and template, which says which
    // of a level's many placed pieces is meant ("children[4] (Pieces/Step)").
    std::string name = textOr(j, "name", "Object");
    if (!j.contains("name") && j.contains("template") && j["template"].is_string())
        name = (field.empty() ? std::string("Object") : field) + " (" + j["template"].get<std::string>() + ")";
    // The root's own name is left out of the paths, so a child "Door" of "Level" is "Door" and its
    // child is "Door/Handle", the same form that overrides use. Messages about the root itself use
    // its name, through shown below.
    std::string path = objPath.empty() && !scopeRoot ? "" : joinPath(objPath, name);
    if (ctx.depth >= Content::kMaxObjectDepth) {
        ctx.errors.push_back({ctx.file, joinPath(objPath, name), field.empty() ? "children" : field,
                              "objects nested deeper than " + std::to_string(Content::kMaxObjectDepth) + " levels"});
        return nullptr;
    }
    // Counts this object for as long as it and its children are being built; the destructor takes
    // it off again at each return. The count runs on through templates, so the limit covers the
    // nesting of the whole result.
    struct DepthGuard {
        int& d;
        explicit DepthGuard(int& depth) : d(depth) { ++d; }
        ~DepthGuard() { --d; }
    } guard(ctx.depth);
    if (j.contains("template")) {
        // Only the placement and the overrides apply to a template instance: anything else would be
        // dropped without a word.
        for (auto& [k, v] : j.items())
            if (!kInstanceKeys.count(k))
                ctx.errors.push_back({ctx.file, joinPath(objPath, name), k,
                                      kObjectKeys.count(k) ? "not applied to a template instance (change its objects "
                                                             "through \"overrides\")"
                                                           : "no such object key"});
        return buildTemplateInstance(j, parent, joinPath(objPath, name), ctx);
    }
    for (auto& [k, v] : j.items())
        if (!kObjectKeys.count(k)) ctx.errors.push_back({ctx.file, joinPath(objPath, name), k, "no such object key"});
    Object* o = ctx.world.CreateObject(name, parent);
    // The first object of a tree becomes the start for links of all components below it, down to
    // the next template instance.
    if (!scopeRoot) scopeRoot = o;
    std::string shown = path.empty() ? name : path;
    applyPlacement(j, o, shown, ctx);
    if (j.contains("components")) addComponents(j["components"], o, scopeRoot, shown, ctx);
    if (j.contains("children")) {
        if (!j["children"].is_array()) {
            ctx.errors.push_back({ctx.file, shown, "children", "expected a list"});
        } else {
            const json& children = j["children"];
            // The result is not needed: a child that fails has added its error, and its siblings
            // are still built so that their mistakes show up too.
            for (size_t i = 0; i < children.size(); ++i)
                buildObject(children[i], o, scopeRoot, path, ctx, "children[" + std::to_string(i) + "]");
        }
    }
    return o;
}

// Sets the links collected during the build; it must run after the last object is made. "." means
// the scope object itself. A link that wants a component takes the first match on the target, and
// a link that cannot be set is reported while the rest go on.
void resolveRefs(BuildContext& ctx) {
    for (auto& p : ctx.refs) {
        Object* target = p.path == "." ? p.scope : (p.scope ? p.scope->Find(p.path) : nullptr);
        if (!target) {
            LoadError e = p.where;
            e.message = "no object at '" + p.path + "'";
            ctx.errors.push_back(e);
            continue;
        }
        if (p.kind.toObject) {
            *p.ref = RefBase(&ctx.world.handles(), target->slot());
            continue;
        }
        Component* found = nullptr;
        for (size_t i = 0; i < target->componentCount(); ++i)
            if (p.kind.matches(target->component(i))) {
                found = target->component(i);
                break;
            }
        if (!found) {
            LoadError e = p.where;
            e.message = "object '" + p.path + "' has no " + p.kind.typeName;
            ctx.errors.push_back(e);
            continue;
        }
        *p.ref = RefBase(&ctx.world.handles(), found->slot());
    }
}

}  // namespace

std::shared_ptr<const nlohmann::json> Content::parsedFile(const std::filesystem::path& file, const std::string& name,
                                                          std::vector<LoadError>& errors) {
    return _impl->parseFile(file, name, errors);
}

// All or nothing: one new error destroys the tree, links included, and returns null.
Object* Content::buildTree(const nlohmann::json& j, const std::string& fileName, Object* parent,
                           std::vector<LoadError>& errors) {
    // Built under the inactive asset holder, so no creation step runs before links are set.
    BuildContext ctx{_world, *this, errors, {}, {}, fileName};
    // The caller's list may already hold errors from earlier work, so just those added from here
    // on count against this tree.
    size_t before = errors.size();
    Object* o = buildObject(j, _world.assetRoot(), nullptr, "", ctx);
    if (o) resolveRefs(ctx);
    if (!o || errors.size() > before) {
        if (o) _world.DestroyImmediate(o);
        return nullptr;
    }
    // Moved to its real parent last, when the links are set and no error is left. Load passes the
    // asset holder itself, so its templates stay where they were built.
    if (parent != _world.assetRoot()) o->SetParent(parent, false);
    return o;
}

Object* Content::BuildFile(const std::filesystem::path& file, Object* parent, std::vector<LoadError>& errors) {
    std::string name = file.filename().string();
    std::error_code ec;
    auto rel = std::filesystem::relative(file, _root, ec);
    // Messages use the path relative to the content folder, such as "levels/a.json". A relative
    // path that starts with a dot, as "../other/a.json" does, leads elsewhere, so the bare file
    // name is kept.
    if (!ec && !rel.empty() && rel.native()[0] != '.') name = rel.string();
    auto j = _impl->parseFile(file, name, errors);
    if (!j) return nullptr;
    return buildTree(*j, name, parent, errors);
}

// where takes the place of a file name in messages. The parsed text is not cached, so each call
// parses and builds anew.
Object* Content::BuildText(std::string_view text, std::string_view where, Object* parent,
                           std::vector<LoadError>& errors) {
    json j;
    std::string error;
    if (!jsontext::Parse(text, j, error, kMaxJsonDepth)) {
        errors.push_back({std::string(where), "", "", "not valid JSON: " + error});
        return nullptr;
    }
    return buildTree(j, std::string(where), parent, errors);
}

// Returns the one shared template object for this name, not a new copy: repeated calls give the
// same pointer while that object lives. Errors are logged and kept for takeErrors.
Object* Content::Load(std::string_view resourcePath) {
    std::string key(resourcePath);
    auto it = _impl->templates.find(key);
    if (it != _impl->templates.end()) {
        if (Object* o = it->second.get()) return o;
        // The object was destroyed since it was cached, so the dead entry goes and the template is
        // built again below.
        _impl->templates.erase(it);
    }
    // A name that failed once returns null at once, without reading the file or logging again,
    // until clearCache forgets it.
    if (_impl->failed.count(key)) return nullptr;
    // Resource paths stay inside the content folder.
    std::string pathError;
    auto file = Resolve(key, pathError, ".json");
    if (!file) {
        _impl->failed[key] = true;
        LoadError e{key, "", "", pathError};
        Log::Error(e.text());
        _impl->errors.push_back(e);
        return nullptr;
    }
    std::vector<LoadError> errors;
    Object* o = BuildFile(*file, _world.assetRoot(), errors);
    for (auto& e : errors) {
        Log::Error(e.text());
        _impl->errors.push_back(e);
    }
    if (!o) {
        _impl->failed[key] = true;
        return nullptr;
    }
    _impl->templates[key] = Ref<Object>(o);
    return o;
}

}  // namespace engine
