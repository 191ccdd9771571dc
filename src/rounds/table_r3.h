// The bidding round against the stronger contestant: both sides bid how few
// seconds of a melody they need, from 7 down to 3; whoever holds the last bid
// hears that much of it and names it. First to three points, at most five
// melodies.
#pragma once

#include <array>
#include <string>

#include "platform/object.h"
#include "question/effects.h"
#include "rounds/scenery.h"

namespace zv {

class _table_r3 : public Object {
public:
    ZV_KIND(_table_r3)

    // Row k of the bid column stands for 7 - k seconds.
    static constexpr int kRows = 5;

    int page = 0;    // 0 category card, 1 player's bid, 2 contestant's response, 3 listening
    int mode = 0;    // 1: excited faces while a listening started by countdown 3 runs
    int player = 1;  // who answers: 1 the player, 0 the contestant
    int tune = -1;   // the current bid level (row), -1 before the first bid
    int done = 0;    // bidding on this melody is closed
    std::array<double, kRows> line{};  // 0 an open row; above 0 it slides out
    int note_light = -1;
    int timer = 0;   // listening seconds left
    int song = 0;    // melody of the round, 0..4
    int song_n_mod = 0;
    std::string answer;  // the contestant's words; empty: no bubble
    Typewriter typing;   // its shown text is `message`, its count `mes_timer`
    int n = 0;           // the candidate the contestant names when its roll fails
    int button_light = 0;
    double xx = 380;     // settle delay; presses only at 0
    double xxx = 900;    // the bid column (right) and the left panels are out by this
    double xx0 = -1024;  // the category card's offset
    double xx1 = 2048, xx11 = 0;  // the disc's and its caption's offsets
    double delta_sc = 0;
    double interval = 0;
    // One sway for the single contestant; the scenery's placements get it
    // as both of their variables.
    double rot = 0, rotm = 0;
    int rotd = 0;
    int round_end = 0;
    double alpha = 0;
    Scenery scenery;

    void on_create() override;
    void on_countdown(int n) override;
    void on_press_anywhere(double px, double py) override;
    void on_step() override;
    void on_draw(Canvas& canvas) override;
    void on_draw_after(Canvas& canvas) override;
    void report(nlohmann::json& fields) const override;

    // The seconds a side holding the current bid hears: 7 - tune.
    int seconds() const { return 7 - tune; }

private:
    void say(std::string text);
    void bid(int row);
    void give();
    void next_melody();
    void set_up_melody();
    void respond();
    void contestant_answers();
    void start_listening(int end_frames, int first_tick_frames);
    void remove_rows_through(int row);
    bool reveal_landed() const;
    void draw_bid_column(Canvas& canvas, double dx) const;
    void draw_listening(Canvas& canvas);
};

}  // namespace zv
