/*
 * Keeps a one-advert state machine in flags and frame counters. Requests start a countdown, change
 * a flag or queue an event; between_frames() moves the countdowns on and queues their outcome, and
 * take_events() hands the queue over. An advert passes from initialised interstitials through load
 * and show to close, and each completed load serves at most one show.
 */
#include "ads/house_adverts.h"

#include <algorithm>

#include "ads/interstitial.h"
#include "platform/assets.h"
#include "platform/canvas.h"

namespace zv {

// The assets are held by reference and must outlive this object; the options are copied.
HouseAdverts::HouseAdverts(const Assets& assets, Options options)
    : assets_(assets), options_(options) {}

void HouseAdverts::emit(AdvertEventKind kind, nlohmann::json details) {
    events_.push_back(AdvertEvent::make(kind, std::move(details)));
}

bool HouseAdverts::have_image() const {
    const SpriteInfo* info = assets_.sprite(kSprite);
    return info && info->width > 0 && info->height > 0;
}

void HouseAdverts::init() {
    if (initialised_) return;
    initialised_ = true;
    emit(AdvertEventKind::service_ready, {{"service", "house"}});
}

void HouseAdverts::init_interstitials() {
    // Repeated calls neither restart the countdown nor queue a second done event.
    if (interstitials_ready_ || initialising_ > 0) return;
    // At least 1, because a counter of 0 means not running and would never finish.
    initialising_ = std::max(1, options_.init_frames);
}

void HouseAdverts::fail_load(const std::string& reason) {
    emit(AdvertEventKind::interstitial_load_failed, {{"reason", reason}});
}

void HouseAdverts::load_interstitial() {
    if (ready_ || loading_ > 0) return;  // one at a time, and none while one waits
    if (!interstitials_ready_ && initialising_ == 0) {
        fail_load("interstitials are not initialised");
        return;
    }
    // A load asked for while the interstitials are still initialising runs
    // on from then, and is not done before they are.
    loading_ = std::max(1, options_.load_frames);
}

void HouseAdverts::show_interstitial(std::string_view placement) {
    const std::string where(placement);
    if (showing_) {
        emit(AdvertEventKind::interstitial_show_failed,
             {{"placement", where}, {"reason", "an advert is already on the screen"}});
        return;
    }
    // Tested before ready_ is cleared, so a wrong placement leaves the loaded advert available for
    // the next show.
    if (where != kAdPlacement) {
        emit(AdvertEventKind::interstitial_show_failed,
             {{"placement", where}, {"reason", "unknown placement"}});
        return;
    }
    if (!ready_) {
        emit(AdvertEventKind::interstitial_show_failed,
             {{"placement", where}, {"reason", "no interstitial is ready"}});
        return;
    }
    ready_ = false;  // a shown or failed interstitial is used up either way
    if (options_.fail_shows) {
        emit(AdvertEventKind::interstitial_show_failed,
             {{"placement", where}, {"reason", "told to fail shows"}});
        return;
    }
    showing_ = true;
    shown_frames_ = 0;
    placement_ = where;
    emit(AdvertEventKind::interstitial_opened, {{"placement", where}});
}

std::string HouseAdverts::validate() {
    std::string out = "house adverts for placement " + std::string(kAdPlacement) + ": ";
    // Returning here also guarantees that info below is not null.
    if (!have_image()) return out + "the image " + kSprite + " is not in the assets, every load will fail";
    const SpriteInfo* info = assets_.sprite(kSprite);
    out += std::string(kSprite) + " " + std::to_string(info->width) + "x" + std::to_string(info->height);
    if (options_.fail_loads) out += ", told to fail loads";
    if (options_.fail_shows) out += ", told to fail shows";
    return out;
}

void HouseAdverts::between_frames() {
    if (showing_) ++shown_frames_;
    // Runs before the load step, so a load waiting on initialisation can finish in the same call.
    // With 20 init frames and a 5-frame load asked for together, the load counter reaches 1 after
    // four calls, holds there, and completes on the twentieth.
    if (initialising_ > 0 && --initialising_ == 0) {
        interstitials_ready_ = true;
        emit(AdvertEventKind::interstitial_init_done);
    }
    if (loading_ > 1) {
        --loading_;
    } else if (loading_ == 1 && interstitials_ready_) {
        loading_ = 0;
        if (options_.fail_loads) fail_load("told to fail loads");
        else if (!have_image()) fail_load(std::string("the image ") + kSprite + " is missing");
        else {
            ready_ = true;
            emit(AdvertEventKind::interstitial_loaded);
        }
    }
}

std::vector<AdvertEvent> HouseAdverts::take_events() {
    std::vector<AdvertEvent> out;
    // The swap empties the queue, so each event is delivered once and later ones collect in a
    // fresh list.
    out.swap(events_);
    return out;
}

// Press and back share this path. With the default of 30, a press at shown_frames_ 29 is ignored
// and one at 30 closes the advert.
void HouseAdverts::close(const char* how) {
    // A press that was meant for the game and lands as the advert comes up
    // should not dismiss it unseen.
    if (!showing_ || shown_frames_ < options_.close_after_frames) return;
    showing_ = false;
    emit(AdvertEventKind::interstitial_closed, {{"placement", placement_}, {"by", how}});
}

void HouseAdverts::press(double, double) { close("press"); }
void HouseAdverts::back() { close("back"); }

void HouseAdverts::draw(Canvas& canvas) {
    if (!showing_) return;
    // A fade of 0 frames skips the division and draws at full alpha; with 10 frames, the fifth
    // gives 0.5.
    const double fade = options_.fade_in_frames > 0
                            ? std::min(1.0, double(shown_frames_) / options_.fade_in_frames)
                            : 1.0;
    canvas.rect(0, 0, 1280, 720, kBlack, 1);
    SpriteStyle style;
    style.alpha = fade;
    canvas.sprite(kSprite, 0, 0, 0, style);
}

}  // namespace zv
