// Rounds one and two: the board, the studio table, the contestants.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "catalogue/text.h"
#include "flow/intermission.h"
#include "question/points.h"
#include "question/controller.h"
#include "question/message_melody.h"
#include "question/sp.h"
#include "rounds/cat.h"
#include "rounds/message_answer.h"
#include "rounds/table.h"
#include "support/game.h"

namespace zv {
namespace {

using test::Sim;

bool has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

// Round one's board just created by the start control.
struct BoardUp {
    // The seed has to be known when sim is constructed, so it goes in through options(). The
    // difficulty is set before the stage starts and thus before the board exists. EXPECT is used
    // because ASSERT returns from the function, which a constructor does not allow.
    explicit BoardUp(int dif = 3, std::uint64_t seed = 1) : sim(options(seed)) {
        test::enter_game(sim, 1);
        sim.state().dif = dif;
        EXPECT_TRUE(test::start_next_stage(sim));
        board = sim.find<_cat>();
        made = sim.world().frame();
    }
    // Static because it runs in the initializer list, before any member exists.
    static test::SimOptions options(std::uint64_t seed) {
        test::SimOptions o;
        o.seed = seed;
        return o;
    }
    // Chooses a row and then a note of round one.
    void pick(int row, int column) {
        sim.press(100, 155 * row + 70);
        sim.step(1);
        sim.press(544 + 184 * column + 90, 155 * row + 70);
        sim.step(1);
    }
    Sim sim;
    _cat* board = nullptr;
    std::int64_t made = 0;
};

TEST(Board, slides_in_for_31_frames_and_takes_its_first_press_then) {
    BoardUp b;
    // 1426 is 31 * 46, so 31 moves of 46 end at exactly 0. The first is made on creation and the
    // 29 below bring it to 30.
    EXPECT_EQ(b.board->x, -1426 + 46) << "it moves in the frame it was made";
    b.sim.step(29);
    EXPECT_LT(b.board->x, 0);
    b.sim.press(100, 70);
    b.sim.step(1);  // 31 frames after creation: in place, but the press came first
    EXPECT_EQ(b.board->x, 0);
    EXPECT_EQ(b.board->mode, 0) << "a press while sliding in is ignored";
    b.sim.press(100, 70);
    b.sim.step(1);
    EXPECT_EQ(b.board->mode, 1);
    EXPECT_EQ(b.board->yy, 0);
}

TEST(Board, round_one_presses_choose_rows_left_of_525_and_notes_in_the_band) {
    BoardUp b;
    b.sim.step(31);
    b.sim.take_sounds();
    // 524 is the last whole x that chooses a row. Rows are 155 high, so 700 would fall in a row 4;
    // it is held at row 3.
    b.sim.press(524, 700);  // below the last row: row 3
    b.sim.step(1);
    EXPECT_EQ(b.board->yy, 3);
    EXPECT_TRUE(has(b.sim.take_sounds(), "sSelect1"));
    // y = 100 lies in the band of row 0, while that of row 3 begins at 465. The miss keeps the
    // chosen row, so another note can be tried.
    b.sim.press(800, 100);  // a note, but outside row 3's band
    b.sim.step(1);
    EXPECT_TRUE(has(b.sim.take_sounds(), "sFail"));
    EXPECT_EQ(b.board->mode, 1);
    b.sim.press(544, 500);  // x 544 or less does nothing in mode 1
    b.sim.step(1);
    EXPECT_TRUE(b.sim.take_sounds().empty());
    // x = 922 lies 378 past 544, and 378 / 184 gives column 2. y = 485 is just inside the band of
    // row 3.
    b.sim.press(544 + 184 * 2 + 10, 3 * 155 + 20);
    b.sim.step(1);
    EXPECT_EQ(b.board->mode, 2);
    EXPECT_EQ(b.board->xx, 2);
    EXPECT_TRUE(has(b.sim.take_sounds(), "sSelect2"));
    EXPECT_NE(b.sim.find<_table>(), nullptr);
    EXPECT_EQ(b.board->hspeed, -42);
    _controller* c = b.sim.find<_controller>();
    EXPECT_EQ(c->tuneN, b.board->songs1[2][3]);
    EXPECT_EQ(c->theme, b.board->cat1[3]);
    EXPECT_EQ(c->countdown(1), 80) << "the melody starts 80 frames after the pick";
}

TEST(Board, the_flying_note_drops_slides_marks_its_note_and_unrolls_the_title) {
    BoardUp b;
    b.sim.step(31);
    b.pick(3, 0);
    // From row 3 the drop takes 20 frames, the slide from column 0 16 more.
    b.sim.step(19);
    EXPECT_EQ(b.board->solved1[0][3], 0);
    b.sim.step(2);
    EXPECT_EQ(b.board->solved1[0][3], 1) << "marked while it slides";
    // 51 frames after the pick, well past the 36 of the drop and slide, so the note is at rest.
    b.sim.step(30);
    // nx and ny are offsets from a base of (660, 90 + 155 * row). For row 3 the note comes to rest
    // at (150, 570), which makes them -510 and 15.
    EXPECT_DOUBLE_EQ(660 + b.board->nx, 150);
    EXPECT_DOUBLE_EQ(90 + 155 * 3 + b.board->ny, 570);
    EXPECT_GT(b.board->scale, 0);
}

TEST(Board, a_row_with_three_played_notes_is_picked_at_the_next_tick_without_a_sound) {
    BoardUp b;
    b.sim.step(31);
    // Leaves column 2 as the only unplayed note of row 2, so the board can choose it without a
    // second press.
    for (int c : {0, 1, 3}) b.board->solved1[c][2] = 1;
    b.sim.press(100, 2 * 155 + 50);
    b.sim.step(1);
    // Removes the sound of the row press, so that the silence checked below is that of the
    // automatic pick.
    b.sim.take_sounds();
    ASSERT_EQ(b.board->mode, 1);
    b.sim.step_until([&] { return b.board->mode == 2; }, 16);
    EXPECT_EQ(b.board->mode, 2);
    EXPECT_EQ(b.board->xx, 2);
    EXPECT_TRUE(b.sim.take_sounds().empty());
}

TEST(Board, a_complete_row_refuses_with_the_fail_sound) {
    BoardUp b;
    b.sim.step(31);
    for (int c = 0; c < 4; ++c) b.board->solved1[c][1] = 1;
    b.sim.take_sounds();
    b.sim.press(100, 155 + 50);
    b.sim.step(1);
    // The refusal comes at the row press itself: the board stays in mode 0 and another row can be
    // chosen.
    EXPECT_EQ(b.board->mode, 0);
    EXPECT_TRUE(has(b.sim.take_sounds(), "sFail"));
}

TEST(Table, a_contestant_buzzes_in_its_window_for_the_difficulty) {
    struct Case {
        int dif, lo, hi;
    };
    // Counted in frames from the pick; a higher difficulty gives an earlier and narrower window.
    for (const Case& k : {Case{1, 310, 760}, Case{2, 260, 485}, Case{3, 210, 360}}) {
        int lo = 10000, hi = 0;
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            BoardUp b(k.dif, seed);
            b.sim.step(31);
            b.pick(0, 1);
            const auto picked = b.sim.world().frame();
            // The cap of 900 lies beyond the latest buzz allowed, 760, so a contestant who never
            // buzzes fails the test instead of hanging it.
            const int frames = b.sim.step_until([&] { return b.sim.find<_message_answer>(); }, 900);
            ASSERT_GT(frames, 0);
            const int after = int(b.sim.world().frame() - picked);
            lo = std::min(lo, after);
            hi = std::max(hi, after);
            EXPECT_GE(after, k.lo) << k.dif;
            EXPECT_LE(after, k.hi) << k.dif;
        }
        EXPECT_LT(hi - lo, k.hi - k.lo + 1);
        // Guards against a fixed delay, which would pass the two limits above. At difficulty 1 the
        // 40 seeds must spread over more than 450 / 3 = 150 frames.
        EXPECT_GT(hi - lo, (k.hi - k.lo) / 3) << "spread over the window";
    }
}

TEST(Table, the_contestant_with_fewer_points_answers_at_difficulty_two_and_three) {
    struct Case {
        double left, right;
        int cor;
    };
    // cor is the seat that answers, 0 on the left and 2 on the right. Equal scores go to the left.
    for (const Case& k : {Case{0, 0, 0}, Case{100, 40, 2}, Case{40, 100, 0}}) {
        BoardUp b(2);
        b.sim.state().points = {k.left, 0, k.right};
        b.sim.step(31);
        b.pick(1, 1);
        b.sim.step_until([&] { return b.sim.find<_message_answer>(); }, 900);
        EXPECT_EQ(b.sim.find<_table>()->cor, k.cor) << k.left << " " << k.right;
        EXPECT_EQ(b.board->mode, 3);
    }
}

TEST(Table, the_player_buzzes_only_once_the_melody_has_started) {
    BoardUp b;
    b.sim.step(31);
    b.pick(0, 0);
    b.sim.press(1000, 700);
    b.sim.step(1);
    EXPECT_EQ(b.sim.find<_sp>(), nullptr) << "the melody has not started yet";
    EXPECT_TRUE(b.sim.drew_text("ОТВЕТИТЬ>"));
    // 81 frames after the pick, just past the 80 the melody waits, so the same press is now
    // accepted.
    b.sim.step(80);
    b.sim.press(1000, 700);
    b.sim.step(1);
    EXPECT_NE(b.sim.find<_sp>(), nullptr);
    // Countdown 10 is the contestant's pending buzz; left running, it could bring a second answer
    // on top of the player's.
    EXPECT_EQ(b.sim.find<_table>()->countdown(10), 0) << "no contestant after the player's buzz";
}

// Plays one contestant's answer to the end and returns whether it was right.
bool contestant_answer(Sim& sim) {
    // Returns as soon as the message exists, as its slot n is already chosen by then. A melody
    // must have been picked first, or the wait runs out and there is no message to read.
    sim.step_until([&] { return sim.find<_message_answer>(); }, 900);
    _message_answer* m = sim.find<_message_answer>();
    const bool right = m->n == sim.find<_controller>()->right;
    return right;
}

TEST(Speech, contestants_are_right_as_often_as_their_difficulty_says) {
    struct Case {
        int dif;
        double chance;
    };
    for (const Case& k : {Case{1, 3.0 / 4}, Case{2, 5.0 / 6}, Case{3, 11.0 / 12}}) {
        Sim sim;
        test::enter_game(sim, 1);
        sim.world().destroy_all<_intermission>();
        sim.state().dif = k.dif;
        test::load_melody(sim, 2, 30);
        int right = 0;
        const int trials = 3000;
        for (int i = 0; i < trials; ++i) {
            // The answer is chosen on creation, so n can be read at once without running a frame.
            _message_answer* m = sim.world().create<_message_answer>(640, 100);
            right += m->n == sim.find<_controller>()->right;
            sim.world().destroy(m);
            if (i % 100 == 0) sim.step(1);
        }
        // With 3000 trials the standard deviation is at most about 0.008, so 0.025 leaves room for
        // chance, yet is too small to confuse neighbouring difficulties, which are about 0.083
        // apart.
        EXPECT_NEAR(double(right) / trials, k.chance, 0.025) << k.dif;
    }
}

TEST(Speech, the_answer_is_confirmed_only_on_the_bottom_strip_once_fully_typed) {
    BoardUp b;
    b.sim.step(31);
    b.pick(0, 2);
    // Called only to wait for the message; whether the answer is right does not matter here.
    contestant_answer(b.sim);
    _message_answer* m = b.sim.find<_message_answer>();
    // Three frames for each character and 65 more to read it: a line of 20 characters stays for
    // 125 frames.
    EXPECT_EQ(m->countdown(0), 3 * char_length(m->mes[0]) + 65);
    b.sim.step_until([&] { return m->page == 1; }, 400);
    b.sim.press(640, 700);  // still typing: completes, does not confirm
    b.sim.step(1);
    EXPECT_EQ(m->locked, 0);
    b.sim.step(1);
    // The text is complete by now, so only the height can refuse this press; 621 is the first y
    // that confirms.
    b.sim.press(640, 620);  // not below the strip
    b.sim.step(1);
    EXPECT_EQ(m->locked, 0);
    b.sim.take_sounds();
    b.sim.press(640, 621);
    b.sim.step(1);
    EXPECT_EQ(m->locked, 1);
    b.sim.step(5);
    const auto sounds = b.sim.take_sounds();
    // Either verdict will do, since the contestant's choice is random.
    EXPECT_TRUE(has(sounds, "sRight") || has(sounds, "sWrong"));
    EXPECT_EQ(b.sim.world().count<_points>(), 1);
    b.sim.step(110);
    EXPECT_EQ(b.sim.find<_message_answer>(), nullptr);
    EXPECT_NE(b.sim.find<_message_melody>(), nullptr);
    // The seat has passed to 1, the player's, whichever contestant answered.
    EXPECT_EQ(b.sim.find<_table>()->cor, 1);
}

}  // namespace
}  // namespace zv
