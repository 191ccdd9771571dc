// The records board: slides in from the right edge with the ten best scores,
// rests, and leaves on a press anywhere, handing the menu back at once.
#pragma once

#include "platform/object.h"

namespace zv {

class _score_board : public Object {
public:
    ZV_KIND(_score_board)

    static constexpr double kRestX = 923;
    static constexpr double kSpeed = 40;

    enum class Phase { arriving, resting, leaving };

    void on_create() override;
    void on_press_anywhere(double px, double py) override;
    void on_step() override;
    void on_draw(Canvas& canvas) override;
    void report(nlohmann::json& fields) const override;

    Phase phase = Phase::arriving;
};

}  // namespace zv
