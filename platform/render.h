// What the world looks like: materials, mesh renderers built from primitives, line renderers,
// particle systems and the outline effect. All of them work headless (state, bounds and
// particle simulation run; nothing is drawn); in a window the render system draws every
// enabled renderer on an active object after the frame's LateUpdate (frame step 8).
//
// Materials are shared: every renderer naming the material file "Materials/Laser" holds the same
// Material, so a change to it (a scrolling texture offset) shows on all of them. Renderer::material()
// makes this renderer its own copy on first use (later calls return that copy).
#pragma once

#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/curve.h"
#include "platform/geometry.h"
#include "platform/world.h"

namespace engine {

// The look of a surface: colour times an optional PNG texture, its uv offset and scale.
// Lit materials get the simple key-and-fill light; unlit ones (lines, glows, particles) show
// their colour as it is. A colour alpha below 1 draws blended, after the opaque surfaces.
struct Material {
    std::string name;
    Color color = Color::white();
    std::string texture;  // content path of a PNG ("Textures/Web.png"); empty: colour only
    Vector2 textureOffset{0, 0};
    Vector2 textureScale{1, 1};
    bool unlit = false;
    void Fields(FieldVisitor& v) {
        v.field("color", color);
        v.field("texture", texture);
        v.field("textureOffset", textureOffset);
        v.field("textureScale", textureScale);
        v.field("unlit", unlit);
    }
};
using MaterialHandle = std::shared_ptr<Material>;

class Content;
// Reads the material file of an asset path ("Materials/Red") into out. False with error naming the
// file and the field when the name is refused, the file is missing or broken, or a field is wrong.
bool ReadMaterialFile(const Content& content, std::string_view assetPath, Material& out, std::string& error);

// A PNG picture by its content path, decoded to RGBA with its rows bottom-up (uv (0, 0) is its
// bottom-left). False with error naming the file when the name is refused or it does not decode.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
};
bool LoadPicture(const std::filesystem::path& contentRoot, const std::string& path, Picture& out, std::string& error);

// In a window, loads every picture that `root`'s tree names in its components' fields (a sprite,
// a list of pictures, a material's texture), on active and inactive objects alike, so that what
// the tree shows later (a streak banner, a floating label) is not loaded, and the process does
// not grow, in the middle of play. Headless it does nothing. Call it before play begins.
void PreparePictures(World& world, Object& root);

// Material files under content/ ("Materials/Red" is content/Materials/Red.json with the fields of
// Material), each loaded once per world and shared. A missing or broken file logs one error naming
// the file and field and gives a plain magenta material, so the fault shows on screen.
class MaterialLibrary final : public System {
public:
    explicit MaterialLibrary(World& world) : _world(world) {}
    MaterialHandle Get(std::string_view assetPath);
    static MaterialLibrary& Of(World& world);

private:
    World& _world;
    std::unordered_map<std::string, MaterialHandle> _cache;
};

// A material slot as designers write it: {"asset": "Materials/Red"} shares the file's material;
// otherwise the other keys ({"color": "#ff0000", "texture": ...}) describe a material of the slot.
struct MaterialRef {
    std::string asset;
    Material data;
    MaterialHandle handle;         // resolved on first use; copied (shared) by cloning
    const void* owner = nullptr;   // the renderer whose own copy this is (Renderer::material())
    void Fields(FieldVisitor& v) {
        v.field("asset", asset);
        data.Fields(v);
    }
    MaterialHandle resolve(World& world);
    // Reports a missing material file or texture as field `where`.
    void Validate(World& world, Validation& v, const std::string& where) const;
};

// Base of everything drawn with materials. Content links of type Renderer take the first
// renderer of any kind on the object.
class Renderer : public Component {
public:
    static constexpr std::string_view kTypeName = "Renderer";

    size_t materialCount() const { return _materials.size(); }
    // The shared materials (what content and other renderers may also hold).
    MaterialHandle sharedMaterial();
    void setSharedMaterial(MaterialHandle m);  // replaces slot 0 (adds it if missing)
    std::vector<MaterialHandle> sharedMaterials();
    void setSharedMaterials(const std::vector<MaterialHandle>& list);
    // This renderer's own copies, made from the shared ones on first use.
    MaterialHandle material();
    void setMaterial(MaterialHandle m) { setSharedMaterial(std::move(m)); }
    std::vector<MaterialHandle> materials();
    void setMaterials(const std::vector<MaterialHandle>& list) { setSharedMaterials(list); }
    // The material drawn for slot i (another renderer's, when drawing borrows them; see MeshRenderer).
    virtual MaterialHandle drawMaterial(size_t i);

