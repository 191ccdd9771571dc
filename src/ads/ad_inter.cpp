#include "ads/ad_inter.h"

#include "ads/interstitial.h"
#include "platform/world.h"

namespace zv {

namespace {
void show_and_rearm(World& world, double growth) {
    GameState& st = world.state();
    st.adtimer = st.adwait;
    ad_show_interstitial(world);
    ad_load_interstitial(world);  // the next one, whether or not this one showed
    st.adwait *= growth;
}
}  // namespace

void ad_inter(World& world) {
    const GameState& st = world.state();
    if (st.useads != 0 && st.adtimer < 0) show_and_rearm(world, 1.2);
    else world.log("fail!");
}

void ad_duel_end(World& world) {
    if (world.state().useads != 0) show_and_rearm(world, 1.5);
}

}  // namespace zv
