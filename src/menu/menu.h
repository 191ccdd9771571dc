// The main menu: the intro music, the swinging title and searchlights, the
// four controls (difficulty choice, duel, records, rate) and the back key.
// Opening a control slides the controls out and locks the menu until that
// control's screen hands it back by setting `opt` to -1.
#pragma once

#include <string>

#include "platform/object.h"

namespace zv {

class _menu : public Object {
public:
    ZV_KIND(_menu)

    // The credit line under the title.
    static constexpr const char* kCredit = "ИГРА И ОФОРМЛЕНИЕ: КОМАНДА «ЗВОНКОВЕДА»";

    void on_create() override;
    void on_countdown(int n) override;
    void on_press_anywhere(double px, double py) override;
    void on_back() override;
    void on_step() override;
    void on_draw(Canvas& canvas) override;
    void report(nlohmann::json& fields) const override;

    // The control whose press region holds the point, or -1. Bounds are
    // exclusive; the rows are tried in the order of opt.
    static int control_at(double px, double py);

    int opt = -1;          // -1 idle, 0 difficulty, 1 duel, 2 records, 3 rate
    double xx = 1024;      // slide offset of the controls, title, credit and lights
    // Object::alpha is the black cover over the whole screen (1.25 at creation).
    double bangle = 0;     // wobble of the controls, glow of the title
    int rot = 0;           // which way the title is turning
    double rot_sp = 0;     // its turning speed
    double dir = 0;        // its accumulated turn
    double rotL = 8;       // swing angle of the searchlights
    double rot_spL = 0;    // their swing speed
    double sc_sp = 0;      // phase of the note's pulse
    double scaler = 1;     // 16/9 * display height / display width

private:
    void open_control(int control);
    void rate();
};

}  // namespace zv