    // World-space box around what is drawn.
    virtual Bounds bounds() const = 0;
    // Material files and textures named by the slots exist under content/.
    void Validate(Validation& v) const override;

protected:
    void rendererFields(FieldVisitor& v) { v.field("materials", _materials); }
    std::vector<MaterialRef> _materials;
};

enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Quad };

// A primitive mesh in the object's space: Box 1x1x1 and Sphere of diameter 1 about the origin;
// Capsule and Cylinder 2 high along y with radius 0.5; Quad 1x1 in the x-y plane facing the
// viewer (-z). The object's scale stretches it.
//
// A part of a figure can draw with another renderer's material: with materialFrom set it shows
// slot materialIndex of that renderer, so skins set on the figure's main renderer reach every part.
class MeshRenderer final : public Renderer {
    ENGINE_COMPONENT(MeshRenderer)
public:
    PrimitiveType primitive = PrimitiveType::Box;
    Ref<Renderer> materialFrom;
    int materialIndex = 0;

    void Fields(FieldVisitor& v) override {
        v.field("primitive", primitive);
        rendererFields(v);
        v.field("materialFrom", materialFrom);
        v.field("materialIndex", materialIndex);
    }
    MaterialHandle drawMaterial(size_t i) override;
    Bounds bounds() const override;
    static Bounds localBounds(PrimitiveType p);
};

enum class LineTextureMode { Stretch, Tile };

// A strip through points, turned to face the camera. Zero points draw nothing. In Stretch mode
// the texture's u runs 0..1 along the whole line (times the material's scale, plus its offset);
// in Tile mode one repeat per world unit.
class LineRenderer final : public Renderer {
    ENGINE_COMPONENT(LineRenderer)
public:
    bool useWorldSpace = true;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    LineTextureMode textureMode = LineTextureMode::Stretch;

    void Fields(FieldVisitor& v) override {
        v.field("positions", _positions);
        v.field("useWorldSpace", useWorldSpace);
        v.field("startWidth", startWidth);
        v.field("endWidth", endWidth);
        v.field("startColor", startColor);
        v.field("endColor", endColor);
        v.field("textureMode", textureMode);
        rendererFields(v);
    }

    int positionCount() const { return static_cast<int>(_positions.size()); }
    // Keeps the first points; new ones start at the origin. A negative count is 0.
    void setPositionCount(int n);
    // Out-of-range indices are ignored (set) or give the origin (get), with a warning.
    void SetPosition(int i, Vector3 p);
    Vector3 GetPosition(int i) const;
    void SetPositions(const std::vector<Vector3>& points) { _positions = points; }
    const std::vector<Vector3>& positions() const { return _positions; }
    void setWidth(float w) { startWidth = endWidth = w; }
    // The points in world space (as drawn).
    Vector3 worldPosition(int i) const;
    Bounds bounds() const override;

private:
    std::vector<Vector3> _positions;
};

enum class ParticleShape { Sphere, Hemisphere, Cone, Circle };
enum class ParticleSpace { Local, World };

struct ParticleBurst {
    float time = 0;
    int count = 10;
    void Fields(FieldVisitor& v) {
        v.field("time", time);
        v.field("count", count);
    }
};

