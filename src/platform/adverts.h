// The interstitial advert service the game talks to. Plain C++: the services
// behind it are the desktop house advert (ads/house_adverts.h), the scripted
// recorder for tests and the headless runner, and NoAdverts when adverts are
// switched off.
//
// Contract: calls return at once; what they lead to (initialisation finished,
// a load done or failed, a show failed, an advert closed) comes back later as
// events. The world asks for those events between frames, one call to
// between_frames() and take_events() per shown frame, so a service never
// touches the game's state from a thread or from inside a frame.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace zv {

class Canvas;

enum class AdvertEventKind {
    service_ready,             // the service as a whole is initialised
    interstitial_init_done,    // interstitial adverts are initialised
    interstitial_loaded,       // one is ready to show
    interstitial_load_failed,
    interstitial_opened,       // one is on the screen
    interstitial_show_failed,
    interstitial_clicked,
    interstitial_closed,
    other,                     // anything else a service reports (other advert kinds)
};

// The name of a kind as it appears in an event's data.
const char* advert_event_name(AdvertEventKind kind);

struct AdvertEvent {
    AdvertEventKind kind = AdvertEventKind::other;
    // What the service says about it, always with "type" (advert_event_name).
    nlohmann::json data = nlohmann::json::object();

    static AdvertEvent make(AdvertEventKind kind, nlohmann::json details = nlohmann::json::object());
};

class AdvertService {
public:
    virtual ~AdvertService() = default;

    virtual void init() = 0;
    virtual void init_interstitials() = 0;
    virtual void load_interstitial() = 0;
    virtual bool interstitial_ready() const = 0;
    // Shows the ready interstitial for a named placement.
    virtual void show_interstitial(std::string_view placement) = 0;
    // Checks the service's own setup and says what it found, in one line.
    virtual std::string validate() = 0;

    // Between two frames: the service's own clock moves on by one shown frame.
    virtual void between_frames() {}
    // Everything that happened since the last call, oldest first.
    virtual std::vector<AdvertEvent> take_events() = 0;

    // An advert that has the whole screen: while this holds the game's frames
    // do not run, presses and the back key go to the advert, and it draws
    // itself in place of the game.
    virtual bool covering() const { return false; }
    virtual void press(double /*x*/, double /*y*/) {}
    virtual void back() {}
    virtual void draw(Canvas& /*canvas*/) {}
};

// Adverts switched off: every call is accepted, nothing ever loads, nothing
// is reported (a reported failure would only make the game ask again).
class NoAdverts : public AdvertService {
public:
    void init() override {}
    void init_interstitials() override {}
    void load_interstitial() override {}
    bool interstitial_ready() const override { return false; }
    void show_interstitial(std::string_view) override {}
    std::string validate() override { return "adverts are switched off"; }
    std::vector<AdvertEvent> take_events() override { return {}; }
};

}  // namespace zv
