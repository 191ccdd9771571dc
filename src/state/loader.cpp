#include "state/loader.h"

#include "platform/world.h"
#include "state/display_rule.h"
#include "state/records.h"

namespace zv {

void _loader::on_create() {
    World& w = world();
    w.state() = GameState{};  // every field back to its start value, wide 0 among them
    w.random().reseed(w.next_seed());
    w.display().keep_awake();
    load_scores(w);

    const DisplayRule rule = display_rule(w.display().display_size());
    w.state().aspect_ratio = rule.aspect_ratio;
    w.state().wide = rule.wide;
    w.display().set_window_size(rule.window);

    const std::string& shortcut = w.config().start;
    if (w.startups() == 1 && (shortcut == "single" || shortcut == "duel" || shortcut == "results")) {
        if (shortcut == "duel") w.state().mp = 1;
        if (shortcut == "results") {  // straight to the host's results page, for looking at the end
            w.state().cur_round = 5;
            w.state().points = {240, 410, 180};
        }
        w.goto_screen(Screen::game);
        return;
    }
    w.goto_screen(Screen::menu);
}

}  // namespace zv
