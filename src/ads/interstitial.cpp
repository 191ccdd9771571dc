/*
 * Forwards to the world's advert service; ad_show_interstitial checks readiness first, so an
 * unready advert causes no show request.
 */
#include "ads/interstitial.h"

#include "platform/world.h"

namespace zv {

void ad_load_interstitial(World& world) { world.adverts().load_interstitial(); }

void ad_show_interstitial(World& world) {
    if (world.adverts().interstitial_ready()) ad_show_placement(world);
}

void ad_show_placement(World& world) { world.adverts().show_interstitial(kAdPlacement); }

}  // namespace zv
