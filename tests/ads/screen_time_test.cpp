// Only game-screen time brings an advert nearer.
#include <gtest/gtest.h>

#include "support/game.h"

namespace zv {
namespace {

TEST(AdvertTimer, runs_down_on_the_game_screen_only) {
    test::Sim sim;
    sim.step(600);  // start-up and the menu
    EXPECT_EQ(sim.world().screen(), Screen::menu);
    EXPECT_EQ(sim.state().adtimer, 3500);
    sim.world().goto_screen(Screen::game);
    sim.step(1);  // the screen change comes at the end of this frame
    sim.step(250);
    EXPECT_EQ(sim.state().adtimer, 3500 - 250);
    sim.world().goto_screen(Screen::menu);
    sim.step(300);
    EXPECT_EQ(sim.state().adtimer, 3500 - 251) << "the frame that left the game screen counted";
}

}  // namespace
}  // namespace zv
