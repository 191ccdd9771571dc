// A whole single-player game played by presses alone: from the menu's play
// control through both board rounds, the bidding round and the final to the
// victory screen, the press that starts the game afresh, and the records
// board that then shows the new score.
#include <gtest/gtest.h>

#include "flow/winlose.h"
#include "menu/dif.h"
#include "menu/menu.h"
#include "question/effects.h"
#include "state/score_board.h"
#include "support/bot.h"
#include "support/invariant_checker.h"
#include "menu/menu_support.h"

namespace zv {
namespace {

TEST(WholeGame, presses_from_the_menu_reach_the_victory_and_the_records_board_shows_the_score) {
    test::MenuSim m;
    test::Sim& sim = m.sim;
    test::InvariantChecker checker(sim);
    m.until_idle();

    // The play control brings the three cards; the first is difficulty 1.
    m.choose(0);
    ASSERT_GT(sim.step_until([&] {
        for (_dif* d : sim.world().all<_dif>())
            if (d->frame == 0 && d->sc >= 1) return true;
        return false;
    }, 100), 0);
    sim.press(640, 130);
    sim.step(30);
    ASSERT_EQ(sim.state().dif, 1);
    sim.press(640, 680);  // the start band
    ASSERT_GT(sim.step_until([&] { return sim.world().screen() == Screen::game; }, 200), 0);

    // A player who knows every song, buzzes in on each melody, keeps every
    // melody of the bidding round and never skips in the final.
    test::BotOptions bo;
    bo.seed = 3;
    bo.accuracy = 1;
    bo.stray_rate = bo.back_rate = bo.repeat_press = 0;
    bo.buzz = 1;
    bo.give = 0;
    bo.skip = 0;
    test::Bot bot(bo);
    double before_results = 0;  // the player's score as the final leaves it
    const int frames = sim.step_until([&] {
        checker.check();
        if (sim.state().cur_round == 4) before_results = sim.state().points[1];
        if (sim.world().exists<_winlose>()) return true;
        bot.act(sim.world());
        return sim.world().screen() != Screen::game;
    }, 60 * 60 * 60);
    ASSERT_GT(frames, 0) << "the game never ended";
    ASSERT_TRUE(sim.world().exists<_winlose>()) << "the game ended on the " << screen_name(sim.world().screen())
                                         << " screen, at stage " << bot.tally().best_round;
    EXPECT_EQ(sim.state().cur_round, 5);
    EXPECT_EQ(sim.state().lose, 0);
    const double score = sim.state().points[1];
    EXPECT_GT(score, 0);
    EXPECT_EQ(score, before_results * 1 * 2) << "times the difficulty (1), doubled for the won final";

    // The victory screen slides in; then a press on the lower band starts afresh.
    sim.step(60);
    sim.press(640, 680);
    ASSERT_GT(sim.step_until([&] { return sim.world().screen() == Screen::menu; }, 300), 0);
    EXPECT_EQ(sim.world().startups(), 2);

    m.until_idle();
    m.choose(2);
    ASSERT_GT(sim.step_until([&] {
        const _score_board* b = sim.find<_score_board>();
        return b && b->phase == _score_board::Phase::resting;
    }, 200), 0);
    sim.step(1);
    bool shown_first = false;
    for (const DrawnText& t : sim.texts())
        if (t.text == whole(score) && t.y == 42 + 54) shown_first = true;
    EXPECT_TRUE(shown_first) << "the records board does not show " << whole(score) << " at rank 1";
    EXPECT_TRUE(checker.ok()) << checker.faults().front();
}

}  // namespace
}  // namespace zv
