// The duel introduction: the live start band, the back-out, the start.
#include <gtest/gtest.h>

#include "menu/duel_start.h"
#include "menu/menu_support.h"

namespace zv {
namespace {

class DuelStart : public ::testing::Test {
protected:
    // The introduction has just come: the frame after the duel control.
    void SetUp() override {
        m.until_idle();
        m.choose(1);
        m.sim.take_sounds();
        m.sim.state().sc = {4, 7};
    }
    _duel_start* intro() { return m.sim.find<_duel_start>(); }
    test::MenuSim m;
};

TEST_F(DuelStart, the_band_works_on_the_first_frame_and_the_duel_starts_40_frames_later) {
    m.sim.press(640, 700);  // the frame the introduction arrives, still far above
    m.sim.step(1);
    ASSERT_TRUE(intro());
    EXPECT_EQ(intro()->done, 1);
    EXPECT_EQ(m.sim.take_sounds(), std::vector<std::string>{"sCassette"});
    EXPECT_GE(m.sim.audio().stop_all_count(), 1);
    m.sim.step(38);  // 39 frames of fade
    EXPECT_EQ(m.sim.world().screen(), Screen::menu);
    EXPECT_EQ(m.sim.state().mp, 0);
    m.sim.step(1);
    EXPECT_EQ(m.sim.world().screen(), Screen::game);
    EXPECT_EQ(m.sim.state().mp, 1);
    EXPECT_EQ(m.sim.state().sc, (std::array<double, 2>{0, 0}));
}

TEST_F(DuelStart, the_card_drops_into_place) {
    m.sim.step(60);
    EXPECT_NEAR(intro()->yy, 0, 0.01);
    EXPECT_EQ(intro()->x, 640);
}

TEST_F(DuelStart, the_back_key_after_the_start_is_ignored) {
    m.sim.press(640, 700);
    m.sim.step(1);
    m.sim.take_sounds();
    m.sim.back();
    m.sim.step(1);
    EXPECT_EQ(intro()->yy1, 0);
    EXPECT_TRUE(m.sim.take_sounds().empty());
    m.sim.step(40);
    EXPECT_EQ(m.sim.world().screen(), Screen::game);
}

TEST_F(DuelStart, every_back_key_in_the_back_out_clicks_and_starts_it_over) {
    m.sim.step(10);
    m.sim.back();
    m.sim.step(1);
    EXPECT_EQ(m.sim.take_sounds(), std::vector<std::string>{"sClick"});
    m.sim.step(9);
    m.sim.press(640, 700);  // below 620 during the back-out: nothing
    m.sim.back();
    m.sim.step(1);  // starts over from -1: its first step takes it to -3
    EXPECT_EQ(m.sim.take_sounds(), std::vector<std::string>{"sClick"});
    EXPECT_EQ(intro()->yy1, -3);
    EXPECT_EQ(intro()->done, 0);
    m.sim.step(13);
    ASSERT_TRUE(intro());
    m.sim.step(1);  // 15 frames after the last back key
    EXPECT_FALSE(intro());
    EXPECT_EQ(m.menu().opt, 1);
    m.sim.step(1);
    EXPECT_EQ(m.menu().opt, -1);
    EXPECT_EQ(m.sim.state().sc, (std::array<double, 2>{4, 7}));
}

}  // namespace
}  // namespace zv
