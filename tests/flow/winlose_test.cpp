// The victory screen: the score saved once, applause and fireworks, the
// press that fades out and restarts the game.
#include <gtest/gtest.h>

#include <algorithm>

#include "flow/intermission.h"
#include "flow/winlose.h"
#include "support/game.h"

namespace zv {
namespace {

bool has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

// The results intermission after a final, started by its control.
struct Results {
    Results(double score, int lose, int dif) {
        sim.start();
        sim.state().cur_round = 5;
        sim.state().points = {300, score, 200};
        sim.state().lose = lose;
        sim.state().dif = dif;
        sim.state().pl = {2, 3};  // as round three may leave them
        sim.world().goto_screen(Screen::game);
        sim.step(1);
        EXPECT_TRUE(test::start_next_stage(sim));
        win = sim.find<_winlose>();
    }
    test::Sim sim;
    _winlose* win = nullptr;
};

TEST(Victory, saves_the_score_as_the_results_left_it_and_shows_it_after_the_restart) {
    struct Case {
        double score;
        int lose, dif;
        double saved;
    };
    for (const Case& k : {Case{150, 1, 3, 450}, Case{150, 0, 2, 600}, Case{-40, 0, 3, -240}}) {
        Results r(k.score, k.lose, k.dif);
        ASSERT_NE(r.win, nullptr);
        EXPECT_EQ(r.sim.world().records().value(1), std::max(k.saved, 0.0));
        EXPECT_EQ(r.sim.state().pl, (std::array<int, 2>{left_face_for(k.dif), right_face_for(k.dif)}));
        r.sim.press(640, 700);
        r.sim.step(1);
        r.sim.press(640, 700);  // a second press changes nothing
        r.sim.step(101);
        EXPECT_EQ(r.sim.world().screen(), Screen::menu);
        // Read back from the settings file at the restart.
        const auto values = r.sim.world().records().values();
        const bool entered = std::find(values.begin(), values.end(), k.saved) != values.end();
        EXPECT_EQ(entered, k.saved >= 0) << "a negative score never beats a table of zeros";
    }
}

TEST(Victory, applause_at_40_frames_and_bursts_only_until_the_fade_begins) {
    {
        Results r(100, 0, 3);
        r.sim.take_sounds();
        r.sim.step(39);
        EXPECT_EQ(r.win->fireworks.count(), 0);
        r.sim.step(1);  // 40 frames after creation
        EXPECT_TRUE(has(r.sim.take_sounds(), "mApplause"));
        EXPECT_EQ(r.win->fireworks.count(), 40);
        EXPECT_TRUE(r.sim.drew_text("!"));
    }
    {
        Results r(100, 0, 3);
        r.sim.press(640, 700);  // before the first burst
        r.sim.step(1);
        r.sim.take_sounds();
        r.sim.step(40);
        EXPECT_TRUE(has(r.sim.take_sounds(), "mApplause"));
        EXPECT_EQ(r.win->fireworks.count(), 0);
        EXPECT_NE(std::find(r.sim.log().begin(), r.sim.log().end(), "fail!"), r.sim.log().end())
            << "the advert check still comes";
    }
}

}  // namespace
}  // namespace zv
