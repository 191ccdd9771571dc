// Round three: bids, the contestant's responses, both listenings, the
// contestant's typed answer and the end of the round.
#include <gtest/gtest.h>

#include <string>

#include "catalogue/text.h"
#include "question/message_melody.h"
#include "question/points.h"
#include "question/sp.h"
#include "rounds/table_r3.h"
#include "stage.h"

namespace zv {
namespace {

using test::played;
using test::played_stream;
using test::press_now;
using test::rig_next_draw;

// Plays round three by presses and exact frame counts. to_bidding opens a table if none is set,
// waits for it to slide in and leaves it on page 1, the player's bid; page 2 waits for the
// contestant's response, and page 3 is the listening, with player telling whose it is. The
// response passes or undercuts by one row, and tests fix its roll just before it is drawn. Rows
// run from 0 to 4 and a row's seconds are 7 less its number, so row 4 is the lowest bid, 3
// seconds.
class RoundThree : public ::testing::Test {
protected:
    void SetUp() override { test::enter_stage(sim, 3); }

    _table_r3* open_round() {
        t = sim.world().create<_table_r3>(0, 0);
        return t;
    }
    // Slid in and settled: presses count from here.
    void settle() { ASSERT_GT(sim.step_until([&] { return t->xx == 0; }, 200), 0); }
    // Past the category card to the player's first bid.
    void to_bidding() {
        // The table is kept from one melody to the next within a round, so a test that wants a
        // fresh one must set t to null or open it itself.
        if (!t) open_round();
        settle();
        press_now(sim, 640, 680);
        ASSERT_EQ(t->page, 1);
        sim.take_sounds();
    }
    void bid(int row) { press_now(sim, 1000, 10 + 120.0 * row + 60); }
    void give() { press_now(sim, 400, 535); }
    // The contestant's response is due in the next frame; rig its roll.
    void next_response_undercuts(bool undercut) {
        // The range must match the one the game draws from, hence dif is read here. Rolls below 5
        // undercut and the others pass; a higher dif cuts the range at its top and so leaves fewer
        // rolls that pass. Another draw between this call and the response would take the rigged
        // value.
        const int dif = sim.state().dif;
        rig_next_draw(sim, 0, 10 - dif, [undercut](int r) { return (r < 5) == undercut; });
    }
    void landed_reveal_then_next() {
        ASSERT_GT(sim.step_until(
                      [&] {
                          auto* m = sim.find<_message_melody>();
                          return m && m->landed();
                      },
                      800),
                  0);
        press_now(sim, 640, 680);
    }
    // One melody on the player's sure path: a bid of 3 seconds, which the
    // contestant can only pass, then a right or wrong choice on the panel.
    void player_plays_melody(bool right) {
        to_bidding();
        bid(4);
        // The panel is due after 50 frames to the response, 60 of its bubble, 95 up to the melody
        // and 180 of listening: 385, within the limit of 400.
        ASSERT_GT(sim.step_until([&] { return sim.find<_sp>() != nullptr; }, 400), 0);
        if (right) test::press_right_button(sim);
        else test::press_wrong_button(sim);
        landed_reveal_then_next();
    }

