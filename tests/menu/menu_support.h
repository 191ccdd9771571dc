// A menu screen to test on: a Sim that has just entered the menu, with the
// press points of the four controls.
#pragma once

#include <string>
#include <vector>

#include "menu/menu.h"
#include "support/sim.h"

namespace zv::test {

// Inside each control's press region, by opt.
inline constexpr double kControlX[4] = {1120, 1120, 160, 160};
inline constexpr double kControlY[4] = {160, 448, 160, 448};

struct MenuSim {
    explicit MenuSim(SimOptions options = {}) : sim(options) { sim.start(); }

    _menu& menu() { return *sim.find<_menu>(); }
    // Runs the 39 frames the controls need to slide in.
    void until_idle() { sim.step(39); }
    // Presses control `opt` and runs that frame.
    void choose(int opt) {
        sim.press(kControlX[opt], kControlY[opt]);
        sim.step(1);
    }
    bool played(const std::vector<std::string>& sounds, const std::string& s) {
        for (const std::string& p : sounds)
            if (p == s) return true;
        return false;
    }

    Sim sim;
};

}  // namespace zv::test
