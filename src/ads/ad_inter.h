// The advert check at the game's check points.
#pragma once

namespace zv {

class World;

void ad_inter(World& world);

}  // namespace zv
