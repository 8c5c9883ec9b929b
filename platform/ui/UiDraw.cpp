// The draw list of the widgets: canvases in order, objects depth first, masks as stencil writes.
#include <cmath>

#include "platform/ui.h"
#include "platform/ui/UiNodes.h"

namespace engine {
namespace {

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Color GraphicColor(const uidetail::UiNode& n, const Graphic& g) {
    Color c = g.color;
    for (Button* b : n.object->GetComponents<Button>())
        if (b->enabled()) {
            c = Times(c, b->tint());
            break;
        }
    c.a *= n.alpha;
    return c;
}

DrawCommand ImageCommand(const uidetail::UiNode& n, const Image& img) {
    DrawCommand d;
    d.kind = DrawCommand::Quad;
    d.rect = n.place.screen;
    d.color = GraphicColor(n, img);
    d.texture = img.sprite;
    d.uvOffset = img.uvOffset;
    d.uvScale = img.uvScale;
    d.ellipse = img.ellipse;
    return d;
}

DrawCommand TextCommand(const uidetail::UiNode& n, const Text& t) {
    DrawCommand d;
    d.kind = DrawCommand::Text;
    d.rect = n.place.screen;
    d.color = GraphicColor(n, t);
    d.text = t.text();
    d.fontSize = t.fontSize * std::fabs(n.place.frame.scale.y);
    d.align = t.align;
    d.valign = t.valign;
    return d;
}

// The label's shadow and outline: copies of it in their colours under it (the outline a ring of
// copies round the glyphs), faded as the label is.
void AddTextBacking(Overlay2D& overlay, const uidetail::UiNode& n, const Text& t, const DrawCommand& label) {
    const float sx = std::fabs(n.place.frame.scale.x), sy = std::fabs(n.place.frame.scale.y);
    auto copy = [&](Color c, float dx, float dy) {
        DrawCommand d = label;
        d.color = {c.r, c.g, c.b, c.a * label.color.a};
        d.rect.x += dx;
        d.rect.y += dy;
        overlay.Add(std::move(d));
    };
    if (t.shadowColor.a > 0 && (t.shadowOffset.x != 0 || t.shadowOffset.y != 0))
        copy(t.shadowColor, t.shadowOffset.x * sx, -t.shadowOffset.y * sy);
    if (t.outlineColor.a > 0 && t.outlineWidth > 0) {
        constexpr int kAround = 12;
        for (int k = 0; k < kAround; ++k) {
            const float a = 6.2831853f * static_cast<float>(k) / kAround;
            copy(t.outlineColor, std::cos(a) * t.outlineWidth * sx, std::sin(a) * t.outlineWidth * sy);
        }
    }
}

Image* FirstImage(Object& o) {
    for (Image* i : o.GetComponents<Image>())
        if (i->enabled()) return i;
    return nullptr;
}

// The mask's shape; its colour shows while the mask is written (clear when the graphic is hidden).
DrawCommand MaskCommand(const uidetail::UiNode& n, StencilMode mode, bool show) {
    DrawCommand d;
    if (Image* img = FirstImage(*n.object)) d = ImageCommand(n, *img);
    else d.rect = n.place.screen;
    d.kind = DrawCommand::Quad;
    if (!show || !FirstImage(*n.object)) d.color.a = 0;
    d.stencil = mode;
    d.stencilDepth = n.maskDepth;
    return d;
}

bool ShowsMaskGraphic(Object& o) {
    for (Mask* m : o.GetComponents<Mask>())
        if (m->enabled() && !m->showMaskGraphic) return false;
    return true;
}

}  // namespace

void UiSystem::BeginFrame() {
    if (auto* o = _world.system<Overlay2D>()) o->Clear();
}

void UiSystem::LateFrame() {
    if (auto* o = _world.system<Overlay2D>()) Fill(*o);
}

void UiSystem::Fill(Overlay2D& overlay) {
    std::vector<uidetail::UiNode> nodes = uidetail::BuildNodes(_world);
    std::vector<size_t> open;  // mask nodes whose contents are being drawn
    auto closeUpTo = [&](size_t i) {
        while (!open.empty() && nodes[open.back()].end <= i) {
            overlay.Add(MaskCommand(nodes[open.back()], StencilMode::PopMask, false));
            open.pop_back();
        }
    };
    for (size_t i = 0; i < nodes.size(); ++i) {
        closeUpTo(i);
        const uidetail::UiNode& n = nodes[i];
        int depth = n.maskDepth;
        Image* maskImage = nullptr;
        if (n.isMask) {
            // The mask's own image is drawn by the stencil write itself.
            overlay.Add(MaskCommand(n, StencilMode::WriteMask, ShowsMaskGraphic(*n.object)));
            open.push_back(i);
            ++depth;
            maskImage = FirstImage(*n.object);
        }
        // Scaled to nothing on an axis (a label popping in, a banner shrunk away): nothing shows,
        // not even a text at the renderer's smallest size.
        if (n.place.frame.scale.x == 0 || n.place.frame.scale.y == 0) continue;
        for (Graphic* g : n.object->GetComponents<Graphic>()) {
            if (!g->enabled() || g == maskImage) continue;
            DrawCommand d;
            auto* img = dynamic_cast<Image*>(g);
            auto* txt = img ? nullptr : dynamic_cast<Text*>(g);
            if (img) d = ImageCommand(n, *img);
            else if (txt) d = TextCommand(n, *txt);
            else continue;
            if (depth > 0) d.stencil = (img && img->invertMask && !n.isMask) ? StencilMode::Outside : StencilMode::Inside;
            d.stencilDepth = depth;
            if (txt) AddTextBacking(overlay, n, *txt, d);
            overlay.Add(std::move(d));
        }
    }
    closeUpTo(nodes.size());
}

}  // namespace engine
