// The rules card of the coming round, over a dimmed screen until a press
// sends it up and away.
#pragma once

#include "platform/object.h"

namespace zv {

class _round_info : public Object {
public:
    ZV_KIND(_round_info)

    int start = 0;       // takes the dismissing press (from the frame after it was made)
    double alpha = 0;    // the dimming behind the card, up to 0.5
    int dismissed = 0;

    void on_create() override;
    void on_countdown(int n) override;
    void on_press_anywhere(double px, double py) override;
    void on_step() override;
    void on_draw(Canvas& canvas) override;
    void report(nlohmann::json& fields) const override;
};

}  // namespace zv
