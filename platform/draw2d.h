// 2D drawing above the 3D world: the interface widgets fill this list each frame (in their
// LateFrame), the renderer draws it in order (in its Draw). Coordinates are screen pixels of the
// logical screen, origin at the bottom-left, y up. Headless, the list is filled and never drawn.
#pragma once

#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/world.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

// Stencil use of one command: masks write their shape; masked content is drawn inside the
// masks it lies in, or (Outside) only outside its mask's shape.
enum class StencilMode { None, WriteMask, PopMask, Inside, Outside };

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct DrawCommand {
    enum Kind { Quad, Text } kind = Quad;
    // The shape: a rectangle turned by rotation (degrees, counter-clockwise) about pivot
    // (0..1 within the rectangle), drawn with the colour times the texture.
    Rect rect;
    float rotation = 0;
    Vector2 pivot{0.5f, 0.5f};
    Color color = Color::white();
    std::string texture;  // content path of a PNG; empty: plain colour
    Vector2 uvOffset{0, 0};
    Vector2 uvScale{1, 1};
    bool ellipse = false;  // the shape is the ellipse inside the rectangle (iris masks, dots)
    // Text only.
    std::string text;  // UTF-8
    float fontSize = 32;
    TextAlign align = TextAlign::Center;
    TextVAlign valign = TextVAlign::Middle;
    // Stencil.
    StencilMode stencil = StencilMode::None;
    int stencilDepth = 0;  // how many masks enclose the command
};

class Overlay2D final : public System {
public:
    std::vector<DrawCommand>& commands() { return _commands; }
    const std::vector<DrawCommand>& commands() const { return _commands; }
    void Clear() { _commands.clear(); }
    void Add(DrawCommand c) { _commands.push_back(std::move(c)); }

private:
    std::vector<DrawCommand> _commands;
};

}  // namespace engine