    test::Sim sim;
    _table_r3* t = nullptr;
};

TEST_F(RoundThree, an_immediate_bid_of_3_seconds_is_passed_and_the_player_hears_3_seconds) {
    to_bidding();
    bid(4);
    EXPECT_TRUE(played(sim.take_sounds(), "sSelect1"));
    EXPECT_EQ(t->page, 2);
    sim.step(49);
    EXPECT_EQ(t->answer, "");
    sim.step(1);
    EXPECT_EQ(t->answer, "УГАДЫВАЙ!") << "50 frames after the bid";
    sim.step(59);
    EXPECT_EQ(t->typing.shown(), "УГАДЫВАЙ!") << "typed while it is shown";
    sim.step(1);
    EXPECT_EQ(t->page, 3);
    EXPECT_EQ(t->mode, 1);
    EXPECT_EQ(t->player, 1);
    sim.take_sounds();
    sim.step(94);
    EXPECT_FALSE(played_stream(sim.take_sounds()));
    sim.step(1);
    EXPECT_TRUE(played_stream(sim.take_sounds())) << "the melody starts";
    EXPECT_EQ(t->answer, "") << "the bubble goes with the first tick";
    sim.step(179);
    EXPECT_EQ(sim.find<_sp>(), nullptr);
    sim.step(1);
    EXPECT_NE(sim.find<_sp>(), nullptr) << "exactly 3 seconds later the panel opens";
    EXPECT_EQ(sim.find<_controller>()->ready, 1);
    EXPECT_EQ(t->timer, 0) << "the number has reached 0 as the melody stops";
}

TEST_F(RoundThree, the_contestants_undercut_to_3_seconds_answers_at_335_frames) {
    to_bidding();
    bid(3);
    sim.step(49);
    next_response_undercuts(true);
    sim.step(1);
    EXPECT_EQ(t->answer, "А Я УГАДАЮ ЭТУ МЕЛОДИЮ С 3 СЕК!");
    EXPECT_EQ(t->tune, 4);
    // There is no row below 4 to bid on, so this response goes straight to page 3 with the
    // contestant listening.
    EXPECT_EQ(t->page, 3);
    EXPECT_EQ(t->player, 0);
    sim.take_sounds();
    // The contestant's melody waits 155 frames, 60 more than the player's 95, and then runs for
    // 180: 335 in all.
    sim.step(154);
    EXPECT_EQ(t->typing.shown(), t->answer) << "its phrase is typed on page 3 before the melody";
    EXPECT_FALSE(played_stream(sim.take_sounds()));
    sim.step(1);
    EXPECT_TRUE(played_stream(sim.take_sounds())) << "155 frames after the response";
    sim.step(179);
    EXPECT_EQ(t->answer, "");
    sim.step(1);
    ASSERT_FALSE(t->answer.empty()) << "335 frames after the response it answers";
    EXPECT_EQ(t->answer.back(), '?');
    EXPECT_EQ(sim.find<_sp>(), nullptr) << "the player gets no panel";
}

TEST_F(RoundThree, bids_on_removed_rows_or_not_below_the_bid_and_gives_without_a_response_do_nothing) {
    to_bidding();
    give();
    EXPECT_TRUE(sim.take_sounds().empty()) << "nothing to give yet";
    EXPECT_EQ(t->page, 1);
    bid(2);
    sim.take_sounds();
    // Each press below uses one frame, so three refused bids and one refused give leave the
    // countdown 4 lower; a re-arm would have put it back to 50.
    const int due = t->countdown(2);
    struct Case {
        const char* what;
        int row;
    };
    for (const Case& c : {Case{"removed row 0", 0}, Case{"removed row 1", 1}, Case{"the bid's row", 2}}) {
        bid(c.row);
        EXPECT_TRUE(sim.take_sounds().empty()) << c.what;
        EXPECT_EQ(t->tune, 2) << c.what;
    }
    give();
    EXPECT_TRUE(sim.take_sounds().empty()) << "the bid emptied the bubble";
    EXPECT_EQ(t->page, 2);
    EXPECT_EQ(t->countdown(2), due - 4) << "the response was not re-armed";
    bid(3);
    EXPECT_TRUE(played(sim.take_sounds(), "sSelect1")) << "a lower bid is taken";
    EXPECT_EQ(t->tune, 3);
    EXPECT_EQ(t->countdown(2), 50) << "and re-arms the response";
}

TEST_F(RoundThree, after_an_undercut_to_4_seconds_the_turn_returns_and_the_light_alternates) {
    to_bidding();
    bid(2);
    sim.step(49);
    next_response_undercuts(true);
    sim.step(1);
    EXPECT_EQ(t->tune, 3);
    EXPECT_EQ(t->answer, "А Я УГАДАЮ ЭТУ МЕЛОДИЮ С 4 СЕК!");
    for (int row = 0; row < 4; ++row) EXPECT_GT(t->line[std::size_t(row)], 0) << "row " << row;
    EXPECT_EQ(t->line[4], 0) << "only row 4 stays open";
    sim.take_sounds();
    // Row 4 is still open below the contestant's 4 seconds, so the player may bid again and play
    // goes back to page 1.
    sim.step(115);
    EXPECT_EQ(t->page, 1) << "the turn returns to the player";
    EXPECT_TRUE(played(sim.take_sounds(), "sSelectM"));
    sim.step(1);
    EXPECT_EQ(t->note_light, 4);
    sim.step(15);
    EXPECT_EQ(t->note_light, 3) << "row 3 is gone, yet the light visits it";
    sim.step(15);
    EXPECT_EQ(t->note_light, 4);

    give();
    EXPECT_TRUE(played(sim.take_sounds(), "sClick"));
    EXPECT_EQ(t->page, 3);
    EXPECT_EQ(t->player, 0) << "the contestant listens at 4 seconds";
    // The contestant's bid is row 3, 4 seconds: 95 frames before the melody and 240 of listening
    // make 335.
    EXPECT_EQ(t->countdown(4), (8 - 3) * 60 + 35);
}

TEST_F(RoundThree, the_stronger_contestant_takes_the_left_seat) {
    struct Case {
        double left, right;
        bool right_face_moves;
    };
    // The first and last points belong to the two contestants, the middle one to the player. Only
    // a strictly higher right score swaps the seats, so 100 against 100 keeps contestant 4 on the
    // left.
    for (const Case& c : {Case{150, 200, true}, Case{200, 150, false}, Case{100, 100, false}}) {
        GameState& s = sim.state();
        s.pl = {4, 5};
        s.points = {c.left, 0, c.right};
        sim.world().destroy_all<_table_r3>();
        open_round();
        EXPECT_EQ(s.pl[0], c.right_face_moves ? 5 : 4) << c.left << " against " << c.right;
    }
}

TEST_F(RoundThree, the_contestants_answer_is_scored_once_fully_typed) {
    struct Case {
        const char* what;
        bool right;
        bool slow_typing;
    };
    for (const Case& c : {Case{"right", true, false}, Case{"wrong", false, false},
                          Case{"right but still typing", true, true}}) {
        // A table or score left by the last case would upset the next one. With t null, to_bidding
        // opens a new table.
        sim.world().destroy_all<_table_r3>();
        sim.state().score3 = {0, 0};
        t = nullptr;
        to_bidding();
        bid(3);
        sim.step(49);
        next_response_undercuts(true);
        sim.step(1);
        // This stops one frame short of the 335 after the response, so that the answer's roll can
        // be rigged for the next frame.
        sim.step(334);
        const int dif = sim.state().dif;
        const int right_slot = sim.find<_controller>()->right;
        if (!c.right) t->n = (right_slot + 1) % 6;
        // Rolls up to 4 + dif make the answer right: with dif 0, a 4 is right and a 5 is wrong.
        rig_next_draw(sim, 0, 9, [&](int r) { return (r <= 4 + dif) == c.right; });
        sim.step(1);
        ASSERT_FALSE(t->answer.empty()) << c.what;
        // Restarting the text far behind leaves it unfinished when the countdown runs out; the
        // score must then wait until the whole answer is shown.
        if (c.slow_typing) t->typing.start(t->answer, -400);
        sim.take_sounds();
        const int due = t->countdown(c.right ? 6 : 7);
        // An answer of 20 characters is scored 20 * 3 + 30 = 90 frames after it appears.
        EXPECT_EQ(due, char_length(t->answer) * 3 + 30) << c.what;
        sim.step(due);
        if (c.slow_typing) {
            EXPECT_EQ(sim.state().score3[0], 0) << "not yet readable, not yet scored";
            ASSERT_GT(sim.step_until([&] { return sim.state().score3[0] == 1; }, 2000), 0);
            EXPECT_EQ(t->typing.shown(), t->answer);
        }
        const auto sounds = sim.take_sounds();
        EXPECT_TRUE(played(sounds, c.right ? "sRight" : "sWrong")) << c.what;
        EXPECT_EQ(sim.state().score3[0], c.right ? 1 : 0) << c.what;
        // A wrong answer by the contestant is a point for the player, although the pop-up at the
        // contestant's seat shows -1.
        EXPECT_EQ(sim.state().score3[1], c.right ? 0 : 1) << c.what;
        _points* pop = sim.find<_points>();
        ASSERT_NE(pop, nullptr) << c.what;
        EXPECT_EQ(pop->mode, 0) << "at the contestant's seat";
        EXPECT_EQ(pop->num, c.right ? 1 : -1) << c.what;
        sim.step(110);
        EXPECT_NE(sim.find<_message_melody>(), nullptr) << c.what;
        EXPECT_EQ(t->answer, "");
        sim.world().destroy_all<_message_melody>();
        sim.world().destroy_all<_points>();
    }
}

TEST_F(RoundThree, three_points_end_the_round_and_a_contestant_win_eliminates) {
    struct Case {
        const char* melodies;  // P the player wins the melody, C the contestant
        double contestant, player;
    };
    // The third point of either side ends the round, whatever the order: CPCC takes four melodies,
    // while PCPCP takes five and leaves the contestant on 2.
    for (const Case& c : {Case{"CCC", 3, 0}, Case{"CPCC", 3, 1}, Case{"PCPCP", 2, 3}}) {
        sim.world().destroy_all<_table_r3>();
        sim.state().score3 = {0, 0};
        sim.state().cur_round = 3;
        sim.state().lose = 0;
        t = nullptr;
        open_round();
        const std::string melodies = c.melodies;
        for (std::size_t i = 0; i < melodies.size(); ++i) {
            EXPECT_EQ(t->round_end, 0) << c.melodies << " before melody " << i + 1;
            player_plays_melody(melodies[i] == 'P');
            if (i + 1 < melodies.size()) {
                sim.step(1);
                EXPECT_EQ(t->song, int(i) + 1);
            }
        }
        EXPECT_EQ(t->round_end, 1) << c.melodies;
        // The round number moves on as the round ends, before the intermission appears, so each
        // case sets it back to 3.
        EXPECT_EQ(sim.state().cur_round, 4);
        EXPECT_EQ(sim.state().score3[0], c.contestant);
        EXPECT_EQ(sim.state().score3[1], c.player);
        ASSERT_GT(sim.step_until([&] { return sim.find<_intermission>() != nullptr; }, 150), 95);
        EXPECT_EQ(sim.find<_table_r3>(), nullptr);
        EXPECT_EQ(sim.state().lose, c.contestant > c.player ? 1 : 0) << c.melodies;
        sim.state().lose = 0;  // the next case plays on this screen
        sim.world().destroy_all<_intermission>();
        // A panel left up would satisfy the next case's wait for a panel at once.
        sim.world().destroy_all<_sp>();
        sim.world().destroy_all<_button>();
    }
}

}  // namespace
}  // namespace zv
