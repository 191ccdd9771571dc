/*
 * Runs the category board as a small state machine on mode: a press chooses a row, a press or the
 * light countdown chooses a note, and pick() then hands the song to the controller and sends the
 * board away. From there on_step flies the note and marks its cell as played. xx and yy carry the
 * chosen cell through all of this. board_restart() returns the same board to the first mode with
 * marks and prices kept, so later picks depend on earlier ones.
 */
#include "rounds/cat.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "catalogue/catalogue.h"
#include "catalogue/text.h"
#include "catalogue/theme_name.h"
#include "depths.h"
#include "platform/world.h"
#include "question/controller.h"
#include "question/effects.h"
#include "rounds/game_gen.h"
#include "rounds/table.h"

namespace zv {

namespace {
// The answer panel stops the price growth by the bare number 1, so kPriceGrowth has to keep that
// value.
enum Countdown { kLight = 0, kPriceGrowth = 1 };
// A multiple of the 46 that on_step adds per frame: 31 steps bring x to exactly 0, without
// overshoot.
constexpr double kOffScreen = -1426;

double note_x(int column) { return 660 + 184.0 * column; }
double note_y(int row) { return 90 + 155.0 * row; }
}  // namespace

void _cat::on_create() {
    depth = depth::kBoard;
    lightN = 0;
    back_to_choosing();
    game_gen(world(), *this);
    world().audio().play("sSelectM", true);
}

// Off screen at the left, choosing a category, no note in flight; the marks,
// the prices and the running light's place stay.
void _cat::back_to_choosing() {
    x = kOffScreen;
    hspeed = 0;
    mode = 0;
    xx = yy = 0;
    nx = ny = 0;
    nysp = -15;
    scale = 0;
    interval = 0;
    light = {};
    lighth = {};
    set_countdown(kLight, 1);
}

void _cat::board_restart() {
    World& w = world();
    back_to_choosing();
    // Comes before the two play calls, which it would otherwise silence.
    w.audio().stop_all();
    w.audio().play("sSelectM", true);
    w.audio().play("sClick");
}

// Hands out the marks themselves, so writing through the result changes the board. Every round
// other than 2 uses the first grid.
Grid& _cat::solved() { return world().state().cur_round == 2 ? solved2 : solved1; }

int _cat::note_price(int column, int row) const {
    // Round 2 has one price per row, kept in column 0 whatever column is asked for.
    return world().state().cur_round == 2 ? price2[0][std::size_t(row)]
                                          : price1[std::size_t(column)][std::size_t(row)];
}

bool _cat::row_complete(int row) {
    const Grid& marks = solved();
    for (int c = 0; c < 4; ++c)
        if (!marks[std::size_t(c)][std::size_t(row)]) return false;
    return true;
}

void _cat::on_countdown(int n) {
    World& w = world();
    if (n == kPriceGrowth) {
        // Grows by 1 every 6 frames after a first wait of 45. A price of 50 stands at 61 after 105
        // frames.
        price2[0][std::size_t(yy)] += 1;
        set_countdown(kPriceGrowth, 6);
        return;
    }
    if (n != kLight) return;
    set_countdown(kLight, 15);
    Grid& marks = solved();
    if (mode == 0) {
        light = {};
        light[std::size_t(std::clamp(lightN, 0, 3))] = 1;
        // The light shows its present place first and then looks for the next row with notes left.
        // From row 1 with row 2 complete it moves on to 3. Step 4 comes back to the starting row,
        // and if all rows are complete lightN stays as it is.
        for (int step = 1; step <= 4; ++step) {
            const int r = (lightN + step) % 4;
            if (!row_complete(r)) {
                lightN = r;
                break;
            }
        }
    } else if (mode == 1) {
        int played = 0;
        for (int c = 0; c < 4; ++c) played += marks[std::size_t(c)][std::size_t(yy)];
        const bool round2 = w.state().cur_round == 2;
        // Round 2 leaves no choice of note, and three played notes leave just one, so in both
        // cases the tick picks without a press.
        if (round2 || played == 3) {
            if (round2) set_countdown(kPriceGrowth, 45);
            lighth = {};
            lighth[std::size_t(std::clamp(lightN, 0, 3))] = 1;
            // The flight starts at the lit column, which can differ from the picked one: in a
            // fresh row of round 2, column 0 is lit while column 3 is picked.
            lit_column = std::clamp(lightN, 0, 3);
            // Searches from the right, so round 2 uses up a row from column 3 down to 0. on_draw
            // relies on this when it takes marks[3] as the sign that a row has been started.
            for (int c = 3; c >= 0; --c)
                if (!marks[std::size_t(c)][std::size_t(yy)]) {
                    pick(c);
                    break;
                }
        } else {
            lighth = {};
            lighth[std::size_t(std::clamp(lightN, 0, 3))] = 1;
            for (int step = 1; step <= 4; ++step) {
                const int c = (lightN + step) % 4;
                if (!marks[std::size_t(c)][std::size_t(yy)]) {
                    lightN = c;
                    break;
                }
            }
        }
    }
}

// The note is taken: the controller loads its melody and starts it in 80
// frames, the studio table comes up and the board leaves to the left.
void _cat::pick(int column) {
    World& w = world();
    xx = column;
    // Neither presses nor the light countdown act in mode 2, so a second note cannot be picked
    // during the flight.
    mode = 2;
    const bool round2 = w.state().cur_round == 2;
    const int theme = round2 ? cat2[std::size_t(yy)] : cat1[std::size_t(yy)];
    const int song = (round2 ? songs2 : songs1)[std::size_t(xx)][std::size_t(yy)];
    if (_controller* c = controller(w)) {
        c->base_num = song;
        load_b(w, *c, theme, song);
        c->set_countdown(1, 80);
    }
    w.create<_table>(0, 0);
    hspeed = -42;
}

void _cat::on_press_anywhere(double px, double py) {
    World& w = world();
    const bool round2 = w.state().cur_round == 2;
    Grid& marks = solved();
    if (mode == 0) {
        // The board arrives in steps of 46, from -46 straight to 0, so in effect presses count
        // only once it is in place.
        if (x <= -10) return;
        // In round 2 the whole area above 620 chooses a row; otherwise only the part left of 525
        // does.
        if (round2 ? !(py < 620) : !(px < 525)) return;
        // A press at height 400 gives row 2. Anything below the last row counts as row 3, and a
        // negative height is refused on the next line.
        const int row = std::min(int(std::floor(py / 155)), 3);
        if (row < 0) return;
        if (row_complete(row)) {
            w.audio().play("sFail");
            return;
        }
        light = {};
        light[std::size_t(row)] = 1;
        yy = row;
        // The row is known to be incomplete here, so a free column is always found.
        for (int c = 0; c < 4; ++c)
            if (!marks[std::size_t(c)][std::size_t(row)]) {
                lightN = c;
                break;
            }
        mode = 1;
        w.audio().stop_sound("sSelectM");
        w.audio().play("sSelect1");
    } else if (mode == 1) {
        if (px <= 544) return;
        const int column = std::min(int(std::floor((px - 544) / 184)), 3);
        const bool in_band = yy * 155.0 < py && py < (yy + 1) * 155.0;
        // The press must fall inside the chosen row, for row 1 strictly between 155 and 310. In
        // round 2 the countdown does the picking, so a press here only brings the refusal sound.
        if (!round2 && !marks[std::size_t(column)][std::size_t(yy)] && in_band) {
            lighth = {};
            lighth[std::size_t(column)] = 1;
            lit_column = column;
            w.audio().play("sSelect2");
            pick(column);
        } else {
            w.audio().play("sFail");
        }
    }
}

void _cat::on_step() {
    if (mode == 0) {
        if (x < 0) x += 46;
        // The last melody's table stayed behind the incoming board; it goes
        // as soon as the board is in place, also when a press comes in the
        // very next frame, so that tables never pile up.
        if (x >= 0) world().destroy_all<_table>();
    }
    if (mode != 2) return;
    // The flying note: a hop and a fall to the bottom, a slide to the left
    // corner, then its category title unrolls beside it.
    const double sx = note_x(lit_column), sy = note_y(yy);
    if (sy + ny < 570) {
        // The speed starts at -15 and gains 1.5 before each move, so the note rises 67.5 in nine
        // frames before it falls.
        nysp += 1.5;
        ny += nysp;
        // Landing on exactly 570 makes the next frame take the slide branch; the clamp to 150
        // below leads on to the title in the same way.
        if (sy + ny > 570) ny = 570 - sy;
    } else if (sx + nx > 150) {
        nx -= 32;
        if (sx + nx < 150) nx = 150 - sx;
        // Repeated on each frame of the slide, which changes nothing. Until the slide begins,
        // row_complete still counts this note as unplayed.
        solved()[std::size_t(xx)][std::size_t(yy)] = 1;
    } else {
        interval += 0.15;
        if (scale < 1) scale = std::min(1.0, scale + 0.05);
    }
}

void _cat::on_draw(Canvas& canvas) {
    World& w = world();
    const bool round2 = w.state().cur_round == 2;
    const std::array<int, 4>& themes = round2 ? cat2 : cat1;
    const std::array<int, 4>& variants = round2 ? catt2 : catt1;
    Grid& marks = solved();
    TextStyle price_style;
    price_style.halign = HAlign::right;

    if (x > -1380) {
        canvas.sprite("cat_bg", 0, x, 0);
        for (int r = 0; r < 4; ++r) {
            const bool complete = row_complete(r);
            canvas.sprite(complete ? "cat_button_gray" : "cat_button", light[std::size_t(r)], 257 + x,
                          78 + 155.0 * r);
            const std::string& title = theme_name(themes[std::size_t(r)], variants[std::size_t(r)]);
            const int len = char_length(title);
            TextStyle t;
            t.halign = HAlign::center;
            t.valign = VAlign::middle;
            t.color = kBlack;
            canvas.text(len > 14 ? "font_art" : len > 8 ? "font_tune" : "font_big", title, 257 + x,
                        78 + 155.0 * r, t);
            const bool lit_row = light[std::size_t(r)] == 1;
            for (int c = 0; c < 4; ++c) {
                int f = 0;
                if (lit_row) {
                    if (mode >= 2) {
                        if (c == xx) continue;  // it is flying
                    } else if (!round2) {
                        f = lighth[std::size_t(c)];
                    } else {
                        f = (c == 0 && !complete) ? 1 : 0;
                    }
                }
                const double nxp = note_x(c) + x, nyp = note_y(r);
                canvas.sprite("cat_note", f, nxp, nyp);
                // A price appears only after play: on each played note, or in round 2 once per
                // row, on column 0.
                const bool show_price = round2 ? (c == 0 && marks[3][std::size_t(r)])
                                               : marks[std::size_t(c)][std::size_t(r)] != 0;
                if (show_price) canvas.text("fontN", whole(note_price(c, r)), nxp, nyp, price_style);
            }
        }
    }
    if (mode == 2) {
        const double fx = note_x(lit_column) + nx, fy = note_y(yy) + ny;
        canvas.sprite("cat_note", 1, fx, fy);
        canvas.text("fontN", whole(note_price(xx, yy)), fx, fy, price_style);
        if (scale > 0)
            draw_spreading_title(canvas, "font_med",
                                 theme_name(themes[std::size_t(yy)], variants[std::size_t(yy)]), 180,
                                 577, 40, scale, 5, interval, 4, 4);
    }
}

void _cat::report(nlohmann::json& f) const {
    f["cat1"] = cat1;
    f["catt1"] = catt1;
    f["cat2"] = cat2;
    f["catt2"] = catt2;
    f["songs1"] = songs1;
    f["songs2"] = songs2;
    f["solved1"] = solved1;
    f["solved2"] = solved2;
    f["price1"] = price1;
    f["price2"] = price2;
    f["cat3"] = cat3;
    f["songs3"] = songs3;
    f["mode"] = mode;
    f["light"] = light;
    f["lighth"] = lighth;
    f["lightN"] = lightN;
    f["xx"] = xx;
    f["yy"] = yy;
    f["nx"] = nx;
    f["ny"] = ny;
    f["nysp"] = nysp;
    f["scale"] = scale;
    f["interval"] = interval;
}

}  // namespace zv
