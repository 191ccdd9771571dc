/*
 * Imitates an advert service with counters: a request starts a countdown, between_frames() runs it
 * down and queues the resulting event, and take_events() hands the queue over. A finished load
 * sets the ready flag, which the next show uses up.
 */
#include "platform/headless/scripted_adverts.h"

#include <algorithm>

namespace zv {

void ScriptedAdverts::init() {
    calls_.push_back("init");
    push(AdvertEvent::make(AdvertEventKind::service_ready));
}

void ScriptedAdverts::init_interstitials() {
    calls_.push_back("init_interstitials");
    // At least 1, because 0 means that nothing is in progress and the done event would then never
    // be queued.
    initialising_ = std::max(1, init_frames);
}

void ScriptedAdverts::load_interstitial() {
    calls_.push_back("load");
    // One load at a time, and none while one is waiting to be shown.
    if (ready_ || loading_ > 0) return;
    // With load_frames 2, the first between_frames() leaves 1 and the second reaches 0 and ends
    // the load.
    loading_ = std::max(1, load_frames);
}

bool ScriptedAdverts::interstitial_ready() const {
    calls_.push_back("ready");
    return ready_;
}

void ScriptedAdverts::show_interstitial(std::string_view placement) {
    calls_.push_back("show " + std::string(placement));
    const nlohmann::json where{{"placement", std::string(placement)}};
    if (!ready_) {
        push(AdvertEvent::make(AdvertEventKind::interstitial_show_failed,
                               {{"placement", std::string(placement)}, {"reason", "not ready"}}));
        return;
    }
    // Cleared before the outcome is chosen, so a new load is needed after either one.
    ready_ = false;
    if (fail_shows) {
        push(AdvertEvent::make(AdvertEventKind::interstitial_show_failed,
                               {{"placement", std::string(placement)}, {"reason", "scripted"}}));
        return;
    }
    ++shown_;
    // Both are queued in this one call, so a single take_events() delivers the whole show in
    // order.
    push(AdvertEvent::make(AdvertEventKind::interstitial_opened, where));
    push(AdvertEvent::make(AdvertEventKind::interstitial_closed, where));
}

std::string ScriptedAdverts::validate() {
    calls_.push_back("validate");
    return "scripted adverts: nothing to check";
}

void ScriptedAdverts::between_frames() {
    if (initialising_ > 0 && --initialising_ == 0)
        push(AdvertEvent::make(AdvertEventKind::interstitial_init_done));
    if (loading_ > 0 && --loading_ == 0) {
        if (fail_loads) {
            push(AdvertEvent::make(AdvertEventKind::interstitial_load_failed, {{"reason", "scripted"}}));
        } else {
            ready_ = true;
            push(AdvertEvent::make(AdvertEventKind::interstitial_loaded));
        }
    }
}

std::vector<AdvertEvent> ScriptedAdverts::take_events() {
    std::vector<AdvertEvent> out;
    out.swap(events_);
    return out;
}

// Compares whole entries: "show" does not count a recorded "show menu".
int ScriptedAdverts::count(const std::string& call) const {
    return int(std::count(calls_.begin(), calls_.end(), call));
}

}  // namespace zv
