// The victory screen that closes a single-player game that reached the
// final: the studio, the three scores, "ПОБЕДА!" on a wave and fireworks.
// It saves the score on arrival; a press fades out and restarts the game.
#pragma once

#include "platform/object.h"
#include "platform/particles.h"
#include "rounds/scenery.h"

namespace zv {

class _winlose : public Object {
public:
    ZV_KIND(_winlose)

    int round_end = 0;
    double alpha = 0;
    double interval = 0;
    Scenery scenery;
    ParticleSystem fireworks{firework_type()};

    void on_create() override;
    void on_countdown(int n) override;
    void on_press_anywhere(double px, double py) override;
    void on_step() override;
    void on_draw(Canvas& canvas) override;
    void report(nlohmann::json& fields) const override;
};

}  // namespace zv
