// The game screen's first object: it holds the question and its melody,
// starts the melody after a lead-in, scores every answer that goes through
// it, fades the screen, counts the advert timer down and applies the
// letterbox. In the duel the screen restarts for every melody.
#pragma once

#include "catalogue/candidate_set.h"
#include "platform/object.h"

namespace zv {

class _controller : public Object, public CandidateSet {
public:
    ZV_KIND(_controller)

    int done = 0;   // an answer to this melody has been given
    int ready = 0;  // the melody has started
    int timer = 15;
    double alpha = 1;
    int mode = 0;  // 0 fading in, 1 fading out to black

    void on_create() override;
    void on_countdown(int n) override;
    void on_step() override;
    void on_draw(Canvas& canvas) override;
    void on_draw_after(Canvas& canvas) override;
    void on_screen_end() override;
    void report(nlohmann::json& fields) const override;

    // Back to waiting for the next melody (not done, not ready, timer 15, fading in).
    void await_melody();
    // Plays the loaded melody once.
    void play_song();

private:
    void score(bool right);
};

// The controller of the game screen; null elsewhere.
_controller* controller(World& world);

}  // namespace zv
