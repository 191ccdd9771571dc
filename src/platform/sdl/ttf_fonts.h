// The game's fonts through SDL_ttf, opened on first use at the manifest's
// sizes. Measuring needs no window, so the headless back end measures with
// this too and text-width decisions match the windowed game.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/assets.h"
#include "platform/text_layout.h"

typedef struct _TTF_Font TTF_Font;

namespace zv {

class TtfFonts : public TextMeasure {
public:
    explicit TtfFonts(const Assets& assets);
    ~TtfFonts() override;
    TtfFonts(const TtfFonts&) = delete;
    TtfFonts& operator=(const TtfFonts&) = delete;

    // Null when the font is not in the manifest or its file cannot be opened.
    TTF_Font* font(std::string_view name);

    double line_width(std::string_view font, std::string_view line) override;
    double line_height(std::string_view font) override;

    // Fonts that could not be opened, for the start-up message.
    const std::map<std::string, std::string, std::less<>>& failures() const { return failures_; }

private:
    const Assets& assets_;
    bool ttf_ok_ = false;
    std::map<std::string, TTF_Font*, std::less<>> open_;
    std::map<std::string, std::string, std::less<>> failures_;
};

}  // namespace zv
