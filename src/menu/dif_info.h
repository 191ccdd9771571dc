// The info card of a chosen difficulty: it slides down from above the screen
// to its resting place and dims what lies behind it; when another card is
// chosen it flies up and fades.
#pragma once

#include "platform/object.h"

namespace zv {

class _dif_info : public Object {
public:
    ZV_KIND(_dif_info)

    static constexpr double kRestX = 580, kRestY = 50;

    void on_create() override;
    void on_step() override;
    void on_leave_screen() override;
    void on_draw(Canvas& canvas) override;
    void report(nlohmann::json& fields) const override;

    // Still at its start column and within 8 pixels of its resting height.
    bool settled() const { return !leaving && x == xstart && y > kRestY - 8; }
    // Marks it leaving and sends it up: faster when the press that chose the
    // next card lies in the part of the screen just left of and below its
    // top-left corner.
    void send_away(double px, double py);

    // Object::frame: the difficulty's description, as the card that made it.
    // Object::alpha: the opacity of the card's own image (1 at creation).
    double dim = 0;        // opacity of the black rectangle behind it
    double xx = 0;         // horizontal back-out offset: 0, or positive and growing
    bool leaving = false;  // sent away: its x stands 0.0001 off its start column
};

}  // namespace zv
