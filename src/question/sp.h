// The answer panel: six answer buttons slide in; the press hands the verdict
// to the controller, and 200 frames later the panel leaves.
#pragma once

#include "platform/object.h"

namespace zv {

class _sp : public Object {
public:
    ZV_KIND(_sp)

    double yy = -150;  // offset of the panel's own sprite; 0 at rest
    int finish = 0;    // leaving

    void on_create() override;
    void on_countdown(int n) override;
    void on_step() override;
    void on_draw(Canvas& canvas) override;
    void report(nlohmann::json& fields) const override;
};

}  // namespace zv
