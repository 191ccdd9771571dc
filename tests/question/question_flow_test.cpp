// One question from the answer panel to the reveal: the press, the verdict
// 80 frames later, the reveal 200 frames later, and the screen effects.
#include <gtest/gtest.h>

#include <algorithm>

#include "catalogue/text.h"
#include "flow/intermission.h"
#include "question/button.h"
#include "question/controller.h"
#include "question/effects.h"
#include "question/message_melody.h"
#include "question/points.h"
#include "question/sp.h"
#include "rounds/cat.h"
#include "rounds/table.h"
#include "support/game.h"

namespace zv {
namespace {

using test::Sim;

// Exact match only, so a name with anything before or after it does not count.
bool has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

// The game screen at round one with a board, a loaded melody playing and
// the answer panel coming down, as after the player's buzz.
struct PanelUp {
    // The order matters: the board and its prices are set before the panel is made, and the
    // controller is looked up only after the melody is loaded. A round and a theme can be chosen;
    // the defaults give round one with a theme whose candidates have artists.
    explicit PanelUp(int cur_round = 1, int theme = 3) {
        test::enter_game(sim, cur_round);
        sim.world().destroy_all<_intermission>();
        board = sim.world().create<_cat>(0, 0);
        board->xx = 2;
        board->yy = 1;
        // Prices are indexed by column, then row, so this is the cell that xx = 2 and yy = 1
        // select.
        board->price1[2][1] = 70;
        // Round two is expected to score this cell, whose first index is 0 although xx is 2. The
        // generator gives 50 for each round two price, so a score of 83 can have come only from
        // here.
        board->price2[0][1] = 83;
        test::load_melody(sim, theme, 40);
        c = sim.find<_controller>();
        c->ready = 1;
        sim.world().create<_sp>(0, 0);
        sim.step(12);  // the panel is in place after 10 frames
        // Dropping the sounds of the set-up leaves the tests with those made after this point.
        sim.take_sounds();
    }
    // Gives null once no live button has slot n. press() uses the result without a check, so it
    // may be called only while the panel's buttons exist.
    _button* button(int n) {
        for (_button* b : sim.world().all<_button>())
            if (b->n == n) return b;
        return nullptr;
    }
    // The point is taken from the button's present position, so it also hits a button that is
    // moving. The one frame run here delivers the press, and frame counts in the tests start from
    // its end.
    void press(int n) {
        _button* b = button(n);
        sim.press(b->x + 300, b->y + 70);
        sim.step(1);
    }
    // Stays within 0 to 5 and can't equal the right slot: right = 2 gives 3, and right = 5 wraps
    // to 0.
    int wrong_slot() const { return (c->right + 1) % 6; }

