// The studio table of rounds one and two: the melody plays, and whoever
// buzzes in first answers.
#pragma once

#include "platform/object.h"
#include "rounds/scenery.h"

namespace zv {

class _table : public Object {
public:
    ZV_KIND(_table)

    int cor = 1;  // who answers: 0 left contestant, 1 the player (or nobody yet), 2 right
    int answered = 0;
    int mode = 1;  // faces: 1 excited, 0 calm
    int timer = 16;
    double timerC = 935;
    double delta_sc = 1;
    int round_end = 0;
    double alpha = 0;
    Scenery scenery;

    void on_create() override;
    void on_countdown(int n) override;
    void on_press_anywhere(double px, double py) override;
    void on_step() override;
    void on_draw(Canvas& canvas) override;
    void report(nlohmann::json& fields) const override;

    // The faces' excited motion, as when the melody reveal comes.
    void excite();
    // The faces turn calm while a contestant answers.
    void calm();
};

}  // namespace zv
