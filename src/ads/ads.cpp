#include "ads/ads.h"

#include "ads/interstitial.h"
#include "platform/world.h"

namespace zv {

_ads* _ads::ensure(World& world) {
    if (_ads* existing = world.find<_ads>()) return existing;
    _ads* glue = world.create<_ads>(0, 0);
    world.keep_across_screens(glue);
    return glue;
}

void _ads::on_create() {
    World& w = world();
    AdvertService& service = w.adverts();
    service.init();
    service.init_interstitials();
    ad_load_interstitial(w);
    w.log("advert setup: checking");
    w.log("advert setup: " + service.validate());
}

void _ads::on_advert_event(const AdvertEvent& event) {
    // A service may hand over text that is not valid UTF-8; the log line
    // replaces such bytes rather than losing the event.
    world().log(event.data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    switch (event.kind) {
        case AdvertEventKind::interstitial_init_done:
        case AdvertEventKind::interstitial_load_failed:
        case AdvertEventKind::interstitial_show_failed:
            ad_load_interstitial(world());
            break;
        default:
            break;  // ready, opened, clicked, closed and other kinds need nothing
    }
}

void listen_for_adverts(World& world) {
    world.set_advert_listener([](World& w, const AdvertEvent& event) {
        if (_ads* glue = w.find<_ads>()) glue->on_advert_event(event);
    });
}

}  // namespace zv
