#include "screens.h"

#include "ads/ads.h"
#include "menu/menu.h"
#include "platform/world.h"
#include "question/controller.h"
#include "state/loader.h"

namespace zv {

void install_screens(World& world) {
    world.set_screen_entry(Screen::startup, [](World& w) {
        w.create<_loader>(0, 0);
        // The advert glue comes with the first start-up and stays: the
        // service is set up once, before any check point can ask for an advert.
        _ads::ensure(w);
    });
    listen_for_adverts(world);
    world.set_screen_entry(Screen::menu, [](World& w) { w.create<_menu>(0, 0); });
    world.set_screen_entry(Screen::game, [](World& w) { w.create<_controller>(0, 0); });
}

}  // namespace zv
