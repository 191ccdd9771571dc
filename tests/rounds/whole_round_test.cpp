// A player who only presses, as a person would, plays round one to its end
// and round two's first melodies.
#include <gtest/gtest.h>

#include <fstream>

#include "catalogue/catalogue.h"
#include "flow/intermission.h"
#include "question/button.h"
#include "question/controller.h"
#include "question/message_melody.h"
#include "question/sp.h"
#include "rounds/cat.h"
#include "rounds/message_answer.h"
#include "rounds/table.h"
#include "support/fixture_catalogue.h"
#include "support/game.h"

namespace zv {
namespace {

// One press (or none) for what the screen shows now.
struct Player {
    test::Sim& sim;
    // Grows with each press on a note in round one and varies the play: on multiples of 3 the
    // panel gets a wrong answer, and on even numbers the player buzzes. So pick 2 is buzzed and
    // answered right, pick 6 is buzzed and answered wrong, and pick 3 is left to the contestants
    // to buzz.
    int picks = 0;
    bool buzz_myself = true;

    // Looks everything up afresh, since objects come and go between frames, and makes at most one
    // press. The order decides which press wins: the panel first, then the speech, then the board
    // and its table.
    void act() {
        _cat* board = sim.find<_cat>();
        _controller* c = sim.find<_controller>();
        _table* table = sim.find<_table>();
        _sp* panel = sim.find<_sp>();
        _message_answer* speech = sim.find<_message_answer>();
        _message_melody* reveal = sim.find<_message_melody>();
        if (panel && panel->yy >= 0 && !panel->finish && c->done == 0) {
            // The wrong choice is the slot after the right one, so slot 5 wraps to 0.
            for (_button* b : sim.world().all<_button>())
                if (b->n == (picks % 3 == 0 ? (c->right + 1) % 6 : c->right)) {
                    sim.press(b->xstart + 300, b->ystart + 70);
                    return;
                }
        }
        if (speech && speech->page == 1 && speech->done && !speech->locked) {
            sim.press(640, 700);
            return;
        }
        if (!board) return;
        if (board->mode == 0 && board->x == 0) {
            // Takes the first row that is not complete, counting from the top. Row 2, for example,
            // is pressed at y 380.
            for (int row = 0; row < 4; ++row)
                if (!board->row_complete(row)) {
                    sim.press(sim.state().cur_round == 1 ? 100 : 300, 155 * row + 70);
                    return;
                }
        }
        if (board->mode == 1 && sim.state().cur_round == 1) {
            // The marks are indexed by column first, then by row. Column 2 is pressed at x 1002.
            for (int col = 0; col < 4; ++col)
                if (!board->solved1[col][board->yy]) {
                    sim.press(544 + 184 * col + 90, 155 * board->yy + 70);
                    ++picks;
                    buzz_myself = picks % 2 == 0;
                    return;
                }
        }
        // With buzz_myself false nothing is pressed here, and the melody is left for a contestant
        // to take.
        if (board->mode == 2 && table && c->ready && !table->answered && buzz_myself) {
            sim.press(1000, 700);
            return;
        }
        if (board->mode != 2 && table && reveal && reveal->landed() && !table->round_end) {
            sim.press(1000, 700);
            return;
        }
    }
};

TEST(WholeRound, presses_alone_play_all_sixteen_notes_of_round_one_into_round_two) {
    test::Sim sim;
    test::enter_game(sim, 1);
    ASSERT_TRUE(test::start_next_stage(sim));
    Player player{sim};
    // The condition runs on every frame, so it both plays and looks for the end. The limit is
    // 72000 frames, 20 minutes at 60 a second.
    const int frames = sim.step_until([&] {
        player.act();
        _intermission* host = sim.find<_intermission>();
        return host && host->stage == 2;
    }, 60 * 60 * 20);
    ASSERT_GT(frames, 0) << "round one never ended";
    _cat* board = sim.find<_cat>();
    for (const auto& col : board->solved1)
        for (int mark : col) EXPECT_EQ(mark, 1);
    EXPECT_LE(sim.world().count<_table>(), 1) << "tables never pile up behind the board";
    EXPECT_EQ(sim.state().cur_round, 2);
    EXPECT_NE(sim.state().points[1], 0) << "the player answered some";
    EXPECT_TRUE(sim.state().points[0] != 0 || sim.state().points[2] != 0) << "and so did the contestants";

    // Round two: the board comes back; a row's first melody starts at 50.
    ASSERT_TRUE(test::start_next_stage(sim));
    EXPECT_EQ(sim.find<_cat>(), board) << "the same board, restarted";
    sim.step_until([&] { return board->x == 0; }, 100);
    sim.press(300, 155 * 2 + 70);
    sim.step(1);
    sim.step_until([&] { return board->mode == 2; }, 20);
    EXPECT_EQ(board->xx, 3) << "round two plays a row from its last note";
    EXPECT_EQ(board->price2[0][2], 50);
    sim.step(45);
    EXPECT_EQ(board->price2[0][2], 51) << "the row price grows 45 frames after the pick";
    sim.step(80);
    sim.press(1000, 700);  // buzz
    sim.step(1);
    // A press takes effect in the next step, so the price is read one frame after the buzz.
    const int stopped_at = board->price2[0][2];
    EXPECT_GT(stopped_at, 56);
    sim.step(60);
    EXPECT_EQ(board->price2[0][2], stopped_at) << "the buzz stopped the growth";
    // Answer, wait for the reveal, go on: the row's next melody starts from there.
    player.buzz_myself = false;
    // act finishes this melody for the player; with buzzing off it leaves the next one running,
    // and the wait ends in the first frame that shows it.
    sim.step_until([&] {
        player.act();
        return board->mode == 2 && board->xx == 2;
    }, 3000);
    EXPECT_EQ(board->price2[0][2], stopped_at);
}

TEST(WholeRound, with_every_song_file_damaged_round_one_still_plays_to_its_end_in_silence) {
    // Declared before the Sim so that it is destroyed after it, which keeps the files in place
    // while the game runs.
    test::TempDir dir;
    test::write_catalogue(dir.str());
    // Only the songs are overwritten, and before the Sim is given the catalogue; its other files
    // stay as written.
    for (int theme = 1; theme <= kThemes; ++theme)
        for (int song = 1; song <= kSongsPerTheme; ++song)
            std::ofstream(song_file_path(dir.str(), theme, song), std::ios::binary | std::ios::trunc)
                << "not an Ogg stream at all";
    test::SimOptions options;
    options.catalogue = dir.str();
    test::Sim sim(options);
    test::enter_game(sim, 1);
    ASSERT_TRUE(test::start_next_stage(sim));
    Player player{sim};
    bool streamed = false;
    const int frames = sim.step_until([&] {
        player.act();
        // Reading the sounds empties their list, so this is done every frame and the flag gathers
        // a stream from anywhere in the round. rfind from position 0 tests for a prefix.
        for (const std::string& s : sim.take_sounds()) streamed |= s.rfind("stream:", 0) == 0;
        if (_controller* c = sim.find<_controller>()) {
            // Whenever a controller is up it must hold -1 here, as none of the melodies could be
            // opened.
            EXPECT_EQ(c->song, -1);
        }
        _intermission* host = sim.find<_intermission>();
        return host && host->stage == 2;
    }, 60 * 60 * 20);
    ASSERT_GT(frames, 0) << "round one never ended";
    EXPECT_FALSE(streamed) << "nothing was played in place of the melodies";
    EXPECT_NE(sim.state().points[1], 0) << "the player still answered";
    bool logged = false;
    for (const std::string& line : sim.log()) logged |= line.rfind("catalogue: cannot open the melody", 0) == 0;
    EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace zv
