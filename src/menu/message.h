// The exit prompt, opened by the back key on the idle menu. A press on its
// confirming quarter (left of its centre and below it) closes the game; any
// other press sends it away. While it exists the menu and what the menu
// opened take no presses.
#pragma once

#include "platform/object.h"

namespace zv {

class _message : public Object {
public:
    ZV_KIND(_message)

    static constexpr double kRestY = 360;

    enum class Motion { none, left, up };

    void on_create() override;
    void on_countdown(int n) override;
    void on_press_anywhere(double px, double py) override;
    void on_step() override;
    void on_leave_screen() override;
    void on_draw(Canvas& canvas) override;
    void report(nlohmann::json& fields) const override;

    // Inside the lower-left quarter of the prompt's image, bounds exclusive.
    bool in_confirming_quarter(double px, double py) const;
    bool settled() const { return motion == Motion::none && x == xstart && y > kRestY - 8; }

    int start = 0;                 // presses count from one frame after creation
    double dim = 0;                // opacity of the black rectangle behind it
    Motion motion = Motion::none;  // left once confirmed, up once dismissed
};

}  // namespace zv
