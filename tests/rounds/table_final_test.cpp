// The final: seven melodies on a thirty-second clock that runs only while a
// melody plays, skipping until the list wraps, and one wrong answer loses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "question/sp.h"
#include "rounds/table_final.h"
#include "stage.h"

namespace zv {
namespace {

using test::played;
using test::played_stream;
using test::press_now;

// Drives the final frame by frame with presses at fixed screen points, then reads back its fields,
// sounds and drawing. SetUp enters stage 4 and creates the table; to_first_melody runs the 200
// frames until it is ready, and solve_current and skip carry on from there. The board's song list
// is the reference that expect_loaded holds the controller to. A press uses up one frame itself,
// and take_sounds empties the list it returns, so a call before a step limits the next check to
// that step.
class Final : public ::testing::Test {
protected:
    void SetUp() override {
        board = test::enter_stage(sim, 4);
        f = sim.world().create<_table_final>(0, 0);
    }
    // Up to the frame in which the first melody starts.
    void to_first_melody() {
        sim.step(200);
        ASSERT_EQ(f->ready, 1);
    }
    void answer() { press_now(sim, 640, 680); }
    void skip() { press_now(sim, 640, 380); }
    // Answers the current melody right and waits for the next one to start.
    void solve_current() {
        answer();
        test::press_right_button(sim);
        sim.step(200);
        // The 200 frames cover the reveal and the move to the next melody, which starts 60 frames
        // later. After the seventh right answer no melody follows, so waiting for ready would
        // fail.
        if (f->round_end) return;
        sim.step(60);
        ASSERT_EQ(f->ready, 1);
    }
    // The song the controller has loaded is the one of melody `tune`.
    void expect_loaded(int tune) {
        // The seven songs come after the first six entries of the list: melody 0 is entry 6 and
        // melody 6 is entry 12.
        EXPECT_EQ(sim.find<_controller>()->tuneN, board->songs3[std::size_t(tune + 6)]) << tune;
        EXPECT_EQ(sim.find<_controller>()->theme, board->cat3[std::size_t(tune + 6)]) << tune;
    }
    // The frames of the seven notes in this frame's drawing.
    std::vector<int> note_frames() {
        std::vector<int> out;
        for (const DrawnSprite& s : sim.sprites())
            if (s.name == "cat_note") out.push_back(s.frame);
        return out;
    }

