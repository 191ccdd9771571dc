// `_ads`: the glue between the game and the advert service. Created once at
// the first start-up and kept across every screen and every restart of the
// game, as the service itself lives as long as the program: it sets the
// service up when it is created and answers its events from then on.
#pragma once

#include "platform/adverts.h"
#include "platform/object.h"

namespace zv {

class _ads : public Object {
public:
    ZV_KIND(_ads)

    // Creates the glue unless it already exists; the start-up screen calls
    // this on every entry, so a restart of the game finds the one it made.
    static _ads* ensure(World& world);

    void on_create() override;
    // Logs the event's data as JSON; asks for a new interstitial after the
    // interstitials are initialised and after every failed load or show.
    void on_advert_event(const AdvertEvent& event);
};

// Routes the world's advert events to the `_ads` object, wherever it is.
void listen_for_adverts(World& world);

}  // namespace zv
