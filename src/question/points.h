// A score pop-up: a change of score over the seat of the contestant whose
// answer was scored, rising into place while it fades in and out.
#pragma once

#include "platform/object.h"

namespace zv {

class _points : public Object {
public:
    ZV_KIND(_points)

    int mode = 1;     // seat: 0 left, 2 right, anything else the player
    double num = 0;   // the change
    double alpha = 0;
    int amode = 0;    // 0 fading in, 1 fading out

    void on_create() override;
    void on_countdown(int n) override;
    void on_step() override;
    void on_draw(Canvas& canvas) override;
    void report(nlohmann::json& fields) const override;
};

// A pop-up for a seat's change of score.
_points* create_points(World& world, int seat, double change);

}  // namespace zv
