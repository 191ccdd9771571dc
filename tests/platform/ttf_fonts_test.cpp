// Fonts measured through SDL_ttf, with several sets of fonts alive at once.
#include <gtest/gtest.h>

#include <memory>

#include "platform/assets.h"
#include "platform/sdl/ttf_fonts.h"
#include "support/sim.h"

namespace zv {
namespace {

TEST(TtfFonts, a_set_of_fonts_that_goes_first_leaves_the_others_measuring) {
    Assets assets;
    std::string error;
    ASSERT_TRUE(assets.load(test::asset_dir(), &error)) << error;
    TtfFonts kept(assets);
    const double width = kept.line_width("font_small", "ИГРА И ОФОРМЛЕНИЕ");
    ASSERT_GT(width, 0);
    for (int i = 0; i < 3; ++i) {
        auto brief = std::make_unique<TtfFonts>(assets);
        EXPECT_EQ(brief->line_width("font_small", "ИГРА И ОФОРМЛЕНИЕ"), width);
    }
    EXPECT_EQ(kept.line_width("font_small", "ИГРА И ОФОРМЛЕНИЕ"), width);
}

}  // namespace
}  // namespace zv
