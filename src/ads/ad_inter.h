// The pacing of interstitial adverts. GameState's adtimer runs down on every
// game-screen frame (the controller lowers it); a check point shows an
// advert only once it has gone below 0, and each advert pushes the next one
// further away by growing adwait.
#pragma once

namespace zv {

class World;

// The advert check of the check points between stages: shows an advert (if
// one is ready) and re-arms the counter once it has run out; otherwise logs
// "fail!" and changes nothing. A re-arm counts even when nothing was ready,
// so that an empty check point does not make the next one come sooner.
void ad_inter(World& world);

// The end of a duel: an advert whatever the counter says, and a longer wait
// after it than after a check point.
void ad_duel_end(World& world);

}  // namespace zv