    test::Sim sim;
    _cat* board = nullptr;
    _table_final* f = nullptr;
};

TEST_F(Final, the_first_melody_and_the_clock_start_together_after_200_frames) {
    sim.step(199);
    EXPECT_EQ(f->ready, 0);
    // The clock begins one above thirty, because its first tick comes in the frame the melody
    // starts and takes 31 to 30.
    EXPECT_EQ(f->timer, 31);
    EXPECT_EQ(f->x, 0) << "slid in by then";
    sim.take_sounds();
    sim.step(1);
    EXPECT_EQ(f->ready, 1);
    EXPECT_EQ(f->timer, 30);
    EXPECT_TRUE(played_stream(sim.take_sounds()));
    expect_loaded(0);
    EXPECT_TRUE(sim.drew_text("ОТВЕТИТЬ>"));
}

TEST_F(Final, right_answers_in_order_win_and_all_seven_notes_blink) {
    to_first_melody();
    for (int tune = 0; tune < 7; ++tune) {
        EXPECT_EQ(f->tune, tune);
        expect_loaded(tune);
        EXPECT_EQ(f->can_skip, 1) << "until the seventh is answered";
        solve_current();
    }
    EXPECT_EQ(f->can_skip, 0);
    EXPECT_EQ(f->round_end, 1);
    EXPECT_EQ(sim.state().lose, 0);
    EXPECT_EQ(sim.state().cur_round, 4);

    const std::vector<int> now = note_frames();
    ASSERT_EQ(now.size(), 7u);
    sim.step(15);
    const std::vector<int> later = note_frames();
    ASSERT_EQ(later.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(now[i], now[0]) << "note " << i + 1 << " blinks with the others";
        EXPECT_NE(later[i], now[i]) << "note " << i + 1 << " blinks";
    }
    ASSERT_GT(sim.step_until([&] { return sim.find<_intermission>() != nullptr; }, 120), 0);
    EXPECT_EQ(sim.state().cur_round, 5);
    EXPECT_EQ(sim.find<_table_final>(), nullptr);
}

TEST_F(Final, a_wrong_answer_loses_at_once) {
    to_first_melody();
    answer();
    test::press_wrong_button(sim);
    // The loss comes 80 frames after the choice, and the intermission more than 95 and at most 120
    // frames after the loss. The round number then goes to 5, as it does after a win.
    sim.step(79);
    EXPECT_EQ(sim.state().lose, 0);
    sim.step(1);
    EXPECT_EQ(sim.state().lose, 1);
    EXPECT_EQ(f->round_end, 1);
    ASSERT_GT(sim.step_until([&] { return sim.find<_intermission>() != nullptr; }, 120), 95);
    EXPECT_EQ(sim.state().cur_round, 5);
    sim.state().lose = 0;  // keep the screen for the destruction below
}

TEST_F(Final, the_next_melody_is_the_next_unsolved_one_and_passing_the_seventh_ends_skipping) {
    struct Case {
        const char* what;
        int tune;
        std::vector<int> solved;
        int next;
        int can_skip;
    };
    // Melodies count from zero here. From 4 with 5, 6 and 0 solved, the search passes 5 and 6,
    // wraps to 0 and stops at 1; having passed the seventh, it clears can_skip. With all seven
    // solved it must still end: from 3 it stops on 4, also with can_skip at 0.
    const Case cases[] = {
        {"in order", 0, {}, 1, 1},
        {"over solved ones", 0, {1, 2}, 3, 1},
        {"from the seventh to the first", 6, {}, 0, 0},
        {"from the seventh over solved ones", 6, {0, 1}, 2, 0},
        {"wrapping while searching", 4, {5, 6, 0}, 1, 0},
        {"all solved ends on a solved one", 3, {0, 1, 2, 3, 4, 5, 6}, 4, 0},
    };
    for (const Case& c : cases) {
        f->tune = c.tune;
        f->can_skip = 1;
        f->solved = {};
        for (int i : c.solved) f->solved[std::size_t(i)] = 1;
        f->advance();
        EXPECT_EQ(f->tune, c.next) << c.what;
        EXPECT_EQ(f->can_skip, c.can_skip) << c.what;
    }
}

TEST_F(Final, skipping_from_the_seventh_wraps_and_removes_the_skip_button) {
    to_first_melody();
    solve_current();  // melody 1
    for (int tune = 1; tune < 6; ++tune) {
        skip();
        // After 59 frames the next skip falls in the 60th frame after this one, the frame in which
        // the next melody becomes ready, and it already counts.
        sim.step(59);
        EXPECT_EQ(f->tune, tune + 1);
    }
    EXPECT_EQ(f->can_skip, 1);
    sim.take_sounds();
    skip();
    EXPECT_TRUE(played(sim.take_sounds(), "sCassette"));
    EXPECT_EQ(f->tune, 1) << "melody 1 is solved: on to melody 2";
    EXPECT_EQ(f->can_skip, 0);
    sim.step(60);
    ASSERT_EQ(f->ready, 1);
    expect_loaded(1);
    sim.step(30);
    EXPECT_LT(f->xx2, -720) << "the skip button has flown off the top";
    sim.take_sounds();
    skip();
    EXPECT_TRUE(sim.take_sounds().empty()) << "no more skipping";
    EXPECT_EQ(f->tune, 1);
}

TEST_F(Final, a_skip_from_melody_1_with_2_and_3_solved_goes_to_4) {
    f->solved[1] = f->solved[2] = 1;
    to_first_melody();
    skip();
    EXPECT_EQ(f->tune, 3);
    sim.step(60);
    expect_loaded(3);
}

TEST_F(Final, a_skip_costs_no_clock_time) {
    to_first_melody();
    // Half of the clock's second is gone when the skip comes. The skip drops that running second:
    // the next melody starts 60 frames later and the tick follows a full 60 frames after that, 120
    // in all.
    sim.step(30);
    EXPECT_EQ(f->timer, 30);
    skip();
    sim.step(60);
    EXPECT_EQ(f->ready, 1) << "the next melody starts a second after the skip";
    sim.step(59);
    EXPECT_EQ(f->timer, 30) << "the tick due 30 frames after the skip did not come";
    sim.step(1);
    EXPECT_EQ(f->timer, 29) << "it comes 120 frames after the skip";
}

TEST_F(Final, the_clock_waits_while_the_panel_is_open_and_resumes_with_the_next_melody) {
    to_first_melody();
    sim.step(30);
    answer();
    sim.step(600);
    EXPECT_EQ(f->timer, 30) << "ten seconds of choosing cost nothing";
    test::press_right_button(sim);
    sim.step(200);
    EXPECT_EQ(f->tune, 1) << "the answer completion";
    EXPECT_EQ(f->ready, 0);
    sim.take_sounds();
    sim.step(59);
    EXPECT_EQ(f->timer, 30);
    EXPECT_FALSE(played_stream(sim.take_sounds()));
    // Unlike after a skip, the tick comes in the very frame the melody starts, not a second later.
    sim.step(1);
    EXPECT_EQ(f->timer, 29) << "the clock and the next melody resume together";
    EXPECT_TRUE(played_stream(sim.take_sounds()));
}

TEST_F(Final, the_clocks_zero_loses_with_sWrong_even_as_the_player_answers) {
    to_first_melody();
    // The tick to 30 came with the melody, so the 29th further tick, at frame 1740, leaves 1 and
    // the 30th, at frame 1800, brings 0. This stops at frame 1799, and the press below takes the
    // last one.
    sim.step(30 * 60 - 1);
    EXPECT_EQ(f->timer, 1);
    EXPECT_EQ(f->round_end, 0);
    sim.take_sounds();
    answer();  // in the very frame the clock reaches zero
    EXPECT_EQ(f->timer, 0);
    EXPECT_EQ(sim.state().lose, 1);
    EXPECT_EQ(f->round_end, 1);
    EXPECT_TRUE(played(sim.take_sounds(), "sWrong"));
    ASSERT_GT(sim.step_until([&] { return sim.find<_intermission>() != nullptr; }, 120), 0);
    EXPECT_EQ(sim.state().cur_round, 5);
    sim.state().lose = 0;
}

TEST_F(Final, a_melody_that_comes_back_gets_new_candidates) {
    // Only melodies 1 and 7 are open, so two skips lead back to melody 1.
    f->solved = {0, 1, 1, 1, 1, 1, 0};
    to_first_melody();
    // A copy, since the controller's titles change before the comparison. The right slot is kept
    // as well, because the right title may stand in another slot the second time.
    const auto first_titles = sim.find<_controller>()->tune_name;
    const int first_right = sim.find<_controller>()->right;
    skip();  // to melody 7
    sim.step(59);
    skip();  // wraps back to melody 1
    sim.step(60);
    ASSERT_EQ(f->tune, 0);
    expect_loaded(0);
    const _controller* c = sim.find<_controller>();
    EXPECT_EQ(c->tune_name[std::size_t(c->right)], first_titles[std::size_t(first_right)])
        << "the same melody";
    EXPECT_NE(c->tune_name, first_titles) << "a new set of candidates";
}

TEST_F(Final, presses_in_the_second_after_a_skip_are_refused) {
    to_first_melody();
    skip();
    sim.take_sounds();
    EXPECT_FALSE(sim.drew_text("ОТВЕТИТЬ>")) << "no answer prompt until the next melody";
    answer();
    EXPECT_EQ(sim.find<_sp>(), nullptr) << "no panel with the skipped melody's titles";
    skip();
    EXPECT_EQ(f->tune, 1) << "no second skip either";
    EXPECT_TRUE(sim.take_sounds().empty());
    // These 58 frames and the two refused presses make up the 60 after the skip, so the refused
    // presses did not put off the melody.
    sim.step(58);
    EXPECT_EQ(f->ready, 1);
    answer();
    ASSERT_NE(sim.find<_sp>(), nullptr);
    expect_loaded(1);
    EXPECT_TRUE(played(sim.take_sounds(), "sAnswer"));
}

}  // namespace
}  // namespace zv
