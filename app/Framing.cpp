/*
 * Measures how well one level fits a given screen shape by playing it headless and looking at two
 * moments. MeasureFraming drives an App frame by frame with a script that clicks Play once. On the
 * home screen it takes the size of the hero, the smallest enemy and the room; there and again in
 * play it lists the interface elements that cover the room's interior. World boxes pass through
 * OnScreen first, so that sizes and overlaps are compared in pixels. The room found at the first
 * moment is reused at the second.
 */
#include "app/Framing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <unistd.h>

#include "app/App.h"
#include "app/LevelReport.h"
#include "app/ScriptPlayer.h"
#include "characters/Enemy.h"
#include "characters/Hero.h"
#include "core/ContactShadow.h"
#include "core/flow/LevelManager.h"
#include "platform/camera.h"
#include "platform/draw2d.h"
#include "platform/geometry.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "weapons/DangerSense.h"
#include "weapons/EnemyWeapon.h"
#include "weapons/FloatingText.h"
#include "weapons/LabelPop.h"

namespace fs = std::filesystem;

namespace {

// The home screen has settled by then (the level set up, the camera cut to it); Play is clicked
// there and the in-game panel has its enemy icons a few frames later.
constexpr long kHomeFrame = 50;
// Both numbers are compared with the count of frames already run, while the click is fed before
// frame 50 itself. The home measure is therefore taken after frames 0 to 49, just before the
// click, and the play measure after frames 50 to 79 have followed it.
constexpr long kPlayFrame = 80;

// Starts inside out, with the minimum above the maximum, so the first grow takes over the bounds
// it is given and empty() holds until then. A box of zero width or height is not empty.
struct Box {
    float x0 = std::numeric_limits<float>::max(), y0 = x0;
    float x1 = std::numeric_limits<float>::lowest(), y1 = x1;
    bool empty() const { return x0 > x1 || y0 > y1; }
    void grow(const engine::Bounds& b) {
        x0 = std::min(x0, b.min().x), y0 = std::min(y0, b.min().y);
        x1 = std::max(x1, b.max().x), y1 = std::max(y1, b.max().y);
    }
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
};

// The figure's body: its mesh shapes, without what it holds (props are enemy weapons), the
// signs shown over it (floating labels, the danger sense) and its shadow on the floor.
Box FigureBox(const engine::Object& figure) {
    Box box;
    figure.visitDepthFirst(false, [&](const engine::Object& o) {
        // Looks at the object and its parents up to the figure, which is itself not tested, so a
        // mesh nested anywhere under a weapon or a sign is left out with it.
        for (const engine::Object* p = &o; p && p != &figure; p = p->parent())
            if (p->GetComponent<Weapons::EnemyWeapon>() || p->GetComponent<Weapons::LabelPop>() ||
                p->GetComponent<Weapons::FloatingText>() || p->GetComponent<Weapons::DangerSense>() ||
                p->GetComponent<Managers::ContactShadow>())
                return true;
        o.ForEachComponent<engine::MeshRenderer>([&](engine::MeshRenderer* r) {
            if (r->enabled()) box.grow(r->bounds());
        });
        return true;
    });
    return box;
}

struct Room {
    Box outer, interior;
};

// Only the level's direct children on the Wall layer count, and only while active with an enabled
// collider. The outer box is the union of their bounds; the interior is what remains inside the
// pieces along its edges.
Room RoomOf(engine::World& world, const engine::Object& level) {
    const int wall = world.content().layers().NameToLayer("Wall");
    std::vector<engine::Bounds> pieces;
    Room room;
    for (size_t i = 0; i < level.childCount(); ++i) {
        const engine::Object* c = level.child(i);
        if (!c->activeInHierarchy() || c->layer() != wall) continue;
        if (auto* col = c->GetComponent<engine::Collider>(); col && col->enabled()) {
            pieces.push_back(col->bounds());
            room.outer.grow(col->bounds());
        }
    }
    room.interior = room.outer;
    constexpr float e = 1e-3f;
    float left = room.outer.x0, right = room.outer.x1, bottom = room.outer.y0, top = room.outer.y1;
    for (const engine::Bounds& b : pieces) {
        // The longer side decides which edges a piece can move. Without this a side wall that
        // reaches down to the floor's lower edge would pass for a floor and raise the bottom to
        // its own top. A square piece counts as lying flat.
        const bool upright = b.size().y > b.size().x;
        // With an outer box from x = 0 to 10, a wall from 0 to 0.5 moves the left side to 0.5,
        // while one from 4 to 4.5 touches neither edge and changes nothing. Of several walls on
        // one edge, the thickest decides.
        if (upright && b.min().x <= room.outer.x0 + e) left = std::max(left, b.max().x);
        if (upright && b.max().x >= room.outer.x1 - e) right = std::min(right, b.min().x);
        if (!upright && b.min().y <= room.outer.y0 + e) bottom = std::max(bottom, b.max().y);
        if (!upright && b.max().y >= room.outer.y1 - e) top = std::min(top, b.min().y);
    }
    room.interior.x0 = left, room.interior.x1 = right, room.interior.y0 = bottom, room.interior.y1 = top;
    return room;
}

// A world box in screen pixels.
Box OnScreen(const engine::Camera& cam, const Box& b) {
    // Two opposite corners are projected on the plane z = 0, so depth plays no part. They are
    // sorted again afterwards because a screen axis may run against the world's.
    const engine::Vector3 lo = cam.WorldToScreenPoint({b.x0, b.y0, 0});
    const engine::Vector3 hi = cam.WorldToScreenPoint({b.x1, b.y1, 0});
    Box s;
    s.x0 = std::min(lo.x, hi.x), s.x1 = std::max(lo.x, hi.x);
    s.y0 = std::min(lo.y, hi.y), s.y1 = std::max(lo.y, hi.y);
    return s;
}

bool Crosses(const engine::Rect& r, const Box& b) {
    // Touching edges do not count: a band may end where the room begins.
    return r.x < b.x1 && b.x0 < r.x + r.width && r.y < b.y1 && b.y0 < r.y + r.height;
}

// The interface elements drawn now whose rectangles cross the box, by their path under the canvas.
void AddOverlaps(engine::World& world, const Box& interior, std::vector<std::string>& out) {
    auto* overlay = world.system<engine::Overlay2D>();
    if (!overlay) return;
    std::vector<engine::Rect> drawn;
    for (const engine::DrawCommand& d : overlay->commands())
        if (d.color.a > 0.02f && d.rect.width > 0 && d.rect.height > 0 && d.stencil != engine::StencilMode::PopMask &&
            (d.kind != engine::DrawCommand::Text || !d.text.empty()))
            drawn.push_back(d.rect);
    for (engine::Canvas* canvas : world.FindObjectsOfType<engine::Canvas>()) {
        const engine::Object& root = canvas->object();
        root.visitDepthFirst(false, [&](const engine::Object& o) {
            const auto* graphic = o.GetComponent<engine::Graphic>();
            const auto* rt = o.GetComponent<engine::RectTransform>();
            if (!graphic || !graphic->enabled() || !rt) return true;
            const engine::Rect r = rt->screenRect();
            // A widget counts as drawn when some visible draw command has its rectangle, within
            // half a pixel on each value.
            const bool isDrawn = std::any_of(drawn.begin(), drawn.end(), [&](const engine::Rect& d) {
                return std::fabs(d.x - r.x) < 0.5f && std::fabs(d.y - r.y) < 0.5f &&
                       std::fabs(d.width - r.width) < 0.5f && std::fabs(d.height - r.height) < 0.5f;
            });
            if (!isDrawn || !Crosses(r, interior)) return true;
            std::string path = o.path();
            const std::string prefix = root.path() + "/";
            if (path.rfind(prefix, 0) == 0) path = path.substr(prefix.size());
            // The list is shared by both moments, so an element that covers the room in each is
            // named once.
            if (std::find(out.begin(), out.end(), path) == out.end()) out.push_back(path);
            return true;
        });
    }
}

}  // namespace

