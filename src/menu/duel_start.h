// The duel introduction: the duel card drops in from above, the start band
// below starts a duel on one device, and the menu's back key sends the card
// away again.
#pragma once

#include "platform/object.h"

namespace zv {

class _duel_start : public Object {
public:
    ZV_KIND(_duel_start)

    void on_create() override;
    void on_press_anywhere(double px, double py) override;
    void on_step() override;
    void on_draw(Canvas& canvas) override;
    void report(nlohmann::json& fields) const override;

    double yy = -1024;  // the card's offset: arriving from above, then leaving upward
    double yy1 = 0;     // back-out offset: 0, or negative and growing
    // Object::alpha is the black fade toward the game screen (0 at creation).
    int done = 0;       // 1 once the start band was pressed
};

}  // namespace zv
