// The main menu: the slide-in, the four controls, their exclusive regions,
// the back key and the rate action.
#include <gtest/gtest.h>

#include "menu/dif.h"
#include "menu/duel_start.h"
#include "menu/menu_support.h"
#include "menu/message.h"
#include "platform/settings_file.h"
#include "state/records.h"
#include "state/score_board.h"

namespace zv {
namespace {

using test::MenuSim;

// Recognises the cover by its look: a black rectangle reaching from x 0 to x 1280. The first match
// gives its alpha; with no such shape the result is 0, which is how the tests see that the cover
// is gone.
double cover_alpha(const test::Sim& sim) {
    for (const DrawnShape& s : sim.shapes())
        if (s.kind == DrawnShape::rect && s.color == kBlack && s.points[0].x == 0 &&
            s.points[1].x == 1280)
            return s.alpha;
    return 0;
}

TEST(Menu, opens_with_the_intro_music_once_at_gain_0_7) {
    MenuSim m;
    const auto& played = m.sim.audio().played();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].sound, "mIntro");
    EXPECT_FALSE(played[0].loop);
    EXPECT_DOUBLE_EQ(played[0].gain, 0.7);
    EXPECT_EQ(m.menu().opt, -1);
    // xx is how far the controls are displaced: 1024 is fully out, below 1 counts as in. opt is
    // the open option, -1 for none.
    EXPECT_EQ(m.menu().xx, 1024);
}

TEST(Menu, the_cover_is_black_for_ten_frames_and_gone_after_fifty) {
    MenuSim m;
    m.sim.step(10);
    EXPECT_GE(cover_alpha(m.sim), 1.0);
    m.sim.step(1);
    EXPECT_LT(cover_alpha(m.sim), 1.0);
    // The cover goes from 1 to 0 between frames 10 and 50, which is 0.025 a frame, so at frame 49
    // exactly one step is left.
    m.sim.step(38);  // frame 49
    EXPECT_NEAR(cover_alpha(m.sim), 0.025, 1e-9);
    m.sim.step(1);
    EXPECT_EQ(cover_alpha(m.sim), 0) << "no cover drawn from frame 50";
    EXPECT_EQ(m.menu().alpha, 0);
}

TEST(Menu, the_controls_are_in_on_the_39th_frame_and_not_before) {
    MenuSim m;
    // Both sides of the limit are checked because until_idle steps exactly 39 frames, and most
    // menu tests press right after it.
    m.sim.step(38);
    EXPECT_GE(m.menu().xx, 1);
    m.sim.step(1);
    EXPECT_LT(m.menu().xx, 1);
}

TEST(Menu, presses_and_the_back_key_in_the_first_39_frames_do_nothing) {
    MenuSim m;
    for (int f = 1; f <= 39; ++f) {
        // f % 4 moves to another control each frame, so all four are tried throughout the
        // slide-in, always together with the back key.
        m.sim.press(test::kControlX[f % 4], test::kControlY[f % 4]);
        m.sim.back();
        m.sim.step(1);
        ASSERT_EQ(m.menu().opt, -1) << "frame " << f;
        ASSERT_FALSE(m.sim.find<_message>()) << "frame " << f;
    }
    m.sim.take_sounds();
    // The very next frame accepts a press, so the refusal above ends exactly with the slide-in and
    // nothing pressed earlier is left pending.
    m.choose(0);  // frame 40
    EXPECT_EQ(m.menu().opt, 0);
    EXPECT_EQ(m.sim.take_sounds(), std::vector<std::string>{"sSelect1"});
}

