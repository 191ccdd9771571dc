// The game's window: a resizable SDL window that shows the design surface
// scaled to fit with bars, its input turned into presses and the back key,
// and the display facts the start-up needs.
#pragma once

#include <string>

#include "platform/display.h"

struct SDL_Window;
struct SDL_Renderer;

namespace zv {

class World;

class SdlWindow : public Display, public LinkOpener {
public:
    SdlWindow() = default;
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Opens the window and its renderer. False with a message on failure.
    bool open(bool fullscreen, const std::string& icon_path, std::string* error);
    SDL_Renderer* renderer() const { return renderer_; }

    // Delivers the window's pending events to the world: presses, the back
    // key, closing. F11 toggles full screen.
    void pump(World& world);

    Size display_size() const override;
    void set_window_size(Size size) override { requested_ = size; }
    void set_letterbox(bool on) override { letterbox_ = on; }
    bool letterbox() const override { return letterbox_; }
    void keep_awake() override;

    bool open(std::string_view url) override;

    // What the game asked for; on the desktop the window keeps a size that
    // fits the monitor instead.
    Size requested_window_size() const { return requested_; }

private:
    void toggle_fullscreen();
    bool to_surface(float wx, float wy, double& sx, double& sy) const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool letterbox_ = false;
    Size requested_{};
};

}  // namespace zv
