// A difficulty card: one of three that pop up in a column when the first
// menu control is chosen. A press on a card chooses its difficulty and brings
// its info card down; the start band below then starts a single-player game.
#pragma once

#include "platform/object.h"

namespace zv {

class _dif : public Object {
public:
    ZV_KIND(_dif)

    // Cards glide to this column once one is chosen.
    static constexpr double kChosenX = 280;

    void on_create() override;
    void on_press_image(double px, double py) override;
    void on_press_anywhere(double px, double py) override;
    void on_step() override;
    void on_draw(Canvas& canvas) override;
    void report(nlohmann::json& fields) const override;

    // Object::frame (0..2) stands for difficulty frame + 1; it never changes.
    double sc = 0;       // pop-in scale
    int active = 0;      // 1 for the chosen card
    double opacity = 1;  // the card's own opacity
    int done = 0;        // 1 once the start band was pressed
    // Object::alpha is the black fade toward the game screen (0 at creation).
    double xx = 0;       // vertical back-out offset: 0, or negative and growing

private:
    void start_game();
};

}  // namespace zv