TEST(Menu, region_bounds_are_exclusive) {
    struct Case {
        double x, y;
        int opt;
    };
    // The cases sit on each bound and one unit inside it. The right column needs x > 992 and the
    // left x < 286; the upper row is 32 < y < 286, the lower 320 < y < 576. For example y 285
    // opens option 0 and 286 nothing, and the gap from 286 to 320 belongs to no control.
    const Case cases[] = {
        {993, 160, 0},  {992, 160, -1}, {1100, 33, 0},  {1100, 32, -1}, {1100, 285, 0},
        {1100, 286, -1}, {1100, 300, -1}, {1100, 320, -1}, {1100, 321, 1}, {1100, 575, 1},
        {1100, 576, -1}, {285, 160, 2},  {286, 160, -1}, {100, 32, -1},  {100, 286, -1},
        {100, 300, -1}, {100, 320, -1},  {100, 321, 3},  {100, 576, -1}, {640, 160, -1},
        {640, 448, -1}, {1100, 700, -1},
    };
    for (const Case& c : cases) {
        // A new menu for each case, because a hit opens an option and the menu would then refuse
        // the presses that follow.
        MenuSim m;
        m.until_idle();
        m.sim.take_sounds();
        m.sim.press(c.x, c.y);
        m.sim.step(1);
        EXPECT_EQ(m.menu().opt, c.opt) << "press at " << c.x << "," << c.y;
        EXPECT_EQ(m.sim.take_sounds().empty(), c.opt == -1) << "press at " << c.x << "," << c.y;
    }
}

TEST(Menu, each_control_opens_its_screen_the_cards_and_duel_one_frame_later) {
    {
        MenuSim m;
        m.until_idle();
        m.choose(0);
        EXPECT_EQ(m.sim.world().count<_dif>(), 0);
        m.sim.step(1);
        const auto cards = m.sim.world().all<_dif>();
        ASSERT_EQ(cards.size(), 3u);
        // Top to bottom the cards start at y 130, 310 and 490, in the order of their frames. The
        // difficulty tests index the cards by this order.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(cards[i]->frame, i);
            EXPECT_EQ(cards[i]->xstart, 640);
            EXPECT_EQ(cards[i]->ystart, 130 + 180 * i);
        }
    }
    {
        MenuSim m;
        m.until_idle();
        m.choose(1);
        EXPECT_FALSE(m.sim.find<_duel_start>());
        m.sim.step(1);
        ASSERT_TRUE(m.sim.find<_duel_start>());
        EXPECT_EQ(m.sim.find<_duel_start>()->x, 640);
    }
    {
        MenuSim m;
        m.until_idle();
        m.choose(2);
        ASSERT_TRUE(m.sim.find<_score_board>()) << "the records board comes at once";
    }
}

TEST(Menu, the_controls_slide_out_while_an_option_is_open) {
    MenuSim m;
    m.until_idle();
    m.choose(2);
    m.sim.step(60);
    EXPECT_EQ(m.menu().xx, 1024);
    int buttons = 0;
    // Adds 1 for each sprite with that name. Controls that are fully out are not drawn at all, so
    // the sum stays 0.
    for (const DrawnSprite& s : m.sim.sprites()) buttons += s.name == "menu_button";
    EXPECT_EQ(buttons, 0);
}

TEST(Menu, the_rate_action_writes_the_mark_opens_the_address_and_is_idle_50_frames_later) {
    test::SimOptions o;
    o.store_url = "https://store.example/zvonkoved";
    MenuSim m(o);
    m.until_idle();
    m.choose(3);  // frame 40
    // Counted from the press on frame 40: the address opens 20 frames later, on frame 60, and the
    // menu is idle again 50 frames later, on frame 90. Each moment is checked one frame early as
    // well.
    m.sim.step(18);
    EXPECT_TRUE(m.sim.links().opened.empty());
    m.sim.step(1);  // frame 59
    EXPECT_TRUE(m.sim.links().opened.empty());
    m.sim.step(1);  // frame 60: 20 frames after the press
    EXPECT_EQ(m.sim.links().opened, std::vector<std::string>{o.store_url});
    // The mark is read back from the settings file through a separate reader. The default is 0, so
    // a 1 can only come from the file.
    SettingsFile f;
    f.open(settings_path(m.sim.world()));
    EXPECT_EQ(f.read_real("Sys", "Rateme", 0), 1);
    m.sim.back();  // a rate pending: the back key does nothing
    m.sim.step(29);
    EXPECT_FALSE(m.sim.find<_message>());
    EXPECT_EQ(m.menu().opt, 3);
    m.sim.step(1);  // frame 90
    EXPECT_EQ(m.menu().opt, -1);
}