    // Owns the world in which the objects below live. The two pointers are only views and must not
    // be used after their object is destroyed.
    Sim sim;
    _cat* board = nullptr;
    _controller* c = nullptr;
};

TEST(AnswerPanel, a_right_press_sounds_at_once_scores_80_frames_later_and_reveals_at_200) {
    PanelUp p;
    p.press(p.c->right);
    EXPECT_TRUE(has(p.sim.take_sounds(), "sSelect1"));
    EXPECT_EQ(p.c->done, 1);
    // 79 frames and then one more pin the verdict to a single frame: nothing may have changed at
    // 79, and all of it must have at 80.
    p.sim.step(79);
    EXPECT_FALSE(has(p.sim.take_sounds(), "sRight"));
    EXPECT_EQ(p.sim.state().points[1], 0);
    p.sim.step(1);  // 80 frames after the press
    EXPECT_TRUE(has(p.sim.take_sounds(), "sRight"));
    // Index 1 is the player's score, and 70 is the price set for column 2, row 1.
    EXPECT_EQ(p.sim.state().points[1], 70);
    // Frame 2 marks the right button, 3 a wrongly pressed one, and 0 is a button without a mark.
    EXPECT_EQ(p.button(p.c->right)->frame, 2);
    // 80 + 119 = 199, the last frame before the reveal.
    p.sim.step(119);
    EXPECT_EQ(p.sim.find<_message_melody>(), nullptr);
    EXPECT_EQ(p.sim.find<_sp>()->finish, 0);
    p.sim.step(1);  // 200 frames after the press
    EXPECT_NE(p.sim.find<_message_melody>(), nullptr);
    EXPECT_EQ(p.sim.find<_sp>()->finish, 1);
    EXPECT_NE(p.sim.find<_table>(), nullptr) << "a new table waits for the next press";
    // The panel needs time to leave: finish only starts its exit, and the object and its buttons
    // are gone within these 12 frames.
    p.sim.step(12);
    EXPECT_EQ(p.sim.find<_sp>(), nullptr);
    EXPECT_EQ(p.sim.world().count<_button>(), 0);
}

// The right button is pressed one frame after the wrong one. If that press counted, the verdict
// would be sRight and +70 instead of sWrong and -70.
TEST(AnswerPanel, a_wrong_press_marks_both_buttons_and_only_the_first_press_counts) {
    PanelUp p;
    const int wrong = p.wrong_slot();
    p.press(wrong);
    p.press(p.c->right);  // too late: already answered
    p.sim.take_sounds();
    // The second press took a frame too, so this ends 81 frames after the first press, one past
    // the verdict.
    p.sim.step(80);
    EXPECT_TRUE(has(p.sim.take_sounds(), "sWrong"));
    EXPECT_EQ(p.sim.state().points[1], -70) << "a score may go below zero";
    EXPECT_EQ(p.button(wrong)->frame, 3);
    EXPECT_EQ(p.button(p.c->right)->frame, 2);
    // The other four buttons must stay unmarked.
    for (int n = 0; n < 6; ++n) {
        if (n != wrong && n != p.c->right) {
            EXPECT_EQ(p.button(n)->frame, 0);
        }
    }
}

TEST(AnswerPanel, scores_by_round) {
    struct Case {
        int round;
        bool right;
        // Rounds one and two move only the player's entry, the middle one; rounds three and four
        // leave all three alone.
        std::array<double, 3> points;
        // Used in round three only: a right answer adds one to index 1, a wrong one adds one to
        // index 0.
        std::array<double, 2> score3;
        // Set by a wrong answer in round four, where a right answer changes none of the three
        // values.
        int lose;
    };
    const Case cases[] = {
        {2, true, {0, 83, 0}, {0, 0}, 0},   {2, false, {0, -83, 0}, {0, 0}, 0},
        {3, true, {0, 0, 0}, {0, 1}, 0},    {3, false, {0, 0, 0}, {1, 0}, 0},
        {4, true, {0, 0, 0}, {0, 0}, 0},    {4, false, {0, 0, 0}, {0, 0}, 1},
    };
    for (const Case& k : cases) {
        // A fresh game for each case, so every score starts from zero and the expected values are
        // plain totals.
        PanelUp p(k.round);
        p.press(k.right ? p.c->right : p.wrong_slot());
        p.sim.step(80);
        EXPECT_EQ(p.sim.state().points, k.points) << k.round << k.right;
        EXPECT_EQ(p.sim.state().score3, k.score3) << k.round << k.right;
        EXPECT_EQ(p.sim.state().lose, k.lose) << k.round << k.right;
    }
}

TEST(AnswerPanel, a_button_of_a_leaving_panel_takes_no_press) {
    PanelUp p;
    p.press(p.c->right);
    // Brings the panel to its reveal, where the buttons begin to leave but still exist, as the
    // press below needs.
    p.sim.step(200);
    // With done cleared, the answered flag can no longer be what refuses the press; the leaving
    // state has to do it.
    p.c->done = 0;  // as in the final, where done is back at 0 while the buttons leave
    p.sim.take_sounds();
    p.press(0);
    EXPECT_FALSE(has(p.sim.take_sounds(), "sSelect1"));
}

TEST(AnswerPanel, a_candidate_without_an_artist_shows_its_title_alone_centred) {
    PanelUp p(1, 7);
    // With the board gone, no text of its own can enter the font checks below. p.board must not be
    // used from here on.
    p.sim.world().destroy_all<_cat>();
    p.sim.step(40);  // the buttons have come to rest
    int titles = 0;
    for (const DrawnText& t : p.sim.texts()) {
        if (t.font == "font_art") ADD_FAILURE() << "no artist line for theme 7: " << t.text;
        if (t.font == "font_tune") {
            ++titles;
            // The remainder lets one check serve both columns: a centre at 320 or at 960 leaves
            // 320.
            EXPECT_NEAR(std::fmod(t.x, 640), 320, 0.01);
        }
    }
    EXPECT_EQ(titles, 6);
}

TEST(Reveal, falls_bounces_and_lands_and_only_then_counts_as_landed) {
    PanelUp p;
    _message_melody* m = p.sim.world().create<_message_melody>(640, 360);
    // The 360 passed to create is the height at which it lands, not the one at which it starts.
    EXPECT_LT(m->y, 0) << "it starts above the screen";
    bool bounced = false;
    // The condition runs frame by frame, so it can also record the bounce on the way: a negative
    // vspeed means the reveal is moving up.
    int frames = p.sim.step_until([&] {
        bounced |= m->vspeed < 0;
        return m->landed();
    });
    ASSERT_GT(frames, 0);
    EXPECT_TRUE(bounced);
    EXPECT_EQ(m->gravity, 0);
    EXPECT_EQ(m->vspeed, 0);
    // It comes to rest near its target rather than exactly on it, hence the margin of 12.
    EXPECT_NEAR(m->y, 360, 12);
    const double y = m->y;
    p.sim.step(30);
    EXPECT_EQ(m->y, y) << "a landed reveal stays put";
}

TEST(Reveal, its_artist_line_pulses_once_a_second_and_not_in_its_first) {
    PanelUp p;
    _message_melody* m = p.sim.world().create<_message_melody>(640, 360);
    std::vector<double> scales;
    for (int i = 0; i < 130; ++i) {
        p.sim.step(1);
        // Entry i holds the scale after i + 1 frames, so frame 60 is entry 59. 130 frames are
        // enough for the pulses at 60 and 120.
        scales.push_back(m->sc);
    }
    for (int i = 0; i < 59; ++i) EXPECT_EQ(scales[i], 1) << i;
    EXPECT_DOUBLE_EQ(scales[59], 1.4) << "set to 1.5 at 60 frames, then shrinking by 0.1";
    // From 1.4 at entry 59 four steps of 0.1 lead back to 1.0 at entry 63. Repeated subtraction of
    // 0.1 is not exact in binary, so this check has a tolerance.
    EXPECT_NEAR(scales[63], 1.0, 1e-9);
    EXPECT_DOUBLE_EQ(scales[119], 1.4);
}

TEST(Reveal, a_soundtrack_shows_its_label_and_titles_switch_font_at_22_characters) {
    PanelUp p(1, 7);
    p.sim.world().create<_message_melody>(640, 360);
    p.sim.step(1);
    EXPECT_TRUE(p.sim.drew_text("САУНДТРЕК"));

    struct Case {
        std::string title;
        const char* font;
    };
    // Stored titles carry their leading space and CR LF: 19 + 3 = 22 characters.
    const Case cases[] = {{" " + std::string("ПЕСНЯ-ПЕСНЯ-ПЕСНЯ-П") + "\r\n", "font_med"},
                          {" " + std::string("ПЕСНЯ-ПЕСНЯ-ПЕСНЯ-") + "\r\n", "font_med2"}};
    for (const Case& k : cases) {
        // Changed while the reveal is already on screen: the next frame has to draw the new title
        // in the font for its length. 22 characters take font_med, and 18 + 3 = 21 take font_med2.
        p.c->tune_name[std::size_t(p.c->right)] = k.title;
        p.c->artist_name[std::size_t(p.c->right)] = "АРТИСТ ";
        p.sim.step(1);
        int letters = 0;
        for (const DrawnText& t : p.sim.texts())
            if (t.font == k.font && t.style.color == kWhite) ++letters;
        // Characters are drawn one by one, the space, CR and LF included, so the count equals the
        // whole stored length. It is counted in characters, not bytes, as a Cyrillic letter takes
        // two bytes in UTF-8.
        EXPECT_EQ(letters, char_length(k.title)) << char_length(k.title);
    }
}

// A studio table on the game screen, nothing else.
struct TableUp {
    TableUp() {
        test::enter_game(sim, 1);
        sim.world().destroy_all<_intermission>();
        sim.world().create<_table>(0, 0);
    }
    Sim sim;
};

TEST(Popup, rises_from_its_seat_fades_and_lives_about_104_frames) {
    TableUp p;
    struct Case {
        int seat;
        double x, y;
    };
    // Seats 0 and 2 start at 480 and move up toward 290; seat 1 starts at 0 and moves down. After
    // one frame they are at 456.25 and 36.25.
    for (const Case& k : {Case{0, 258, 480}, Case{2, 1017, 480}, Case{1, 640, 0}}) {
        _points* pop = create_points(p.sim.world(), k.seat, 40);
        p.sim.step(1);
        EXPECT_EQ(pop->x, k.x);
        // Placed by the countdown at the start of this frame, then moved 1/8 toward 290.
        EXPECT_DOUBLE_EQ(pop->y, k.y + (290 - k.y) / 8);
        // The id is kept because pop can't be read once the popup is destroyed; the search below
        // compares it with the popups still alive.
        const std::uint64_t id = pop->id();
        // The 1 stands for the frame already run above.
        int lived = 1 + p.sim.step_until([&] {
            for (auto* q : p.sim.world().all<_points>())
                if (q->id() == id) return false;
            return true;
        }, 300);
        EXPECT_NEAR(lived, 104, 3);
    }
}

TEST(Popup, shows_signed_whole_numbers_in_red_or_green_and_dies_with_its_table) {
    TableUp p;
    create_points(p.sim.world(), 0, -60);
    create_points(p.sim.world(), 2, 40);
    // Well within the popup's life of about 104 frames, so both are still drawn.
    p.sim.step(30);
    bool red = false, green = false;
    for (const DrawnText& t : p.sim.texts()) {
        red |= t.text == "-60" && t.style.color == kRed;
        green |= t.text == "+40" && t.style.color == kGreen;
    }
    EXPECT_TRUE(red && green);
    p.sim.world().destroy_all<_table>();
    p.sim.step(1);
    EXPECT_EQ(p.sim.world().count<_points>(), 0);
}

// A one-object probe that types a text.
struct Typist : Object {
    ZV_KIND(Typist)
    Typewriter t;
    // How many characters may be typed; it can exceed the length of the text.
    double limit = 0;
    // 0 means that nothing has shown yet, so the probe has to be created after frame 0; the tests
    // run one frame first.
    int first_shown = 0;
    void on_step() override {
        t.advance(world(), limit);
        if (!first_shown && !t.shown().empty()) first_shown = int(world().frame());
    }
};

TEST(Typewriter, the_first_character_shows_on_the_17th_frame_from_minus_5) {
    // The two starts lie 4 characters apart and the results 12 frames, which gives 3 frames per
    // character: 3 * 5 + 2 = 17 and 3 * 1 + 2 = 5.
    for (auto [start, frame] : {std::pair{-5.0, 17}, {-1.0, 5}}) {
        Sim sim;
        sim.step(1);
        Typist* t = sim.world().create<Typist>(0, 0);
        const int made = int(sim.world().frame());
        t->t.start("ПРИВЕТ", start);
        t->limit = 6;
        sim.step(40);
        EXPECT_EQ(t->first_shown - made, frame) << start;
    }
}

TEST(Typewriter, punctuation_alone_plays_one_key_sound_and_a_press_completes_the_text) {
    Sim sim;
    sim.step(1);
    Typist* t = sim.world().create<Typist>(0, 0);
    t->t.start(" ,.!\" . ", -1);
    t->limit = 8;
    sim.take_sounds();
    sim.step(60);
    int keys = 0;
    // Either of the two key sounds counts, so the total does not depend on which one was played.
    for (const auto& s : sim.take_sounds()) keys += s == "sType1" || s == "sType2";
    EXPECT_EQ(keys, 1);

    t->t.start("ДЛИННЫЙ ОТВЕТ НА ВОПРОС, КОТОРЫЙ НИКАК НЕ КОНЧАЕТСЯ И ВСЕ ПЕЧАТАЕТСЯ", -5);
    // Higher than the 68 characters of the text, so completing has to stop at the end of the text
    // and still report the limit as reached.
    t->limit = 70;
    // From -5 the first character needs 17 frames, so nothing is showing yet and complete() has to
    // supply the whole text.
    sim.step(10);
    t->t.complete(sim.world(), t->limit);
    EXPECT_EQ(t->t.shown(), t->t.text());
    EXPECT_TRUE(t->t.reached(t->limit));
    EXPECT_TRUE(has(sim.take_sounds(), "sClick"));
    sim.step(5);
    EXPECT_EQ(t->t.shown(), t->t.text()) << "typing does not take it back";
}

// Centres of the characters a wavy title drew, in white.
double centre_of_letters(const std::vector<DrawnText>& texts) {
    double sum = 0;
    int n = 0;
    for (const DrawnText& t : texts)
        if (t.style.color == kWhite) sum += t.x, ++n;
    return n ? sum / n : -1;
}

TEST(Effects, wavy_titles_centre_by_their_start_offset_and_the_disc_follows_its_sweep) {
    test::TempDir dir;
    Assets assets;
    TtfFonts fonts(assets);
    RecordingCanvas canvas(fonts);
    WavyTitle look;
    look.font = "font_med2";
    look.pitch = 58;
    look.start_offset = -29;
    canvas.begin_frame();
    draw_wavy_title(canvas, look, "РОК-МУЗЫКА", 640, 324, 0.3);
    // The centre is x + 29 + start_offset, whatever the number of letters: -29 gives 640 for ten
    // letters, and +29 gives 698 for seven below.
    EXPECT_NEAR(centre_of_letters(canvas.texts()), 640, 1e-9);
    look.start_offset = 29;
    // Starts a new record; otherwise the letters of the first title would enter the second mean.
    canvas.begin_frame();
    draw_wavy_title(canvas, look, "ПОБЕДА!", 640, 284, 0.3);
    EXPECT_NEAR(centre_of_letters(canvas.texts()), 698, 1e-9);

    // Reads the sweep back from the last rim point of the shape drawn last. Screen y grows
    // downward, so it is negated to get an angle that grows counter-clockwise.
    auto sweep_of = [&](double counter) {
        canvas.begin_frame();
        draw_countdown_disc(canvas, 74, 74, 58, counter / 2.5);
        const DrawnShape& fan = canvas.shapes().back();
        const Point& last = fan.points.back();
        return std::atan2(-(last.y - 74), last.x - 74) * 180 / 3.14159265358979;
    };
    // 935 / 2.5 is 374 degrees, which is held at a full turn; without the limit the rim would end
    // at 14 degrees.
    EXPECT_NEAR(sweep_of(935), 0, 1e-6) << "full: the rim comes back to the start";
    EXPECT_NEAR(sweep_of(901), 0, 1e-6);
    // 450 / 2.5 = 180 degrees, which atan2 may return with either sign, hence the absolute value.
    EXPECT_NEAR(std::abs(sweep_of(450)), 180, 1e-6);
    EXPECT_EQ(canvas.shapes().back().points.size(), 26u) << "centre and 25 rim points";
    EXPECT_EQ(canvas.shapes().back().alpha, 0.5);
}

}  // namespace
}  // namespace zv
