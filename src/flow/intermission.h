// The host's stage between the parts of a single-player game: two typed
// pages of the host's speech, the elimination before round three, the final
// score at the results, then the round controls.
#pragma once

#include <array>
#include <string>

#include "platform/object.h"
#include "question/effects.h"

namespace zv {

class _intermission : public Object {
public:
    ZV_KIND(_intermission)

    std::array<std::string, 2> mes;
    int page = 0;
    int done = 0;
    double alpha = 1;
    int blink = 0;
    double rot = 0, rotm = 0;
    int rotd = 0;
    std::array<double, 9> lalp{};
    int ldir = 1;
    int stage = 1;       // cur_round when it was created
    Typewriter typing;   // its shown text is `message`, its count `mes_timer`

    static constexpr double kLimit = 63;

    void on_create() override;
    void on_countdown(int n) override;
    void on_press_anywhere(double px, double py) override;
    void on_step() override;
    void on_draw(Canvas& canvas) override;
    void on_destroy() override;
    void report(nlohmann::json& fields) const override;
};

// The two pages of the host's speech for a stage (and, after round three
// and the final, whether the player is out or lost).
std::array<std::string, 2> host_pages(int stage, int lose);

}  // namespace zv