TEST(Menu, an_empty_store_address_opens_nothing_and_the_menu_still_returns) {
    MenuSim m;
    m.until_idle();
    m.choose(3);
    m.sim.step(50);
    EXPECT_TRUE(m.sim.links().opened.empty());
    EXPECT_EQ(m.menu().opt, -1);
}

TEST(Menu, the_back_key_on_the_idle_menu_opens_one_exit_prompt_that_blocks_the_menu) {
    MenuSim m;
    m.until_idle();
    m.sim.back();
    m.sim.step(1);
    ASSERT_TRUE(m.sim.find<_message>());
    // Lets the prompt settle, so the second back key meets it at rest and still neither clicks nor
    // adds another prompt.
    m.sim.step(20);
    m.sim.take_sounds();
    m.sim.back();
    m.sim.step(1);
    EXPECT_EQ(m.sim.world().count<_message>(), 1);
    EXPECT_TRUE(m.sim.take_sounds().empty()) << "the back key does nothing while it is up";
    // A press on a control dismisses the prompt and does not reach the menu.
    m.choose(0);
    EXPECT_EQ(m.menu().opt, -1);
    // The cards come one frame after their control is pressed, so checking at once would prove
    // nothing; two frames would show them had the press reached the menu.
    m.sim.step(2);
    EXPECT_FALSE(m.sim.find<_dif>());
}

TEST(Menu, after_an_option_closes_presses_count_again_only_once_the_controls_are_in) {
    MenuSim m;
    m.until_idle();
    m.choose(2);
    m.sim.step(50);  // board resting, controls fully out
    ASSERT_EQ(m.menu().xx, 1024);
    m.sim.press(640, 360);  // dismisses the board
    m.sim.step(1);
    // The option is closed on the frame of the press, but the controls are still far out. An idle
    // opt alone therefore does not make the menu accept input; the slide-in has to finish too.
    EXPECT_EQ(m.menu().opt, -1);
    m.sim.step(37);
    // The back key and the press fall on the same frame, the last of the slide-in, and both are
    // refused; the press one frame later counts.
    m.sim.back();
    m.choose(0);  // the 39th frame after the dismissal: still sliding in
    EXPECT_EQ(m.menu().opt, -1);
    EXPECT_FALSE(m.sim.find<_message>());
    m.choose(0);
    EXPECT_EQ(m.menu().opt, 0);
}

TEST(Menu, the_back_key_with_the_records_board_open_does_nothing) {
    MenuSim m;
    m.until_idle();
    m.choose(2);
    m.sim.step(20);
    m.sim.back();
    m.sim.step(1);
    EXPECT_FALSE(m.sim.find<_message>());
    // The exit prompt belongs to the idle menu; with option 2 open the back key neither brings it
    // nor closes the board.
    EXPECT_EQ(m.menu().opt, 2);
}

TEST(Menu, draws_its_backdrop_first_and_the_credit_line) {
    MenuSim m;
    m.until_idle();
    ASSERT_FALSE(m.sim.sprites().empty());
    EXPECT_EQ(m.sim.sprites()[0].name, "menu_bg");
    bool credit = false;
    for (const DrawnText& t : m.sim.texts())
        if (t.text == _menu::kCredit && t.style.color == kWhite) {
            credit = true;
            EXPECT_EQ(t.font, "font_small");
            EXPECT_EQ(t.x, 640);
            // The line slides in with the controls, and after 39 frames xx is below 1 but need not
            // be 0, so it has to be added to the resting height of 595.
            EXPECT_NEAR(t.y, 595 + m.menu().xx, 1e-9);
        }
    // Without this flag the checks inside the loop would pass unnoticed if the line were never
    // drawn.
    EXPECT_TRUE(credit);
}

}  // namespace
}  // namespace zv
