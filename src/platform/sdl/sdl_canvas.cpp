/*
 * Draws sprites, text, rectangles and fans through an SDL renderer, in surface coordinates shifted
 * by the margin that begin_frame() chooses. A frame is begin_frame(), the drawing calls, then
 * end_frame(), which saves a requested screenshot and presents. Sprite textures are kept by name
 * for the canvas's lifetime, text textures by font and line up to a limit. Blend mode, tint and
 * alpha are state of these shared textures, so every draw has to set them again before copying.
 */
#include "platform/sdl/sdl_canvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/text_layout.h"

namespace zv {
namespace {

// Counts cached lines of text, whatever their size in pixels.
constexpr std::size_t kMaxTextTextures = 1500;
constexpr double kPi = 3.14159265358979323846;

// Rounds to the nearest step: 0.5 becomes 128, and from about 0.998 upward the result is 255,
// which the callers treat as fully opaque.
Uint8 to_byte(double alpha) { return Uint8(std::clamp(alpha, 0.0, 1.0) * 255.0 + 0.5); }

SDL_BlendMode to_sdl(Blend b) { return b == Blend::additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, const Assets& assets, TtfFonts& fonts,
                     const Display& display)
    : renderer_(renderer), assets_(assets), fonts_(fonts), display_(display) {
    SDL_RendererInfo info;
    // Asked once, because sprite() picks another way to draw turned sprites on a software
    // renderer.
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// The renderer must still exist at this point, since the textures belong to it. Sprites that
// failed to load have null entries.
SdlCanvas::~SdlCanvas() {
    for (auto& [n, t] : sprites_)
        if (t.tex) SDL_DestroyTexture(t.tex);
    for (auto& [k, t] : texts_)
        if (t.first.tex) SDL_DestroyTexture(t.first.tex);
}

void SdlCanvas::begin_frame() {
    // The letterbox widens the view by 128 units: 64 of margin on the left,
    // and the game's own black bar on the right.
    const bool box = display_.letterbox();
    // Surface x 0 lands at 64 and x 1280 at 1344, which leaves the last 64 of the 1408 units for
    // the right-hand bar.
    offset_x_ = box ? 64 : 0;
    SDL_RenderSetLogicalSize(renderer_, box ? 1408 : 1280, 720);
    // The game's view starts at the margin: whatever lies left of the
    // surface (objects parked off screen, such as answer buttons waiting to
    // slide in) must not show in it.
    const SDL_Rect view{64, 0, 1344, 720};
    SDL_RenderSetClipRect(renderer_, box ? &view : nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // SDL clears the whole target regardless of the clip rectangle, so the left margin turns black
    // too.
    SDL_RenderClear(renderer_);
}

void SdlCanvas::end_frame() {
    // The pixels are read before presenting, because the back buffer's content is undefined
    // afterwards.
    if (!screenshot_.empty()) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {
            // Read the whole output, bars included, as the player sees it.
            SDL_Rect all{0, 0, w, h};
            // With a logical size set, SDL would scale and shift the rectangle to be read.
            // begin_frame() sets the logical size anew, so it need not be restored here.
            SDL_RenderSetLogicalSize(renderer_, 0, 0);
            if (SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_ARGB8888, s->pixels,
                                     s->pitch) != 0 ||
                IMG_SavePNG(s, screenshot_.c_str()) != 0)
                SDL_Log("screenshot %s failed: %s", screenshot_.c_str(), SDL_GetError());
            SDL_FreeSurface(s);
        }
        // Cleared after a failure as well, so one request means one attempt.
        screenshot_.clear();
    }
    SDL_RenderPresent(renderer_);
}

// Loads a sprite's image on first use. A failed load is cached as an entry without a texture and
// its reason goes into failures_, so later calls return null without touching the disk.
SdlCanvas::Texture* SdlCanvas::sprite_texture(std::string_view name) {
    auto it = sprites_.find(std::string(name));
    if (it != sprites_.end()) return it->second.tex ? &it->second : nullptr;
    Texture t;
    const SpriteInfo* info = assets_.sprite(name);
    if (!info) {
        failures_[std::string(name)] = "not in the asset manifest";
    } else if (!(t.tex = IMG_LoadTexture(renderer_, assets_.path(info->file).c_str()))) {
        failures_[std::string(name)] = IMG_GetError();
    } else {
        Uint32 format = 0;
        SDL_QueryTexture(t.tex, &format, nullptr, &t.w, &t.h);
        // Lets sprite() choose the plain copy for images whose pixel format has no alpha channel.
        t.opaque = !SDL_ISPIXELFORMAT_ALPHA(format);
    }
    auto& slot = sprites_[std::string(name)] = t;
    return slot.tex ? &slot : nullptr;
}

void SdlCanvas::sprite(std::string_view name, int frame, double x, double y,
                       const SpriteStyle& style) {
    Texture* t = sprite_texture(name);
    const SpriteInfo* info = assets_.sprite(name);
    if (!t || !info) return;
    const int frames = std::max(1, info->frames);
    const int fw = t->w / frames;  // the image may be drawn at a finer scale than its design size
    // Frames lie side by side and the number wraps both ways: of 4 frames, 5 shows frame 1 and -1
    // shows frame 3. The second addition is needed because % keeps the minus sign.
    const int f = ((frame % frames) + frames) % frames;
    SDL_Rect src{f * fw, 0, fw, t->h};

    const double sx = std::abs(style.xscale), sy = std::abs(style.yscale);
    // A mirrored frame keeps its origin on the position.
    const double ox = style.xscale < 0 ? info->width - info->origin_x : info->origin_x;
    const double oy = style.yscale < 0 ? info->height - info->origin_y : info->origin_y;
    // The size comes from the manifest, not from the texture, so an image of finer scale still
    // fills its design size.
    SDL_FRect dst{float(x + offset_x_ - ox * sx), float(y - oy * sy), float(info->width * sx),
                  float(info->height * sy)};
    // SDL takes the turning point relative to the top-left of dst, so this is the origin, which
    // lies on (x, y).
    SDL_FPoint centre{float(ox * sx), float(oy * sy)};
    int flip = SDL_FLIP_NONE;
    if (style.xscale < 0) flip |= SDL_FLIP_HORIZONTAL;
    if (style.yscale < 0) flip |= SDL_FLIP_VERTICAL;

    const Uint8 alpha = to_byte(style.alpha);
    // An image without an alpha channel, drawn whole and normally, is a plain
    // copy: the software renderer blends such an image pixel by pixel on a
    // slow path (a full-screen background cost 11 ms a frame, a copy 0.3 ms).
    const bool copy = t->opaque && alpha == 255 && style.blend == Blend::normal;
    SDL_SetTextureBlendMode(t->tex, copy ? SDL_BLENDMODE_NONE : to_sdl(style.blend));
    SDL_SetTextureAlphaMod(t->tex, alpha);
    SDL_SetTextureColorMod(t->tex, style.tint.r, style.tint.g, style.tint.b);
    // Our angles turn counterclockwise on screen; SDL's turn clockwise.
    if (software_ && std::fmod(style.angle, 360.0) != 0) {
        turned_copy(*t, src, dst, centre, -style.angle, flip, style.tint, alpha);
        return;
    }
    SDL_RenderCopyExF(renderer_, t->tex, &src, &dst, -style.angle, &centre,
                      SDL_RendererFlip(flip));
}

// Draws a turned sprite as two triangles whose corners are rotated here, about the same point
// SDL_RenderCopyExF would use. The angle is already clockwise, since sprite() negates it.
void SdlCanvas::turned_copy(const Texture& t, const SDL_Rect& src, const SDL_FRect& dst,
                            const SDL_FPoint& centre, double angle, int flip, Color tint,
                            unsigned char alpha) {
    const double rad = angle * kPi / 180.0;
    const double c = std::cos(rad), s = std::sin(rad);
    const double px = dst.x + centre.x, py = dst.y + centre.y;
    // Geometry takes texture coordinates as fractions of the whole image: frame 1 of 4 runs from
    // 0.25 to 0.5.
    float u0 = float(src.x) / float(t.w), u1 = float(src.x + src.w) / float(t.w);
    float v0 = float(src.y) / float(t.h), v1 = float(src.y + src.h) / float(t.h);
    // Swapping the coordinates mirrors the picture while the corners stay where they are.
    if (flip & SDL_FLIP_HORIZONTAL) std::swap(u0, u1);
    if (flip & SDL_FLIP_VERTICAL) std::swap(v0, v1);
    const SDL_Color col{tint.r, tint.g, tint.b, alpha};
    // Clockwise on a screen whose y grows downward.
    auto corner = [&](float dx, float dy, float u, float v) {
        const double rx = dx - centre.x, ry = dy - centre.y;
        // At 90 degrees an offset of (1, 0) becomes (0, 1): what pointed right now points down.
        return SDL_Vertex{SDL_FPoint{float(px + rx * c - ry * s), float(py + rx * s + ry * c)}, col,
                          SDL_FPoint{u, v}};
    };
    const SDL_Vertex v[4] = {corner(0, 0, u0, v0), corner(dst.w, 0, u1, v0),
                             corner(dst.w, dst.h, u1, v1), corner(0, dst.h, u0, v1)};
    // The corners run round the edge, so both triangles share the diagonal from 0 to 2.
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    // The vertices carry the tint and the alpha; the texture's own are not
    // applied a second time.
    SDL_SetTextureAlphaMod(t.tex, 255);
    SDL_SetTextureColorMod(t.tex, 255, 255, 255);
    SDL_RenderGeometry(renderer_, t.tex, v, 4, kQuad, 6);
}

// Returns the texture of one line, rendering it on a miss. The pointer is good only until a later
// miss drops that entry, so text() draws each line before asking for the next.
SdlCanvas::Texture* SdlCanvas::text_texture(std::string_view font, const std::string& line) {
    std::string key;
    key.reserve(font.size() + line.size() + 1);
    // The separator keeps font "a" with text "bc" apart from font "ab" with text "c".
    key.append(font).push_back('\x1f');
    key.append(line);
    if (auto it = texts_.find(key); it != texts_.end()) {
        // Moves the entry to the recently used end. Splicing keeps list iterators valid, so the
        // one stored in the map still fits.
        text_age_.splice(text_age_.end(), text_age_, it->second.second);
        return &it->second.first;
    }
    TTF_Font* f = fonts_.font(font);
    if (!f || line.empty()) return nullptr;
    // Rendered in white so that the colour modulation in text() can give it any colour, and one
    // texture serves them all.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    Texture t;
    t.tex = SDL_CreateTextureFromSurface(renderer_, surface);
    t.w = surface->w;
    t.h = surface->h;
    SDL_FreeSurface(surface);
    if (!t.tex) return nullptr;
    // The front of the list is the line unused for longest. The map entry goes first, because its
    // key is looked up from that front element.
    if (texts_.size() >= kMaxTextTextures) {
        auto old = texts_.find(text_age_.front());
        SDL_DestroyTexture(old->second.first.tex);
        texts_.erase(old);
        text_age_.pop_front();
    }
    text_age_.push_back(key);
    // The map entry remembers its place in the age list, so a later hit can move it without a
    // search.
    auto& slot = texts_[key] = {t, std::prev(text_age_.end())};
    return &slot.first;
}

void SdlCanvas::text(std::string_view font, std::string_view text, double x, double y,
                     const TextStyle& style) {
    const TextLayout layout = lay_out(fonts_, font, text, style.wrap_width, style.line_sep);
    // Vertical alignment shifts the block as a whole: a height of 60 in the middle starts the
    // first line at -30.
    const double top = style.valign == VAlign::top      ? 0
                       : style.valign == VAlign::middle ? -layout.height / 2
                                                        : -layout.height;
    const double rad = style.angle * kPi / 180.0;
    const double c = std::cos(rad), s = std::sin(rad);
    const double sx = style.xscale, sy = style.yscale;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const LaidLine& line = layout.lines[i];
        Texture* t = text_texture(font, line.text);
        // An empty line has no texture but still takes up its height, because the position follows
        // from i.
        if (!t) continue;
        // Horizontal alignment works line by line, so centred lines of different widths share one
        // middle.
        const double left = style.halign == HAlign::left     ? 0
                            : style.halign == HAlign::center ? -line.width / 2
                                                             : -line.width;
        // The line's top-left relative to the anchor, scaled, then turned
        // counterclockwise about the anchor (y grows downward).
        const double lx = left * sx, ly = (top + double(i) * layout.line_step) * sy;
        // At 90 degrees a line starting at lx -50 begins 50 below the anchor and reads upward.
        const double rx = lx * c + ly * s, ry = -lx * s + ly * c;
        SDL_FRect dst{float(x + offset_x_ + rx), float(y + ry), float(t->w * std::abs(sx)),
                      float(t->h * std::abs(sy))};
        // The top-left corner has already been turned about the anchor, so the line itself turns
        // about that corner.
        SDL_FPoint pivot{0, 0};
        SDL_SetTextureBlendMode(t->tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(t->tex, to_byte(style.alpha));
        SDL_SetTextureColorMod(t->tex, style.color.r, style.color.g, style.color.b);
        SDL_RenderCopyExF(renderer_, t->tex, nullptr, &dst, -style.angle, &pivot, SDL_FLIP_NONE);
    }
}

// Measures with the same lay_out() that text() draws from. The style's scale is not included, so a
// caller that draws scaled text has to multiply.
double SdlCanvas::text_width(std::string_view font, std::string_view text) {
    return lay_out(fonts_, font, text, -1, -1).width;
}

double SdlCanvas::text_height(std::string_view font, std::string_view text) {
    return lay_out(fonts_, font, text, -1, -1).height;
}

void SdlCanvas::rect(double x1, double y1, double x2, double y2, Color color, double alpha,
                     Blend blend) {
    const Uint8 a = to_byte(alpha);
    // A rectangle that covers fully is a plain fill, far quicker than a blend.
    SDL_SetRenderDrawBlendMode(renderer_, a == 255 && blend == Blend::normal ? SDL_BLENDMODE_NONE
                                                                              : to_sdl(blend));
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, a);
    // The two corners may come in either order: x1 30 and x2 10 give a left edge of 10 and a width
    // of 20.
    SDL_FRect r{float(std::min(x1, x2) + offset_x_), float(std::min(y1, y2)),
                float(std::abs(x2 - x1)), float(std::abs(y2 - y1))};
    SDL_RenderFillRectF(renderer_, &r);
}

// Splits the fan into triangles that all start at the first point: 5 points give 3 triangles and 9
// vertices. Fewer than 3 points draw nothing.
void SdlCanvas::triangle_fan(const std::vector<Point>& points, Color color, double alpha) {
    if (points.size() < 3) return;
    const SDL_Color col{color.r, color.g, color.b, to_byte(alpha)};
    std::vector<SDL_Vertex> v;
    v.reserve((points.size() - 2) * 3);
    auto vertex = [&](const Point& p) {
        return SDL_Vertex{SDL_FPoint{float(p.x + offset_x_), float(p.y)}, col, SDL_FPoint{0, 0}};
    };
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        v.push_back(vertex(points[0]));
        v.push_back(vertex(points[i]));
        v.push_back(vertex(points[i + 1]));
    }
    // Without a texture, geometry uses the renderer's own blend mode, which an earlier rect() may
    // have left at another setting.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, v.data(), int(v.size()), nullptr, 0);
}

}  // namespace zv
