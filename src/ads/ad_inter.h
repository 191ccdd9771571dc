// The advert check at the game's check points, and the advert at a duel's end.
#pragma once

namespace zv {

class World;

void ad_inter(World& world);
// At the end of a duel: shows an advert if one is ready, whatever the
// pacing counter says, and lengthens the wait before the next.
void ad_duel_end(World& world);

}  // namespace zv
