/*
 * Builds advert events whose data is a JSON object with the kind's name under "type", taken from
 * the one switch that maps kinds to names.
 */
#include "platform/adverts.h"

namespace zv {

const char* advert_event_name(AdvertEventKind kind) {
    switch (kind) {
        case AdvertEventKind::service_ready: return "service_ready";
        case AdvertEventKind::interstitial_init_done: return "interstitial_init_done";
        case AdvertEventKind::interstitial_loaded: return "interstitial_loaded";
        case AdvertEventKind::interstitial_load_failed: return "interstitial_load_failed";
        case AdvertEventKind::interstitial_opened: return "interstitial_opened";
        case AdvertEventKind::interstitial_show_failed: return "interstitial_show_failed";
        case AdvertEventKind::interstitial_clicked: return "interstitial_clicked";
        case AdvertEventKind::interstitial_closed: return "interstitial_closed";
        case AdvertEventKind::other: return "other";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "other";
}

AdvertEvent AdvertEvent::make(AdvertEventKind kind, nlohmann::json details) {
    AdvertEvent e;
    e.kind = kind;
    // Details that are not an object, such as an array, are dropped: writing a string key into an
    // array would throw.
    e.data = details.is_object() ? std::move(details) : nlohmann::json::object();
    // Written last, so a "type" already in the details is overwritten.
    e.data["type"] = advert_event_name(kind);
    return e;
}

}  // namespace zv
