#include "platform/sdl/ttf_fonts.h"

#include <SDL_ttf.h>

namespace zv {

TtfFonts::TtfFonts(const Assets& assets) : assets_(assets) {
    // Every set of fonts takes its own count, even when SDL_ttf is already
    // running: a set that quit without having counted would pull the library
    // from under the others still alive (tests and benchmarks hold several).
    ttf_ok_ = TTF_Init() == 0;
}

TtfFonts::~TtfFonts() {
    for (auto& [name, f] : open_)
        if (f) TTF_CloseFont(f);
    if (ttf_ok_) TTF_Quit();  // balanced with our TTF_Init; SDL_ttf counts them
}

TTF_Font* TtfFonts::font(std::string_view name) {
    if (auto it = open_.find(name); it != open_.end()) return it->second;
    TTF_Font* f = nullptr;
    const FontInfo* info = assets_.font(name);
    if (!ttf_ok_) {
        failures_[std::string(name)] = "SDL_ttf could not start";
    } else if (!info) {
        failures_[std::string(name)] = "not in the asset manifest";
    } else {
        f = TTF_OpenFont(assets_.path(info->file).c_str(), info->size);
        if (!f) failures_[std::string(name)] = TTF_GetError();
    }
    open_[std::string(name)] = f;
    return f;
}

double TtfFonts::line_width(std::string_view name, std::string_view line) {
    if (line.empty()) return 0;
    TTF_Font* f = font(name);
    int w = 0, h = 0;
    if (f && TTF_SizeUTF8(f, std::string(line).c_str(), &w, &h) == 0) return w;
    // No font to measure with: a rough figure keeps layouts going; the
    // start-up check has already said which font is missing.
    const FontInfo* info = assets_.font(name);
    return 0.55 * (info ? info->size : 24) * double(line.size());
}

double TtfFonts::line_height(std::string_view name) {
    if (TTF_Font* f = font(name)) return TTF_FontHeight(f);
    const FontInfo* info = assets_.font(name);
    return 1.2 * (info ? info->size : 24);
}

}  // namespace zv
