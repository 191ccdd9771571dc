/*
 * Opens the SDL window and renderer, then turns SDL events into calls on the World. Drawing and
 * input share a logical space of 1280 by 720 units, which SDL scales to the real window. Mouse
 * positions arrive in that space, while finger positions pass through to_surface first; both are
 * shifted for the letterbox and dropped when they land outside the surface. The window must be
 * opened successfully before pump runs, since pump uses both handles.
 */
#include "platform/sdl/sdl_window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/world.h"

namespace zv {

SdlWindow::~SdlWindow() {
    // The renderer goes before the window it draws into; either is null if opening stopped early.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::open(bool fullscreen, const std::string& icon_path, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) *error = std::string("cannot start the video system: ") + SDL_GetError();
        return false;
    }
    // A window that fits the monitor and shows the whole 16:9 surface.
    int w = 1280, h = 720;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // The smallest ratio wins, so both sides fit in 90% of the usable area and the window
        // never exceeds 1920 by 1080. A usable area of 1920 by 1040 gives min(1.5, 1.35, 1.3) =
        // 1.3, hence 1664 by 936.
        const double scale = std::min({1.5, 0.9 * usable.w / 1280.0, 0.9 * usable.h / 720.0});
        w = int(std::lround(1280 * scale));
        h = int(std::lround(720 * scale));
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Звонковед", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               flags);
    if (!window_) {
        if (error) *error = std::string("cannot open the game window: ") + SDL_GetError();
        return false;
    }
    // SDL reads this hint when a texture is created, so it has to be set before any image is
    // loaded.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        if (error) *error = std::string("cannot draw in the game window: ") + SDL_GetError();
        return false;
    }
    SDL_RenderSetLogicalSize(renderer_, 1280, 720);
    // The icon is optional: one that fails to load leaves the window usable and open still returns
    // true.
    if (!icon_path.empty())
        if (SDL_Surface* icon = IMG_Load(icon_path.c_str())) {
            SDL_SetWindowIcon(window_, icon);
            SDL_FreeSurface(icon);
        }
    return true;
}

Size SdlWindow::display_size() const {
    SDL_DisplayMode mode;
    // SDL returns a negative index on error, which max turns into the first display.
    const int index = window_ ? std::max(0, SDL_GetWindowDisplayIndex(window_)) : 0;
    if (SDL_GetDesktopDisplayMode(index, &mode) == 0) return {mode.w, mode.h};
    return {1280, 720};
}

void SdlWindow::keep_awake() { SDL_DisableScreenSaver(); }

bool SdlWindow::open(std::string_view url) {
    if (url.empty()) return false;
    // A string_view need not end in NUL, so SDL gets a terminated copy.
    return SDL_OpenURL(std::string(url).c_str()) == 0;
}

void SdlWindow::toggle_fullscreen() {
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool SdlWindow::to_surface(float wx, float wy, double& sx, double& sy) const {
    float lx = 0, ly = 0;
    SDL_RenderWindowToLogical(renderer_, int(std::lround(wx)), int(std::lround(wy)), &lx, &ly);
    // With the letterbox on, surface x starts 64 units in: logical 40 becomes -24, which
    // on_surface rejects.
    sx = lx - (letterbox_ ? 64 : 0);
    sy = ly;
    return true;
}

namespace {
// Presses on the bars around the surface are no presses on the game.
bool on_surface(double x, double y) { return x >= 0 && x < 1280 && y >= 0 && y < 720; }
}  // namespace

void SdlWindow::pump(World& world) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: world.end_application(); break;
            case SDL_MOUSEBUTTONDOWN:
                // Touches arrive as finger events too; take them once, there.
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                    // SDL has already put mouse events in logical units.
                    const double px = e.button.x - (letterbox_ ? 64 : 0), py = e.button.y;
                    if (on_surface(px, py)) world.press(px, py);
                }
                break;
            case SDL_FINGERDOWN: {
                int ww = 0, wh = 0;
                SDL_GetWindowSize(window_, &ww, &wh);
                double sx, sy;
                // Finger coordinates are fractions of the window, from 0 to 1, so they are scaled
                // to window units before the conversion.
                if (to_surface(e.tfinger.x * float(ww), e.tfinger.y * float(wh), sx, sy) &&
                    on_surface(sx, sy))
                    world.press(sx, sy);
                break;
            }
            case SDL_KEYDOWN:
                // A held key repeats; without this, holding F11 would keep flipping the mode and
                // holding Escape would go back several times.
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
                    e.key.keysym.sym == SDLK_AC_BACK)
                    world.back();
                else if (e.key.keysym.sym == SDLK_F11)
                    toggle_fullscreen();
                break;
            default: break;
        }
    }
}

}  // namespace zv
