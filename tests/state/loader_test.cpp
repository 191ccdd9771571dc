// Start-up: start values, the display rule, and the restart of the game.
#include <gtest/gtest.h>

#include "platform/headless/dump.h"
#include "state/display_rule.h"
#include "state/loader.h"
#include "support/sim.h"

namespace zv {
namespace {

// In these rows aspect is 16/9 times height over width, and the window is 720 high with a width of
// 720 times aspect, brought to an even number. For 1280 by 721 that gives 721, which becomes 722;
// for 1080 by 1920 it gives about 2275.6, which becomes 2276.
TEST(DisplayRule, follows_the_display_proportions) {
    struct Case {
        Size display;
        double aspect;
        int wide;
        Size window;
    };
    const Case cases[] = {
        {{1000, 1000}, kSixteenNinths, 0, {1280, 720}},  // square
        {{1920, 1080}, 1.0, 1, {720, 720}},              // reported 16 wide by 9 high
        {{1280, 721}, kSixteenNinths * 721 / 1280, 1, {722, 720}},  // odd width made even
        {{1080, 1920}, kSixteenNinths * 1920 / 1080, 0, {2276, 720}},
    };
    for (const Case& c : cases) {
        const DisplayRule r = display_rule(c.display);
        EXPECT_DOUBLE_EQ(r.aspect_ratio, c.aspect) << c.display.w << "x" << c.display.h;
        EXPECT_EQ(r.wide, c.wide) << c.display.w << "x" << c.display.h;
        EXPECT_EQ(r.window, c.window) << c.display.w << "x" << c.display.h;
    }
}

TEST(Startup, fills_the_state_and_goes_on_to_the_menu_at_once) {
    test::SimOptions o;
    o.display = {1000, 1000};
    test::Sim sim(o);
    sim.start();
    EXPECT_EQ(sim.world().screen(), Screen::menu);
    EXPECT_EQ(sim.find<_loader>(), nullptr) << "the start-up screen is gone";
    // Only the two fields that depend on the display are set by hand, so the comparison also holds
    // the others to their defaults.
    GameState want;
    want.aspect_ratio = kSixteenNinths;
    want.wide = 0;
    EXPECT_EQ(sim.state(), want);
    EXPECT_EQ(sim.display().window_size(), (Size{1280, 720}));
    EXPECT_TRUE(sim.display().kept_awake());
}

TEST(Startup, a_restart_of_the_game_returns_every_field_to_its_start_value) {
    test::Sim sim;
    sim.step(1);
    const GameState fresh = sim.state();
    GameState& s = sim.state();
    s.cur_round = 5;
    s.points = {-40, 1200, 300};
    s.score3 = {3, 2};
    s.sc = {10, 7};
    s.dif = 1;
    s.pl = {0, 1};
    s.mp = 1;
    s.lose = 1;
    s.wide = 0;
    s.aspect_ratio = 3;
    s.useads = 0;
    s.adtimer = -20;
    s.adwait = 8640;
    // The restart is made from the game screen, so the return to the menu is a real change of
    // screen.
    sim.world().goto_screen(Screen::game);
    sim.step(1);
    sim.world().restart_game();
    sim.step(1);
    EXPECT_EQ(sim.world().screen(), Screen::menu);
    EXPECT_EQ(sim.state(), fresh);
    // The 13 matches the thirteen fields changed above. A field added to the dump fails here until
    // this test changes it too.
    EXPECT_EQ(state_json(sim.state()).size(), 13u) << "every field is in the dump";
}

TEST(Startup, seeds_the_random_source_anew_at_every_start) {
    test::SimOptions o;
    o.seed = 77;
    test::Sim sim(o);
    sim.start();
    // The wide range makes it very unlikely that two different seeds give the same number by
    // chance.
    const int first = sim.world().random().irandom_range(0, 1 << 30);
    sim.world().restart_game();
    sim.step(1);
    const int second = sim.world().random().irandom_range(0, 1 << 30);
    test::Sim again(o);
    again.start();
    EXPECT_EQ(again.world().random().irandom_range(0, 1 << 30), first) << "same seed, same game";
    EXPECT_NE(first, second) << "each start draws from its own seed";
}

}  // namespace
}  // namespace zv
