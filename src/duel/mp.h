// The duel board: the category title for both players, the shrinking disc,
// the centre counter and both scores, and the eight answer buttons. One per
// game screen; the screen restarts for every melody of the duel.
#pragma once

#include "platform/object.h"

namespace zv {

class _mp : public Object {
public:
    ZV_KIND(_mp)

    double yy = 0;      // grows once the melody plays: titles away, cover fades, buttons in
    int num = 0;        // variant of the category title, 0..5
    double timer = 925; // frames left for the disc, never below 1
    double delta_sc = 0;   // pulse of the centre counter, quartered every frame
    double delta_sc1 = 0;  // pulse of the bottom player's score, halved every frame
    double delta_sc2 = 0;  // pulse of the top player's score, halved every frame

    void on_create() override;
    void on_step() override;
    void on_draw(Canvas& canvas) override;
    void report(nlohmann::json& fields) const override;

private:
    void end_duel();
};

}  // namespace zv
