// What each screen starts with.
#pragma once

namespace zv {

class World;

// Sets the first object of the start-up, menu and game screens.
void install_screens(World& world);

}  // namespace zv
