// The melody reveal: drops in from above, bounces to rest in the middle and
// shows the right artist and, on a wave, the right title. The next press of a
// round waits until it has landed.
#pragma once

#include "platform/object.h"

namespace zv {

class _message_melody : public Object {
public:
    ZV_KIND(_message_melody)

    double sc = 1;        // scale of the artist line, pulsed once a second
    double interval = 0;  // phase of the title's wave

    void on_create() override;
    void on_countdown(int n) override;
    void on_step() override;
    void on_draw(Canvas& canvas) override;
    void report(nlohmann::json& fields) const override;

    bool landed() const { return gravity == 0; }
    // Sent away: it rises off the screen once its x is moved off its rest.
    void send_up() { x += 0.01; }
    void send_right() { hspeed = 46; }
};

}  // namespace zv
