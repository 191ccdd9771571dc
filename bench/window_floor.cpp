// The floor of the game's start-up and memory: a process that opens the
// game's window and renderer, shows one cleared frame, and ends. bench/run
// times it and reads its peak memory beside the game's.
#include <SDL.h>

#include <cstdio>
#include <string>

#include "platform/sdl/sdl_window.h"

int main() {
    zv::SdlWindow window;
    std::string error;
    if (!window.open(false, "", &error)) {
        std::fprintf(stderr, "window_floor: %s\n", error.c_str());
        return 1;
    }
    SDL_SetRenderDrawColor(window.renderer(), 0, 0, 0, 255);
    SDL_RenderClear(window.renderer());
    SDL_RenderPresent(window.renderer());
    return 0;
}
