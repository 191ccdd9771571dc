// An answer button: one candidate title of the question. Used by the answer
// panel (six) and by the duel (eight, four of them upside down).
#pragma once

#include "platform/object.h"

namespace zv {

class _button : public Object {
public:
    ZV_KIND(_button)

    int n = 0;       // the candidate slot it shows
    int revert = 0;  // drawn upside down, for the top player of the duel

    _button();
    void on_create() override;
    void on_step() override;
    void on_press_image(double px, double py) override;
    void on_draw(Canvas& canvas) override;
    void report(nlohmann::json& fields) const override;

private:
    void press_in_duel();
};

}  // namespace zv
