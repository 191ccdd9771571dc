// The host's stage: pages, elimination, the final score, the controls, the
// rules card and the dispatch to the next stage.
#include <gtest/gtest.h>

#include <algorithm>

#include "flow/intermission.h"
#include "flow/round_controls.h"
#include "flow/round_info.h"
#include "rounds/cat.h"
#include "support/game.h"

namespace zv {
namespace {

using test::Sim;

// The game screen at a stage with the given scores; the intermission is up.
struct HostUp {
    // The stage, scores, lose and dif go in before the screen change, because the intermission
    // acts on them as it comes: after the single step lose and the final score are already
    // settled, and host points at the running intermission. points[1] is the player, the other two
    // are the contestants.
    HostUp(int stage, std::array<double, 3> points, int lose = 0, int dif = 3) {
        sim.start();
        sim.state().cur_round = stage;
        sim.state().points = points;
        sim.state().lose = lose;
        sim.state().dif = dif;
        sim.world().goto_screen(Screen::game);
        sim.step(1);
        host = sim.find<_intermission>();
    }
    // Three presses cover two pages: the first completes page 0 while it is still typing, the
    // second turns to page 1, the third completes that one, and the controls come.
    void finish_pages() {
        for (int i = 0; i < 3; ++i) {
            sim.press(640, 200);
            sim.step(1);
        }
    }
    Sim sim;
    _intermission* host = nullptr;
};

TEST(Intermission, eliminates_only_a_player_below_both_contestants_before_round_three) {
    struct Case {
        std::array<double, 3> points;
        int lose;
    };
    // The player must be strictly below both others to go out. 110 against 120 and 200 is
    // eliminated; 120 against 120, or 110 against 110, ties with one contestant and stays.
    for (const Case& k : {Case{{120, 120, 200}, 0}, Case{{120, 110, 200}, 1}, Case{{200, 110, 110}, 0}}) {
        HostUp h(3, k.points);
        EXPECT_EQ(h.sim.state().lose, k.lose);
        EXPECT_EQ(h.host->mes, host_pages(3, k.lose));
        h.finish_pages();
        EXPECT_EQ(h.sim.world().count<_i_start>(), 1);
        EXPECT_EQ(h.sim.world().count<_i_info>(), k.lose ? 0 : 1);
        if (k.lose) {
            EXPECT_EQ(h.sim.find<_i_start>()->xstart, 640) << "alone in the middle";
        }
    }
}

TEST(Intermission, multiplies_the_final_score_once_at_the_results) {
    struct Case {
        double points;
        int lose, dif;
        double result;
    };
    // The factor is dif, doubled when lose is 0: -40 * 3 * 2 = -240, but -40 * 3 = -120 after a
    // lost final. Negative scores are multiplied like positive ones.
    for (const Case& k : {Case{-40, 0, 3, -240}, Case{-40, 1, 3, -120}, Case{500, 0, 2, 2000},
                          Case{500, 1, 1, 500}}) {
        HostUp h(5, {0, k.points, 0}, k.lose, k.dif);
        EXPECT_EQ(h.sim.state().points[1], k.result);
        // 300 more frames on the same stage would expose a multiplication tied to the frame rather
        // than to the arrival of the results.
        h.sim.step(300);
        EXPECT_EQ(h.sim.state().points[1], k.result);
    }
}

TEST(Intermission, typing_presses_and_the_controls_come_exactly_once) {
    HostUp h(1, {0, 0, 0});
    EXPECT_EQ(h.host->mes[0], "ПРИВЕТ! ДОБРО ПОЖАЛОВАТЬ НА\r\nПРОГРАММУ \"ЗВОНКОВЕД\"!");
    h.sim.step(5);
    h.sim.press(640, 200);  // shows the whole page at once
    h.sim.step(1);
    EXPECT_EQ(h.host->typing.shown(), h.host->mes[0]);
    EXPECT_EQ(h.host->page, 0);
    h.sim.press(640, 200);  // turns the page
    h.sim.step(1);
    EXPECT_EQ(h.host->page, 1);
    // Page 1 typed to the end by itself: from -1 to 63 at 0.33 a frame.
    EXPECT_GT(h.sim.step_until([&] { return h.sim.world().count<_i_start>() > 0; }, 300), 190);
    h.sim.step(100);
    h.sim.press(640, 200);  // a finished page 1 changes nothing
    h.sim.step(1);
    EXPECT_EQ(h.sim.world().count<_i_start>(), 1);
    EXPECT_EQ(h.sim.world().count<_i_info>(), 1);
}

TEST(Intermission, a_rules_card_keeps_the_controls_away_until_it_has_gone) {
    HostUp h(2, {0, 0, 0});
    h.finish_pages();
    // Gives the controls time to slide to their places, so the press below lands on a control at
    // rest.
    h.sim.step(40);
    _i_info* info = h.sim.find<_i_info>();
    h.sim.press(info->x, info->y);
    h.sim.step(1);
    _round_info* card = h.sim.find<_round_info>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->frame, 1) << "round two's card";
    EXPECT_EQ(card->dismissed, 0) << "the press that made it does not dismiss it";
    h.sim.step(30);
    const _i_start* start = h.sim.find<_i_start>();
    EXPECT_GT(start->x, 1280) << "out of view while the card is up";
    h.sim.press(1019, 390);  // where the start control was: dismisses the card only
    h.sim.step(1);
    // A started stage sends the host off at hspeed 40, so 0 shows that the press never reached the
    // start control.
    EXPECT_EQ(h.host->hspeed, 0);
    EXPECT_EQ(h.sim.find<_round_info>()->dismissed, 1);
    h.sim.step_until([&] { return !h.sim.find<_round_info>(); }, 100);
    h.sim.step(40);
    EXPECT_NEAR(h.sim.find<_i_start>()->x, 1019, 1);
}

TEST(Intermission, after_an_elimination_the_start_control_starts_nothing_and_the_game_restarts) {
    HostUp h(3, {120, 110, 200});
    ASSERT_TRUE(test::start_next_stage(h.sim));
    EXPECT_EQ(h.host->hspeed, 40);
    h.sim.step_until([&] { return h.sim.world().screen() == Screen::menu; }, 200);
    EXPECT_EQ(h.sim.world().screen(), Screen::menu);
    // The whole state is compared with a default one, so a field that outlives the restart fails
    // here. Only aspect_ratio and wide are copied from the running game and thus left out of the
    // check.
    GameState fresh;
    fresh.aspect_ratio = h.sim.state().aspect_ratio;
    fresh.wide = h.sim.state().wide;
    EXPECT_EQ(h.sim.state(), fresh);
}

}  // namespace
}  // namespace zv