// Camera-facing particles. Simulated in Update on scaled game time (useUnscaledTime: real time),
// headless too, so effects and the code timed by them behave the same everywhere. Emission:
// bursts at their times within each cycle of `duration`, plus rateOverTime per second.
// Each particle lives startLifetime seconds; its size is startSize times sizeOverLifetime at its
// age fraction (when sizeOverLifetimeEnabled), its alpha fades to 0 when fadeOut is set.
// Random draws come from the system's own generator (seeded by `seed`), so runs repeat.
// With collideWithGround (world-space systems), each emission looks straight down once (from
// 0.02 above the emitter) for the nearest collider on groundLayers (none named: the default ray
// layers); its particles stop
// where they reach that height and lie there until their lives end. With planar (world-space
// systems), particles are born at the world depth planeZ and move only across it, whatever way
// the emitter is turned: a burst of a figure in the room's plane stays in that plane, in front
// of or behind the room's blocks as planeZ says.
class ParticleSystem final : public Component {
    ENGINE_COMPONENT(ParticleSystem)
public:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
        Color color = Color::white();
        float groundY = -std::numeric_limits<float>::infinity();
        bool landed = false;
    };

    float duration = 1;
    bool looping = false;
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    float startLifetime = 1;
    float startSpeed = 5;
    float startSize = 0.2f;
    Color startColor = Color::white();
    float gravityModifier = 0;
    int maxParticles = 1000;
    float rateOverTime = 0;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Sphere;
    float shapeRadius = 0.1f;
    float shapeAngle = 25;  // cone half angle, degrees, around +y
    ParticleSpace simulationSpace = ParticleSpace::World;
    bool sizeOverLifetimeEnabled = false;
    AnimationCurve sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 1);
    float sizeOverLifetimeMultiplier = 1;
    bool fadeOut = false;
    bool collideWithGround = false;
    std::vector<std::string> groundLayers;
    bool planar = false;
    float planeZ = 0;
    MaterialRef material;
    int seed = 1;

    void Fields(FieldVisitor& v) override;
    void Validate(Validation& v) const override;
    void OnEnable() override;
    void Update() override;

    // Starts (or restarts, from time 0) emission; particles alive keep going.
    void Play();
    // Stops emitting; alive particles finish their lives (clear: they go at once).
    void Stop(bool clear = false);
    void Clear() { _particles.clear(); }
    bool isPlaying() const { return _playing; }
    bool isEmitting() const { return _playing; }
    // Playing, or particles still alive.
    bool IsAlive() const { return _playing || !_particles.empty(); }
    float time() const { return _time; }
    // Size over lifetime at an age fraction t in 0..1 (1 when the module is off).
    float SizeOverLifetimeAt(float t) const;
    // Emits n particles now (outside the schedule).
    void Emit(int n);
    // Advances the simulation by dt seconds (Update calls it; tests may too).
    void Simulate(float dt);
    const std::vector<Particle>& particles() const { return _particles; }
    size_t particleCount() const { return _particles.size(); }
    Bounds bounds() const;

private:
    // One particle; ground caches the emission's ground height once looked up.
    void spawn(std::optional<float>& ground);
    float groundBelow() const;  // the height particles emitted now stop at
    std::vector<Particle> _particles;
    bool _playing = false;
    float _time = 0;
    float _emitCarry = 0;
    size_t _nextBurst = 0;
    bool _seeded = false;
    std::minstd_rand _rng;
};

enum class OutlineMode { OutlineAll, OutlineVisible, OutlineHidden, OutlineAndSilhouette, SilhouetteOnly };

// A coloured rim around the renderers of its object and every object below it.
// OutlineVisible ("visible parts only") draws the rim only where the figure itself is seen, so
// parts hidden behind other geometry get none; OutlineAll draws it through everything.
// Width 1 is 4 pixels of a 1080-pixel-wide screen (scaled with the real one): the usual 0.75
// gives a 3-pixel rim.
class Outline final : public Component {
    ENGINE_COMPONENT(Outline)
public:
    OutlineMode outlineMode = OutlineMode::OutlineVisible;
    Color outlineColor = Color::black();
    float outlineWidth = 2;
    void Fields(FieldVisitor& v) override {
        v.field("outlineMode", outlineMode);
        v.field("outlineColor", outlineColor);
        v.field("outlineWidth", outlineWidth);
    }
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::PrimitiveType, "Box", "Sphere", "Capsule", "Cylinder", "Quad");
ENGINE_ENUM_NAMES(engine::LineTextureMode, "Stretch", "Tile");
ENGINE_ENUM_NAMES(engine::ParticleShape, "Sphere", "Hemisphere", "Cone", "Circle");
ENGINE_ENUM_NAMES(engine::ParticleSpace, "Local", "World");
ENGINE_ENUM_NAMES(engine::OutlineMode, "OutlineAll", "OutlineVisible", "OutlineHidden", "OutlineAndSilhouette",
                  "SilhouetteOnly");
