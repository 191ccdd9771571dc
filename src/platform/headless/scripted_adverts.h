// An advert service for tests and the headless runner: it remembers every
// call, follows a script for what loads and shows do, and never covers the
// screen (a show opens and closes at once).
#pragma once

#include <string>
#include <vector>

#include "platform/adverts.h"

namespace zv {

class ScriptedAdverts : public AdvertService {
public:
    // ---- the script; change it at any time
    int load_frames = 1;      // a load is done at the this-many-th frame boundary after it was asked for (0 counts as 1)
    bool fail_loads = false;  // a load that is done fails instead of becoming ready
    bool fail_shows = false;  // a show of a ready interstitial fails (and uses it up)
    int init_frames = 1;      // likewise for initialising interstitials

    void init() override;
    void init_interstitials() override;
    void load_interstitial() override;
    bool interstitial_ready() const override;
    void show_interstitial(std::string_view placement) override;
    std::string validate() override;
    void between_frames() override;
    std::vector<AdvertEvent> take_events() override;

    // Hands an event to the game at the next take_events().
    void push(AdvertEvent event) { events_.push_back(std::move(event)); }

    // Every call in order: "init", "init_interstitials", "load", "ready",
    // "show <placement>", "validate".
    const std::vector<std::string>& calls() const { return calls_; }
    int count(const std::string& call) const;
    void clear_calls() { calls_.clear(); }
    // Shows that put an interstitial on the screen.
    int shown() const { return shown_; }

private:
    mutable std::vector<std::string> calls_;  // the ready query is const, and recorded too
    std::vector<AdvertEvent> events_;
    bool ready_ = false;
    int loading_ = 0;  // frame boundaries left until the load in progress is done; 0 none
    int initialising_ = 0;
    int shown_ = 0;
};

}  // namespace zv
