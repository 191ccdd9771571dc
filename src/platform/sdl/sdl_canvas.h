// Drawing through an SDL renderer whose logical size is the design surface.
#pragma once

#include <list>
#include <string>
#include <unordered_map>

#include "platform/assets.h"
#include "platform/canvas.h"
#include "platform/display.h"
#include "platform/sdl/ttf_fonts.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;
struct SDL_FPoint;

namespace zv {

class SdlCanvas : public Canvas {
public:
    SdlCanvas(SDL_Renderer* renderer, const Assets& assets, TtfFonts& fonts,
              const Display& display);
    ~SdlCanvas() override;

    void begin_frame() override;
    void end_frame() override;
    void sprite(std::string_view name, int frame, double x, double y,
                const SpriteStyle& style) override;
    void text(std::string_view font, std::string_view text, double x, double y,
              const TextStyle& style) override;
    double text_width(std::string_view font, std::string_view text) override;
    double text_height(std::string_view font, std::string_view text) override;
    void rect(double x1, double y1, double x2, double y2, Color color, double alpha,
              Blend blend) override;
    void triangle_fan(const std::vector<Point>& points, Color color, double alpha) override;

    // Saves the next frame, as drawn, to a PNG file just before it is shown.
    void request_screenshot(std::string png_path) { screenshot_ = std::move(png_path); }

    // Sprites whose image could not be loaded, with the reason.
    const std::unordered_map<std::string, std::string>& failures() const { return failures_; }

private:
    struct Texture {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        bool opaque = false;  // no alpha channel: every pixel covers what is below
    };
    Texture* sprite_texture(std::string_view name);
    // Draws src of the texture into dst turned by SDL's (clockwise) angle
    // about centre, as two textured triangles.
    void turned_copy(const Texture& t, const SDL_Rect& src, const SDL_FRect& dst,
                     const SDL_FPoint& centre, double angle, int flip, Color tint, unsigned char alpha);
    Texture* text_texture(std::string_view font, const std::string& line);

    SDL_Renderer* renderer_;
    // The software renderer turns an image by rotating a copy of it, pixel by
    // pixel with smoothing, at every draw: tens of milliseconds a frame for
    // the menu's searchlights. It draws textured triangles in one pass.
    bool software_ = false;
    const Assets& assets_;
    TtfFonts& fonts_;
    const Display& display_;
    double offset_x_ = 0;
    std::string screenshot_;  // the letterbox's left margin
    std::unordered_map<std::string, Texture> sprites_;
    std::unordered_map<std::string, std::string> failures_;
    // Rendered lines of text, newest last; the oldest go when there are too many.
    std::unordered_map<std::string, std::pair<Texture, std::list<std::string>::iterator>> texts_;
    std::list<std::string> text_age_;
};

}  // namespace zv
