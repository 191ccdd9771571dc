#include "screens.h"

#include "menu/menu.h"
#include "platform/world.h"
#include "state/loader.h"

namespace zv {

void install_screens(World& world) {
    world.set_screen_entry(Screen::startup, [](World& w) { w.create<_loader>(0, 0); });
    world.set_screen_entry(Screen::menu, [](World& w) { w.create<_menu>(0, 0); });
    // The game screen gets its first object as that kind arrives.
    world.set_screen_entry(Screen::game, [](World&) {});
}

}  // namespace zv