const std::vector<ScreenShape>& SupportedScreens() {
    static const std::vector<ScreenShape> shapes = {
        {1080, 1920, "9:16"},   {1080, 2160, "9:18"},   {1080, 2340, "9:19.5"}, {1080, 2400, "9:20"},
        {1080, 2520, "9:21"},   {1200, 1920, "10:16"},  {1280, 1920, "2:3"},    {1536, 2048, "3:4"},
    };
    return shapes;
}

ShapeFraming MeasureFraming(const Options& base, int level, const ScreenShape& screen) {
    ShapeFraming f;
    f.screen = screen;
    // The run gets a data folder of its own, so the records it stores stay out of the base
    // options' folder. mkdtemp writes the final name over the X's in this string.
    std::string tmpl = (fs::temp_directory_path() / "tether-framing-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) return f;
    const fs::path data = tmpl;
    WriteReturningPlayerRecord(data);

    Options o = base;
    o.headless = true;
    o.level = level;
    // Starting in "Main" makes script frame 0 the first frame of the run; a start in "Loading"
    // would delay it.
    o.scene = "Main";
    o.dataDir = data.string();
    o.screenWidth = screen.width;
    o.screenHeight = screen.height;
    // The loop below leaves at kPlayFrame by itself. The limit ends the run when no script was
    // parsed, as scriptFrame() then stays at -1.
    o.frames = kPlayFrame + 1;
    o.script.clear();
    o.screenshot.clear();
    std::string error;
    auto script = ScriptPlayer::Parse(R"({"steps": [{"frame": )" + std::to_string(kHomeFrame) +
                                          R"(, "click": "UI/HomePanel/PlayButton"}]})",
                                      "framing", error);
    const bool wasQuiet = engine::Log::IsQuiet();
    engine::Log::SetQuiet(true);
    {
        // The block destroys the App before logging is restored and its data folder is removed.
        App app(o);
        if (script) app.setScript(std::move(*script));
        if (app.Start() < 0) {
            Room room;
            while (app.Step()) {
                const long frame = app.scriptFrame();  // frames run so far
                if (frame != kHomeFrame && frame != kPlayFrame) continue;
                engine::World& world = app.world();
                auto* levels = Managers::LevelManager::Instance(world);
                engine::Camera* cam = engine::Camera::main(world);
                // Stopping here at the home frame leaves measured false; at the play frame the
                // home measures are kept.
                if (!levels || !levels->currentLevel || !levels->currentHero || !cam) break;
                if (frame == kHomeFrame) {
                    room = RoomOf(world, levels->currentLevel->object());
                    const float frameHeight = static_cast<float>(cam->pixelHeight());
                    const float frameWidth = static_cast<float>(cam->pixelWidth());
                    auto share = [&](const engine::Object& figure) {
                        const Box b = OnScreen(*cam, FigureBox(figure));
                        return b.empty() ? 0.0 : static_cast<double>(b.height() / frameHeight);
                    };
                    f.heroShare = share(levels->currentHero->object());
                    // Starts at the maximum so the first enemy replaces it; if no name was set by
                    // the end, the share becomes 0.
                    f.smallestEnemyShare = std::numeric_limits<double>::max();
                    for (auto& e : levels->currentEnemies)
                        if (e && share(e->object()) < f.smallestEnemyShare) {
                            f.smallestEnemyShare = share(e->object());
                            f.smallestEnemy = e->object().name();
                        }
                    if (f.smallestEnemy.empty()) f.smallestEnemyShare = 0;
                    const Box r = OnScreen(*cam, room.outer);
                    // Clipped to the frame, and held at 0 so that two negative extents can't
                    // multiply into a positive area. On a 1080 by 1920 frame, a room from x = -60
                    // to 1140 and y = 480 to 1440 keeps 1080 by 960, a share of 0.5, and is not
                    // whole.
                    const float w = std::max(0.0f, std::min(r.x1, frameWidth) - std::max(r.x0, 0.0f));
                    const float h = std::max(0.0f, std::min(r.y1, frameHeight) - std::max(r.y0, 0.0f));
                    f.roomShare = static_cast<double>(w * h / (frameWidth * frameHeight));
                    constexpr float slack = 0.5f;  // pixels
                    f.roomWhole = r.x0 >= -slack && r.y0 >= -slack && r.x1 <= frameWidth + slack &&
                                  r.y1 <= frameHeight + slack;
                    f.measured = true;
                }
                AddOverlaps(world, OnScreen(*cam, room.interior), f.overlaps);
                if (frame == kPlayFrame) break;
            }
        }
    }
    engine::Log::SetQuiet(wasQuiet);
    std::error_code ec;
    fs::remove_all(data, ec);
    return f;
}
