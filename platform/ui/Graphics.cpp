// Images and texts: designer checks and the UTF-8 repair of labels.
#include <algorithm>
#include <cctype>

#include "platform/ui.h"
#include "platform/content.h"
#include "platform/render.h"
#include "platform/world.h"

namespace engine {
namespace {

// Length of the valid UTF-8 sequence at s[i], 0 when it is not one (overlong forms, surrogates
// and code points above U+10FFFF are refused).
size_t ValidSequence(std::string_view s, size_t i) {
    auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    if (c < 0x80) return 1;
    size_t n = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    uint32_t cp = c & (n == 2 ? 0x1F : n == 3 ? 0x0F : 0x07);
    for (size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

bool ValidUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        size_t n = ValidSequence(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

}  // namespace

void ValidateSprite(World& world, Validation& v, const std::string& field, const std::string& sprite) {
    if (sprite.empty()) return;
    std::string ext = sprite.size() >= 4 ? sprite.substr(sprite.size() - 4) : "";
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext != ".png") {
        v.Error(field, "expected the content path of a PNG picture, got \"" + sprite + "\"");
        return;
    }
    // Loaded as the window will load it: a name that leaves the folder or a picture that does not
    // decode is an error here, not a blank rectangle in play.
    Picture picture;
    std::string error;
    if (!LoadPicture(world.content().root(), sprite, picture, error)) v.Error(field, error);
}

void Image::Validate(Validation& v) const {
    ValidateSprite(world(), v, "sprite", sprite);
    if (uvScale.x == 0 || uvScale.y == 0) v.Error("uvScale", "must not be 0");
}

void Text::setText(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        size_t n = ValidSequence(utf8, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(utf8.substr(i, n));
            i += n;
        }
    }
    _text = std::move(out);
}

void Text::Fields(FieldVisitor& v) {
    v.field("text", _text);
    graphicFields(v);
    v.field("fontSize", fontSize);
    v.field("align", align);
    v.field("valign", valign);
    v.field("outlineColor", outlineColor);
    v.field("outlineWidth", outlineWidth);
    v.field("shadowColor", shadowColor);
    v.field("shadowOffset", shadowOffset);
}

void Text::Validate(Validation& v) const {
    if (!(fontSize > 0)) v.Error("fontSize", "must be above 0");
    if (!(outlineWidth >= 0)) v.Error("outlineWidth", "must not be negative");
    if (!ValidUtf8(_text)) v.Error("text", "is not valid UTF-8");
}

}  // namespace engine
