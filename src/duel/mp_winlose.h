// The duel result: victory and defeat for each side, the duel-end advert,
// and a press that restarts the whole game.
#pragma once

#include "platform/object.h"

namespace zv {

class _mp_winlose : public Object {
public:
    ZV_KIND(_mp_winlose)

    double cover_alpha = 0;  // opacity of its image and its texts
    double xx = -2048;       // slide offset of the two words
    int done = 0;            // a press asked to leave
    double alpha = 0;        // the black fade before the restart

    void on_create() override;
    void on_countdown(int n) override;
    void on_step() override;
    void on_press_anywhere(double px, double py) override;
    void on_draw(Canvas& canvas) override;
    void report(nlohmann::json& fields) const override;
};

}  // namespace zv
