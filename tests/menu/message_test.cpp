// The exit prompt: it settles, the confirming quarter closes the game, any
// other press dismisses it.
#include <gtest/gtest.h>

#include "menu/menu_support.h"
#include "menu/message.h"

namespace zv {
namespace {

// The prompt is 760 x 420 about its centre at (640, 360): its confirming
// quarter is 260 < x < 640, 360 < y < 570.
class ExitPrompt : public ::testing::Test {
protected:
    void SetUp() override {
        m.until_idle();
        m.sim.back();
        m.sim.step(1);
    }
    _message* prompt() { return m.sim.find<_message>(); }
    test::MenuSim m;
};

TEST_F(ExitPrompt, arrives_from_above_dimming_to_0_75_and_settles_on_the_15th_frame) {
    ASSERT_TRUE(prompt());
    EXPECT_EQ(m.sim.take_sounds().back(), "sClick");
    EXPECT_DOUBLE_EQ(prompt()->y, -210 + (360 + 210) / 4.0);
    m.sim.step(13);
    EXPECT_FALSE(prompt()->settled());
    m.sim.step(1);
    EXPECT_TRUE(prompt()->settled());
    EXPECT_EQ(prompt()->dim, 0.75);
}

TEST_F(ExitPrompt, a_press_in_the_confirming_quarter_of_the_settled_prompt_closes_the_game) {
    m.sim.step(20);
    m.sim.press(500, 450);
    m.sim.step(17);
    EXPECT_GE(prompt()->x, 0);
    m.sim.step(1);  // the 18th frame after the press
    EXPECT_LT(prompt()->x, 0);
    EXPECT_EQ(prompt()->dim, 0.75);
    m.sim.step(49);
    EXPECT_FALSE(m.sim.world().ended());
    m.sim.step(1);  // the dim passes 1 after 50 steps of 0.005
    EXPECT_TRUE(m.sim.world().ended());
    EXPECT_EQ(m.sim.world().screen(), Screen::menu);
}

TEST(ExitPromptPresses, any_press_outside_the_confirming_quarter_dismisses_it) {
    // Offsets from the prompt's centre, wherever it has come to rest.
    struct Case {
        double dx, dy;
    };
    const Case cases[] = {
        {0, -150},    // on the prompt, upper half
        {160, 90},    // lower right quarter
        {0, 90},      // on the centre line: bounds are exclusive
        {-380, 90},   // on the left edge
        {-140, 0},    // on the middle line
        {-140, 210},  // on the bottom edge
        {-540, 290},  // beside it
    };
    for (const Case& c : cases) {
        test::MenuSim m;
        m.until_idle();
        m.sim.back();
        m.sim.step(20);
        m.sim.take_sounds();
        const _message* p = m.sim.find<_message>();
        m.sim.press(p->x + c.dx, p->y + c.dy);
        m.sim.step(1);
        EXPECT_EQ(m.sim.take_sounds(), std::vector<std::string>{"sClick"});
        const int gone = m.sim.step_until([&] { return !m.sim.find<_message>(); }, 100);
        EXPECT_GT(gone, 0) << c.dx << "," << c.dy;
        EXPECT_FALSE(m.sim.world().ended()) << c.dx << "," << c.dy;
        m.choose(2);  // the menu counts presses again
        EXPECT_EQ(m.menu().opt, 2) << c.dx << "," << c.dy;
    }
}

TEST(ExitPromptPresses, just_inside_each_bound_of_the_quarter_confirms) {
    const double offsets[][2] = {{-379, 1}, {-1, 1}, {-1, 209}, {-379, 209}};
    for (const auto& o : offsets) {
        test::MenuSim m;
        m.until_idle();
        m.sim.back();
        m.sim.step(20);
        const _message* p = m.sim.find<_message>();
        m.sim.press(p->x + o[0], p->y + o[1]);
        m.sim.step(1);
        EXPECT_EQ(m.sim.find<_message>()->motion, _message::Motion::left) << o[0] << "," << o[1];
    }
}

TEST_F(ExitPrompt, a_press_before_it_settles_only_clicks) {
    m.sim.step(5);
    m.sim.take_sounds();
    m.sim.press(500, 450);
    m.sim.step(1);
    EXPECT_EQ(m.sim.take_sounds(), std::vector<std::string>{"sClick"});
    EXPECT_EQ(prompt()->motion, _message::Motion::none);
    m.sim.step(20);
    EXPECT_TRUE(prompt()->settled());
}

TEST_F(ExitPrompt, presses_count_from_one_frame_after_it_came) {
    EXPECT_EQ(prompt()->start, 0);
    m.sim.step(1);
    EXPECT_EQ(prompt()->start, 1) << "countdown 0 fired on the frame after creation";
}

TEST_F(ExitPrompt, the_dismissed_prompt_fades_its_dim_while_it_flies_up) {
    m.sim.step(20);
    m.sim.press(900, 200);
    m.sim.step(1);
    EXPECT_EQ(prompt()->motion, _message::Motion::up);
    EXPECT_NEAR(prompt()->dim, 0.70, 1e-9) << "off its column from the press on";
    m.sim.step(1);
    EXPECT_NEAR(prompt()->dim, 0.65, 1e-9);
    EXPECT_LT(prompt()->y, 360);
}

}  // namespace
}  // namespace zv
