/*
 * Plays a bidding duel over melodies, with page as its state: 0 shows the category card, 1 waits
 * for the player's bid, 2 for the contestant's response, and 3 covers the listening, the answer
 * and the reveal. Presses and countdowns move page along, while tune holds the current bid as a
 * row and line tells which rows are gone. next_melody returns to page 0 through set_up_melody and
 * also decides when the round is over. Sliding offsets advance in on_step and partly in on_draw,
 * so drawing a frame changes state too.
 */
#include "rounds/table_r3.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "catalogue/catalogue.h"
#include "catalogue/text.h"
#include "catalogue/theme_name.h"
#include "depths.h"
#include "flow/intermission.h"
#include "platform/world.h"
#include "question/controller.h"
#include "question/message_melody.h"
#include "question/points.h"
#include "question/sp.h"
#include "rounds/cat.h"

namespace zv {

namespace {
enum Countdown {
    kBlink = 0,
    kRunningLight = 1,
    kResponse = 2,
    kAfterResponse = 3,
    kListeningEnd = 4,
    kListeningTick = 5,
    kContestantRight = 6,
    kContestantWrong = 7,
    kReveal = 8,
    kGiveLight = 9,
    kLamps = 11,
};

// A multiple of on_step's 46: after 31 steps x lands on exactly 0.
constexpr double kOffScreen = -1426;
// The growing offsets only need to keep their art out of view; holding them
// here keeps them finite however long a page lasts.
constexpr double kFarAway = 4096;

const std::string kPass = "УГАДЫВАЙ!";
// on_draw recognises a bid phrase by its first characters, so a new wording here needs a matching
// test there.
const std::string kBidStart = "А Я УГАДАЮ ЭТУ МЕЛОДИЮ С ";
const std::string kBidEnd = " СЕК!";

bool in_bid_region(double px, double py) { return px > 900 && py > 10 && py < 610; }
bool in_give_region(double px, double py) { return px > 60 && px < 829 && py > 485 && py < 585; }
bool in_bottom_strip(double py) { return py > 620; }

// Rows are 120 high and start at y 10: a press at y 400 gives 390 / 120, so row 3. Check
// in_bid_region first, because a y above 10 would give a negative row.
int row_at(double py) { return std::min(int(std::floor((py - 10) / 120)), _table_r3::kRows - 1); }

// Frames from the start of a listening to its end. With the first tick 95
// frames in (155 after the contestant's own undercut to 3 seconds, which
// adds 60 to the end too), the melody sounds exactly 7 - tune seconds.
int listening_end(int tune, int extra) { return (8 - tune) * 60 + extra; }

// compare clamps the length to the text, so a text shorter than start simply gives false.
bool starts_with(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}

}  // namespace

void _table_r3::on_create() {
    World& w = world();
    GameState& s = w.state();
    depth = depth::kScenery;
    // The contestant who scored more plays; on a tie the left one does.
    if (s.points[0] < s.points[2]) s.pl[0] = s.pl[1];

    x = kOffScreen;
    song = 0;
    set_up_melody();
    // The contestant's fallback guess, an index into the controller's artist and tune names.
    // contestant_answers uses it when its roll does not hand over the right one.
    n = w.random().irandom_range(0, 5);
    button_light = 0;
    round_end = 0;
    alpha = 0;
    scenery = Scenery{};
    set_countdown(kBlink, 100);
}

// What every melody of the round starts from, the first included.
void _table_r3::set_up_melody() {
    World& w = world();
    mode = 0;
    page = 0;
    say("");
    // Falls by 38 a step and reaches 0 after ten. on_press_anywhere tests for exactly 0, so this
    // must stay a multiple of 38.
    xx = 380;
    xxx = 900;
    xx0 = -1024;
    xx1 = 2048;
    xx11 = 0;
    line = {};
    // No bid yet. As bid accepts only rows beyond tune, -1 leaves row 0 open too.
    tune = -1;
    interval = 0;
    song_n_mod = w.random().irandom_range(0, 5);
    done = 0;
    delta_sc = 0;
    rot = rotm = 0;
    rotd = 0;
    note_light = -1;
    player = 1;
    set_countdown(kRunningLight, 60);
    set_countdown(kLamps, 15);
    w.audio().play("sCassette");
}

// A new text for the bubble, typed from the start.
void _table_r3::say(std::string text) {
    // Copied before the move below empties text. answer keeps the whole phrase, while typing shows
    // a growing part of it.
    answer = text;
    typing.start(std::move(text), -5);
}

// Only marks rows still at 0 by setting them to 1; on_step then slides every row above 0 away.
// Rows already moving keep their offset, and row -1 removes nothing.
void _table_r3::remove_rows_through(int row) {
    for (int k = 0; k <= row && k < kRows; ++k)
        if (line[std::size_t(k)] == 0) line[std::size_t(k)] = 1;
}

bool _table_r3::reveal_landed() const {
    const _message_melody* reveal = world().find<_message_melody>();
    return reveal && reveal->landed();
}

// Set tune first. The timer starts one above the seconds to be heard, and that extra count marks
// the first tick. With tune 2 and the usual 95 and 395 frames, the timer starts at 6, the melody
// starts at frame 95 as it drops to 5, and it reaches 0 at frame 395, five seconds later.
void _table_r3::start_listening(int end_frames, int first_tick_frames) {
    set_countdown(kListeningEnd, end_frames);
    set_countdown(kListeningTick, first_tick_frames);
    timer = 8 - tune;
}

void _table_r3::on_countdown(int which) {
    World& w = world();
    GameState& s = w.state();
    _controller* c = controller(w);
    switch (which) {
        case kBlink:
            scenery.blink_tick(*this, kBlink, 0, 100, w.random());
            break;
        case kRunningLight:
            note_light += 1;
            // The light runs down from below the bid; it never rests on the
            // last row, even when that is the only one left.
            if (note_light > 4) note_light = std::clamp(tune + 1, 0, 3);
            set_countdown(kRunningLight, 15);
            break;
        case kResponse:
            respond();
            break;
        case kAfterResponse:
            // done tells whether the bidding is over. After an undercut it is still 0 and the
            // player may bid again; after a pass it is 1 and the player has to listen and answer.
            if (done == 0) {
                player = 1;
                page = 1;
                w.audio().play("sSelectM", true);
                // bid stopped the running light, so it has to be started again for the player's
                // new turn.
                set_countdown(kRunningLight, 1);
            } else {
                if (player == 0) say("");
                page = 3;
                mode = 1;
                rot = rotm = 0;
                rotd = 0;
                start_listening(listening_end(tune, 35), 95);
            }
            break;
        case kListeningEnd:
            w.audio().stop_all();
            if (c) c->ready = 1;
            if (player == 1) w.create<_sp>(0, 0);
            else contestant_answers();
            w.audio().play("sSelect1");
            break;
        case kListeningTick:
            // At 0 the tick is not set again, which ends the chain.
            if (timer > 0) {
                // True on the first tick alone, so the melody is loaded and started once and later
                // ticks only count down.
                if (timer == 8 - tune) {
                    say("");
                    _cat* board = w.find<_cat>();
                    if (c && board) {
                        const int number = board->songs3[std::size_t(song)];
                        c->base_num = number;
                        load_b(w, *c, board->cat3[std::size_t(song)], number);
                        c->play_song();
                    } else {
                        w.log("round three: no board to take the melody from");
                    }
                }
                delta_sc = 1;
                timer -= 1;
                set_countdown(kListeningTick, 60);
            }
            break;
        case kContestantRight:
        case kContestantWrong:
            // Scored only once the whole answer can be read.
            if (typing.shown() != answer) {
                // Sets the same countdown again, so the verdict is kept and the text is checked
                // every 30 frames until it is fully typed.
                set_countdown(which, 30);
                break;
            }
            if (which == kContestantRight) {
                w.audio().play("sRight");
                s.score3[0] += 1;
                create_points(w, 0, 1);
            } else {
                w.audio().play("sWrong");
                // A miss by the contestant is a point for the player's side; on_step compares the
                // two scores at the end of the round.
                s.score3[1] += 1;
                create_points(w, 0, -1);
            }
            set_countdown(kReveal, 110);
            break;
        case kReveal:
            w.create<_message_melody>(640, 360);
            say("");
            if (c) c->play_song();
            break;
        case kGiveLight:
            button_light = 0;
            break;
        case kLamps:
            scenery.lamp_tick(*this, kLamps);
            break;
        default: break;
    }
}

// The contestant either undercuts by one second or hands the melody over.
void _table_r3::respond() {
    World& w = world();
    // Rolls 0 to 4 undercut. A higher dif narrows the range, from 0 to 9 at dif 1 to 0 to 7 at dif
    // 3, so the contestant undercuts more often. At tune 4 there is no lower row, and it passes
    // whatever the roll.
    const int roll = w.random().irandom_range(0, 10 - w.state().dif);
    if (roll < 5 && tune < 4) {
        tune += 1;
        if (tune == 4) {
            // Nobody can bid below 3 seconds: the contestant must answer.
            // Both times are a second later, so that its phrase is read first.
            done = 1;
            player = 0;
            page = 3;
            set_countdown(kRunningLight, 0);
            start_listening(listening_end(tune, 95), 155);
        } else {
            set_countdown(kAfterResponse, 115);
        }
        // Built after tune has moved on, so that the phrase names the contestant's new bid and not
        // the player's.
        say(kBidStart + std::to_string(seconds()) + kBidEnd);
        note_light = tune;
        // Takes the contestant's own row away as well, so the player can only go lower. bid keeps
        // the row it chose and removes just those before it.
        remove_rows_through(tune);
    } else {
        say(kPass);
        set_countdown(kAfterResponse, 60);
        done = 1;
    }
}

void _table_r3::contestant_answers() {
    World& w = world();
    const _controller* c = controller(w);
    if (!c) return;
    // At dif 1 rolls 0 to 5 give the right answer, six in ten; at dif 3 it is eight in ten.
    // Otherwise the earlier guess in n stands, and that may happen to be right too.
    if (w.random().irandom_range(0, 9) <= 4 + w.state().dif) n = c->right;
    const std::string& artist = c->artist_name[std::size_t(n)];
    const std::string& title = c->tune_name[std::size_t(n)];
    // A title ends in its line's CR LF, which is not spoken.
    const std::string spoken = first_chars(title, std::max(0, char_length(title) - 2));
    // An artist of one character or none counts as missing, and the title is spoken alone.
    const std::string text =
        (char_length(artist) > 1 ? artist + " - " + spoken : spoken) + "?";
    // Compares n before it is drawn anew below. The wait grows with the text: 20 characters give
    // 90 frames.
    set_countdown(n == c->right ? kContestantRight : kContestantWrong, char_length(text) * 3 + 30);
    say(text);
    // on_step advances the typing only in mode 0, and scoring waits for the full text, so in mode
    // 1 the answer would never be scored.
    mode = 0;
    n = w.random().irandom_range(0, 5);
}

void _table_r3::bid(int row) {
    World& w = world();
    // A bid must go lower in seconds than the current one: with tune 2 only rows 3 and 4 are
    // taken, and other presses do nothing.
    if (line[std::size_t(row)] != 0 || row <= tune) return;
    remove_rows_through(row - 1);
    say("");
    note_light = row;
    tune = row;
    player = 1;
    // Keeps the light on the chosen row; left running, it would soon move note_light on.
    set_countdown(kRunningLight, 0);
    page = 2;
    set_countdown(kResponse, 50);
    w.audio().stop_all();
    w.audio().play("sSelect1");
}

// The player leaves the melody to the contestant at the current bid.
void _table_r3::give() {
    World& w = world();
    w.audio().stop_all();
    w.audio().play("sClick");
    // An empty answer also lets draw_listening slide the disc in, which it holds back while the
    // contestant has a phrase on show.
    say("");
    player = 0;
    done = 1;
    button_light = 1;
    set_countdown(kGiveLight, 2);
    page = 3;
    set_countdown(kRunningLight, 0);
    start_listening(listening_end(tune, 35), 95);
}

void _table_r3::next_melody() {
    World& w = world();
    GameState& s = w.state();
    w.audio().stop_all();
    // song is still the index of the melody just played, so the round ends at three points for
    // either side or after the fifth melody. Raising song before this test would drop one melody.
    if (s.score3[0] == 3 || s.score3[1] == 3 || song > 3) {
        s.cur_round += 1;
        round_end = 1;
    }
    w.audio().play("sClick");
    if (_message_melody* reveal = w.find<_message_melody>()) reveal->send_up();
    if (_controller* c = controller(w)) c->done = 0;
    song += 1;
    // Also runs when the round is over, which puts page back to 0 for the fade.
    set_up_melody();
}

void _table_r3::on_press_anywhere(double px, double py) {
    // No press counts until the card's entrance is done, nor during the fade, where it could raise
    // cur_round again.
    if (xx != 0 || round_end) return;
    World& w = world();
    if (page == 0) {
        if (!in_bottom_strip(py)) return;
        w.audio().play("sClick");
        w.audio().play("sSelectM", true);
        page = 1;
    } else if (page == 1 || page == 2) {
        // Giving needs a text in the bubble. It is empty at the start of a melody and after the
        // player's own bid, when there is no contestant's bid to leave standing.
        if (in_bid_region(px, py)) bid(row_at(py));
        else if (in_give_region(px, py) && !answer.empty()) give();
    } else if (page == 3) {
        if (in_bottom_strip(py) && reveal_landed()) next_melody();
    }
}

void _table_r3::on_step() {
    World& w = world();
    // Mode 0 also moves the offsets, the rows and the typing; mode 1 only sways, and everything
    // else in this branch stands still.
    if (mode == 0) {
        if (x < 0) {
            x += 46;
        } else {
            if (page == 0) xx0 /= 1.1;
            if (xx > 0) {
                xx -= 38;
            } else if (page == 1) {
                // xxx is shared by the bidding parts: shrinking towards 0 on page 1 brings them
                // in, growing from page 2 on takes them out.
                xxx /= 1.3;
            } else if (page >= 2) {
                xxx = std::min(xxx + 48, kFarAway);
                const double limit = char_length(answer);
                // Typing goes on only from page 2, so a phrase unfinished when page returns to 1
                // stays as it is.
                if (!answer.empty() && typing.count() < limit) typing.advance(w, limit);
            }
            for (double& l : line)
                if (l > 0) l = std::min(l + 30, kFarAway);
        }
        // Gentle sway.
        rotm += rotd == 1 ? 0.005 : -0.005;
        // rotm is the speed of the sway and rotd its direction, which turns once the speed has
        // passed a limit. rot adds up half the speed each frame.
        if (rotm > 0.2) rotd = 0;
        else if (rotm < -0.2) rotd = 1;
        rot += rotm / 2;
    } else {
        rotm += rotd == 1 ? 0.05 : -0.05;
        if (rotm > 0.65) rotd = 0;
        else if (rotm < -0.65) rotd = 1;
        rot += rotm / 2;
    }
    scenery.step_lights();
    if (round_end) {
        alpha += 0.01;
        if (alpha > 1) {
            GameState& s = w.state();
            // Only a lead of the contestant loses; a tie leaves lose as it was.
            if (s.score3[0] > s.score3[1]) s.lose = 1;
            w.create<_intermission>(0, 0);
            w.destroy(this);
        }
    }
}

void _table_r3::draw_bid_column(Canvas& canvas, double dx) const {
    const double column_x = 900 + xxx + dx;
    canvas.sprite("round3_bg", 0, column_x, 0);
    TextStyle seconds_style;
    seconds_style.halign = HAlign::right;
    seconds_style.valign = VAlign::middle;
    seconds_style.xscale = seconds_style.yscale = 1.2;  // as tall as the row's "СЕК."

    SpriteStyle note;
    note.xscale = note.yscale = 0.7;
    for (int k = 0; k < kRows; ++k) {
        const double rx = column_x + line[std::size_t(k)], ry = 10 + 120.0 * k;
        canvas.sprite("round3_button", 0, rx, ry);
        canvas.sprite("cat_note", k == note_light ? 1 : 0, rx + 100, ry + 60, note);
        // Row k stands for 7 - k seconds, from 7 at the top to 3 on the last row.
        draw_shadowed(canvas, "fontN", whole(7 - k), rx + 208, ry + 62, 3, 3, seconds_style);
    }
}

void _table_r3::draw_listening(Canvas& canvas) {
    TextStyle centred;
    centred.halign = HAlign::center;
    centred.valign = VAlign::middle;
    draw_shadowed(canvas, "font_med2", player == 1 ? "ГОТОВЬСЯ!" : "ОТВЕЧАЕТ СОПЕРНИК!", 640,
                  560 + xx1 + xx11, 5, 5, centred);
    draw_countdown_disc(canvas, 640 + xx1, 360, 80, 360);
    TextStyle number = centred;
    number.xscale = number.yscale = 1 + delta_sc;
    // min hides the extra count the timer starts with: for a 5-second bid it shows 5 both before
    // and after the first tick.
    draw_shadowed(canvas, "font_big", whole(std::min(seconds(), timer)), 640 + xx1, 360, 5, 5,
                  number);
    canvas.sprite("panel", 0, 0, 620);

    // The caption drops away after the first tick; the disc stays away
    // while the contestant's bid phrase is still on show.
    if (timer < 8 - tune) xx11 = std::min((xx11 + 1) * 1.3, kFarAway);
    // Halved after drawing, so a tick shows the number at scale 2, then 1.5, then 1.25.
    delta_sc /= 2;
    if (answer.empty() || player == 1) xx1 /= 1.5;
    else xx1 = std::min(xx1 + 64, kFarAway);
}

void _table_r3::on_draw(Canvas& canvas) {
    World& w = world();
    const GameState& s = w.state();
    const bool excited = mode == 1;

    canvas.sprite("table_bg", 0, x, 0);
    scenery.draw_lights(canvas, x);
    scenery.draw_lamps(canvas, "light2_3", x);
    // The places are computed on a copy that holds this table's own sway for both variables.
    // scenery.sway is not called here, so scenery's own rot would leave the faces still.
    Scenery placed = scenery;
    placed.rot = {rot, rot};
    Scenery::draw_face(canvas, s.pl[0], scenery.blink[0] == 1, placed.left_face(excited), x);
    const Scenery::Place me = placed.player_face(excited);
    SpriteStyle turn;
    turn.angle = me.angle;
    canvas.sprite("your_face", 0, me.x + x, me.y, turn);
    canvas.sprite("sprTable2", 0, x, 0);
    Scenery::draw_scores(canvas, &s.score3[0], &s.score3[1], nullptr, x);

    if (page == 0) {
        // next_melody has already moved song on and set page to 0. Without this return the card of
        // a melody that will not be played would slide in during the fade.
        if (round_end) return;
        const double card_x = x + xx0;
        canvas.sprite("round3_cat", 0, card_x, 0);
        TextStyle heading;
        heading.halign = HAlign::center;
        heading.valign = VAlign::middle;
        draw_shadowed(canvas, "font_med", "КАТЕГОРИЯ:", card_x + 640, 220, 4, 4, heading);
        if (const _cat* board = w.find<_cat>()) {
            WavyTitle look;
            look.font = "font_med2";
            look.pitch = 58;
            look.start_offset = -29;
            look.amplitude = 8;
            look.shadow_dx = 6;
            look.shadow_dy = 4;
            // Advances once per drawn frame and drives the title's wave.
            interval += 0.15;
            draw_wavy_title(canvas, look,
                            theme_name(board->cat3[std::size_t(song)], song_n_mod), card_x + 640,
                            y + 324, interval);
        }
        // The prompt waits until the card is almost in place, about 56 steps of division by 1.1
        // from -1024.
        if (xx0 > -5) draw_next_prompt(canvas, 0, "font_med2");
        return;
    }

    if (!answer.empty()) {
        canvas.sprite("bubble", 0, 640, 0);
        // Measured on the whole answer and not the typed part, so the font does not change while
        // the text appears. Bid phrases keep the large font whatever their width.
        const bool small = page == 3 && !starts_with(answer, "А Я У") &&
                           canvas.text_width("font_tune", answer) > 860;
        TextStyle words;
        words.halign = HAlign::center;
        words.valign = VAlign::middle;
        words.color = kBlack;
        words.wrap_width = 540;
        words.line_sep = 80;
        canvas.text(small ? "font_small" : "font_tune", typing.shown(), 640, small ? 120 : 109,
                    words);
    }
    // These use -xxx and the bid column +xxx, so one offset parts them to the left and right.
    canvas.sprite("round3_mes", 0, 20 - xxx + x, 594);
    if (!answer.empty()) canvas.sprite("round3_give", button_light, 60 - xxx + x, 485);
    draw_bid_column(canvas, x);

    const _message_melody* reveal = w.find<_message_melody>();
    // draw_listening also moves its own offsets, so they stop once a reveal exists.
    if (page == 3 && !reveal) draw_listening(canvas);
    if (reveal && reveal->landed()) draw_next_prompt(canvas);
}

// Over everything, the answer panel and the pop-ups included.
void _table_r3::on_draw_after(Canvas& canvas) {
    if (round_end) draw_fade(canvas, alpha);
}

void _table_r3::report(nlohmann::json& f) const {
    f["page"] = page;
    f["mode"] = mode;
    f["player"] = player;
    f["tune"] = tune;
    f["done"] = done;
    f["line"] = line;
    f["note_light"] = note_light;
    f["timer"] = timer;
    f["song"] = song;
    f["song_n_mod"] = song_n_mod;
    f["answer"] = answer;
    // The typed part of answer; scoring the contestant waits until the two are equal.
    f["message"] = typing.shown();
    f["mes_timer"] = typing.count();
    f["n"] = n;
    f["button_light"] = button_light;
    f["x"] = x;
    f["xx"] = xx;
    f["xxx"] = xxx;
    f["xx0"] = xx0;
    f["xx1"] = xx1;
    f["xx11"] = xx11;
    f["delta_sc"] = delta_sc;
    f["interval"] = interval;
    f["rot"] = rot;
    f["rotm"] = rotm;
    f["rotd"] = rotd;
    f["blink"] = scenery.blink[0];
    f["round_end"] = round_end;
    f["alpha"] = alpha;
    f["lalp"] = scenery.lalp;
    f["ldir"] = scenery.ldir;
    // Repeats the sprite name given to draw_lamps in on_draw, so change both together.
    f["lamp"] = "light2_3";
    f["lampc"] = scenery.lampc;
}

}  // namespace zv
