// The two round controls under the host's second page: the rules control on
// the left shows the coming round's rules card, the start control on the
// right starts the next stage. Both ease in from beyond the screen's edges,
// leave while a rules card is shown and come back when it is gone.
#pragma once

#include "platform/object.h"

namespace zv {

// The placement both controls share: `side` +1 goes out to the right, -1 to the left.
struct ControlSlide {
    double xx = 2048;
    int done = 0;
    void place(Object& control, double side);
};

class _i_start : public Object {
public:
    ZV_KIND(_i_start)
    ControlSlide slide;

    void on_create() override;
    void on_step() override;
    void on_press_image(double px, double py) override;
    void report(nlohmann::json& fields) const override;
};

class _i_info : public Object {
public:
    ZV_KIND(_i_info)
    ControlSlide slide;

    void on_create() override;
    void on_step() override;
    void on_press_image(double px, double py) override;
    void report(nlohmann::json& fields) const override;
};

// The press on either control counts only while no rules card exists and the
// intermission has not started to leave.
bool controls_take_presses(World& world);

}  // namespace zv
