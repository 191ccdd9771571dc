// The three thin wrappers between the game and the advert service.
#pragma once

namespace zv {

class World;

// The one placement the game shows interstitials for.
inline constexpr const char* kAdPlacement = "DefaultInterstitial";

// Asks the service to load an interstitial.
void ad_load_interstitial(World& world);
// Shows the interstitial if the service has one ready; otherwise nothing.
void ad_show_interstitial(World& world);
// Asks the service to show the interstitial for kAdPlacement.
void ad_show_placement(World& world);

}  // namespace zv
