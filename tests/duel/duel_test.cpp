// The duel on one device: two players, eight buttons, first past nine.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "catalogue/theme_name.h"
#include "duel/mp.h"
#include "duel/mp_winlose.h"
#include "question/button.h"
#include "question/controller.h"
#include "support/sim.h"

namespace zv {
namespace {

using test::Sim;

// Plays duels in a simulated game, frame by frame, and checks scores, sounds, drawn text and
// screen changes. A test calls enter first, which sets the scores and opens the game screen, then
// steps to the melody or to the resting buttons, and only then presses. Each melody has a game
// screen and a controller of its own, so a changed controller id is the sign that the next one has
// come. The Player values double as the index into sc and as the revert value of that player's
// buttons.
enum Player { bottom = 0, top = 1 };

// Where a player's button for candidate n rests.
Point place_of(Player p, int n) {
    // Even n stands left and odd n right. The rows are swapped between the players, so that
    // candidates 0 and 1 lie nearer the middle of the screen for both: at y 410 for the bottom
    // player and at 155 for the top one.
    const double x = n % 2 == 0 ? 0 : 640;
    if (p == top) return {x, n < 2 ? 155.0 : 0.0};
    return {x, n < 2 ? 410.0 : 565.0};
}

// GoogleTest builds a new fixture for each test, so no score or screen carries over from one test
// to another.
class Duel : public ::testing::Test {
protected:
    // Enters a duel screen with the given scores, as the duel introduction does.
    void enter(double bottom_score, double top_score) {
        // Lets start-up finish, so that fresh is copied with the start values before mp and sc are
        // changed.
        sim.step(1);
        fresh = sim.state();
        sim.state().mp = 1;
        sim.state().sc = {bottom_score, top_score};
        sim.world().goto_screen(Screen::game);
        // The screen changes at the end of this frame: the controller and the board exist when
        // enter returns but have not yet run a frame of their own.
        sim.step(1);
    }
    // Looked up at every call, because a restarted screen has a new controller and a kept pointer
    // would be stale.
    _controller* ctl() { return sim.find<_controller>(); }
    _mp* board() { return sim.find<_mp>(); }
    // Runs up to and including the frame in which the melody starts.
    void to_melody_start() {
        // A failed ASSERT in a helper ends the helper only; the test goes on but is marked as
        // failed.
        ASSERT_GT(sim.step_until([&] { return ctl()->ready == 1; }, 200), 0);
    }
    // Runs until the buttons have come to rest in their places.
    void to_buttons_in_place() {
        to_melody_start();
        // The slide begins on the melody's 20th frame, so 40 more frames leave about 20 for it.
        sim.step(40);
    }
    void press(Player p, int n) {
        // A button is 640 by 155 and its place is its top left corner, so this hits the middle.
        const Point at = place_of(p, n);
        sim.press(at.x + 320, at.y + 77);
    }
    // Wraps at 4 because the duel has buttons for candidates 0 to 3 only: 3 gives 0.
    int wrong_of(int right) { return (right + 1) % 4; }
    // Runs until the game screen restarts (a new controller is made).
    int to_next_screen() {
        const auto id = ctl()->id();
        // find may give null, so ctl() is tested before its id is read.
        return sim.step_until([&] { return ctl() && ctl()->id() != id; }, 2000);
    }
    // The angle tells the two players' texts apart: 0 for the bottom, 180 for the top. y must
    // match exactly, so a text still sliding does not count.
    bool drew(const std::string& text, double y, double angle) const {
        return std::any_of(sim.texts().begin(), sim.texts().end(), [&](const DrawnText& t) {
            return t.text == text && t.y == y && t.style.angle == angle &&
                   t.style.color == kWhite;
        });
    }
    static bool has(const std::vector<std::string>& sounds, const std::string& s) {
        return std::find(sounds.begin(), sounds.end(), s) != sounds.end();
    }
    static bool has_stream(const std::vector<std::string>& sounds) {
        // Streamed music is recorded under a name that starts with "stream:", so any melody is
        // caught whatever its file.
        return std::any_of(sounds.begin(), sounds.end(),
                           [](const std::string& s) { return s.rfind("stream:", 0) == 0; });
    }
    Sim sim;
    GameState fresh;  // as start-up left it
};

TEST_F(Duel, the_board_makes_eight_buttons_that_slide_in_on_the_twentieth_frame_of_the_melody) {
    enter(0, 0);
    std::vector<_button*> buttons = sim.world().all<_button>();
    ASSERT_EQ(buttons.size(), 8u);
    to_melody_start();
    sim.step(18);  // the melody's 19th frame: yy has not passed 200
    // The waiting places are just off screen: -640 is one button width to the left, 1280 the right
    // edge.
    for (_button* b : buttons) EXPECT_EQ(b->x, b->xstart < 640 ? -640 : 1280);
    sim.step(1);
    for (_button* b : buttons) EXPECT_NE(b->x, b->xstart < 640 ? -640 : 1280);
    sim.step(30);
    std::vector<std::string> got, want;
    // Each button becomes a text such as 1/0@0,155 (top player, candidate 0). Both lists are
    // sorted before they are compared, so the order in which the buttons were made does not
    // matter.
    for (_button* b : buttons)
        got.push_back(std::to_string(b->revert) + "/" + std::to_string(b->n) + "@" +
                      std::to_string(int(b->x)) + "," + std::to_string(int(b->y)));
    for (Player p : {top, bottom})
        for (int n = 0; n < 4; ++n)
            want.push_back(std::to_string(int(p)) + "/" + std::to_string(n) + "@" +
                           std::to_string(int(place_of(p, n).x)) + "," +
                           std::to_string(int(place_of(p, n).y)));
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
}

TEST_F(Duel, an_answer_scores_for_the_presser_and_darkens_the_screen_for_80_frames) {
    struct Case {
        Player who;
        bool right;
        std::array<double, 2> sc;
        const char* sound;
    };
    // From 3:2, a right answer adds a point to the presser, while a wrong one moves a point to the
    // other player: bottom wrong gives 3 - 1 = 2 and 2 + 1 = 3.
    const Case cases[] = {
        {bottom, true, {4, 2}, "sRight"},
        {bottom, false, {2, 3}, "sWrong"},
        {top, true, {3, 3}, "sRight"},   // the top player's buttons score into sc[1]
        {top, false, {4, 1}, "sWrong"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.who == top ? "top " : "bottom ") + (k.right ? "right" : "wrong"));
        // The cases share one Sim, so each begins with a restarted game.
        sim.world().restart_game();
        enter(3, 2);
        to_buttons_in_place();
        const int right = ctl()->right;
        // Drops the melody and anything else heard so far, leaving only the sound of the answer
        // for the check below.
        sim.take_sounds();
        press(k.who, k.right ? right : wrong_of(right));
        sim.step(1);
        EXPECT_EQ(sim.state().sc, k.sc);
        EXPECT_EQ(sim.take_sounds(), std::vector<std::string>{k.sound});
        EXPECT_EQ(ctl()->done, 1);
        EXPECT_EQ(ctl()->mode, 1) << "the fade overlay thickens";
        EXPECT_EQ(to_next_screen(), 80) << "restarts 80 frames after the press";
        // The scores must outlive the restart of the screen, since they decide when the duel ends.
        EXPECT_EQ(sim.state().sc, k.sc);
    }
}

TEST_F(Duel, only_the_first_press_on_any_of_the_eight_buttons_counts) {
    enter(0, 0);
    to_buttons_in_place();
    const int right = ctl()->right;
    sim.take_sounds();
    press(top, right);     // both reach for the right title in the same frame
    press(bottom, right);
    sim.step(1);
    press(bottom, right);  // and again later
    press(bottom, wrong_of(right));
    sim.step(5);
    // One point for the top player, whose press came first. The bottom player's press in the same
    // frame and the two later ones change neither score nor sound.
    EXPECT_EQ(sim.state().sc, (std::array<double, 2>{0, 1}));
    EXPECT_EQ(sim.take_sounds(), std::vector<std::string>{"sRight"});
}

TEST_F(Duel, the_disc_shrinks_until_the_melody_is_answered_and_the_counter_holds_15_in_the_lead_in) {
    enter(0, 0);
    sim.step(30);
    // The timer loses one a frame: 925 - 30 = 895.
    EXPECT_EQ(board()->timer, 925 - 30);
    EXPECT_TRUE(drew("15", 360, 0));
    to_buttons_in_place();
    // Candidate 0 may be right or wrong; either answer stops the timer.
    press(bottom, 0);
    sim.step(1);
    const double held = board()->timer;
    // 50 frames stay within the 80 before the screen restarts, so board() is still the same board.
    sim.step(50);
    EXPECT_EQ(board()->timer, held);
}

TEST_F(Duel, the_lead_in_shows_the_cover_and_the_category_title_for_both_players) {
    enter(0, -2);
    sim.step(10);
    // The game picks the category itself, so the expected title is looked up from its choice.
    const std::string& title = theme_name(ctl()->theme, board()->num);
    // theme_name gives an empty text outside its table, and searching for that would prove nothing
    // about the title.
    ASSERT_FALSE(title.empty());
    EXPECT_TRUE(drew(title, 500, 0));
    EXPECT_TRUE(drew(title, 200, 180));
    EXPECT_TRUE(drew("-2", 360, 180)) << "the top score, turned, may be negative";
    const auto& sprites = sim.sprites();
    auto cover = std::find_if(sprites.begin(), sprites.end(),
                              [](const DrawnSprite& s) { return s.name == "duel_cover"; });
    ASSERT_NE(cover, sprites.end());
    EXPECT_EQ(cover->style.alpha, 1);
    to_melody_start();
    sim.step(30);
    EXPECT_FALSE(drew(title, 500, 0)) << "the titles have slid away";
}

TEST_F(Duel, no_answer_brings_the_next_melody_840_frames_after_the_melody_start) {
    enter(2, 5);
    to_melody_start();
    const auto first = ctl()->id();
    sim.step(839);
    EXPECT_EQ(ctl()->id(), first);
    EXPECT_EQ(ctl()->mode, 0) << "no darkening first";
    sim.step(1);
    EXPECT_NE(ctl()->id(), first);
    // Letting the melody run out costs neither player a point.
    EXPECT_EQ(sim.state().sc, (std::array<double, 2>{2, 5}));
    EXPECT_EQ(ctl()->ready, 0) << "the next melody has its own lead-in";
}

TEST_F(Duel, the_answer_that_reaches_ten_ends_the_duel_on_the_first_frame_of_the_next_screen) {
    enter(9, 4);
    to_buttons_in_place();
    press(bottom, ctl()->right);
    sim.step(1);
    EXPECT_EQ(sim.state().sc[0], 10);
    // The new screen now exists but has not run a frame, which is why the result is absent here
    // and present one step later.
    to_next_screen();
    EXPECT_FALSE(sim.world().exists<_mp_winlose>()) << "not on the answer's own screen";
    sim.take_sounds();
    sim.step(1);
    EXPECT_TRUE(sim.world().exists<_mp_winlose>());
    EXPECT_TRUE(has(sim.take_sounds(), "mApplause"));
    EXPECT_EQ(ctl()->done, 1);
    const std::string& title = theme_name(ctl()->theme, board()->num);
    EXPECT_FALSE(drew(title, 500, 0)) << "the category title is never shown";
    // to_melody_start gives a melody no more than 200 frames to begin, so silence for this long
    // means it is not merely late.
    sim.step(200);
    EXPECT_FALSE(has_stream(sim.take_sounds())) << "the loaded melody never plays";
    EXPECT_EQ(ctl()->ready, 0);
}

TEST_F(Duel, a_wrong_answer_while_the_other_player_has_nine_makes_the_other_the_winner) {
    enter(9, 0);
    to_buttons_in_place();
    press(top, wrong_of(ctl()->right));
    sim.step(1);
    // The wrong answer moves a point: 0 - 1 = -1 for the top player and 9 + 1 = 10 for the bottom
    // one, who wins without pressing.
    EXPECT_EQ(sim.state().sc, (std::array<double, 2>{10, -1}));
    to_next_screen();
    sim.step(60);  // the result has faded in and its words have slid in
    ASSERT_TRUE(sim.world().exists<_mp_winlose>());
    EXPECT_TRUE(drew("ПОБЕДА", 570, 0)) << "the bottom player won";
    EXPECT_TRUE(drew("ПОРАЖЕНИЕ", 150, 180));
}

TEST_F(Duel, the_top_player_reads_victory_when_the_top_score_is_higher) {
    // Starting with ten already on the board skips the play: the result comes on the screen's
    // first frame.
    enter(3, 10);
    sim.step(60);
    EXPECT_TRUE(drew("ПОРАЖЕНИЕ", 570, 0));
    EXPECT_TRUE(drew("ПОБЕДА", 150, 180));
}

TEST_F(Duel, the_result_takes_a_press_only_once_opaque_then_fades_and_restarts_the_whole_game) {
    enter(10, 7);
    sim.step(1);
    // This pointer holds only until the game restarts, so it is not read after the fade.
    _mp_winlose* result = sim.find<_mp_winlose>();
    ASSERT_NE(result, nullptr);
    sim.take_sounds();
    sim.step(10);
    sim.press(640, 360);
    sim.step(1);
    EXPECT_EQ(result->done, 0) << "a press before the cover is opaque does nothing";
    EXPECT_TRUE(sim.take_sounds().empty());

    // 10 frames, 1 for the early press and these 9 make the 20.
    sim.step(9);  // the cover is opaque 20 frames after the result came
    EXPECT_GE(result->cover_alpha, 1);
    sim.press(640, 360);
    sim.step(1);
    EXPECT_EQ(result->done, 1);
    EXPECT_EQ(sim.take_sounds(), std::vector<std::string>{"sClick"});
    const int startups = sim.world().startups();
    // The press's own frame and these 38 make 39, one short of the restart.
    sim.step(38);
    EXPECT_EQ(sim.world().startups(), startups);
    sim.step(1);  // the fade has risen for 40 frames, the press's own among them
    EXPECT_EQ(sim.world().startups(), startups + 1);
    EXPECT_EQ(sim.world().screen(), Screen::menu);
    // The whole state is compared, so a value that the restart fails to reset shows up here.
    EXPECT_EQ(sim.state(), fresh) << "mp, sc and the advert pacing are back at their start values";
}

TEST_F(Duel, the_duel_end_advert_comes_75_frames_after_the_result) {
    // 12 is past ten, so the result must come for any score from ten up and not for ten alone.
    enter(0, 12);
    sim.step(1);
    ASSERT_TRUE(sim.world().exists<_mp_winlose>());
    sim.step(74);
    // adwait going from 6000 to 9000 is the sign that the advert came; after 74 frames it must
    // still be at the old value.
    EXPECT_EQ(sim.state().adwait, 6000);
    sim.step(1);
    EXPECT_EQ(sim.state().adwait, 9000);
}

}  // namespace
}  // namespace zv
