/*
 * Carries the answer panel from its entry to what follows the verdict. The step slides the sprite
 * in, keeps clearing the studio table while at rest, and slides it out once countdown 0 has set
 * finish. That countdown also chooses the sequel by round: a melody reveal below round 4, or the
 * final table's next tune in round 4.
 */
#include "question/sp.h"

#include <nlohmann/json.hpp>

#include "depths.h"
#include "platform/world.h"
#include "question/button.h"
#include "question/controller.h"
#include "question/message_melody.h"
#include "rounds/cat.h"
#include "rounds/table.h"
#include "rounds/table_final.h"

namespace zv {

void _sp::on_create() {
    World& w = world();
    depth = depth::kPanel;
    sprite = "sp_panel";
    if (_cat* board = w.find<_cat>()) board->set_countdown(1, 0);  // the row price stops growing
    yy = -150;
    finish = 0;
    static constexpr double places[6][2] = {{0, 155}, {640, 155}, {0, 310},
                                            {640, 310}, {0, 465}, {640, 465}};
    // Even numbers stand in the left column and odd ones in the right, so buttons 2 and 3 share
    // the middle row.
    for (int i = 0; i < 6; ++i) w.create<_button>(places[i][0], places[i][1])->n = i;
}

void _sp::on_step() {
    World& w = world();
    _controller* c = controller(w);
    // Holds both slides, in and out, until the controller is ready.
    if (!c || c->ready != 1) return;
    if (finish) {
        yy -= 15;
        if (yy < -150) {
            w.destroy_all<_button>();
            w.destroy(this);
        }
    } else if (yy < 0) {
        yy += 15;
    } else {
        // At rest: the board takes no input while the answer runs, and the
        // studio table gives way to the panel.
        if (_cat* board = w.find<_cat>()) board->mode = 3;
        w.destroy_all<_table>();
    }
}

void _sp::on_countdown(int n) {
    if (n != 0) return;
    World& w = world();
    // Must be set before a table is created below: with finish still 0, the resting branch of
    // on_step would destroy that table again.
    finish = 1;
    _controller* c = controller(w);
    if (w.state().cur_round < 4) {
        w.create<_message_melody>(640, 360);
        if (w.state().cur_round <= 2) w.create<_table>(0, 0);
        if (c) c->play_song();
    } else if (w.state().cur_round == 4) {
        if (c) c->done = 0;
        if (_table_final* f = w.find<_table_final>()) {
            f->ready = 0;
            f->solved[std::size_t(f->tune)] = 1;
            f->advance();
            f->delta_sc = 0;
            f->xx1 = 0;
            f->xx2 = -1024;
            f->set_countdown(1, 60);
            f->set_countdown(2, 60);
        }
    }
}

void _sp::on_draw(Canvas& canvas) {
    canvas.sprite(sprite, 0, x, y + yy);
    canvas.sprite("panel", 0, 0, 620);
}

void _sp::report(nlohmann::json& f) const {
    f["yy"] = yy;
    f["finish"] = finish;
}

}  // namespace zv
