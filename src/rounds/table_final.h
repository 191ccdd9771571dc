// The final: seven melodies, thirty seconds on a clock that runs only while
// a melody plays, and one wrong answer loses.
#pragma once

#include <array>

#include "platform/object.h"
#include "rounds/scenery.h"

namespace zv {

class _table_final : public Object {
public:
    ZV_KIND(_table_final)

    int tune = 0;
    std::array<int, 7> solved{};
    int timer = 31;
    int ready = 0;
    int can_skip = 1;
    int tune_light = 0, button_light = 0;
    double delta_sc = 0;
    double xx1 = 0, xx2 = -1024;
    double wave = 0;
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

    // Moves `tune` to the next unsolved melody; passing the seventh ends skipping.
    void advance();
    bool all_solved() const;

private:
    void start_melody();
    void answer();
    void skip();
    void draw_notes(Canvas& canvas) const;
    void draw_clock(Canvas& canvas);
};

}  // namespace zv
